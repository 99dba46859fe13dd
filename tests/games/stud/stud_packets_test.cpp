// The Stud packets: the size rules with their log lines and the layout flag, the status and mask
// decoders, and the exact bytes of every packet the client sends.
#include "cclient/games/stud/stud_packets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cclient/games/kit/game_log.h"
#include "tests/server/dealer/stud/stud_wire.h"

namespace sw = stud_wire;

namespace {

// The outcome of one parse: whether a record came back, and the log lines written during that call
// only.
struct Parsed {
  bool accepted = false;
  std::vector<std::string> lines;
};

// Each test shares one log and one layout flag through this fixture, so a parse can see the flag
// that earlier parses in the same test left behind.
class StudPacketsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The echo hands every log line to the callback with &lines_ as its context, so each logged
    // line is appended to lines_ as a string.
    log_.SetEcho([](void* context, const char* line) { static_cast<std::vector<std::string>*>(context)->push_back(line); },
                 &lines_);
  }
  // Clears the collected lines first, so Parsed.lines holds only what this one call logged.
  Parsed Parse(uint32_t type, const std::vector<uint8_t>& bytes) {
    lines_.clear();
    Parsed parsed;
    // A packet counts as accepted when Stud_ParsePacket returns a non-null record; the call may
    // also change layout_.
    parsed.accepted = Stud_ParsePacket(type, bytes.data(), static_cast<uint32_t>(bytes.size()), &layout_, &log_) != nullptr;
    parsed.lines = lines_;
    return parsed;
  }
  // A game state that differs only in its round, used to set the layout flag before a collection
  // is parsed.
  std::vector<uint8_t> GameStateOfRound(uint32_t round) {
    sw::GameState state;
    state.hand = 9;
    state.round = round;
    return state.Bytes();
  }
  // Each winner gets seat i, 100 chips, 0 in the third field and no cards, so only the winner
  // count, the round and with_rake change the size.
  static sw::Final FinalOf(uint32_t round, int winners, bool with_rake) {
    sw::Final final;
    final.hand = 9;
    final.round = round;
    final.with_rake = with_rake;
    for (int i = 0; i < winners; ++i) final.winners.push_back(sw::Winner{static_cast<uint8_t>(i), 100, 0, sw::kNoCards});
    return final;
  }

  GameLog log_;
  std::vector<std::string> lines_;
  // Starts at 0, the state before any round has set it; tests assign it directly to fix the
  // starting point.
  uint8_t layout_ = 0;
};

// Every test body is zeros, so only the length is being tested.
std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

}  // namespace

TEST_F(StudPacketsTest, fixed_sizes_refuse_every_other_length_with_their_line) {
  const struct {
    uint32_t type;
    size_t length;
    const char* line;
  } kRows[] = {
      {2900, 5, "SevenCards Error Packet Wrong Size"},
      {2902, 204, "Game State Packet Wrong Size"},
      {2905, 33, "SevenCards Refund Packet Wrong Size"},
      {2907, 8, "SevenCards Option Indicate Packet Wrong Size"},
      {2909, 8, "SevenCards Display I Am Back Packet Wrong Size"},
      {2913, 22, "SevenCards Ask Show Muck packet Wrong Size"},
      {2915, 98, "SevenCards Player Status packet Wrong Size"},
      {2918, 9, "SevenCards Ante Notify Packet Wrong Size"},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.type);
    EXPECT_TRUE(Parse(row.type, Zeros(row.length)).accepted);
    // Each length is tried at zero and one either side; the smallest length here is 5, so length -
    // 1 cannot wrap.
    for (size_t wrong : {size_t{0}, row.length - 1, row.length + 1}) {
      const Parsed parsed = Parse(row.type, Zeros(wrong));
      EXPECT_FALSE(parsed.accepted) << wrong;
      ASSERT_EQ(parsed.lines.size(), 1u);
      EXPECT_EQ(parsed.lines[0], std::string(row.line) + " = " + std::to_string(wrong));
    }
  }
}

TEST_F(StudPacketsTest, types_the_client_sends_or_does_not_know_are_refused_as_unknown) {
  // 2899 and 2400 lie outside the Stud range, and the rest are types the client sends, so the
  // parser treats them all as unknown; the log text is spelled as it stands.
  for (uint32_t type : {2901u, 2906u, 2910u, 2911u, 2912u, 2914u, 2916u, 2917u, 2919u, 2899u, 2400u}) {
    const Parsed parsed = Parse(type, Zeros(8));
    EXPECT_FALSE(parsed.accepted) << type;
    ASSERT_EQ(parsed.lines.size(), 1u);
    EXPECT_EQ(parsed.lines[0], "Unknow packet = " + std::to_string(type));
  }
}

TEST_F(StudPacketsTest, ante_reject_is_queued_whatever_its_length) {
  // 2908 is accepted at 0, 3 and 500 bytes, so no size rule applies to it.
  for (size_t length : {size_t{0}, size_t{3}, size_t{500}}) EXPECT_TRUE(Parse(2908, Zeros(length)).accepted) << length;
}

TEST_F(StudPacketsTest, collection_size_follows_the_layout_flag_the_last_round_set) {
  sw::Collection collection;
  collection.hand = 9;
  collection.round = 3;
  std::vector<uint8_t> plain = collection.Bytes();
  collection.padded = true;
  std::vector<uint8_t> padded = collection.Bytes();
  // The padded form is the plain form plus four bytes: 140 versus 144.
  ASSERT_EQ(plain.size(), 140u);
  ASSERT_EQ(padded.size(), 144u);
  // Before any round both pass (and each sets the flag from its own round: 3 -> 1).
  layout_ = 0;
  EXPECT_TRUE(Parse(2903, padded).accepted);
  layout_ = 0;
  EXPECT_TRUE(Parse(2903, plain).accepted);
  // After a game state of round 1 only 144 passes; its last four bytes are not read.
  ASSERT_TRUE(Parse(2902, GameStateOfRound(1)).accepted);
  EXPECT_EQ(layout_, 2);
  // With flag 2, the 140-byte form is refused.
  EXPECT_FALSE(Parse(2903, plain).accepted);
  // The refused collection carries round 3 and may have moved the flag, so a round-1 game state
  // puts it back at 2 before the padded check.
  ASSERT_TRUE(Parse(2902, GameStateOfRound(1)).accepted);
  // This byte lies in the four trailing bytes, so the padded packet still being accepted shows
  // that they are ignored.
  padded[140] = 0xFF;
  EXPECT_TRUE(Parse(2903, padded).accepted);
  // After round 2 only 140 passes.
  ASSERT_TRUE(Parse(2902, GameStateOfRound(2)).accepted);
  EXPECT_EQ(layout_, 1);
  const Parsed refused = Parse(2903, padded);
  EXPECT_FALSE(refused.accepted);
  ASSERT_EQ(refused.lines.size(), 1u);
  EXPECT_EQ(refused.lines[0], "Seven Collection Packet Wrong Size = 144");
  EXPECT_TRUE(Parse(2903, plain).accepted);
}

TEST_F(StudPacketsTest, layout_flag_is_set_by_a_packet_that_is_then_refused) {
  std::vector<uint8_t> final = FinalOf(1, 2, false).Bytes();  // round 1 but no rake returns: wrong
  // The flag starts at 1 so that its change to 2 can only come from the refused packet's round.
  layout_ = 1;
  EXPECT_FALSE(Parse(2904, final).accepted);
  EXPECT_EQ(layout_, 2);
}

TEST_F(StudPacketsTest, final_tail_is_sized_by_winners_and_the_flag_after_its_own_round) {
  const struct {
    const char* name;
    uint32_t round;
    int winners;
    bool with_rake;
    size_t length;
    bool accepted;
  } kRows[] = {
      {"round 1, two winners with rake returns", 1, 2, true, 179, true},
      {"round 1, two winners without them", 1, 2, false, 171, false},
      {"round 2, two winners", 2, 2, false, 171, true},
      {"round 2, two winners with rake returns", 2, 2, true, 179, false},
      {"no winners", 3, 0, false, 147, true},
      {"four winners", 3, 4, false, 195, true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    const std::vector<uint8_t> bytes = FinalOf(row.round, row.winners, row.with_rake).Bytes();
    // The sizes are 147 bytes for no winners, plus 12 per winner, plus 4 per winner with rake
    // returns. For example, 147 + 2*12 + 2*4 = 179.
    ASSERT_EQ(bytes.size(), row.length);
    // The flag is reset for each row, so acceptance depends only on the round the final carries.
    // Round 1 sets 2 and demands rake returns; rounds 2 and 3 accept none.
    layout_ = 0;
    const Parsed parsed = Parse(2904, bytes);
    EXPECT_EQ(parsed.accepted, row.accepted);
    if (!row.accepted) {
      EXPECT_EQ(parsed.lines.at(0), "SevenCard Finial Packet Wrong size = " + std::to_string(row.length));
    }
  }
}

TEST_F(StudPacketsTest, final_below_the_minimum_and_with_five_winners_is_refused) {
  Parsed parsed = Parse(2904, Zeros(146));
  EXPECT_FALSE(parsed.accepted);
  EXPECT_EQ(parsed.lines.at(0), "SevenCard Final Packet Less Than Minimum Length = 146");
  // Five winners with a tail that fits the size rule: the record has room for four.
  const std::vector<uint8_t> five = FinalOf(3, 5, false).Bytes();
  // 207 bytes fits the size rule for five winners, 147 + 5*12, but the record holds four winners,
  // so the packet is still refused.
  ASSERT_EQ(five.size(), 127u + 5 * 12 + 20);
  parsed = Parse(2904, five);
  EXPECT_FALSE(parsed.accepted);
}

TEST_F(StudPacketsTest, final_record_keeps_rake_returns_only_with_the_flag_at_two) {
  sw::Final final = FinalOf(1, 1, true);
  final.winners[0] = sw::Winner{6, 1500, 40, {12, 25, 38, 51, 11, sw::kNoCard, sw::kNoCard}};
  final.pot_kind = 1;
  final.pots = {100, 200, 300};
  final.house_take = 75;
  final.timer = 9;
  const std::vector<uint8_t> bytes = final.Bytes();
  // The layout flag starts at 0 and the final's round 1 sets it to 2, which is the only case where
  // rake[0] keeps the 40.
  auto record = Stud_ParsePacket(2904, bytes.data(), static_cast<uint32_t>(bytes.size()), &layout_, &log_);
  ASSERT_NE(record, nullptr);
  const auto& r = static_cast<const StudFinalRecord&>(*record);
  EXPECT_EQ(r.winner_count, 1);
  EXPECT_EQ(r.winners[0], 6);
  EXPECT_EQ(r.chips[0], 1500);
  EXPECT_EQ(r.rake[0], 40);
  EXPECT_EQ(r.winner_cards[0][4], 11);
  EXPECT_EQ(r.pot_kind, 1);
  EXPECT_EQ(r.pots[2], 300);
  EXPECT_EQ(r.house_take, 75);
  EXPECT_EQ(r.timer, 9);
}

TEST_F(StudPacketsTest, game_state_record_spreads_the_counts_and_drops_an_absent_community_card) {
  sw::GameState state;
  state.hand = 4;
  state.round = 2;
  state.total_cards = 4;
  state.new_cards = 1;
  state.cards[3] = {255, 255, 7, 20, 33, 255, 255};
  state.community_present = 2;  // anything but 1 means none
  state.community_new = 1;
  state.community_card = 17;
  state.next_mask = 0xFFFFFFFFu;  // negative: grants nothing
  state.bet_amount = 200;
  const std::vector<uint8_t> bytes = state.Bytes();
  ASSERT_EQ(bytes.size(), 204u);
  // The game state has one fixed size, 204 bytes.
  auto record = Stud_ParsePacket(2902, bytes.data(), 204, &layout_, &log_);
  ASSERT_NE(record, nullptr);
  const auto& r = static_cast<const StudGameStateRecord&>(*record);
  // The packet's single total and new counts are copied to every one of the kStudSeats entries.
  for (int s = 0; s < kStudSeats; ++s) {
    EXPECT_EQ(r.total_count[s], 4);
    EXPECT_EQ(r.new_count[s], 1);
  }
  EXPECT_EQ(r.cards[3][3], 20);
  // With community_present not 1, both community fields come out as 0, even though community_new
  // was 1 on the wire.
  EXPECT_EQ(r.community_present, 0);
  EXPECT_EQ(r.community_new, 0);
  EXPECT_FALSE(Stud_DecodeMask(r.next_mask, false).Any());
  EXPECT_EQ(r.bet_amount, 200);
}

// Bit 0 must be set, or the state is 0 (0x1E gives 0). After that, bit 4 wins (0x1B gives 20),
// then bit 1 (0x0F gives 50), then bit 2 (0x0D gives 30), then bit 3 (0x09 gives 60). Bit 5 is
// ignored (0x21 gives 70).
TEST(StudSeatStateTest, status_bits_decode_in_order) {
  const struct {
    uint8_t status;
    int32_t state;
  } kRows[] = {{0x00, 0},  {0x1E, 0},  {0x01, 70}, {0x11, 20}, {0x1B, 20}, {0x03, 50},
               {0x0F, 50}, {0x05, 30}, {0x0D, 30}, {0x09, 60}, {0x21, 70}, {0xFF, 20}};
  for (const auto& row : kRows) EXPECT_EQ(Stud_SeatState(row.status), row.state) << int(row.status);
}

TEST(StudMaskTest, pre_turn_mask_has_no_bring_in_first_complete_or_sit_out) {
  const int32_t mask = (1 << 7) | (1 << 8) | (1 << 10) | (1 << 16) | (1 << 19) | 1;
  const StudActions next = Stud_DecodeMask(mask, false);
  EXPECT_TRUE(next.bring_in && next.first_complete && next.sit_out && next.complete_to && next.complete_double &&
              next.check);
  const StudActions pre = Stud_DecodeMask(mask, true);
  EXPECT_FALSE(pre.bring_in || pre.first_complete || pre.sit_out);
  EXPECT_TRUE(pre.complete_to && pre.complete_double && pre.check);
  // Bit 9 on its own grants no action.
  EXPECT_FALSE(Stud_DecodeMask(1 << 9, false).Any());
}

// Multi-byte fields are big-endian: 0x01020304 gives 1,2,3,4, 7 gives 0,0,0,7, and 0x100 gives
// 0,0,1,0. Small codes take one byte, and every packet ends with a zero byte.
TEST(StudSendersTest, client_packets_have_their_exact_bytes) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> expected;
  } kRows[] = {
      {"action", Stud_ActionPacket(0x01020304, 7, 3, 4, 250),
       {1, 2, 3, 4, 0, 0, 0, 7, 0, 0, 0, 3, 4, 0, 0, 0, 250, 0}},
      {"sit out next hand", Stud_SitOutPacket(0x01020304, 7, 3, 1), {1, 2, 3, 4, 0, 0, 0, 7, 0, 0, 0, 3, 1, 0}},
      {"ante", Stud_AntePacket(0x01020304, 7, 2), {1, 2, 3, 4, 0, 0, 0, 7, 2, 0}},
      {"finish game", Stud_HandPacket(0x01020304, 7, 3), {1, 2, 3, 4, 0, 0, 0, 7, 0, 0, 0, 3, 0}},
      {"i am back", Stud_HandPacket(0x01020304, 0x100, 1), {1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
      {"show muck", Stud_ShowMuckPacket(0x01020304, 7, 3, 2), {1, 2, 3, 4, 0, 0, 0, 7, 0, 0, 0, 3, 2, 0}},
  };
  for (const auto& row : kRows) EXPECT_EQ(row.bytes, row.expected) << row.name;
}

TEST(StudSendersTest, command_ids_map_to_action_codes_and_unknown_ids_to_none) {
  const struct {
    int32_t command;
    uint8_t code;
  } kRows[] = {{15, 1}, {16, 2}, {17, 18}, {18, 3}, {19, 4}, {20, 19}, {21, 5},
               {22, 6}, {23, 8}, {24, 9},  {25, 17}, {26, 7}, {31, 20}};
  for (const auto& row : kRows) {
    const char* line = nullptr;
    EXPECT_EQ(Stud_ActionOfCommand(row.command, &line), row.code) << row.command;
    EXPECT_NE(line, nullptr);
  }
  // The pointer starts non-null, which proves that an unknown command clears it as well as
  // returning 0.
  const char* line = "x";
  EXPECT_EQ(Stud_ActionOfCommand(27, &line), 0);
  EXPECT_EQ(line, nullptr);
}
