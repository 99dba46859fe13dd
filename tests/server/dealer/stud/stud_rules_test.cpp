// The Stud dealer's rules: the bring-in, the first to act on a later street, the fixed-limit
// offers and what actions put in, side pots, and the best five of seven.
#include "tests/server/dealer/stud/stud_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/server/dealer/stud/stud_wire.h"

namespace sw = stud_wire;

namespace {

std::vector<dealer::Card> Cards(const std::vector<std::string>& names) {
  std::vector<dealer::Card> cards;
  for (const std::string& name : names) cards.push_back(dealer::CardOf(name));
  return cards;
}

std::array<dealer::Card, stud::kSeats> Up(const std::vector<std::pair<int, std::string>>& seats) {
  std::array<dealer::Card, stud::kSeats> up;
  // Every unlisted seat gets -1, which BringInSeat reads as a seat not in the hand.
  up.fill(-1);
  for (const auto& [seat, name] : seats) up[seat] = dealer::CardOf(name);
  return up;
}

}  // namespace

TEST(StudRules, the_lowest_up_card_brings_it_in_clubs_lowest_ace_high) {
  // A deuce is lowest; among three deuces clubs is lowest; an ace ranks above a king; with no
  // cards the result is -1.
  EXPECT_EQ(stud::BringInSeat(Up({{0, "5h"}, {3, "2s"}, {6, "Kc"}})), 3);
  EXPECT_EQ(stud::BringInSeat(Up({{1, "2s"}, {4, "2c"}, {5, "2d"}})), 4);
  EXPECT_EQ(stud::BringInSeat(Up({{2, "Ac"}, {7, "Kd"}})), 7);
  EXPECT_EQ(stud::BringInSeat(Up({})), -1);
}

TEST(StudRules, the_best_showing_hand_acts_first) {
  std::array<std::vector<dealer::Card>, stud::kSeats> up;
  up[1] = Cards({"Ah", "Kd"});
  up[4] = Cards({"3c", "3d"});
  up[6] = Cards({"Qs", "Js"});
  // The pair 3c 3d encodes as a leading 33 against 29 for the ace-king, so the pair wins; 9s 9h
  // then leads with 39.
  EXPECT_EQ(stud::BestShowingSeat(up), 4) << "a pair beats high cards";
  up[6] = Cards({"9s", "9h"});
  EXPECT_EQ(stud::BestShowingSeat(up), 6) << "the higher pair";
  // A pair of aces with a king leads with 44, topping the nines.
  up[1] = Cards({"Ah", "Kd", "Ad"});
  EXPECT_EQ(stud::BestShowingSeat(up), 1);
}

TEST(StudRules, seven_cards_make_their_real_best_five) {
  const struct {
    const char* name;
    std::vector<std::string> seven;
    dealer::Category category;
  } kRows[] = {
      {"flush of five hearts", {"2h", "9h", "Kc", "5h", "Jh", "Qh", "Kd"}, dealer::Category::kFlush},
      {"two trips make a full house", {"7c", "7d", "7h", "4s", "4c", "4d", "Ah"}, dealer::Category::kFullHouse},
      {"wheel straight", {"Ac", "2d", "3h", "4s", "5c", "Kd", "Kh"}, dealer::Category::kStraight},
      {"two pair of three pairs", {"9c", "9d", "5h", "5s", "2c", "2d", "Ah"}, dealer::Category::kTwoPair},
      {"high card", {"2c", "4d", "6h", "8s", "Tc", "Qd", "Ah"}, dealer::Category::kHighCard},
  };
  for (const auto& row : kRows) {
    const dealer::BestHand best = stud::BestOfSeven(Cards(row.seven));
    EXPECT_EQ(best.value.category(), row.category) << row.name;
  }
  // The two pair keeps the ace as its kicker, not the deuces.
  const dealer::BestHand best = stud::BestOfSeven(Cards({"9c", "9d", "5h", "5s", "2c", "2d", "Ah"}));
  // Nine-nine, five-five and the ace make the best five, so the deuces are dropped.
  bool ace = false;
  for (dealer::Card card : best.cards) ace = ace || card == dealer::CardOf("Ah");
  EXPECT_TRUE(ace);
}

TEST(StudRules, fixed_limit_offers_by_street_and_bets) {
  const struct {
    const char* name;
    stud::StreetBetting street;
    uint32_t own, chips;
    uint32_t mask;
    int32_t call_or_bet, raise_to;
  } kRows[] = {
      {"third street opens with the bring-in", {3, 100, 0, 0, false}, 0, 5000,
       sw::kMaskBringIn | sw::kMaskFirstComplete, 50, 100},
      {"facing the bring-in: call, fold or complete", {3, 100, 50, 0, true}, 0, 5000,
       sw::kMaskCall | sw::kMaskFold | sw::kMaskCompleteTo, 50, 100},
      {"after the complete: raise", {3, 100, 100, 1, true}, 0, 5000,
       sw::kMaskCall | sw::kMaskFold | sw::kMaskRaise, 100, 200},
      {"third bet: cap", {5, 200, 600, 3, true}, 400, 5000, sw::kMaskCall | sw::kMaskFold | sw::kMaskCap, 200, 800},
      {"four bets: call or fold", {5, 200, 800, 4, true}, 400, 5000, sw::kMaskCall | sw::kMaskFold, 400, 0},
      {"nothing bet: check, bet or fold", {4, 100, 0, 0, false}, 0, 5000,
       sw::kMaskCheck | sw::kMaskBet | sw::kMaskFold, 100, 100},
      {"short stack calls all in, no raise", {6, 200, 400, 2, true}, 0, 150, sw::kMaskCall | sw::kMaskFold, 150, 0},
  };
  // In the short-stack row the seat faces 400 with 150 behind: it has no chips beyond the call, so
  // it gets no raise, and its call is 150. The four-bet row has reached the cap, so only call and
  // fold remain.
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // Every row uses a bring-in of 50; raise_to is compared only where a raise is expected.
    const stud::StudOffer offer = stud::OfferFor(row.street, 50, row.own, row.chips);
    EXPECT_EQ(offer.mask, row.mask);
    EXPECT_EQ(offer.call_or_bet, row.call_or_bet);
    if (row.raise_to > 0) {
      EXPECT_EQ(offer.raise_to, row.raise_to);
    }
  }
}

TEST(StudRules, actions_put_in_what_the_limits_say_and_others_are_refused) {
  // All calls share one street, so each step sees the state the previous one left.
  stud::StreetBetting street{3, 100, 0, 0, false};
  EXPECT_EQ(stud::ApplyAction(&street, 50, sw::kCheck, 0, 5000), -1) << "the bring-in comes first";
  EXPECT_EQ(stud::ApplyAction(&street, 50, sw::kBringIn, 0, 5000), 50);
  // After the bring-in the street's bet is 50, so a seat with nothing in calls 50.
  EXPECT_EQ(stud::ApplyAction(&street, 50, sw::kCall, 0, 5000), 50);
  EXPECT_EQ(stud::ApplyAction(&street, 50, sw::kCompleteTo, 0, 5000), 100);
  EXPECT_EQ(street.current_bet, 100u);
  // The street stands at 100 after the completion; the raise goes to 200, less the 50 already in.
  EXPECT_EQ(stud::ApplyAction(&street, 50, sw::kRaise, 50, 5000), 150) << "raise to 200 from 50 in";
  // With two bets made the offer is a re-raise; the cap code is accepted for it, lifting the bet
  // to 300 and adding 200 for a seat with 100 in.
  EXPECT_EQ(stud::ApplyAction(&street, 50, sw::kCap, 100, 5000), 200) << "a cap code stands for the raise offered";
  EXPECT_EQ(street.bets, 3);
  // A bet is refused because there is already a bet to call.
  EXPECT_EQ(stud::ApplyAction(&street, 50, sw::kBet, 0, 5000), -1);
  // Facing 300 with only 120 behind, the call adds the whole stack.
  EXPECT_EQ(stud::ApplyAction(&street, 50, sw::kCall, 0, 120), 120) << "all in for less";
}

TEST(StudRules, an_all_in_short_stack_splits_a_side_pot) {
  std::array<int64_t, stud::kSeats> put_in{};
  std::array<bool, stud::kSeats> in_hand{}, all_in{};
  put_in[0] = 775;  // Ann
  put_in[3] = 775;  // Bob
  put_in[5] = 300;  // Cy, all in
  put_in[6] = 100;  // Dee folded
  in_hand[0] = in_hand[3] = in_hand[5] = true;
  all_in[5] = true;
  // The levels are 300 (the all-in) and 775, and the folded 100 lies within the first.
  const stud::PotSplit split = stud::SplitPots(put_in, in_hand, all_in);
  ASSERT_EQ(split.count, 2);
  // The main pot holds three seats at 300 plus the folded 100; the side pot holds 475 above 300
  // from each of the two 775 seats.
  EXPECT_EQ(split.totals[0], 300 * 3 + 100);
  EXPECT_EQ(split.totals[1], 475 * 2);
  EXPECT_EQ(split.shares[5][0], 300);
  EXPECT_EQ(split.shares[0][1], 475);
  EXPECT_TRUE(split.eligible[0][5]);
  // The all-in seat never reached 775, so it cannot win the side pot.
  EXPECT_FALSE(split.eligible[1][5]);
  EXPECT_FALSE(split.eligible[0][6]) << "a folded seat wins nothing";
}

TEST(StudRules, tied_best_hands_split_the_pot) {
  std::array<std::vector<dealer::Card>, stud::kSeats> cards;
  cards[1] = Cards({"Ac", "Kc", "Qc", "Jc", "9d", "2h", "3s"});
  cards[2] = Cards({"Ad", "Kd", "Qh", "Js", "9h", "2c", "3d"});
  cards[4] = Cards({"2s", "4d", "6h", "8s", "Tc", "5c", "7d"});
  std::array<bool, stud::kSeats> eligible{};
  eligible[1] = eligible[2] = eligible[4] = true;
  // Seat 4 holds 4-5-6-7-8, a straight that beats the two ace-high hands.
  EXPECT_EQ(stud::PotWinners(cards, eligible), (std::vector<int>{4})) << "the straight";
  eligible[4] = false;
  // Seats 1 and 2 both hold A-K-Q-J-9 in mixed suits, so they tie and share, listed in seat order.
  EXPECT_EQ(stud::PotWinners(cards, eligible), (std::vector<int>{1, 2}));
}
