#include "tests/server/dealer/big2/big2_dealer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace big2 {
namespace {

struct Sent {
  uint16_t type;
  std::vector<uint8_t> payload;
};

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

class Big2DealerTest : public ::testing::Test {
 protected:
  Big2DealerTest() : dealer_(Config(), [this](uint16_t type, std::vector<uint8_t> payload) {
                       sent_.push_back({type, std::move(payload)});
                     }) {}
  static DealerConfig Config() {
    DealerConfig config;
    config.seed = 7;
    config.first_hand = 100;
    config.cents_per_card = 10;
    return config;
  }
  std::vector<Sent> Of(uint16_t type) const {
    std::vector<Sent> out;
    for (const Sent& s : sent_) {
      if (s.type == type) out.push_back(s);
    }
    return out;
  }
  // Steps until the dealer waits for the player or `limit` steps ran; the steps run.
  int Run(int limit = 400) {
    for (int step = 0; step < limit; ++step) {
      if (dealer_.Step() < 0 && (dealer_.WaitingForPlayer() || !dealer_.InHand())) return step;
    }
    return limit;
  }
  std::vector<uint8_t> Submit(uint8_t kind, const Cards& cards) const {
    const std::vector<uint8_t> state = Of(kGameState).back().payload;
    std::vector<uint8_t> out(state.begin(), state.begin() + 8);  // hand and round as the table echoes them
    out.push_back(kind);
    for (size_t i = 0; i < 5; ++i) out.push_back(i < cards.size() ? cards[i] : 0xFF);
    return out;
  }

  std::vector<Sent> sent_;
  Big2Dealer dealer_;
};

TEST_F(Big2DealerTest, robots_alone_play_a_hand_to_its_end) {
  ASSERT_TRUE(dealer_.SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_.SeatRobot(1, "Bo", 5000));
  ASSERT_TRUE(dealer_.SeatRobot(3, "Cy", 5000));
  EXPECT_FALSE(dealer_.SeatRobot(3, "Di", 5000));
  for (int step = 0; step < 400 && Of(kHandEnd).empty(); ++step) (void)dealer_.Step();
  ASSERT_EQ(Of(kHandEnd).size(), 1u);
  EXPECT_EQ(Of(kAlmostStart).size(), 1u);
  const std::vector<uint8_t> end = Of(kHandEnd)[0].payload;
  ASSERT_EQ(end.size(), 87u);
  EXPECT_EQ(Read32(end, 0), 100u);
  EXPECT_EQ(end[9], 0x0B) << "seats 0, 1 and 3 dealt in";
  // One seat ran out; the others paid 10 cents a card; results add up with the house take.
  int winners = 0;
  int64_t sum = 0;
  for (int seat = 0; seat < 4; ++seat) {
    const int32_t result = static_cast<int32_t>(Read32(end, 47 + 4 * static_cast<size_t>(seat)));
    sum += result;
    if (result > 0) {
      ++winners;
      EXPECT_EQ(end[9 + 1 + static_cast<size_t>(seat)], 0) << "the winner holds no card";
    }
  }
  EXPECT_EQ(winners, 1);
  EXPECT_EQ(sum + Read32(end, 63), 0);
  // Every game state is the client's 67 bytes, with at most five cards in play.
  for (const Sent& state : Of(kGameState)) {
    ASSERT_EQ(state.payload.size(), 67u);
    EXPECT_LE(state.payload[48], 5);
  }
}

TEST_F(Big2DealerTest, the_player_readies_plays_and_is_refused_a_play_that_does_not_beat) {
  ASSERT_TRUE(dealer_.SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_.SeatRobot(2, "Bo", 5000));
  ASSERT_TRUE(dealer_.SeatPlayer(1, "me", 5000));
  ASSERT_EQ(Of(kPreGame).size(), 1u);
  // No hand starts until the player says ready.
  EXPECT_EQ(dealer_.Step(), -1);
  EXPECT_TRUE(dealer_.WaitingForPlayer());
  EXPECT_GT(dealer_.OnPlayerPacket(kDealReady, {}), 0);
  ASSERT_EQ(Of(kReplyDealReady).size(), 1u);
  EXPECT_EQ(Of(kReplyDealReady)[0].payload, std::vector<uint8_t>{0});
  // The player holds the lowest card, so leads.
  std::array<Cards, 4> hands;
  for (int i = 0; i < 13; ++i) {
    hands[1].push_back(static_cast<uint8_t>(i == 0 ? 15 : 26 + i));  // the three of suit index 1, then suit 2
    hands[0].push_back(static_cast<uint8_t>(i));                      // suit 0
    hands[2].push_back(static_cast<uint8_t>(39 + i));                 // suit 3
  }
  dealer_.ScriptDeal(hands);
  Run();
  ASSERT_TRUE(dealer_.InHand());
  EXPECT_EQ(dealer_.SeatInTurn(), 1);
  // The seat flags: occupied, in the hand, present.
  ASSERT_EQ(Of(kUpdatePlayerFlags).size(), 3u);
  EXPECT_EQ(Of(kUpdatePlayerFlags)[0].payload, (std::vector<uint8_t>{0, 0, 0, 0, 7}));
  // A card the player does not hold is refused: the state comes again, the turn stays.
  const size_t states = Of(kGameState).size();
  EXPECT_EQ(dealer_.OnPlayerPacket(kSubmitTurn, Submit(1, {40})), -1);
  EXPECT_EQ(Of(kGameState).size(), states + 1);
  EXPECT_EQ(dealer_.SeatInTurn(), 1);
  // A stale round is refused too.
  std::vector<uint8_t> stale = Submit(1, {15});
  stale[7] ^= 1;
  EXPECT_EQ(dealer_.OnPlayerPacket(kSubmitTurn, stale), -1);
  EXPECT_EQ(dealer_.HandOf(1).size(), 13u);
  // The lowest card is played; the robots answer.
  EXPECT_GT(dealer_.OnPlayerPacket(kSubmitTurn, Submit(1, {15})), 0);
  EXPECT_EQ(dealer_.HandOf(1).size(), 12u);
  EXPECT_EQ(dealer_.TablePlay(), Cards{15});
  const std::vector<uint8_t> after = Of(kGameState).back().payload;
  EXPECT_EQ(after[58], 1) << "previous player";
  EXPECT_EQ(after[59], kPlayed);
  Run();
  EXPECT_EQ(dealer_.SeatInTurn(), 1);
  // A pass is taken.
  EXPECT_GT(dealer_.OnPlayerPacket(kSubmitTurn, Submit(0, {})), 0);
  EXPECT_EQ(Of(kGameState).back().payload[59], kPassed);
}

// Facing the highest card the player may neither play nor pass: their turn is never handed to
// the table (no clock runs), and the next step passes for them.
TEST_F(Big2DealerTest, the_player_facing_the_highest_single_passes_automatically) {
  ASSERT_TRUE(dealer_.SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_.SeatRobot(2, "Bo", 5000));
  ASSERT_TRUE(dealer_.SeatPlayer(1, "me", 5000));
  ASSERT_GT(dealer_.OnPlayerPacket(kDealReady, {}), 0);
  // The player leads (the three of suit index 1) and plays the ace of suit 3; seat 2 answers with
  // the two of suit 3, seat 0 cannot beat it.
  std::array<Cards, 4> hands;
  hands[1] = {15, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
  hands[2] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40};
  hands[0] = {13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27};
  dealer_.ScriptDeal(hands);
  Run();
  ASSERT_EQ(dealer_.SeatInTurn(), 1);
  ASSERT_GT(dealer_.OnPlayerPacket(kSubmitTurn, Submit(1, {39})), 0);
  EXPECT_GT(dealer_.Step(), 0);  // seat 2: the two of suit 3
  EXPECT_EQ(dealer_.TablePlay(), Cards{40});
  EXPECT_GT(dealer_.Step(), 0);  // seat 0 passes
  EXPECT_TRUE(dealer_.AutomaticPassPending());
  EXPECT_FALSE(dealer_.WaitingForPlayer());
  const std::vector<uint8_t> before = Of(kGameState).back().payload;
  EXPECT_EQ(before[47], 255) << "no seat in turn while the pass is pending";
  EXPECT_EQ(before[58], 0);
  EXPECT_EQ(before[59], kPassed);
  EXPECT_EQ(dealer_.OnPlayerPacket(kSubmitTurn, Submit(0, {})), -1) << "nothing to answer yet";
  EXPECT_EQ(dealer_.ActForPlayerOnTimeout(), -1);
  EXPECT_GT(dealer_.Step(), 0);
  const std::vector<uint8_t> after = Of(kGameState).back().payload;
  EXPECT_EQ(after[58], 1) << "previous player";
  EXPECT_EQ(after[59], kAutoPassed);
  EXPECT_EQ(after[47], 2) << "everyone passed: the two's owner leads";
  EXPECT_EQ(after[48], 0) << "on an empty table";
  EXPECT_EQ(dealer_.HandOf(1).size(), 12u);
}

// Which plays the table lets the player neither answer nor pass.
TEST(Big2MustPass, follows_the_tables_pass_rule) {
  const struct {
    size_t hand;
    Cards table;
    bool must_pass;
  } rows[] = {
      {13, {}, false},           // a lead
      {13, {40}, true},          // the highest card alone
      {13, {39}, false},         // the ace of suit 3: a two beats it
      {13, {1, 40}, true},       // a pair of twos with the highest card
      {13, {1, 14}, false},      // a pair of twos without it
      {13, {1, 14, 40}, true},   // three twos with it
      {4, {2, 3, 4, 5, 6}, true},  // fewer cards than the play
      {5, {2, 3, 4, 5, 6}, false},
      {1, {1, 40}, true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(MustPass(row.hand, row.table), row.must_pass) << row.hand << " cards, table of " << row.table.size();
  }
}

TEST_F(Big2DealerTest, time_outs_and_leaving_keep_the_table_going) {
  ASSERT_TRUE(dealer_.SeatRobot(0, "Ann", 5000));
  ASSERT_TRUE(dealer_.SeatRobot(2, "Bo", 5000));
  ASSERT_TRUE(dealer_.SeatPlayer(3, "me", 5000));
  // The player lets the ready time run out: the hand is dealt without them.
  EXPECT_EQ(dealer_.Step(), -1);
  EXPECT_GT(dealer_.ActForPlayerOnTimeout(), 0);
  for (int step = 0; step < 10 && !dealer_.InHand(); ++step) (void)dealer_.Step();
  ASSERT_TRUE(dealer_.InHand());
  EXPECT_TRUE(dealer_.HandOf(3).empty());
  for (int step = 0; step < 400 && dealer_.InHand(); ++step) (void)dealer_.Step();
  ASSERT_EQ(Of(kHandEnd).size(), 1u);
  // Ready for the next hand; on the player's turn the clock runs out (a lead: the lowest card).
  EXPECT_GT(dealer_.OnPlayerPacket(kDealReady, {}), 0);
  for (int step = 0; step < 400 && !(dealer_.InHand() && dealer_.WaitingForPlayer()); ++step) (void)dealer_.Step();
  ASSERT_EQ(dealer_.SeatInTurn(), 3);
  const size_t held = dealer_.HandOf(3).size();
  const bool lead = dealer_.TablePlay().empty();
  EXPECT_GT(dealer_.ActForPlayerOnTimeout(), 0);
  // The lowest card on a lead, else a pass.
  EXPECT_EQ(dealer_.HandOf(3).size(), lead ? held - 1 : held);
  EXPECT_EQ(Of(kGameState).back().payload[59], lead ? kPlayed : kTimedOut);
  // The player leaves mid-hand: they pay each other seat for the cards they hold.
  const uint32_t before[2] = {dealer_.ChipsAt(0), dealer_.ChipsAt(2)};
  const uint32_t cards_left = static_cast<uint32_t>(dealer_.HandOf(3).size());
  const uint32_t chips = dealer_.UnseatPlayer();
  EXPECT_EQ(chips, 5000u - 2 * 10 * cards_left + 0);
  EXPECT_EQ(dealer_.ChipsAt(0), before[0] + 10 * cards_left);
  EXPECT_EQ(dealer_.ChipsAt(2), before[1] + 10 * cards_left);
  EXPECT_EQ(dealer_.PlayerSeat(), -1);
  for (int step = 0; step < 400 && Of(kHandEnd).size() < 2; ++step) (void)dealer_.Step();
  EXPECT_EQ(Of(kHandEnd).size(), 2u);
}

}  // namespace
}  // namespace big2
