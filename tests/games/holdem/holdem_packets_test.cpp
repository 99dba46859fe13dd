// Parsing, checking and building Hold'em packets, without a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cclient/games/holdem/holdem_packets.h"
#include "cclient/games/kit/game_log.h"
#include "tests/games/holdem/holdem_bytes.h"

namespace {

// Keeps every line the game log echoes, so a test can count and compare what the parser wrote. The
// echo gets this object back as its context pointer.
struct LogCapture {
  GameLog log;
  std::vector<std::string> lines;
  LogCapture() {
    log.SetEcho([](void* self, const char* line) { static_cast<LogCapture*>(self)->lines.push_back(line); }, this);
  }
};

// Parses through the capture's log. Local is the seat taken as the local player, -1 for none, and
// it decides whether hole cards are kept.
std::unique_ptr<GameRecord> Parse(uint32_t type, const std::vector<uint8_t>& bytes, LogCapture* capture,
                                  int32_t local = -1) {
  return Holdem_ParsePacket(type, bytes.data(), static_cast<uint32_t>(bytes.size()), local, &capture->log);
}

TEST(HoldemPacketsTest, every_type_is_taken_at_its_size_and_refused_one_byte_either_side) {
  struct Case {
    uint32_t type;
    uint32_t size;
    const char* text;
  };
  // Each type has one exact size. Its log line is the type's text, then " = " and the size
  // received: 2419 at 4 bytes logs "HOLDEM_PACKET_MOVE_D_BUTTON Wrong size = 4".
  const Case cases[] = {
      {2400, 5, "HOLDEM_PACKET_ERROR Wrong size"},
      {2402, 174, "Holdem Game State Packet Wrong size"},
      {2403, 166, "HOLDEM_COLLECT_PACKET Wrong size"},
      {2405, 17, "HOLDEM_PACKET_REFUND Wrong size"},
      {2407, 4, "HOLDEM_OPTION_INDICATE Wrong size"},
      {2409, 4, "HOLDEM_PACKET_DISPLAY_I_AM_BACK Wrong size"},
      {2413, 20, "HOLDEM_PACKET_ASK_SHOW_MUCK Wrong size"},
      {2415, 61, "HOLDEM_PACKET_PLAYER_STATUS Wrong size"},
      {2418, 44, "HOLDEM_PACKET_CLEAR_TABLE_LENGTH Wrong size"},
      {2419, 3, "HOLDEM_PACKET_MOVE_D_BUTTON Wrong size"},
      {2421, 9, "HOLDEM_PACKET_SHOW_PLAY_NOW Wrong size"},
      {2422, 1, "HOLDEM_PACKET_LOCAL_PLAYER_STATUS_NOTIFICATION Wrong size"},
      {2423, 4, "HOLDEM_PACKET_FORCE_TO_SHOW_BUY_MORE_WINDOW Wrong size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    LogCapture capture;
    EXPECT_NE(Parse(c.type, std::vector<uint8_t>(c.size, 0), &capture), nullptr);
    // Both neighbours of the right size are refused with exactly one line each; for 2422 the short
    // case is an empty payload.
    for (uint32_t wrong : {c.size - 1, c.size + 1}) {
      capture.lines.clear();
      EXPECT_EQ(Parse(c.type, std::vector<uint8_t>(wrong, 0), &capture), nullptr);
      ASSERT_EQ(capture.lines.size(), 1u);
      EXPECT_EQ(capture.lines[0], std::string(c.text) + " = " + std::to_string(wrong));
    }
  }
}

TEST(HoldemPacketsTest, types_the_server_does_not_send_are_unknown) {
  // Numbers beside the accepted types, and one past each end, give no record and log their own
  // number.
  for (uint32_t type : {2399u, 2401u, 2406u, 2408u, 2410u, 2411u, 2412u, 2414u, 2416u, 2417u, 2420u, 2424u}) {
    LogCapture capture;
    EXPECT_EQ(Parse(type, std::vector<uint8_t>(8, 0), &capture), nullptr);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0], "Unknow packet = " + std::to_string(type));
  }
}

TEST(HoldemPacketsTest, a_final_packet_needs_all_its_winners_and_the_button_seat_is_optional) {
  holdem_bytes::Final f;
  f.count = 3;
  f.winners = {0, 4, 9};
  f.amounts = {100, 200, 300};
  f.status[4] = holdem_bytes::kIn;
  LogCapture capture;
  std::vector<uint8_t> bytes = f.Bytes();
  // The packet as built is 136 bytes, the smallest size 2404 takes, as the cut to 135 below shows.
  ASSERT_EQ(bytes.size(), 136u);
  auto record = Parse(2404, bytes, &capture);
  ASSERT_NE(record, nullptr);
  auto* final = static_cast<HoldemFinalRecord*>(record.get());
  EXPECT_EQ(final->Winners(), 3);
  EXPECT_EQ(final->winners[2], 9);
  EXPECT_EQ(final->winning_chips[1], 200u);
  // Without the trailing byte the button seat reads -1.
  EXPECT_EQ(final->button_seat, -1);
  EXPECT_EQ(final->last_packet, 1);
  // A 137th byte is read as the button seat, here 7.
  bytes.push_back(7);
  record = Parse(2404, bytes, &capture);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(static_cast<HoldemFinalRecord*>(record.get())->button_seat, 7);
  // One byte short the packet is dropped without any log line, unlike the fixed-size types, which
  // always log one.
  bytes.resize(135);
  capture.lines.clear();
  EXPECT_EQ(Parse(2404, bytes, &capture), nullptr);
  EXPECT_TRUE(capture.lines.empty());  // dropped silently
}

TEST(HoldemPacketsTest, winner_counts_of_ten_or_more_are_refused_and_negative_counts_list_no_winners) {
  holdem_bytes::Final f;
  f.count = 9;
  for (int i = 0; i < 9; ++i) {
    f.winners.push_back(static_cast<int8_t>(i));
    f.amounts.push_back(10);
  }
  LogCapture capture;
  EXPECT_NE(Parse(2404, f.Bytes(), &capture), nullptr);
  // Nine winners is the most a packet may list; a count of 10 gives no record.
  f.count = 10;
  f.winners.push_back(9);
  f.amounts.push_back(10);
  EXPECT_EQ(Parse(2404, f.Bytes(), &capture), nullptr);
  holdem_bytes::Final negative;
  // A negative count is accepted and lists no winners.
  negative.count = -1;
  auto record = Parse(2404, negative.Bytes(), &capture);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(static_cast<HoldemFinalRecord*>(record.get())->Winners(), 0);
}

// A seat byte outside 0-9 names no seat, and a paying pot outside 0-2 no pot: the field reads
// "none" (255, or -1 for the signed winner and button seats) and the rest of the packet is kept,
// with one log line for a value that was not already "none".
TEST(HoldemPacketsTest, a_seat_byte_out_of_range_is_skipped_and_the_packet_kept) {
  struct Case {
    const char* what;
    uint32_t type;
    std::vector<uint8_t> bytes;
    bool accepted;
    int32_t field;  // the checked field after parsing
    size_t lines;   // log lines written
  };
  // Builds a game state changed only in the three seat bytes under test; 255 is already "none" and
  // logs nothing.
  auto state = [](uint8_t dealer, uint8_t next, uint8_t previous) {
    holdem_bytes::GameState gs;
    gs.dealer = dealer;
    gs.next = next;
    gs.previous = previous;
    return gs.Bytes();
  };
  // Builds a one-winner final packet paying 5, with the winner seat and the paying pot under test.
  auto final = [](int8_t winner, uint8_t pot) {
    holdem_bytes::Final f;
    f.count = 1;
    f.winners = {winner};
    f.amounts = {5};
    f.paying_pot = pot;
    return f.Bytes();
  };
  // Reads the checked field by record type and by the start of the case name. rfind at position 0
  // matches only a prefix, so "dealer 10" reads dealer. For 2419, "from" anywhere in the name
  // reads the from seat; anything else reads the to seat.
  auto field = [](uint32_t type, const std::string& what, const GameRecord& record) -> int32_t {
    switch (type) {
      case 2402: {
        const auto& r = static_cast<const HoldemGameStateRecord&>(record);
        return what.rfind("dealer", 0) == 0 ? r.dealer : what.rfind("next", 0) == 0 ? r.next_player : r.previous_player;
      }
      case 2404: {
        const auto& r = static_cast<const HoldemFinalRecord&>(record);
        return what.rfind("pot", 0) == 0 ? r.paying_pot : r.winners[0];
      }
      case 2405:
        return static_cast<const HoldemRefundRecord&>(record).seat;
      default: {
        const auto& r = static_cast<const HoldemMoveButtonRecord&>(record);
        return what.find("from") != std::string::npos ? r.from : r.to;
      }
    }
  };
  // "dealer 10" still gives a record, with dealer 255 and one line logged, while "dealer 255" logs
  // nothing. The signed winner byte 127 becomes -1, and pot 3 becomes 255.
  const std::vector<Case> cases = {
      {"dealer 9", 2402, state(9, 255, 255), true, 9, 0},
      {"dealer 10", 2402, state(10, 255, 255), true, 255, 1},
      {"dealer 255", 2402, state(255, 255, 255), true, 255, 0},
      {"next 254", 2402, state(0, 254, 255), true, 255, 1},
      {"next 10", 2402, state(0, 10, 255), true, 255, 1},
      {"previous 10", 2402, state(0, 255, 10), true, 255, 1},
      {"winner seat 9", 2404, final(9, 0), true, 9, 0},
      {"winner seat 10", 2404, final(10, 0), true, -1, 1},
      {"winner seat 127", 2404, final(127, 0), true, -1, 1},
      {"winner without a seat", 2404, final(-1, 0), true, -1, 0},
      {"pot 2", 2404, final(0, 2), true, 2, 0},
      {"pot 3", 2404, final(0, 3), true, 255, 1},
      {"pot 200", 2404, final(0, 200), true, 255, 1},
      {"button from 200", 2419, {200, 1, 0}, true, 255, 1},
      {"button to 200", 2419, {1, 200, 0}, true, 255, 1},
      {"button 9 to 0", 2419, {9, 0, 1}, true, 0, 0},
      {"refund seat 10", 2405, {0, 0, 0, 1, 10, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0}, true, 255, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture capture;
    const auto record = Parse(c.type, c.bytes, &capture);
    ASSERT_EQ(record != nullptr, c.accepted);
    EXPECT_EQ(capture.lines.size(), c.lines);
    if (record != nullptr) {
      EXPECT_EQ(field(c.type, c.what, *record), c.field);
    }
  }
}

TEST(HoldemPacketsTest, a_game_state_keeps_hole_cards_at_the_local_seat_and_decodes_masks_by_bits) {
  holdem_bytes::GameState gs;
  gs.hole[0] = 12;
  gs.hole[1] = 40;
  gs.status[3] = 1 | 32;  // in the hand with the sit-out mark
  gs.previous = 2;
  gs.previous_action = 9;
  gs.next = 3;
  // Only the post-now bit maps to a next-action flag here; the code-10 bit and the high bit set
  // none, as the loop below checks.
  gs.next_mask = 0x4000 | 0x200 | 0x80000000u;  // post now, a code-10 bit and a high bit
  // 0x60 sets cap and fold; 0x100 lies outside the pre-action bits and sets nothing.
  gs.pre_mask = 0x60 | 0x100;                     // cap, fold and a bit outside the pre-action bits
  gs.bets[3] = 25;
  LogCapture capture;
  // With seat 3 as the local player, the hole cards land at cards[3] and other seats read -1.
  auto record = Parse(2402, gs.Bytes(), &capture, 3);
  ASSERT_NE(record, nullptr);
  const auto& r = *static_cast<HoldemGameStateRecord*>(record.get());
  EXPECT_EQ(r.cards[3][0], 12);
  EXPECT_EQ(r.cards[3][1], 40);
  EXPECT_EQ(r.cards[0][0], -1);
  EXPECT_EQ(r.sit_out[3], 3);
  // The previous action byte 9 sets the POST_BIG entry of previous_flags.
  EXPECT_EQ(r.previous_flags[ACTION_POST_BIG], 1);
  EXPECT_EQ(r.bets[3][0], 25u);
  // A seat's bet goes in the first of its two slots; the second stays 0.
  EXPECT_EQ(r.bets[3][1], 0u);
  for (int code = 0; code < kHoldemActionCodes; ++code) {
    EXPECT_EQ(r.next_flags[code], code == ACTION_POST_NOW ? 1 : 0) << code;
    EXPECT_EQ(r.pre_action_flags[code], code == ACTION_CAP || code == ACTION_FOLD ? 1 : 0) << code;
  }
  // Without a local seat the same bytes keep no hole cards at all.
  auto unseated = Parse(2402, gs.Bytes(), &capture, -1);
  EXPECT_EQ(static_cast<HoldemGameStateRecord*>(unseated.get())->cards[3][0], -1);
}

TEST(HoldemPacketsTest, status_bytes_read_by_the_first_matching_rule) {
  // Pairs of status byte and expected code. When several rules match, the earliest wins: 1 gives
  // 70 but 17 gives 20, 16 gives 0, and 255 gives 20.
  const std::pair<uint8_t, uint32_t> cases[] = {{0, 0},   {16, 0},  {1, 70},  {17, 20}, {3, 50}, {5, 30},
                                                {9, 60},  {65, 40}, {31, 20}, {7, 50},  {33, 70}, {255, 20}};
  for (const auto& [byte, code] : cases) EXPECT_EQ(Holdem_StatusCode(byte), code) << int(byte);
}

TEST(HoldemPacketsTest, the_client_packets_are_laid_out_byte_for_byte) {
  // Client packets are big-endian. The table id, hand and round are 32-bit words, then come the
  // action code byte and the amount (500 is 00 00 01 F4), then a closing 0.
  EXPECT_EQ(Holdem_ActionPacket(0x01020304, 7, 2, ACTION_RAISE, 500),
            (std::vector<uint8_t>{1, 2, 3, 4, 0, 0, 0, 7, 0, 0, 0, 2, 4, 0, 0, 1, 0xF4, 0}));
  // The flag packet adds one flag byte after the three words and the hand packet none, both
  // closing with 0. The play-now packet is one word, one byte and 0.
  EXPECT_EQ(Holdem_FlagPacket(9, 7, 2, 1), (std::vector<uint8_t>{0, 0, 0, 9, 0, 0, 0, 7, 0, 0, 0, 2, 1, 0}));
  EXPECT_EQ(Holdem_HandPacket(9, 7, 2), (std::vector<uint8_t>{0, 0, 0, 9, 0, 0, 0, 7, 0, 0, 0, 2, 0}));
  EXPECT_EQ(Holdem_PlayNowPacket(9, 3), (std::vector<uint8_t>{0, 0, 0, 9, 3, 0}));
  const char* line = nullptr;
  // A known button gives its action code and a line to log; an unknown one gives 0 and leaves the
  // line null.
  EXPECT_EQ(Holdem_ActionOfButton(40, &line), 19);
  EXPECT_STREQ(line, "Action POST AFTER D PASSED is sent according to yuor choice");
  EXPECT_EQ(Holdem_ActionOfButton(99, &line), 0);
  EXPECT_EQ(line, nullptr);
}

}  // namespace
