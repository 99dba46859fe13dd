// The Pan packets as the scripted server writes and reads them: the game state (2700), the card
// plucked from the stock (2707), and the player's turn (2709).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace pan_wire {

constexpr uint16_t kGameState = 2700;
constexpr uint16_t kPost = 2701;
constexpr uint16_t kSitOut = 2702;
constexpr uint16_t kSitIn = 2703;
constexpr uint16_t kPickCard = 2706;
constexpr uint16_t kShowPluck = 2707;
constexpr uint16_t kSubmitTurn = 2709;
constexpr int kSeats = 7;

using Melds = std::array<std::vector<int>, 3>;

struct SeatState {
  uint8_t flags = 0;  // 1 data follows, 2 in the hand, 4 present, 8 in for tops only
  int32_t amount = 0;
  int cards = 0;
  Melds melds;
};

struct GameState {
  uint32_t hand = 0;
  int16_t sequence = 0;
  uint32_t game_flags = 0;
  int32_t kondition = 0;
  int32_t tops_pot = 0;
  int32_t house_take = 0;
  int acting = -1;
  int held = -1;
  uint8_t muck_count = 0;
  std::array<int, 8> muck{-1, -1, -1, -1, -1, -1, -1, -1};  // the last is the top
  std::array<SeatState, kSeats> seats;
  // 15a: konditions paid.
  std::optional<std::pair<int, std::array<int32_t, kSeats>>> konditions;
  // 15c: the deal.
  std::optional<std::pair<uint8_t, uint8_t>> deal;
  // 15e: the hand's result.
  std::optional<std::pair<int, std::array<int32_t, kSeats>>> result;
  // 16a: the moves the player may make and the turn clock.
  std::optional<uint32_t> mask;
  uint32_t clock_seconds = 20;
  // 16b: the player's hand and melds, and what the player collected this turn.
  bool local_cards = false;
  std::vector<int> hand_cards;
  Melds local_melds;
  int32_t collected = 0;
};

std::vector<uint8_t> GameStateBytes(const GameState& state);

// What a test needs back from a 2700 payload (after the table id): the move grant and the local
// hand; nothing when it does not read to its end.
struct LocalView {
  std::optional<uint32_t> mask;
  std::optional<std::vector<int>> hand;
};
std::optional<LocalView> ReadLocalView(const std::vector<uint8_t>& payload);

struct SubmitTurn {
  int choice = 0;  // a card discarded, -1 finish, -2 send it
  std::vector<int> hand;
  Melds melds;
};
// A 2709 payload after the table id; nothing when it is cut short, too long or a count is too big.
std::optional<SubmitTurn> ReadSubmitTurn(const std::vector<uint8_t>& payload);
// The 2709 payload a player's table sends for this turn (what `ReadSubmitTurn` reads back).
std::vector<uint8_t> SubmitTurnBytes(int choice, const std::vector<int>& hand, const Melds& melds);

}  // namespace pan_wire
