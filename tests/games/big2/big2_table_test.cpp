// A Big 2 table in the program's list of open tables, fed hand-written server packets and
// clicked on the fake clock: what each packet does, what the player's clicks send, which
// buttons are offered, the statistics texts, and hostile packets.
#include "cclient/games/big2/big2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cclient/base/debug_log.h"
#include "cclient/games/big2/big2_layout.h"
#include "cclient/table/table.h"
#include "cclient/table/stats_window.h"
#include "cclient/table/table_list.h"
#include "platform/window/headless.h"
#include "platform/window/message_box.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/big2/big2_dealer.h"

namespace {

int8_t Card(char rank, int32_t suit) {
  const std::string ranks = "A23456789TJQK";
  return static_cast<int8_t>(suit * 13 + static_cast<int32_t>(ranks.find(rank)));
}

constexpr uint32_t kInHand = kSeatOccupied | kCardSeatInHand | kCardSeatPresent;
constexpr int32_t kMySeat = 1;

// One B2GAMESTATE or B2HANDENDSTATE.
struct StateFields {
  uint32_t hand = 501;
  uint32_t round = 7;
  uint8_t dealer = 0;
  uint8_t dealt_in = 0x0F;
  uint8_t counts[4] = {13, 13, 13, 13};
  std::vector<int8_t> own;  // up to 17 bytes
  uint32_t balances[4] = {1000, 2000, 3000, 4000};
  int32_t results[4] = {0, 0, 0, 0};
  uint32_t house_take = 0;
  uint8_t direction = 1;
  uint8_t in_turn = 255;
  std::vector<int8_t> table;  // the play on the table
  uint8_t table_count = 255;  // 255: the size of `table`
  uint32_t seconds = 20;
  uint8_t previous_seat = 255;
  uint8_t previous_move = 0;
  std::vector<int8_t> previous;
  uint8_t marked = 255;
};

void U32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<uint8_t>(value >> shift));
}

void Cards(std::vector<uint8_t>* out, const std::vector<int8_t>& cards, size_t size) {
  for (size_t i = 0; i < size; ++i) out->push_back(i < cards.size() ? static_cast<uint8_t>(cards[i]) : 0xFF);
}

std::vector<uint8_t> StateBytes(const StateFields& s, bool hand_end) {
  std::vector<uint8_t> out;
  U32(&out, s.hand);
  U32(&out, s.round);
  out.push_back(s.dealer);
  if (hand_end) out.push_back(s.dealt_in);
  for (uint8_t count : s.counts) out.push_back(count);
  Cards(&out, s.own, 17);
  for (uint32_t balance : s.balances) U32(&out, balance);
  if (hand_end) {
    for (int32_t result : s.results) U32(&out, static_cast<uint32_t>(result));
    U32(&out, s.house_take);
  }
  out.push_back(s.direction);
  out.push_back(s.in_turn);
  out.push_back(s.table_count != 255 ? s.table_count : static_cast<uint8_t>(s.table.size()));
  Cards(&out, s.table, 5);
  U32(&out, s.seconds);
  out.push_back(s.previous_seat);
  out.push_back(s.previous_move);
  out.push_back(static_cast<uint8_t>(s.previous.size()));
  Cards(&out, s.previous, 5);
  if (!hand_end) out.push_back(s.marked);
  return out;
}

std::vector<uint8_t> PreGameBytes(uint8_t dealer) {
  std::vector<uint8_t> out{dealer};
  for (int i = 0; i < 4; ++i) U32(&out, 0);
  return out;
}

// The own hand of the tests: 3 4 5 6 7 of mixed suits, a pair of nines, kings, the highest two.
const std::vector<int8_t> kHand = {Card('3', 0), Card('4', 1), Card('5', 2), Card('6', 3), Card('7', 0),
                                   Card('9', 0), Card('9', 3), Card('K', 0), Card('K', 1), Card('K', 2),
                                   Card('Q', 2), Card('J', 1), Card('2', 3)};

}  // namespace

class Big2TableTest : public GameModuleHarness {
 protected:
  void SetUp() override {
    GameModuleHarness::SetUp();
    folder_.WriteFile("b2table.a", folder_.ReadFile("10table.a"));
    DebugLog_Init(folder_.PathOf("tvk.log").c_str());
    saved_level_ = DebugLevel;
    DebugLevel = 3;
  }
  void TearDown() override {
    DebugLevel = saved_level_;
    GameModuleHarness::TearDown();
  }

  // Opens the table; the players at seats 0, 2 and 3 are robots, "me" sits at seat 1 when seated.
  Big2Class* OpenTable(bool seated, uint32_t table_flags = 0, uint32_t my_flags = kInHand) {
    std::vector<SeatSpec> seats = {{0, "west", 1000, kInHand}, {2, "north", 3000, kInHand}, {3, "east", 4000, kInHand}};
    if (seated) seats.push_back({kMySeat, "me", 2000, my_flags});
    neighbours_.signed_in = "me";
    table_ = Open(table_id_, -1, GAMETYPE_BIG2);
    EXPECT_NE(table_, nullptr);
    if (table_ == nullptr) return nullptr;
    EXPECT_EQ(Deliver(2101, table_id_, JoinResultBytes("Big Two", "$1 ante", 4, seats, table_flags).bytes), 0);
    Settle();
    return Big2();
  }
  Big2Class* Big2() const {
    TableClass* table = GlobalTableList().FindById(table_id_);
    return table != nullptr ? dynamic_cast<Big2Class*>(table->Game()) : nullptr;
  }
  // Frames enough for every slide to come out or go in.
  void Settle() {
    for (int i = 0; i < 12; ++i) Frame(0.1f);
  }
  std::string Log() const {
    std::ifstream file(folder_.PathOf("tvk.log"));
    std::stringstream text;
    text << file.rdbuf();
    std::string lines = text.str();
    // The log is written with CR LF line ends.
    std::erase(lines, '\r');
    return lines;
  }
  bool SlideEnabled(int32_t id) const {
    const SlideListClass& slides = Big2()->Slides();
    for (int32_t i = 0; i < slides.Count(); ++i) {
      if (slides.Slot(i) != nullptr && slides.Slot(i)->Id() == id) return slides.Slot(i)->IsEnabled();
    }
    ADD_FAILURE() << "no slide " << id;
    return false;
  }
  // Clicks the middle of a slide of the bottom bar, anchored at (x, 516): its bottom-right corner + 1.
  void ClickSlide(int32_t x, int32_t width) {
    Click(x - width / 2, 516 - 14);
    Frame(0.04f);
  }
  // Clicks card `index` of the own hand.
  void ClickCard(int32_t index) {
    Big2Class* game = Big2();
    const int32_t lift = game->Selected()[index] != 0 ? big2_layout::kSelectedLift : 0;
    Click(big2_layout::OwnCardX(game->OwnCount(), index) + 10, big2_layout::kOwnCardTop - lift + 50);
  }
  // Selects the cards of the hand (after sorting by value) at these indexes.
  void Select(const std::vector<int32_t>& indexes) {
    for (int32_t index : indexes) ClickCard(index);
  }
  // A game state in which it is the player's turn with the table play given.
  int FeedMyTurn(std::vector<int8_t> table_play, uint32_t round = 7) {
    StateFields fields;
    fields.own = kHand;
    fields.in_turn = kMySeat;
    fields.table = std::move(table_play);
    fields.round = round;
    return Feed(PACKETTYPE_B2GAMESTATE, StateBytes(fields, false));
  }

  int32_t saved_level_ = 0;
};

// ---- Packet sizes ------------------------------------------------------------------------------------

TEST_F(Big2TableTest, every_packet_is_taken_at_its_size_only_and_a_refused_one_changes_nothing) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  StateFields fields;
  fields.own = kHand;
  const struct {
    uint32_t type;
    std::vector<uint8_t> exact;
    int over_result;  // what one byte more gives
  } rows[] = {
      {PACKETTYPE_B2GAMESTATE, StateBytes(fields, false), 1},
      {PACKETTYPE_B2HANDENDSTATE, StateBytes(fields, true), 1},
      {PACKETTYPE_B2ERROR, {0, 0, 1, 244, 3}, 1},
      {PACKETTYPE_B2REPLYDEALREADY, {0}, 1},
      {PACKETTYPE_B2PREGAMESTATE, PreGameBytes(2), 1},
      // the bytes after the seconds and the spare byte are not read
      {PACKETTYPE_B2ALMOSTSTART, {0, 0, 0, 9, 0}, 0},
      {PACKETTYPE_B2CANCELAUTOREADY, {}, 1},
  };
  EXPECT_EQ(rows[0].exact.size(), 67u);
  EXPECT_EQ(rows[1].exact.size(), 87u);
  for (const auto& row : rows) {
    const std::string name = Big2_PacketName(row.type);
    SCOPED_TRACE(name);
    // Refusals first, on the table as opened: nothing may change.
    const int32_t state = game->State();
    const int32_t dealer = game->Dealer();
    const bool offered = game->ReadyOffered();
    if (!row.exact.empty()) {
      std::vector<uint8_t> short_packet(row.exact.begin(), row.exact.end() - 1);
      EXPECT_EQ(Feed(row.type, short_packet), 1);
    }
    if (row.over_result == 1) {
      std::vector<uint8_t> long_packet = row.exact;
      long_packet.push_back(0);
      EXPECT_EQ(Feed(row.type, long_packet), 1);
      EXPECT_NE(Log().find(name + ":Residue on end of packet, resyncing.\n"), std::string::npos);
    }
    EXPECT_EQ(game->State(), state);
    EXPECT_EQ(game->Dealer(), dealer);
    EXPECT_EQ(game->ReadyOffered(), offered);
    EXPECT_EQ(game->OwnCount(), 0);
    EXPECT_EQ(table_->current_hand, 77u);
  }
  // An almost-start with bytes after its fields, and then every exact size, are taken.
  EXPECT_EQ(Feed(PACKETTYPE_B2ALMOSTSTART, {0, 0, 0, 9, 0, 1, 2}), 0);
  for (const auto& row : rows) EXPECT_EQ(Feed(row.type, row.exact), 0) << Big2_PacketName(row.type);
  EXPECT_EQ(Feed(2609, {}), 1);
  EXPECT_NE(Log().find("Unknown packet type for B2 Handle Packet (2609)\n"), std::string::npos);
}

TEST_F(Big2TableTest, a_hostile_game_state_is_cut_down_or_refused_without_harm) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(Feed(PACKETTYPE_B2PREGAMESTATE, PreGameBytes(2)), 0);
  // Own count 200 and dealer 7: the count is cut to the 13 slots, the dealer byte is ignored.
  StateFields fields;
  fields.own = kHand;
  fields.counts[kMySeat] = 200;
  fields.dealer = 7;
  fields.in_turn = 9;
  fields.marked = 200;
  ASSERT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(fields, false)), 0);
  EXPECT_EQ(game->OwnCount(), 13);
  EXPECT_EQ(game->Dealer(), 2);
  EXPECT_EQ(game->SeatInTurn(), -1);
  EXPECT_EQ(game->MarkedSeat(), -1);
  // A play of nine cards on the table (or covered by the play) cannot be read: refused.
  for (bool previous : {false, true}) {
    StateFields bad = fields;
    bad.counts[kMySeat] = 5;
    if (previous) {
      std::vector<uint8_t> bytes = StateBytes(bad, false);
      bytes[60] = 9;
      EXPECT_EQ(Feed(PACKETTYPE_B2GAMESTATE, bytes), 1);
    } else {
      bad.table = {Card('3', 0)};
      bad.table_count = 9;
      EXPECT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(bad, false)), 1);
    }
    EXPECT_EQ(game->OwnCount(), 13);
    EXPECT_EQ(game->TablePlay().count, 0);
  }
  // The same at the hand's end, and frames drawn over all of it.
  StateFields end = fields;
  end.table_count = 9;
  end.table = {Card('3', 0)};
  EXPECT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(end, true)), 1);
  end.table_count = 255;
  end.counts[0] = 250;
  end.previous_seat = 77;
  end.previous_move = 1;
  end.results[kMySeat] = 75;
  ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(end, true)), 0);
  EXPECT_EQ(game->OwnCount(), 13);
  EXPECT_EQ(game->State(), BIG2_HAND_ENDED);
  EXPECT_EQ(game->Result(kMySeat), 75) << "the rest of the packet is kept";
  EXPECT_LT(game->PlaySlideSeconds(), 0.0f) << "a move of no seat shows nothing";
  Settle();
  // A pre-game state naming no seat as the dealer keeps the button where it was and is applied.
  ASSERT_EQ(Feed(PACKETTYPE_B2PREGAMESTATE, PreGameBytes(9)), 0);
  EXPECT_EQ(game->Dealer(), 2);
  EXPECT_EQ(game->State(), BIG2_PREGAME);
  EXPECT_TRUE(game->ReadyOffered());
  Settle();
}

// ---- Game state --------------------------------------------------------------------------------------

TEST_F(Big2TableTest, a_game_state_deals_the_hand_sorted_and_keeps_the_selection_of_cards_still_held) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedMyTurn({}), 0);
  EXPECT_EQ(game->State(), BIG2_IN_PLAY);
  ASSERT_EQ(game->OwnCount(), 13);
  // Sorted by value: 3 4 5 6 7 9 9 J Q K K K 2.
  EXPECT_EQ(game->OwnCards()[0], Card('3', 0));
  EXPECT_EQ(game->OwnCards()[12], Card('2', 3));
  Select({0, 1, 12});  // the three, the four and the two
  // The three and the four were played; the hand comes again in another order with two fewer.
  StateFields fields;
  fields.counts[kMySeat] = 11;
  fields.own = {Card('2', 3), Card('K', 2), Card('K', 1), Card('K', 0), Card('Q', 2), Card('J', 1),
              Card('9', 3), Card('9', 0), Card('7', 0), Card('6', 3), Card('5', 2)};
  fields.in_turn = 2;
  ASSERT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(fields, false)), 0);
  ASSERT_EQ(game->OwnCount(), 11);
  for (int32_t i = 0; i < 11; ++i) {
    EXPECT_EQ(game->Selected()[i], game->OwnCards()[i] == Card('2', 3) ? 1 : 0) << i;
  }
  EXPECT_EQ(game->OwnCards()[0], Card('5', 2));
}

TEST_F(Big2TableTest, the_previous_move_slides_in_or_shows_its_label) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  const struct {
    uint8_t move;
    float slide;
    float label;
    int32_t index;
  } rows[] = {{1, 0.25f, -1.0f, 0}, {2, -1.0f, 3.0f, 0}, {3, -1.0f, 3.0f, 1}, {4, -1.0f, 3.0f, 2},
              {5, -1.0f, 3.0f, 3},  {6, -1.0f, -1.0f, 0}, {0, -1.0f, -1.0f, 0}};
  for (const auto& row : rows) {
    StateFields fields;
    fields.own = kHand;
    fields.previous_seat = 0;
    fields.previous_move = row.move;
    ASSERT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(fields, false)), 0);
    EXPECT_FLOAT_EQ(game->PlaySlideSeconds(), row.slide) << int(row.move);
    EXPECT_FLOAT_EQ(game->LabelSecondsLeft(), row.label) << int(row.move);
    if (row.label > 0) {
      EXPECT_EQ(game->LabelIndex(), row.index);
    }
  }
  // A seat outside 0-3 shows nothing.
  StateFields fields;
  fields.own = kHand;
  fields.previous_seat = 4;
  fields.previous_move = 1;
  ASSERT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(fields, false)), 0);
  EXPECT_LT(game->PlaySlideSeconds(), 0.0f);
  // The player's turn after a move starts the your-turn countdown at 1 s; without one at 0 s.
  fields.previous_seat = 0;
  fields.in_turn = kMySeat;
  ASSERT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(fields, false)), 0);
  EXPECT_FLOAT_EQ(game->YourTurnCountdown(), 1.0f);
  EXPECT_FLOAT_EQ(table_->clock_left, 20.0f);
  fields.previous_move = 0;
  ASSERT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(fields, false)), 0);
  EXPECT_FLOAT_EQ(game->YourTurnCountdown(), 0.0f);
}

// ---- Ready, ante and sitting out ---------------------------------------------------------------------

TEST_F(Big2TableTest, between_hands_ready_is_offered_or_sent_by_the_auto_flag) {
  const struct {
    const char* name;
    bool seated;
    bool auto_ready;
    bool hand_end;
    size_t sent;
    bool offered;
  } rows[] = {
      {"pre-game, seated", true, false, false, 0, true},
      {"pre-game, seated, auto", true, true, false, 1, false},
      {"pre-game, watching", false, false, false, 0, false},
      {"hand end, seated", true, false, true, 0, true},
      {"hand end, seated, auto", true, true, true, 1, false},
      {"hand end, watching", false, false, true, 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Big2Class* game = OpenTable(row.seated);
    ASSERT_NE(game, nullptr);
    // The auto toggle: "Auto Ready: OFF" at (388, 523) sets the flag.
    if (row.auto_ready) {
      Click(388 + 70, 523 + 8);
      ASSERT_TRUE(game->AutoReady());
      // Clicking it while ready is offered sends ready at once; start from none sent.
      neighbours_.sent.clear();
    }
    StateFields fields;
    fields.own = kHand;
    fields.seconds = 15;
    if (row.hand_end) {
      ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(fields, true)), 0);
      EXPECT_EQ(game->State(), BIG2_HAND_ENDED);
      EXPECT_FLOAT_EQ(table_->clock_left, row.offered ? 15.0f : -1.0f);
    } else {
      ASSERT_EQ(Feed(PACKETTYPE_B2PREGAMESTATE, PreGameBytes(3)), 0);
      EXPECT_EQ(game->State(), BIG2_PREGAME);
      EXPECT_EQ(game->Dealer(), 3);
    }
    EXPECT_EQ(Sent(PACKETTYPE_B2DEALREADY).size(), row.sent);
    EXPECT_EQ(game->ReadyOffered(), row.offered);
    Settle();
    EXPECT_EQ(SlideEnabled(BIG2BUTTON_READY), row.offered);
    EXPECT_EQ(SlideEnabled(BIG2BUTTON_SIT_OUT), row.offered);
    GlobalTableList().Clear();
    neighbours_.sent.clear();
  }
}

TEST_F(Big2TableTest, auto_ready_set_during_a_hand_the_player_sits_out_answers_its_end) {
  Big2Class* game = OpenTable(true, 0, kSeatOccupied);
  ASSERT_NE(game, nullptr);
  StateFields fields;
  fields.counts[kMySeat] = 0;
  ASSERT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(fields, false)), 0);
  Settle();
  EXPECT_FALSE(game->ReadyOffered());
  ASSERT_TRUE(game->Buttons().IsButtonShown(BIG2BUTTON_AUTO_READY_OFF));
  Click(388 + 70, 523 + 8);
  ASSERT_TRUE(game->AutoReady());
  EXPECT_TRUE(Sent(PACKETTYPE_B2DEALREADY).empty()) << "nothing offered yet";
  Settle();
  fields.dealt_in = 0x0D;
  ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(fields, true)), 0);
  EXPECT_EQ(Sent(PACKETTYPE_B2DEALREADY).size(), 1u);
}

TEST_F(Big2TableTest, ready_sends_the_table_id_and_the_reply_settles_it) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(Feed(PACKETTYPE_B2PREGAMESTATE, PreGameBytes(0)), 0);
  Settle();
  ClickSlide(318, 80);  // ready
  const std::vector<SentPacket> sent = Sent(PACKETTYPE_B2DEALREADY);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payload, (std::vector<uint8_t>{0, 0, 0x10, 0x92}));
  EXPECT_FALSE(game->ReadyOffered());
  // Refused: the two chat lines, ready offered again (seated, before a hand).
  const int32_t before = table_->Chat()->LinesWritten();
  ASSERT_EQ(Feed(PACKETTYPE_B2REPLYDEALREADY, {1}), 0);
  EXPECT_NE(Log().find("dealready failure\n"), std::string::npos);
  EXPECT_EQ(ChatSince(table_, before),
            "You do not have enough money at the table to post collection. Please bring more money to the table "
            "before doing so.");
  EXPECT_TRUE(game->ReadyOffered());
  EXPECT_FALSE(game->ReadyAccepted());
  // Accepted: the own plate waits for the others, and leaving asks the long question.
  ASSERT_EQ(Feed(PACKETTYPE_B2REPLYDEALREADY, {0}), 0);
  EXPECT_TRUE(game->ReadyAccepted());
  EXPECT_FALSE(game->ReadyOffered());
  // A refusal during a hand offers nothing.
  ASSERT_EQ(FeedMyTurn({}), 0);
  ASSERT_EQ(Feed(PACKETTYPE_B2REPLYDEALREADY, {1}), 0);
  EXPECT_FALSE(game->ReadyOffered());
}

TEST_F(Big2TableTest, an_ante_table_offers_post_ante_and_sit_out_sends_its_packet) {
  Big2Class* game = OpenTable(true, kCardTableAnteOption);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(Feed(PACKETTYPE_B2PREGAMESTATE, PreGameBytes(0)), 0);
  Settle();
  EXPECT_TRUE(SlideEnabled(BIG2BUTTON_POST_ANTE));
  EXPECT_FALSE(SlideEnabled(BIG2BUTTON_READY));
  EXPECT_TRUE(game->Buttons().IsButtonShown(BIG2BUTTON_AUTO_ANTE_OFF));
  EXPECT_FALSE(game->Buttons().IsButtonShown(BIG2BUTTON_AUTO_READY_OFF));
  ClickSlide(480, 80);  // sit out
  EXPECT_EQ(Sent(PACKETTYPE_B2SITOUT).size(), 1u);
  EXPECT_TRUE(game->SittingOut());
  Settle();
  EXPECT_TRUE(SlideEnabled(BIG2BUTTON_SIT_IN));
  EXPECT_FALSE(SlideEnabled(BIG2BUTTON_POST_ANTE));
  ClickSlide(399, 80);  // sit in
  EXPECT_FALSE(game->SittingOut());
  EXPECT_TRUE(game->ReadyOffered());
  // The server cancels the automatic ante.
  Click(388 + 70, 523 + 8);
  EXPECT_TRUE(game->AutoReady());
  EXPECT_EQ(Sent(PACKETTYPE_B2DEALREADY).size(), 1u) << "turning auto on while offered posts at once";
  ASSERT_EQ(Feed(PACKETTYPE_B2CANCELAUTOREADY, {}), 0);
  EXPECT_FALSE(game->AutoReady());
}

// At a Big 2 table saying ready ends sitting out (Chinese Poker's ready does not).
TEST_F(Big2TableTest, ready_after_sitting_out_ends_sitting_out) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(Feed(PACKETTYPE_B2PREGAMESTATE, PreGameBytes(0)), 0);
  Settle();
  ClickSlide(480, 80);  // sit out
  ASSERT_TRUE(game->SittingOut());
  ASSERT_EQ(Feed(PACKETTYPE_B2PREGAMESTATE, PreGameBytes(0)), 0);
  Settle();
  ASSERT_TRUE(SlideEnabled(BIG2BUTTON_READY));
  ClickSlide(318, 80);  // ready
  EXPECT_EQ(Sent(PACKETTYPE_B2DEALREADY).size(), 1u);
  EXPECT_FALSE(game->SittingOut());
  EXPECT_FALSE(game->ReadyOffered());
  Settle();
}

TEST_F(Big2TableTest, sitting_down_while_a_hand_ends_offers_ready_at_once) {
  Big2Class* game = OpenTable(false);
  ASSERT_NE(game, nullptr);
  StateFields fields;
  ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(fields, true)), 0);
  EXPECT_FALSE(game->ReadyOffered());
  // The server seats the player at seat 1.
  ASSERT_EQ(table_->AddPlayer(kMySeat, "me", "", 2000, kSeatOccupied), 0);
  Frame(0.04f);
  EXPECT_EQ(game->OwnSeat(), kMySeat);
  EXPECT_TRUE(game->ReadyOffered());
}

// ---- Playing -----------------------------------------------------------------------------------------

TEST_F(Big2TableTest, submit_sends_the_selected_cards_and_pass_sends_kind_zero) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedMyTurn({}, 0x01020304), 0);
  Settle();
  // 3 4 5 6 7: a straight lead.
  Select({0, 1, 2, 3, 4});
  Settle();
  ASSERT_TRUE(SlideEnabled(BIG2BUTTON_SUBMIT));
  ClickSlide(358, 80);
  std::vector<SentPacket> sent = Sent(PACKETTYPE_B2SUBMITTURN);
  ASSERT_EQ(sent.size(), 1u);
  // table id 4242, hand 501, round, kind 5, the five cards in hand order.
  EXPECT_EQ(sent[0].payload, (std::vector<uint8_t>{0, 0, 0x10, 0x92, 0, 0, 0x01, 0xF5, 1, 2, 3, 4, 5,
                                                   static_cast<uint8_t>(Card('3', 0)), static_cast<uint8_t>(Card('4', 1)),
                                                   static_cast<uint8_t>(Card('5', 2)), static_cast<uint8_t>(Card('6', 3)),
                                                   static_cast<uint8_t>(Card('7', 0))}));
  EXPECT_EQ(game->SeatInTurn(), -1);
  EXPECT_NE(Log().find("Submitting B2 turn (Hand 501 Round 16909060)\n"), std::string::npos);
  EXPECT_EQ(game->Leads().leads, 1u);
  EXPECT_EQ(game->Leads().fives, 1u);
  // A pass on the next turn: kind 0 and five 255s.
  ASSERT_EQ(FeedMyTurn({Card('8', 0)}, 8), 0);
  Settle();
  ASSERT_TRUE(SlideEnabled(BIG2BUTTON_PASS));
  ClickSlide(520, 80);
  sent = Sent(PACKETTYPE_B2SUBMITTURN);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].payload,
            (std::vector<uint8_t>{0, 0, 0x10, 0x92, 0, 0, 0x01, 0xF5, 0, 0, 0, 8, 0, 255, 255, 255, 255, 255}));
  EXPECT_EQ(game->SeatInTurn(), -1);
  EXPECT_EQ(game->Leads().leads, 1u) << "a pass over a play is no lead";
}

TEST_F(Big2TableTest, a_sixth_selected_card_or_a_play_that_does_not_beat_sends_nothing) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedMyTurn({}), 0);
  Settle();
  Select({0, 1, 2, 3, 4, 5});
  Settle();
  ClickSlide(358, 80);
  EXPECT_TRUE(Sent(PACKETTYPE_B2SUBMITTURN).empty());
  EXPECT_EQ(game->SeatInTurn(), kMySeat);
  // A single three against a single eight.
  ClickSlide(439, 80);  // undo all
  for (int32_t i = 0; i < game->OwnCount(); ++i) EXPECT_EQ(game->Selected()[i], 0);
  ASSERT_EQ(FeedMyTurn({Card('8', 0)}), 0);
  Select({0});
  Settle();
  EXPECT_FALSE(SlideEnabled(BIG2BUTTON_SUBMIT));
  ClickSlide(358, 80);
  EXPECT_TRUE(Sent(PACKETTYPE_B2SUBMITTURN).empty());
}

TEST_F(Big2TableTest, the_play_buttons_follow_the_turn_the_selection_and_the_table) {
  const struct {
    const char* name;
    bool my_turn;
    std::vector<int8_t> table;
    std::vector<int32_t> select;  // indexes into the hand sorted by value
    bool submit, pass, undo;
  } rows[] = {
      {"not my turn", false, {}, {0}, false, false, true},
      {"my lead, nothing selected", true, {}, {}, false, true, false},
      {"my lead, one card", true, {}, {0}, true, true, true},
      {"my lead, a broken pair", true, {}, {0, 1}, false, true, true},
      {"my lead, four cards", true, {}, {0, 1, 2, 3}, false, true, true},
      {"a pair beats a lower pair", true, {Card('8', 0), Card('8', 1)}, {5, 6}, true, true, true},
      {"a pair against a single", true, {Card('8', 0)}, {5, 6}, false, true, true},
      {"the single highest card cannot be passed", true, {Big2Rules::kHighestCard}, {}, false, false, false},
      {"a pair holding the highest card", true, {Card('2', 0), Big2Rules::kHighestCard}, {}, false, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Big2Class* game = OpenTable(true);
    ASSERT_NE(game, nullptr);
    StateFields fields;
    fields.own = kHand;
    fields.in_turn = row.my_turn ? kMySeat : 2;
    fields.table = row.table;
    ASSERT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(fields, false)), 0);
    Settle();
    Select(row.select);
    Settle();
    EXPECT_EQ(SlideEnabled(BIG2BUTTON_SUBMIT), row.submit);
    EXPECT_EQ(SlideEnabled(BIG2BUTTON_PASS), row.pass);
    EXPECT_EQ(SlideEnabled(BIG2BUTTON_UNDO_ALL), row.undo);
    EXPECT_TRUE(SlideEnabled(BIG2BUTTON_SORT_VALUE));
    EXPECT_FALSE(SlideEnabled(BIG2BUTTON_READY));
    GlobalTableList().Clear();
  }
}

TEST_F(Big2TableTest, sorting_by_suit_keeps_the_selection_and_applies_to_the_next_hand) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedMyTurn({}), 0);
  Settle();
  Select({12});  // the two of the highest suit
  ClickSlide(216, 60);  // sort by suit
  EXPECT_EQ(game->SortMode(), kBig2SortBySuit);
  // Suit index 3 sorts last, and in it the two last: the selected card ends the hand.
  EXPECT_EQ(game->OwnCards()[12], Card('2', 3));
  EXPECT_EQ(game->Selected()[12], 1);
  EXPECT_EQ(game->OwnCards()[0], Card('4', 1));
  ASSERT_EQ(FeedMyTurn({}), 0);
  EXPECT_EQ(game->OwnCards()[0], Card('4', 1));
}

// ---- Hand end and statistics -------------------------------------------------------------------------

TEST_F(Big2TableTest, a_hand_end_counts_the_own_result_once) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedMyTurn({}), 0);
  StateFields end;
  end.results[kMySeat] = 1250;
  end.results[0] = -1250;
  end.house_take = 25;
  ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(end, true)), 0);
  EXPECT_EQ(game->Results().hands_played, 1u);
  EXPECT_EQ(game->Results().hands_won, 1u);
  EXPECT_EQ(game->Results().total_won, 1250u);
  EXPECT_EQ(game->HouseTake(), 25u);
  // A second hand end without a hand in play between them is not counted again.
  ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(end, true)), 0);
  EXPECT_EQ(game->Results().hands_played, 1u);
  // A hand the player was not dealt into is not counted.
  ASSERT_EQ(FeedMyTurn({}), 0);
  end.dealt_in = 0x0D;
  ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(end, true)), 0);
  EXPECT_EQ(game->Results().hands_played, 1u);
  Settle();
}

// The hand end's direction, table play and previous play replace those of the last game state:
// the arrow and the last play between hands are the finished hand's, not stale ones.
TEST_F(Big2TableTest, a_hand_end_keeps_its_direction_table_play_and_previous_play) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  StateFields playing;
  playing.own = kHand;
  playing.direction = 0;
  playing.table = {Card('5', 1)};
  playing.previous = {Card('4', 0)};
  ASSERT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(playing, false)), 0);
  ASSERT_EQ(game->Direction(), 0);
  StateFields end;
  end.direction = 1;
  end.table = {Card('9', 0), Card('9', 3)};
  end.previous = {Card('8', 1), Card('8', 2)};
  ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(end, true)), 0);
  EXPECT_EQ(game->Direction(), 1);
  ASSERT_EQ(game->TablePlay().count, 2);
  EXPECT_EQ(game->TablePlay().cards[0], Card('9', 0));
  EXPECT_EQ(game->TablePlay().cards[1], Card('9', 3));
  ASSERT_EQ(game->PreviousPlay().count, 2);
  EXPECT_EQ(game->PreviousPlay().cards[0], Card('8', 1));
  EXPECT_EQ(game->PreviousPlay().cards[1], Card('8', 2));
  // A hand that ended with nothing on the table leaves the table empty.
  playing.direction = 1;
  ASSERT_EQ(Feed(PACKETTYPE_B2GAMESTATE, StateBytes(playing, false)), 0);
  end.table = {};
  end.previous = {};
  end.direction = 0;
  ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(end, true)), 0);
  EXPECT_EQ(game->TablePlay().count, 0);
  EXPECT_EQ(game->PreviousPlay().count, 0);
  EXPECT_EQ(game->Direction(), 0);
  Settle();
}

// The plates show balances and results in dollars with two decimals, a result of nothing too.
TEST_F(Big2TableTest, the_plates_at_the_hand_end_show_balances_and_results_in_dollars_and_cents) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedMyTurn({}), 0);
  StateFields end;
  end.balances[0] = 50;
  end.balances[kMySeat] = 7500;
  end.results[0] = -200;
  end.results[kMySeat] = 0;
  end.results[2] = 150;
  end.house_take = 10;
  ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(end, true)), 0);
  EXPECT_EQ(game->PlateText(0), "west\n($0.50)  lose $2.00");
  EXPECT_EQ(game->PlateText(kMySeat), "me\n($75.00)  win +$0.00");
  EXPECT_EQ(game->PlateText(2), "north\n($30.00)  win +$1.50");
  Settle();
}

TEST_F(Big2TableTest, the_statistics_window_gets_the_texts_and_its_reset_clears_the_counts) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedMyTurn({}), 0);
  Settle();
  Select({0});
  Settle();
  ClickSlide(358, 80);  // a one-card lead
  ASSERT_EQ(Sent(PACKETTYPE_B2SUBMITTURN).size(), 1u);
  StateFields end;
  end.results[kMySeat] = -300;
  ASSERT_EQ(Feed(PACKETTYPE_B2HANDENDSTATE, StateBytes(end, true)), 0);
  table_->ShowStatistics();
  ASSERT_NE(table_->Stats(), nullptr);
  for (int i = 0; i < 60; ++i) Frame(0.1f);  // past the 5-second refresh
  EXPECT_STREQ(table_->Stats()->Title(), "Big 2 Statistics");
  EXPECT_STREQ(table_->Stats()->Summary(), "Big Two\nTotal Hands Played: 1");
  EXPECT_STREQ(table_->Stats()->Values1(), "\n\n\n0%  \n100%  \n0%  \n0%  \n0%  ");
  EXPECT_STREQ(table_->Stats()->Values2(), "\n0% \n0% \n100% \n\n$0.00 \n$3.00 ");
  table_->Stats()->reset_requested = 1;
  for (int i = 0; i < 60; ++i) Frame(0.1f);
  EXPECT_EQ(game->Results().hands_played, 0u);
  EXPECT_EQ(game->Leads().leads, 0u);
  EXPECT_STREQ(table_->Stats()->Values1(), "\n\n\n0%  \n0%  \n0%  \n0%  \n0%  ");
}

TEST(Big2Statistics, texts_of_the_leads_and_the_results) {
  Big2Leads leads;
  EXPECT_EQ(leads.Values(), "\n\n\n0%  \n0%  \n0%  \n0%  \n0%  ");
  leads.leads = 3;
  leads.passes = 1;
  leads.ones = 1;
  leads.fives = 1;
  EXPECT_EQ(leads.Values(), "\n\n\n33%  \n33%  \n0%  \n0%  \n33%  ");
  const struct {
    const char* name;
    std::vector<int32_t> hands;
    const char* values;
  } rows[] = {
      {"before any hand", {}, "\n0% \n0% \n0% \n\n$0.00 \n$0.00 "},
      {"won and lost", {1250, -300, -500, 0}, "\n25% \n25% \n50% \n\n$12.50 \n$4.00 "},
      {"no loss", {1000, 0}, "\n50% \n50% \n0% \n\n$10.00 \n$0.00 "},
      {"no win", {-250, 0, 0}, "\n0% \n66% \n33% \n\n$0.00 \n$2.50 "},
      {"neither", {0, 0}, "\n0% \n100% \n0% \n\n$0.00 \n$0.00 "},
  };
  for (const auto& row : rows) {
    CardTableResults results;
    for (int32_t result : row.hands) results.Count(result);
    EXPECT_EQ(results.Values(), row.values) << row.name;
  }
}

// ---- Leaving, chat and seats -------------------------------------------------------------------------

TEST_F(Big2TableTest, leaving_asks_the_longer_question_only_while_in_the_hand) {
  const struct {
    const char* name;
    bool seated;
    bool in_play;
    uint32_t my_flags;
    const char* text;  // nullptr: no question
  } rows[] = {
      {"watching", false, true, kInHand, nullptr},
      {"seated before a hand", true, false, kInHand, "Do you wish to leave this table?"},
      {"in the hand", true, true, kInHand,
       "You are currently involved in this game.\nLeaving the table will cause you to surrender to all players.\nDo "
       "you still wish to leave the table before the hand is completed and pay all of the players?"},
      {"seated, not dealt in", true, true, kSeatOccupied, "Do you wish to leave this table?"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Big2Class* game = OpenTable(row.seated, 0, row.my_flags);
    ASSERT_NE(game, nullptr);
    if (row.in_play) {
      ASSERT_EQ(FeedMyTurn({}), 0);
    }
    const size_t before = platform::headless::MessageBoxes().size();
    platform::headless::AnswerMessageBox(platform::IDCANCEL);
    const int stays = game->ConfirmLeave();
    const auto& boxes = platform::headless::MessageBoxes();
    if (row.text == nullptr) {
      EXPECT_EQ(stays, 0);
      EXPECT_EQ(boxes.size(), before);
    } else {
      ASSERT_EQ(boxes.size(), before + 1);
      EXPECT_EQ(boxes.back().text, row.text);
      EXPECT_EQ(boxes.back().caption, "Big 2 Poker Table");
      EXPECT_EQ(stays, 1);
    }
    platform::headless::Reset();
    GlobalTableList().Clear();
  }
}

TEST_F(Big2TableTest, chat_is_typed_only_while_seated) {
  Big2Class* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  for (int c : {int('h'), int('i'), int('>'), int('x'), 8, int('!')}) game->OnChar(c);
  EXPECT_STREQ(game->ChatLine(), "hi!");
  for (int i = 0; i < 70; ++i) game->OnChar('a');
  EXPECT_EQ(std::string(game->ChatLine()).size(), 59u);
  game->OnChar(13);
  EXPECT_STREQ(game->ChatLine(), "");
  const std::vector<SentPacket> chat = Sent(2107);  // table chat
  ASSERT_EQ(chat.size(), 1u);
  EXPECT_EQ(std::string(chat[0].payload.begin() + 4, chat[0].payload.end() - 1), "hi!" + std::string(56, 'a'));
  game->OnChar(13);
  EXPECT_EQ(Sent(2107).size(), 1u) << "an empty line is not sent";
  GlobalTableList().Clear();
  Big2Class* watcher = OpenTable(false);
  ASSERT_NE(watcher, nullptr);
  watcher->OnChar('x');
  EXPECT_STREQ(watcher->ChatLine(), "");
}

// ---- Against the scripted server's dealer ----------------------------------------------------------

// What the table sends goes back to the dealer; the dealer's packets go to the table. The seats are
// the dealer's: robots at 0 and 2, the player at 1.
class Big2DealtTableTest : public Big2TableTest {
 protected:
  Big2Class* OpenDealtTable() {
    neighbours_.signed_in = "me";
    table_ = Open(table_id_, -1, GAMETYPE_BIG2);
    EXPECT_NE(table_, nullptr);
    if (table_ == nullptr) return nullptr;
    const std::vector<SeatSpec> seats = {{0, "ann", 5000, kSeatOccupied}, {2, "bo", 5000, kSeatOccupied},
                                         {kMySeat, "me", 5000, kSeatOccupied}};
    EXPECT_EQ(Deliver(2101, table_id_, JoinResultBytes("Big Two", "$0.10", 4, seats).bytes), 0);
    Settle();
    big2::DealerConfig config;
    config.seed = 5;
    config.first_hand = 300;
    config.cents_per_card = 10;
    dealer_ = std::make_unique<big2::Big2Dealer>(config, [this](uint16_t type, std::vector<uint8_t> payload) {
      EXPECT_EQ(Feed(type, payload), 0) << type;
    });
    EXPECT_TRUE(dealer_->SeatRobot(0, "ann", 5000));
    EXPECT_TRUE(dealer_->SeatRobot(2, "bo", 5000));
    EXPECT_TRUE(dealer_->SeatPlayer(kMySeat, "me", 5000));
    Settle();
    return Big2();
  }
  void ForwardSent() {
    ForwardSentPackets({PACKETTYPE_B2DEALREADY, PACKETTYPE_B2SUBMITTURN, PACKETTYPE_B2SITOUT},
                       [this](uint16_t type, std::vector<uint8_t> payload) {
                         (void)dealer_->OnPlayerPacket(type, std::move(payload));
                       });
  }
  // Whenever the table shows the player's turn, the player has something to press: a hand
  // without Pass would leave only a play the table may have no card for, and the clock runs out.
  void ExpectATurnCanBeAnswered() {
    Big2Class* game = Big2();
    if (game->SeatInTurn() != kMySeat || game->State() != BIG2_IN_PLAY) return;
    EXPECT_TRUE(SlideEnabled(BIG2BUTTON_PASS)) << "the player's turn facing " << game->TablePlay().count
                                               << " cards, first " << static_cast<int>(game->TablePlay().cards[0]);
  }
  // Steps the dealer, the table showing each step, until it waits for the player or the hand is over.
  void RunDealer(int limit = 400) {
    for (int step = 0; step < limit; ++step) {
      ForwardSent();
      const int rest = dealer_->Step();
      Frame(0.04f);
      ForwardSent();
      ExpectATurnCanBeAnswered();
      if (rest < 0 && (dealer_->WaitingForPlayer() || !dealer_->InHand())) return;
    }
  }
  void Ready() {
    Settle();
    ASSERT_TRUE(SlideEnabled(BIG2BUTTON_READY));
    ClickSlide(318, 80);
    ForwardSent();
  }

  // Deals the scripted hand of the turn-control tests and runs the dealer until the table shows the
  // player's turn; returns the table then (null, with a failure, when the turn never comes).
  Big2Class* DealWithThePlayerToLead() {
    Big2Class* game = OpenDealtTable();
    if (game == nullptr) return nullptr;
    std::array<big2::Cards, 4> hands;
    hands[1] = {15, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
    hands[2] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 40};
    hands[0] = {13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27};
    dealer_->ScriptDeal(hands);
    Ready();
    RunDealer();
    Settle();
    EXPECT_EQ(game->SeatInTurn(), kMySeat);
    return game->SeatInTurn() == kMySeat ? game : nullptr;
  }

  std::unique_ptr<big2::Big2Dealer> dealer_;
};

// Leading, Pass is offered as well as a play (a pass on the lead is the player's to make, and the
// statistics count it); the dealer takes the pass and the next seat leads.
TEST_F(Big2DealtTableTest, on_the_lead_pass_is_offered_and_the_dealer_takes_it) {
  Big2Class* game = DealWithThePlayerToLead();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->TablePlay().count, 0);
  EXPECT_TRUE(SlideEnabled(BIG2BUTTON_PASS));
  EXPECT_FALSE(SlideEnabled(BIG2BUTTON_SUBMIT)) << "nothing selected";
  ClickCard(0);  // the three of suit index 1
  EXPECT_TRUE(SlideEnabled(BIG2BUTTON_SUBMIT));
  ClickCard(0);
  ClickSlide(520, 80);  // pass
  ASSERT_EQ(Sent(PACKETTYPE_B2SUBMITTURN).size(), 1u);
  EXPECT_EQ(Sent(PACKETTYPE_B2SUBMITTURN)[0].payload[12], 0) << "kind 0: a pass";
  ForwardSent();
  Frame(0.04f);
  EXPECT_EQ(dealer_->HandOf(kMySeat).size(), 13u);
  EXPECT_EQ(dealer_->SeatInTurn(), 2) << "the next seat leads";
  EXPECT_EQ(game->SeatInTurn(), 2);
  EXPECT_EQ(game->Leads().passes, 1u);
  RunDealer();
  Settle();
}

// Facing the two of suit 3 the table offers neither a play nor a pass; the dealer never gives the
// table that turn (no clock runs) and passes for the player, who sees "passed automatically".
TEST_F(Big2DealtTableTest, facing_the_highest_single_the_player_is_passed_without_a_turn) {
  Big2Class* game = DealWithThePlayerToLead();
  ASSERT_NE(game, nullptr);
  // Lead the ace of suit 3, the highest card held: the last of the hand sorted by value.
  ClickCard(game->OwnCount() - 1);
  ASSERT_EQ(game->OwnCards()[game->OwnCount() - 1], 39);
  Settle();
  ClickSlide(358, 80);  // submit
  ASSERT_EQ(Sent(PACKETTYPE_B2SUBMITTURN).size(), 1u);
  ForwardSent();
  // Seat 2 answers with the two of suit 3, seat 0 passes: the player is not given the turn.
  bool saw_the_two = false;
  for (int step = 0; step < 2; ++step) {
    (void)dealer_->Step();
    Frame(0.04f);
    ExpectATurnCanBeAnswered();
    saw_the_two = saw_the_two || (game->TablePlay().count == 1 && game->TablePlay().cards[0] == 40);
  }
  EXPECT_TRUE(saw_the_two);
  EXPECT_NE(game->SeatInTurn(), kMySeat);
  EXPECT_LT(table_->clock_left, 0.0f) << "no clock runs for a turn the player cannot answer";
  (void)dealer_->Step();
  Frame(0.04f);
  EXPECT_EQ(game->LabelIndex(), 1) << "passed automatically";
  EXPECT_GT(game->LabelSecondsLeft(), 0.0f);
  EXPECT_EQ(game->SeatInTurn(), 2);
  EXPECT_EQ(game->TablePlay().count, 0);
  EXPECT_EQ(Sent(PACKETTYPE_B2SUBMITTURN).size(), 1u) << "the table sent nothing for the skipped turn";
  // The rest of the hand: every turn the table shows can be answered.
  RunDealer();
  Settle();
}
