/*
 * Checks the rules against hand-typed hands: rows are written as card words split by "|" and
 * parsed by Rows. Each test walks a table of named cases and reports the case name on failure.
 * Scoring, fouls, naturals, the robot arrangement and the row texts each get one table, and the
 * arrangement test also replays 200 shuffled deals from a fixed seed.
 */
#include "tests/server/dealer/chinese_poker/chinese_poker_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace chinese_poker {
namespace {

// "Qh Qd 2c | 9s 9h 9d 4c 4d | As Ks Qs Js Ts": front, middle and back rows.
Arrangement Rows(const std::string& text) {
  std::istringstream in(text);
  Arrangement rows{};
  size_t slot = 0;
  // Words fill the slots in order and "|" is skipped, so the separators only aid reading. A
  // fourteenth card makes rows.at throw out_of_range, and too few leave default cards behind a
  // failed EXPECT.
  for (std::string word; in >> word;) {
    if (word == "|") continue;
    rows.at(slot++) = dealer::CardOf(word);
  }
  EXPECT_EQ(slot, 13u) << text;
  return rows;
}

// Flattens a typed hand into 13 cards for NaturalName and ArrangeByRule, which take no row layout.
std::vector<Card> Cards(const std::string& text) {
  const Arrangement rows = Rows(text);
  return {rows.begin(), rows.end()};
}

// Each row's cards in one order, so rows compare whatever order they were laid in.
Arrangement SortedRows(Arrangement rows) {
  // Sorts each of the three slot ranges on its own, so no card moves between rows.
  std::sort(rows.begin(), rows.begin() + 3);
  std::sort(rows.begin() + 3, rows.begin() + 8);
  std::sort(rows.begin() + 8, rows.end());
  return rows;
}

const char* const kStrong = "Qh Qd 2c | 9s 9h 9d 4c 4d | As Ks Qs Js Ts";  // pair, full house, straight flush
const char* const kWeak = "2d 3d 5h | 7c 7d 8s 9c Jh | Kc Kd 4h 6s 8d";    // high card, pair, pair
// kSplit against kOther: A-K-3 beats Q-J-3 in front, a pair of fours loses to kings in the middle,
// and the two 5-to-9 straights tie behind, netting 0.
const char* const kSplit = "Ac Kd 3h | 4c 4d 6h Js Tc | 5c 6d 7h 8s 9c";   // beats kOther's front only
const char* const kOther = "Qc Jd 3s | Ks Kh 2d 6c 8d | 5d 6h 7s 8c 9d";
const char* const kFouled = "Ah Ad Ac | Kc Kd 2h 3s 4c | Qc Qd Qh Js Jd";   // trips in front of a pair

TEST(ChinesePokerRules, rows_compare_seat_against_seat_in_units) {
  // Outcomes are given apart from the rows, so kStrong marked kFouled still loses although its
  // rows rise: Units reads only the outcome.
  const struct {
    const char* name;
    Outcome a_outcome;
    const char* a;
    Outcome b_outcome;
    const char* b;
    int units;
  } rows[] = {
      {"every row won", Outcome::kNormal, kStrong, Outcome::kNormal, kWeak, 3},
      {"every row lost", Outcome::kNormal, kWeak, Outcome::kNormal, kStrong, -3},
      {"front won, middle lost, back equal", Outcome::kNormal, kSplit, Outcome::kNormal, kOther, 0},
      {"the same rows", Outcome::kNormal, kWeak, Outcome::kNormal, kWeak, 0},
      {"front trips beat a front pair, the middle lost, the back equal",
       Outcome::kNormal, "3c 3d 3h | 4c 4d 4h 9s Tc | Ac Kc Qc Jc 9c",
       Outcome::kNormal, "Ah As 2s | 5c 5d 5s 9d Td | Ad Kd Qd Jd 9d", 0},
      {"a front pair's kicker decides",
       Outcome::kNormal, "9c 9d Ah | Tc Td 2h 3s 4c | Jc Jd 5h 6s 7c",
       Outcome::kNormal, "9h 9s Kh | Th Ts 2d 3c 4d | Jh Js 5d 6c 7d", 1},
      {"the wheel is the lowest straight",
       Outcome::kNormal, "2c 3d 5h | 7c 7d 8s 9c Jh | Ac 2d 3h 4s 5c",
       Outcome::kNormal, "2h 3s 5d | 7h 7s 8c 9d Jc | 2s 3c 4d 5s 6h", -1},
      {"a fouled hand loses all three rows", Outcome::kFouled, kStrong, Outcome::kNormal, kWeak, -3},
      {"a hand beats a fouled one", Outcome::kNormal, kWeak, Outcome::kFouled, kFouled, 3},
      {"two fouled hands", Outcome::kFouled, kFouled, Outcome::kFouled, kStrong, 0},
      {"a natural wins three", Outcome::kNatural, kWeak, Outcome::kNormal, kStrong, 3},
      {"a natural against a fouled hand", Outcome::kNatural, kWeak, Outcome::kFouled, kFouled, 3},
      {"two naturals", Outcome::kNatural, kWeak, Outcome::kNatural, kStrong, 0},
      {"a surrender pays two", Outcome::kSurrendered, kStrong, Outcome::kNormal, kWeak, -2},
      {"a surrender pays two to a natural", Outcome::kSurrendered, kStrong, Outcome::kNatural, kWeak, -2},
      {"a hand collects two from a surrender", Outcome::kFouled, kFouled, Outcome::kSurrendered, kStrong, 2},
      {"two surrenders", Outcome::kSurrendered, kStrong, Outcome::kSurrendered, kWeak, 0},
  };
  // Each case runs both ways, so the table also checks that Units(b, a) is the negative of
  // Units(a, b).
  for (const auto& row : rows) {
    const SeatHand a{row.a_outcome, Rows(row.a)};
    const SeatHand b{row.b_outcome, Rows(row.b)};
    EXPECT_EQ(Units(a, b), row.units) << row.name;
    EXPECT_EQ(Units(b, a), -row.units) << row.name << " (the other way round)";
  }
}

TEST(ChinesePokerRules, a_hand_is_fouled_when_a_row_outranks_the_one_behind_it) {
  // The kicker cases rest on the front's absent kickers counting as zero: A-A-K ahead of A-A-K-Q-J
  // is legal because the middle has more kickers, while A-A-K ahead of A-A-Q-J-T fouls on the king
  // against the queen.
  const struct {
    const char* name;
    const char* rows;
    bool fouled;
  } rows[] = {
      {"rising rows", kStrong, false},
      {"trips in front of a pair", kFouled, true},
      {"trips in front of two pair", "7c 7d 7h | Kc Kd 2h 2s 4c | Ac Ad As 9s 9d", true},
      {"trips in front of higher trips", "3c 3d 3h | 4c 4d 4h 9s Tc | Ac Kc Qc Jc 9c", false},
      {"a front pair with a better kicker than the middle's",
       "Ah Ad Ks | Ac As Qh Jd Tc | 2c 2d 2h 7s 8s", true},
      {"a middle pair with better kickers than the front's",
       "Ah Ad Ks | Ac As Kd Qh Jc | 2c 2d 2h 7s 8s", false},
      {"a flush in the middle, a straight behind", "2c 3d 5h | 2s 6s 9s Js Ks | 5c 6d 7h 8s 9c", true},
      {"equal middle and back rows", "2c 3d Kh | 5c 6d 7h 8s 9c | 5d 6h 7s 8c 9d", false},
      {"a front high card above a middle high card",
       "Ac Kd Qh | Jc 9d 7h 5s 3c | Tc Td 2h 4s 6c", true},
  };
  for (const auto& row : rows) EXPECT_EQ(Fouled(Rows(row.rows)), row.fouled) << row.name;
}

TEST(ChinesePokerRules, naturals_are_found_in_any_order_of_the_cards) {
  // In the straights case the rows as typed are not straights; the search has to find A-2-3 in
  // front and two 4-to-8 straights among the rest.
  const struct {
    const char* name;
    const char* cards;
    const char* natural;
  } rows[] = {
      {"six pairs", "2c 2d 3c | 3d 4c 4d 5c 5d | 6c 6d 7c 7d 8c", "Six Pairs"},
      {"five pairs and trips", "2c 2d 3c | 3d 4c 4d 5c 5d | 6c 6d 7c 7d 7h", "Six Pairs"},
      {"thirteen ranks", "Kd 2c 3h | 4s 5d 6c 7h 8s | 9d Tc Jh Qs Ac", "Dragon"},
      {"eight clubs and five hearts", "2c 4c 6c | 8c Tc Qc Kc 3c | 5h 7h 9h Jh Kh", "Three Flushes"},
      {"a low front straight and two middle straights", "4c 5d 6h | 7s 8c Ac 2d 3h | 4d 5h 6s 7c 8d",
       "Three Straights"},
      {"five pairs and nothing else", "2c 2d 3c | 3d 4c 4d 5c 5d | 6c 6d 9c Jd Kh", ""},
      {"an ordinary hand", kWeak, ""},
  };
  // Each hand is tried as typed and reversed, so the natural found must not depend on which card
  // comes first.
  for (const auto& row : rows) {
    std::vector<Card> cards = Cards(row.cards);
    EXPECT_EQ(NaturalName(cards), row.natural) << row.name;
    std::reverse(cards.begin(), cards.end());
    EXPECT_EQ(NaturalName(cards), row.natural) << row.name << " (reversed)";
  }
}

TEST(ChinesePokerRules, the_robots_rule_lays_out_every_deal_legally) {
  // A known hand: the straight flush behind, the best full house of the rest in the middle.
  EXPECT_EQ(SortedRows(ArrangeByRule(Cards("2c 4c 4d Qh Qd 9s 9h 9d As Ks Qs Js Ts"))),
            SortedRows(Rows("2c 4c 4d | 9s 9h 9d Qh Qd | As Ks Qs Js Ts")));
  // Any deal: legal, and the same thirteen cards.
  const uint32_t seed = 20261211;
  // The fixed seed makes the 200 deals repeatable, and each failure prints the seed and deal
  // number to replay it.
  dealer::Deck deck(seed);
  for (int deal = 0; deal < 200; ++deal) {
    deck.Shuffle();
    std::vector<Card> cards;
    for (int i = 0; i < 13; ++i) cards.push_back(deck.Deal());
    const Arrangement rows = ArrangeByRule(cards);
    EXPECT_FALSE(Fouled(rows)) << "seed " << seed << " deal " << deal;
    // Sorting both sides compares the cards as a multiset, so a lost or doubled card fails even
    // when the layout is legal.
    std::vector<Card> laid(rows.begin(), rows.end());
    std::sort(laid.begin(), laid.end());
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(laid, cards) << "seed " << seed << " deal " << deal;
  }
}

TEST(ChinesePokerRules, row_texts_name_each_row_and_mark_fouls_naturals_and_surrenders) {
  // The trips case shows that a front row and a five-card row share category names: 3-3-3 and
  // 4-4-4-9-T both read Trips. A natural's middle text comes from NaturalName on the laid-out
  // cards.
  const struct {
    const char* name;
    Outcome outcome;
    const char* rows;
    std::array<std::string, 3> texts;
  } rows[] = {
      {"a hand", Outcome::kNormal, kStrong, {"Pair", "Full House", "Straight Flush"}},
      {"a front row of trips", Outcome::kNormal, "3c 3d 3h | 4c 4d 4h 9s Tc | Ac Kc Qc Jc 9c",
       {"Trips", "Trips", "Flush"}},
      {"a fouled hand", Outcome::kFouled, kFouled, {"Trips (foul)", "Pair (foul)", "Full House (foul)"}},
      {"a natural", Outcome::kNatural, "2c 2d 3c | 3d 4c 4d 5c 5d | 6c 6d 7c 7d 8c", {"Natural", "Six Pairs", ""}},
      {"a surrender", Outcome::kSurrendered, kWeak, {"Surrendered", "", ""}},
  };
  for (const auto& row : rows) EXPECT_EQ(RowTexts({row.outcome, Rows(row.rows)}), row.texts) << row.name;
}

}  // namespace
}  // namespace chinese_poker
