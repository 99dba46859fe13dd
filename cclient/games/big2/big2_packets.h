// The Big 2 table's packets: the server's (read into records, each consumed exactly) and the
// client's three (built here, sent by the table). Payloads are counted after the table id.
//
// Reading never trusts a byte from the wire: a play count above 5 refuses the packet (the rest of
// it would mean nothing); a seat byte outside 0-3 (dealer, seat in turn, marked seat, previous
// player) reads as -1, none, and the packet is kept; the own card count is cut to the 13 slots
// of the hand.
//
// UI thread only (the logs).
#pragma once

#include <cstdint>
#include <vector>

enum Big2PacketType : uint32_t {
  PACKETTYPE_B2GAMESTATE = 2600,
  PACKETTYPE_B2SUBMITTURN = 2601,
  PACKETTYPE_B2HANDENDSTATE = 2602,
  PACKETTYPE_B2DEALREADY = 2603,
  PACKETTYPE_B2ERROR = 2604,
  PACKETTYPE_B2REPLYDEALREADY = 2605,
  PACKETTYPE_B2SITOUT = 2606,
  PACKETTYPE_B2PREGAMESTATE = 2607,
  PACKETTYPE_B2ALMOSTSTART = 2608,
  PACKETTYPE_B2CANCELAUTOREADY = 2610,
};

constexpr int32_t kBig2Seats = 4;
constexpr int32_t kBig2HandSlots = 13;
constexpr int32_t kBig2PlayCards = 5;

// Previous moves.
enum Big2Move : uint8_t {
  BIG2MOVE_PLAYED = 1,
  BIG2MOVE_PASSED = 2,
  BIG2MOVE_AUTO_PASSED = 3,
  BIG2MOVE_TIMED_OUT = 4,
  BIG2MOVE_ABSENT = 5,
};

struct Big2Play {
  int32_t count = 0;  // 0-5
  int8_t cards[kBig2PlayCards] = {-1, -1, -1, -1, -1};
};

// B2GAMESTATE (67 bytes) and B2HANDENDSTATE (87 bytes) share most fields.
struct Big2StateRecord {
  uint32_t hand = 0;
  uint32_t round = 0;
  int32_t dealer = -1;       // -1 for a byte outside 0-3
  uint8_t dealt_in = 0;      // hand end only
  uint32_t counts[kBig2Seats] = {};
  int8_t own_cards[kBig2HandSlots] = {};
  uint32_t balances[kBig2Seats] = {};
  int32_t results[kBig2Seats] = {};  // hand end only, cents, won positive
  uint32_t house_take = 0;           // hand end only
  uint8_t direction = 0;
  int32_t seat_in_turn = -1;
  Big2Play table_play;
  uint32_t seconds = 0;
  int32_t previous_seat = -1;
  uint8_t previous_move = 0;
  Big2Play previous_play;
  int32_t marked_seat = -1;  // game state only
};

struct Big2Error {
  uint32_t hand = 0;
  uint8_t code = 0;
};

struct Big2PreGame {
  int32_t dealer = -1;
};

// Any one packet read.
struct Big2Packet {
  uint32_t type = 0;
  Big2StateRecord state;        // B2GAMESTATE, B2HANDENDSTATE
  Big2Error error;        // B2ERROR
  uint8_t reply = 0;      // B2REPLYDEALREADY
  Big2PreGame pre_game;   // B2PREGAMESTATE
  uint32_t seconds = 0;   // B2ALMOSTSTART
};

// The packet's name ("PACKETTYPE_B2GAMESTATE"), or nullptr for a type the table does not take.
const char* Big2_PacketName(uint32_t type);

// Reads one server packet: 0 with `out` filled, 1 when it is refused (short, left-over bytes,
// unknown type, a play count past 5), with the log line the table writes for it.
int Big2_ReadPacket(uint32_t type, const uint8_t* payload, uint32_t length, Big2Packet* out);

// The client's packets, payload from the table id on.
std::vector<uint8_t> Big2_SubmitTurnBytes(uint32_t table_id, uint32_t hand, uint32_t round, uint8_t kind,
                                          const int8_t* cards);
