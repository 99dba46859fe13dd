// A Pan table in the program's list of open tables, fed hand-written game states: what a state
// packet changes and what it refuses, the moves the table makes by itself, the player's hand and
// melds under the mouse, the results and statistics, and what each frame copies to the window.
#include "cclient/games/pan/pan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cclient/base/debug_log.h"
#include "cclient/table/stats_window.h"
#include "cclient/table/table.h"
#include "cclient/table/table_list.h"
#include "platform/window/headless.h"
#include "cclient/widgets/card_images.h"
#include "tests/cclient/widgets/card_fixtures.h"
#include "tests/cclient/widgets/image_fixtures.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/pan/pan_dealer.h"
#include "tests/server/dealer/pan/pan_wire.h"

namespace {

// A card of `suit` and `rank` as players call it (1 ace ... 7, 11 jack ... 13 king).
constexpr int32_t Card(int32_t suit, int32_t rank) { return suit * 13 + rank - 1; }

// Seat 0 holds the robot and seat 2 the local player. GameState's default seats and OpenTable's
// seat specs use these two, and the tests index the model's per-seat arrays (seats,
// kondition_amounts, result_amounts) by them.
constexpr int kRobotSeat = 0;
constexpr int kMySeat = 2;

// One seat's part of a game state. The flags byte always goes into the row of seven seat flags,
// while amount, card count and the three melds are written only when the flags include
// kPanSeatHasData.
struct SeatBytes {
  uint8_t flags = kPanSeatHasData | kPanSeatInHand | kPanSeatPresent;
  uint32_t amount = 5000;
  int8_t cards = 10;
  // Three meld zones per seat. Melds writes each zone as a count byte followed by that many card
  // bytes.
  std::vector<std::vector<int32_t>> melds = {{}, {}, {}};
  std::vector<uint8_t> raw_meld_counts;  // when set, these counts go out instead (a hostile packet)
};

// A game state (2700) with switchable sections. Defaults: hand 77, the robot at seat 0 and the
// player at seat 2 in the hand, the player acting.
struct GameState {
  // 77 matches the hand number the joined table already reports, so a state keeping it counts as
  // the same hand. Any other number is a new hand, which gets its cards sorted.
  uint32_t hand = 77;
  // Written high byte first. An unchanged sequence lets a running drag keep the old state, while a
  // new one ends the drag and applies everything.
  int16_t sequence = 1;
  uint32_t game_flags = 1;
  uint32_t kondition = 25;
  uint32_t tops_pot = 0;
  uint32_t house_take = 0;
  int8_t acting = kMySeat;
  // -1 means no card held; the cast sends it as byte 255.
  int8_t held = -1;
  uint8_t muck_count = 0;
  // Eight muck slots, where -1 is empty. The tests fill from the end, and MuckTop reads the last
  // filled slot: {..., Card(0, 6), Card(1, 7)} gives Card(1, 7).
  std::vector<int8_t> muck = std::vector<int8_t>(8, -1);
  // Any value other than 7 makes the table refuse the packet and log the count it got.
  uint8_t max_players = 7;
  std::map<int, SeatBytes> seats = {{kRobotSeat, SeatBytes{}}, {kMySeat, SeatBytes{}}};
  // Bit mask choosing which optional sections follow. An unknown bit such as 0x10 gets the packet
  // refused.
  uint32_t sections = 0;
  // Collecting seat, sent as one byte. A seat outside 0..6 means nobody collects, but the rest of
  // the packet still applies.
  int8_t collecting = -1;
  std::vector<uint32_t> kondition_amounts = std::vector<uint32_t>(7, 0);
  uint8_t deal_mask = 0, deal_first = 0;
  uint8_t marks[2] = {0, 0};
  int8_t winner = -1;
  std::vector<uint32_t> result_amounts = std::vector<uint32_t>(7, 0);
  // Bit 0 of the trailing flags byte. When set, the mask and both clocks follow, and the first
  // clock becomes the table's clock_total (20).
  bool grant = false;
  uint32_t mask = 0;
  uint32_t clocks[2] = {20, 20};
  // Bit 1 of the trailing flags byte. When set, the hand, the local melds and the collected amount
  // follow.
  bool local_cards = false;
  std::vector<int32_t> hand_cards;
  std::vector<std::vector<int32_t>> local_melds = {{}, {}, {}};
  std::vector<uint8_t> raw_local_meld_counts;
  uint32_t collected = 0;
  // Extra bytes after a complete packet. When not empty, the table refuses the packet and logs the
  // residue length.
  std::vector<uint8_t> residue;

  // Serialises the fields in the order the table reads them: header, muck, seat flags, per-seat
  // blocks, the sections word and each section present, then the flags byte with its grant and
  // local blocks, then any residue. Each optional block appears only when its flag is set, so a
  // test reaches each reading path just by switching fields. Any prefix of the result is a
  // cut-short packet.
  std::vector<uint8_t> Bytes() const {
    PacketBytes p;
    p.U32(hand);
    // The sequence is split by hand: 9 goes out as bytes 0 then 9.
    p.U8(static_cast<uint8_t>(sequence >> 8)).U8(static_cast<uint8_t>(sequence));
    p.U32(game_flags).U32(kondition).U32(tops_pot).U32(house_take);
    // A zero byte precedes the acting seat. Signed seats and the held card are cast, so -1 is sent
    // as 255.
    p.U8(0).U8(static_cast<uint8_t>(acting)).U8(static_cast<uint8_t>(held)).U8(muck_count);
    // All eight slots go out whatever muck_count says.
    for (int8_t card : muck) p.U8(static_cast<uint8_t>(card));
    p.U8(max_players);
    // One flags byte for each of the seven seats, zero for any seat missing from the map.
    for (int seat = 0; seat < 7; ++seat) p.U8(seats.count(seat) != 0 ? seats.at(seat).flags : 0);
    for (int seat = 0; seat < 7; ++seat) {
      // A seat without kPanSeatHasData sends no block. Clearing a seat's flags therefore also
      // drops its amount, cards and melds from the packet.
      if (seats.count(seat) == 0 || (seats.at(seat).flags & kPanSeatHasData) == 0) continue;
      const SeatBytes& s = seats.at(seat);
      p.U32(s.amount).U8(static_cast<uint8_t>(s.cards));
      Melds(&p, s.melds, s.raw_meld_counts);
    }
    p.U32(sections);
    if (sections & kPanSectionKonditions) {
      p.U8(static_cast<uint8_t>(collecting));
      for (uint32_t a : kondition_amounts) p.U32(a);
    }
    // The unused section carries five filler bytes that the reader has to step over for the rest
    // of the packet to line up.
    if (sections & kPanSectionUnused) p.U32(0xDEADBEEF).U8(9);
    if (sections & kPanSectionDeal) p.U8(deal_mask).U8(deal_first);
    if (sections & kPanSectionMarks) p.U8(marks[0]).U8(marks[1]);
    if (sections & kPanSectionHandResult) {
      p.U8(static_cast<uint8_t>(winner));
      for (uint32_t a : result_amounts) p.U32(a);
    }
    // Both optional tail blocks hang on this one byte. With it zero, as in a bare GameState,
    // neither the grant nor the local cards are sent.
    p.U8(static_cast<uint8_t>((grant ? 1 : 0) | (local_cards ? 2 : 0)));
    if (grant) p.U32(mask).U32(clocks[0]).U32(clocks[1]);
    if (local_cards) {
      p.U8(static_cast<uint8_t>(hand_cards.size()));
      for (int32_t card : hand_cards) p.U8(static_cast<uint8_t>(card));
      Melds(&p, local_melds, raw_local_meld_counts);
      p.U32(collected);
    }
    p.Raw(residue);
    return p.bytes;
  }

  // Writes three zones. With raw empty, each count is the zone's real size. Otherwise raw[k] goes
  // out as the count, and card bytes past the real cards are padded with 1, so a count of 12 still
  // yields twelve card bytes and only the count itself is wrong.
  static void Melds(PacketBytes* p, const std::vector<std::vector<int32_t>>& melds, const std::vector<uint8_t>& raw) {
    for (size_t k = 0; k < 3; ++k) {
      // When raw is not empty it must hold all three counts.
      const uint8_t count = raw.empty() ? static_cast<uint8_t>(melds[k].size()) : raw[k];
      p->U8(count);
      for (uint8_t j = 0; j < count; ++j) p->U8(j < melds[k].size() ? static_cast<uint8_t>(melds[k][j]) : 1);
    }
  }
};

// Reads the whole debug log from the path DebugLog_GetPath returns, so a test can search for a
// message the table wrote.
std::string ReadLog() {
  std::ifstream in(DebugLog_GetPath());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Copies the first hand_count cards of the model's hand.
std::vector<int32_t> Hand(const PanModel& m) { return std::vector<int32_t>(m.hand, m.hand + m.hand_count); }
// Copies the counts[k] cards of meld zone k.
std::vector<int32_t> Meld(const PanModel& m, int k) {
  return std::vector<int32_t>(m.melds.cards[k], m.melds.cards[k] + m.melds.counts[k]);
}

// The middle of a card place.
platform::POINT Middle(const platform::RECT& area) { return {area.left + 7, area.top + 30}; }

}  // namespace

// Fixture opening a Pan table through the game harness. It feeds packets, drives the mouse through
// PanClass handlers, and finds slide buttons by id.
class PanTableTest : public GameModuleHarness {
 protected:
  void SetUp() override {
    GameModuleHarness::SetUp();
    // Writes the table's felt file, then points the debug log at this test's folder so ReadLog
    // sees only this run's messages.
    WriteFelt("pantable.a", 40, 100, 45);
    DebugLog_Init((folder_.Path() + "/pan_table_test.log").c_str());
  }

  // The robot always sits at seat 0. Unless seated is false, the player joins at seat 2 under the
  // name "me"; the empty name opens the table as a watcher. One frame runs before returning.
  void OpenTable(bool seated = true) {
    std::vector<SeatSpec> seats = {{kRobotSeat, "robbie", 5000}};
    if (seated) seats.push_back({kMySeat, "me", 5000});
    ASSERT_NE(OpenGame(GAMETYPE_PAN, seats, seated ? "me" : ""), nullptr);
    ASSERT_NE(Pan(), nullptr);
    Frame();
  }
  // Null when the open game is not a PanClass, which OpenTable asserts against.
  PanClass* Pan() const { return dynamic_cast<PanClass*>(table_->Game()); }
  PanModel& M() const { return Pan()->Model(); }
  // Returns Feed's result, which the tests read as 0 for a taken packet and 1 for a refused one.
  int FeedState(const GameState& state) { return Feed(PACKETTYPE_PANGAMESTATE, state.Bytes()); }

  // The player's turn after plucking: a hand of ten, melds empty, the given mask.
  GameState MyTurn(uint32_t mask, std::vector<int32_t> hand) {
    GameState state;
    // Grant and local cards are both switched on so that the mask and the hand are read. Melds
    // stay empty and collected stays zero unless the caller sets them.
    state.grant = true;
    state.mask = mask;
    state.local_cards = true;
    state.hand_cards = std::move(hand);
    return state;
  }

  // Calls the handlers directly, ignoring their results.
  void Press(platform::POINT at) { (void)Pan()->OnLButtonDown(at.x, at.y); }
  void Release(platform::POINT at) { (void)Pan()->OnLButtonUp(table_->Window(), at.x, at.y); }
  // One move with button flag 1 between press and release is all the drag needs to follow to the
  // target.
  void Drag(platform::POINT from, platform::POINT to) {
    Press(from);
    (void)Pan()->OnMouseMove(to.x, to.y, 1);
    Release(to);
  }
  // The middle of the first card of this value in the hand.
  platform::POINT HandCard(int32_t card) {
    // Returns the first match. With three Card(0, 13) in hand, each call finds whichever copy is
    // still there, so repeated drags move all three.
    for (int32_t i = 0; i < M().hand_count; ++i) {
      if (M().hand[i] == card) return Middle(PanClass::HandCardRect(i, M().hand_count));
    }
    ADD_FAILURE() << "no card " << card << " in the hand";
    return {0, 0};
  }
  // The middle of a shown slide button.
  platform::POINT SlideMiddle(int32_t id) {
    // Scans every slot, skipping empty ones and other ids, and returns the centre of the button's
    // rectangle.
    for (int32_t i = 0; i < Pan()->Slides().Count(); ++i) {
      const SlideButton* slide = Pan()->Slides().Slot(i);
      if (slide == nullptr || slide->Id() != id) continue;
      platform::RECT r;
      slide->GetRect(&r);
      return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    ADD_FAILURE() << "no slide " << id;
    return {0, 0};
  }
  // A button absent from the slots reads as disabled, which the sort test relies on when the hand
  // has one card.
  bool SlideEnabled(int32_t id) const {
    for (int32_t i = 0; i < Pan()->Slides().Count(); ++i) {
      const SlideButton* slide = Pan()->Slides().Slot(i);
      if (slide != nullptr && slide->Id() == id) return slide->IsEnabled();
    }
    return false;
  }
  // Clicks a slide button once it has slid fully into view.
  void ClickSlide(int32_t id) {
    // Forty frames of 0.05 run before the click so that it lands on the button's middle once the
    // button has stopped sliding.
    for (int i = 0; i < 40; ++i) Frame(0.05f);
    const platform::POINT at = SlideMiddle(id);
    Press(at);
    Release(at);
  }
};

// ---- Reading the game state ------------------------------------------------------------------------------

TEST_F(PanTableTest, a_state_cut_short_anywhere_is_refused_and_changes_nothing) {
  // Every section and both tail blocks are switched on so that each cut point falls inside some
  // field.
  OpenTable();
  GameState full = MyTurn(0x300, {Card(0, 1), Card(1, 2), Card(2, 3)});
  full.sections = kPanSectionKonditions | kPanSectionUnused | kPanSectionDeal | kPanSectionMarks |
                  kPanSectionHandResult;
  full.collecting = kRobotSeat;
  full.winner = kRobotSeat;
  full.deal_mask = 0x5;
  full.seats[kRobotSeat].melds = {{Card(0, 13), Card(1, 13), Card(2, 13)}, {}, {}};
  full.local_melds = {{Card(3, 5), Card(3, 5), Card(3, 5)}, {}, {}};
  full.hand = 91;
  full.sequence = 9;
  const std::vector<uint8_t> bytes = full.Bytes();
  // Each prefix, from zero bytes to one short of the whole, must be refused. It must leave the
  // model as it was opened: sequence -1, no mask, no hand, robot flags zero, no deal, hand 77.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    ASSERT_EQ(Feed(PACKETTYPE_PANGAMESTATE, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut)), 1) << cut;
    ASSERT_EQ(M().sequence, -1) << cut;
    ASSERT_EQ(M().mask, 0u) << cut;
    ASSERT_EQ(M().hand_count, 0) << cut;
    ASSERT_EQ(M().seats[kRobotSeat].flags, 0) << cut;
    ASSERT_FALSE(M().deal_running) << cut;
    ASSERT_EQ(table_->current_hand, 77u) << cut;
  }
  // The whole packet is taken and everything applies at once. Three fives of suit 3 score 4, the
  // robot's meld arrives, the deal mask starts the deal, and the hand becomes 91.
  EXPECT_EQ(Feed(PACKETTYPE_PANGAMESTATE, bytes), 0);
  EXPECT_EQ(M().sequence, 9);
  EXPECT_EQ(M().mask, 0x300u);
  EXPECT_EQ(Meld(M(), 0), (std::vector<int32_t>{Card(3, 5), Card(3, 5), Card(3, 5)}));
  EXPECT_EQ(M().scores[0], 4);
  EXPECT_EQ(M().seats[kRobotSeat].melds.counts[0], 3);
  EXPECT_TRUE(M().deal_running);
  EXPECT_EQ(table_->current_hand, 91u);
}

TEST_F(PanTableTest, hostile_states_are_refused_with_the_state_kept) {
  OpenTable();
  GameState good = MyTurn(0x300, {Card(0, 1), Card(1, 2)});
  // A good state goes first, so each refused state has a mask, sequence and hand to keep.
  ASSERT_EQ(FeedState(good), 0);

  struct Case {
    const char* name;
    void (*spoil)(GameState*);
    const char* log;
  };
  const Case cases[] = {
      {"six_players", [](GameState* s) { s->max_players = 6; }, "Pan max player count is different than 7 (6).\r\n"},
      {"twelve_cards_in_a_seat_meld", [](GameState* s) { s->seats[kRobotSeat].raw_meld_counts = {0, 12, 0}; },
       nullptr},
      {"twelve_cards_in_a_local_meld", [](GameState* s) { s->raw_local_meld_counts = {12, 0, 0}; }, nullptr},
      {"section_0x10", [](GameState* s) { s->sections = 0x10; }, nullptr},
      {"residue", [](GameState* s) { s->residue = {1, 2}; }, "Residue on end of packet (2 bytes), resyncing.\r\n"},
      {"a_hand_of_127_cards", [](GameState* s) { s->hand_cards.assign(127, Card(1, 4)); }, nullptr},
  };
  for (const Case& c : cases) {
    // Every bad state differs from the good one in mask, sequence and hand, so a partial apply
    // would show in one of the three checks.
    GameState bad = MyTurn(0x1400, {Card(3, 3)});
    bad.sequence = 5;
    c.spoil(&bad);
    EXPECT_EQ(FeedState(bad), 1) << c.name;
    EXPECT_EQ(M().mask, 0x300u) << c.name;
    EXPECT_EQ(M().sequence, 1) << c.name;
    EXPECT_EQ(Hand(M()), (std::vector<int32_t>{Card(0, 1), Card(1, 2)})) << c.name;
    // Only two of the cases write a known log line; the others are checked by state alone.
    if (c.log != nullptr) {
      EXPECT_NE(ReadLog().find(c.log), std::string::npos) << c.name;
    }
  }
}

TEST_F(PanTableTest, absent_sections_keep_the_earlier_state) {
  OpenTable();
  GameState first = MyTurn(0x300, {Card(0, 1), Card(1, 2)});
  first.local_melds = {{Card(0, 13), Card(1, 13), Card(2, 13)}, {}, {}};
  first.collected = 50;
  ASSERT_EQ(FeedState(first), 0);
  GameState bare;  // no move grant, no local cards, no results
  bare.sequence = 2;
  bare.acting = kRobotSeat;
  // The bare state brings a new sequence and acting seat but no grant, local cards or sections.
  // Mask, hand, melds and collected keep their earlier values, and result_seconds stays 0.
  ASSERT_EQ(FeedState(bare), 0);
  EXPECT_EQ(M().mask, 0x300u);
  EXPECT_EQ(Hand(M()), (std::vector<int32_t>{Card(0, 1), Card(1, 2)}));
  EXPECT_EQ(M().melds.counts[0], 3);
  EXPECT_EQ(M().collected, 50);
  EXPECT_EQ(M().result_seconds, 0.0f);
  EXPECT_EQ(M().acting_seat, kRobotSeat);
}

TEST_F(PanTableTest, a_show_pluck_of_two_bytes_is_refused_and_one_byte_hands_the_card) {
  OpenTable();
  // A show-pluck takes exactly one card byte: two bytes or none are refused and no card is held.
  EXPECT_EQ(Feed(PACKETTYPE_PANSHOWPLUCK, {5, 6}), 1);
  EXPECT_EQ(M().held_card, -1);
  EXPECT_EQ(Feed(PACKETTYPE_PANSHOWPLUCK, {}), 1);
  // The card becomes held and discardable, with its flight already finished at progress 1.
  EXPECT_EQ(Feed(PACKETTYPE_PANSHOWPLUCK, {static_cast<uint8_t>(Card(2, 12))}), 0);
  EXPECT_EQ(M().held_card, Card(2, 12));
  EXPECT_EQ(M().held_state, kPanHeldDiscardable);
  EXPECT_FLOAT_EQ(M().fly_progress, 1.0f);
  // An empty packet of type 2708 is refused as well.
  EXPECT_EQ(Feed(2708, {}), 1);
}

// ---- The table's own moves -------------------------------------------------------------------------------

TEST_F(PanTableTest, a_pick_only_grant_picks_a_card_at_once) {
  OpenTable();
  // Both masks make the table send one pick packet by itself, clear the mask and reset both clock
  // fields to -1.
  for (uint32_t mask : {0x20u, 0x10020u}) {
    // The count is taken per mask so each mask's send is measured on its own.
    const size_t before = Sent(PACKETTYPE_PANPICKCARD).size();
    GameState state;
    state.grant = true;
    state.mask = mask;
    ASSERT_EQ(FeedState(state), 0);
    ASSERT_EQ(Sent(PACKETTYPE_PANPICKCARD).size(), before + 1) << mask;
    EXPECT_EQ(Sent(PACKETTYPE_PANPICKCARD).back().payload, (std::vector<uint8_t>{0, 0, 0x10, 0x92})) << mask;
    EXPECT_EQ(M().mask, 0u) << mask;
    EXPECT_EQ(table_->clock_total, -1.0f);
    EXPECT_EQ(table_->clock_left, -1.0f);
  }
}

TEST_F(PanTableTest, auto_post_posts_whatever_else_the_mask_holds) {
  OpenTable();
  // Set directly on the model. With auto_post on, a mask holding 0x20 among other bits still sends
  // one post and no pick.
  M().auto_post = true;
  GameState state;
  state.grant = true;
  state.mask = 0x1 | 0x2 | 0x20;
  ASSERT_EQ(FeedState(state), 0);
  EXPECT_EQ(Sent(PACKETTYPE_PANPOST).size(), 1u);
  EXPECT_TRUE(Sent(PACKETTYPE_PANPICKCARD).empty());
  EXPECT_EQ(M().mask, 0u);
  EXPECT_EQ(table_->clock_left, -1.0f);
}

TEST_F(PanTableTest, the_turn_sound_plays_once_per_new_mask_and_never_for_sitting_in_or_out) {
  OpenTable();
  const auto grant = [this](uint32_t mask, int16_t sequence) {
    GameState state;
    state.grant = true;
    state.mask = mask;
    state.sequence = sequence;
    ASSERT_EQ(FeedState(state), 0);
  };
  // The first three grants play no sound. Repeating 0x48 under a new sequence counts once, and a
  // different mask afterwards counts again.
  grant(0x2, 1);
  grant(0x4, 2);
  grant(0x6, 3);
  EXPECT_EQ(Pan()->TurnSounds(), 0);
  grant(0x48, 4);
  grant(0x48, 5);
  EXPECT_EQ(Pan()->TurnSounds(), 1);
  grant(0x1, 6);
  EXPECT_EQ(Pan()->TurnSounds(), 2);
  // The grant's first clock, 20, becomes the table's clock_total.
  EXPECT_FLOAT_EQ(table_->clock_total, 20.0f);
}

// ---- The hand ----------------------------------------------------------------------------------------------

TEST_F(PanTableTest, the_hand_keeps_the_players_order_within_a_hand_and_is_sorted_for_a_new_one) {
  OpenTable();
  // A new hand (77 is the join's; 78 is new): sorted by value.
  GameState deal = MyTurn(0x300, {Card(2, 13), Card(0, 5), Card(1, 1), Card(0, 5), Card(3, 2)});
  deal.hand = 78;
  ASSERT_EQ(FeedState(deal), 0);
  EXPECT_EQ(Hand(M()), (std::vector<int32_t>{Card(1, 1), Card(3, 2), Card(0, 5), Card(0, 5), Card(2, 13)}));
  // The player moves the king to the front.
  const int32_t reordered[] = {Card(2, 13), Card(0, 5), Card(1, 1), Card(3, 2), Card(0, 5)};
  // Writes the player's own order straight into the model, as dragging cards within the hand
  // would.
  std::memcpy(M().hand, reordered, sizeof reordered);
  // Same hand: one five of the two went into a meld, a jack arrived; the order stays.
  GameState next = MyTurn(0x300, {Card(0, 11), Card(1, 1), Card(0, 5), Card(3, 2), Card(2, 13)});
  next.hand = 78;
  next.sequence = 2;
  // The state drops one five and adds a jack. Kept cards stay in the player's order and the
  // newcomer goes last: king, five, ace, two, jack.
  ASSERT_EQ(FeedState(next), 0);
  EXPECT_EQ(Hand(M()), (std::vector<int32_t>{Card(2, 13), Card(0, 5), Card(1, 1), Card(3, 2), Card(0, 11)}));
}

TEST_F(PanTableTest, a_drag_during_the_players_own_turn_survives_a_state_that_changes_nothing_of_it) {
  OpenTable();
  GameState turn = MyTurn(0x300, {Card(0, 1), Card(1, 2), Card(2, 3)});
  turn.muck = {-1, -1, -1, -1, -1, -1, Card(0, 6), Card(1, 7)};
  turn.held = Card(3, 4);
  ASSERT_EQ(FeedState(turn), 0);
  // Pressing hand card 1 of 3 starts a drag from the hand.
  Press(Middle(PanClass::HandCardRect(1, 3)));
  ASSERT_TRUE(M().dragging);
  GameState again;  // same hand, sequence and acting seat, no local cards
  again.muck = std::vector<int8_t>(8, -1);
  again.held = -1;
  again.tops_pot = 400;
  again.seats[kMySeat].amount = 1;
  // While the drag lasts and the sequence is unchanged, the held card, the muck and the player's
  // seat amount keep their old values, although tops_pot 400 applies.
  ASSERT_EQ(FeedState(again), 0);
  EXPECT_TRUE(M().dragging);
  EXPECT_EQ(M().held_card, Card(3, 4));
  EXPECT_EQ(M().MuckTop(), Card(1, 7));
  EXPECT_EQ(M().seats[kMySeat].amount, 5000);
  EXPECT_EQ(M().tops_pot, 400);
  // A new sequence number ends the drag and applies everything.
  again.sequence = 2;
  ASSERT_EQ(FeedState(again), 0);
  EXPECT_FALSE(M().dragging);
  EXPECT_EQ(M().MuckTop(), -1);
  // The hand survives the new sequence because this state carries no local cards.
  EXPECT_EQ(Hand(M()), (std::vector<int32_t>{Card(0, 1), Card(1, 2), Card(2, 3)}));
}

// ---- Results and statistics ------------------------------------------------------------------------------

TEST_F(PanTableTest, results_show_for_five_seconds_and_count_in_the_statistics) {
  OpenTable();
  struct Case {
    const char* name;
    uint32_t sections;
    int32_t shown_seat;
    int32_t my_amount;
    int kondition_payments, collected, paid, hands_played, won, lost;
  };
  // With konditions only, the collecting seat is shown and the player gains 75. With the hand
  // result only, the robot wins and the player loses 200. With both, the winner is shown and the
  // amounts add up: 75 - 200 = -125.
  const Case cases[] = {
      {"konditions_only", kPanSectionKonditions, kMySeat, 75, 1, 1, 0, 0, 0, 0},
      {"hand_result_only", kPanSectionHandResult, kRobotSeat, -200, 0, 0, 0, 1, 0, 1},
      {"both", kPanSectionKonditions | kPanSectionHandResult, kRobotSeat, 75 - 200, 1, 1, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    // Statistics are reset for each case so the counts belong to that case alone.
    M().stats = PanStatistics{};
    GameState state;
    state.sections = c.sections;
    state.collecting = kMySeat;
    state.kondition_amounts[kMySeat] = 75;
    // Negative amounts travel as their 32-bit two's complement.
    state.kondition_amounts[kRobotSeat] = static_cast<uint32_t>(-75);
    state.winner = kRobotSeat;
    state.result_amounts[kMySeat] = static_cast<uint32_t>(-200);
    state.result_amounts[kRobotSeat] = 200;
    ASSERT_EQ(FeedState(state), 0) << c.name;
    EXPECT_EQ(M().result_seat, c.shown_seat) << c.name;
    EXPECT_EQ(M().result_amounts[kMySeat], c.my_amount) << c.name;
    EXPECT_FLOAT_EQ(M().result_seconds, 5.0f) << c.name;
    const PanStatistics& s = M().stats;
    EXPECT_EQ(s.kondition_payments, c.kondition_payments) << c.name;
    EXPECT_EQ(s.payments_collected, c.collected) << c.name;
    EXPECT_EQ(s.payments_paid, c.paid) << c.name;
    EXPECT_EQ(s.hands_played, c.hands_played) << c.name;
    EXPECT_EQ(s.hands_won, c.won) << c.name;
    EXPECT_EQ(s.hands_lost, c.lost) << c.name;
    if (c.collected > 0) {
      EXPECT_EQ(s.gains_total, c.my_amount) << c.name;
    }
    if (c.lost > 0) {
      EXPECT_EQ(s.loss_total, 200) << c.name;
    }
  }
  // A collecting or winning seat outside the table's seven means nobody; the rest of the packet
  // still applies.
  struct Stray {
    const char* name;
    uint32_t sections;
    int8_t collecting, winner;
  };
  const Stray strays[] = {
      {"collecting_seat_7", kPanSectionKonditions, 7, -1},
      {"winning_seat_9", kPanSectionHandResult, -1, 9},
      {"both_beyond_the_table", kPanSectionKonditions | kPanSectionHandResult, 100, 7},
  };
  int16_t sequence = 10;
  for (const Stray& c : strays) {
    // Presets a seat so that the change to -1 is visible.
    M().result_seat = kRobotSeat;
    GameState stray;
    stray.sequence = ++sequence;
    stray.sections = c.sections;
    stray.collecting = c.collecting;
    stray.winner = c.winner;
    stray.kondition_amounts[kMySeat] = 50;
    // The pot and sequence differ each round, so the check can tell that the rest of the packet
    // applied.
    stray.tops_pot = 1000 + sequence;
    ASSERT_EQ(FeedState(stray), 0) << c.name;
    EXPECT_EQ(M().result_seat, -1) << c.name;
    EXPECT_FLOAT_EQ(M().result_seconds, 5.0f) << c.name;
    EXPECT_EQ(M().tops_pot, 1000 + sequence) << c.name;
    EXPECT_EQ(M().sequence, sequence) << c.name;
  }
}

TEST_F(PanTableTest, a_seat_beyond_the_tables_seven_counts_as_not_seated) {
  // The table host has ten seats; the player placed at seat 8 has no place at a Pan table.
  ASSERT_NE(OpenGame(GAMETYPE_PAN, {{kRobotSeat, "robbie", 5000}, {8, "me", 5000}}, "me"), nullptr);
  ASSERT_NE(Pan(), nullptr);
  Frame();
  // The host places the player at seat 8, but the Pan model has no local seat.
  ASSERT_EQ(table_->FindMySeat(), 8);
  EXPECT_EQ(M().local_seat, -1);
  GameState turn = MyTurn(0x40 | 0x100 | 0x200, {Card(0, 1), Card(1, 2)});
  turn.acting = 8;
  turn.muck = {-1, -1, -1, -1, -1, -1, -1, Card(2, 5)};
  // The grant with local cards is taken, yet no hand or pick count appears.
  ASSERT_EQ(FeedState(turn), 0);
  Frame();
  EXPECT_EQ(M().local_seat, -1);
  EXPECT_EQ(M().hand_count, 0);
  EXPECT_EQ(M().pick_count, 0);
  // Nothing can be picked up, so the muck top stays where it is.
  Press({330, 120});
  EXPECT_FALSE(M().dragging);
  EXPECT_EQ(M().MuckTop(), Card(2, 5));
  // The robot's seat still shows in seat order from the bottom.
  EXPECT_EQ(Pan()->SeatOfPosition(0), 0);
}

TEST_F(PanTableTest, the_statistics_window_shows_percentages_and_averages) {
  OpenTable();
  table_->ShowStatistics();
  ASSERT_NE(table_->Stats(), nullptr);
  GameState state;
  state.sections = kPanSectionKonditions | kPanSectionHandResult;
  state.collecting = kMySeat;
  state.kondition_amounts[kMySeat] = 275;
  state.winner = kRobotSeat;
  state.result_amounts[kMySeat] = static_cast<uint32_t>(-200);
  ASSERT_EQ(FeedState(state), 0);
  // 5.5 passes the five seconds of results before the window is read.
  Frame(5.5f);
  EXPECT_STREQ(table_->Stats()->Title(), "Pan Statistics");
  EXPECT_STREQ(table_->Stats()->Values1(), "\n\n\n100% \n0% \n\n$0.75 \n$0.00 ");
  // Money shows as dollars, so the 200 lost reads $2.00.
  EXPECT_STREQ(table_->Stats()->Values2(), "\n0% \n0% \n100% \n\n$0.00 \n$2.00 ");
  EXPECT_NE(std::string(table_->Stats()->Summary()).find("\nTotal Hands Played: 1"), std::string::npos);
}

// ---- Hand, melds and the mouse ---------------------------------------------------------------------------

TEST_F(PanTableTest, a_zone_takes_its_eleventh_card_and_refuses_a_twelfth) {
  OpenTable();
  GameState turn = MyTurn(0x300, {Card(1, 4), Card(2, 4)});
  turn.local_melds = {{}, {Card(0, 1), Card(0, 2), Card(0, 3), Card(0, 4), Card(0, 5), Card(0, 6), Card(0, 7),
                           Card(0, 11), Card(0, 12), Card(0, 13)},
                      {}};
  // Zone 1 holds a ten-card sequence of suit 0.
  ASSERT_EQ(FeedState(turn), 0);
  // A point inside the second meld zone.
  const platform::POINT zone1{400, 270 + 37 + 10};
  Drag(Middle(PanClass::HandCardRect(0, 2)), zone1);
  EXPECT_EQ(M().melds.counts[1], 11);
  EXPECT_EQ(Hand(M()), (std::vector<int32_t>{Card(2, 4)}));
  // Eleven cards make an invalid meld scoring -10. The move still opens revert and unmeld.
  EXPECT_EQ(M().scores[1], -10);
  EXPECT_EQ(M().mask & (PANMOVE_REVERT | PANMOVE_UNMELD), PANMOVE_REVERT | PANMOVE_UNMELD);
  // The twelfth card is refused: the zone and hand stay as they were, and the drag ends.
  Drag(Middle(PanClass::HandCardRect(0, 1)), zone1);
  EXPECT_EQ(M().melds.counts[1], 11);
  EXPECT_EQ(Hand(M()), (std::vector<int32_t>{Card(2, 4)}));
  EXPECT_FALSE(M().dragging);
}

TEST_F(PanTableTest, pick_muck_then_a_drop_nowhere_reverts_everything) {
  OpenTable();
  GameState turn = MyTurn(0x40 | 0x20, {Card(1, 4), Card(2, 4)});
  turn.muck = {-1, -1, -1, -1, -1, -1, Card(0, 6), Card(3, 4)};
  turn.muck_count = 2;
  // The mask allows taking the muck (0x40) or plucking (0x20).
  ASSERT_EQ(FeedState(turn), 0);
  ASSERT_TRUE(SlideEnabled(PANBUTTON_PICK_MUCK));
  // Taking the muck moves its top card to the held place and leaves only revert in the mask.
  ClickSlide(PANBUTTON_PICK_MUCK);
  EXPECT_EQ(M().held_card, Card(3, 4));
  EXPECT_EQ(M().held_state, kPanHeldFromMuck);
  EXPECT_EQ(M().MuckTop(), -1);
  EXPECT_EQ(M().mask, static_cast<uint32_t>(PANMOVE_REVERT));
  // Dropping the held card nowhere reverts everything. The card goes back to the muck, the mask
  // returns to 0x60 (0x40 | 0x20), and the revert record is dropped.
  Drag({400, 229}, {700, 100});
  EXPECT_EQ(M().MuckTop(), Card(3, 4));
  EXPECT_EQ(M().held_card, -1);
  EXPECT_EQ(M().mask, 0x60u);
  EXPECT_FALSE(M().revert.valid);
  // Dragging the muck top itself and dropping it nowhere only puts it back.
  Drag({330, 120}, {700, 100});
  EXPECT_EQ(M().MuckTop(), Card(3, 4));
  EXPECT_EQ(M().mask, 0x60u);
  // Melding the muck top grants discarding from the hand and reverting.
  Drag({330, 120}, {400, 280});
  EXPECT_EQ(Meld(M(), 0), (std::vector<int32_t>{Card(3, 4)}));
  EXPECT_EQ(M().mask, 0x20000B00u);
  // The zone dropped on becomes last_zone.
  EXPECT_EQ(M().last_zone, 0);
}

TEST_F(PanTableTest, a_discard_is_refused_while_a_meld_is_invalid_and_goes_out_when_all_are_valid) {
  OpenTable();
  GameState turn = MyTurn(0x300, {Card(0, 13), Card(1, 13), Card(2, 13), Card(3, 6)});
  turn.local_melds = {{Card(0, 2), Card(1, 2)}, {}, {}};
  ASSERT_EQ(FeedState(turn), 0);
  // Two twos form an invalid meld, so zone 0 scores below zero.
  ASSERT_LT(M().scores[0], 0);
  const platform::POINT muck{330, 100};
  // Dropping the six on the muck sends nothing and leaves all four cards in hand.
  Drag(Middle(PanClass::HandCardRect(3, 4)), muck);
  EXPECT_TRUE(Sent(PACKETTYPE_PANSUBMITTURN).empty());
  EXPECT_EQ(M().hand_count, 4);
  // Double clicks meld into the zone used last (1 at first).
  for (int i = 0; i < 3; ++i) {
    // The hand keeps the order it came in (hand 77 is not new), so index 0 is the next king after
    // each meld.
    const platform::POINT king = Middle(PanClass::HandCardRect(0, M().hand_count));
    Pan()->OnLButtonDblClk(king.x, king.y);
  }
  EXPECT_EQ(Meld(M(), 1), (std::vector<int32_t>{Card(0, 13), Card(1, 13), Card(2, 13)}));
  EXPECT_EQ(M().scores[1], 0);
  // Zone 0 still holds two twos: invalid, so no discard.
  Drag(Middle(PanClass::HandCardRect(0, 1)), muck);
  EXPECT_TRUE(Sent(PACKETTYPE_PANSUBMITTURN).empty());

  // A new sequence with zone 0 emptied and zone 1 holding the three kings leaves every meld valid.
  GameState valid = MyTurn(0x300, {Card(3, 6)});
  valid.sequence = 2;
  valid.local_melds = {{}, {Card(0, 13), Card(1, 13), Card(2, 13)}, {}};
  ASSERT_EQ(FeedState(valid), 0);
  Drag(Middle(PanClass::HandCardRect(0, 1)), muck);
  ASSERT_EQ(Sent(PACKETTYPE_PANSUBMITTURN).size(), 1u);
  // The same four leading bytes as the pick packet, then the discarded six. Each zone follows as a
  // count and its cards: 0, then 3 with the three kings, then 0.
  const std::vector<uint8_t> expected = {0, 0, 0x10, 0x92, static_cast<uint8_t>(Card(3, 6)), 0, 0, 3,
                                         static_cast<uint8_t>(Card(0, 13)), static_cast<uint8_t>(Card(1, 13)),
                                         static_cast<uint8_t>(Card(2, 13)), 0};
  EXPECT_EQ(Sent(PACKETTYPE_PANSUBMITTURN)[0].payload, expected);
  // After submitting, the mask is cleared, the six sits on the muck and the clock is reset.
  EXPECT_EQ(M().mask, 0u);
  EXPECT_EQ(M().MuckTop(), Card(3, 6));
  EXPECT_EQ(table_->clock_left, -1.0f);
}

TEST_F(PanTableTest, send_it_is_offered_only_above_what_was_collected_and_never_when_forbidden) {
  OpenTable();
  struct Case {
    const char* name;
    uint32_t mask;
    uint32_t collected;
    bool offered;
  };
  const Case cases[] = {
      {"pays_more", 0x300, 0, true},
      {"equal_to_collected", 0x300, 25, false},
      {"forbidden", 0x10300, 0, false},
  };
  int16_t sequence = 1;
  for (const Case& c : cases) {
    // Three kings of suit 0 and a six. The state's default kondition is 25.
    GameState turn = MyTurn(c.mask, {Card(0, 13), Card(0, 13), Card(0, 13), Card(1, 6)});
    turn.collected = c.collected;
    turn.sequence = ++sequence;
    ASSERT_EQ(FeedState(turn), 0) << c.name;
    // Three drops into zone 0 form three kings of one suit, which pay 1. One point at 25 exceeds a
    // collected 0 but not a collected 25, and the extra 0x10000 bit keeps the offer off.
    for (int i = 0; i < 3; ++i) Drag(HandCard(Card(0, 13)), {400, 280});
    EXPECT_EQ(M().scores[0], 1) << c.name;
    EXPECT_EQ((M().mask & PANMOVE_SEND_IT) != 0, c.offered) << c.name;
  }
}

TEST_F(PanTableTest, a_drag_whose_card_left_the_hand_meanwhile_goes_nowhere) {
  OpenTable();
  ASSERT_EQ(FeedState(MyTurn(0x300, {Card(0, 13), Card(1, 13)})), 0);
  // Starts a drag of the second king.
  Press(Middle(PanClass::HandCardRect(1, 2)));
  ASSERT_TRUE(M().dragging);
  // The player loses his seat: the next frame clears his cards.
  table_->seat_flags[kMySeat] = 0;
  Frame();
  // The release over zone 0 melds nothing because the frame already cleared the hand and melds.
  Release({400, 280});
  EXPECT_FALSE(M().dragging);
  EXPECT_EQ(M().hand_count, 0);
  EXPECT_EQ(M().melds.counts[0], 0);
}

TEST_F(PanTableTest, sort_buttons_need_two_cards_and_revert_restores_the_arrangement_exactly) {
  OpenTable();
  // With one card, both sort buttons are disabled.
  ASSERT_EQ(FeedState(MyTurn(0x300, {Card(3, 6)})), 0);
  EXPECT_FALSE(SlideEnabled(PANBUTTON_SORT_VALUE));
  EXPECT_FALSE(SlideEnabled(PANBUTTON_SORT_SUIT));
  GameState turn = MyTurn(0x300, {Card(0, 13), Card(1, 13), Card(2, 13), Card(3, 6)});
  turn.sequence = 2;
  turn.held = Card(1, 1);
  turn.local_melds = {{}, {Card(2, 2), Card(2, 3), Card(2, 4)}, {}};
  ASSERT_EQ(FeedState(turn), 0);
  EXPECT_TRUE(SlideEnabled(PANBUTTON_SORT_VALUE));
  EXPECT_TRUE(SlideEnabled(PANBUTTON_SORT_SUIT));
  // A full copy of the model, compared field by field after revert.
  const PanModel before = M();
  Drag(Middle(PanClass::HandCardRect(0, 4)), {400, 280});
  // Two moves first: one card into zone 0 and another dropped at a second point, leaving two cards
  // in hand.
  Drag(Middle(PanClass::HandCardRect(0, 3)), {400, 400});
  ASSERT_EQ(M().hand_count, 2);
  ASSERT_TRUE(SlideEnabled(PANBUTTON_REVERT));
  ClickSlide(PANBUTTON_REVERT);
  EXPECT_EQ(Hand(M()), Hand(before));
  EXPECT_EQ(M().held_card, before.held_card);
  EXPECT_EQ(M().mask, before.mask);
  EXPECT_EQ(M().MuckTop(), before.MuckTop());
  // Melds and scores must match byte for byte, not just in count.
  EXPECT_EQ(std::memcmp(&M().melds, &before.melds, sizeof before.melds), 0);
  EXPECT_EQ(std::memcmp(M().scores, before.scores, sizeof before.scores), 0);
  EXPECT_FALSE(M().revert.valid);
}

// ---- The frame -------------------------------------------------------------------------------------------

TEST_F(PanTableTest, a_paint_copies_the_whole_table_once_and_a_quiet_frame_copies_nothing) {
  OpenTable();
  // Sixty frames run first, after which a frame with no change presents nothing.
  for (int i = 0; i < 60; ++i) Frame(0.05f);
  const int32_t before = Pan()->PresentCount();
  Frame(0.05f);
  EXPECT_EQ(Pan()->PresentCount(), before);
  // A paint makes the next frame copy the whole table exactly once; the frame after copies no
  // rectangles.
  Pan()->OnPaint();
  Frame(0.05f);
  EXPECT_TRUE(Pan()->LastPresent().whole);
  EXPECT_EQ(Pan()->PresentCount(), before + 1);
  Frame(0.05f);
  EXPECT_FALSE(Pan()->LastPresent().whole);
  EXPECT_TRUE(Pan()->LastPresent().rects.empty());
}

TEST_F(PanTableTest, a_tops_pot_change_erases_only_the_pot_line_and_what_overlaps_it) {
  OpenTable();
  GameState state;
  state.acting = -1;  // nobody's name pulses
  state.tops_pot = 500;
  ASSERT_EQ(FeedState(state), 0);
  for (int i = 0; i < 60; ++i) Frame(0.05f);
  state.tops_pot = 750;
  ASSERT_EQ(FeedState(state), 0);
  Frame(0.05f);
  // The pot element's last drawn rectangle.
  const platform::RECT pot = Pan()->Element(PANEL_POT).last;
  // Only one rectangle is erased, starting at the pot's corner. Every presented rectangle must
  // touch the pot, counting shared edges.
  ASSERT_EQ(Pan()->LastErased().size(), 1u);
  EXPECT_EQ(Pan()->LastErased()[0].left, pot.left);
  EXPECT_EQ(Pan()->LastErased()[0].top, pot.top);
  for (const platform::RECT& r : Pan()->LastPresent().rects) {
    EXPECT_TRUE(r.left <= pot.right && pot.left <= r.right && r.top <= pot.bottom && pot.top <= r.bottom)
        << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
  }
}

TEST_F(PanTableTest, while_a_winner_is_shown_only_the_winner_line_changes_and_then_the_table_comes_back_whole) {
  OpenTable();
  GameState state;
  state.acting = -1;
  state.tops_pot = 500;
  ASSERT_EQ(FeedState(state), 0);
  for (int i = 0; i < 10; ++i) Frame(0.05f);
  // Sets the winner name directly on the table, which shows the winner element on the next frame.
  std::snprintf(table_->winner_name, sizeof table_->winner_name, "%s", "robbie");
  Frame(0.05f);
  const platform::RECT line = Pan()->Element(PANEL_WINNER).last;
  EXPECT_TRUE(Pan()->Element(PANEL_WINNER).shown);
  state.tops_pot = 750;
  state.sequence = 2;
  ASSERT_EQ(FeedState(state), 0);
  Frame(0.05f);
  // Although the pot changed, every erased rectangle is exactly the winner line.
  for (const platform::RECT& r : Pan()->LastErased()) {
    EXPECT_TRUE(r.left == line.left && r.top == line.top && r.right == line.right && r.bottom == line.bottom)
        << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
  }
  EXPECT_FALSE(Pan()->LastPresent().whole);
  // Clearing the name brings back a whole-table copy for one frame only.
  table_->winner_name[0] = '\0';
  Frame(0.05f);
  EXPECT_TRUE(Pan()->LastPresent().whole);
  EXPECT_FALSE(Pan()->Element(PANEL_WINNER).shown);
  Frame(0.05f);
  EXPECT_FALSE(Pan()->LastPresent().whole);
}

TEST_F(PanTableTest, a_seat_whose_cards_go_leaves_no_card_behind) {
  // Writes 48 by 66 face and back images and loads them, so the seat's cards draw real pixels.
  folder_.WriteFile("panfaces.b", FaceSheetBmp(48, 66).Bytes());
  folder_.WriteFile("panback.b", BackBmp(48, 66).Bytes());
  (void)GlobalCardImages().Load((folder_.Path() + "/panfaces.b").c_str(), (folder_.Path() + "/panback.b").c_str());
  OpenTable(false);  // the robot's seat 0 shows at the bottom
  GameState state;
  state.acting = -1;
  // Without the player's seat, seat 0 is the only one sent.
  state.seats.erase(kMySeat);
  state.seats[kRobotSeat].cards = 10;
  ASSERT_EQ(FeedState(state), 0);
  for (int i = 0; i < 5; ++i) Frame(0.05f);
  const platform::HDC back = Pan()->GetBackBufferDC();
  const platform::HDC clean = Pan()->GetBackgroundDC();
  // The lowest row of the robot's face-down cards, below the meld zones.
  const int32_t x = 320, y = 440;
  // The chosen pixel must first differ from the clean background, proving a card lies there.
  ASSERT_NE(platform::GetPixel(back, x, y), platform::GetPixel(clean, x, y)) << "a card is drawn there";
  // Clearing the flags also drops the seat's block, so its cards go.
  state.seats[kRobotSeat].flags = 0;
  ASSERT_EQ(FeedState(state), 0);
  for (int i = 0; i < 5; ++i) Frame(0.05f);
  EXPECT_EQ(platform::GetPixel(back, x, y), platform::GetPixel(clean, x, y));
  // Releases the shared card images loaded above.
  GlobalCardImages().Release();
}

// The left side of the second meld zone, where nothing else is drawn, differs from the clean
// table only when the zone outline is drawn.
static bool ZoneOutlineDrawn(PanClass* pan) {
  // One pixel compared between the back buffer and the clean background.
  const int32_t x = 303, y = 325;
  return platform::GetPixel(pan->GetBackBufferDC(), x, y) != platform::GetPixel(pan->GetBackgroundDC(), x, y);
}

TEST_F(PanTableTest, the_meld_zones_show_to_a_seated_player) {
  OpenTable(true);
  ASSERT_EQ(FeedState(GameState{}), 0);
  for (int i = 0; i < 3; ++i) Frame(0.05f);
  EXPECT_TRUE(ZoneOutlineDrawn(Pan()));
}

TEST_F(PanTableTest, a_watcher_sees_no_meld_zones_under_the_bottom_seat) {
  OpenTable(false);
  ASSERT_EQ(FeedState(GameState{}), 0);
  for (int i = 0; i < 3; ++i) Frame(0.05f);
  EXPECT_FALSE(ZoneOutlineDrawn(Pan()));
}

TEST_F(PanTableTest, the_deal_flies_five_cards_then_five_more_and_ends) {
  OpenTable();
  GameState deal;
  deal.sections = kPanSectionDeal;
  deal.deal_mask = (1 << kRobotSeat) | (1 << kMySeat);
  deal.deal_first = 9;  // beyond the seats: the deal starts at seat 0
  ASSERT_EQ(FeedState(deal), 0);
  // The out-of-range first seat is read as seat 0.
  EXPECT_EQ(M().deal_first, 0);
  Frame(0.04f);
  EXPECT_EQ(M().deal_phase, 1);
  // Sprites are numbered seat * 10 + card. After 0.04, seat 0's first five are flying and its
  // sixth is not, and undealt seat 1 has none.
  EXPECT_TRUE(Pan()->DealSprite(kRobotSeat * 10 + 4).active);
  EXPECT_FALSE(Pan()->DealSprite(kRobotSeat * 10 + 5).active);
  EXPECT_FALSE(Pan()->DealSprite(1 * 10).active);
  // The local player sits at the bottom: his first card flies to 70 left of (400, 380).
  EXPECT_FLOAT_EQ(Pan()->DealSprite(kMySeat * 10).end_x, 330.0f);
  // The first card of the local seat starts with a delay of -0.35.
  EXPECT_FLOAT_EQ(Pan()->DealSprite(kMySeat * 10).delay, -(7 * 2) * 0.025f);
  Frame(0.85f);  // the clock runs at twice the time: 1.7
  EXPECT_EQ(M().deal_phase, 1);
  Frame(0.05f);  // 1.8
  EXPECT_EQ(M().deal_phase, 2);
  EXPECT_TRUE(Pan()->DealSprite(kMySeat * 10 + 9).active);
  // Phase 2 flies cards five to nine; the local seat's sixth card lands at x 400, where its first
  // landed at 330.
  EXPECT_FLOAT_EQ(Pan()->DealSprite(kMySeat * 10 + 5).end_x, 400.0f);
  // Through the whole second phase the first five of every dealt seat lie at their ends (the
  // restarted clock must not draw them back to the stock).
  const auto first_five_landed = [this] {
    for (int32_t seat : {kRobotSeat, kMySeat}) {
      for (int32_t i = 0; i < 5; ++i) {
        const PanDealSprite& sprite = Pan()->DealSprite(seat * 10 + i);
        const platform::POINT at = sprite.At(M().deal_clock);
        if (!sprite.active || at.x != static_cast<int32_t>(sprite.end_x) ||
            at.y != static_cast<int32_t>(sprite.end_y)) {
          ADD_FAILURE() << "seat " << seat << " card " << i << " at (" << at.x << ", " << at.y << ") at clock "
                        << M().deal_clock;
          return false;
        }
      }
    }
    return true;
  };
  EXPECT_TRUE(first_five_landed());
  Frame(0.95f);
  EXPECT_TRUE(first_five_landed());
  EXPECT_EQ(M().deal_phase, 2);
  Frame(0.05f);
  // Phase 3 ends the deal.
  EXPECT_EQ(M().deal_phase, 3);
  EXPECT_FALSE(M().deal_running);
}

TEST_F(PanTableTest, more_than_two_hundred_rectangles_copy_the_whole_table) {
  OpenTable();
  for (int i = 0; i < 60; ++i) Frame(0.05f);
  // Marks 201 one-pixel rectangles dirty, one more than two hundred.
  for (int i = 0; i < 201; ++i) Pan()->Frame().AddDirty({i, 0, i + 1, 1});
  Frame(0.05f);
  EXPECT_TRUE(Pan()->LastPresent().whole);
  Frame(0.05f);
  EXPECT_FALSE(Pan()->LastPresent().whole);
}

// ---- Against the scripted dealer -------------------------------------------------------------------------

TEST_F(PanTableTest, plays_turns_against_the_dealer_and_every_packet_is_taken) {
  OpenTable();
  pan::DealerConfig config;
  config.seed = 3;
  config.first_hand = 200;
  int refused = 0;
  // Every packet the dealer sends is fed to the table, and each refusal is counted.
  pan::PanDealer dealer(config, [&](uint16_t type, std::vector<uint8_t> payload) {
    refused += Feed(type, payload) != 0 ? 1 : 0;
  });
  ASSERT_TRUE(dealer.SeatRobot(kRobotSeat, "robbie", 5000));
  ASSERT_TRUE(dealer.SeatPlayer(kMySeat, "me", 5000));
  std::map<uint16_t, size_t> forwarded;
  // For each of the four player packet types, passes on only packets not yet forwarded, using the
  // per-type count in the map. The first four payload bytes are cut off before the dealer sees
  // them.
  const auto forward = [&] {
    for (uint16_t type : {pan_wire::kPost, pan_wire::kPickCard, pan_wire::kSubmitTurn, pan_wire::kSitOut}) {
      const std::vector<SentPacket> sent = Sent(type);
      for (size_t& seen = forwarded[type]; seen < sent.size(); ++seen) {
        ASSERT_GE(sent[seen].payload.size(), 4u);
        (void)dealer.OnPlayerPacket(type, std::vector<uint8_t>(sent[seen].payload.begin() + 4, sent[seen].payload.end()));
      }
    }
  };
  // With auto_post on, the table answers posting by itself.
  M().auto_post = true;
  int my_turns = 0;
  // At most 400 dealer steps, stopping after four turns of the player.
  for (int step = 0; step < 400 && my_turns < 4; ++step) {
    (void)dealer.Step();
    for (int i = 0; i < 3; ++i) Frame(0.05f);
    forward();
    if (dealer.WaitingForPlayer() && dealer.Acting() == kMySeat && M().held_card < 0 &&
        (M().mask & PANMOVE_PICK_CARD) != 0) {
      // The muck could be taken too: pluck from the stock instead.
      Press({410, 140});
      forward();
      for (int i = 0; i < 3; ++i) Frame(0.05f);
    }
    if (dealer.WaitingForPlayer() && dealer.Acting() == kMySeat && M().held_card >= 0) {
      // The card plucked for us flies in; discard it with the button.
      ASSERT_EQ(M().mask & PANMOVE_DISCARD_HELD, static_cast<uint32_t>(PANMOVE_DISCARD_HELD));
      const int32_t plucked = M().held_card;
      ClickSlide(PANBUTTON_DISCARD);
      forward();
      // The discard reaches the dealer's muck and the turn passes on.
      EXPECT_EQ(dealer.MuckTop(), plucked);
      EXPECT_NE(dealer.Acting(), kMySeat);
      ++my_turns;
    }
    // Any refused packet stops the test at once.
    ASSERT_EQ(refused, 0);
  }
  EXPECT_EQ(my_turns, 4);
  // After four turns of pluck and discard, the hand still holds ten cards and, sorted, equals the
  // dealer's.
  EXPECT_EQ(Hand(M()).size(), 10u);
  std::vector<int32_t> mine = Hand(M());
  std::vector<int> dealt = dealer.HandOf(kMySeat);
  std::sort(mine.begin(), mine.end());
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(std::vector<int>(mine.begin(), mine.end()), dealt);
  // The robot's chips agree between the table and the dealer.
  EXPECT_EQ(static_cast<int32_t>(table_->seat_amounts[kRobotSeat]), static_cast<int32_t>(dealer.SeatAt(kRobotSeat).chips));
}
