/*
 * Checks Beats over a table of named cases, then checks LowestBeating's picks from one ten-card
 * hand against a lead, singles, pairs and a five-card straight.
 */
#include "tests/server/dealer/big2/big2_plays.h"

#include <gtest/gtest.h>

#include <string>

namespace big2 {
namespace {

// A card by rank letter ("A23456789TJQK") and suit index 0-3.
uint8_t C(char rank, int suit) {
  // The letter's position in the string is the rank index, so C('2', 3) is 3*13+1 = 40, the
  // highest card, and C('3', 1) is 13+2 = 15.
  return static_cast<uint8_t>(suit * 13 + static_cast<int>(std::string("A23456789TJQK").find(rank)));
}

TEST(Big2Plays, which_plays_beat_which) {
  const struct {
    const char* name;
    Cards play;
    Cards table;
    bool beats;
  } rows[] = {
      {"any single leads", {C('3', 1)}, {}, true},
      {"a higher rank", {C('4', 1)}, {C('3', 3)}, true},
      {"the same rank, a higher suit", {C('3', 3)}, {C('3', 2)}, true},
      {"suit index 1 is the lowest suit", {C('3', 1)}, {C('3', 0)}, false},
      {"a two beats an ace", {C('2', 1)}, {C('A', 3)}, true},
      {"a pair against a single", {C('9', 0), C('9', 1)}, {C('3', 0)}, false},
      {"no pair", {C('9', 0), C('8', 1)}, {}, false},
      {"the pair with the top suit", {C('9', 0), C('9', 3)}, {C('9', 1), C('9', 2)}, true},
      {"three of a kind by rank", {C('4', 0), C('4', 1), C('4', 2)}, {C('3', 0), C('3', 1), C('3', 3)}, true},
      {"a flush beats the best straight", {C('3', 1), C('5', 1), C('7', 1), C('9', 1), C('J', 1)},
       {C('J', 0), C('Q', 1), C('K', 2), C('A', 3), C('2', 3)}, true},
      {"a full house beats a flush", {C('3', 0), C('3', 1), C('3', 2), C('4', 0), C('4', 1)},
       {C('2', 3), C('A', 3), C('K', 3), C('Q', 3), C('9', 3)}, true},
      {"four of a kind beats a full house", {C('3', 0), C('3', 1), C('3', 2), C('3', 3), C('4', 0)},
       {C('2', 0), C('2', 1), C('2', 2), C('A', 0), C('A', 1)}, true},
      {"a straight flush beats four of a kind", {C('A', 1), C('2', 1), C('3', 1), C('4', 1), C('5', 1)},
       {C('2', 0), C('2', 1), C('2', 2), C('2', 3), C('A', 0)}, true},
      {"ace to five is the lowest straight", {C('A', 0), C('2', 1), C('3', 2), C('4', 0), C('5', 3)},
       {C('2', 0), C('3', 1), C('4', 2), C('5', 0), C('6', 1)}, false},
      {"two to six is below three to seven", {C('2', 0), C('3', 1), C('4', 2), C('5', 0), C('6', 1)},
       {C('3', 0), C('4', 1), C('5', 2), C('6', 0), C('7', 1)}, false},
      {"queen to three is no straight", {C('Q', 0), C('K', 1), C('A', 2), C('2', 0), C('3', 1)}, {}, false},
      {"four cards are no play", {C('3', 0), C('3', 1), C('3', 2), C('3', 3)}, {}, false},
      {"a card twice is no play", {C('3', 0), C('3', 0)}, {}, false},
  };
  // Each row carries its name so a failing expectation reports which comparison broke.
  for (const auto& row : rows) EXPECT_EQ(Beats(row.play, row.table), row.beats) << row.name;
}

TEST(Big2Plays, robots_pick_the_weakest_play_that_beats_the_table) {
  // Its lowest card is the three of suit index 0 (CardOrder 1); its only pairs are the threes and
  // the sevens, and no suit holds more than three of its cards.
  const Cards hand = {C('3', 0), C('3', 3), C('7', 1), C('7', 2), C('9', 0), C('K', 0), C('2', 2), C('4', 1),
                      C('5', 2), C('6', 3)};
  EXPECT_EQ(LowestBeating(hand, {}), (Cards{C('3', 0)})) << "a lead: the lowest card";
  // The eight of suit index 3 has RankOrder 5, so the nine (6) is the weakest single above it; the
  // king and the two are stronger.
  EXPECT_EQ(LowestBeating(hand, {C('8', 3)}), (Cards{C('9', 0)}));
  // The table's pair keys {0, 2}; the threes in hand key {0, 3} and beat it, ahead of the sevens'
  // {4, 2}.
  EXPECT_EQ(LowestBeating(hand, {C('3', 1), C('3', 2)}), (Cards{C('3', 0), C('3', 3)}));
  // The nines key {6, 2}, above both pairs the hand holds.
  EXPECT_EQ(LowestBeating(hand, {C('9', 1), C('9', 2)}), std::nullopt);
  // Card 40 is last in the deck's order, so no single beats it.
  EXPECT_EQ(LowestBeating(hand, {C('2', 3)}), std::nullopt);
  // Five cards: the straight 3-7 is weaker than any flush or full house the hand could make.
  const std::optional<Cards> five = LowestBeating(hand, {C('A', 0), C('2', 1), C('3', 2), C('4', 0), C('5', 3)});
  ASSERT_TRUE(five.has_value());
  // With no flush or triple possible, only straights answer. The weakest is two-to-six read low
  // with the six on top: key {5, 3} against the table's ace-to-five {4, 3}, and below
  // three-to-seven at {6, 0}.
  EXPECT_EQ(Evaluate(*five)->kind, Kind::kStraight);
  EXPECT_TRUE(Beats(*five, {C('A', 0), C('2', 1), C('3', 2), C('4', 0), C('5', 3)}));
}

}  // namespace
}  // namespace big2
