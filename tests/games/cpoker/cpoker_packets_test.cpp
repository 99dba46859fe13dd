/*
 * Checks the Chinese Poker packet reader CPoker_ReadPacket and the table-id payload builder.
 * Payloads are built with the Bytes helper in big-endian order. Each is fed at its exact length,
 * one byte longer and one byte shorter. The reader returns 0 and fills the CPokerPacket variant
 * when it accepts a payload, or returns 1 and leaves the variant holding std::monostate. The field
 * tests check that each struct field is read from its offset, including signed results, 24-byte
 * texts cut to 23 characters, and the trailing bytes that only the almost-start packet tolerates.
 */
#include "cclient/games/cpoker/cpoker_packets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/temp_program_folder.h"

namespace {

// Builds a payload byte by byte. Each appender returns the builder so calls chain, as in
// Bytes().U32(9).U8(7).
struct Bytes {
  std::vector<uint8_t> data;
  Bytes& U8(uint8_t value) {
    data.push_back(value);
    return *this;
  }
  Bytes& U32(uint32_t value) {
    // Writes the most significant byte first, so 0x01020304 becomes 01 02 03 04, the order the
    // reader decodes.
    for (int shift = 24; shift >= 0; shift -= 8) data.push_back(static_cast<uint8_t>(value >> shift));
    return *this;
  }
  Bytes& Fill(size_t count, uint8_t value) {
    data.insert(data.end(), count, value);
    return *this;
  }
};

// Each row gives a type, its exact payload size, and whether a longer payload is still accepted;
// only the almost-start row accepts one.
TEST(CPokerPackets, each_type_takes_its_exact_size_and_almost_start_at_least_five) {
  const TempProgramFolder folder;  // the reader's log lands there
  const struct {
    uint32_t type;
    uint32_t size;
    bool longer_accepted;
  } rows[] = {
      {PACKETTYPE_CPOKERBUILDHANDSTATE, 44, false}, {PACKETTYPE_CPOKERBUILDSHOWSTATE, 390, false},
      {PACKETTYPE_CPOKERSUBMITNOTIFICATION, 5, false}, {PACKETTYPE_CPOKERSERVERERROR, 5, false},
      {PACKETTYPE_PREGAMESTATE, 17, false},            {PACKETTYPE_CPOKERREPLYDEALREADY, 1, false},
      {PACKETTYPE_CPOKERALMOSTSTART, 5, true},         {PACKETTYPE_CPOKERCANCELAUTOREADY, 0, false},
  };
  for (const auto& row : rows) {
    // One spare zero byte, so the size + 1 read stays inside the buffer.
    const std::vector<uint8_t> payload(row.size + 1, 0);
    CPokerPacket packet;
    EXPECT_EQ(CPoker_ReadPacket(row.type, payload.data(), row.size, &packet), 0) << row.type;
    // An accepted payload must leave a concrete alternative in the variant, not std::monostate.
    EXPECT_FALSE(std::holds_alternative<std::monostate>(packet)) << row.type;
    EXPECT_EQ(CPoker_ReadPacket(row.type, payload.data(), row.size + 1, &packet), row.longer_accepted ? 0 : 1)
        << row.type;
    // Skipped for the zero-size row, where size - 1 on the unsigned size would wrap to the largest
    // uint32_t.
    if (row.size > 0) {
      EXPECT_EQ(CPoker_ReadPacket(row.type, payload.data(), row.size - 1, &packet), 1) << row.type;
      // A refused read empties the variant even though the exact read just before had filled it.
      EXPECT_TRUE(std::holds_alternative<std::monostate>(packet)) << row.type;
    }
  }
  // The client's own packet types and types outside the table are unknown to the reader.
  for (const uint32_t type : {2199u, PACKETTYPE_CPOKERSUBMITHAND, PACKETTYPE_CPOKERDEALREADY,
                              PACKETTYPE_CPOKERSITOUT, 2211u}) {
    // 400 bytes covers the largest size tried, 390, so only the type decides the refusal.
    const std::vector<uint8_t> payload(400, 0);
    CPokerPacket packet;
    for (const uint32_t size : {0u, 5u, 44u, 390u}) {
      EXPECT_EQ(CPoker_ReadPacket(type, payload.data(), size, &packet), 1) << type << " " << size;
    }
  }
}

TEST(CPokerPackets, build_hand_state_fields_at_their_offsets) {
  Bytes bytes;
  // Hand number, dealer seat, sitting-in mask and options take 7 bytes. Four counts, 13 cards,
  // four balances and the seconds follow, for 7 + 4 + 13 + 16 + 4 = 44.
  bytes.U32(0x01020304).U8(2).U8(0x0B).U8(1);
  // A count of 200 comes back unchanged, because the reader does no range check on it.
  for (uint8_t count : {13, 0, 13, 200}) bytes.U8(count);
  // Cards 51 down to 39, so own_cards[12] is 51 - 12 = 39.
  for (uint8_t card = 0; card < 13; ++card) bytes.U8(static_cast<uint8_t>(51 - card));
  // 0x80000000 checks that the balances stay unsigned rather than turning negative.
  for (uint32_t balance : {100u, 0x80000000u, 3u, 4u}) bytes.U32(balance);
  bytes.U32(45);
  ASSERT_EQ(bytes.data.size(), 44u);
  CPokerPacket packet;
  ASSERT_EQ(CPoker_ReadPacket(PACKETTYPE_CPOKERBUILDHANDSTATE, bytes.data.data(), 44, &packet), 0);
  const auto& state = std::get<CPokerBuildHandState>(packet);
  EXPECT_EQ(state.hand_number, 0x01020304u);
  EXPECT_EQ(state.dealer_seat, 2);
  EXPECT_EQ(state.sitting_in_mask, 0x0B);
  EXPECT_EQ(state.options, 1);
  EXPECT_EQ(state.counts[3], 200);
  EXPECT_EQ(state.own_cards[0], 51);
  EXPECT_EQ(state.own_cards[12], 39);
  EXPECT_EQ(state.balances[1], 0x80000000u);
  EXPECT_EQ(state.balances[3], 4u);
  EXPECT_EQ(state.seconds, 45u);
}

TEST(CPokerPackets, build_show_state_cuts_each_row_text_to_23_characters) {
  Bytes bytes;
  // Hand 77, dealer 1 and mask 0x0F, then four counts and 4 × 13 row cards, put 62 bytes before
  // the texts.
  bytes.U32(77).U8(1).U8(0x0F);
  for (uint8_t count : {13, 13, 13, 13}) bytes.U8(count);
  for (int seat = 0; seat < 4; ++seat) {
    for (uint8_t card = 0; card < 13; ++card) bytes.U8(static_cast<uint8_t>(13 * seat + card));
  }
  // Seat 0's front text fills all 24 bytes; its middle text is short; seat 3's back text ends
  // the block.
  const char* texts[4][3] = {{"ABCDEFGHIJKLMNOPQRSTUVWX", "Pair", ""},
                             {"", "", ""},
                             {"", "", ""},
                             {"", "", "Straight Flush foul....."}};
  for (auto& seat : texts) {
    for (const char* text : seat) {
      // Zero-filled, so short texts are padded with NULs; the 24-letter text has no terminator at
      // all.
      char field[24] = {};
      std::memcpy(field, text, std::strlen(text));
      bytes.data.insert(bytes.data.end(), field, field + 24);
    }
  }
  for (uint32_t balance : {1000u, 2000u, 3000u, 4000u}) bytes.U32(balance);
  // Negative results are written as their two's-complement bit pattern and must come back as
  // signed values.
  for (int32_t result : {-600, 200, 0, 400}) bytes.U32(static_cast<uint32_t>(result));
  // Seconds, then the house take.
  bytes.U32(15).U32(35);
  // 62 + 4 × 3 × 24 text bytes + 16 balance bytes + 16 result bytes + 8 = 390.
  ASSERT_EQ(bytes.data.size(), 390u);

  CPokerPacket packet;
  ASSERT_EQ(CPoker_ReadPacket(PACKETTYPE_CPOKERBUILDSHOWSTATE, bytes.data.data(), 390, &packet), 0);
  const auto& show = std::get<CPokerBuildShowState>(packet);
  EXPECT_EQ(show.hand_number, 77u);
  EXPECT_EQ(show.sitting_in_mask, 0x0F);
  EXPECT_EQ(show.rows[2][0], 26);
  EXPECT_EQ(show.rows[3][12], 51);
  // The 24th byte is dropped, so the field holds 23 characters and a terminator.
  EXPECT_EQ(std::string(show.texts[0][0]), "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_EQ(std::string(show.texts[0][1]), "Pair");
  EXPECT_EQ(std::string(show.texts[3][2]), "Straight Flush foul....");
  EXPECT_EQ(show.balances[3], 4000u);
  EXPECT_EQ(show.results[0], -600);
  EXPECT_EQ(show.results[3], 400);
  EXPECT_EQ(show.seconds, 15u);
  EXPECT_EQ(show.house_take, 35u);
}

TEST(CPokerPackets, small_packets_read_their_fields) {
  CPokerPacket packet;
  const Bytes notice = Bytes().U32(9).U8(7);
  ASSERT_EQ(CPoker_ReadPacket(PACKETTYPE_CPOKERSUBMITNOTIFICATION, notice.data.data(), 5, &packet), 0);
  EXPECT_EQ(std::get<CPokerSubmitNotification>(packet).hand_number, 9u);
  EXPECT_EQ(std::get<CPokerSubmitNotification>(packet).seat, 7);

  const Bytes pregame = Bytes().U8(3).U32(10).U32(20).U32(30).U32(40);
  ASSERT_EQ(CPoker_ReadPacket(PACKETTYPE_PREGAMESTATE, pregame.data.data(), 17, &packet), 0);
  EXPECT_EQ(std::get<CPokerPreGameState>(packet).dealer_seat, 3);
  EXPECT_EQ(std::get<CPokerPreGameState>(packet).balances[2], 30u);

  // Seconds 12, one byte, and six filler bytes make 11 bytes in all. That is above the minimum of
  // 5, and the extra bytes are ignored.
  const Bytes almost = Bytes().U32(12).U8(0).Fill(6, 0xEE);
  ASSERT_EQ(CPoker_ReadPacket(PACKETTYPE_CPOKERALMOSTSTART, almost.data.data(), 11, &packet), 0);
  EXPECT_EQ(std::get<CPokerAlmostStart>(packet).seconds, 12u);
}

TEST(CPokerPackets, table_id_payload_is_four_bytes) {
  // The id is written big-endian, like the other 32-bit fields.
  EXPECT_EQ(CPoker_TableIdPayload(0x0A0B0C0D), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0x0D}));
}

}  // namespace
