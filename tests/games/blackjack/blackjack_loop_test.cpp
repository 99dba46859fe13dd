// The Black Jack packet loop played with hand-written server packets: joining in the middle of a
// hand, a whole round from the new game to the finish, a split played hand by hand, a packet of
// another hand, a score without results, and packets whose seat bytes name no seat.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cclient/games/blackjack/blackjack_layout.h"
#include "tests/games/blackjack/blackjack_table_fixture.h"

using namespace blackjack_table_test;

namespace {

constexpr uint32_t kHand = 50;

int LabelState(const BlackJackClass* game, int position, int hand) {
  return game->Position(position).labels[hand].GetState();
}
std::string LabelText(const BlackJackClass* game, int position, int hand) {
  return game->Position(position).labels[hand].GetText();
}

}  // namespace

TEST_F(BlackJackTableTest, joining_mid_hand_lays_the_hand_out_at_once_and_offers_the_choices) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  // Every seat dealt in; the totals the labels read, with the soft form.
  bw::Action action = ActionOf(kHand);
  const struct {
    int seat;
    std::vector<uint8_t> cards;
    int state;
    const char* text;
  } hands[] = {
      {0, {C(1), C(13)}, 2, "Black Jack"},
      {1, {C(10), C(6), C(13)}, 3, "Bust (26)"},
      {2, {C(1), C(5)}, 1, "6 / 16"},
      {3, {C(1), S(1), C(9)}, 1, "21"},
      {4, {C(1), C(9)}, 1, "10 / 20"},
  };
  for (const auto& hand : hands) {
    action.status[hand.seat] = bw::kTaken | bw::kDealtIn;
    action.cards[hand.seat][0] = hand.cards;
    action.bets[hand.seat][0] = 500;
    action.balance[hand.seat] = 10000;
  }
  action.dealer = {C(6), bw::kFaceDown};
  action.turn_seat = kMySeat;
  action.turn_hand = 0;
  action.allowed = bw::kAllowStand | bw::kAllowHit;
  FeedPacket(bw::Encode(action));
  EXPECT_TRUE(game->Animator().IsIdle()) << "nothing is dealt by animation";
  EXPECT_EQ(game->GameState(), BLACKJACK_INSIDE_GAME);
  EXPECT_EQ(game->HandNumber(), kHand);
  for (const auto& hand : hands) {
    EXPECT_EQ(game->Animator().GetCardCount(hand.seat, 0), static_cast<int32_t>(hand.cards.size())) << hand.seat;
    EXPECT_EQ(LabelState(game, hand.seat, 0), hand.state) << hand.seat;
    EXPECT_EQ(LabelText(game, hand.seat, 0), hand.text) << hand.seat;
    EXPECT_EQ(game->Position(hand.seat).bets[0].GetAmount(), 500) << hand.seat;
    EXPECT_EQ(game->Seat(hand.seat).balance, 10000) << hand.seat;
  }
  EXPECT_EQ(game->Animator().GetCardCount(5, 0), 2);
  EXPECT_EQ(LabelState(game, 5, 0), 1) << "the hole card is down: the up card's total";
  EXPECT_EQ(LabelText(game, 5, 0), "6");
  RunUntilIdle();
  Settle();
  EXPECT_TRUE(game->Bar(BJBAR_STAND).IsButtonShown(BJBUTTON_STAND));
  EXPECT_TRUE(game->Bar(BJBAR_HIT).IsButtonShown(BJBUTTON_HIT));
  EXPECT_EQ(game->Bar(BJBAR_DOUBLE).GetY(), 493) << "double is not allowed";
  EXPECT_TRUE(game->Marker().IsShown()) << "over my hand";
  ClickAt(kHitButton);
  ASSERT_EQ(Sent(bw::kResponse).size(), 1u);
  const bw::ClientPacket hit = ClientPackets(bw::kResponse)[0];
  EXPECT_EQ(hit.code, bw::kHit);
  EXPECT_EQ(hit.hand, kHand);
}

namespace {

// While the hole card lies face down the dealer's total is the up card's, by the totals' rules
// (an ace in the soft form); turned over, it is the two cards'.
struct DealerTotalCase {
  const char* name;
  uint8_t up, hole;
  const char* dealt;     // the label after the deal
  const char* revealed;  // after the hole card turned over (no soft form)
};
const DealerTotalCase kDealerTotals[] = {
    {"king_up", C(13), S(7), "10", "17"},
    {"ace_up", C(1), S(5), "1 / 11", "16"},
    {"five_up", C(5), S(9), "5", "14"},
};
class BlackJackDealerTotalTest : public BlackJackTableTest, public ::testing::WithParamInterface<DealerTotalCase> {};

}  // namespace

TEST_P(BlackJackDealerTotalTest, the_dealers_total_counts_the_up_card_until_the_hole_card_turns) {
  const DealerTotalCase& row = GetParam();
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  const bw::Action dealt = DealOf(kHand, {C(9), S(8)}, row.up);
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(LabelState(game, 5, 0), 1);
  EXPECT_EQ(LabelText(game, 5, 0), row.dealt);
  bw::Score score = ScoreOf(dealt, {row.up, row.hole});
  FeedPacket(bw::Encode(score));
  bool revealed = false;
  for (int frame = 0; frame < 1000 && !revealed; ++frame) {
    Frame();
    revealed = game->GameState() == BLACKJACK_SHOW_RESULT;
  }
  ASSERT_TRUE(revealed);
  EXPECT_EQ(LabelText(game, 5, 0), row.revealed);
}

INSTANTIATE_TEST_SUITE_P(UpCards, BlackJackDealerTotalTest, ::testing::ValuesIn(kDealerTotals),
                         [](const ::testing::TestParamInfo<DealerTotalCase>& info) {
                           return std::string(info.param.name);
                         });

// A round from the new game: the bet, the deal, a hit, a stand, and the score with the hole card
// turned over, the dealer's third card, the result walk, the sweep and the finish.
TEST_F(BlackJackTableTest, a_whole_round_goes_from_the_bet_to_the_finish_and_back_to_betting) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  RunUntilIdle();
  Settle();
  EXPECT_EQ(game->GameState(), BLACKJACK_BEGINNING_NEXT_HAND);
  ASSERT_TRUE(game->Tray().IsShown());
  ClickAt(kFiveDollarChip);
  ClickAt(kDealButton);
  ASSERT_EQ(Sent(bw::kDeal).size(), 1u);
  EXPECT_EQ(ClientPackets(bw::kDeal)[0].bet, 500u);
  EXPECT_EQ(ClientPackets(bw::kDeal)[0].hand, kHand);
  EXPECT_FALSE(game->Tray().IsShown());

  bw::Action dealt = DealOf(kHand, {C(5), C(4)}, C(10));
  dealt.turn_seat = kRobotSeat;
  FeedPacket(bw::Encode(dealt));
  EXPECT_FALSE(game->Animator().IsIdle()) << "the cards fly";
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(game->Animator().GetCardCount(kMySeat, 0), 2);
  EXPECT_EQ(LabelText(game, kMySeat, 0), "9");
  EXPECT_EQ(LabelText(game, kRobotSeat, 0), "17");

  bw::Action robot_stands = ActionOf(kHand);
  robot_stands.dealer = dealt.dealer;
  robot_stands.cards = dealt.cards;
  robot_stands.previous_seat = kRobotSeat;
  robot_stands.previous_action = bw::kStand;
  robot_stands.turn_seat = kMySeat;
  robot_stands.allowed = bw::kAllowStand | bw::kAllowHit | bw::kAllowDouble;
  FeedPacket(bw::Encode(robot_stands));
  RunUntilIdle();
  Settle();
  ASSERT_TRUE(game->Bar(BJBAR_HIT).IsButtonShown(BJBUTTON_HIT));
  ClickAt(kHitButton);

  bw::Action i_hit = robot_stands;
  i_hit.previous_seat = kMySeat;
  i_hit.previous_action = bw::kHit;
  i_hit.cards[kMySeat][0].push_back(C(8));
  i_hit.new_cards[kMySeat][0] = 1;
  i_hit.allowed = bw::kAllowStand | bw::kAllowHit;
  FeedPacket(bw::Encode(i_hit));
  EXPECT_EQ(game->Animator().GetCardCount(kMySeat, 0), 3) << "the hit card is on its way";
  RunUntilIdle();
  Settle();
  EXPECT_EQ(LabelText(game, kMySeat, 0), "17");
  ASSERT_TRUE(game->Bar(BJBAR_STAND).IsButtonShown(BJBUTTON_STAND));
  ClickAt(kStandButton);

  bw::Action i_stand = i_hit;
  i_stand.previous_action = bw::kStand;
  i_stand.new_cards = {};
  i_stand.turn_seat = bw::kNobody;
  i_stand.allowed = 0;
  FeedPacket(bw::Encode(i_stand));
  RunUntilIdle();

  // The dealer: 10 and 6, then a 5 (21). The robot's 17 and my 17 lose.
  bw::Score score;
  score.hand = kHand;
  score.status = i_stand.status;
  score.button = kRobotSeat;
  score.dealer = {C(10), C(6), C(5)};
  score.cards = i_stand.cards;
  score.bets = i_stand.bets;
  score.results[kRobotSeat][0] = bw::kDealerWins;
  score.results[kMySeat][0] = bw::kDealerWins;
  score.final_balance[kRobotSeat] = kStartChips - 500;
  score.final_balance[kMySeat] = kStartChips - 500;
  FeedPacket(bw::Encode(score));
  int most_dealer_cards = 0;
  bool dealer_wins_shown = false;
  bool pointed = false;
  std::vector<int32_t> states;
  for (int frame = 0; frame < 1000 && !(game->IsIdle() && game->GameState() == BLACKJACK_BEGINNING_NEXT_HAND);
       ++frame) {
    Frame();
    most_dealer_cards = std::max(most_dealer_cards, game->Animator().GetCardCount(5, 0));
    dealer_wins_shown = dealer_wins_shown || LabelState(game, kMySeat, 0) == 5;
    pointed = pointed || game->Marker().IsShown();
    if (states.empty() || states.back() != game->GameState()) states.push_back(game->GameState());
  }
  EXPECT_EQ(most_dealer_cards, 3) << "the dealer's third card was dealt";
  EXPECT_TRUE(dealer_wins_shown) << "the result walk showed my hand's result";
  EXPECT_TRUE(pointed) << "the marker pointed at the hand being settled";
  EXPECT_EQ(states, (std::vector<int32_t>{BLACKJACK_SHOW_DEALER_CARDS, BLACKJACK_SHOW_RESULT,
                                          BLACKJACK_BEGINNING_NEXT_HAND}));
  ASSERT_EQ(Sent(bw::kFinishHand).size(), 1u);
  EXPECT_EQ(ClientPackets(bw::kFinishHand)[0].hand, kHand);
  for (int p = 0; p < 6; ++p) EXPECT_EQ(game->Animator().GetCardCount(p, 0), 0) << "swept: " << p;
  EXPECT_EQ(game->Position(kMySeat).bets[0].GetAmount(), 0);
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips - 500);
  std::vector<uint8_t> codes;
  for (const bw::ClientPacket& response : ClientPackets(bw::kResponse)) codes.push_back(response.code);
  EXPECT_EQ(codes, (std::vector<uint8_t>{bw::kHit, bw::kStand}));

  // The next new game opens betting again.
  FeedPacket(bw::Encode(NewGame(kHand + 1, 100, 10000, kStartChips - 500)));
  RunUntilIdle();
  Settle();
  EXPECT_TRUE(game->Tray().IsShown());
}

// A split reported with a new card for each hand: the bet flies to the second hand, then each
// hand's card is dealt, the first hand's before the second's.
TEST_F(BlackJackTableTest, a_split_plays_the_second_bet_then_each_hands_new_card) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  bw::Action dealt = DealOf(kHand, {C(8), S(8)}, C(6));
  dealt.turn_seat = kMySeat;
  dealt.allowed = bw::kAllowStand | bw::kAllowHit | bw::kAllowSplit;
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);
  ClearLog();

  bw::Action split = dealt;
  split.previous_seat = kMySeat;
  split.previous_hand = 0;
  split.previous_action = bw::kSplit;
  split.new_cards = {};
  split.new_cards[kMySeat] = {1, 1};
  split.cards[kMySeat] = {bw::Cards{C(8), C(3)}, bw::Cards{S(8), C(13)}};
  split.bets[kMySeat] = {500, 500};
  split.balance[kMySeat] = kStartChips - 1000;
  split.turn_hand = 0;
  FeedPacket(bw::Encode(split));
  EXPECT_TRUE(game->Position(kMySeat).split);
  EXPECT_EQ(game->Position(kMySeat).bets[1].GetAmount(), 0) << "the second bet is still on its way";
  EXPECT_EQ(game->FlyingStack().GetAmount(), 500);
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(ActionSteps(), (std::vector<int>{-1, 300, 200, 201, 400, 200, 201, 0}));
  for (int hand = 0; hand < 2; ++hand) {
    EXPECT_EQ(game->Animator().GetCardCount(kMySeat, hand), 2) << hand;
    EXPECT_EQ(game->Position(kMySeat).bets[hand].GetAmount(), 500) << hand;
  }
  EXPECT_EQ(LabelText(game, kMySeat, 0), "11");
  EXPECT_EQ(LabelText(game, kMySeat, 1), "18");
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips - 1000);
}

// A packet of another hand resets the table's view and plays again under its own number.
TEST_F(BlackJackTableTest, a_packet_of_another_hand_resets_the_view_and_plays_again) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  bw::Action dealt = DealOf(kHand, {C(8), S(9)}, C(6));
  dealt.turn_seat = kRobotSeat;
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);
  ASSERT_EQ(game->Animator().GetCardCount(kMySeat, 0), 2);

  bw::Action other = ActionOf(kHand + 7);
  other.dealer = {C(2), bw::kFaceDown};
  other.cards[kRobotSeat][0] = {C(3), C(4), C(5)};
  other.new_cards[kRobotSeat][0] = 1;
  other.cards[kMySeat][0] = {C(11), C(12)};
  other.previous_seat = kRobotSeat;
  other.previous_action = bw::kHit;
  other.turn_seat = kMySeat;
  other.allowed = bw::kAllowStand;
  FeedPacket(bw::Encode(other));
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_TRUE(LogHas("get unexpected hand number = 57"));
  EXPECT_EQ(game->HandNumber(), kHand + 7);
  EXPECT_EQ(table_->current_hand, kHand + 7);
  EXPECT_EQ(game->GameState(), BLACKJACK_INSIDE_GAME);
  EXPECT_EQ(game->Animator().GetCard(5, 0, 0), C(2));
  EXPECT_EQ(game->Animator().GetCardCount(kRobotSeat, 0), 3);
  EXPECT_EQ(game->Animator().GetCard(kMySeat, 0, 0), C(11));
  Settle();
  EXPECT_TRUE(game->Bar(BJBAR_STAND).IsButtonShown(BJBUTTON_STAND)) << "the replayed packet's choices";
}

// A score whose hands have no result: no label shows a result and the cards go half a second
// after the dealer's hand is shown.
TEST_F(BlackJackTableTest, a_score_without_results_sweeps_after_half_a_second) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  bw::Action dealt = DealOf(kHand, {C(8), S(9)}, C(6));
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);
  FeedPacket(bw::Encode(ScoreOf(dealt, {C(6), C(12)})));
  double clock = 0;
  double walk_began = -1;
  double sweep_began = -1;
  bool result_shown = false;
  for (int frame = 0; frame < 500 && sweep_began < 0; ++frame) {
    Frame();
    clock += 0.04;
    if (walk_began < 0 && game->GameState() == BLACKJACK_SHOW_RESULT) walk_began = clock;
    if (game->Animator().GetKind() == BlackJackAnimator::kCollect) sweep_began = clock;
    for (int seat : {kRobotSeat, kMySeat}) {
      const int state = LabelState(game, seat, 0);
      result_shown = result_shown || state == 5 || state == 6 || state == 8;
    }
  }
  ASSERT_GE(walk_began, 0);
  ASSERT_GE(sweep_began, 0);
  EXPECT_NEAR(sweep_began - walk_began, 0.5, 0.09);
  EXPECT_FALSE(result_shown);
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(Sent(bw::kFinishHand).size(), 1u);
  EXPECT_EQ(game->GameState(), BLACKJACK_BEGINNING_NEXT_HAND);
}

// Seat bytes that name no seat or hand are skipped, field by field; the packets are kept.
TEST_F(BlackJackTableTest, seat_bytes_that_name_no_seat_skip_their_field_and_keep_the_packet) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  bw::PlayerStatus status = NewGame(kHand);
  status.button = 9;
  FeedPacket(bw::Encode(status));
  EXPECT_EQ(game->DealerButton(), -1);
  EXPECT_EQ(game->MinimumBet(), 100u) << "the rest of the packet is applied";
  bw::Action dealt = DealOf(kHand, {C(8), S(9)}, C(6));
  dealt.button = 200;
  dealt.turn_seat = 7;
  dealt.turn_hand = 9;
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(game->Animator().GetCardCount(kMySeat, 0), 2);

  const struct {
    const char* name;
    uint8_t previous_seat, previous_hand, previous_action;
  } rows[] = {
      {"a hit by seat 9", 9, 0, bw::kHit},
      {"a hit on hand 5", kMySeat, 5, bw::kHit},
      {"a double on hand 2", kMySeat, 2, bw::kDouble},
      {"a split by seat 200", 200, 0, bw::kSplit},
  };
  for (const auto& row : rows) {
    bw::Action action = dealt;
    action.previous_action = row.previous_action;
    action.previous_seat = row.previous_seat;
    action.previous_hand = row.previous_hand;
    action.new_cards = {};
    action.cards[kMySeat][0] = {C(8), S(9), C(2)};
    action.new_cards[kMySeat][0] = 1;
    action.bets[kMySeat][0] = 1000;
    action.turn_seat = kMySeat;
    action.turn_hand = 0;
    action.allowed = bw::kAllowStand;
    EXPECT_EQ(Feed(bw::kAction, bw::Encode(action).bytes), 0) << row.name;
    ASSERT_GE(RunUntilIdle(), 0) << row.name;
    EXPECT_EQ(game->Animator().GetCardCount(kMySeat, 0), 3) << row.name << ": the hand as the packet has it";
    EXPECT_EQ(game->Position(kMySeat).bets[0].GetAmount(), 1000) << row.name;
    Settle();
    EXPECT_TRUE(game->Bar(BJBAR_STAND).IsButtonShown(BJBUTTON_STAND)) << row.name;
  }
  EXPECT_FALSE(LogHas("Error status"));
}

// The option bar shown during another player's turn slides away when the hand ends and leaves the
// table as it was where it stood.
TEST_F(BlackJackTableTest, the_option_bar_leaves_no_trace_when_it_slides_away) {
  const bw::Action dealt = DealWhileTheRobotActs(kHand, {C(9), S(7)}, C(6));
  BlackJackClass* game = BlackJack();
  platform::RECT bar;
  game->OptionBar().GetRect(&bar);
  ASSERT_LT(bar.top, bar.bottom) << "shown";
  FeedPacket(bw::Encode(ScoreOf(dealt, {C(6), C(12)})));
  ASSERT_GE(RunUntilIdle(), 0);
  Settle();
  platform::HDC back = game->GetBackBufferDC();
  platform::HDC table = game->GetBackgroundDC();
  int differing = 0;
  for (int32_t y = bar.top; y <= bar.bottom; ++y) {
    for (int32_t x = bar.left; x <= bar.right; ++x) {
      differing += platform::GetPixel(back, x, y) != platform::GetPixel(table, x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(differing, 0) << "pixels of the bar left behind";
}

// Insurance lost at two seats: both stacks fly to the dealer, and the loop goes on once.
TEST_F(BlackJackTableTest, several_lost_insurances_fly_together_and_the_loop_goes_on_once) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  bw::Action dealt = DealOf(kHand, {C(9), S(7)}, C(1));
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);
  ClearLog();
  bw::Action insured = ActionOf(kHand);
  insured.dealer = dealt.dealer;
  insured.cards = dealt.cards;
  insured.previous_action = bw::kInsurance;
  insured.insurance[kRobotSeat] = 250;
  insured.insurance[kMySeat] = 250;
  insured.balance[kRobotSeat] = kStartChips - 750;
  insured.balance[kMySeat] = kStartChips - 750;
  insured.check_blackjack = true;
  insured.dealer_blackjack = false;
  insured.turn_seat = kMySeat;
  insured.allowed = bw::kAllowStand | bw::kAllowHit;
  FeedPacket(bw::Encode(insured));
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(ActionSteps(), (std::vector<int>{-1, 100, 101, 102, 0}));
  for (int seat : {kRobotSeat, kMySeat}) {
    EXPECT_EQ(game->Position(seat).insurance.GetAmount(), 0) << seat;
    EXPECT_EQ(game->Seat(seat).balance, kStartChips - 750) << seat;
  }
  Settle();
  EXPECT_TRUE(game->Bar(BJBAR_STAND).IsButtonShown(BJBUTTON_STAND));
}

namespace {

// The places a stack passes through on each of its flights, from where it lay before it set off:
// a place is noted at every frame that moves it while it flies.
class FlightLog {
 public:
  explicit FlightLog(const ChipStack& stack) : stack_(stack) {}
  // One frame, with a look at the stack on both sides of it.
  void Frame(const std::function<void()>& frame) {
    const platform::POINT before{stack_.GetX(), stack_.GetY()};
    frame();
    const platform::POINT now{stack_.GetX(), stack_.GetY()};
    const bool moving = !stack_.IsIdle();
    if (moving && !flying_) flights_.push_back({before});
    if (moving && (now.x != flights_.back().back().x || now.y != flights_.back().back().y)) {
      flights_.back().push_back(now);
    }
    flying_ = moving;
  }
  const std::vector<std::vector<platform::POINT>>& Flights() const { return flights_; }

 private:
  const ChipStack& stack_;
  bool flying_ = false;
  std::vector<std::vector<platform::POINT>> flights_;
};

// The chips flew from `from` to `to`: they passed through places in between, each on the way.
void ExpectFlight(const std::vector<platform::POINT>& path, platform::POINT from, platform::POINT to) {
  ASSERT_GE(path.size(), 3u) << "a flight, not a jump";
  EXPECT_EQ(path.front().x, from.x);
  EXPECT_EQ(path.front().y, from.y);
  EXPECT_EQ(path.back().x, to.x);
  EXPECT_EQ(path.back().y, to.y);
  for (const platform::POINT& at : path) {
    EXPECT_TRUE(at.x >= std::min(from.x, to.x) - 1 && at.x <= std::max(from.x, to.x) + 1 &&
                at.y >= std::min(from.y, to.y) - 1 && at.y <= std::max(from.y, to.y) + 1)
        << "(" << at.x << ", " << at.y << ") is off the way";
  }
}

class BlackJackInsuranceFlightTest : public BlackJackTableTest, public ::testing::WithParamInterface<bool> {};

}  // namespace

// An insurance placed before the peek leaves from where it lies: lost, it flies from the
// insurance place to the dealer; won, the dealer's pay joins it there and the two fly to the seat.
TEST_P(BlackJackInsuranceFlightTest, insurance_chips_fly_from_where_they_lie) {
  const bool dealer_blackjack = GetParam();
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  const bw::Action dealt = DealOf(kHand, {C(9), S(7)}, C(1));
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);
  FlightLog log(game->Position(kMySeat).insurance);
  bw::Action insured = ActionOf(kHand);
  insured.dealer = dealt.dealer;
  insured.cards = dealt.cards;
  insured.previous_action = bw::kInsurance;
  insured.insurance[kMySeat] = 250;
  insured.balance[kMySeat] = kStartChips - 750;
  insured.check_blackjack = true;
  insured.dealer_blackjack = dealer_blackjack;
  if (!dealer_blackjack) {
    insured.turn_seat = kMySeat;
    insured.allowed = bw::kAllowStand | bw::kAllowHit;
  }
  FeedPacket(bw::Encode(insured));
  for (int frame = 0; frame < 3000 && !game->IsIdle(); ++frame) {
    log.Frame([this] { Frame(); });
  }
  ASSERT_TRUE(game->IsIdle());
  const blackjack_layout::SeatAnchors& mine = blackjack_layout::kSeatAnchors[kMySeat];
  const platform::POINT seat = blackjack_layout::StackAt(mine.own_chips);
  const platform::POINT placed = blackjack_layout::StackAt(mine.insurance);
  if (dealer_blackjack) {
    bw::Score score = ScoreOf(dealt, {C(1), S(13)});
    score.bets[kRobotSeat][0] = 500;
    score.bets[kMySeat][0] = 500;
    score.results[kRobotSeat][0] = bw::kDealerWins;
    score.results[kMySeat][0] = bw::kDealerWins;
    score.insurance[kMySeat] = 250;
    score.insurance_pays[kMySeat] = 500;
    score.final_balance[kRobotSeat] = kStartChips - 500;
    score.final_balance[kMySeat] = kStartChips - 750 + 750;
    FeedPacket(bw::Encode(score));
    for (int frame = 0; frame < 3000 && !(game->IsIdle() && game->GameState() == BLACKJACK_BEGINNING_NEXT_HAND);
         ++frame) {
      log.Frame([this] { Frame(); });
    }
  }
  const auto& flights = log.Flights();
  ASSERT_EQ(flights.size(), 2u) << "placed, then collected or paid";
  {
    SCOPED_TRACE("placed");
    ExpectFlight(flights[0], seat, placed);
  }
  SCOPED_TRACE(dealer_blackjack ? "paid to the seat" : "collected");
  ExpectFlight(flights[1], placed, dealer_blackjack ? seat : blackjack_layout::StackAt(blackjack_layout::kDealerStack));
  EXPECT_EQ(game->Position(kMySeat).insurance.GetAmount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Insurance, BlackJackInsuranceFlightTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "won" : "lost");
                         });

// A split whose second hand lost and first hand won: paying the first hand brings the balance to
// the final one, as nothing more comes back with the second.
TEST_F(BlackJackTableTest, the_balance_after_a_first_hand_counts_only_what_the_second_still_brings) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  bw::Action dealt = DealOf(kHand, {C(8), S(8)}, C(6));
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);
  const uint32_t final_balance = kStartChips - 1000 + 1000;  // both bets out, the first back with its pay
  bw::Score score;
  score.hand = kHand;
  score.status = dealt.status;
  score.button = kMySeat;
  score.dealer = {C(6), C(12), C(4)};  // 20
  score.cards = dealt.cards;
  score.cards[kMySeat] = {bw::Cards{C(8), C(13), C(3)}, bw::Cards{S(8), C(9)}};  // 21 and 17
  score.bets[kMySeat] = {500, 500};
  score.results[kMySeat] = {bw::kPlayerWins, bw::kDealerWins};
  score.pays[kMySeat] = {500, 0};
  score.final_balance[kRobotSeat] = kStartChips;
  score.final_balance[kMySeat] = final_balance;
  FeedPacket(bw::Encode(score));
  EXPECT_EQ(game->Seat(kMySeat).balance, final_balance - 1000) << "the first hand's bet and pay still to come";
  bool swept = false;
  for (int frame = 0; frame < 1000 && !swept; ++frame) {
    Frame();
    swept = game->Animator().GetKind() == BlackJackAnimator::kCollect;
  }
  ASSERT_TRUE(swept);
  EXPECT_EQ(game->Seat(kMySeat).balance, final_balance) << "as the cards are swept";
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(game->Seat(kMySeat).balance, final_balance);
}

// A tall bet reaches up to its hand's total; the total stays whole over the chips.
TEST_F(BlackJackTableTest, a_hands_total_stays_readable_over_a_tall_bet) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  bw::Action dealt = DealOf(kHand, {C(1), C(2)}, C(6));
  dealt.bets[kMySeat][0] = 2500 + 4 * 500 + 3 * 100;  // eight chips
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);
  Settle();
  const HandLabel& label = game->Position(kMySeat).labels[0];
  ASSERT_EQ(std::string(label.GetText()), "3 / 13");
  platform::RECT box;
  ASSERT_TRUE(label.GetRect(&box));
  platform::RECT chips, text;
  game->Position(kMySeat).bets[0].GetRects(&chips, &text);
  ASSERT_TRUE(chips.top <= box.bottom && chips.left <= box.right && box.left <= chips.right) << "the bet reaches the label";
  platform::HDC back = game->GetBackBufferDC();
  int coloured = 0;
  for (int32_t y = box.top; y <= box.bottom; ++y) {
    for (int32_t x = box.left; x <= box.right; ++x) {
      const platform::COLORREF c = platform::GetPixel(back, x, y);
      const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
      coloured += r == g && g == b ? 0 : 1;  // the grey box and its white text only
    }
  }
  EXPECT_EQ(coloured, 0);
}
