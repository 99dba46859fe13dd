// The rules of Chinese Poker as the scripted dealer plays them. Each player arranges 13 cards in
// a front row of 3, a middle row of 5 and a back row of 5; the back row must rank at least as high
// as the middle row and the middle row at least as high as the front row, or the hand is fouled.
// Rows rank as poker hands; a three-card front row is a high card, a pair or three of a kind, and
// ranks against a five-card row by the same scale (its missing kickers count as nothing).
//
// Scoring, between every two seats in the hand, in units:
//   - each row won is 1 unit from the loser (equal rows: nothing);
//   - a fouled hand loses 3 units to a hand that is not fouled (two fouled hands: nothing);
//   - a natural (declared and real) wins 3 units from any hand that is not a natural;
//   - a surrender pays 2 units to every other hand that did not surrender (before anything else).
// A declared natural that is not one counts as fouled.
//
// Naturals: six pairs, thirteen different ranks, three flushes or three straights (the 13 cards can
// be laid out as a 3, a 5 and a 5 that are all flushes, or all straights).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/server/dealer/deck.h"
#include "tests/server/dealer/hand_rank.h"

namespace chinese_poker {

using dealer::Card;
using dealer::HandValue;

// Slots 0-2 the front row, 3-7 the middle row, 8-12 the back row.
using Arrangement = std::array<Card, 13>;

enum Row : int { kFront = 0, kMiddle = 1, kBack = 2 };

// A three-card front row's value on the five-card scale.
HandValue FrontValue(const std::array<Card, 3>& cards);
// The three rows' values, front first.
std::array<HandValue, 3> RowValues(const Arrangement& rows);
bool Fouled(const Arrangement& rows);

// What a seat's hand is at the show-down.
enum class Outcome { kNormal, kFouled, kNatural, kSurrendered };

struct SeatHand {
  Outcome outcome = Outcome::kNormal;
  Arrangement rows{};
};

// The units `a` wins from `b` (negative when `a` pays).
int Units(const SeatHand& a, const SeatHand& b);

// The natural the 13 cards make, "" when none: "Six Pairs", "Dragon", "Three Flushes",
// "Three Straights".
std::string NaturalName(const std::vector<Card>& cards);

// A legal arrangement by a simple rule: the best five of all 13 go to the back row, the best five
// of the eight left to the middle row, the last three to the front row.
Arrangement ArrangeByRule(const std::vector<Card>& cards);

// The texts shown for a seat's three rows: the rank of each row ("Pair", "Flush"), with " (foul)"
// behind each of a fouled hand; a natural and a surrender say so in the front row.
std::array<std::string, 3> RowTexts(const SeatHand& hand);

}  // namespace chinese_poker
