// The Guts packets as the table reads them: the size rules with their log lines (the final
// packet's two forms above all), the decoded fields, and the pure rules read from them.
#include "cclient/games/guts/guts_packets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cclient/games/guts/guts.h"
#include "cclient/games/kit/game_log.h"
#include "tests/server/dealer/guts/guts_wire.h"

namespace {

namespace gw = guts_wire;

// Collects every line the game log echoes, so a test can ask whether some text was logged. The
// constructor gives the log this object's address as the echo context, so each LogLines stays
// where it was built and is passed on by pointer.
class LogLines {
 public:
  LogLines() { log.SetEcho(Keep, this); }
  GameLog log;
  // The echoed lines in the order they arrived, each kept exactly as the log passed it to Keep.
  std::vector<std::string> lines;
  // Matches a substring, not a whole line, so a check for "GUTS_PACKET_STATE wrong size = 127"
  // passes even if the logged line carries more text around it.
  bool Has(const std::string& text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  // Static, so it can be handed to SetEcho as a plain function pointer. It turns the context back
  // into the LogLines and copies the C string into a std::string, so the kept line outlives the
  // call.
  static void Keep(void* self, const char* line) { static_cast<LogLines*>(self)->lines.emplace_back(line); }
};

// Runs the parser on a byte vector with this test's log, narrowing the size to the uint32_t that
// Guts_ParsePacket takes. The tests read a null result as a refused packet.
std::unique_ptr<GameRecord> Parse(uint32_t type, const std::vector<uint8_t>& bytes, LogLines* log) {
  return Guts_ParsePacket(type, bytes.data(), static_cast<uint32_t>(bytes.size()), &log->log);
}

// Builds a final packet whose k-th winner sits at seat k with 100 * (k + 1) chips and a rake
// return of k. Three winners therefore hold 100, 200 and 300, with returns 0, 1 and 2. The hand
// number is 9 and the winning text is text_length copies of 'x'. per_winner picks which of the
// final packet's two forms the encoder writes.
gw::Final FinalWith(size_t winners, size_t text_length, bool per_winner) {
  gw::Final f;
  f.players.hand = 9;
  for (size_t k = 0; k < winners; ++k) {
    f.winner_seats.push_back(static_cast<uint8_t>(k));
    f.winner_chips.push_back(static_cast<uint32_t>(100 * (k + 1)));
    f.rake_returns.push_back(static_cast<uint32_t>(k));
  }
  f.winning_text = std::string(text_length, 'x');
  f.per_winner = per_winner;
  return f;
}

}  // namespace

// For each fixed-size server packet, a zero-filled payload of the exact length is parsed. One byte
// less or more is refused and logged with the type's own wording and the wrong length: 146 bytes
// of type 3001 log "GUTS_PACKET_PREGAME_STATE_LENGTH Wrong size = 146". Type 3004, the final
// packet, is left out because its length depends on its contents.
TEST(GutsPackets, each_type_takes_its_exact_length_and_logs_its_own_text_otherwise) {
  const struct {
    uint32_t type;
    uint32_t length;
    const char* text;
  } rows[] = {
      {3000, 1, "GUTS_PACKET_ERROR wrong size"},
      {3001, 147, "GUTS_PACKET_PREGAME_STATE_LENGTH Wrong size"},
      {3002, 117, "GUTS_PACKET_COLLECTION Wrong size"},
      {3003, 92, "GUTS_PACKET_GAME_STATE Wrong size"},
      {3005, 61, "GUTS_PACKET_PLAYER_STATUS_CHANGED wrong size"},
      {3006, 1, "GUTS_PACKET_SHOW_I_AM_BACK wrong size"},
      {3007, 119, "GUTS_PACKET_ANTE_REFUND wrong size"},
      {3008, 133, "GUTS_PACKET_ACTION_NOTIFY wrong size"},
      {3009, 5, "GUTS_PACKET_NOT_ENOUGH_BALANCE_NOTIFY wrong size"},
      {3018, 44, "GUTS_PACKET_CLEAR_TABLE_LENGTH Wrong size"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    LogLines log;
    EXPECT_NE(Parse(row.type, std::vector<uint8_t>(row.length), &log), nullptr);
    // Both neighbours of the exact length; for the one-byte types this includes an empty payload.
    for (uint32_t wrong : {row.length - 1, row.length + 1}) {
      LogLines refused;
      EXPECT_EQ(Parse(row.type, std::vector<uint8_t>(wrong), &refused), nullptr);
      EXPECT_TRUE(refused.Has(std::string(row.text) + " = " + std::to_string(wrong)));
    }
  }
  // Type numbers the parser does not take, below, between and above the known ones, are refused
  // whatever their length and logged with the number.
  for (uint32_t type : {2999u, 3010u, 3017u, 3019u, 3020u}) {
    LogLines log;
    EXPECT_EQ(Parse(type, std::vector<uint8_t>(5), &log), nullptr) << type;
    EXPECT_TRUE(log.Has("Unknow packet = " + std::to_string(type)));
  }
}

// The final with no winner and no text is 128 bytes. A shorter buffer fails the general size check
// with its own message. A buffer that is long enough, but whose length fits neither form or whose
// counts go over the limits, fails with "Not valid final packet!". The rows put the limits at 10
// winners and 24 text characters; one more of either is refused.
TEST(GutsPackets, a_final_packet_is_taken_in_either_form_and_refused_when_its_sizes_do_not_add_up) {
  const struct {
    const char* name;
    size_t winners, text;
    bool per_winner;
    int32_t shift;  // bytes added at the end (negative: taken off)
    bool accepted;
    const char* log;
  } rows[] = {
      {"no winner, no text: 128 bytes", 0, 0, false, 0, true, nullptr},
      {"127 bytes", 0, 0, false, -1, false, "GUTS_PACKET_STATE wrong size = 127"},
      {"single form, two winners", 2, 9, false, 0, true, nullptr},
      {"per-winner form, three winners", 3, 12, true, 0, true, nullptr},
      {"per-winner form, ten winners, 24 characters", 10, 24, true, 0, true, nullptr},
      {"neither form", 2, 9, false, 3, false, "Not valid final packet!"},
      {"per-winner form one byte short", 3, 12, true, -1, false, "Not valid final packet!"},
      {"eleven winners", 11, 5, false, 0, false, "Not valid final packet!"},
      {"a 25-character text", 1, 25, false, 0, false, "Not valid final packet!"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The encoder sizes the buffer for the row's form. The shift then cuts bytes from the end or
    // pads zero bytes onto it, so only the total length disagrees with the fields.
    std::vector<uint8_t> bytes = gw::Encode(FinalWith(row.winners, row.text, row.per_winner)).bytes;
    if (row.shift < 0) bytes.resize(bytes.size() - static_cast<size_t>(-row.shift));
    if (row.shift > 0) bytes.resize(bytes.size() + static_cast<size_t>(row.shift));
    LogLines log;
    std::unique_ptr<GameRecord> record = Parse(3004, bytes, &log);
    // Acceptance is checked for every row, the log text only where a row names one.
    EXPECT_EQ(record != nullptr, row.accepted);
    if (row.log != nullptr) {
      EXPECT_TRUE(log.Has(row.log));
    }
  }
}

TEST(GutsPackets, a_final_packet_needs_n_plus_49_bytes_after_its_winner_count) {
  // 128 bytes announcing 3 winners: 49 bytes follow the count where 52 are needed.
  std::vector<uint8_t> bytes = gw::Encode(FinalWith(0, 0, false)).bytes;
  ASSERT_EQ(bytes.size(), 128u);
  // Byte 78 holds the winner count in this encoding: 78 + 1 + 49 = 128. Setting it to 3 leaves the
  // length right for zero winners but three bytes short for three.
  bytes[78] = 3;
  LogLines log;
  EXPECT_EQ(Parse(3004, bytes, &log), nullptr);
  EXPECT_TRUE(log.Has("Not valid final packet!"));
}

// In the single form the packet carries one amount and one rake return, and the record copies them
// to every winner: with FinalWith's first values that is 100 and 0 for each of the three. The
// per-winner form keeps each winner's own figures, so the third winner has 300 and 2.
TEST(GutsPackets, the_final_record_spreads_the_single_amount_and_keeps_per_winner_amounts) {
  LogLines log;
  auto single = Parse(3004, gw::Encode(FinalWith(3, 4, false)).bytes, &log);
  ASSERT_NE(single, nullptr);
  // A record accepted for type 3004 is read as a GutsFinalRecord.
  const auto& s = *static_cast<GutsFinalRecord*>(single.get());
  EXPECT_FALSE(s.per_winner);
  EXPECT_EQ(s.winner_count, 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(s.winner_chips[k], 100u);
    EXPECT_EQ(s.rake_return[k], 0u);
  }
  EXPECT_STREQ(s.winning_text, "xxxx");
  auto each = Parse(3004, gw::Encode(FinalWith(3, 4, true)).bytes, &log);
  ASSERT_NE(each, nullptr);
  const auto& e = *static_cast<GutsFinalRecord*>(each.get());
  EXPECT_TRUE(e.per_winner);
  EXPECT_EQ(e.winner_chips[2], 300u);
  EXPECT_EQ(e.rake_return[2], 2u);
  // The hand number comes through from FinalWith's players.hand of 9.
  EXPECT_EQ(e.block.hand_number, 9u);
}

// Bit 0 of the allowed byte lets the player go in and bit 1 lets them go out. The rows show 4 to 7
// read like 0 to 3, so 6 allows only out.
TEST(GutsPackets, the_allowed_decision_byte_is_taken_modulo_4_from_4_up) {
  const struct {
    uint8_t byte;
    bool in, out;
  } rows[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true},
              {4, false, false}, {5, true, false}, {6, false, true}, {7, true, true}};
  for (const auto& row : rows) {
    gw::GameState state;
    state.allowed = row.byte;
    LogLines log;
    auto record = Parse(3003, gw::Encode(state).bytes, &log);
    ASSERT_NE(record, nullptr);
    const auto& r = *static_cast<GutsGameStateRecord*>(record.get());
    EXPECT_EQ(r.allow_in, row.in) << int{row.byte};
    EXPECT_EQ(r.allow_out, row.out) << int{row.byte};
  }
}

// The dump writes the raw byte and then, in brackets, the name of each decision it allows, so 3
// lists both In and Out.
TEST(GutsPackets, the_game_state_dump_lists_both_decisions_of_byte_3) {
  gw::GameState state;
  state.allowed = 3;
  LogLines log;
  auto record = Parse(3003, gw::Encode(state).bytes, &log);
  ASSERT_NE(record, nullptr);
  Guts_DumpPacket(3003, record.get(), &log.log);
  EXPECT_TRUE(log.Has("local player allowed action = 3(  In  Out )"));
}

// A status byte without bit 0 gives 0, whatever else is set, as 16 alone shows. With bit 0 set,
// the bits 16, 8, 4 and 2 are tried in that order and the first one set decides: 10, 20, 30 or 40,
// and bit 0 alone gives 50. So 1|8|4 = 13 gives 20, and 0xFF gives 10.
TEST(GutsRules, status_bytes_turn_into_codes_by_their_first_set_bit) {
  const struct {
    uint8_t status;
    int32_t code;
  } rows[] = {{0, 0}, {16, 0}, {1, 50}, {1 | 16, 10}, {1 | 16 | 8, 10}, {1 | 8, 20},
              {1 | 8 | 4, 20}, {1 | 4, 30}, {1 | 4 | 2, 30}, {1 | 2, 40}, {0xFF, 10}};
  for (const auto& row : rows) EXPECT_EQ(Guts_StatusCode(row.status), row.code) << int{row.status};
}

// The pause is the server timer in seconds less 0.7, raised to at least 2.0 and held under a cap
// that grows with the seat count. 2900 ms gives 2.2 and 1000 ms is raised to 2.0, while 4000 ms
// gives 3.3, cut to 2.5 for 3 seats and to 2.0 for 2 seats. With 10 seats, 5000 ms gives 4.3 and
// 9000 ms is cut to 6.0.
TEST(GutsRules, the_reveal_pause_is_the_timer_less_0_7_s_between_2_s_and_the_seat_cap) {
  const struct {
    uint32_t timer_ms;
    int32_t seats;
    double pause;
  } rows[] = {{4000, 3, 2.5}, {1000, 3, 2.0}, {2900, 3, 2.2}, {4000, 2, 2.0},
              {9000, 10, 6.0}, {5000, 10, 4.3}, {0, 0, 2.0}};
  for (const auto& row : rows) {
    EXPECT_NEAR(Guts_RevealPause(row.timer_ms, row.seats), row.pause, 1e-9) << row.timer_ms << " " << row.seats;
  }
}

// The classes rank 0 high card, 1 pair, 2 flush, 3 straight, 4 three of a kind and 5 straight
// flush. The ace, rank 0, counts only above the king, so Q-K-A is a straight and A-2-3 is not.
TEST(GutsRules, hands_are_classed_with_the_ace_only_high) {
  // Cards: rank = card % 13 (0 the ace), suit = card / 13.
  const struct {
    const char* name;
    uint8_t cards[3];
    int32_t hand_class;
  } rows[] = {
      {"Q-K-A of mixed suits is a straight", {11, 12 + 13, 0}, 3},
      {"A-2-3 is no straight", {0, 1 + 13, 2 + 26}, 0},
      {"a pair", {4, 4 + 13, 9}, 1},
      {"high card", {1, 5 + 13, 9 + 26}, 0},
      {"straight flush 8-9-10", {7 + 39, 8 + 39, 9 + 39}, 5},
      {"three of a kind", {6, 6 + 13, 6 + 26}, 4},
      {"a flush", {1 + 13, 5 + 13, 9 + 13}, 2},
      {"Q-K-A suited is a straight flush", {11 + 26, 12 + 26, 26}, 5},
  };
  for (const auto& row : rows) EXPECT_EQ(GutsClass::ClassifyHand(row.cards), row.hand_class) << row.name;
}

// PaymentOrder writes, for each winner k, its place in the payment. Lower seats are paid first and
// any seat outside 0-9 after all of them, so seats {4, 9, 1} give {1, 2, 0}.
TEST(GutsRules, winners_are_paid_from_the_top_of_the_table_and_one_rake_move_posts) {
  const struct {
    const char* name;
    std::vector<uint8_t> seats;
    std::vector<int32_t> order;
  } pay[] = {
      {"seats 5 and 0: seat 0 first", {5, 0}, {1, 0}},
      {"seats 4, 9, 1", {4, 9, 1}, {1, 2, 0}},
      {"a seat outside 0-9 last", {200, 6}, {1, 0}},
  };
  for (const auto& row : pay) {
    std::vector<int32_t> order(row.seats.size());
    GutsClass::PaymentOrder(static_cast<int32_t>(row.seats.size()), row.seats.data(), order.data());
    EXPECT_EQ(order, row.order) << row.name;
  }
  // PostingRakeMove returns the index of the one winner whose rake move is posted, choosing only
  // among winners with a nonzero rake return, or -1 when none has one. The rows fix which index
  // that is for each pair of seats.
  const struct {
    const char* name;
    std::vector<uint8_t> seats;
    std::vector<uint32_t> rakes;
    int32_t posting;
  } rake[] = {
      {"seats 2 and 7: seat 7's move", {2, 7}, {5, 5}, 1},
      {"seats 3 and 8: the last of them", {3, 8}, {5, 5}, 1},
      {"seats 0 and 1: the first", {0, 1}, {5, 5}, 0},
      {"no rake return to seat 6", {6, 2}, {0, 5}, 1},
      {"no rake at all", {1, 2}, {0, 0}, -1},
  };
  for (const auto& row : rake) {
    EXPECT_EQ(GutsClass::PostingRakeMove(static_cast<int32_t>(row.seats.size()), row.seats.data(), row.rakes.data()),
              row.posting)
        << row.name;
  }
}

// Whole dollars print without cents, amounts under a dollar drop the leading zero, and the rest
// print two decimals: 250 cents is "$2.50", 25 is "$.25" and 0 is "$0".
TEST(GutsRules, the_ante_label_shows_whole_dollars_dollars_and_cents_or_cents) {
  const struct {
    uint32_t cents;
    const char* text;
  } rows[] = {{500, "$5"}, {250, "$2.50"}, {25, "$.25"}, {100, "$1"}, {0, "$0"}, {105, "$1.05"}};
  for (const auto& row : rows) {
    char text[32];
    GutsClass::AnteLabel(row.cents, text, sizeof text);
    EXPECT_STREQ(text, row.text) << row.cents;
  }
}

// values_1 lists the hands gone in, the hands won, the share of wins by all out and by show, the
// players a hand and the average pot: 13 players over 4 hands print as 3, and 1002 cents over 4
// hands as $2.51. values_2 gives each class's won and lost share of the hands shown, best class
// first. So a pair won (class 1) and a high card lost (class 0), out of 2 shown, put 50% in the
// fifth and sixth rows.
TEST(GutsStatistics, four_hands_dealt_two_in_one_won_by_show) {
  GutsSessionStats session;
  session.dealt = 4;
  session.hands_in = 2;
  session.won = 1;
  session.won_by_show = 1;
  session.players = 13;
  session.pot = 1002;
  session.showed = 2;
  session.class_won[1] = 1;
  session.class_lost[0] = 1;
  const GutsStatsTexts texts = GutsStatistics_Texts(session);
  EXPECT_EQ(texts.values_1, "\n2  \n1  \n0%\n100%\n\n3  \n$2.51");
  EXPECT_EQ(texts.values_2, "\n\n\n0%   0%\n0%   0%\n0%   0%\n0%   0%\n50%   0%\n0%  50%");
  // With an all-zero session every figure and share prints as 0 and the average pot as $0.00.
  const GutsStatsTexts none = GutsStatistics_Texts(GutsSessionStats{});
  EXPECT_EQ(none.values_1, "\n0  \n0  \n0%\n0%\n\n0  \n$0.00");
  EXPECT_EQ(none.values_2, "\n\n\n0%   0%\n0%   0%\n0%   0%\n0%   0%\n0%   0%\n0%   0%");
}
