// Betting at the Black Jack table: chips from the tray, presses on the betting circle, the deal
// and rebet buttons, within the table's limits and the player's chips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/blackjack/blackjack_table_fixture.h"

using namespace blackjack_table_test;

namespace {

constexpr uint32_t kHand = 70;

enum class Input { kChip1, kChip5, kCircle, kCircleRight, kDeal };

struct BettingCase {
  const char* name;
  uint32_t min_bet, max_bet, chips;
  std::vector<Input> inputs;
  int32_t bet;          // on the circle after the inputs
  int64_t balance;      // the seat's shown balance
  bool deal_shown;      // the deal button is up
  uint32_t deal_sent;   // the bet a 2802 carried, 0 for none
};

const BettingCase kBettings[] = {
    {"a_bet_below_the_minimum_shows_no_deal_button", 1000, 5000, 50000,
     {Input::kChip5, Input::kDeal}, 500, 49500, false, 0},
    {"at_the_minimum_the_deal_button_sends_the_bet", 1000, 5000, 50000,
     {Input::kChip5, Input::kChip5, Input::kDeal}, 1000, 49000, false, 1000},
    {"a_chip_past_the_maximum_fills_the_bet_and_the_rest_flies_back", 100, 700, 50000,
     {Input::kChip5, Input::kChip5}, 700, 49300, true, 0},
    {"a_bet_at_the_maximum_takes_no_chip", 100, 500, 50000,
     {Input::kChip5, Input::kChip1}, 500, 49500, true, 0},
    {"a_chip_worth_more_than_the_balance_is_refused", 100, 5000, 300,
     {Input::kChip5, Input::kChip1}, 100, 200, true, 0},
    {"the_circle_takes_the_selected_chip_up_to_the_maximum", 100, 1200, 50000,
     {Input::kChip5, Input::kCircle, Input::kCircle}, 1200, 48800, true, 0},
    {"the_circle_takes_no_more_than_the_balance", 100, 5000, 800,
     {Input::kChip5, Input::kCircle}, 800, 0, true, 0},
    {"a_right_click_on_the_circle_takes_the_selected_chip_off", 100, 5000, 50000,
     {Input::kChip5, Input::kCircle, Input::kCircleRight}, 500, 49500, true, 0},
    {"below_the_minimum_again_the_deal_button_goes", 1000, 5000, 50000,
     {Input::kChip5, Input::kCircle, Input::kCircleRight}, 500, 49500, false, 0},
};

class BlackJackBettingTest : public BlackJackTableTest, public ::testing::WithParamInterface<BettingCase> {};

TEST_P(BlackJackBettingTest, betting_keeps_to_the_limits_and_the_chips_there_are) {
  const BettingCase& row = GetParam();
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand, row.min_bet, row.max_bet, row.chips)));
  RunUntilIdle();
  Settle();
  ASSERT_TRUE(game->Tray().IsShown());
  for (const Input input : row.inputs) {
    switch (input) {
      case Input::kChip1: ClickAt(TrayChip(0)); break;
      case Input::kChip5: ClickAt(TrayChip(1)); break;
      case Input::kCircle: ClickAt(kMyCircle); break;
      case Input::kCircleRight: RightClickAt(kMyCircle); break;
      case Input::kDeal: ClickAt(kDealButton); break;
    }
  }
  RunUntilIdle();
  Settle();
  EXPECT_EQ(game->Position(kMySeat).bets[0].GetAmount(), row.bet);
  EXPECT_EQ(game->Seat(kMySeat).balance, row.balance);
  EXPECT_EQ(game->Bar(BJBAR_DEAL).GetY() == 464, row.deal_shown);
  if (row.deal_sent == 0) {
    EXPECT_TRUE(Sent(bw::kDeal).empty());
    EXPECT_TRUE(game->Tray().IsShown()) << "still betting";
  } else {
    ASSERT_EQ(Sent(bw::kDeal).size(), 1u);
    EXPECT_EQ(ClientPackets(bw::kDeal)[0].bet, row.deal_sent);
    EXPECT_EQ(game->LastBet(), row.deal_sent);
    EXPECT_FALSE(game->Tray().IsShown());
  }
}

INSTANTIATE_TEST_SUITE_P(Bets, BlackJackBettingTest, ::testing::ValuesIn(kBettings),
                         [](const ::testing::TestParamInfo<BettingCase>& info) { return std::string(info.param.name); });

// After a round the rebet button offers the last bet; its chips fly from the seat and the deal
// goes out when they arrive.
TEST_F(BlackJackTableTest, rebet_flies_the_last_bet_from_the_seat_and_then_deals) {
  SitBetFiveAndDeal({C(10), C(10), C(6), S(8), C(9), S(10)});  // robot 18, me 19, dealer 16
  BlackJackClass* game = BlackJack();
  dealer_->shoe().StackNext({C(2)});  // the dealer draws to 18
  ClickAt(kStandButton);
  RunDealer();
  Settle();
  ASSERT_EQ(game->Seat(kMySeat).balance, kStartChips + 500);
  ASSERT_TRUE(game->Tray().IsShown()) << "the next round's betting";
  ASSERT_TRUE(game->Bar(BJBAR_REBET).IsButtonShown(BJBUTTON_REBET));
  ASSERT_EQ(game->Bar(BJBAR_REBET).GetY(), 464);
  // A chip on the circle puts the rebet away; taking it off again brings the rebet back.
  ClickAt(kFiveDollarChip);
  EXPECT_NE(game->Bar(BJBAR_REBET).GetY(), 464);
  RightClickAt(kMyCircle);
  ASSERT_EQ(game->Position(kMySeat).bets[0].GetAmount(), 0);
  EXPECT_EQ(game->Bar(BJBAR_REBET).GetY(), 464);
  EXPECT_TRUE(game->Bar(BJBAR_REBET).IsButtonShown(BJBUTTON_REBET));
  const size_t deals = Sent(bw::kDeal).size();
  Click(kRebetButton.x, kRebetButton.y);
  EXPECT_EQ(Sent(bw::kDeal).size(), deals) << "not before the chips arrive";
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips);
  RunUntilIdle();
  Settle();
  ASSERT_EQ(Sent(bw::kDeal).size(), deals + 1);
  EXPECT_EQ(ClientPackets(bw::kDeal).back().bet, 500u);
  EXPECT_EQ(game->Position(kMySeat).bets[0].GetAmount(), 500);
  EXPECT_FALSE(game->Tray().IsShown());
}

}  // namespace
