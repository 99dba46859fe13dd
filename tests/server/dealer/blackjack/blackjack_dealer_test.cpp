/*
 * Drives one BlackJackDealer through scripted rounds and checks the packets it sends. The fixture
 * seats a robot and the player, stacks the shoe so the deal is known, and records every packet
 * through the Send callback so a test can decode the last one or an earlier one. A test moves the
 * table only by calling Step, by sending client packets through OnClientPacket, or by timing the
 * player out, so the order of those calls is the order the client would see. Expected balances are
 * worked out from the stacked cards, in cents.
 */
#include "tests/server/dealer/blackjack/blackjack_dealer.h"

#include <gtest/gtest.h>

#include <vector>

namespace blackjack {
namespace {

namespace bw = blackjack_wire;

// Cards by rank (1 ace ... 13 king): clubs and spades.
constexpr uint8_t C(int rank) { return static_cast<uint8_t>(rank - 1); }
// Spades start at 39, so S(1) is 39 and S(13) is 51, while C(1) is 0 and C(13) is 12.
constexpr uint8_t S(int rank) { return static_cast<uint8_t>(39 + rank - 1); }

// These seat numbers index every decoded packet's per-seat arrays, as in deal.cards[kPlayer][0].
constexpr int kRobot = 1;
constexpr int kPlayer = 3;

// A robot at seat 1 and the player at seat 3, each with $100; the robot bets $5 a round.
class BlackJackDealerTest : public ::testing::Test {
 protected:
  // sent_ is declared before dealer_, so it is built first and destroyed last, and the recorder's
  // pointer stays valid for the dealer's whole life. Both seats start with 10000 cents.
  BlackJackDealerTest() : dealer_(Config(), Recorder(&sent_)) {
    dealer_.SeatRobot(kRobot, "Robbie", 10000);
    dealer_.SeatPlayer(kPlayer, "Pat", 10000);
  }
  // Appends each packet to the given vector, which must outlive the dealer that holds the
  // callback.
  static dealer::TableDealer::Send Recorder(std::vector<bw::Packet>* sent) {
    return [sent](uint16_t type, std::vector<uint8_t> payload) { sent->push_back({type, std::move(payload)}); };
  }
  // With limits of 100 and 5000 cents, 99 and 5001 are the nearest bets outside them.
  static DealerConfig Config() {
    DealerConfig config;
    config.min_bet = 100;
    config.max_bet = 5000;
    config.robot_bet = 500;
    return config;
  }
  // Starts a round, the player bets and the dealer deals from the stacked cards: each round of
  // the deal gives the robot, the player, then the dealer a card.
  void DealRound(uint32_t bet, const Cards& deal) {
    // The stacked cards come out of the shoe next. The first Step opens the round, and the second
    // returns -1 with the 2800 as the last packet because the table now waits for the bet.
    dealer_.shoe().StackNext(deal);
    (void)dealer_.Step();
    ASSERT_EQ(dealer_.Step(), -1) << "the player is to bet";
    ASSERT_EQ(Last().type, bw::kPlayerStatus);
    ASSERT_GE(Send(bw::kDeal, bet), 0);
    (void)dealer_.Step();
  }
  // Fills only the field the type carries: the bet for a deal and the code for a response. The
  // hand is the dealer's current one, so the packet matches the round in play.
  int Send(uint16_t type, uint32_t value) {
    bw::ClientPacket packet;
    packet.type = type;
    packet.hand = dealer_.hand_number();
    packet.bet = type == bw::kDeal ? value : 0;
    packet.code = type == bw::kResponse ? static_cast<uint8_t>(value) : 0;
    return dealer_.OnClientPacket(packet);
  }
  const bw::Packet& Last() const { return sent_.back(); }
  // value_or keeps a packet that fails to decode from throwing, so the test fails on the fields of
  // a default Action instead.
  bw::Action LastAction() const {
    EXPECT_EQ(Last().type, bw::kAction);
    return bw::DecodeAction(Last().bytes).value_or(bw::Action{});
  }
  bw::Score LastScore() const {
    EXPECT_EQ(Last().type, bw::kScore);
    return bw::DecodeScore(Last().bytes).value_or(bw::Score{});
  }
  // Steps until the dealer waits for the player; the packets sent on the way are kept.
  void StepUntilPlayer() {
    // A Step of -1 means the table waits for the player and ends the loop. The cap of 20 stops a
    // table that never waits from looping forever.
    for (int i = 0; i < 20 && dealer_.Step() >= 0; ++i) {
    }
  }

  std::vector<bw::Packet> sent_;
  BlackJackDealer dealer_;
};

// The player's 11 doubles with the stacked ten to 21, and the dealer's 16 draws the 2 to 18. The
// balance goes 10000 - 200 - 200 = 9600, then the win returns the 400 bet and pays 400, for 10400.
// The robot's 18 pushes, so it keeps 10000.
TEST_F(BlackJackDealerTest, a_round_deals_plays_doubles_draws_to_seventeen_and_pays) {
  // Robot 10 8 (18); player 5 6 (11); dealer 6 10 (16).
  DealRound(200, {C(10), C(5), C(6), S(8), C(6), S(10)});
  // sent_[0] is the table's first 2800: a new game that carries the config's bet limits.
  bw::PlayerStatus status = bw::DecodePlayerStatus(sent_[0].bytes).value();
  EXPECT_TRUE(status.new_game);
  EXPECT_EQ(status.limit_1, 100u);
  EXPECT_EQ(status.limit_2, 5000u);

  bw::Action deal = LastAction();
  EXPECT_EQ(deal.previous_action, bw::kDealt);
  EXPECT_EQ(deal.dealer, (Cards{C(6), bw::kFaceDown})) << "the hole card face down";
  EXPECT_EQ(deal.dealer_new, 2);
  EXPECT_EQ(deal.cards[kPlayer][0], (Cards{C(5), C(6)}));
  EXPECT_EQ(deal.new_cards[kPlayer][0], 2);
  EXPECT_EQ(deal.status[kPlayer], bw::kTaken | bw::kDealtIn);
  EXPECT_EQ(deal.bets[kPlayer][0], 200u);
  EXPECT_EQ(deal.balance[kPlayer], 9800u);
  // The robot at seat 1 acts before the player at seat 3.
  EXPECT_EQ(deal.turn_seat, kRobot);
  EXPECT_FALSE(deal.check_blackjack) << "no peek under a six";

  StepUntilPlayer();  // the robot stands on 18 against a six
  bw::Action turn = LastAction();
  EXPECT_EQ(turn.previous_seat, kRobot);
  EXPECT_EQ(turn.previous_action, bw::kStand);
  EXPECT_EQ(turn.turn_seat, kPlayer);
  // No split is offered because 5 and 6 are not a pair.
  EXPECT_EQ(turn.allowed, bw::kAllowStand | bw::kAllowHit | bw::kAllowDouble);
  EXPECT_EQ(turn.decision_seconds, 20u);
  EXPECT_EQ(turn.dealer_new, 0);
  EXPECT_EQ(turn.new_cards[kPlayer][0], 0);

  dealer_.shoe().StackNext({S(10), C(2)});  // the double's card, then the dealer's
  ASSERT_GE(Send(bw::kResponse, bw::kDouble), 0);
  bw::Action doubled = LastAction();
  EXPECT_EQ(doubled.previous_action, bw::kDouble);
  EXPECT_EQ(doubled.bets[kPlayer][0], 400u);
  EXPECT_EQ(doubled.balance[kPlayer], 9600u);
  EXPECT_EQ(doubled.new_cards[kPlayer][0], 1);
  // A double takes one card and ends the hand. No seat follows the player, so nobody's turn is
  // left and the dealer plays next.
  EXPECT_EQ(doubled.turn_seat, bw::kNobody);

  EXPECT_EQ(dealer_.Step(), -1) << "the score is out; the player's display is awaited";
  const bw::Score score = LastScore();
  EXPECT_EQ(score.dealer, (Cards{C(6), S(10), C(2)})) << "16 draws, 18 stands";
  EXPECT_EQ(score.results[kRobot][0], bw::kPush);
  EXPECT_EQ(score.results[kPlayer][0], bw::kPlayerWins);
  EXPECT_EQ(score.pays[kPlayer][0], 400u);
  EXPECT_EQ(score.final_balance[kPlayer], 10400u);
  EXPECT_EQ(score.final_balance[kRobot], 10000u);
  EXPECT_LE(score.button, 4);

  // After the player finishes the display, one Step asks for a rest (a positive wait), and the
  // next Step opens betting for the following hand.
  ASSERT_GE(Send(bw::kFinishHand, 0), 0);
  EXPECT_GT(dealer_.Step(), 0);
  EXPECT_EQ(dealer_.Step(), -1) << "bets are taken";
  status = bw::DecodePlayerStatus(Last().bytes).value();
  EXPECT_EQ(status.hand, score.hand + 1);
  EXPECT_TRUE(status.new_game);
  EXPECT_EQ(status.balance[kPlayer], 10400u);
}

// A K on a bet of 300 pays 3 to 2: 150 x 3 = 450, so 10000 - 300 + 300 + 450 = 10450. The dealer's
// up card is the 6, so no insurance is offered and the A is the hole card.
TEST_F(BlackJackDealerTest, blackjack_pays_three_to_two_and_the_dealer_stands_on_soft_seventeen) {
  // Robot 10 9 (19); player A K; dealer 6 A (soft 17).
  DealRound(300, {C(10), C(1), C(6), S(9), C(13), S(1)});
  EXPECT_EQ(LastAction().turn_seat, kRobot) << "the player's blackjack needs no decision";
  StepUntilPlayer();
  const bw::Score score = LastScore();
  EXPECT_EQ(score.dealer.size(), 2u) << "soft 17 stands";
  EXPECT_EQ(score.results[kPlayer][0], bw::kPlayerWins);
  EXPECT_EQ(score.pays[kPlayer][0], 450u);
  EXPECT_EQ(score.results[kRobot][0], bw::kPlayerWins) << "19 beats 17";
  EXPECT_EQ(score.final_balance[kPlayer], 10450u);
}

// Each row builds its own table, so balances and hand numbers start fresh; the fixture's dealer_
// is not used. Every row gives the dealer an ace up, so the deal stops for the insurance answer
// with nobody's turn.
TEST_F(BlackJackDealerTest, insurance_under_an_ace_is_offered_then_the_dealer_peeks) {
  const struct {
    const char* name;
    Cards deal;
    uint8_t answer;
    uint32_t allowed;
    bool dealer_blackjack;
    uint8_t answers_action;
    uint32_t final_balance;
  } rows[] = {
      // Player 10 9 insures $1 of a $2 bet; the dealer's A K is a blackjack: the bet is lost,
      // the insurance pays 2 to 1.
      {"insured, dealer blackjack", {C(10), C(10), C(1), S(8), C(9), C(13)}, bw::kInsurance,
       bw::kAllowInsurance | bw::kAllowPass, true, bw::kInsurance, 10000 - 200 - 100 + 100 + 200},
      // The dealer's A 7: no blackjack, the insurance is lost; 19 beats 18.
      {"insured, no blackjack", {C(10), C(10), C(1), S(8), C(9), C(7)}, bw::kInsurance,
       bw::kAllowInsurance | bw::kAllowPass, false, bw::kInsurance, 10000 - 200 - 100 + 400},
      // Player A K takes even money: paid 1 to 1 though the dealer has blackjack too.
      {"even money", {C(10), C(1), C(1), S(8), C(13), S(13)}, bw::kEvenMoney, bw::kAllowEvenMoney | bw::kAllowPass,
       true, bw::kEvenMoney, 10000 + 200},
      // Passing with a blackjack against the dealer's blackjack: a push.
      {"blackjack passes", {C(10), C(1), C(1), S(8), C(13), S(13)}, bw::kPass, bw::kAllowEvenMoney | bw::kAllowPass,
       true, bw::kInsurance, 10000},
  };
  for (const auto& row : rows) {
    sent_.clear();
    BlackJackDealer dealer(Config(), Recorder(&sent_));
    dealer.SeatRobot(kRobot, "Robbie", 10000);
    dealer.SeatPlayer(kPlayer, "Pat", 10000);
    dealer.shoe().StackNext(row.deal);
    (void)dealer.Step();
    ASSERT_EQ(dealer.Step(), -1);
    // The fields are filled in order: type, hand, bet, code.
    bw::ClientPacket bet{bw::kDeal, dealer.hand_number(), 200, 0};
    ASSERT_GE(dealer.OnClientPacket(bet), 0);
    EXPECT_EQ(dealer.Step(), -1) << row.name << ": the insurance answer is awaited";
    bw::Action offer = LastAction();
    EXPECT_EQ(offer.allowed, row.allowed) << row.name;
    EXPECT_EQ(offer.turn_seat, bw::kNobody) << row.name;
    EXPECT_FALSE(offer.check_blackjack) << row.name << ": no peek before the answers";

    bw::ClientPacket answer{bw::kResponse, dealer.hand_number(), 0, row.answer};
    ASSERT_GE(dealer.OnClientPacket(answer), 0) << row.name;
    (void)dealer.Step();
    // After clear, only the 2800 and the offer come before it, so sent_[2] is the packet with the
    // answers and the peek.
    bw::Action answers = bw::DecodeAction(sent_[2].bytes).value();
    // A pass is reported with the insurance action code; only even money gets a code of its own.
    EXPECT_EQ(answers.previous_action, row.answers_action) << row.name;
    EXPECT_TRUE(answers.check_blackjack) << row.name;
    EXPECT_EQ(answers.dealer_blackjack, row.dealer_blackjack) << row.name;
    EXPECT_EQ(answers.insurance[kPlayer], row.answer == bw::kInsurance ? 100u : 0u) << row.name;
    EXPECT_EQ(answers.dealer[1], bw::kFaceDown) << row.name << ": the peek shows nothing";

    // Steps up to 10 times until the score, standing on every decision asked. When the last packet
    // is already the score, a -1 waits for the round's display, so no stand is sent.
    for (int i = 0; i < 10 && Last().type != bw::kScore; ++i) {
      if (dealer.Step() == -1 && dealer.WaitingForPlayer() && Last().type != bw::kScore) {
        bw::ClientPacket stand{bw::kResponse, dealer.hand_number(), 0, bw::kStand};
        (void)dealer.OnClientPacket(stand);
      }
    }
    const bw::Score score = LastScore();
    EXPECT_EQ(score.final_balance[kPlayer], row.final_balance) << row.name;
    if (!row.dealer_blackjack) {
      EXPECT_EQ(score.insurance[kPlayer], 0u) << row.name << ": lost insurance is gone from later packets";
    }
  }
}

// After the split, the stacked 3 goes to the first hand and the 2 is its hit. The K waits until
// the first hand stands, and then the 9 busts the dealer's 16. Each 200 bet wins 200: 9600 + 400 +
// 400 = 10400.
TEST_F(BlackJackDealerTest, a_split_gives_the_second_hand_its_card_when_the_first_is_done) {
  // Robot 10 10; player 8 8; dealer 6 10.
  DealRound(200, {C(10), C(8), C(6), S(10), S(8), S(10)});
  StepUntilPlayer();
  ASSERT_EQ(LastAction().allowed & bw::kAllowSplit, bw::kAllowSplit);
  dealer_.shoe().StackNext({C(3), C(2), C(13), C(9)});
  // A split returns -1 because the player still has to act on the first hand.
  ASSERT_EQ(Send(bw::kResponse, bw::kSplit), -1);
  bw::Action split = LastAction();
  EXPECT_EQ(split.previous_action, bw::kSplit);
  EXPECT_EQ(split.cards[kPlayer][0], (Cards{C(8), C(3)}));
  EXPECT_EQ(split.cards[kPlayer][1], (Cards{S(8)}));
  EXPECT_EQ(split.new_cards[kPlayer][0], 1);
  EXPECT_EQ(split.new_cards[kPlayer][1], 0);
  EXPECT_EQ(split.bets[kPlayer][1], 200u);
  EXPECT_EQ(split.balance[kPlayer], 9600u);
  EXPECT_EQ(split.turn_seat, kPlayer);
  EXPECT_EQ(split.turn_hand, 0);
  EXPECT_EQ(split.allowed & bw::kAllowSplit, 0u) << "one split only";

  ASSERT_EQ(Send(bw::kResponse, bw::kHit), -1);  // 8 3 2 = 13
  ASSERT_EQ(Send(bw::kResponse, bw::kStand), -1);
  bw::Action second = LastAction();
  EXPECT_EQ(second.previous_hand, 0);
  EXPECT_EQ(second.cards[kPlayer][1], (Cards{S(8), C(13)}));
  EXPECT_EQ(second.new_cards[kPlayer][1], 1) << "dealt with the first hand's stand";
  EXPECT_EQ(second.turn_hand, 1);

  ASSERT_GE(Send(bw::kResponse, bw::kStand), 0);  // 18
  (void)dealer_.Step();
  const bw::Score score = LastScore();
  EXPECT_EQ(score.dealer, (Cards{C(6), S(10), C(9)})) << "16 draws and busts";
  EXPECT_EQ(score.results[kPlayer][0], bw::kPlayerWins);
  EXPECT_EQ(score.results[kPlayer][1], bw::kPlayerWins);
  EXPECT_EQ(score.final_balance[kPlayer], 10400u);
}

// 10 6 hits a K for 26. The packet that busts still shows the hand and its bet. By the score the
// hand has been collected, so the 200 is already gone and the balance stays at 9800.
TEST_F(BlackJackDealerTest, a_bust_hand_is_collected_and_later_packets_carry_it_empty) {
  // Robot 10 9; player 10 6; dealer 7 10 (17).
  DealRound(200, {C(10), C(10), C(7), C(9), C(6), S(10)});
  StepUntilPlayer();
  dealer_.shoe().StackNext({C(13)});
  ASSERT_GE(Send(bw::kResponse, bw::kHit), 0);
  bw::Action bust = LastAction();
  EXPECT_EQ(bust.cards[kPlayer][0], (Cards{C(10), C(6), C(13)})) << "the packet that busts shows the card";
  EXPECT_EQ(bust.bets[kPlayer][0], 200u);
  EXPECT_EQ(bust.turn_seat, bw::kNobody);
  (void)dealer_.Step();
  const bw::Score score = LastScore();
  EXPECT_TRUE(score.cards[kPlayer][0].empty());
  EXPECT_EQ(score.bets[kPlayer][0], 0u);
  EXPECT_EQ(score.results[kPlayer][0], bw::kNoResult) << "collected already";
  EXPECT_EQ(score.final_balance[kPlayer], 9800u);
}

// 5001 is one above the maximum and 99 one below the minimum. Each is rejected with an empty
// payload while the table keeps waiting (-1). 5000, exactly the maximum, is taken from the 10000.
TEST_F(BlackJackDealerTest, a_bet_outside_the_limits_is_rejected_and_the_player_may_bet_again) {
  (void)dealer_.Step();
  ASSERT_EQ(dealer_.Step(), -1);
  EXPECT_EQ(Send(bw::kDeal, 5001), -1);
  EXPECT_EQ(Last().type, bw::kDealReject);
  EXPECT_TRUE(Last().bytes.empty());
  EXPECT_EQ(Send(bw::kDeal, 99), -1);
  EXPECT_EQ(Last().type, bw::kDealReject);
  EXPECT_GE(Send(bw::kDeal, 5000), 0);
  EXPECT_EQ(dealer_.ChipsAt(kPlayer), 5000u);
}

// Only the robot and the dealer are dealt: robot 10 6, dealer 9 10. A timeout while bets are taken
// leaves the player out with 10000 untouched. A second timeout at the score takes the display as
// finished and ends the round.
TEST_F(BlackJackDealerTest, a_player_who_lets_the_time_run_out_sits_the_round_out_or_stands) {
  dealer_.shoe().StackNext({C(10), S(9), C(6), S(10)});  // robot 10 6, dealer 9 10
  (void)dealer_.Step();
  ASSERT_EQ(dealer_.Step(), -1);
  (void)dealer_.ActForPlayerOnTimeout();
  (void)dealer_.Step();
  const bw::Action deal = LastAction();
  EXPECT_EQ(deal.status[kPlayer], bw::kTaken) << "seated, not dealt in";
  EXPECT_TRUE(deal.cards[kPlayer][0].empty());
  StepUntilPlayer();
  EXPECT_EQ(Last().type, bw::kScore);
  EXPECT_EQ(dealer_.ChipsAt(kPlayer), 10000u);
  EXPECT_TRUE(dealer_.WaitingForPlayer()) << "the player's display of the round";
  (void)dealer_.ActForPlayerOnTimeout();
  EXPECT_FALSE(dealer_.InRound());
}

}  // namespace
}  // namespace blackjack
