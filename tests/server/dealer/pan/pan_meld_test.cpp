// The dealer's meld values on the rules' own examples, and the Pan deck.
#include "tests/server/dealer/pan/pan_meld.h"

#include <gtest/gtest.h>

#include <map>

namespace pan {
namespace {

// Ranks here run from 1 (ace) to 13 (king), one above the card's rank; Card(3, 13) is 51, and
// Card(1, 11), a jack, is 23.
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }

TEST(PanMeldTest, scores_the_rules_examples) {
  struct Case {
    const char* name;
    std::vector<int> cards;
    int konditions;
  };
  // Three fives of suit 3 are valuable with a base of 3 - 1 = 2, doubled for spades to 4. Four
  // sevens over suits 0,0,1,2 make one set of three suits and leave a lone seven that pays
  // nothing.
  const Case cases[] = {
      {"three_kings_of_three_suits", {Card(0, 13), Card(1, 13), Card(2, 13)}, 0},
      {"two_kings", {Card(0, 13), Card(1, 13)}, -1},
      {"three_fives_of_suit_3", {Card(3, 5), Card(3, 5), Card(3, 5)}, 4},
      {"three_fives_of_suits_0_1_2", {Card(0, 5), Card(1, 5), Card(2, 5)}, 1},
      {"three_to_six_of_one_suit", {Card(1, 3), Card(1, 4), Card(1, 5), Card(1, 6)}, 0},
      {"ace_two_three_of_suit_0", {Card(0, 1), Card(0, 2), Card(0, 3)}, 1},
      {"seven_to_king_of_suit_3", {Card(3, 7), Card(3, 11), Card(3, 12), Card(3, 13)}, 2},
      {"six_seven_jack", {Card(2, 6), Card(2, 7), Card(2, 11)}, 0},
      {"two_three_five", {Card(0, 2), Card(0, 3), Card(0, 5)}, -1},
      {"a_pair_in_a_sequence", {Card(0, 2), Card(0, 2), Card(0, 3)}, -1},
      {"four_sevens_of_suits_0_0_1_2", {Card(0, 7), Card(0, 7), Card(1, 7), Card(2, 7)}, 1},
      {"three_threes_over_two_suits", {Card(0, 3), Card(0, 3), Card(1, 3)}, -1},
  };
  // Streaming the case name marks which row failed.
  for (const Case& c : cases) EXPECT_EQ(MeldKonditions(c.cards), c.konditions) << c.name;
}

TEST(PanMeldTest, a_deck_of_eight_packs_holds_forty_cards_each_and_no_eight_nine_or_ten) {
  // A fixed seed keeps the shuffle repeatable, though the checks below only count cards.
  std::mt19937 random(7);
  const std::vector<int> deck = ShuffledDeck(8, random);
  // Eight packs of 40 cards make 320.
  ASSERT_EQ(deck.size(), 320u);
  std::map<int, int> counts;
  for (int card : deck) {
    ASSERT_TRUE(IsPanCard(card)) << card;
    ++counts[card];
  }
  // 40 distinct cards, each seen 8 times, show that every pack was added whole and no eight, nine
  // or ten slipped in.
  EXPECT_EQ(counts.size(), 40u);
  for (const auto& [card, count] : counts) EXPECT_EQ(count, 8) << card;
}

}  // namespace
}  // namespace pan
