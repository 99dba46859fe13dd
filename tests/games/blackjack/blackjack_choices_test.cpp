// The player's choices at the Black Jack table that are not clicks: the chat line, automatic
// play, the option bar ticked before the turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cclient/table/table_packets.h"
#include "tests/games/blackjack/blackjack_table_fixture.h"

using namespace blackjack_table_test;

namespace {

constexpr uint32_t kHand = 80;

void Type(BlackJackClass* game, const std::string& text) {
  for (const char c : text) game->OnChar(static_cast<unsigned char>(c));
  game->OnChar(13);
}

uint8_t CodeOf(const SentPacket& sent) {
  const auto packet = blackjack_wire::DecodeClient(blackjack_wire::kResponse, {sent.payload.begin() + 4, sent.payload.end()});
  return packet.has_value() ? packet->code : 0;
}

}  // namespace

TEST_F(BlackJackTableTest, auto_play_is_toggled_from_the_chat_line_and_never_said) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  Type(game, "auto play");
  EXPECT_TRUE(game->AutoPlay());
  EXPECT_TRUE(Sent(PACKETTYPE_TABLECHATMESSAGE).empty()) << "no chat line for it";
  Type(game, "good luck");
  ASSERT_EQ(Sent(PACKETTYPE_TABLECHATMESSAGE).size(), 1u);
  const std::vector<uint8_t> chat = Sent(PACKETTYPE_TABLECHATMESSAGE)[0].payload;
  EXPECT_EQ(std::string(chat.begin() + 4, chat.end() - 1), "good luck");
  Type(game, "auto play");
  EXPECT_FALSE(game->AutoPlay());
  Type(game, "");
  EXPECT_EQ(Sent(PACKETTYPE_TABLECHATMESSAGE).size(), 1u) << "an empty line is not sent";
}

// With automatic play on, each turn of mine is answered a second later with one of the allowed
// decisions only.
TEST_F(BlackJackTableTest, automatic_play_answers_each_turn_with_an_allowed_decision) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  Type(game, "auto play");
  FeedPacket(bw::Encode(NewGame(kHand)));
  bw::Action dealt = DealOf(kHand, {C(9), S(7)}, C(6));
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);
  const struct {
    uint32_t allowed;
    std::vector<uint8_t> codes;
  } turns[] = {
      {bw::kAllowStand | bw::kAllowHit, {bw::kStand, bw::kHit}},
      {bw::kAllowHit, {bw::kHit}},
      {bw::kAllowStand | bw::kAllowDouble | bw::kAllowSplit, {bw::kStand, bw::kDouble, bw::kSplit}},
  };
  for (int round = 0; round < 8; ++round) {
    for (const auto& turn : turns) {
      bw::Action mine = ActionOf(kHand);
      mine.dealer = dealt.dealer;
      mine.cards = dealt.cards;
      mine.turn_seat = kMySeat;
      mine.allowed = turn.allowed;
      mine.decision_seconds = 20;
      const size_t before = Sent(bw::kResponse).size();
      FeedPacket(bw::Encode(mine));
      for (int frame = 0; frame < 20; ++frame) Frame();  // 0.8 s: not yet
      EXPECT_EQ(Sent(bw::kResponse).size(), before);
      for (int frame = 0; frame < 10; ++frame) Frame();
      ASSERT_EQ(Sent(bw::kResponse).size(), before + 1) << "answered after a second";
      const uint8_t code = CodeOf(Sent(bw::kResponse).back());
      EXPECT_NE(std::find(turn.codes.begin(), turn.codes.end(), code), turn.codes.end()) << int(code);
    }
  }
}

// An option ticked on the option bar during another player's turn is sent as soon as the turn is
// mine, when it is still allowed; otherwise the bars are offered.
TEST_F(BlackJackTableTest, an_option_ticked_before_the_turn_is_sent_when_the_turn_comes) {
  const bw::Action dealt = DealWhileTheRobotActs(kHand, {C(9), S(7)}, C(6));
  BlackJackClass* game = BlackJack();
  ASSERT_TRUE(game->OptionBar().IsOptionEnabled(BJOPTION_STAND));
  EXPECT_FALSE(game->OptionBar().IsOptionEnabled(BJOPTION_DOUBLE));
  // The option bar at (143, 493): "Stand" at x 196 inside it.
  ClickAt({143 + 196 + 6, 493 + 4 + 6});
  ASSERT_EQ(game->OptionBar().GetSelectedOption(), BJOPTION_STAND);

  bw::Action mine = ActionOf(kHand);
  mine.dealer = dealt.dealer;
  mine.cards = dealt.cards;
  mine.previous_seat = kRobotSeat;
  mine.previous_action = bw::kStand;
  mine.turn_seat = kMySeat;
  mine.allowed = bw::kAllowStand | bw::kAllowHit;
  FeedPacket(bw::Encode(mine));
  RunUntilIdle();
  ASSERT_EQ(Sent(bw::kResponse).size(), 1u);
  EXPECT_EQ(CodeOf(Sent(bw::kResponse)[0]), bw::kStand);
  Settle();
  EXPECT_NE(game->Bar(BJBAR_STAND).GetY(), 464) << "no bars: the choice went out";
}

// A turn of mine that follows the last one while its bars still slide out brings the bars the new
// packet allows back in.
TEST_F(BlackJackTableTest, a_turn_that_follows_within_the_bars_slide_still_shows_its_bars) {
  OpenTable(true);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  bw::Action mine = DealOf(kHand, {C(9), S(7)}, C(6));
  mine.turn_seat = kMySeat;
  mine.allowed = bw::kAllowStand | bw::kAllowHit;
  FeedPacket(bw::Encode(mine));
  ASSERT_GE(RunUntilIdle(), 0);
  Settle();
  ASSERT_EQ(game->Bar(BJBAR_HIT).GetY(), 464);
  bw::Action again = ActionOf(kHand);
  again.dealer = mine.dealer;
  again.cards = mine.cards;
  again.turn_seat = kMySeat;
  again.allowed = bw::kAllowStand;
  FeedPacket(bw::Encode(again));
  Frame();
  Frame();
  Settle();
  EXPECT_EQ(game->Bar(BJBAR_STAND).GetY(), 464);
  EXPECT_TRUE(game->Bar(BJBAR_STAND).IsButtonShown(BJBUTTON_STAND));
  EXPECT_NE(game->Bar(BJBAR_HIT).GetY(), 464) << "hit is no longer allowed";
}
