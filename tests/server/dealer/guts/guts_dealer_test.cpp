// The scripted server's Guts dealer: the three-card ranking, the packets of a hand in the client's
// order, the pot to the best hand with the rake, the player's antes and decisions, refunds and the
// clear-table now and then.
#include "tests/server/dealer/guts/guts_dealer.h"

#include <gtest/gtest.h>

#include <vector>

namespace gw = guts_wire;

namespace {

// Cards by rank (1 ace ... 13 king) and suit (0 clubs ... 3 spades).
constexpr uint8_t Card(int rank, int suit) { return static_cast<uint8_t>(suit * 13 + rank - 1); }

struct Sent {
  uint16_t type;
  std::vector<uint8_t> bytes;
};

class GutsDealerTest : public ::testing::Test {
 protected:
  void Make(guts::DealerConfig config = {}) {
    config.first_hand = 20;
    dealer_ = std::make_unique<guts::GutsDealer>(
        config, [this](uint16_t type, std::vector<uint8_t> bytes) { sent_.push_back({type, std::move(bytes)}); });
  }
  // Steps until the dealer waits (-1) or `limit` steps ran.
  void Run(int limit = 50) {
    for (int i = 0; i < limit; ++i) {
      if (dealer_->Step() < 0) return;
    }
  }
  // Steps a table of robots until a packet of `type` went out.
  void RunUntilSent(uint16_t type, int limit = 50) {
    for (int i = 0; i < limit && Last(type) == nullptr; ++i) {
      if (dealer_->Step() < 0) return;
    }
  }
  std::vector<uint16_t> Types() const {
    std::vector<uint16_t> types;
    for (const Sent& s : sent_) types.push_back(s.type);
    return types;
  }
  const Sent* Last(uint16_t type) const {
    for (auto it = sent_.rbegin(); it != sent_.rend(); ++it) {
      if (it->type == type) return &*it;
    }
    return nullptr;
  }
  static uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
  }

  std::unique_ptr<guts::GutsDealer> dealer_;
  std::vector<Sent> sent_;
};

}  // namespace

TEST(GutsHandStrength, three_card_classes_rank_straight_flush_down_to_high_card_with_the_ace_high_only) {
  const gw::Hand ordered[] = {
      {Card(12, 2), Card(13, 2), Card(1, 2)},  // Q-K-A suited
      {Card(2, 0), Card(3, 0), Card(4, 0)},    // 2-3-4 suited
      {Card(5, 0), Card(5, 1), Card(5, 2)},    // three fives
      {Card(12, 0), Card(13, 1), Card(1, 2)},  // Q-K-A
      {Card(2, 0), Card(7, 0), Card(9, 0)},    // a flush
      {Card(1, 0), Card(1, 1), Card(2, 2)},    // aces
      {Card(13, 0), Card(13, 1), Card(12, 2)},  // kings, queen kicker
      {Card(13, 0), Card(13, 1), Card(11, 2)},  // kings, jack kicker
      {Card(1, 0), Card(2, 1), Card(3, 2)},    // A-2-3: ace high, no straight
      {Card(13, 0), Card(12, 1), Card(9, 2)},  // king high
  };
  for (size_t i = 1; i < std::size(ordered); ++i) {
    EXPECT_GT(guts::HandStrength(ordered[i - 1]), guts::HandStrength(ordered[i])) << i;
  }
  EXPECT_STREQ(guts::HandName(guts::HandStrength(ordered[3])), "Straight");
  EXPECT_STREQ(guts::HandName(guts::HandStrength(ordered[8])), "High Card");
}

TEST_F(GutsDealerTest, a_robots_hand_sends_every_packet_in_the_clients_order_and_pays_the_best_hand) {
  Make();
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_->SeatRobot(4, "Bob", 5000));
  ASSERT_TRUE(dealer_->SeatRobot(7, "Cy", 5000));
  // Ann a pair (in), Bob three of a kind (in), Cy nine high (out).
  dealer_->StackNextDeal({{Card(4, 0), Card(4, 1), Card(9, 2)},
                          {Card(6, 0), Card(6, 1), Card(6, 2)},
                          {Card(2, 0), Card(5, 1), Card(9, 3)}});
  RunUntilSent(gw::kFinal);
  ASSERT_NE(Last(gw::kFinal), nullptr);
  const std::vector<uint16_t> expected = {gw::kPregameState, gw::kPregameState, gw::kCollection,
                                          gw::kGameState,    gw::kActionNotify, gw::kFinal};
  EXPECT_EQ(Types(), expected);
  // Antes 300, rake 5% = 15, pot 285 to Bob.
  const Sent& collection = *Last(gw::kCollection);
  EXPECT_EQ(U32(collection.bytes, 105), 285u);
  EXPECT_EQ(U32(collection.bytes, 109), 15u);
  const Sent& notify = *Last(gw::kActionNotify);
  EXPECT_EQ(notify.bytes[73 + 0], gw::kIn);
  EXPECT_EQ(notify.bytes[73 + 7], gw::kOut);
  EXPECT_EQ(notify.bytes[83 + 7], 1) << "Cy's cards are mucked";
  const Sent& final_packet = *Last(gw::kFinal);
  EXPECT_EQ(final_packet.bytes[78], 1) << "one winner";
  EXPECT_EQ(U32(final_packet.bytes, 79), 285u);
  EXPECT_EQ(final_packet.bytes[83], 4) << "Bob";
  EXPECT_EQ(dealer_->ChipsAt(4), 5000u - 100 + 285);
  EXPECT_EQ(dealer_->ChipsAt(0), 4900u);
  EXPECT_EQ(dealer_->HandNumber(), 20u);
}

// A room steps its dealer only while the dealer does not wait for the player, so the robots' antes
// must go out before the wait begins (else they reach the table only after the player's answer).
TEST_F(GutsDealerTest, the_robots_ante_before_the_dealer_waits_for_the_players_ante) {
  Make();
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_->SeatPlayer(2, "me", 5000));
  ASSERT_GE(dealer_->Step(), 0) << "the antes asked";
  EXPECT_FALSE(dealer_->WaitingForPlayer()) << "the robot has not answered yet";
  ASSERT_GE(dealer_->Step(), 0);
  EXPECT_TRUE(dealer_->WaitingForPlayer());
  const Sent& pregame = *Last(gw::kPregameState);
  EXPECT_EQ(U32(pregame.bytes, 79 + 0 * 4), 100u) << "Ann's ante lies on the table";
  EXPECT_EQ(pregame.bytes[65 + 0], 0) << "Ann has answered";
  EXPECT_EQ(pregame.bytes[65 + 2], 1) << "the player is still asked";
}

TEST_F(GutsDealerTest, the_player_antes_decides_and_finishes_by_packets_and_waits_between) {
  Make();
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_->SeatPlayer(2, "me", 5000));
  dealer_->StackNextDeal({{Card(13, 0), Card(13, 1), Card(12, 2)}, {Card(1, 0), Card(1, 1), Card(1, 2)}});
  Run();
  EXPECT_TRUE(dealer_->WaitingForPlayer()) << "the ante";
  const Sent& asked = *Last(gw::kPregameState);
  EXPECT_EQ(asked.bytes[65 + 2], 1) << "the player may ante";
  EXPECT_EQ(asked.bytes[137 + 2], 1) << "the player's clock runs";
  EXPECT_GE(dealer_->OnPlayerPacket(gw::kAnteChoice, {gw::kPostAnte, 0}), 0);
  Run();
  EXPECT_TRUE(dealer_->WaitingForPlayer()) << "the decision";
  const Sent& deal = *Last(gw::kGameState);
  EXPECT_EQ(deal.bytes[84], Card(1, 0)) << "the player's own cards";
  EXPECT_EQ(deal.bytes[87], 3) << "in and out allowed";
  EXPECT_LT(dealer_->OnPlayerPacket(gw::kAction, {0, 0, 0, 99, gw::kIn, 0}), 0) << "another hand's decision";
  EXPECT_GE(dealer_->OnPlayerPacket(gw::kAction, {0, 0, 0, 20, gw::kIn, 0}), 0);
  Run();
  ASSERT_NE(Last(gw::kFinal), nullptr);
  EXPECT_TRUE(dealer_->WaitingForPlayer()) << "the hand's display";
  EXPECT_EQ(dealer_->ChipsAt(2), 5000u - 100 + 190);
  EXPECT_GE(dealer_->OnPlayerPacket(gw::kFinishGame, {0, 0, 0, 20, 0}), 0);
  EXPECT_FALSE(dealer_->WaitingForPlayer());
  Run(2);
  EXPECT_EQ(dealer_->HandNumber(), 21u) << "the next hand started";
}

TEST_F(GutsDealerTest, a_lone_winner_gets_the_rake_back_in_the_per_winner_form) {
  Make();
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_->SeatRobot(1, "Bob", 5000));
  dealer_->StackNextDeal({{Card(9, 0), Card(9, 1), Card(2, 2)}, {Card(2, 0), Card(4, 1), Card(7, 3)}});
  RunUntilSent(gw::kFinal);
  ASSERT_NE(Last(gw::kFinal), nullptr);
  const Sent& f = *Last(gw::kFinal);
  // One winner, 4 letters of text: the per-winner form is 128 + 1 + 4 + 8 - 4 bytes.
  EXPECT_EQ(f.bytes.size(), 128u + 1 + 4 + 4);
  EXPECT_EQ(dealer_->ChipsAt(0), 5000u - 100 + 190 + 10);
}

TEST_F(GutsDealerTest, a_declined_ante_leaves_too_few_and_the_antes_go_back) {
  Make();
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_->SeatPlayer(2, "me", 5000));
  Run();
  EXPECT_GE(dealer_->OnPlayerPacket(gw::kAnteChoice, {gw::kDeclineAnte, 0}), 0);
  EXPECT_GE(dealer_->Step(), 0);
  ASSERT_NE(Last(gw::kAnteRefund), nullptr);
  EXPECT_EQ(Last(gw::kAnteRefund)->bytes[109 + 0], 1) << "Ann's ante goes back";
  EXPECT_EQ(dealer_->ChipsAt(0), 5000u);
  EXPECT_EQ(Last(gw::kCollection), nullptr);
}

TEST_F(GutsDealerTest, every_fifth_hand_ends_with_a_clear_table) {
  guts::DealerConfig config;
  config.clear_every = 5;
  Make(config);
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_->SeatRobot(1, "Bob", 5000));
  for (int i = 0; i < 200 && dealer_->HandNumber() < 26; ++i) ASSERT_GE(dealer_->Step(), 0);
  int clears = 0;
  int finals = 0;
  for (const Sent& s : sent_) {
    clears += s.type == gw::kClearTable ? 1 : 0;
    finals += s.type == gw::kFinal ? 1 : 0;
  }
  EXPECT_EQ(finals, 6);
  EXPECT_EQ(clears, 1);
}

TEST_F(GutsDealerTest, a_clear_table_waits_for_a_hand_that_leaves_no_pot) {
  guts::DealerConfig config;
  config.clear_every = 1;
  Make(config);
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_->SeatRobot(1, "Bob", 5000));
  // Nine high and eight high: nobody goes in and the pot stays.
  dealer_->StackNextDeal({{Card(2, 0), Card(5, 1), Card(9, 2)}, {Card(3, 0), Card(4, 1), Card(8, 2)}});
  RunUntilSent(gw::kFinal);
  ASSERT_GT(dealer_->Pot(), 0u);
  const size_t first_final = sent_.size();
  // Ann's pair goes in and takes the pot.
  dealer_->StackNextDeal({{Card(6, 0), Card(6, 1), Card(9, 2)}, {Card(3, 0), Card(4, 1), Card(8, 2)}});
  for (int i = 0; i < 50 && Last(gw::kClearTable) == nullptr; ++i) ASSERT_GE(dealer_->Step(), 0);
  ASSERT_NE(Last(gw::kClearTable), nullptr);
  EXPECT_EQ(sent_[first_final].type, gw::kPregameState) << "no clear while a pot lies on the table";
  EXPECT_EQ(sent_[sent_.size() - 2].type, gw::kFinal) << "the clear follows the hand that took the pot";
  EXPECT_EQ(dealer_->Pot(), 0u);
}
