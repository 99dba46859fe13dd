/*
 * Tests Big2Rules: the values of plays of one, two, three and five cards, the order of the
 * five-card classes, a value that does not depend on the order of the cards, CheckPlay's size and
 * strength checks, PassTest, and the sorts that carry each card's selection flag with it. A card
 * is suit x 13 + rank index, 0 to 51, and -1 marks no card; a negative value means not a play. The
 * rows show the value scheme: four times the rank value plus a suit order. Rank values run from 2
 * for threes to 14 for twos; the suit orders, highest first, run 3 for suit 3, 2 for suit 2, 1 for
 * suit 0 and 0 for suit 1.
 */
#include "cclient/games/big2/big2_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// A card by rank letter ("A23456789TJQK", index 0-12) and suit index 0-3.
int8_t Card(char rank, int32_t suit) {
  // A rank's index in the string plus 13 per suit: Card('A', 3) = 39 and Card('2', 3) = 40.
  const std::string ranks = "A23456789TJQK";
  return static_cast<int8_t>(suit * 13 + static_cast<int32_t>(ranks.find(rank)));
}
// Sent as the byte 255 and read back as -1 in an int8_t.
constexpr int8_t kNone = -1;  // the wire's 255

// PlayValue takes exactly five cards, so the first five of the vector are copied into a fixed
// array.
int32_t Five(std::vector<int8_t> cards) {
  const int8_t five[5] = {cards[0], cards[1], cards[2], cards[3], cards[4]};
  return Big2Rules::PlayValue(five);
}

// The five-card class sits in the bits from 28 up: in the rows, 1 is a straight, 2 a flush, 3 a
// full house, 4 four of a kind and 5 a straight flush.
int32_t ClassOf(int32_t value) { return value < 0 ? -1 : value >> 28; }

// For example, Card('3', 0) = 4 x 2 + 1 = 9, Card('A', 1) = 4 x 13 + 0 = 52, and the pair of twos
// of suits 1 and 0 = 4 x 14 + 1 = 57.
TEST(Big2Rules, one_two_and_three_card_values) {
  const struct {
    const char* name;
    std::vector<int8_t> cards;
    int32_t value;
  } rows[] = {
      // suit order 1 + 4 x rank value 2
      {"lowest three", {Card('3', 0)}, 9},
      {"three of the lowest suit", {Card('3', 1)}, 8},
      {"ace", {Card('A', 1)}, 52},
      {"the highest card", {Big2Rules::kHighestCard}, 59},
      {"no card", {kNone}, -1},
      {"card 52", {52}, -1},
      // 4 x rank value + the higher suit order of the two
      {"pair of threes with the top suit", {Card('3', 0), Card('3', 3)}, 11},
      {"pair of threes, top suit first", {Card('3', 3), Card('3', 1)}, 11},
      {"pair of threes without it", {Card('3', 0), Card('3', 2)}, 10},
      {"pair of twos", {Card('2', 1), Card('2', 0)}, 57},
      {"two ranks", {Card('3', 0), Card('4', 0)}, -1},
      {"pair with no card", {Card('3', 0), kNone}, -1},
      // three of a kind is the rank value alone
      {"three kings", {Card('K', 0), Card('K', 1), Card('K', 3)}, 12},
      {"three kings, other suits", {Card('K', 2), Card('K', 1), Card('K', 0)}, 12},
      {"three twos", {Card('2', 2), Card('2', 1), Card('2', 0)}, 14},
      {"not three of a kind", {Card('K', 0), Card('K', 1), Card('Q', 3)}, -1},
      {"three with no card", {Card('K', 0), Card('K', 1), kNone}, -1},
  };
  for (const auto& row : rows) {
    // PlayValueOf takes the card count and the cards; counts of one, two and three are checked
    // here.
    EXPECT_EQ(Big2Rules::PlayValueOf(static_cast<int32_t>(row.cards.size()), row.cards.data()), row.value) << row.name;
  }
}

// Runs count with aces and twos high (J to 2) or low (A to 5, 2 to 6), but a run that passes from
// king or queen through ace and two into three is no straight. Pairs, two pairs and a no-card byte
// give no five-card play.
TEST(Big2Rules, five_card_values_by_class) {
  const struct {
    const char* name;
    std::vector<int8_t> cards;
    int32_t play_class;  // -1 not a play
  } rows[] = {
      {"ten to ace, mixed suits", {Card('T', 0), Card('J', 1), Card('Q', 2), Card('K', 3), Card('A', 0)}, 1},
      {"jack to two, aces and twos high", {Card('J', 0), Card('Q', 1), Card('K', 2), Card('A', 3), Card('2', 0)}, 1},
      {"ace to five, aces and twos low", {Card('A', 0), Card('2', 1), Card('3', 2), Card('4', 3), Card('5', 0)}, 1},
      {"two to six, low", {Card('2', 3), Card('3', 1), Card('4', 2), Card('5', 0), Card('6', 0)}, 1},
      {"queen king ace two three is no straight",
       {Card('Q', 0), Card('K', 1), Card('A', 2), Card('2', 3), Card('3', 0)}, -1},
      {"king ace two three four is no straight",
       {Card('K', 0), Card('A', 1), Card('2', 2), Card('3', 3), Card('4', 0)}, -1},
      {"flush", {Card('3', 2), Card('5', 2), Card('7', 2), Card('9', 2), Card('J', 2)}, 2},
      {"full house, three on top (AAABB)", {Card('K', 0), Card('K', 1), Card('K', 2), Card('3', 0), Card('3', 3)}, 3},
      {"full house, pair on top (BBBAA)", {Card('3', 0), Card('3', 1), Card('3', 2), Card('K', 0), Card('K', 3)}, 3},
      {"four of a kind, kicker below (AAAAB)", {Card('7', 0), Card('7', 1), Card('7', 2), Card('7', 3), Card('3', 0)},
       4},
      {"four of a kind, kicker above (BAAAA)", {Card('3', 0), Card('3', 1), Card('3', 2), Card('3', 3), Card('K', 0)},
       4},
      {"straight flush, high view", {Card('3', 1), Card('4', 1), Card('5', 1), Card('6', 1), Card('7', 1)}, 5},
      {"straight flush, low view", {Card('A', 2), Card('2', 2), Card('3', 2), Card('4', 2), Card('5', 2)}, 5},
      {"a pair and junk", {Card('3', 0), Card('3', 1), Card('5', 2), Card('7', 3), Card('9', 0)}, -1},
      {"two pairs", {Card('3', 0), Card('3', 1), Card('5', 2), Card('5', 3), Card('9', 0)}, -1},
      {"a no-card byte", {Card('3', 0), Card('4', 1), Card('5', 2), Card('6', 3), kNone}, -1},
  };
  for (const auto& row : rows) EXPECT_EQ(ClassOf(Five(row.cards)), row.play_class) << row.name;
}

// Worked: 13 x 15^4 + 12 x 15^3 + 11 x 15^2 + 10 x 15 + 9 = 658125 + 40500 + 2475 + 150 + 9 =
// 701259.
TEST(Big2Rules, five_card_values_in_detail) {
  // T = the five ranks as base-15 digits, highest first; value = class + 4 x T + top card's suit order.
  // Ten to ace, ace of suit index 2: ranks 13 12 11 10 9, T = 701259.
  EXPECT_EQ(Five({Card('T', 0), Card('J', 1), Card('Q', 1), Card('K', 3), Card('A', 2)}),
            Big2Rules::kStraight + 4 * 701259 + 2);
  // Ace to five in the low view: rank indexes 4 3 2 1 0, T = 4 x 15^4 + 3 x 15^3 + 2 x 15^2 + 15 = 213090;
  // the five of suit index 3 leads it.
  EXPECT_EQ(Five({Card('A', 0), Card('2', 1), Card('3', 2), Card('4', 0), Card('5', 3)}),
            Big2Rules::kStraight + 4 * 213090 + 3);
  // Full houses and fours of a kind are valued by the middle card's rank.
  EXPECT_EQ(Five({Card('3', 0), Card('3', 1), Card('3', 2), Card('K', 0), Card('K', 3)}), Big2Rules::kFullHouse + 2);
  // Three kings over a pair of threes: the middle card is a king, rank value 12.
  EXPECT_EQ(Five({Card('K', 0), Card('K', 1), Card('K', 2), Card('3', 0), Card('3', 3)}), Big2Rules::kFullHouse + 12);
  // Four threes with a king: the middle card is still a three, rank value 2, so the kicker never
  // counts.
  EXPECT_EQ(Five({Card('3', 0), Card('3', 1), Card('3', 2), Card('3', 3), Card('K', 0)}), Big2Rules::kFourOfAKind + 2);
  EXPECT_EQ(Five({Card('7', 0), Card('7', 1), Card('7', 2), Card('7', 3), Card('3', 0)}), Big2Rules::kFourOfAKind + 6);  // the seven's rank value is 6
}

// The best hand of each class lies below the worst of the next class up, including the lowest
// straight flush, ace to five, against the best four of a kind.
TEST(Big2Rules, higher_classes_beat_lower_ones) {
  const int32_t best_straight = Five({Card('J', 0), Card('Q', 1), Card('K', 2), Card('A', 3), Card('2', 3)});
  const int32_t worst_flush = Five({Card('3', 1), Card('4', 1), Card('5', 1), Card('6', 1), Card('8', 1)});
  const int32_t worst_full_house = Five({Card('3', 0), Card('3', 1), Card('3', 2), Card('4', 0), Card('4', 1)});
  const int32_t best_flush = Five({Card('2', 3), Card('A', 3), Card('K', 3), Card('Q', 3), Card('9', 3)});
  const int32_t worst_four = Five({Card('3', 0), Card('3', 1), Card('3', 2), Card('3', 3), Card('4', 0)});
  const int32_t best_full_house = Five({Card('2', 0), Card('2', 1), Card('2', 2), Card('A', 0), Card('A', 1)});
  const int32_t worst_straight_flush = Five({Card('A', 1), Card('2', 1), Card('3', 1), Card('4', 1), Card('5', 1)});
  const int32_t best_four = Five({Card('2', 0), Card('2', 1), Card('2', 2), Card('2', 3), Card('A', 0)});
  EXPECT_LT(best_straight, worst_flush);
  EXPECT_LT(best_flush, worst_full_house);
  EXPECT_LT(best_full_house, worst_four);
  EXPECT_LT(best_four, worst_straight_flush);
  // Within a class: the higher run wins; equal runs go by the top card's suit.
  const int32_t low_run = Five({Card('3', 0), Card('4', 1), Card('5', 2), Card('6', 3), Card('7', 0)});
  const int32_t high_run = Five({Card('4', 0), Card('5', 1), Card('6', 2), Card('7', 3), Card('8', 1)});
  const int32_t high_run_top_suit = Five({Card('4', 0), Card('5', 1), Card('6', 2), Card('7', 3), Card('8', 3)});
  // The same 4 to 8 run twice: the eight of suit 1 has suit order 0 and the eight of suit 3 has
  // order 3, so the second run is higher.
  EXPECT_LT(low_run, high_run);
  EXPECT_LT(high_run, high_run_top_suit);
}

// The seed comes from random_device and is printed through SCOPED_TRACE, so a failing run can be
// repeated with it.
TEST(Big2Rules, five_card_value_ignores_the_order_of_the_cards) {
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::vector<int8_t> deck(52);
  for (int32_t i = 0; i < 52; ++i) deck[static_cast<size_t>(i)] = static_cast<int8_t>(i);
  // Dealt hands and a few made ones, so that every class is met.
  std::vector<std::vector<int8_t>> hands = {
      {Card('A', 0), Card('2', 1), Card('3', 2), Card('4', 0), Card('5', 3)},
      {Card('3', 1), Card('4', 1), Card('5', 1), Card('6', 1), Card('7', 1)},
      {Card('3', 0), Card('3', 1), Card('3', 2), Card('K', 0), Card('K', 3)},
      {Card('7', 0), Card('7', 1), Card('7', 2), Card('7', 3), Card('3', 0)},
      {Card('3', 2), Card('5', 2), Card('7', 2), Card('9', 2), Card('J', 2)},
  };
  for (int32_t i = 0; i < 300; ++i) {
    std::shuffle(deck.begin(), deck.end(), random);
    // The first five cards of a freshly shuffled deck: five different cards.
    hands.emplace_back(deck.begin(), deck.begin() + 5);
  }
  for (std::vector<int8_t> hand : hands) {
    const int32_t expected = Five(hand);
    for (int32_t shuffle = 0; shuffle < 20; ++shuffle) {
      std::shuffle(hand.begin(), hand.end(), random);
      // Each hand is reshuffled 20 times and must keep its first value; ASSERT stops at the first
      // mismatch.
      ASSERT_EQ(Five(hand), expected);
    }
  }
}

// tables[n] is a play of n cards on the table, with 0 meaning the player leads; selections[n] is a
// legal play of n cards that beats tables[n], so only the sizes decide. CheckPlay returns 0 when
// it takes the play and 1 when it refuses it.
TEST(Big2Rules, check_play_by_table_count_and_selection_size) {
  // A legal selection of each size, each beating the table's play of its size.
  const std::vector<int8_t> selections[7] = {
      {},
      {Card('K', 3)},
      {Card('9', 0), Card('9', 3)},
      {Card('Q', 0), Card('Q', 1), Card('Q', 2)},
      {Card('5', 0), Card('5', 1), Card('5', 2), Card('5', 3)},
      {Card('4', 0), Card('5', 1), Card('6', 2), Card('7', 3), Card('8', 0)},
      {Card('4', 0), Card('5', 1), Card('6', 2), Card('7', 3), Card('8', 0), Card('9', 1)},
  };
  const std::vector<int8_t> tables[7] = {
      {},
      {Card('3', 0)},
      {Card('4', 0), Card('4', 1)},
      {Card('6', 0), Card('6', 1), Card('6', 3)},
      {Card('3', 0), Card('3', 1), Card('3', 2), Card('3', 3)},
      {Card('3', 0), Card('4', 1), Card('5', 2), Card('6', 3), Card('7', 0)},
      {Card('3', 0), Card('4', 1), Card('5', 2), Card('6', 3), Card('7', 0), Card('8', 0)},
  };
  for (int32_t table = 0; table <= 6; ++table) {
    for (int32_t count = 1; count <= 6; ++count) {
      // A lead takes 1, 2, 3 or 5 cards; otherwise the count must match the table's, which must
      // itself be 1, 2, 3 or 5. Table 2 with count 3 is refused, as is table 0 with count 4.
      const bool size_ok = table == 0 ? count != 4 && count != 6 : count == table && table != 4 && table != 6;
      EXPECT_EQ(Big2Rules::CheckPlay(count, selections[count].data(), table, tables[table].data()), size_ok ? 0 : 1)
          << "table " << table << " selection " << count;
    }
  }
}

TEST(Big2Rules, check_play_needs_a_strictly_higher_legal_play) {
  const int8_t low_pair[2] = {Card('4', 0), Card('4', 1)};
  const int8_t same_pair[2] = {Card('4', 1), Card('4', 0)};
  const int8_t higher_suit_pair[2] = {Card('4', 0), Card('4', 3)};
  const int8_t broken_pair[2] = {Card('4', 0), Card('5', 3)};
  const int8_t single_none[1] = {kNone};
  const int8_t single_three[1] = {Card('3', 0)};
  const int8_t flush[5] = {Card('3', 2), Card('5', 2), Card('7', 2), Card('9', 2), Card('J', 2)};
  const int8_t straight[5] = {Card('J', 0), Card('Q', 1), Card('K', 2), Card('A', 3), Card('2', 3)};
  // The same two cards in another order have the same value, which is not strictly higher.
  EXPECT_EQ(Big2Rules::CheckPlay(2, same_pair, 2, low_pair), 1) << "an equal pair does not beat";
  EXPECT_EQ(Big2Rules::CheckPlay(2, higher_suit_pair, 2, low_pair), 0) << "the pair holding the top suit beats";
  EXPECT_EQ(Big2Rules::CheckPlay(2, broken_pair, 0, nullptr), 1) << "an illegal lead";
  EXPECT_EQ(Big2Rules::CheckPlay(1, single_none, 0, nullptr), 1) << "a lead of a no-card byte";
  EXPECT_EQ(Big2Rules::CheckPlay(1, single_none, 1, single_three), 1);
  // Class 2 beats class 1 whatever the ranks, even a straight running to the two.
  EXPECT_EQ(Big2Rules::CheckPlay(5, flush, 5, straight), 0) << "a flush beats any straight";
  EXPECT_EQ(Big2Rules::CheckPlay(5, straight, 5, flush), 1);
}

// In these rows PassTest returns 1 when the table holds more cards than the hand, 2 for the single
// highest card, 3 for a pair or three of a kind that holds it, and 0 otherwise, including a
// straight that holds it.
TEST(Big2Rules, pass_test) {
  const struct {
    const char* name;
    std::vector<int8_t> table;
    int32_t own_count;
    int32_t result;
  } rows[] = {
      {"the player leads", {}, 13, 0},
      {"a low single", {Card('3', 0)}, 13, 0},
      {"more cards on the table than in hand", {Card('3', 0), Card('3', 1)}, 1, 1},
      {"five on the table, four in hand", {Card('3', 0), Card('4', 1), Card('5', 2), Card('6', 3), Card('7', 0)}, 4, 1},
      {"the single highest card", {Big2Rules::kHighestCard}, 13, 2},
      {"the other twos are beatable", {Card('2', 2)}, 13, 0},
      {"a pair holding the highest card", {Card('2', 0), Big2Rules::kHighestCard}, 13, 3},
      {"a pair of twos without it", {Card('2', 0), Card('2', 2)}, 13, 0},
      {"three twos holding it", {Card('2', 0), Card('2', 1), Big2Rules::kHighestCard}, 13, 3},
      {"a straight holding it", {Card('2', 3), Card('3', 1), Card('4', 2), Card('5', 0), Card('6', 0)}, 13, 0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Big2Rules::PassTest(static_cast<int32_t>(row.table.size()), row.table.data(), row.own_count), row.result)
        << row.name;
  }
}

// The sorts reorder the cards and the selection flags together. selected_of looks up the flag a
// card was dealt with (255 for a card not dealt), so each flag can be checked against wherever its
// card ends up.
TEST(Big2Rules, sorts_carry_the_selection_with_each_card) {
  const int8_t dealt[7] = {Big2Rules::kHighestCard, Card('3', 3), Card('A', 1), Card('3', 1), Card('K', 2),
                           Card('7', 0), kNone};
  const uint8_t flags[7] = {1, 0, 1, 0, 0, 1, 0};
  const auto selected_of = [&](int8_t card) {
    for (int32_t i = 0; i < 7; ++i) {
      if (dealt[i] == card) return flags[i];
    }
    return uint8_t{255};
  };
  const struct {
    const char* name;
    void (*sort)(int8_t*, uint8_t*, int32_t);
    std::vector<int8_t> order;
  } rows[] = {
      // three (suit order 0 before 3), seven, king, ace, two; the no-card byte last
      {"by value", &Big2Rules::SortByValue,
       {Card('3', 1), Card('3', 3), Card('7', 0), Card('K', 2), Card('A', 1), Big2Rules::kHighestCard, kNone}},
      // suit index 1 (three, ace), 0 (seven), 2 (king), 3 (three, two)
      {"by suit", &Big2Rules::SortBySuit,
       {Card('3', 1), Card('A', 1), Card('7', 0), Card('K', 2), Card('3', 3), Big2Rules::kHighestCard, kNone}},
  };
  for (const auto& row : rows) {
    int8_t cards[8];
    uint8_t selected[8];
    std::copy(std::begin(dealt), std::end(dealt), cards);
    std::copy(std::begin(flags), std::end(flags), selected);
    // Slot 7 lies past the count of 7 that the sort is given, and must be left untouched.
    cards[7] = Card('Q', 0);  // past the count: stays where it is
    selected[7] = 1;
    row.sort(cards, selected, 7);
    for (int32_t i = 0; i < 7; ++i) {
      EXPECT_EQ(cards[i], row.order[static_cast<size_t>(i)]) << row.name << " slot " << i;
      EXPECT_EQ(selected[i], selected_of(cards[i])) << row.name << " slot " << i;
    }
    EXPECT_EQ(cards[7], Card('Q', 0));
  }
}

}  // namespace
