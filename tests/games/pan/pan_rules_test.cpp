// The meld values, worked out by hand from the rules of Panguingue as the table scores them, and
// the sort orders and the send-it rule.
#include "cclient/games/pan/pan_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "tests/server/dealer/pan/pan_meld.h"

namespace {

// A card of `suit` (0-3) and `rank` as the players call it: 1 ace ... 7 seven, 11 jack, 12 queen,
// 13 king.
constexpr int32_t Card(int32_t suit, int32_t rank) { return suit * 13 + rank - 1; }

struct MeldCase {
  const char* name;
  std::vector<int32_t> cards;
  int32_t value;
};

const MeldCase kMelds[] = {
    // Sizes and cards.
    {"two_kings_are_too_few", {Card(0, 13), Card(1, 13)}, -1},
    {"twelve_cards_are_too_many",
     {Card(0, 1), Card(0, 2), Card(0, 3), Card(0, 4), Card(0, 5), Card(0, 6), Card(0, 7), Card(0, 11), Card(0, 12),
      Card(0, 13), Card(1, 13), Card(2, 13)},
     -1},
    {"card_52_is_no_card", {Card(0, 2), Card(0, 3), 52}, -1000},
    {"a_negative_card_is_no_card", {-1, Card(0, 3), Card(0, 4)}, -1000},
    // Groups of aces and kings: any suits; they pay only for three or more of one suit.
    {"three_kings_of_three_suits", {Card(0, 13), Card(1, 13), Card(2, 13)}, 0},
    {"four_kings_of_mixed_suits", {Card(0, 13), Card(0, 13), Card(1, 13), Card(2, 13)}, 0},
    {"three_aces_of_two_suits", {Card(0, 1), Card(0, 1), Card(1, 1)}, 0},
    {"three_kings_of_suit_0", {Card(0, 13), Card(0, 13), Card(0, 13)}, 1},
    {"four_queens_of_suit_1", {Card(1, 12), Card(1, 12), Card(1, 12), Card(1, 12)}, 2},
    {"three_kings_of_suit_3", {Card(3, 13), Card(3, 13), Card(3, 13)}, 2},
    {"four_aces_of_suit_3", {Card(3, 1), Card(3, 1), Card(3, 1), Card(3, 1)}, 4},
    // Other groups need three of a suit or three different suits.
    {"three_twos_of_three_suits", {Card(0, 2), Card(1, 2), Card(3, 2)}, 0},
    {"three_fours_of_suit_2", {Card(2, 4), Card(2, 4), Card(2, 4)}, 1},
    {"three_sixes_over_two_suits", {Card(0, 6), Card(0, 6), Card(1, 6)}, -200},
    {"three_jacks_of_suit_3", {Card(3, 11), Card(3, 11), Card(3, 11)}, 2},
    // Threes, fives and sevens: a suit of three or more pays count - 1 (double in suit 3), and each
    // set of three different suits pays one.
    {"three_fives_of_suit_3", {Card(3, 5), Card(3, 5), Card(3, 5)}, 4},
    {"three_fives_of_suits_0_1_2", {Card(0, 5), Card(1, 5), Card(2, 5)}, 1},
    {"three_threes_over_two_suits", {Card(0, 3), Card(0, 3), Card(1, 3)}, -200},
    {"four_sevens_of_suits_0_0_1_2", {Card(0, 7), Card(0, 7), Card(1, 7), Card(2, 7)}, 1},
    {"three_sevens_of_suit_1", {Card(1, 7), Card(1, 7), Card(1, 7)}, 2},
    {"six_threes_two_in_each_of_three_suits",
     {Card(0, 3), Card(0, 3), Card(1, 3), Card(1, 3), Card(2, 3), Card(2, 3)},
     2},
    {"three_fives_of_suit_0_and_three_of_suits_1_2_3",
     {Card(0, 5), Card(0, 5), Card(0, 5), Card(1, 5), Card(2, 5), Card(3, 5)},
     3},
    {"four_sevens_of_suit_3_and_one_of_suit_0", {Card(3, 7), Card(3, 7), Card(3, 7), Card(3, 7), Card(0, 7)}, 6},
    // Sequences: one suit, no rank twice, no gap (seven and jack are neighbours).
    {"three_four_five_six_of_one_suit", {Card(1, 3), Card(1, 4), Card(1, 5), Card(1, 6)}, 0},
    {"ace_two_three_of_suit_0", {Card(0, 1), Card(0, 2), Card(0, 3)}, 1},
    {"ace_two_three_of_suit_3", {Card(3, 1), Card(3, 2), Card(3, 3)}, 2},
    {"seven_jack_queen_king_of_suit_3", {Card(3, 7), Card(3, 11), Card(3, 12), Card(3, 13)}, 2},
    {"jack_queen_king_of_suit_1", {Card(1, 11), Card(1, 12), Card(1, 13)}, 1},
    {"six_seven_jack_of_one_suit", {Card(2, 6), Card(2, 7), Card(2, 11)}, 0},
    {"full_sequence_of_suit_3",
     {Card(3, 1), Card(3, 2), Card(3, 3), Card(3, 4), Card(3, 5), Card(3, 6), Card(3, 7), Card(3, 11), Card(3, 12),
      Card(3, 13)},
     4},
    {"full_sequence_of_suit_0",
     {Card(0, 13), Card(0, 1), Card(0, 12), Card(0, 3), Card(0, 5), Card(0, 2), Card(0, 7), Card(0, 11), Card(0, 4),
      Card(0, 6)},
     2},
    {"two_three_five_has_a_gap", {Card(0, 2), Card(0, 3), Card(0, 5)}, -30},
    {"two_equal_cards_in_a_sequence", {Card(0, 2), Card(0, 2), Card(0, 3)}, -20},
    {"sequence_over_two_suits", {Card(0, 2), Card(1, 3), Card(0, 4)}, -10},
};

class MeldValueTest : public testing::TestWithParam<MeldCase> {};

TEST_P(MeldValueTest, scores_the_meld) {
  const MeldCase& meld = GetParam();
  std::vector<int32_t> cards = meld.cards;
  EXPECT_EQ(Pan_MeldValue(cards.data(), static_cast<int32_t>(cards.size())), meld.value);
  // The order the cards come in changes nothing.
  std::reverse(cards.begin(), cards.end());
  EXPECT_EQ(Pan_MeldValue(cards.data(), static_cast<int32_t>(cards.size())), meld.value);
}

INSTANTIATE_TEST_SUITE_P(Melds, MeldValueTest, testing::ValuesIn(kMelds),
                         [](const testing::TestParamInfo<MeldCase>& info) { return info.param.name; });

TEST(PanSortTest, by_value_orders_rank_then_suit_and_by_suit_orders_card_numbers) {
  std::vector<int32_t> hand = {Card(2, 13), Card(0, 5), Card(3, 1), Card(1, 5), Card(0, 1), Card(2, 11)};
  Pan_SortByValue(hand.data(), static_cast<int32_t>(hand.size()));
  EXPECT_EQ(hand, (std::vector<int32_t>{Card(0, 1), Card(3, 1), Card(0, 5), Card(1, 5), Card(2, 11), Card(2, 13)}));
  Pan_SortBySuit(hand.data(), static_cast<int32_t>(hand.size()));
  EXPECT_EQ(hand, (std::vector<int32_t>{Card(0, 1), Card(0, 5), Card(1, 5), Card(2, 11), Card(2, 13), Card(3, 1)}));
}

TEST(PanSendItTest, offered_only_when_the_melds_pay_more_than_was_collected) {
  struct Case {
    const char* name;
    int32_t scores[3];
    int64_t collected;
    int32_t hand;
    uint32_t mask;
    bool offered;
  };
  const Case cases[] = {
      {"melds_pay_more", {1, 0, 2}, 50, 4, 0x100, true},
      {"equal_to_collected", {1, 0, 2}, 75, 4, 0x100, false},
      {"an_invalid_meld", {1, -1, 2}, 0, 4, 0x100, false},
      {"empty_hand", {1, 0, 2}, 0, 0, 0x400, false},
      {"forbidden_by_the_server", {1, 0, 2}, 0, 4, 0x10100, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pan_SendItAllowed(c.scores, 25, c.collected, c.hand, c.mask), c.offered) << c.name;
  }
}

// The scripted dealer reads melds with rules written apart from the table's: on random melds of
// Pan cards (groups, runs and mixtures) both must agree on what is a meld and what it pays.
TEST(PanMeldAgreementTest, the_table_and_the_dealer_agree_on_random_melds) {
  const uint32_t seed = std::random_device{}();
  std::mt19937 random(seed);
  const std::vector<int32_t> pan_cards = [] {
    std::vector<int32_t> cards;
    for (int32_t card = 0; card < 52; ++card) {
      if (pan::IsPanCard(card)) cards.push_back(card);
    }
    return cards;
  }();
  int valid = 0;
  for (int round = 0; round < 20000; ++round) {
    const int32_t count = 3 + static_cast<int32_t>(random() % 6);
    std::vector<int32_t> cards;
    const int32_t kind = static_cast<int32_t>(random() % 3);
    const int32_t base = pan_cards[random() % pan_cards.size()];
    for (int32_t i = 0; i < count; ++i) {
      if (kind == 0) {
        cards.push_back(static_cast<int32_t>(random() % 4) * 13 + base % 13);  // one rank
      } else if (kind == 1) {
        cards.push_back(pan_cards[(std::find(pan_cards.begin(), pan_cards.end(), base) - pan_cards.begin() + i) %
                                  pan_cards.size()]);  // a run, perhaps across suits
      } else {
        cards.push_back(pan_cards[random() % pan_cards.size()]);
      }
    }
    const int32_t table = Pan_MeldValue(cards.data(), count);
    const int dealer = pan::MeldKonditions(std::vector<int>(cards.begin(), cards.end()));
    ASSERT_EQ(table >= 0, dealer >= 0) << "seed " << seed << " " << testing::PrintToString(cards);
    if (table >= 0) {
      ASSERT_EQ(table, dealer) << "seed " << seed << " " << testing::PrintToString(cards);
      ++valid;
    }
  }
  EXPECT_GT(valid, 1000) << "seed " << seed;
}

}  // namespace
