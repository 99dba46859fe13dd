/*
 * Drives ChinesePokerDealer through whole hands with a fixture that records every packet the send
 * callback receives. The fixture steps the dealer until a given packet type appears or the table
 * waits. The tests check the packet order and the contents of the deal and the show-down. They
 * also check that chips move only between seats and the house, and how the player's ready, submit,
 * timeout and leaving change the hand.
 */
#include "tests/server/dealer/chinese_poker/chinese_poker_dealer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace chinese_poker {
namespace {

namespace cw = chinese_poker_wire;

// One score unit in cents, matching Config's unit_cents, so the expected payments below are counts
// of units.
constexpr uint32_t kUnit = 100;
// Robots start with this many chips, which is also their refill amount, far above the ten units
// that would trigger a refill.
constexpr uint32_t kRobotChips = 50000;

class ChinesePokerDealerTest : public ::testing::Test {
 protected:
  ChinesePokerDealerTest() { Reset(); }

  // A fresh table: no seats, nothing sent.
  void Reset() {
    sent_.clear();
    // Every packet the dealer emits is appended to sent_ in send order for the tests to inspect.
    dealer_ = std::make_unique<ChinesePokerDealer>(Config(), [this](uint16_t type, std::vector<uint8_t> bytes) {
      sent_.push_back({type, std::move(bytes)});
    });
  }

  static DealerConfig Config() {
    DealerConfig config;
    // A fixed seed makes every deal repeatable, so tests that need a particular deal, such as a
    // back row above the middle or no natural, can assert it.
    config.seed = 4242;
    // The first hand is numbered 100, so the first deal and its 2204s carry hand 100.
    config.first_hand = 100;
    config.unit_cents = kUnit;
    config.robot_refill = kRobotChips;
    return config;
  }

  // Steps until a packet of `type` is sent (true) or the table waits with nothing to do (false).
  bool StepUntil(uint16_t type) {
    // Only packets sent from this call on count, so an earlier packet of the same type does not
    // end the loop at once.
    const size_t from = sent_.size();
    // A hand takes only a handful of steps; fifty bounds the loop.
    for (int step = 0; step < 50; ++step) {
      for (size_t i = from; i < sent_.size(); ++i) {
        if (sent_[i].type == type) return true;
      }
      // A -1 from Step means the dealer waits for the player or for more seats, so further steps
      // would change nothing.
      if (dealer_->Step() < 0) return false;
    }
    return false;
  }

  std::vector<uint16_t> TypesFrom(size_t from) const {
    std::vector<uint16_t> types;
    for (size_t i = from; i < sent_.size(); ++i) types.push_back(sent_[i].type);
    return types;
  }

  const cw::Packet* Last(uint16_t type) const {
    // Walks back from the newest packet, returning nullptr when no packet of that type was sent.
    for (size_t i = sent_.size(); i-- > 0;) {
      if (sent_[i].type == type) return &sent_[i];
    }
    return nullptr;
  }

  uint32_t TotalChips() const {
    uint32_t total = 0;
    // Sums through SeatAt, so empty seats add zero.
    for (int s = 0; s < ChinesePokerDealer::kSeats; ++s) total += dealer_->SeatAt(s).chips;
    return total;
  }

  // Seats robots on 0 and 1 and the player on 3, says ready and deals; the player is then to
  // submit (every robot has).
  void DealToPlayer(uint32_t player_chips = 20000) {
    ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", kRobotChips));
    ASSERT_TRUE(dealer_->SeatRobot(1, "Bob", kRobotChips));
    ASSERT_TRUE(dealer_->SeatPlayer(3, "me", player_chips));
    // The first Step opens the table with 2206. The next Step returns -1 because two robots would
    // play and the dealer waits for the unready player.
    ASSERT_TRUE(StepUntil(cw::kPreGameState));
    ASSERT_EQ(dealer_->Step(), -1);
    ASSERT_TRUE(dealer_->WaitingForPlayer());
    ASSERT_GE(dealer_->OnPlayerPacket(cw::kDealReady, {}), 0);
    ASSERT_TRUE(StepUntil(cw::kBuildHandState));
    // The robots submit one per step, and then Step returns -1 before any show-down, waiting for
    // the player's rows.
    ASSERT_FALSE(StepUntil(cw::kBuildShowState));
    ASSERT_TRUE(dealer_->WaitingForPlayer());
  }

  int Submit(uint8_t choice, const Arrangement& rows, uint32_t hand) {
    cw::ClientPacket packet;
    packet.type = cw::kSubmitHand;
    packet.hand = hand;
    packet.choice = choice;
    for (int i = 0; i < 13; ++i) packet.rows[i] = static_cast<uint8_t>(rows[i]);
    // Encodes the packet as the client would, so the dealer's decoding is exercised too.
    return dealer_->OnPlayerPacket(cw::kSubmitHand, cw::EncodeClient(packet));
  }

  std::vector<cw::Packet> sent_;
  std::unique_ptr<ChinesePokerDealer> dealer_;
};

TEST_F(ChinesePokerDealerTest, robots_play_a_hand_with_every_packet_in_order) {
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", kRobotChips));
  ASSERT_TRUE(dealer_->SeatRobot(2, "Cy", kRobotChips));
  const uint32_t before = TotalChips();
  // With no player seated the dealer never waits on anyone, so one StepUntil runs from the
  // pre-game state through the show-down.
  ASSERT_TRUE(StepUntil(cw::kBuildShowState));
  EXPECT_EQ(TypesFrom(0), (std::vector<uint16_t>{cw::kPreGameState, cw::kAlmostStart, cw::kUpdatePlayerFlags,
                                                 cw::kUpdatePlayerFlags, cw::kBuildHandState, cw::kSubmitNotification,
                                                 cw::kSubmitNotification, cw::kBuildShowState}));
  const auto deal = cw::DecodeBuildHandState(Last(cw::kBuildHandState)->bytes);
  ASSERT_TRUE(deal.has_value());
  EXPECT_EQ(deal->hand, 100u);
  // Robots on seats 0 and 2 set bits 0 and 2.
  EXPECT_EQ(deal->sitting_in, 0b0101);
  EXPECT_EQ(deal->counts, (cw::SeatBytes{13, 0, 13, 0}));
  cw::Cards none;
  none.fill(cw::kNoCard);
  // No player is dealt in, so the deal shows no own cards.
  EXPECT_EQ(deal->own_cards, none);

  const auto show = cw::DecodeBuildShowState(Last(cw::kBuildShowState)->bytes);
  ASSERT_TRUE(show.has_value());
  EXPECT_EQ(show->sitting_in, 0b0101);
  // Rows are the cards dealt, laid out legally; nobody else has rows.
  for (int seat : {0, 2}) {
    Arrangement rows{};
    for (int i = 0; i < 13; ++i) rows[i] = static_cast<Card>(show->rows[seat][i]);
    std::vector<Card> laid(rows.begin(), rows.end()), dealt = dealer_->CardsOf(seat);
    std::sort(laid.begin(), laid.end());
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(laid, dealt);
    EXPECT_FALSE(Fouled(rows));
    EXPECT_FALSE(show->texts[seat][0].empty());
  }
  EXPECT_EQ(show->rows[1], none);
  // What one seat lost the other won, less the house take; the balances say the same.
  EXPECT_EQ(show->results[0] + show->results[2] + static_cast<int32_t>(show->house_take), 0);
  // The loser's negative result, the winner's raked gain and the rake sum to zero. The smaller
  // result is the loser's, which is not raked, so it stays a whole number of units.
  EXPECT_EQ(std::min(show->results[0], show->results[2]) % static_cast<int32_t>(kUnit), 0);  // whole units paid
  // Chips leave the seats only as the house take.
  EXPECT_EQ(TotalChips() + show->house_take, before);
  EXPECT_EQ(show->balances[0], dealer_->ChipsAt(0));

  // The next hand follows after a countdown, with no pre-game state between.
  const size_t next = sent_.size();
  ASSERT_TRUE(StepUntil(cw::kBuildHandState));
  // Two robots still play, so the next Step counts down at once instead of sending 2206.
  EXPECT_EQ(TypesFrom(next).front(), cw::kAlmostStart);
  // Hand numbers rise by one per deal.
  EXPECT_EQ(cw::DecodeBuildHandState(Last(cw::kBuildHandState)->bytes)->hand, 101u);
}

TEST_F(ChinesePokerDealerTest, the_player_is_dealt_in_after_saying_ready_and_the_rows_come_back) {
  DealToPlayer();
  const cw::Packet* reply = Last(cw::kReplyDealReady);
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->bytes, std::vector<uint8_t>{0});
  // The player's seat is in the hand and present before the deal says so.
  const cw::Packet* flags = nullptr;
  for (const cw::Packet& packet : sent_) {
    if (packet.type == cw::kUpdatePlayerFlags && packet.bytes[0] == 3) flags = &packet;
  }
  ASSERT_NE(flags, nullptr);
  // Seat 3 is followed by four bytes ending in 7: the flags Deal sends for a seat that is both in
  // the hand and present. A seat out of the hand and not present reads 1 instead.
  EXPECT_EQ(flags->bytes, (std::vector<uint8_t>{3, 0, 0, 0, 7}));
  const auto deal = cw::DecodeBuildHandState(Last(cw::kBuildHandState)->bytes);
  // Seats 0, 1 and 3 are in the hand.
  EXPECT_EQ(deal->sitting_in, 0b1011);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(deal->own_cards[i], static_cast<uint8_t>(dealer_->CardsOf(3)[i]));

  const Arrangement rows = ArrangeByRule(dealer_->CardsOf(3));
  ASSERT_GE(Submit(cw::kNormal, rows, deal->hand), 0);
  // Hand 100 as four big-endian bytes, then seat 3.
  EXPECT_EQ(Last(cw::kSubmitNotification)->bytes, (std::vector<uint8_t>{0, 0, 0, 100, 3}));
  EXPECT_FALSE(dealer_->WaitingForPlayer());
  ASSERT_TRUE(StepUntil(cw::kBuildShowState));
  const auto show = cw::DecodeBuildShowState(Last(cw::kBuildShowState)->bytes);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(show->rows[3][i], static_cast<uint8_t>(rows[i]));
  // The texts are the ones RowTexts gives for the rows as a normal hand.
  EXPECT_EQ(show->texts[3], (std::array<std::string, 3>{RowTexts({Outcome::kNormal, rows})}));
  // The next hand waits for the player's word again.
  EXPECT_EQ(dealer_->Step(), -1);
  // The show-down cleared the player's ready, so Step returns -1 until a new ready comes.
  EXPECT_TRUE(dealer_->WaitingForPlayer());
}

// The deal carries the time to build only to a player who has a hand to build: one who watches,
// from the deal or from opening the table while the hand is built, gets no clock.
TEST_F(ChinesePokerDealerTest, the_building_clock_goes_only_to_a_player_dealt_in) {
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", kRobotChips));
  ASSERT_TRUE(dealer_->SeatRobot(2, "Cy", kRobotChips));
  ASSERT_TRUE(StepUntil(cw::kBuildHandState));
  // Only robots are dealt in; no player builds, so the deal carries 0 seconds.
  EXPECT_EQ(cw::DecodeBuildHandState(Last(cw::kBuildHandState)->bytes)->seconds, 0u) << "watching the deal";
  const size_t from = sent_.size();
  // Joining mid-build re-sends the deal, still with no clock for a seat that is not dealt in.
  dealer_->OnPlayerJoined();
  ASSERT_NE(Last(cw::kBuildHandState), nullptr);
  ASSERT_GT(sent_.size(), from);
  EXPECT_EQ(cw::DecodeBuildHandState(Last(cw::kBuildHandState)->bytes)->seconds, 0u) << "opened while building";

  Reset();
  DealToPlayer();
  // A dealt-in player gets decision_seconds, 60 by default.
  EXPECT_EQ(cw::DecodeBuildHandState(Last(cw::kBuildHandState)->bytes)->seconds, Config().decision_seconds)
      << "dealt in";
}

TEST_F(ChinesePokerDealerTest, the_player_s_choice_decides_the_hand_s_outcome) {
  enum class Layout { kLegal, kSwapped, kNatural, kSurrender, kNotDealt };
  const struct {
    const char* name;
    Layout submit;
    bool error;
    const char* front_text_ends;
  } rows[] = {
      {"a legal layout", Layout::kLegal, false, ""},
      {"the back row in the middle", Layout::kSwapped, false, " (foul)"},
      {"a natural not held", Layout::kNatural, false, " (foul)"},
      {"a surrender", Layout::kSurrender, false, "Surrendered"},
      {"cards that were not dealt", Layout::kNotDealt, true, "Surrendered"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Reset();
    DealToPlayer();
    const std::vector<Card> cards = dealer_->CardsOf(3);
    Arrangement rows_sent = ArrangeByRule(cards);
    uint8_t choice = cw::kNormal;
    switch (row.submit) {
      case Layout::kLegal: break;
      case Layout::kSwapped: {
        const std::array<HandValue, 3> values = RowValues(rows_sent);
        // The swap fouls only if the back row outranks the middle row, so the fixed seed must give
        // such a deal.
        ASSERT_GT(values[kBack], values[kMiddle]) << "the deal must have a back row above its middle row";
        // Indices 3..7 are the middle row and 8..12 the back row. Swapping the two ranges puts the
        // back row in the middle.
        std::swap_ranges(rows_sent.begin() + 3, rows_sent.begin() + 8, rows_sent.begin() + 8);
        break;
      }
      case Layout::kNatural:
        // A declared natural is a foul only if the deal holds none, so the seed must give no
        // natural.
        ASSERT_EQ(NaturalName(cards), "");
        choice = cw::kNatural;
        break;
      case Layout::kSurrender: choice = cw::kSurrender; break;
      case Layout::kNotDealt:
        // There are still thirteen cards, but as a multiset they differ from the deal. The dealer
        // answers this with 2205 and scores a surrender.
        rows_sent[0] = rows_sent[1];  // one card twice, one missing
        break;
    }
    ASSERT_GE(Submit(choice, rows_sent, dealer_->HandNumber()), 0);
    // Only the wrong-cards case draws the error; a plain surrender does not.
    EXPECT_EQ(Last(cw::kServerError) != nullptr, row.error);
    ASSERT_TRUE(StepUntil(cw::kBuildShowState));
    const auto show = cw::DecodeBuildShowState(Last(cw::kBuildShowState)->bytes);
    const std::string front = show->texts[3][0];
    const std::string ending = row.front_text_ends;
    EXPECT_TRUE(front.size() >= ending.size() && front.compare(front.size() - ending.size(), ending.size(), ending) == 0)
        << front;
    if (row.submit == Layout::kLegal) {
      EXPECT_EQ(front.find("(foul)"), std::string::npos) << front;
    }
    if (ending == "Surrendered") {
      // A surrender loses two units to each of the two robots: -2 * 2 * 100 = -400.
      EXPECT_EQ(show->results[3], -2 * 2 * static_cast<int32_t>(kUnit));
    }
  }
}

TEST_F(ChinesePokerDealerTest, a_submit_for_another_hand_or_after_the_first_is_ignored) {
  DealToPlayer();
  const Arrangement rows = ArrangeByRule(dealer_->CardsOf(3));
  const size_t before = sent_.size();
  // A stale hand number is ignored: no packet is sent, and the dealer still waits for this hand.
  EXPECT_EQ(Submit(cw::kNormal, rows, dealer_->HandNumber() - 1), -1);
  EXPECT_EQ(sent_.size(), before);
  EXPECT_TRUE(dealer_->WaitingForPlayer());
  ASSERT_GE(Submit(cw::kNormal, rows, dealer_->HandNumber()), 0);
  const size_t after = sent_.size();
  // A second submit for the same hand, even a surrender, is ignored.
  EXPECT_EQ(Submit(cw::kSurrender, rows, dealer_->HandNumber()), -1);
  EXPECT_EQ(sent_.size(), after);
}

// The ready after a show-down runs on the table's clock; the one of a pre-game state shows none,
// so only the first is given up for the player.
TEST_F(ChinesePokerDealerTest, a_player_who_does_not_say_ready_sits_out_the_next_hand) {
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", kRobotChips));
  ASSERT_TRUE(dealer_->SeatRobot(1, "Bob", kRobotChips));
  ASSERT_TRUE(dealer_->SeatPlayer(2, "me", 20000));
  ASSERT_TRUE(StepUntil(cw::kPreGameState));
  ASSERT_TRUE(dealer_->WaitingForPlayer());
  // At the pre-game state the timeout returns -1 and sends no 2210, so the player is still
  // awaited.
  EXPECT_LT(dealer_->ActForPlayerOnTimeout(), 0) << "no clock ran out at the pre-game state";
  EXPECT_EQ(Last(cw::kCancelAutoReady), nullptr);
  EXPECT_TRUE(dealer_->WaitingForPlayer());
  // The player says ready, runs out of time building (the robots' layout) and at the show-down.
  ASSERT_GE(dealer_->OnPlayerPacket(cw::kDealReady, {}), 0);
  ASSERT_TRUE(StepUntil(cw::kBuildHandState));
  ASSERT_FALSE(StepUntil(cw::kBuildShowState));
  ASSERT_TRUE(dealer_->WaitingForPlayer());
  // Running out of time while building submits for the player, and the show-down follows.
  ASSERT_GE(dealer_->ActForPlayerOnTimeout(), 0);
  ASSERT_TRUE(StepUntil(cw::kBuildShowState));
  ASSERT_TRUE(dealer_->WaitingForPlayer());
  // Running out of time after the show-down sits the player out, sends 2210 and ends the wait.
  ASSERT_GE(dealer_->ActForPlayerOnTimeout(), 0);
  EXPECT_NE(Last(cw::kCancelAutoReady), nullptr);
  EXPECT_FALSE(dealer_->WaitingForPlayer());
  ASSERT_TRUE(StepUntil(cw::kBuildHandState));
  const auto deal = cw::DecodeBuildHandState(Last(cw::kBuildHandState)->bytes);
  // Only the robots on seats 0 and 1 are dealt in.
  EXPECT_EQ(deal->sitting_in, 0b0011);
  EXPECT_EQ(deal->own_cards[0], cw::kNoCard);
  const cw::Packet* flags = nullptr;
  for (const cw::Packet& packet : sent_) {
    if (packet.type == cw::kUpdatePlayerFlags && packet.bytes[0] == 2) flags = &packet;
  }
  ASSERT_NE(flags, nullptr);
  EXPECT_EQ(flags->bytes, (std::vector<uint8_t>{2, 0, 0, 0, 1}));  // seated, neither in the hand nor present
  // The robots' hand goes on without waiting; saying ready deals the player into the next.
  ASSERT_TRUE(StepUntil(cw::kBuildShowState));
  // The new ready clears sitting out, so the next deal includes seat 2.
  ASSERT_GE(dealer_->OnPlayerPacket(cw::kDealReady, {}), 0);
  ASSERT_TRUE(StepUntil(cw::kBuildHandState));
  EXPECT_EQ(cw::DecodeBuildHandState(Last(cw::kBuildHandState)->bytes)->sitting_in, 0b0111);
}

TEST_F(ChinesePokerDealerTest, a_player_out_of_time_gets_the_robots_layout) {
  DealToPlayer();
  ASSERT_GE(dealer_->ActForPlayerOnTimeout(), 0);
  // The timeout's submission shows in 2204 as seat 3.
  EXPECT_EQ(Last(cw::kSubmitNotification)->bytes.back(), 3);
  ASSERT_TRUE(StepUntil(cw::kBuildShowState));
  const auto show = cw::DecodeBuildShowState(Last(cw::kBuildShowState)->bytes);
  Arrangement rows{};
  for (int i = 0; i < 13; ++i) rows[i] = static_cast<Card>(show->rows[3][i]);
  // The rows shown are exactly ArrangeByRule of the dealt cards.
  EXPECT_EQ(rows, ArrangeByRule(dealer_->CardsOf(3)));
}

// Leaving a hand before its show-down surrenders it, whether the rows were sent or not: the
// player pays two units to each robot at once, and the show-down is the robots' alone.
TEST_F(ChinesePokerDealerTest, leaving_before_the_show_down_pays_the_surrender_at_once) {
  enum class Before { kNothing, kLegalRows, kNatural, kSurrender };
  const struct {
    const char* name;
    Before sent;
  } cases[] = {
      {"while building", Before::kNothing},
      {"after submitting legal rows", Before::kLegalRows},
      {"after declaring a natural", Before::kNatural},
      {"after surrendering", Before::kSurrender},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // A 20000-cent stack is far above what a surrender costs, so the cap on payments never applies
    // here.
    DealToPlayer(20000);
    const Arrangement rows = ArrangeByRule(dealer_->CardsOf(3));
    switch (c.sent) {
      case Before::kNothing: break;
      case Before::kLegalRows: ASSERT_GE(Submit(cw::kNormal, rows, dealer_->HandNumber()), 0); break;
      case Before::kNatural: ASSERT_GE(Submit(cw::kNatural, rows, dealer_->HandNumber()), 0); break;
      case Before::kSurrender: ASSERT_GE(Submit(cw::kSurrender, rows, dealer_->HandNumber()), 0); break;
    }
    // Taken before the player leaves. The rake and the robots' winnings only move chips within
    // this total, so it must later fall by exactly what the player took away.
    const int64_t accounted = dealer_->AccountedCents();
    const uint32_t ann = dealer_->ChipsAt(0), bob = dealer_->ChipsAt(1);
    // The player pays two units to each of two robots: 20000 - 400 = 19600.
    EXPECT_EQ(dealer_->UnseatPlayer(), 20000u - 2 * 2 * kUnit);
    EXPECT_EQ(dealer_->ChipsAt(0), ann + 2 * kUnit);
    EXPECT_EQ(dealer_->ChipsAt(1), bob + 2 * kUnit);
    EXPECT_EQ(dealer_->PlayerSeat(), -1);
    EXPECT_FALSE(dealer_->SeatAt(3).occupied);
    ASSERT_TRUE(StepUntil(cw::kBuildShowState));
    const auto show = cw::DecodeBuildShowState(Last(cw::kBuildShowState)->bytes);
    EXPECT_EQ(show->sitting_in, 0b0011);
    // The emptied seat is out of the show-down and reports no result.
    EXPECT_EQ(show->results[3], 0);
    // What the robots won from each other is all that moved at the show-down.
    EXPECT_EQ(show->results[0] + show->results[1] + static_cast<int32_t>(show->house_take), 0);
    EXPECT_EQ(dealer_->AccountedCents(), accounted - (20000 - 2 * 2 * kUnit));
  }
}

TEST_F(ChinesePokerDealerTest, ready_is_refused_without_chips_to_play) {
  ASSERT_TRUE(dealer_->SeatRobot(0, "Ann", kRobotChips));
  // Five units is below the six a seat needs to play.
  ASSERT_TRUE(dealer_->SeatPlayer(1, "me", 5 * kUnit));
  ASSERT_TRUE(StepUntil(cw::kPreGameState));
  // The refused ready returns -1 and replies 1.
  EXPECT_EQ(dealer_->OnPlayerPacket(cw::kDealReady, {}), -1);
  EXPECT_EQ(Last(cw::kReplyDealReady)->bytes, std::vector<uint8_t>{1});
  // One robot alone does not play.
  EXPECT_FALSE(StepUntil(cw::kAlmostStart));
}

}  // namespace
}  // namespace chinese_poker
