// A Black Jack table in the program's list of open tables, fed by the scripted server's Black
// Jack dealer and by hand-written packets, run on the fake clock: rounds observed and played by
// clicking, the packets the player's choices send, and the loop's answers to hostile packets.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/games/blackjack/blackjack_table_fixture.h"

using namespace blackjack_table_test;

TEST_F(BlackJackTableTest, robots_rounds_play_out_for_an_observer) {
  OpenTable(false);
  StartDealer();
  RunDealer(3);
  EXPECT_GE(Count(bw::kScore), 3);
  BlackJackClass* game = BlackJack();
  EXPECT_FALSE(LogHas("Wrong size"));
  EXPECT_FALSE(LogHas("Error status"));
  EXPECT_FALSE(LogHas("Unknown packet"));
  EXPECT_EQ(game->LocalSeat(), -1);
  EXPECT_TRUE(game->IsIdle());
  EXPECT_GE(game->HandNumber(), 33u);
}

TEST_F(BlackJackTableTest, a_seated_player_bets_with_the_tray_and_stands_by_clicking) {
  OpenTable(true);
  StartDealer();
  dealer_->shoe().StackNext({C(10), C(10), C(6), S(8), C(9), S(10)});  // robot 18, me 19, dealer 16
  RunDealer();
  Settle();
  BlackJackClass* game = BlackJack();
  ASSERT_EQ(game->LocalSeat(), kMySeat);
  ASSERT_TRUE(game->Tray().IsShown()) << "betting";
  ClickAt(kFiveDollarChip);
  EXPECT_EQ(game->Position(kMySeat).bets[0].GetAmount(), 500);
  ClickAt(kDealButton);
  ASSERT_EQ(Sent(bw::kDeal).size(), 1u);
  RunDealer();
  Settle();
  ASSERT_TRUE(game->Bar(BJBAR_STAND).IsButtonShown(BJBUTTON_STAND)) << "my turn";
  dealer_->shoe().StackNext({C(2)});  // the dealer draws to 18
  ClickAt(kStandButton);
  RunDealer(1);
  EXPECT_EQ(Count(bw::kScore), 1);
  RunUntilIdle();
  EXPECT_EQ(Sent(bw::kFinishHand).size(), 1u);
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips + 500);
  EXPECT_FALSE(LogHas("Error status"));
}

// ---- Rounds the player plays by clicking ----------------------------------------------------------

namespace {

// One click of a round: the cards the shoe deals next, then the button clicked (it must show).
struct RoundClick {
  BlackJackBar bar;
  int32_t button;
  platform::POINT at;
  std::vector<uint8_t> next_cards;
};

struct RoundCase {
  const char* name;
  std::vector<uint8_t> deal;  // robot, me, dealer's up card, robot, me, dealer's hole card
  std::vector<RoundClick> clicks;
  std::vector<uint8_t> codes;  // the 2803 codes the table sends
  int64_t won;                 // the player's balance after the round, less before
};

const RoundCase kRounds[] = {
    {"hit_and_bust_collects_at_once",
     {C(10), C(10), C(6), S(8), C(6), S(10)},
     {{BJBAR_HIT, BJBUTTON_HIT, kHitButton, {C(13)}}},
     {bw::kHit},
     -500},
    {"hit_then_stand",
     {C(10), C(2), C(6), S(8), C(3), S(10)},
     {{BJBAR_HIT, BJBUTTON_HIT, kHitButton, {C(5)}}, {BJBAR_STAND, BJBUTTON_STAND, kStandButton, {C(4)}}},
     {bw::kHit, bw::kStand},
     -500},  // 10 against the dealer's 20
    {"double_takes_one_card_and_pays_twice",
     {C(10), C(6), C(6), S(8), C(5), S(10)},
     {{BJBAR_DOUBLE, BJBUTTON_DOUBLE, kDoubleButton, {C(10), C(13)}}},
     {bw::kDouble},
     1000},  // 21 against the dealer's 26
    {"split_plays_two_hands",
     {C(10), C(8), C(6), S(8), S(8), S(10)},
     {{BJBAR_SPLIT, BJBUTTON_SPLIT, kSplitButton, {C(10)}},
      {BJBAR_STAND, BJBUTTON_STAND, kStandButton, {S(9)}},
      {BJBAR_STAND, BJBUTTON_STAND, kStandButton, {C(12)}}},
     {bw::kSplit, bw::kStand, bw::kStand},
     1000},  // 18 and 17 against the dealer's 26
};

}  // namespace

class BlackJackRoundTest : public BlackJackTableTest, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(BlackJackRoundTest, a_round_played_by_clicking_settles_the_balance_and_finishes_once) {
  const RoundCase& round = GetParam();
  SitBetFiveAndDeal(round.deal);
  BlackJackClass* game = BlackJack();
  for (const RoundClick& click : round.clicks) {
    ASSERT_TRUE(game->Bar(click.bar).IsButtonShown(click.button)) << "button " << click.button;
    dealer_->shoe().StackNext(click.next_cards);
    ClickAt(click.at);
    RunDealer(1);
    Settle();
  }
  EXPECT_EQ(Count(bw::kScore), 1);
  RunUntilIdle();
  std::vector<uint8_t> codes;
  for (const SentPacket& sent : Sent(bw::kResponse)) {
    const auto packet = bw::DecodeClient(bw::kResponse, {sent.payload.begin() + 4, sent.payload.end()});
    ASSERT_TRUE(packet.has_value());
    codes.push_back(packet->code);
  }
  EXPECT_EQ(codes, round.codes);
  EXPECT_EQ(Sent(bw::kFinishHand).size(), 1u);
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips + round.won);
  EXPECT_EQ(dealer_->ChipsAt(kMySeat), static_cast<uint32_t>(kStartChips + round.won));
  EXPECT_FALSE(LogHas("Error status"));
  EXPECT_FALSE(LogHas("Wrong size"));

  // The next round opens for betting again with every hand cleared.
  RunDealer();
  Settle();
  EXPECT_TRUE(game->Tray().IsShown());
  for (int hand = 0; hand < 2; ++hand) EXPECT_EQ(game->Position(kMySeat).bets[hand].GetAmount(), 0);
  EXPECT_FALSE(game->Position(kMySeat).split);
}

INSTANTIATE_TEST_SUITE_P(Rounds, BlackJackRoundTest, ::testing::ValuesIn(kRounds),
                         [](const ::testing::TestParamInfo<RoundCase>& info) { return std::string(info.param.name); });

TEST_F(BlackJackTableTest, a_bust_hand_loses_its_bet_before_the_dealer_plays) {
  SitBetFiveAndDeal({C(10), C(10), C(6), S(8), C(6), S(10)});
  BlackJackClass* game = BlackJack();
  ASSERT_TRUE(game->Bar(BJBAR_HIT).IsButtonShown(BJBUTTON_HIT));
  dealer_->shoe().StackNext({C(13)});
  hold_scores_ = true;
  ClickAt(kHitButton);
  RunDealer(1);
  RunUntilIdle();
  // The hit came back and the bust is collected before the dealer's cards are scored.
  ASSERT_EQ(held_.size(), 1u);
  EXPECT_EQ(game->Position(kMySeat).bets[0].GetAmount(), 0) << "collected at once";
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips - 500);
  EXPECT_EQ(Sent(bw::kFinishHand).size(), 0u);
  EXPECT_EQ(Feed(bw::kScore, held_[0]), 0);
  RunUntilIdle();
  EXPECT_EQ(Sent(bw::kFinishHand).size(), 1u);
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips - 500);
}

// ---- Insurance, with the dealer's peek and the check lights -----------------------------------------

class BlackJackInsuranceTest : public BlackJackTableTest,
                               public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  // Steps the dealer once and runs frames until the table rests, noting which lamps ever lit.
  void StepWatchingLights() {
    ForwardSent();
    (void)dealer_->Step();
    for (int frame = 0; frame < 3000; ++frame) {
      Frame();
      for (int lamp = 0; lamp < CheckLights::kLamps; ++lamp) lit_[lamp] = lit_[lamp] || BlackJack()->Lights().IsLit(lamp);
      if (BlackJack()->IsIdle()) break;
    }
    ForwardSent();
  }
  bool lit_[CheckLights::kLamps] = {};
};

TEST_P(BlackJackInsuranceTest, the_peek_shows_its_lamp_and_insurance_settles) {
  const auto [take_insurance, dealer_blackjack] = GetParam();
  // Me 19 against the dealer's ace; the hole card makes a blackjack or a soft 16.
  SitBetFiveAndDeal({C(10), C(10), C(1), S(8), C(9), dealer_blackjack ? S(13) : S(5)});
  BlackJackClass* game = BlackJack();
  ASSERT_TRUE(game->Bar(BJBAR_INSURANCE).IsButtonShown(BJBUTTON_INSURANCE));
  ASSERT_TRUE(game->Bar(BJBAR_INSURANCE).IsButtonShown(BJBUTTON_PASS));
  ClickAt(take_insurance ? kInsuranceButton : kPassButton);
  const std::vector<SentPacket> responses = Sent(bw::kResponse);
  ASSERT_EQ(responses.size(), 1u);
  const auto answer = bw::DecodeClient(bw::kResponse, {responses[0].payload.begin() + 4, responses[0].payload.end()});
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->code, take_insurance ? bw::kInsurance : bw::kPass);

  ForwardSent();
  for (int step = 0; step < 40 && !dealer_->WaitingForPlayer() && Count(bw::kScore) == 0; ++step) StepWatchingLights();
  EXPECT_EQ(lit_[0], dealer_blackjack) << "left lamp: the dealer has blackjack";
  EXPECT_EQ(lit_[2], !dealer_blackjack) << "right lamp: no blackjack";
  EXPECT_FALSE(game->Lights().IsRunning());
  EXPECT_EQ(game->Position(kMySeat).insurance.GetAmount(), 0) << "insurance settled after the peek";

  if (!dealer_blackjack) {
    Settle();
    ASSERT_TRUE(game->Bar(BJBAR_STAND).IsButtonShown(BJBUTTON_STAND));
    dealer_->shoe().StackNext({C(2)});  // soft 18
    ClickAt(kStandButton);
  }
  RunDealer(1);
  RunUntilIdle();
  EXPECT_EQ(Count(bw::kScore), 1);
  EXPECT_EQ(Sent(bw::kFinishHand).size(), 1u);
  // Blackjack: the bet is lost and insurance pays 2 to 1; otherwise 19 beats 18 and insurance is lost.
  const int64_t expected = dealer_blackjack ? (take_insurance ? 0 : -500) : (take_insurance ? 250 : 500);
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips + expected);
  EXPECT_EQ(dealer_->ChipsAt(kMySeat), static_cast<uint32_t>(kStartChips + expected));
}

INSTANTIATE_TEST_SUITE_P(Peeks, BlackJackInsuranceTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           return std::string(std::get<0>(info.param) ? "insured" : "passed") +
                                  (std::get<1>(info.param) ? "_dealer_blackjack" : "_no_blackjack");
                         });

// ---- What the server refuses, what it stops, and hostile packets ----------------------------------------

TEST_F(BlackJackTableTest, a_rejected_deal_brings_the_bet_home_and_betting_opens_again) {
  OpenTable(true);
  StartDealer();
  RunDealer();
  Settle();
  BlackJackClass* game = BlackJack();
  ASSERT_TRUE(game->Tray().IsShown());
  // Nothing on the circle: betting simply goes on.
  EXPECT_EQ(Feed(bw::kDealReject, bw::EncodeDealReject().bytes), 0);
  RunUntilIdle();
  Settle();
  EXPECT_TRUE(game->Tray().IsShown());
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips);

  ClickAt(kFiveDollarChip);
  ClickAt(kDealButton);
  ASSERT_EQ(Sent(bw::kDeal).size(), 1u);
  EXPECT_EQ(Feed(bw::kDealReject, bw::EncodeDealReject().bytes), 0);
  RunUntilIdle();
  Settle();
  EXPECT_EQ(game->Position(kMySeat).bets[0].GetAmount(), 0);
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips) << "the bet came home";
  EXPECT_TRUE(game->Tray().IsShown()) << "betting again";
  EXPECT_TRUE(LogHas("Receive Deal Reject packet"));
}

TEST_F(BlackJackTableTest, a_fatal_error_freezes_the_table) {
  OpenTable(true);
  StartDealer();
  RunDealer();
  Settle();
  BlackJackClass* game = BlackJack();
  EXPECT_EQ(Feed(bw::kFatalError, bw::EncodeFatalError(game->HandNumber(), 3).bytes), 0);
  RunUntilIdle();
  EXPECT_EQ(game->GameState(), GAMESTATE_ERROR);
  // The next round's packets are read and dropped; nothing is sent.
  const size_t deals = Sent(bw::kDeal).size();
  dealer_->UnseatPlayer();
  RunDealer(1);
  EXPECT_TRUE(LogHas("BlackJack is in Error status"));
  EXPECT_EQ(game->GameState(), GAMESTATE_ERROR);
  EXPECT_EQ(Sent(bw::kDeal).size(), deals);
  EXPECT_EQ(Sent(bw::kFinishHand).size(), 0u);
}

// The error clears the table: the decision bars slide away and the cards and chips of the hand go,
// leaving the table picture where they were.
TEST_F(BlackJackTableTest, a_fatal_error_leaves_the_bare_table_behind) {
  SitBetFiveAndDeal({C(10), C(10), C(6), S(8), C(9), S(10)});  // robot 18, me 19, dealer 16
  BlackJackClass* game = BlackJack();
  ASSERT_EQ(game->Bar(BJBAR_STAND).GetY(), 464) << "my turn: the decision bars are up";
  ASSERT_GE(game->Position(kMySeat).bets[0].GetAmount(), 1);
  // What the hand covers: its cards and bets, and the band the bars stand in.
  std::vector<platform::RECT> covered = {{140, 450, 537, 492}};
  for (int position : {kRobotSeat, kMySeat, 5}) {
    for (int card = 0; card < game->Animator().GetCardCount(position, 0); ++card) {
      platform::RECT r;
      ASSERT_TRUE(game->Animator().GetCardRect(position, 0, card, &r));
      covered.push_back(r);
    }
    if (position != 5) {
      platform::RECT chips, label;
      game->Position(position).bets[0].GetRects(&chips, &label);
      covered.push_back(chips);
    }
  }
  EXPECT_EQ(Feed(bw::kFatalError, bw::EncodeFatalError(game->HandNumber(), 3).bytes), 0);
  RunUntilIdle();
  Settle();
  ASSERT_EQ(game->GameState(), GAMESTATE_ERROR);
  for (BlackJackBar bar : {BJBAR_HIT, BJBAR_STAND, BJBAR_DOUBLE, BJBAR_SPLIT}) {
    EXPECT_EQ(game->Bar(bar).GetY(), 493) << bar;
  }
  platform::HDC back = game->GetBackBufferDC();
  platform::HDC table = game->GetBackgroundDC();
  for (const platform::RECT& r : covered) {
    int differing = 0;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
      for (int32_t x = r.left; x <= r.right; ++x) {
        differing += platform::GetPixel(back, x, y) != platform::GetPixel(table, x, y) ? 1 : 0;
      }
    }
    EXPECT_EQ(differing, 0) << "left behind in (" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom
                            << ")";
  }
  // The plates still follow the table's seats: the robot stands up.
  table_->seat_flags[kRobotSeat] &= ~kSeatOccupied;
  Settle();
  EXPECT_TRUE(game->Position(kRobotSeat).plate.IsOpenSeat());
}

TEST_F(BlackJackTableTest, the_ring_holds_twenty_packets_and_drops_the_next_without_refusing_it) {
  OpenTable(false);
  StartDealer();
  RunDealer();
  // A deal in flight: the loop waits for its cards.
  const int rest = dealer_->Step();
  (void)rest;
  for (int i = 0; i < 3 && BlackJack()->Ring().Count() == 0; ++i) (void)dealer_->Step();
  ASSERT_TRUE(BlackJack()->LoopWaiting() || BlackJack()->Ring().Count() > 0);
  const int32_t queued = BlackJack()->Ring().Count();
  for (int32_t i = queued; i < BlackJackClass::kRingSlots + 1; ++i) {
    EXPECT_EQ(Feed(bw::kDealReject, bw::EncodeDealReject().bytes), 0) << "packet " << i;
  }
  EXPECT_EQ(BlackJack()->Ring().Count(), BlackJackClass::kRingSlots);
  RunUntilIdle();
  EXPECT_EQ(BlackJack()->Ring().Count(), 0);
  EXPECT_NE(BlackJack()->GameState(), GAMESTATE_ERROR);
}

TEST_F(BlackJackTableTest, hostile_card_counts_and_lengths_are_refused_and_the_next_round_plays) {
  OpenTable(true);
  StartDealer();
  RunDealer();
  Settle();
  BlackJackClass* game = BlackJack();
  bw::Action action;
  action.hand = game->HandNumber();
  action.status[kMySeat] = bw::kDealtIn;
  action.turn_seat = kMySeat;
  action.allowed = bw::kAllowStand | bw::kAllowHit;
  action.dealer = {C(6), bw::kFaceDown};
  struct Hostile {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Hostile> hostile;
  for (size_t count : {size_t{16}, size_t{255}}) {
    bw::Action a = action;
    a.cards[kMySeat][0] = bw::Cards(count, C(2));
    hostile.push_back({count == 16 ? "16 cards in a hand" : "255 cards in a hand", bw::Encode(a).bytes});
  }
  {
    bw::Action a = action;
    a.dealer = bw::Cards(16, C(2));
    hostile.push_back({"16 dealer cards", bw::Encode(a).bytes});
  }
  std::vector<uint8_t> longer = bw::Encode(action).bytes;
  longer.push_back(0);
  hostile.push_back({"one byte too many", longer});
  std::vector<uint8_t> shorter = bw::Encode(action).bytes;
  shorter.pop_back();
  hostile.push_back({"one byte short", shorter});
  hostile.push_back({"empty", {}});
  for (const Hostile& packet : hostile) {
    EXPECT_EQ(Feed(bw::kAction, packet.bytes), 1) << packet.what;
  }
  EXPECT_EQ(game->Ring().Count(), 0);
  RunUntilIdle();

  // The dealer's next round plays out as usual.
  dealer_->shoe().StackNext({C(10), C(10), C(6), S(8), C(9), S(10)});
  ClickAt(kFiveDollarChip);
  ClickAt(kDealButton);
  RunDealer();
  Settle();
  ASSERT_TRUE(game->Bar(BJBAR_STAND).IsButtonShown(BJBUTTON_STAND));
  dealer_->shoe().StackNext({C(2)});
  ClickAt(kStandButton);
  RunDealer(1);
  RunUntilIdle();
  EXPECT_EQ(game->Seat(kMySeat).balance, kStartChips + 500);
  EXPECT_FALSE(LogHas("Error status"));
}

TEST(BlackJackAutoPlay, picks_only_allowed_decisions_and_each_of_them) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> draw(0.0, 1.0);
  for (int mask = 0; mask < 16; ++mask) {
    const bool split = mask & 1, double_down = mask & 2, stand = mask & 4, hit = mask & 8;
    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i) seen.insert(BlackJackClass::AutoPlayChoice(split, double_down, stand, hit, draw(random)));
    std::set<int32_t> allowed;
    if (split) allowed.insert(BJBUTTON_SPLIT);
    if (double_down) allowed.insert(BJBUTTON_DOUBLE);
    if (stand) allowed.insert(BJBUTTON_STAND);
    if (hit) allowed.insert(BJBUTTON_HIT);
    if (allowed.empty()) allowed.insert(-1);
    EXPECT_EQ(seen, allowed) << "mask " << mask;
  }
  // The ends of the draw stay inside the allowed list.
  EXPECT_EQ(BlackJackClass::AutoPlayChoice(true, false, false, true, 0.0), BJBUTTON_SPLIT);
  EXPECT_EQ(BlackJackClass::AutoPlayChoice(true, false, false, true, 0.9999999), BJBUTTON_HIT);
}
