// The Guts packets as the game server writes them (3000-3009, 3018) and reads them (3020-3024).
// Payloads here start after the table id, as the table's game module sees them; all integers are
// big-endian, money in cents.
//
// For the scripted game server and the tests; the client does not use it. A card is a byte 0-51
// (rank card % 13 with the ace first, suit card / 13) or 255 face down.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/server/holdem_wire.h"

namespace guts_wire {

using holdem_wire::Packet;

constexpr uint16_t kError = 3000;
constexpr uint16_t kPregameState = 3001;
constexpr uint16_t kCollection = 3002;
constexpr uint16_t kGameState = 3003;
constexpr uint16_t kFinal = 3004;
constexpr uint16_t kPlayerStatusChanged = 3005;
constexpr uint16_t kShowIAmBack = 3006;
constexpr uint16_t kAnteRefund = 3007;
constexpr uint16_t kActionNotify = 3008;
constexpr uint16_t kNotEnoughBalance = 3009;
constexpr uint16_t kClearTable = 3018;
constexpr uint16_t kAnteChoice = 3020;
constexpr uint16_t kAction = 3021;
constexpr uint16_t kFinishGame = 3022;
constexpr uint16_t kIAmBack = 3023;
constexpr uint16_t kOptionFlag = 3024;

constexpr int kSeats = 10;
constexpr uint8_t kFaceDown = 255;

// Status bits: seated (bit 0); leaving, sitting out, and two more kinds of not playing. A seated
// player in play has only kSeated.
constexpr uint8_t kSeated = 1;
constexpr uint8_t kNotInHand = 2;
constexpr uint8_t kWaiting = 4;
constexpr uint8_t kSittingOut = 8;
constexpr uint8_t kLeaving = 16;

// Decisions (3008, 3021) and ante choices (3020).
constexpr uint8_t kIn = 1;
constexpr uint8_t kOut = 2;
constexpr uint8_t kPostAnte = 1;
constexpr uint8_t kDeclineAnte = 2;

using SeatBytes = std::array<uint8_t, kSeats>;
using SeatAmounts = std::array<uint32_t, kSeats>;
using Hand = std::array<uint8_t, 3>;
using SeatHands = std::array<Hand, kSeats>;

// The block that leads most packets.
struct Players {
  uint8_t game_type = 2;
  uint32_t hand = 0;
  SeatBytes status{};
  SeatBytes sit_out{};
  SeatAmounts balance{};
};

// 3001, 147 bytes.
struct Pregame {
  Players players;
  SeatBytes ante_allowed{};
  uint32_t standard_ante = 0;
  SeatAmounts current_ante{};
  SeatBytes refund{};
  uint32_t pot = 0;
  uint32_t timer_ms = 0;
  SeatBytes timer_flags{};
};

// 3002, 117 bytes.
struct Collection {
  Players players;
  SeatAmounts current_ante{};
  uint32_t main_pot_final = 0;
  uint32_t to_house_take = 0;
  uint32_t house_take_final = 0;
};

// 3003, 92 bytes.
struct GameState {
  Players players;
  uint32_t main_pot = 0;
  uint32_t house_taken = 0;
  uint8_t deal_card = 0;
  SeatBytes card_count{};
  Hand local_cards{kFaceDown, kFaceDown, kFaceDown};
  uint8_t allowed = 0;  // bit 0 "In", bit 1 "Out"
  uint32_t timer_ms = 0;
};

// 3004: at least 128 bytes. With `per_winner` every winner's chips and rake return are sent;
// otherwise every winner gets winner_chips[0] and no rake returns.
struct Final {
  Players players;
  uint8_t show_winner = 1;
  uint32_t main_pot = 0;
  uint32_t to_house_take = 0;
  uint32_t house_taken = 0;
  std::vector<uint8_t> winner_seats;
  std::vector<uint32_t> winner_chips;  // at least one entry when there are winners
  std::vector<uint32_t> rake_returns;
  std::string winning_text;
  SeatBytes card_count{};
  SeatHands cards{};
  uint32_t timer_ms = 0;
  bool per_winner = false;
};

// 3005, 61 bytes (no hand number).
struct StatusChanged {
  uint8_t game_type = 2;
  SeatBytes status{};
  SeatBytes sit_out{};
  SeatAmounts balance{};
};

// 3007, 119 bytes.
struct AnteRefund {
  Players players;
  uint32_t pot = 0;
  SeatAmounts current_ante{};
  SeatBytes refund{};
};

// 3008, 133 bytes.
struct ActionNotify {
  Players players;
  uint32_t main_pot = 0;
  uint32_t house_taken = 0;
  SeatBytes decision{};
  SeatBytes muck{};
  SeatBytes card_count{};
  SeatHands cards{};
};

Packet Encode(const Pregame& p);
Packet Encode(const Collection& p);
Packet Encode(const GameState& p);
Packet Encode(const Final& p);
Packet Encode(const StatusChanged& p);
Packet Encode(const AnteRefund& p);
Packet Encode(const ActionNotify& p);
Packet EncodeError(uint8_t code);
Packet EncodeShowIAmBack();
// 3009: kind 1 to join the next hand, 2 to stay in this one.
Packet EncodeNotEnoughBalance(uint8_t kind, uint32_t minimum_cents);
Packet EncodeClearTable(const SeatAmounts& balance);

// What the player sends (payload after the table id), or none for a payload of another length.
struct AnteChoice {
  uint8_t choice = 0;
};
struct Action {
  uint32_t hand = 0;
  uint8_t decision = 0;
};
struct FinishGame {
  uint32_t hand = 0;
};
std::optional<AnteChoice> DecodeAnteChoice(const std::vector<uint8_t>& payload);
std::optional<Action> DecodeAction(const std::vector<uint8_t>& payload);
std::optional<FinishGame> DecodeFinishGame(const std::vector<uint8_t>& payload);
// 3024: the sitting-out flag.
std::optional<uint8_t> DecodeOptionFlag(const std::vector<uint8_t>& payload);

}  // namespace guts_wire
