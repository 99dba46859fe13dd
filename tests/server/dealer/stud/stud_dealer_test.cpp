// The Stud dealer's hands: the packets of a hand in the order the client plays them, chips kept,
// and the player's ante and actions.
#include "tests/server/dealer/stud/stud_dealer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sw = stud_wire;

namespace {

struct Sent {
  uint16_t type;
  std::vector<uint8_t> bytes;
};

class StudDealerTest : public ::testing::Test {
 protected:
  void Make(uint32_t seed) {
    stud::DealerConfig config;
    config.seed = seed;
    config.first_hand = 40;
    dealer_ = std::make_unique<stud::StudDealer>(config, [this](uint16_t type, std::vector<uint8_t> bytes) {
      sent_.push_back({type, std::move(bytes)});
    });
  }
  // Steps until `finals_wanted` last finals went out or the dealer waits for the player.
  void Run(int hands, int limit = 4000) {
    for (int step = 0; step < limit && LastFinals() < hands; ++step) {
      if (dealer_->Step() < 0 && dealer_->WaitingForPlayer()) return;
    }
  }
  int LastFinals() const {
    int count = 0;
    for (const Sent& s : sent_) count += s.type == sw::kFinal && s.bytes.size() > 8 && s.bytes[8] == 1 ? 1 : 0;
    return count;
  }
  int64_t TableChips() const {
    int64_t total = 0;
    for (int s = 0; s < stud::kSeats; ++s) total += dealer_->ChipsAt(s);
    return total;
  }
  std::unique_ptr<stud::StudDealer> dealer_;
  std::vector<Sent> sent_;
};

}  // namespace

TEST_F(StudDealerTest, a_robots_hand_goes_out_in_the_order_the_client_plays_it) {
  Make(5);
  ASSERT_TRUE(dealer_->SeatRobot(0, "ann", 5000));
  ASSERT_TRUE(dealer_->SeatRobot(3, "bob", 5000));
  ASSERT_TRUE(dealer_->SeatRobot(5, "cy", 5000));
  Run(1);
  ASSERT_EQ(LastFinals(), 1);
  ASSERT_GE(sent_.size(), 8u);
  EXPECT_EQ(sent_[0].type, sw::kPlayerStatus);
  EXPECT_EQ(sent_[0].bytes.size(), 98u);
  EXPECT_EQ(sent_[0].bytes[88], 1) << "a new game";
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(sent_[i].type, sw::kAnteNotify);
  EXPECT_EQ(sent_[4].type, sw::kGameState) << "the hand opens";
  EXPECT_EQ(sent_[4].bytes[65], 0) << "no card yet";
  EXPECT_EQ(sent_[5].type, sw::kGameState);
  EXPECT_EQ(sent_[5].bytes[64], 3) << "third street: three cards";
  EXPECT_EQ(sent_[5].bytes[65], 3);
  // Each final packet is followed by the dealer's word in the chat of who won what.
  size_t last_final = 0;
  for (size_t i = 0; i < sent_.size(); ++i) last_final = sent_[i].type == sw::kFinal ? i : last_final;
  ASSERT_LT(last_final + 1, sent_.size());
  for (size_t i = last_final + 1; i < sent_.size(); ++i) {
    ASSERT_EQ(sent_[i].type, 2103) << "a dealer summary line";
    const std::string line(sent_[i].bytes.begin(), sent_[i].bytes.end() - 1);
    EXPECT_EQ(sent_[i].bytes.back(), 0);
    EXPECT_NE(line.find(" wins $"), std::string::npos) << line;
  }
  for (const Sent& s : sent_) {
    if (s.type == sw::kGameState) {
      EXPECT_EQ(s.bytes.size(), 204u);
    }
    if (s.type == sw::kCollection) {
      EXPECT_TRUE(s.bytes.size() == 140u || s.bytes.size() == 144u);
    }
  }
  // Nobody watches from a seat: every seat's hole cards stay face down until the showdown.
  EXPECT_EQ(sent_[5].bytes[66], 255);
  EXPECT_NE(sent_[5].bytes[66 + 2], 255) << "the up card";
}

TEST_F(StudDealerTest, chips_are_kept_over_many_hands_but_for_the_house_take) {
  Make(11);
  for (int s : {0, 2, 4, 6}) ASSERT_TRUE(dealer_->SeatRobot(s, "robot", 3000));
  const int64_t before = TableChips();
  Run(1);
  ASSERT_EQ(LastFinals(), 1);
  int32_t house = 0;
  for (const Sent& s : sent_) {
    if (s.type == sw::kCollection) house = static_cast<int32_t>(s.bytes[136] << 24 | s.bytes[137] << 16 | s.bytes[138] << 8 | s.bytes[139]);
  }
  EXPECT_EQ(TableChips() + house, before);
  Run(12);
  EXPECT_EQ(LastFinals(), 12);
  EXPECT_EQ(dealer_->HandNumber(), 51u);
}

TEST_F(StudDealerTest, the_player_antes_and_acts_in_turn) {
  Make(3);
  ASSERT_TRUE(dealer_->SeatRobot(0, "ann", 5000));
  ASSERT_TRUE(dealer_->SeatPlayer(4, "me", 5000));
  Run(1);
  ASSERT_TRUE(dealer_->WaitingForPlayer()) << "the ante";
  ASSERT_EQ(dealer_->HandNumber(), 40u);
  EXPECT_EQ(dealer_->OnPlayerPacket(sw::kAnteAction, {0, 0, 0, 39, 1}), -1) << "a packet of another size";
  EXPECT_GT(dealer_->OnPlayerPacket(sw::kAnteAction, {0, 0, 0, 40, 1, 0}), 0);
  EXPECT_EQ(dealer_->ChipsAt(4), 5000u - 25);
  EXPECT_EQ(dealer_->OnPlayerPacket(sw::kAnteAction, {0, 0, 0, 40, 1, 0}), -1) << "one ante a hand";
  // Play on: the player checks or calls whenever asked, until the hand ends.
  for (int step = 0; step < 400 && LastFinals() < 1; ++step) {
    if (dealer_->Step() >= 0 || !dealer_->WaitingForPlayer()) continue;
    ASSERT_EQ(dealer_->ToAct(), 4);
    EXPECT_GT(dealer_->ActForPlayerOnTimeout(), 0);
  }
  EXPECT_EQ(LastFinals(), 1);
}

// The hand opens with a game state of its number before the deal, the antes in front of the
// seats: a seated player who answered the ante learns the hand's number from it and so sees third
// street dealt. The antes stay in front of the seats until the third-street bets are collected
// with them. A seat that did not ante sits the hand out.
TEST_F(StudDealerTest, the_hand_opens_with_the_antes_in_front_of_the_seats_before_the_deal) {
  const auto u32_at = [](const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
  };
  for (const bool antes : {true, false}) {
    SCOPED_TRACE(antes ? "the player antes" : "the player lets the ante pass");
    sent_.clear();
    Make(3);
    ASSERT_TRUE(dealer_->SeatRobot(0, "ann", 5000));
    ASSERT_TRUE(dealer_->SeatRobot(2, "bob", 5000));
    ASSERT_TRUE(dealer_->SeatPlayer(4, "me", 5000));
    Run(1);
    ASSERT_TRUE(dealer_->WaitingForPlayer()) << "the ante";
    if (antes) {
      // The table does not know the hand yet: it answers with the last one it saw (none).
      ASSERT_GT(dealer_->OnPlayerPacket(sw::kAnteAction, {0, 0, 0, 0, 1, 0}), 0);
    } else {
      ASSERT_GT(dealer_->ActForPlayerOnTimeout(), 0);
    }
    // On to the first collection; the player checks, brings in or folds when asked.
    const auto collected = [this] {
      for (const Sent& s : sent_) {
        if (s.type == sw::kCollection) return true;
      }
      return false;
    };
    for (int step = 0; step < 200 && !collected(); ++step) {
      if (dealer_->Step() < 0 && dealer_->WaitingForPlayer()) {
        ASSERT_GT(dealer_->ActForPlayerOnTimeout(), 0);
      }
    }
    std::vector<size_t> states;
    for (size_t i = 0; i < sent_.size(); ++i) {
      if (sent_[i].type == sw::kGameState) states.push_back(i);
    }
    ASSERT_GE(states.size(), 2u);
    const std::vector<uint8_t>& opening = sent_[states[0]].bytes;
    const std::vector<uint8_t>& deal = sent_[states[1]].bytes;
    for (size_t i = 0; i < states[0]; ++i) EXPECT_NE(sent_[i].type, sw::kCollection);
    EXPECT_EQ(u32_at(opening, 0), 40) << "the new hand";
    EXPECT_EQ(opening[65], 0) << "no card yet";
    EXPECT_EQ(deal[65], 3) << "then three cards each";
    EXPECT_EQ(u32_at(deal, 0), 40);
    for (const std::vector<uint8_t>* state : {&opening, &deal}) {
      EXPECT_EQ(u32_at(*state, 125 + 4 * 0), 25) << "ann's ante in front of her";
      EXPECT_EQ(u32_at(*state, 125 + 4 * 4), antes ? 25 : 0);
      EXPECT_EQ(u32_at(*state, 157), 0) << "nothing in the pot yet";
      // Status bits: 1 seated, 2 out of the hand, 4 sitting out.
      EXPECT_EQ((*state)[8 + 4], antes ? sw::kPlaying : sw::kSittingOut);
    }
    EXPECT_EQ(deal[66 + 7 * 4 + 2] != 255, antes) << "cards only for who anted";
    // The first collection takes the antes with the third-street bets, from every seat that
    // anted; until then each game state shows them in front of the seats.
    size_t collection = 0;
    for (size_t i = 0; i < sent_.size() && collection == 0; ++i) collection = sent_[i].type == sw::kCollection ? i : 0;
    ASSERT_GT(collection, states[1]);
    for (size_t i : states) {
      if (i > collection) break;
      EXPECT_GE(u32_at(sent_[i].bytes, 125 + 4 * 2), 25) << "bob's ante at packet " << i;
    }
    EXPECT_GE(u32_at(sent_[collection].bytes, 16 + 4 * 2), 25) << "bob's ante goes in";
  }
}

TEST_F(StudDealerTest, eight_seats_at_seventh_street_share_one_community_card) {
  Make(29);
  for (int s = 0; s < stud::kSeats; ++s) ASSERT_TRUE(dealer_->SeatRobot(s, "robot", 3000));
  bool shared = false;
  for (int hand = 1; hand <= 30 && !shared; ++hand) {
    sent_.clear();
    Run(1);
    for (const Sent& s : sent_) {
      // A game state with a new community card: present (122), new (123), a card (124).
      if (s.type == sw::kGameState && s.bytes[122] == 1 && s.bytes[123] > 0 && s.bytes[124] < 52) shared = true;
    }
    ASSERT_EQ(LastFinals(), 1);
  }
  EXPECT_TRUE(shared) << "some hand kept eight players to seventh street";
}

TEST_F(StudDealerTest, a_bet_nobody_calls_comes_back_in_a_refund_before_the_bets_are_collected) {
  Make(11);
  for (int s : {0, 2, 4, 6}) ASSERT_TRUE(dealer_->SeatRobot(s, "robot", 3000));
  Run(12);
  ASSERT_EQ(LastFinals(), 12);
  const auto u32_at = [](const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
  };
  int refunds = 0;
  for (size_t i = 0; i + 1 < sent_.size(); ++i) {
    if (sent_[i].type != sw::kRefund) continue;
    ++refunds;
    const std::vector<uint8_t>& refund = sent_[i].bytes;
    ASSERT_EQ(refund.size(), 33u);
    const uint8_t seat = refund[8];
    EXPECT_LT(seat, stud::kSeats);
    EXPECT_GT(u32_at(refund, 9), 0) << "something comes back";
    // The bettor's last game state showed the bet the refund takes back a part of.
    for (size_t j = i; j-- > 0;) {
      if (sent_[j].type != sw::kGameState) continue;
      EXPECT_GE(u32_at(sent_[j].bytes, 125 + 4 * seat), u32_at(refund, 9));
      EXPECT_EQ(u32_at(sent_[j].bytes, 32 + 4 * seat) + u32_at(refund, 9), u32_at(refund, 13)) << "balance after";
      break;
    }
    // The bets go in after it.
    EXPECT_TRUE(sent_[i + 1].type == sw::kCollection || sent_[i + 1].type == sw::kFinal) << sent_[i + 1].type;
  }
  EXPECT_GT(refunds, 0) << "robots fold to bets in twelve hands";
}
