/*
 * Checks the wire layout against fixed byte counts and offsets, and checks that Decode returns
 * what Encode wrote. The first test round-trips both large server packets, including a cut text,
 * negative results and a payload one byte short. The second checks each small packet's type and
 * length from a table. The third checks that client packets decode only at their exact length and
 * only for types the client sends.
 */
#include "tests/server/dealer/chinese_poker/chinese_poker_wire.h"

#include <gtest/gtest.h>

namespace chinese_poker_wire {
namespace {

TEST(ChinesePokerWire, deal_and_show_down_have_their_sizes_and_read_back) {
  BuildHandState deal;
  deal.hand = 0x11223344;
  deal.dealer_seat = 3;
  deal.sitting_in = 0x0D;
  deal.options = kSurrenderAllowed;
  deal.counts = {13, 0, 13, 13};
  for (int i = 0; i < kCards; ++i) deal.own_cards[i] = static_cast<uint8_t>(40 + i % 12);
  // 0xFFFFFFFF checks that all four bytes of a balance survive the round trip.
  deal.balances = {1, 2, 3, 0xFFFFFFFF};
  deal.seconds = 60;
  const Packet dealt = Encode(deal);
  EXPECT_EQ(dealt.type, kBuildHandState);
  // 4 for the hand, 3 single bytes, 4 counts, 13 cards, 16 for balances and 4 for seconds.
  ASSERT_EQ(dealt.bytes.size(), 44u);
  EXPECT_EQ(dealt.bytes[0], 0x11);
  EXPECT_EQ(dealt.bytes[6], kSurrenderAllowed);
  EXPECT_EQ(dealt.bytes[11], 40);  // the own cards start at 11
  const auto back = DecodeBuildHandState(dealt.bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->own_cards, deal.own_cards);
  EXPECT_EQ(back->balances, deal.balances);
  EXPECT_EQ(back->seconds, 60u);

  BuildShowState show;
  show.hand = 5;
  show.rows[1].fill(kNoCard);
  show.rows[2][12] = 51;
  show.texts[0] = {"Pair", "a text of thirty characters...", ""};
  show.results = {-300, 100, 200, 0};
  show.house_take = 15;
  const Packet shown = Encode(show);
  EXPECT_EQ(shown.type, kBuildShowState);
  // 10 header bytes, 52 card bytes, 288 text bytes (4 seats × 3 × 24), 16 for balances, 16 for
  // results, and 8 for seconds and house take.
  ASSERT_EQ(shown.bytes.size(), 390u);
  EXPECT_EQ(shown.bytes[10 + 13 + 0], kNoCard);  // seat 1's rows start at 23
  EXPECT_EQ(shown.bytes[62 + 24 + 22], 'c');     // a long text keeps 23 characters and a NUL
  EXPECT_EQ(shown.bytes[62 + 24 + 23], 0);
  const auto read = DecodeBuildShowState(shown.bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->texts[0][1], "a text of thirty charac");
  EXPECT_EQ(read->results, show.results);
  EXPECT_EQ(read->house_take, 15u);
  // One byte short makes the last U32 read fail, so nothing is returned.
  EXPECT_FALSE(DecodeBuildShowState(std::vector<uint8_t>(389, 0)).has_value());
}

TEST(ChinesePokerWire, small_packets_have_their_sizes) {
  // Expected lengths: a hand with a seat or code is 4+1, the pre-game state is 1+16, seat flags
  // are 1+4, and the cancel packet has no payload.
  const struct {
    Packet packet;
    uint16_t type;
    size_t size;
  } rows[] = {
      {EncodeSubmitNotification(1, 2), kSubmitNotification, 5},
      {EncodeServerError(1, 2), kServerError, 5},
      {EncodePreGameState(1, {}), kPreGameState, 17},
      {EncodeReplyDealReady(0), kReplyDealReady, 1},
      {EncodeAlmostStart(3), kAlmostStart, 5},
      {EncodeCancelAutoReady(), kCancelAutoReady, 0},
      {EncodeSeatFlags(2, 7), kUpdatePlayerFlags, 5},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.packet.type, row.type);
    EXPECT_EQ(row.packet.bytes.size(), row.size) << row.type;
  }
}

TEST(ChinesePokerWire, client_packets_are_read_only_at_their_sizes) {
  ClientPacket submit;
  submit.type = kSubmitHand;
  submit.hand = 77;
  submit.choice = kNatural;
  submit.rows.fill(kNoCard);
  submit.rows[12] = 9;
  const std::vector<uint8_t> bytes = EncodeClient(submit);
  // 4 for the hand, 1 for the choice and 13 cards.
  ASSERT_EQ(bytes.size(), 18u);
  const auto read = DecodeClient(kSubmitHand, bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->hand, 77u);
  EXPECT_EQ(read->choice, kNatural);
  EXPECT_EQ(read->rows, submit.rows);

  // Payloads one byte short and one byte long are both refused.
  EXPECT_FALSE(DecodeClient(kSubmitHand, std::vector<uint8_t>(17, 0)).has_value());
  EXPECT_FALSE(DecodeClient(kSubmitHand, std::vector<uint8_t>(19, 0)).has_value());
  EXPECT_TRUE(DecodeClient(kDealReady, {}).has_value());
  EXPECT_FALSE(DecodeClient(kDealReady, {0}).has_value());
  EXPECT_TRUE(DecodeClient(kSitOut, {}).has_value());
  // A server packet type is refused even with an empty payload.
  EXPECT_FALSE(DecodeClient(kBuildHandState, {}).has_value());
}

}  // namespace
}  // namespace chinese_poker_wire
