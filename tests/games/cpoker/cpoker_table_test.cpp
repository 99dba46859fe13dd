// A Chinese Poker table in the program's list of open tables, fed server packets and clicked on
// the fake clock: what each packet does, what the player's clicks and drags send, which buttons
// are offered, the statistics, the leave question, and hostile packets.
#include "cclient/games/cpoker/cpoker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cclient/base/debug_log.h"
#include "cclient/table/table.h"
#include "cclient/table/table_list.h"
#include "platform/window/headless.h"
#include "platform/window/message_box.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/chinese_poker/chinese_poker_dealer.h"
#include "tests/server/dealer/chinese_poker/chinese_poker_wire.h"

namespace {

namespace cw = chinese_poker_wire;

// Flags of a seat dealt into the hand and at the table. The deal test shows that dropping either
// the in-hand or the present flag leaves the seat waiting instead of building.
constexpr uint32_t kInHand = kSeatOccupied | kCardSeatInHand | kCardSeatPresent;
// Seat 1 is bit 0x02 of the sitting-in and submitted masks, so a mask of 0x0D leaves this seat
// out.
constexpr int32_t kMySeat = 1;

// Maps a two-character name to 13 × suit + rank, with ranks counted from the ace: "Ac" is 0, "2c"
// is 1, "Qh" is 26 + 11 = 37 and "Ks" is 51. Only the first two characters are read.
uint8_t Card(const std::string& name) {
  const std::string ranks = "A23456789TJQK";
  const std::string suits = "cdhs";
  return static_cast<uint8_t>(13 * suits.find(name[1]) + ranks.find(name[0]));
}

// Thirteen cards of thirteen ranks, out of order; sorted by value: 2c 3d 4h ... Ks Ac.
cw::Cards Dealt() {
  const char* names[13] = {"Ks", "7d", "2c", "Ac", "Jd", "5s", "9s", "3d", "Qh", "6c", "Th", "4h", "8h"};
  cw::Cards cards{};
  for (int i = 0; i < 13; ++i) cards[i] = Card(names[i]);
  return cards;
}

// A four-player deal: dealer 2, every seat sitting in by default, surrender offered, 13 cards each
// and 60 seconds on the clock. The tests check clock_left and seat_amounts against these numbers.
cw::BuildHandState Deal(uint32_t hand = 301, uint8_t sitting_in = 0x0F) {
  cw::BuildHandState deal;
  deal.hand = hand;
  deal.dealer_seat = 2;
  deal.sitting_in = sitting_in;
  deal.options = cw::kSurrenderAllowed;
  deal.counts = {13, 13, 13, 13};
  deal.own_cards = Dealt();
  deal.balances = {1000, 2000, 3000, 4000};
  deal.seconds = 60;
  return deal;
}

// Seat s shows cards 13s to 13s + 12, so seat 2's slot 5 is card 31 and seat 3's slot 12 is 51.
// Seat 1 wins 300 while each other seat loses 100, which the statistics test counts as one hand
// won.
cw::BuildShowState ShowDown(uint32_t hand = 301) {
  cw::BuildShowState show;
  show.hand = hand;
  show.dealer_seat = 2;
  show.sitting_in = 0x0F;
  show.counts = {13, 13, 13, 13};
  for (int seat = 0; seat < 4; ++seat) {
    for (int i = 0; i < 13; ++i) show.rows[seat][i] = static_cast<uint8_t>(13 * seat + i);
    show.texts[seat] = {"High Card", "Pair", "Flush"};
  }
  show.balances = {900, 2300, 2900, 3800};
  show.results = {-100, 300, -100, -100};
  show.seconds = 20;
  show.house_take = 15;
  return show;
}

// The pre-game balances 10 to 40 let a test see that seat amounts came from this packet, for
// example seat 2 showing 30.
std::vector<uint8_t> PreGame(uint8_t dealer) { return cw::EncodePreGameState(dealer, {10, 20, 30, 40}).bytes; }

}  // namespace

// Opens one Chinese Poker table through the game harness. It gives the tests helpers to feed
// packets, click slides and drag cards on the fake clock, and to read the debug log back.
class CPokerTableTest : public GameModuleHarness {
 protected:
  void SetUp() override {
    GameModuleHarness::SetUp();
    // The table gets its cpokertb.a file as a copy of 10table.a from the temporary program folder.
    folder_.WriteFile("cpokertb.a", folder_.ReadFile("10table.a"));
    DebugLog_Init(folder_.PathOf("tvk.log").c_str());
    // DebugLevel is a global, so its old value is saved here and restored in TearDown; other tests
    // are then unaffected by level 3.
    saved_level_ = DebugLevel;
    DebugLevel = 3;
  }
  void TearDown() override {
    DebugLevel = saved_level_;
    GameModuleHarness::TearDown();
  }

  // Opens the table: robots at seats 0, 2 and 3; "me" at seat 1 when seated (or at `my_seat`).
  CPokerClass* OpenTable(bool seated, uint32_t table_flags = 0, uint32_t my_flags = kInHand,
                         uint8_t my_seat = kMySeat) {
    // The robots hold the same amounts Deal() sends, so balance checks see one value before and
    // after a deal.
    std::vector<SeatSpec> seats = {{0, "west", 1000, kInHand}, {2, "north", 3000, kInHand}, {3, "east", 4000, kInHand}};
    if (seated) seats.push_back({my_seat, "me", 2000, my_flags});
    // Matches the name of the player's seat spec below, so that seat is taken as the player's own.
    neighbours_.signed_in = "me";
    table_ = Open(table_id_, -1, GAMETYPE_CHINESE_POKER);
    EXPECT_NE(table_, nullptr);
    // Returns early after the failed expectation, so the callers' ASSERT_NE on the result stops
    // the test.
    if (table_ == nullptr) return nullptr;
    // A seat past the fourth needs a join result of more seats.
    const uint8_t seat_count = my_seat < 4 ? 4 : 10;
    // Packet 2101 carries the join result. The table flags passed here set options such as the
    // ante and the hidden toggles.
    EXPECT_EQ(Deliver(2101, table_id_, JoinResultBytes("Canton", "$1", seat_count, seats, table_flags).bytes), 0);
    Settle();
    return CPoker();
  }
  // Looks the game up by table id each time rather than keeping a pointer, because
  // GlobalTableList().Clear() destroys the table between rows. Yields nullptr when the table is
  // gone or its game is not a CPokerClass.
  CPokerClass* CPoker() const {
    TableClass* table = GlobalTableList().FindById(table_id_);
    return table != nullptr ? dynamic_cast<CPokerClass*>(table->Game()) : nullptr;
  }
  void Settle() {
    // Twelve frames of 0.1 s advance the fake clock by 1.2 s, so animations and slides have
    // finished before the next check.
    for (int i = 0; i < 12; ++i) Frame(0.1f);
  }
  // Reads the whole log and removes carriage returns, so the searches for lines ending in "\n"
  // match however the log writes its line ends.
  std::string Log() const {
    std::ifstream file(folder_.PathOf("tvk.log"));
    std::stringstream text;
    text << file.rdbuf();
    std::string lines = text.str();
    std::erase(lines, '\r');
    return lines;
  }
  // Finds the slide by id among the non-null slots. An id that is absent fails the test and counts
  // as disabled.
  bool SlideEnabled(int32_t id) const {
    const SlideListClass& slides = CPoker()->Slides();
    for (int32_t i = 0; i < slides.Count(); ++i) {
      if (slides.Slot(i) != nullptr && slides.Slot(i)->Id() == id) return slides.Slot(i)->IsEnabled();
    }
    ADD_FAILURE() << "no slide " << id;
    return false;
  }
  // Clicks the middle of a bottom-bar slide anchored at (x, 516).
  void ClickSlide(int32_t x, int32_t width) {
    // Settles first, so the bar reflects the latest packet before the click.
    Settle();
    // x is the slide's right edge and 516 its bottom line, so ClickSlide(318, 80) clicks (278,
    // 502).
    Click(x - width / 2, 516 - 14);
    Frame(0.04f);
  }
  void Mouse(platform::UINT message, int32_t x, int32_t y) {
    // Runs the message loop until idle, so the table has handled the message before the test looks
    // at its state.
    platform::headless::InjectMouse(table_->Window(), message, x, y);
    platform::headless::RunUntilIdle();
  }
  // A point inside hand card i where no later card covers it, and a slot's middle.
  static platform::POINT HandCard(int32_t i) { return {CPokerHand::kHandX + CPokerHand::kHandStep * i + 2, 420}; }
  static platform::POINT SlotPoint(int32_t slot) {
    return {CPokerHand::SlotX(slot) + 36, CPokerHand::SlotY(slot) + 50};
  }
  // A press, moves through the midpoint to the target, then a release, so the table sees the drag
  // travel before the drop.
  void Drag(platform::POINT from, platform::POINT to) {
    Mouse(platform::WM_LBUTTONDOWN, from.x, from.y);
    Mouse(platform::WM_MOUSEMOVE, (from.x + to.x) / 2, (from.y + to.y) / 2);
    Mouse(platform::WM_MOUSEMOVE, to.x, to.y);
    Mouse(platform::WM_LBUTTONUP, to.x, to.y);
  }
  // Returns Feed's result: 0 when the table took the packet, 1 when it refused it.
  int FeedDeal(const cw::BuildHandState& deal = Deal()) { return Feed(PACKETTYPE_CPOKERBUILDHANDSTATE, cw::Encode(deal).bytes); }

  // DebugLevel as it was before SetUp changed it.
  int32_t saved_level_ = 0;
};

// ---- Packets ---------------------------------------------------------------------------------------------

TEST_F(CPokerTableTest, a_packet_of_the_wrong_size_changes_nothing_and_an_unknown_type_is_logged) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  const struct {
    // Each row holds an exact encoding; a copy one byte longer and one one byte shorter must both
    // be refused.
    uint32_t type;
    std::vector<uint8_t> exact;
  } rows[] = {
      {PACKETTYPE_CPOKERBUILDHANDSTATE, cw::Encode(Deal()).bytes},
      {PACKETTYPE_CPOKERBUILDSHOWSTATE, cw::Encode(ShowDown()).bytes},
      {PACKETTYPE_CPOKERSUBMITNOTIFICATION, cw::EncodeSubmitNotification(77, 0).bytes},
      {PACKETTYPE_CPOKERSERVERERROR, cw::EncodeServerError(77, 1).bytes},
      {PACKETTYPE_PREGAMESTATE, PreGame(3)},
      {PACKETTYPE_CPOKERREPLYDEALREADY, {1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    std::vector<uint8_t> longer = row.exact;
    longer.push_back(0);
    EXPECT_EQ(Feed(row.type, longer), 1);
    EXPECT_EQ(Feed(row.type, std::vector<uint8_t>(row.exact.begin(), row.exact.end() - 1)), 1);
    // Neither refused copy may touch the state: still pre-game, with no dealer, no cards and no
    // submissions. current_hand stays at 77, the value left by opening the table.
    EXPECT_EQ(game->State(), CPOKER_PREGAME);
    EXPECT_EQ(game->Dealer(), -1);
    EXPECT_EQ(game->Hand().DealtCount(), 0);
    EXPECT_EQ(table_->current_hand, 77u);
    EXPECT_EQ(game->SubmittedMask(), 0);
  }
  // Refusing a longer payload writes the residue line to the log.
  EXPECT_NE(Log().find("Residue on end of packet, resyncing.\n"), std::string::npos);
  // The cancel packet is exact at zero bytes, so a single byte is refused.
  EXPECT_EQ(Feed(PACKETTYPE_CPOKERCANCELAUTOREADY, {0}), 1);
  // The almost-start packet tolerates extra bytes: 0, 0, 0, 9 reads as 9 seconds, and the three
  // bytes after it are ignored.
  EXPECT_EQ(Feed(PACKETTYPE_CPOKERALMOSTSTART, {0, 0, 0, 9, 0, 1, 2}), 0);
  EXPECT_FLOAT_EQ(table_->clock_left, 9.0f);
  // Types the game has no handler for are refused and logged by number.
  for (uint32_t type : {2201u, 2203u, 2207u, 2211u}) {
    EXPECT_EQ(Feed(type, {}), 1);
    EXPECT_NE(Log().find("CPokerClass::HandlePacket(): Unknown packet type #" + std::to_string(type) + "\n"),
              std::string::npos);
  }
}

TEST_F(CPokerTableTest, a_deal_starts_building_only_for_a_seat_in_the_hand_and_present) {
  const struct {
    const char* name;
    bool seated;
    uint32_t my_flags;
    uint8_t sitting_in;
    int32_t state;
    int32_t unplaced;
  } rows[] = {
      {"in the mask, in the hand and present", true, kInHand, 0x0F, CPOKER_BUILDING, 13},
      {"outside the mask", true, kInHand, 0x0D, CPOKER_WAITING, 13},
      {"in the mask but absent", true, kSeatOccupied | kCardSeatInHand, 0x0F, CPOKER_WAITING, 13},
      {"in the mask but not in the hand", true, kSeatOccupied | kCardSeatPresent, 0x0F, CPOKER_WAITING, 13},
      {"watching", false, kInHand, 0x0F, CPOKER_WAITING, 0},
  };
  // Seat 1 builds only when bit 0x02 is in the mask and its flags carry both in-hand and present.
  // The other seated rows still receive the 13 cards but wait, and a watcher gets none.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CPokerClass* game = OpenTable(row.seated, 0, row.my_flags);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(FeedDeal(Deal(301, row.sitting_in)), 0);
    EXPECT_EQ(game->State(), row.state);
    EXPECT_EQ(game->Hand().HandCount(), row.unplaced);
    EXPECT_EQ(table_->current_hand, 301u);
    EXPECT_EQ(game->Dealer(), 2);
    EXPECT_EQ(game->SittingInMask(), row.sitting_in);
    EXPECT_FLOAT_EQ(table_->clock_left, 60.0f);
    // Surrender follows the deal's option only for a seated player.
    EXPECT_EQ(game->SurrenderAllowed(), row.seated);
    EXPECT_FALSE(game->ReadyOffered());
    // Every seat's balance is taken from the deal, seat 3 getting 4000.
    EXPECT_EQ(table_->seat_amounts[3], 4000u);
    if (row.unplaced == 13) {
      // Sorted by value: the two first, the ace last.
      EXPECT_EQ(game->Hand().HandCard(0), Card("2c"));
      EXPECT_EQ(game->Hand().HandCard(12), Card("Ac"));
    }
    // Only a hand being built can be picked up.
    EXPECT_EQ(game->Hand().DrawList().empty(), row.state != CPOKER_BUILDING);
    Settle();
    // Clearing the list closes the table, so the next row opens a fresh one.
    GlobalTableList().Clear();
  }
}

TEST_F(CPokerTableTest, hostile_counts_seats_and_dealers_are_cut_down_or_ignored) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(Feed(PACKETTYPE_PREGAMESTATE, PreGame(3)), 0);
  EXPECT_EQ(game->Dealer(), 3);
  cw::BuildHandState deal = Deal();
  // A count of 200 for the player's seat is cut down to 13 cards. Dealer seat 7 is ignored, so the
  // dealer from the pre-game state stays.
  deal.counts[kMySeat] = 200;
  deal.dealer_seat = 7;
  ASSERT_EQ(FeedDeal(deal), 0);
  EXPECT_EQ(game->Hand().HandCount(), 13);
  EXPECT_EQ(game->Dealer(), 3);
  // 255 is no seat either, so the dealer stays 3.
  ASSERT_EQ(Feed(PACKETTYPE_PREGAMESTATE, PreGame(255)), 0);
  EXPECT_EQ(game->Dealer(), 3);
  Settle();
  // A show-down naming no seat as the dealer, with card bytes past the deck: the bad fields are
  // skipped, the rest of the packet is applied.
  ASSERT_EQ(FeedDeal(), 0);
  cw::BuildShowState show = ShowDown();
  show.dealer_seat = 9;
  show.counts[2] = 250;
  // Card byte 60 lies past the 52-card deck, so that slot shows as empty while its neighbour keeps
  // card 26 + 5 = 31.
  show.rows[2][4] = 60;
  ASSERT_EQ(game->Dealer(), 2);
  ASSERT_EQ(Feed(PACKETTYPE_CPOKERBUILDSHOWSTATE, cw::Encode(show).bytes), 0);
  EXPECT_EQ(game->State(), CPOKER_SHOWDOWN);
  EXPECT_EQ(game->Dealer(), 2);
  EXPECT_EQ(game->RowCard(2, 4), kCPokerNoCard);
  EXPECT_EQ(game->RowCard(2, 5), 31);
  EXPECT_EQ(game->Result(1), 300);
  Settle();
  // A player the table finds at seat 6 of a four-seat table is not seated here.
  GlobalTableList().Clear();
  // Seat 6 asks for a ten-seat join result, so the table accepts the seat. The game still treats
  // the player as having no seat of its four, and deals no cards.
  CPokerClass* outside = OpenTable(true, 0, kInHand, 6);
  ASSERT_NE(outside, nullptr);
  ASSERT_EQ(FeedDeal(), 0);
  EXPECT_EQ(outside->OwnSeat(), -1);
  EXPECT_EQ(outside->State(), CPOKER_WAITING);
  EXPECT_EQ(outside->Hand().HandCount(), 0);
  Settle();
}

TEST_F(CPokerTableTest, a_submit_notice_marks_its_seat_only_for_the_current_hand) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedDeal(Deal(301)), 0);
  const struct {
    const char* name;
    uint32_t hand;
    uint8_t seat;
    uint8_t mask;
  } rows[] = {
      {"an older hand", 300, 0, 0},
      {"seat 7", 301, 7, 0},
      {"seat 4", 301, 4, 0},
      {"seat 3 of this hand", 301, 3, 0x08},
      {"seat 0 of this hand", 301, 0, 0x09},
      {"seat 0 again", 301, 0, 0x09},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Feed(PACKETTYPE_CPOKERSUBMITNOTIFICATION, cw::EncodeSubmitNotification(row.hand, row.seat).bytes), 0)
        << row.name;
    EXPECT_EQ(game->SubmittedMask(), row.mask) << row.name;
    // A notice about another seat never ends this player's building.
    EXPECT_EQ(game->State(), CPOKER_BUILDING) << row.name;
  }
  // Seat 7 is logged as an invalid index.
  EXPECT_NE(Log().find("Invalid player index (7) for PACKETTYPE_CPOKERSUBMITNOTIFICATION"), std::string::npos);
  Settle();
}

TEST_F(CPokerTableTest, the_show_down_takes_every_seat_s_rows_texts_and_results) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedDeal(), 0);
  cw::BuildShowState show = ShowDown();
  // Card byte 255 lies outside the deck and is shown as no card.
  show.rows[0][5] = 255;
  // The server's encoder cuts texts to 23 characters; write all 24 bytes of one by hand.
  std::vector<uint8_t> bytes = cw::Encode(show).bytes;
  // 62 bytes precede the texts and each seat has three 24-byte texts (72 bytes), so seat 2's
  // middle text starts at 62 + 144 + 24 = 230.
  const size_t text_at = 62 + 72 * 2 + 24 * 1;  // seat 2's middle row text
  // Writes 'A' through 'X' with no terminator; the table keeps the first 23 letters.
  for (size_t i = 0; i < 24; ++i) bytes[text_at + i] = static_cast<uint8_t>('A' + i);
  ASSERT_EQ(Feed(PACKETTYPE_CPOKERBUILDSHOWSTATE, bytes), 0);
  EXPECT_EQ(game->State(), CPOKER_SHOWDOWN);
  EXPECT_EQ(std::string(game->RowText(2, 1)), "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_EQ(std::string(game->RowText(3, 2)), "Flush");
  EXPECT_EQ(game->RowCard(3, 12), 51);
  EXPECT_EQ(game->RowCard(0, 5), kCPokerNoCard);
  EXPECT_EQ(game->Result(1), 300);
  EXPECT_EQ(game->HouseTake(), 15u);
  EXPECT_EQ(table_->seat_amounts[1], 2300u);
  // A seated player is offered ready after the show-down, with the 20-second clock, and the deal's
  // surrender offer is withdrawn.
  EXPECT_TRUE(game->ReadyOffered());
  EXPECT_FLOAT_EQ(table_->clock_left, 20.0f);
  EXPECT_FALSE(game->SurrenderAllowed());
  Settle();
  // A pre-game state clears the rows and texts.
  ASSERT_EQ(Feed(PACKETTYPE_PREGAMESTATE, PreGame(1)), 0);
  EXPECT_EQ(game->State(), CPOKER_PREGAME);
  EXPECT_EQ(game->RowCard(3, 12), kCPokerNoCard);
  EXPECT_STREQ(game->RowText(2, 1), "");
  EXPECT_EQ(table_->seat_amounts[2], 30u);
}

TEST_F(CPokerTableTest, a_server_error_keeps_the_state_and_tells_the_chat) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedDeal(), 0);
  const int32_t before = table_->Chat()->LinesWritten();
  ASSERT_EQ(Feed(PACKETTYPE_CPOKERSERVERERROR, cw::EncodeServerError(301, 9).bytes), 0);
  EXPECT_EQ(game->State(), CPOKER_BUILDING);
  // The clock is stopped at -1 while the building state stays.
  EXPECT_FLOAT_EQ(table_->clock_left, -1.0f);
  EXPECT_EQ(ChatSince(table_, before), "An error has occurred at this table.  Please contact support.");
  // The error code and hand number go to the log; the chat gets a fixed message.
  EXPECT_NE(Log().find("C Poker server error (9) for hand #301.\n"), std::string::npos);
}

// ---- Ready, ante, sitting out and the toggles ------------------------------------------------------------

TEST_F(CPokerTableTest, between_hands_ready_is_offered_or_sent_by_the_auto_flag) {
  const struct {
    const char* name;
    bool seated;
    bool auto_ready;
    bool show_down;
    size_t sent;
    bool offered;
  } rows[] = {
      {"pre-game, seated", true, false, false, 0, true},
      {"pre-game, seated, auto", true, true, false, 1, false},
      {"pre-game, watching", false, false, false, 0, false},
      {"show-down, seated", true, false, true, 0, true},
      {"show-down, seated, auto", true, true, true, 1, false},
      {"show-down, watching", false, false, true, 0, false},
  };
  // Auto ready sends the ready packet itself instead of offering the button, both at the pre-game
  // state and after a show-down. A watcher gets neither, and the ante slide stays disabled without
  // the ante table option.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CPokerClass* game = OpenTable(row.seated);
    ASSERT_NE(game, nullptr);
    if (row.auto_ready) {
      Click(388 + 70, 523 + 8);  // "Auto Ready: OFF" sets the flag
      ASSERT_TRUE(game->AutoReady());
      // Clears what the click sent, so only packets caused by the state are counted.
      neighbours_.sent.clear();
    }
    if (row.show_down) {
      ASSERT_EQ(Feed(PACKETTYPE_CPOKERBUILDSHOWSTATE, cw::Encode(ShowDown()).bytes), 0);
      // The show-down clock runs only where ready is offered; otherwise it is stopped at -1.
      EXPECT_FLOAT_EQ(table_->clock_left, row.offered ? 20.0f : -1.0f);
    } else {
      ASSERT_EQ(Feed(PACKETTYPE_PREGAMESTATE, PreGame(3)), 0);
    }
    EXPECT_EQ(Sent(PACKETTYPE_CPOKERDEALREADY).size(), row.sent);
    EXPECT_EQ(game->ReadyOffered(), row.offered);
    Settle();
    EXPECT_EQ(SlideEnabled(CPOKERBUTTON_READY), row.offered);
    EXPECT_EQ(SlideEnabled(CPOKERBUTTON_SIT_OUT), row.offered);
    EXPECT_FALSE(SlideEnabled(CPOKERBUTTON_POST_ANTE));
    GlobalTableList().Clear();
    neighbours_.sent.clear();
  }
}

TEST_F(CPokerTableTest, ready_sends_the_table_id_and_the_reply_settles_it) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(Feed(PACKETTYPE_PREGAMESTATE, PreGame(0)), 0);
  ClickSlide(318, 80);  // ready
  const std::vector<SentPacket> sent = Sent(PACKETTYPE_CPOKERDEALREADY);
  ASSERT_EQ(sent.size(), 1u);
  // The four bytes are the table id, most significant byte first, as CPoker_TableIdPayload writes
  // it.
  EXPECT_EQ(sent[0].payload, (std::vector<uint8_t>{0, 0, 0x10, 0x92}));
  const int32_t before = table_->Chat()->LinesWritten();
  // Reply 1 refuses the ready for lack of money at the table and leaves ready offered. Reply 0
  // accepts it and withdraws the offer.
  ASSERT_EQ(Feed(PACKETTYPE_CPOKERREPLYDEALREADY, {1}), 0);
  EXPECT_EQ(ChatSince(table_, before),
            "You do not have enough money at the table to post collection. Please bring more money to the table "
            "before doing so.");
  EXPECT_TRUE(game->ReadyOffered());
  ASSERT_EQ(Feed(PACKETTYPE_CPOKERREPLYDEALREADY, {0}), 0);
  EXPECT_TRUE(game->ReadyAccepted());
  EXPECT_FALSE(game->ReadyOffered());
  // Sitting out sends its packet; the cancel of the auto flag comes from the server.
  ASSERT_EQ(Feed(PACKETTYPE_PREGAMESTATE, PreGame(0)), 0);
  // Sit out is the slide right of ready, at x 480.
  ClickSlide(480, 80);  // sit out
  EXPECT_EQ(Sent(PACKETTYPE_CPOKERSITOUT).size(), 1u);
  EXPECT_TRUE(game->SittingOut());
  Settle();
  EXPECT_TRUE(SlideEnabled(CPOKERBUTTON_SIT_IN));
  Click(388 + 70, 523 + 8);
  ASSERT_TRUE(game->AutoReady());
  // The empty cancel packet turns the auto flag off.
  ASSERT_EQ(Feed(PACKETTYPE_CPOKERCANCELAUTOREADY, {}), 0);
  EXPECT_FALSE(game->AutoReady());
}

// At a Chinese Poker table saying ready only withdraws the offer: a player who sat out stays
// sitting out (sit in stays offered) until sit in is pressed.
TEST_F(CPokerTableTest, ready_after_sitting_out_leaves_the_player_sitting_out) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(Feed(PACKETTYPE_PREGAMESTATE, PreGame(0)), 0);
  Settle();
  ClickSlide(480, 80);  // sit out
  ASSERT_TRUE(game->SittingOut());
  // The next pre-game state offers ready again even though the player is sitting out.
  ASSERT_EQ(Feed(PACKETTYPE_PREGAMESTATE, PreGame(0)), 0);
  Settle();
  ASSERT_TRUE(SlideEnabled(CPOKERBUTTON_READY));
  ClickSlide(318, 80);  // ready
  EXPECT_EQ(Sent(PACKETTYPE_CPOKERDEALREADY).size(), 1u);
  EXPECT_FALSE(game->ReadyOffered());
  EXPECT_TRUE(game->SittingOut());
  Settle();
  EXPECT_TRUE(SlideEnabled(CPOKERBUTTON_SIT_IN));
}

TEST_F(CPokerTableTest, the_automatic_toggles_never_show_while_option_bit_5_is_set) {
  // Table flags with and without kCPokerNoAutoToggles and the ante option, each checked at the
  // pre-game state and after a show-down.
  for (uint32_t flags : {0u, kCPokerNoAutoToggles, kCPokerNoAutoToggles | kCardTableAnteOption, kCardTableAnteOption}) {
    SCOPED_TRACE(flags);
    CPokerClass* game = OpenTable(true, flags);
    ASSERT_NE(game, nullptr);
    for (bool show_down : {false, true}) {
      if (show_down) {
        ASSERT_EQ(FeedDeal(), 0);
        ASSERT_EQ(Feed(PACKETTYPE_CPOKERBUILDSHOWSTATE, cw::Encode(ShowDown()).bytes), 0);
      } else {
        ASSERT_EQ(Feed(PACKETTYPE_PREGAMESTATE, PreGame(0)), 0);
      }
      Settle();
      const ButtonList& buttons = game->Buttons();
      // The no-toggles flag hides whichever off toggle would show. The ante option swaps auto
      // ready for auto ante, and the ready slide for post ante. The on toggles never show, since
      // the auto flags start off.
      const bool hidden = (flags & kCPokerNoAutoToggles) != 0;
      const bool ante = (flags & kCardTableAnteOption) != 0;
      EXPECT_EQ(buttons.IsButtonShown(CPOKERBUTTON_AUTO_READY_OFF), !hidden && !ante);
      EXPECT_EQ(buttons.IsButtonShown(CPOKERBUTTON_AUTO_ANTE_OFF), !hidden && ante);
      EXPECT_FALSE(buttons.IsButtonShown(CPOKERBUTTON_AUTO_READY_ON));
      EXPECT_FALSE(buttons.IsButtonShown(CPOKERBUTTON_AUTO_ANTE_ON));
      EXPECT_EQ(SlideEnabled(CPOKERBUTTON_POST_ANTE), ante);
      EXPECT_EQ(SlideEnabled(CPOKERBUTTON_READY), !ante);
    }
    GlobalTableList().Clear();
  }
}

// ---- Building and submitting -------------------------------------------------------------------------

TEST_F(CPokerTableTest, clicks_and_drags_build_the_rows_and_submit_sends_them) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedDeal(), 0);
  Settle();
  // Right after the deal, natural and surrender are offered; submit and undo all wait for placed
  // cards.
  EXPECT_TRUE(SlideEnabled(CPOKERBUTTON_NATURAL));
  EXPECT_FALSE(SlideEnabled(CPOKERBUTTON_UNDO_ALL));
  EXPECT_FALSE(SlideEnabled(CPOKERBUTTON_SUBMIT));
  EXPECT_TRUE(SlideEnabled(CPOKERBUTTON_SURRENDER));
  // Ten clicks on the first hand card fill the back and middle rows; the last three jump into the
  // front row.
  for (int i = 0; i < 9; ++i) {
    // Each click places the lowest unplaced card, filling slots from 12 downward: 2c into slot 12,
    // 3d into 11, and so on.
    Click(HandCard(0).x, HandCard(0).y);
    Settle();
    // Submit stays off while any card is unplaced.
    EXPECT_FALSE(SlideEnabled(CPOKERBUTTON_SUBMIT)) << "with " << game->Hand().HandCount() << " unplaced";
  }
  // After nine clicks the back row (slots 8 to 12) is full and the middle row holds four, so only
  // the back row can be undone. Natural is off once any card is placed.
  EXPECT_TRUE(SlideEnabled(CPOKERBUTTON_UNDO_BACK));
  EXPECT_FALSE(SlideEnabled(CPOKERBUTTON_UNDO_FRONT));
  EXPECT_FALSE(SlideEnabled(CPOKERBUTTON_NATURAL));
  // The tenth click puts Jd in slot 3, and Qh, Ks and Ac move to slots 0, 1 and 2.
  Click(HandCard(0).x, HandCard(0).y);
  EXPECT_EQ(game->Hand().HandCount(), 0);
  EXPECT_EQ(game->Hand().Slot(0), Card("Qh"));
  Settle();
  EXPECT_TRUE(SlideEnabled(CPOKERBUTTON_SUBMIT));
  // With the hand empty there is nothing to sort.
  EXPECT_FALSE(SlideEnabled(CPOKERBUTTON_SORT_VALUE));

  // Drag the back row's last card (2c) onto the front row's first (Qh): they change places
  // through the hand, and the front row's card waits in the hand.
  Drag(SlotPoint(12), SlotPoint(0));
  EXPECT_EQ(game->Hand().Slot(0), Card("2c"));
  EXPECT_EQ(game->Hand().Slot(12), kCPokerNoCard);
  ASSERT_EQ(game->Hand().HandCount(), 1);
  EXPECT_EQ(game->Hand().HandCard(0), Card("Qh"));
  Settle();
  // Twelve placed cards are not enough to submit.
  EXPECT_FALSE(SlideEnabled(CPOKERBUTTON_SUBMIT));
  // A double click on the hand card places it in the empty slot.
  Mouse(platform::WM_LBUTTONDBLCLK, HandCard(0).x, HandCard(0).y);
  EXPECT_EQ(game->Hand().Slot(12), Card("Qh"));
  Settle();

  // Submit is the slide at x 393, 60 wide.
  ClickSlide(393, 60);  // submit
  const std::vector<SentPacket> sent = Sent(PACKETTYPE_CPOKERSUBMITHAND);
  ASSERT_EQ(sent.size(), 1u);
  // The table id, then hand 301 as 0, 0, 1, 45 (256 + 45), then choice 0 for a normal hand, then
  // slots 0 to 12: 22 bytes in all.
  std::vector<uint8_t> expected = {0, 0, 0x10, 0x92, 0, 0, 1, 45, 0};
  for (const char* name : {"2c", "Ks", "Ac", "Jd", "Th", "9s", "8h", "7d", "6c", "5s", "4h", "3d", "Qh"}) {
    expected.push_back(Card(name));
  }
  EXPECT_EQ(sent[0].payload, expected);
  EXPECT_EQ(game->State(), CPOKER_WAITING);
  // The submitted rows are copied to the player's seat, and the hand can no longer be picked up.
  EXPECT_EQ(game->RowCard(kMySeat, 0), Card("2c"));
  EXPECT_EQ(game->Submissions().submitted, 1u);
  EXPECT_EQ(game->Submissions().normal, 1u);
  EXPECT_TRUE(game->Hand().DrawList().empty());
  Settle();
  EXPECT_FALSE(SlideEnabled(CPOKERBUTTON_SUBMIT));
  EXPECT_FALSE(SlideEnabled(CPOKERBUTTON_UNDO_ALL));
}

TEST_F(CPokerTableTest, a_drag_follows_the_pointer_and_a_second_press_cancels_it) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedDeal(), 0);
  // Places 2c in slot 12, so there is a card to pick up.
  Click(HandCard(0).x, HandCard(0).y);
  Mouse(platform::WM_LBUTTONDOWN, SlotPoint(12).x, SlotPoint(12).y);
  ASSERT_TRUE(game->Hand().Dragging());
  Mouse(platform::WM_MOUSEMOVE, 300, 200);
  Frame(0.04f);
  // A press elsewhere (the button went up outside the window) ends the drag where it started.
  Mouse(platform::WM_LBUTTONDOWN, SlotPoint(3).x, SlotPoint(3).y);
  EXPECT_FALSE(game->Hand().Dragging());
  EXPECT_EQ(game->Hand().Slot(12), Card("2c"));
  EXPECT_EQ(game->Hand().Slot(3), kCPokerNoCard);
  Mouse(platform::WM_LBUTTONUP, SlotPoint(3).x, SlotPoint(3).y);
  EXPECT_EQ(game->Hand().Slot(3), kCPokerNoCard);
}

TEST_F(CPokerTableTest, the_empty_places_of_the_own_rows_are_outlined_only_while_building) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  // Tests the back buffer for the outline colour at both ends of a slot's top edge, inset by
  // kEmptySlotInset, so a drawn card or a missing outline fails it.
  const auto outlined = [&](int32_t slot) {
    const platform::HDC back = game->GetBackBufferDC();
    const int32_t x = CPokerHand::SlotX(slot) + CPokerClass::kEmptySlotInset;
    const int32_t y = CPokerHand::SlotY(slot) + CPokerClass::kEmptySlotInset;
    // Both ends of the outline's top edge.
    return platform::GetPixel(back, x, y) == CPokerClass::kEmptySlotLine &&
           platform::GetPixel(back, x + kCPokerCardWidth - 2 * CPokerClass::kEmptySlotInset - 1, y) ==
               CPokerClass::kEmptySlotLine;
  };
  // Each Frame redraws the back buffer before the pixels are checked.
  Frame(0.04f);
  EXPECT_FALSE(outlined(0)) << "before a hand";
  ASSERT_EQ(FeedDeal(), 0);
  Frame(0.04f);
  for (int32_t slot = 0; slot < kCPokerSlots; ++slot) EXPECT_TRUE(outlined(slot)) << "slot " << slot;
  // A placed card covers its place; the place it is dragged from is outlined again.
  Click(HandCard(0).x, HandCard(0).y);
  Frame(0.04f);
  // The click put 2c into slot 12, covering its outline; slot 11 is still empty.
  EXPECT_FALSE(outlined(12));
  EXPECT_TRUE(outlined(11));
  Mouse(platform::WM_LBUTTONDOWN, SlotPoint(12).x, SlotPoint(12).y);
  Mouse(platform::WM_MOUSEMOVE, 600, 100);
  Frame(0.04f);
  // While 2c is dragged away from slot 12, the slot is outlined again.
  EXPECT_TRUE(outlined(12));
  Mouse(platform::WM_LBUTTONUP, 5, 5);
  // Submitted: the rows are shown at the seat, and the building places are gone.
  ClickSlide(524, 69);  // surrender
  ASSERT_EQ(game->State(), CPOKER_WAITING);
  Frame(0.04f);
  for (int32_t slot : {0, 3, 11}) EXPECT_FALSE(outlined(slot)) << "slot " << slot;
}

TEST_F(CPokerTableTest, natural_and_surrender_fill_the_rows_from_the_hand_s_end) {
  const struct {
    const char* name;
    int32_t x, width;
    uint8_t choice;
  } rows[] = {{"natural", 454, 60, CPOKER_CHOICE_NATURAL}, {"surrender", 524, 69, CPOKER_CHOICE_SURRENDER}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CPokerClass* game = OpenTable(true);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(FeedDeal(), 0);
    ClickSlide(row.x, row.width);
    const std::vector<SentPacket> sent = Sent(PACKETTYPE_CPOKERSUBMITHAND);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].payload.size(), 22u);
    // Byte 8, after the table id and hand number, holds the choice.
    EXPECT_EQ(sent[0].payload[8], row.choice);
    EXPECT_EQ(sent[0].payload[9], Card("Ac"));  // the hand's last card first
    // The cards go in reverse hand order, so the lowest card, 2c, ends the payload at byte 21.
    EXPECT_EQ(sent[0].payload[21], Card("2c"));
    EXPECT_EQ(game->State(), CPOKER_WAITING);
    // Only a surrender spends the server's offer of one.
    EXPECT_EQ(game->SurrenderAllowed(), row.choice != CPOKER_CHOICE_SURRENDER);
    // Each choice is counted once, under natural or surrendered.
    EXPECT_EQ(game->Submissions().natural + game->Submissions().surrendered, 1u);
    GlobalTableList().Clear();
    neighbours_.sent.clear();
  }
}

// ---- Statistics and leaving --------------------------------------------------------------------------

TEST_F(CPokerTableTest, the_statistics_count_each_hand_once) {
  CPokerClass* game = OpenTable(true);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(FeedDeal(), 0);
  // Seat 1 won 300 in ShowDown(), so the hand is counted as played and won, and adds 300.
  ASSERT_EQ(Feed(PACKETTYPE_CPOKERBUILDSHOWSTATE, cw::Encode(ShowDown()).bytes), 0);
  EXPECT_EQ(game->Results().hands_played, 1u);
  EXPECT_EQ(game->Results().hands_won, 1u);
  EXPECT_EQ(game->Results().total_won, 300u);
  // A second show-down without a deal between them is not counted again.
  ASSERT_EQ(Feed(PACKETTYPE_CPOKERBUILDSHOWSTATE, cw::Encode(ShowDown()).bytes), 0);
  EXPECT_EQ(game->Results().hands_played, 1u);
  // Nor a hand the player was not dealt into.
  ASSERT_EQ(FeedDeal(Deal(302, 0x0D)), 0);
  cw::BuildShowState show = ShowDown(302);
  show.sitting_in = 0x0D;
  ASSERT_EQ(Feed(PACKETTYPE_CPOKERBUILDSHOWSTATE, cw::Encode(show).bytes), 0);
  EXPECT_EQ(game->Results().hands_played, 1u);
  // A lost hand.
  ASSERT_EQ(FeedDeal(Deal(303)), 0);
  show = ShowDown(303);
  // Losing 450 adds to total_lost, not to total_won.
  show.results[kMySeat] = -450;
  ASSERT_EQ(Feed(PACKETTYPE_CPOKERBUILDSHOWSTATE, cw::Encode(show).bytes), 0);
  EXPECT_EQ(game->Results().hands_played, 2u);
  EXPECT_EQ(game->Results().total_lost, 450u);
}

TEST(CPokerStatistics, texts_of_the_submitted_hands) {
  CPokerSubmissions submissions;
  // With no submissions the percentages read 0% rather than dividing by zero.
  EXPECT_EQ(submissions.Values(), "\n0 \n\n0% \n0% \n0% ");
  submissions = {3, 1, 2, 0};
  // Percentages are truncated: 1 and 2 out of 3 show as 33% and 66%.
  EXPECT_EQ(submissions.Values(), "\n 3 \n\n33% \n66% \n0% ");
}

TEST_F(CPokerTableTest, leaving_asks_the_longer_question_only_while_in_the_hand) {
  const char* const kInvolved =
      "You are currently involved in this game.\nLeaving the table will cause you to surrender to all players.\nDo "
      "you still wish to leave the table before the hand is completed and pay all of the players?";
  const struct {
    const char* name;
    bool seated;
    uint8_t sitting_in;  // 0: no deal
    bool show_down;
    const char* text;  // nullptr: no question
  } rows[] = {
      {"watching", false, 0x0F, false, nullptr},
      {"seated before a hand", true, 0, false, "Do you wish to leave this table?"},
      {"building", true, 0x0F, false, kInvolved},
      {"seated, not dealt in", true, 0x0D, false, "Do you wish to leave this table?"},
      {"after the show-down", true, 0x0F, true, "Do you wish to leave this table?"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CPokerClass* game = OpenTable(row.seated);
    ASSERT_NE(game, nullptr);
    // A zero mask means no deal is fed.
    if (row.sitting_in != 0) {
      ASSERT_EQ(FeedDeal(Deal(301, row.sitting_in)), 0);
    }
    if (row.show_down) {
      ASSERT_EQ(Feed(PACKETTYPE_CPOKERBUILDSHOWSTATE, cw::Encode(ShowDown()).bytes), 0);
    }
    const size_t before = platform::headless::MessageBoxes().size();
    // Cancel is queued as the answer, so a shown question makes ConfirmLeave report that the
    // player stays (1).
    platform::headless::AnswerMessageBox(platform::IDCANCEL);
    const int stays = game->ConfirmLeave();
    const auto& boxes = platform::headless::MessageBoxes();
    if (row.text == nullptr) {
      // A watcher leaves without being asked, and ConfirmLeave returns 0.
      EXPECT_EQ(stays, 0);
      EXPECT_EQ(boxes.size(), before);
    } else {
      ASSERT_EQ(boxes.size(), before + 1);
      EXPECT_EQ(boxes.back().text, row.text);
      EXPECT_EQ(boxes.back().caption, "Chinese Poker Table");
      EXPECT_EQ(stays, 1);
    }
    // Resets the headless window state before the next row.
    platform::headless::Reset();
    GlobalTableList().Clear();
  }
}

// ---- Against the scripted dealer ----------------------------------------------------------------------

// The table and the game server's dealer talk through the harness: what the dealer sends is fed to
// the table, what the table sends goes to the dealer. A whole hand: ready, the deal, the rows built
// by clicks, the submit, the show-down.
TEST_F(CPokerTableTest, a_hand_against_the_scripted_dealer_ends_in_its_show_down) {
  std::vector<cw::Packet> from_dealer;
  chinese_poker::DealerConfig config;
  // A fixed seed and first hand number keep the dealer's cards and hand numbers the same on every
  // run.
  config.seed = 11;
  config.first_hand = 500;
  // The dealer's outgoing packets are only queued here; exchange() passes them to the table.
  chinese_poker::ChinesePokerDealer dealer(config, [&](uint16_t type, std::vector<uint8_t> bytes) {
    from_dealer.push_back({type, std::move(bytes)});
  });
  ASSERT_TRUE(dealer.SeatRobot(0, "west", 10000));
  ASSERT_TRUE(dealer.SeatRobot(2, "north", 10000));
  ASSERT_TRUE(dealer.SeatRobot(3, "east", 10000));
  ASSERT_TRUE(dealer.SeatPlayer(kMySeat, "me", 2000));
  // The player starts present but without the in-hand flag; the flags the dealer sends reach the
  // table through Deliver in exchange().
  CPokerClass* game = OpenTable(true, 0, kSeatOccupied | kCardSeatPresent);
  ASSERT_NE(game, nullptr);
  size_t fed = 0;
  size_t answered = 0;
  // Feeds what the dealer sent and hands the table's game packets to the dealer, until neither has
  // anything more to say.
  const auto exchange = [&] {
    // Loops until both sides are drained, since feeding a packet can make the table send one, and
    // answering one can make the dealer send more.
    while (fed < from_dealer.size() || answered < neighbours_.sent.size()) {
      for (; fed < from_dealer.size(); ++fed) {
        const cw::Packet& packet = from_dealer[fed];
        // Player-flag updates are table packets and go through Deliver with the table id; the rest
        // are game packets for Feed.
        const int result = packet.type == cw::kUpdatePlayerFlags ? Deliver(packet.type, table_id_, packet.bytes)
                                                                  : Feed(packet.type, packet.bytes);
        ASSERT_EQ(result, 0) << packet.type;
      }
      for (; answered < neighbours_.sent.size(); ++answered) {
        const SentPacket& sent = neighbours_.sent[answered];
        // Only types 2200 to 2299 go to the dealer. The first four payload bytes, the table id,
        // are dropped before it sees them.
        if (sent.type < 2200 || sent.type > 2299) continue;
        (void)dealer.OnPlayerPacket(static_cast<uint16_t>(sent.type),
                                    std::vector<uint8_t>(sent.payload.begin() + 4, sent.payload.end()));
      }
    }
  };
  // Exchanges, then searches every packet the dealer has sent so far for the type, so a type sent
  // earlier counts at once. Otherwise it steps the dealer, up to 30 times, and a step returning
  // below zero gets a further exchange.
  const auto step_until = [&](uint16_t type) {
    for (int step = 0; step < 30; ++step) {
      exchange();
      for (size_t i = 0; i < from_dealer.size(); ++i) {
        if (from_dealer[i].type == type) return true;
      }
      if (dealer.Step() < 0) exchange();
    }
    return false;
  };
  ASSERT_TRUE(step_until(cw::kPreGameState));
  exchange();
  EXPECT_EQ(game->State(), CPOKER_PREGAME);
  ClickSlide(318, 80);  // ready
  exchange();
  ASSERT_TRUE(game->ReadyAccepted());
  ASSERT_TRUE(step_until(cw::kBuildHandState));
  exchange();
  ASSERT_EQ(game->State(), CPOKER_BUILDING);
  ASSERT_EQ(game->Hand().HandCount(), 13);
  // Ten clicks on the first hand card place all 13 cards, as in the building test.
  for (int i = 0; i < 10; ++i) Click(HandCard(0).x, HandCard(0).y);
  ASSERT_EQ(game->Hand().HandCount(), 0);
  // The slots are copied before submitting, so they can be compared with the player's rows in the
  // show-down.
  const std::vector<int32_t> laid(game->Hand().Slots(), game->Hand().Slots() + 13);
  ClickSlide(393, 60);  // submit
  ASSERT_EQ(Sent(PACKETTYPE_CPOKERSUBMITHAND).size(), 1u);
  ASSERT_TRUE(step_until(cw::kBuildShowState));
  exchange();
  ASSERT_EQ(game->State(), CPOKER_SHOWDOWN);
  // The dealer's own encoding of the show-down is decoded, to compare its results and texts with
  // what the table shows.
  const auto show = cw::DecodeBuildShowState(from_dealer.back().bytes);
  ASSERT_TRUE(show.has_value());
  for (int32_t slot = 0; slot < 13; ++slot) EXPECT_EQ(game->RowCard(kMySeat, slot), laid[slot]) << slot;
  for (int32_t seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(game->Result(seat), show->results[seat]) << seat;
    // Each seat's amount must match the chips the dealer holds for that seat.
    EXPECT_EQ(table_->seat_amounts[seat], dealer.ChipsAt(seat)) << seat;
    for (int row = 0; row < 3; ++row) EXPECT_EQ(game->RowText(seat, row), show->texts[seat][row]) << seat;
  }
  EXPECT_EQ(game->Results().hands_played, 1u);
  EXPECT_TRUE(game->ReadyOffered());
  Settle();
}
