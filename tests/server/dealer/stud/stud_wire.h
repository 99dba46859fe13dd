// The Seven Card Stud packets as the game server writes and reads them: one struct per server
// packet with an encoder that gives the exact payload the client parses (after the table id), and
// the numbers of the packets the client sends. For the scripted server and the tests; the client
// does not use it. Integers are big-endian; money is in cents; a card is 0-51 as the client's card
// sheet numbers them, 255 face down or none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace stud_wire {

constexpr int kSeats = 8;
constexpr int kCards = 7;
constexpr uint8_t kNoSeat = 255;
constexpr uint8_t kNoCard = 255;

constexpr uint16_t kError = 2900;
constexpr uint16_t kAction = 2901;
constexpr uint16_t kGameState = 2902;
constexpr uint16_t kCollection = 2903;
constexpr uint16_t kFinal = 2904;
constexpr uint16_t kRefund = 2905;
constexpr uint16_t kSitOutNextHand = 2906;
constexpr uint16_t kOptionIndicate = 2907;
constexpr uint16_t kAnteReject = 2908;
constexpr uint16_t kDisplayIAmBack = 2909;
constexpr uint16_t kAnteAction = 2910;
constexpr uint16_t kFinishGame = 2911;
constexpr uint16_t kIAmBack = 2912;
constexpr uint16_t kAskShowMuck = 2913;
constexpr uint16_t kShowMuckResponse = 2914;
constexpr uint16_t kPlayerStatus = 2915;
constexpr uint16_t kAnteNotify = 2918;

// Status bytes: seated (bit 0) and playing; folded (bit 1); sitting out (bit 2); all-in (bit 3);
// leaving (bit 4).
constexpr uint8_t kEmpty = 0;
constexpr uint8_t kPlaying = 1;
constexpr uint8_t kFolded = 3;
constexpr uint8_t kSittingOut = 5;
constexpr uint8_t kAllIn = 9;
constexpr uint8_t kLeaving = 17;

// Action codes (both directions) and their bits in a mask.
enum Action : uint8_t {
  kCheck = 1,
  kBet = 2,
  kCall = 3,
  kRaise = 4,
  kReRaise = 5,
  kCap = 6,
  kFold = 7,
  kBringIn = 8,
  kFirstComplete = 9,
  kSitOut = 11,
  kCompleteTo = 17,
  kBetDouble = 18,
  kRaiseDouble = 19,
  kCompleteDouble = 20,
};
constexpr uint32_t kMaskCheck = 1u << 0, kMaskBet = 1u << 1, kMaskCall = 1u << 2, kMaskRaise = 1u << 3,
                   kMaskReRaise = 1u << 4, kMaskCap = 1u << 5, kMaskFold = 1u << 6, kMaskBringIn = 1u << 7,
                   kMaskFirstComplete = 1u << 8, kMaskSitOut = 1u << 10, kMaskCompleteTo = 1u << 16,
                   kMaskBetDouble = 1u << 17, kMaskRaiseDouble = 1u << 18, kMaskCompleteDouble = 1u << 19;

using SeatBytes = std::array<uint8_t, kSeats>;
using SeatAmounts = std::array<int32_t, kSeats>;
using Hand = std::array<uint8_t, kCards>;
constexpr Hand kNoCards{kNoCard, kNoCard, kNoCard, kNoCard, kNoCard, kNoCard, kNoCard};

// 2902, 204 bytes.
struct GameState {
  uint32_t hand = 0;
  uint32_t round = 0;
  SeatBytes status{};
  SeatBytes sit_out{};
  SeatBytes all_in{};
  SeatAmounts balance{};
  uint8_t total_cards = 0;
  uint8_t new_cards = 0;
  std::array<Hand, kSeats> cards{kNoCards, kNoCards, kNoCards, kNoCards, kNoCards, kNoCards, kNoCards, kNoCards};
  uint8_t community_present = 0;
  uint8_t community_new = 0;
  uint8_t community_card = kNoCard;
  SeatAmounts bet{};
  std::array<int32_t, 3> pots{};
  int32_t house_take = 0;
  uint8_t previous_player = kNoSeat;
  uint8_t previous_action = 0;
  int32_t previous_amount = 0;
  uint8_t next_player = kNoSeat;
  uint32_t next_mask = 0;
  uint32_t pre_turn_mask = 0;
  int32_t bet_amount = 0;
  int32_t raise_amount = 0;
  int32_t double_amount = 0;
  int32_t timer = 0;
  std::vector<uint8_t> Bytes() const;
};

// 2903, 140 bytes (144 with four bytes of padding).
struct Collection {
  uint32_t hand = 0;
  uint32_t round = 0;
  SeatBytes status{};
  std::array<std::array<int32_t, 3>, kSeats> towards{};  // per seat: main, first side, second side
  std::array<int32_t, 3> pots{};
  std::array<int32_t, 3> house_parts{};
  int32_t house_take = 0;
  bool padded = false;
  std::vector<uint8_t> Bytes() const;
};

struct Winner {
  uint8_t seat = 0;
  int32_t chips = 0;
  int32_t rake = 0;
  Hand cards = kNoCards;  // the five (or up to seven) cards of the winning hand
};

// 2904: 127 + n x (12, or 16 with rake returns) + 20 bytes.
struct Final {
  uint32_t hand = 0;
  uint32_t round = 0;
  uint8_t last = 1;
  uint8_t show_result = 1;
  SeatBytes status{};
  SeatBytes sit_out{};
  SeatBytes all_in{};
  SeatAmounts balance{};
  uint8_t card_count = 0;
  std::array<Hand, kSeats> cards{kNoCards, kNoCards, kNoCards, kNoCards, kNoCards, kNoCards, kNoCards, kNoCards};
  uint8_t community_present = 0;
  uint8_t community_card = kNoCard;
  uint8_t pot_kind = 0;
  std::vector<Winner> winners;
  bool with_rake = false;  // the rake returns are on the wire (a hand whose round is 1)
  std::array<int32_t, 3> pots{};
  int32_t house_take = 0;
  int32_t timer = 0;
  std::vector<uint8_t> Bytes() const;
};

// 2905, 33 bytes.
struct Refund {
  uint32_t hand = 0;
  uint32_t round = 0;
  uint8_t seat = 0;
  int32_t amount = 0;
  int32_t balance = 0;
  std::array<int32_t, 4> piles{};
  std::vector<uint8_t> Bytes() const;
};

// 2913, 22 bytes.
struct AskShowMuck {
  uint32_t hand = 0;
  uint32_t round = 0;
  SeatBytes status{};
  uint8_t show = 1;
  uint8_t muck = 1;
  int32_t seconds = 10;
  std::vector<uint8_t> Bytes() const;
};

// 2915, 98 bytes.
struct PlayerStatus {
  SeatBytes status{};
  SeatBytes sit_out{};
  SeatBytes all_in{};
  SeatAmounts total{};
  SeatAmounts ante{};
  uint8_t new_game = 0;
  int32_t ante_amount = 0;
  uint8_t table_type = 0;
  int32_t timer_ms = 0;
  std::vector<uint8_t> Bytes() const;
};

// 2918, 9 bytes.
struct AnteNotify {
  uint8_t seat = 0;
  int32_t amount = 0;
  int32_t balance = 0;
  std::vector<uint8_t> Bytes() const;
};

// 2900 (5 bytes), 2907 and 2909 (8 bytes).
std::vector<uint8_t> ErrorBytes(uint32_t hand, uint8_t code);
std::vector<uint8_t> HandBytes(uint32_t hand, uint32_t round);

// What the client sends, after the table id.
struct ClientAction {
  uint32_t hand = 0;
  uint32_t round = 0;
  uint8_t code = 0;
  int32_t amount = 0;
};
bool DecodeAction(const std::vector<uint8_t>& payload, ClientAction* out);
// 2910: the hand and the answer (1 ante, 2 the second answer).
bool DecodeAnte(const std::vector<uint8_t>& payload, uint32_t* hand, uint8_t* answer);
// 2906 and 2914: hand, round and the flag or choice.
bool DecodeFlag(const std::vector<uint8_t>& payload, uint32_t* hand, uint8_t* flag);

}  // namespace stud_wire
