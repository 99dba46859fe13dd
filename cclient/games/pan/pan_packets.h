// The Pan table's packets: the game state the server sends whenever anything changes (2700), the
// card drawn from the stock (2707), and the moves the client sends back.
//
// Readers fill a record only; the table applies it when the whole packet was read without fault,
// so a refused packet changes nothing. UI thread only (the readers write refusals to the debug log).
#pragma once

#include <cstdint>
#include <vector>

#include "cclient/games/pan/pan_rules.h"

constexpr int32_t kPanSeats = 7;
constexpr int32_t kPanMuckCards = 8;

enum PanPacketType : uint32_t {
  PACKETTYPE_PANGAMESTATE = 2700,
  PACKETTYPE_PANPOST = 2701,
  PACKETTYPE_PANSITOUT = 2702,
  PACKETTYPE_PANSITIN = 2703,
  PACKETTYPE_PANKEEPHAND = 2704,
  PACKETTYPE_PANSLUFFHAND = 2705,
  PACKETTYPE_PANPICKCARD = 2706,
  PACKETTYPE_PANSHOWPLUCK = 2707,
  PACKETTYPE_PANSUBMITTURN = 2709,
  PACKETTYPE_PANPASS = 2710,
  PACKETTYPE_PANSPLITYES = 2711,
  PACKETTYPE_PANSPLITNO = 2712,
};

// Section flags of the game state (field 15).
constexpr uint32_t kPanSectionKonditions = 0x1;
constexpr uint32_t kPanSectionUnused = 0x2;
constexpr uint32_t kPanSectionDeal = 0x4;
constexpr uint32_t kPanSectionMarks = 0x8;
constexpr uint32_t kPanSectionRefused = 0x10;
constexpr uint32_t kPanSectionHandResult = 0x20;
// Local flags (field 16).
constexpr uint8_t kPanLocalMoveGrant = 0x1;
constexpr uint8_t kPanLocalCards = 0x2;

// Seat flags.
constexpr uint8_t kPanSeatHasData = 0x1;
constexpr uint8_t kPanSeatInHand = 0x2;
constexpr uint8_t kPanSeatPresent = 0x4;
constexpr uint8_t kPanSeatTopsOnly = 0x8;

// Three melds of up to 11 cards; -1 where no card lies.
struct PanMelds {
  int32_t counts[kPanMelds] = {0, 0, 0};
  int32_t cards[kPanMelds][kPanMaxMeldCards];
  PanMelds();
};

struct PanSeatState {
  uint8_t flags = 0;
  int32_t amount = 0;
  int32_t cards_in_hand = 0;
  PanMelds melds;
};

// What one 2700 carries; the `has_` flags say which optional sections came.
struct PanGameStatePacket {
  uint32_t hand_number = 0;
  int16_t sequence = 0;
  uint32_t game_flags = 0;
  int32_t kondition_value = 0;
  int32_t tops_pot = 0;
  int32_t house_take = 0;
  int8_t acting_seat = -1;
  int8_t held_card = -1;
  uint8_t muck_count = 0;
  int8_t muck[kPanMuckCards] = {-1, -1, -1, -1, -1, -1, -1, -1};
  PanSeatState seats[kPanSeats];
  uint32_t sections = 0;
  int8_t collecting_seat = -1;        // 15a
  int32_t kondition_amounts[kPanSeats] = {};
  uint8_t deal_mask = 0;              // 15c
  uint8_t deal_first = 0;
  uint8_t mark_masks[2] = {0, 0};     // 15d
  int8_t winning_seat = -1;           // 15e
  int32_t result_amounts[kPanSeats] = {};
  uint8_t local_flags = 0;
  uint32_t move_mask = 0;             // 16a
  uint32_t clocks[2] = {0, 0};
  int32_t hand_count = 0;             // 16b
  int32_t hand[kPanMaxHandCards] = {};
  PanMelds local_melds;
  int32_t collected = 0;

  bool HasSection(uint32_t bit) const { return (sections & bit) != 0; }
  bool HasMoveGrant() const { return (local_flags & kPanLocalMoveGrant) != 0; }
  bool HasLocalCards() const { return (local_flags & kPanLocalCards) != 0; }
};

// Reads a 2700 payload (after the table id): 0 read, 1 refused. The refusals with a line in the
// debug log: maximum players other than 7, a hand of more than 10 cards, bytes left over.
int Pan_ReadGameState(const uint8_t* payload, uint32_t length, PanGameStatePacket* out);
// Reads a 2707 payload: 0 with the card (a signed byte), 1 refused (short, or bytes left over).
int Pan_ReadShowPluck(const uint8_t* payload, uint32_t length, int32_t* card);

// The payload of a 2709 after the table id: the choice (a discarded card, -1 finish, -2 send it),
// the hand in the player's order, then each working meld with its count.
std::vector<uint8_t> Pan_SubmitTurnPayload(int32_t choice, const int32_t* hand, int32_t hand_count,
                                           const PanMelds& melds);
