// The Pan dealer's hands: robots playing alone, the player's ante, pluck, melds and discards, the
// turns it refuses, and what it does when the player's clock runs out.
#include "tests/server/dealer/pan/pan_dealer.h"

#include <gtest/gtest.h>

#include <vector>

namespace pan {
namespace {

// Card(suit, rank) is suit * 13 + rank - 1, so Card(0, 5) is 4 and Card(1, 12) is 24.
constexpr int Card(int suit, int rank) { return suit * 13 + rank - 1; }

// Robots sit at seats 0 and 5; the player at 3.
constexpr int kRobot = 0;
constexpr int kMe = 3;

// One packet the dealer sent, in order.
struct Sent {
  uint16_t type;
  std::vector<uint8_t> payload;
};

class PanDealerTest : public testing::Test {
 protected:
  void Make(bool with_player) {
    DealerConfig config;
    config.seed = 11;
    // A fixed seed and first hand number make every deal here the same on each run.
    config.first_hand = 500;
    config.kondition = 25;
    dealer_ = std::make_unique<PanDealer>(config, [this](uint16_t type, std::vector<uint8_t> payload) {
      // Every packet is recorded so tests can count types and read payloads.
      sent_.push_back({type, std::move(payload)});
    });
    ASSERT_TRUE(dealer_->SeatRobot(kRobot, "robbie", 2000));
    ASSERT_TRUE(dealer_->SeatRobot(5, "rosa", 2000));
    if (with_player) {
      ASSERT_TRUE(dealer_->SeatPlayer(kMe, "me", 2000));
    }
  }
  int Count(uint16_t type) const {
    int count = 0;
    for (const Sent& s : sent_) count += s.type == type ? 1 : 0;
    return count;
  }
  int32_t Money() const {
    int32_t total = dealer_->Pot();
    // SeatAt clamps negative chips to zero, so this matches the dealer's money only while no seat
    // goes below zero.
    for (int seat = 0; seat < 7; ++seat) total += static_cast<int32_t>(dealer_->SeatAt(seat).chips);
    return total;
  }
  // Steps until the player is to act (or `limit` steps).
  void StepToPlayer(int limit = 200) {
    // Steps rest without sleeping; the assert fails if the player never comes to act within
    // `limit` steps.
    for (int i = 0; i < limit && !dealer_->WaitingForPlayer(); ++i) (void)dealer_->Step();
    ASSERT_TRUE(dealer_->WaitingForPlayer());
  }
  static std::vector<uint8_t> Turn(int choice, const std::vector<int>& hand, const pan_wire::Melds& melds) {
    // A choice of a card discards it, -1 finishes, -2 sends it.
    return pan_wire::SubmitTurnBytes(choice, hand, melds);
  }

  std::unique_ptr<PanDealer> dealer_;
  std::vector<Sent> sent_;
};

TEST_F(PanDealerTest, robots_alone_play_hand_after_hand_and_no_money_appears_or_vanishes) {
  Make(false);
  const int32_t money = Money();
  // Hands 500 to 502 at least are played; refills would add money, so the equality holds only
  // while each robot can still ante.
  for (int i = 0; i < 2000 && dealer_->HandNumber() < 503; ++i) {
    EXPECT_GE(dealer_->Step(), 0) << "robots never wait";
    ASSERT_EQ(Money(), money);
  }
  EXPECT_GE(dealer_->HandNumber(), 503u);
  EXPECT_GT(Count(pan_wire::kGameState), 20);
  // Robots' plucks are never shown as a pluck packet.
  EXPECT_EQ(Count(pan_wire::kShowPluck), 0);
}

TEST_F(PanDealerTest, the_player_antes_plucks_and_discards_the_plucked_card) {
  Make(true);
  EXPECT_EQ(dealer_->Step(), -1);
  // 0x3 is post or sit out, offered while the hand waits for the ante.
  EXPECT_EQ(dealer_->Mask(), 0x3u);
  EXPECT_GT(dealer_->OnPlayerPacket(pan_wire::kPost, {}), 0);
  // Three antes of 25: the two robots and the player.
  EXPECT_EQ(dealer_->Pot(), 75);
  StepToPlayer();
  ASSERT_EQ(dealer_->Acting(), kMe);
  // 0x20 is the pick.
  EXPECT_EQ(dealer_->Mask() & 0x20u, 0x20u);
  const std::vector<int> hand = dealer_->HandOf(kMe);
  ASSERT_EQ(hand.size(), 10u);
  // The stacked card is the next one plucked.
  dealer_->StackStock({Card(1, 12)});
  EXPECT_EQ(dealer_->OnPlayerPacket(pan_wire::kPickCard, {}), 0);
  // The pluck packet is second to last because the state packet follows it.
  ASSERT_EQ(sent_[sent_.size() - 2].type, pan_wire::kShowPluck);
  EXPECT_EQ(sent_[sent_.size() - 2].payload, (std::vector<uint8_t>{static_cast<uint8_t>(Card(1, 12))}));
  // 0x280 is meld or discard the held card.
  EXPECT_EQ(dealer_->Mask(), 0x280u);
  // A pick twice is not a second card.
  EXPECT_EQ(dealer_->OnPlayerPacket(pan_wire::kPickCard, {}), -1);
  EXPECT_EQ(Count(pan_wire::kShowPluck), 1);
  // The turn stays the player's, on a fresh clock: the table's owner stops waiting for a moment
  // and the next step hands the turn back.
  EXPECT_FALSE(dealer_->WaitingForPlayer());
  EXPECT_EQ(dealer_->Step(), -1);
  EXPECT_TRUE(dealer_->WaitingForPlayer());
  EXPECT_EQ(dealer_->Acting(), kMe);
  EXPECT_EQ(Count(pan_wire::kShowPluck), 1);
  // Discarding the plucked card with the hand unchanged ends the turn.
  EXPECT_GT(dealer_->OnPlayerPacket(pan_wire::kSubmitTurn, Turn(Card(1, 12), hand, {})), 0);
  EXPECT_EQ(dealer_->MuckTop(), Card(1, 12));
  EXPECT_NE(dealer_->Acting(), kMe);
  EXPECT_EQ(dealer_->HandOf(kMe), hand);
}

TEST_F(PanDealerTest, unsound_turns_are_refused_and_the_player_tries_again) {
  Make(true);
  (void)dealer_->Step();
  (void)dealer_->OnPlayerPacket(pan_wire::kPost, {});
  StepToPlayer();
  // The hand becomes {5,5,2,J} and the next pluck another 5.
  dealer_->GiveHand(kMe, {Card(0, 5), Card(0, 5), Card(1, 2), Card(2, 11)});
  dealer_->StackStock({Card(0, 5)});
  (void)dealer_->OnPlayerPacket(pan_wire::kPickCard, {});
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
  };
  const Case cases[] = {
      {"a_card_never_held", Turn(Card(3, 1), {Card(0, 5), Card(0, 5), Card(1, 2), Card(2, 11)}, {})},
      {"the_plucked_card_kept_in_the_hand",
       Turn(Card(2, 11), {Card(0, 5), Card(0, 5), Card(0, 5), Card(1, 2)}, {})},
      {"an_invalid_meld", Turn(Card(2, 11), {Card(0, 5)}, {{{Card(0, 5), Card(0, 5), Card(1, 2)}, {}, {}}})},
      {"finish_with_cards_in_hand", Turn(-1, {Card(1, 2), Card(2, 11)}, {{{Card(0, 5), Card(0, 5), Card(0, 5)}, {}, {}}})},
      {"cut_short", {static_cast<uint8_t>(Card(2, 11)), 4, 1}},
  };
  for (const Case& c : cases) {
    const size_t before = sent_.size();
    // Each refused turn leaves the turn and the four-card hand with the player and resends at most
    // one state packet.
    EXPECT_EQ(dealer_->OnPlayerPacket(pan_wire::kSubmitTurn, c.payload), -1) << c.name;
    EXPECT_EQ(dealer_->Acting(), kMe) << c.name;
    EXPECT_EQ(dealer_->HandOf(kMe).size(), 4u) << c.name;
    EXPECT_LE(sent_.size(), before + 1) << c.name;
  }
  // Melding the plucked five with the two in the hand pays two konditions from the pot.
  const int32_t chips = static_cast<int32_t>(dealer_->SeatAt(kMe).chips);
  const int32_t pot = dealer_->Pot();
  EXPECT_GT(dealer_->OnPlayerPacket(pan_wire::kSubmitTurn,
                                    Turn(Card(2, 11), {Card(1, 2)}, {{{Card(0, 5), Card(0, 5), Card(0, 5)}, {}, {}}})),
            0);
  // Two konditions at 25 cents each.
  EXPECT_EQ(static_cast<int32_t>(dealer_->SeatAt(kMe).chips), chips + 50);
  EXPECT_EQ(dealer_->Pot(), pot - 50);
  EXPECT_EQ(dealer_->MeldsOf(kMe)[0].size(), 3u);
  EXPECT_EQ(dealer_->MuckTop(), Card(2, 11));
}

TEST_F(PanDealerTest, sending_it_collects_and_the_turn_goes_on_with_the_plucked_card_still_held) {
  Make(true);
  (void)dealer_->Step();
  (void)dealer_->OnPlayerPacket(pan_wire::kPost, {});
  StepToPlayer();
  const int five = Card(0, 5);
  // Three fives in hand make a meld without the plucked 3 of spades.
  dealer_->GiveHand(kMe, {five, five, five, Card(1, 2), Card(2, 11)});
  dealer_->StackStock({Card(3, 3)});
  (void)dealer_->OnPlayerPacket(pan_wire::kPickCard, {});
  const int32_t chips = static_cast<int32_t>(dealer_->SeatAt(kMe).chips);
  EXPECT_EQ(dealer_->OnPlayerPacket(pan_wire::kSubmitTurn,
                                    Turn(-2, {Card(1, 2), Card(2, 11)}, {{{five, five, five}, {}, {}}})),
            0);
  // The three fives pay two konditions of 25.
  EXPECT_EQ(static_cast<int32_t>(dealer_->SeatAt(kMe).chips), chips + 50);
  EXPECT_EQ(dealer_->Acting(), kMe);
  // 0x180 is discard from the hand or discard the held card.
  EXPECT_EQ(dealer_->Mask() & 0x180u, 0x180u);
  // The held card goes to the muck and the turn ends.
  EXPECT_GT(dealer_->OnPlayerPacket(pan_wire::kSubmitTurn,
                                    Turn(Card(3, 3), {Card(1, 2), Card(2, 11)}, {{{five, five, five}, {}, {}}})),
            0);
  EXPECT_EQ(dealer_->MuckTop(), Card(3, 3));
  EXPECT_NE(dealer_->Acting(), kMe);
}

TEST_F(PanDealerTest, going_out_with_eleven_melded_cards_takes_the_pot) {
  Make(true);
  (void)dealer_->Step();
  (void)dealer_->OnPlayerPacket(pan_wire::kPost, {});
  StepToPlayer();
  const int five = Card(0, 5), six = Card(1, 6), jack = Card(3, 11);
  // Ten cards plus the plucked five make eleven.
  dealer_->GiveHand(kMe, {five, five, five, six, six, six, jack, jack, jack, jack});
  dealer_->StackStock({five});
  (void)dealer_->OnPlayerPacket(pan_wire::kPickCard, {});
  const int32_t chips = static_cast<int32_t>(dealer_->SeatAt(kMe).chips);
  const int32_t money = Money();
  const int32_t pot = dealer_->Pot();
  const size_t before = sent_.size();
  // Melds of 4, 3 and 4 cards use all eleven with an empty hand, so -1 goes out.
  EXPECT_GT(dealer_->OnPlayerPacket(
                pan_wire::kSubmitTurn,
                Turn(-1, {}, {{{five, five, five, five}, {six, six, six}, {jack, jack, jack, jack}}})),
            0);
  EXPECT_EQ(static_cast<int32_t>(dealer_->SeatAt(kMe).chips), chips + pot);
  EXPECT_EQ(dealer_->Pot(), 0);
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(dealer_->Acting(), -1);
  EXPECT_FALSE(dealer_->WaitingForPlayer());
  ASSERT_GT(sent_.size(), before);
  // The hand's result goes out: section flags 0x20 after the seats.
  EXPECT_EQ(sent_.back().type, pan_wire::kGameState);
}

TEST_F(PanDealerTest, the_clock_running_out_sits_the_ante_out_and_discards_a_plucked_card) {
  Make(true);
  (void)dealer_->Step();
  ASSERT_TRUE(dealer_->WaitingForPlayer());
  // The timeout skips the ante, leaving only the robots' two antes of 25 in the pot.
  EXPECT_GT(dealer_->ActForPlayerOnTimeout(), 0);
  EXPECT_EQ(dealer_->Pot(), 50);
  for (int i = 0; i < 400 && dealer_->HandNumber() < 501; ++i) {
    // The player sits out hand 500; the loop stops once hand 501 starts and waits for the ante
    // again.
    if (dealer_->WaitingForPlayer()) (void)dealer_->ActForPlayerOnTimeout();
    (void)dealer_->Step();
  }
  ASSERT_EQ(dealer_->HandNumber(), 501u);
  ASSERT_EQ(dealer_->Mask(), 0x3u);
  (void)dealer_->OnPlayerPacket(pan_wire::kPost, {});
  StepToPlayer();
  dealer_->StackStock({Card(2, 4)});
  const std::vector<int> hand = dealer_->HandOf(kMe);
  // The timeout plucks the stacked card and discards it, leaving the hand as dealt.
  EXPECT_GT(dealer_->ActForPlayerOnTimeout(), 0);
  EXPECT_EQ(dealer_->MuckTop(), Card(2, 4));
  EXPECT_EQ(dealer_->HandOf(kMe), hand);
  EXPECT_NE(dealer_->Acting(), kMe);
}

}  // namespace
}  // namespace pan
