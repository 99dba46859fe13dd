// A Guts table in the program's list of open tables, fed hand-written server packets and run on
// the fake clock: a whole hand played by clicking, the loop's waits and resynchronisation, the
// choices and check boxes, and the loop's answers to hostile packets.
#include "cclient/games/guts/guts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cclient/base/debug_log.h"
#include "cclient/table/stats_window.h"
#include "cclient/table/table.h"
#include "platform/window/activation.h"
#include "platform/window/headless.h"
#include "platform/window/window.h"
#include "tests/cclient/widgets/image_fixtures.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/guts/guts_dealer.h"
#include "tests/server/dealer/guts/guts_wire.h"
#include "tools/widget-gallery/table_art.h"

namespace gw = guts_wire;

namespace {

// The robot that every hand-written packet seats beside the player.
constexpr int kRobotSeat = 0;
// The player's seat, where the hand-written packets put the player's cards, decisions and
// balances.
constexpr int kMySeat = 2;
// The hand number of the hand-written packets unless a test passes another; the table echoes it in
// its action and finish packets.
constexpr uint32_t kHand = 7;

// Where the player clicks: the bars' buttons and the check boxes. The ante and "In" buttons share
// their place; they are clicked at points apart so that two quick clicks are no double click.
constexpr platform::POINT kAnteButton{264 + 70, 488 + 14};
constexpr platform::POINT kInButton{264 + 30, 488 + 14};
// The I-am-back bar's button, pressed in the tournament test.
constexpr platform::POINT kBackButton{315 + 80, 488 + 14};
// The automatic-ante box sits 18 pixels below the sit-out box; both are clicked at their middles.
constexpr platform::POINT kAutoAnteBox{8 + 60, 449 + 9};
constexpr platform::POINT kSitOutBox{8 + 60, 431 + 9};

// The Guts table's bars and check boxes as plain pictures: bar buttons of three cells, boxes of one.
void WriteGutsArt(const std::string& folder) {
  // Each bar button picture is three cells of one width laid side by side, each with its own shade
  // and the same label. The I-am-back button's cells are wider for its longer text.
  const struct {
    const char* name;
    int32_t cell;
    const char* text;
  } buttons[] = {{"8000.b", 100, "Ante"}, {"8001.b", 100, "Decline"}, {"9000.b", 100, "In"},
                 {"9001.b", 100, "Out"},  {"4050.b", 166, "I Am Back"}};
  for (const auto& button : buttons) {
    ArtCanvas canvas(3 * button.cell, 29, platform::RGB(30, 30, 90));
    for (int32_t c = 0; c < 3; ++c) {
      canvas.Box(c * button.cell + 1, 1, button.cell - 2, 27, platform::RGB(60 + 40 * c, 60, 140));
      canvas.Text(c * button.cell, 0, button.cell, 29, button.text, platform::RGB(255, 255, 255));
    }
    ASSERT_TRUE(canvas.Write(folder + button.name));
  }
  // The check-box pictures are written under two stems with indices 0-2 and 4-6. Indices 4 to 6
  // get a light square and 0 to 2 a dark one, and the stem picks the height: 19 for "990" and 18
  // for "982".
  for (const char* stem : {"990", "982"}) {
    for (int32_t i : {0, 1, 2, 4, 5, 6}) {
      ArtCanvas canvas(130, stem[1] == '9' ? 19 : 18, platform::RGB(20, 20, 20));
      canvas.Box(2, 2, 12, 12, i >= 4 ? platform::RGB(240, 240, 240) : platform::RGB(90, 90, 90));
      ASSERT_TRUE(canvas.Write(folder + stem + std::to_string(i) + ".b"));
    }
  }
}

// Robot and player both seated with 50000 cents, the starting point from which every hand-written
// packet's balances are set.
gw::Players Players(uint32_t hand = kHand) {
  gw::Players players;
  players.hand = hand;
  players.status[kRobotSeat] = gw::kSeated;
  players.status[kMySeat] = gw::kSeated;
  players.balance[kRobotSeat] = 50000;
  players.balance[kMySeat] = 50000;
  return players;
}

// An ante of 100 cents, labelled "$1", allowed at both seats. The 15000 ms clock is what the
// run-out tests wait 15.1 s for, and only the player's seat has its timer flag set.
gw::Pregame Pregame(uint32_t hand = kHand) {
  gw::Pregame p;
  p.players = Players(hand);
  p.ante_allowed[kRobotSeat] = 1;
  p.ante_allowed[kMySeat] = 1;
  p.standard_ante = 100;
  p.timer_ms = 15000;
  p.timer_flags[kMySeat] = 1;
  return p;
}

// The deal after the antes. The pot of 190 and house of 10 are the two antes of 100, less the
// 10-cent rake. Each seat gets three cards, and allowed 3 offers both In and Out.
gw::GameState Deal(uint32_t hand = kHand) {
  gw::GameState g;
  g.players = Players(hand);
  g.main_pot = 190;
  g.house_taken = 10;
  g.deal_card = 1;
  g.card_count[kRobotSeat] = 3;
  g.card_count[kMySeat] = 3;
  g.local_cards = {4, 4 + 13, 9};  // a pair of fives
  g.allowed = 3;
  g.timer_ms = 15000;
  return g;
}

// Every seat face down except the robot's high card and the player's pair, so the show has one
// hand to beat.
gw::SeatHands Hands() {
  gw::SeatHands hands{};
  for (auto& hand : hands) hand = {gw::kFaceDown, gw::kFaceDown, gw::kFaceDown};
  hands[kRobotSeat] = {1, 6 + 13, 10 + 26};
  hands[kMySeat] = {4, 4 + 13, 9};
  return hands;
}

// Both seats In, with the deal's pot and cards, so the hand goes on to a show.
gw::ActionNotify Decisions(uint32_t hand = kHand) {
  gw::ActionNotify a;
  a.players = Players(hand);
  a.main_pot = 190;
  a.house_taken = 10;
  a.decision[kRobotSeat] = gw::kIn;
  a.decision[kMySeat] = gw::kIn;
  a.card_count[kRobotSeat] = 3;
  a.card_count[kMySeat] = 3;
  a.cards = Hands();
  return a;
}

// How often `text` stands in `chat`.
int Occurrences(const std::string& chat, const std::string& text) {
  int count = 0;
  for (size_t at = chat.find(text); at != std::string::npos; at = chat.find(text, at + 1)) ++count;
  return count;
}

// The player wins the 190-cent pot with a pair: 50000 - 100 ante + 190 = 50090, while the robot
// ends at 50000 - 100 = 49900. The 4000 ms timer feeds the reveal pause.
gw::Final Final(uint32_t hand = kHand) {
  gw::Final f;
  f.players = Players(hand);
  f.players.balance[kMySeat] = 50090;
  f.players.balance[kRobotSeat] = 49900;
  f.main_pot = 0;
  f.house_taken = 10;
  f.winner_seats = {kMySeat};
  f.winner_chips = {190};
  f.winning_text = "Pair";
  f.card_count[kRobotSeat] = 3;
  f.card_count[kMySeat] = 3;
  f.cards = Hands();
  f.timer_ms = 4000;
  return f;
}

}  // namespace

// Opens Guts tables in the harness and writes their art. It also reaches into the game's members,
// so tests can read or set up state that would otherwise need a run of packets.
class GutsTableTest : public GameModuleHarness {
 protected:
  // The felt and art are written before any OpenTable, so every table a test opens finds its
  // pictures in the folder.
  void SetUp() override {
    GameModuleHarness::SetUp();
    WriteFelt("gutstabl.a", 40, 112, 48);
    ASSERT_TRUE(WriteTableArt(folder_.Path()));
    WriteGutsArt(folder_.Path());
  }

  // Null if the open game is not a Guts game, which OpenTable asserts against.
  GutsClass* Guts() const { return dynamic_cast<GutsClass*>(Game()); }

  // Opens the table with a robot at seat 0 and, with `seated`, the player "me" at seat 2.
  void OpenTable(bool seated = true) {
    std::vector<SeatSpec> seats = {{kRobotSeat, "robbie", 50000}};
    if (seated) seats.push_back({kMySeat, "me", 50000});
    // An empty player name opens the table for an onlooker.
    ASSERT_NE(OpenGame(GAMETYPE_GUTS, seats, seated ? "me" : ""), nullptr);
    ASSERT_NE(Guts(), nullptr);
    // Resting lets the game finish starting. Packets fed before that wait in the ring, as the test
    // of packets before the start shows.
    ASSERT_GE(RunUntilIdle(), 0);
    ASSERT_TRUE(Guts()->GameStarted());
  }
  // Feeds the packet without running a frame, so it waits in the ring until the next frame. Tests
  // that time the loop use this and step the clock themselves.
  void Send(const gw::Packet& packet) { EXPECT_EQ(Feed(packet.type, packet.bytes), 0) << packet.type; }
  void SendAndRest(const gw::Packet& packet) {
    Send(packet);
    ASSERT_GE(RunUntilIdle(), 0) << "the table came to rest after " << packet.type;
  }
  // Frames enough for the bars to finish sliding.
  void Settle() {
    for (int i = 0; i < 10; ++i) Frame();
  }
  // Frames of 0.05 s until `seconds` passed.
  void RunFor(double seconds) {
    // The 1e-9 keeps the summed 0.05 steps from adding one frame too many at the end, so
    // RunFor(1.0) runs 20 frames.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) Frame(0.05f);
  }
  // One frame after the click lets the table act on it and send whatever it sends.
  void ClickAt(platform::POINT at) {
    Click(at.x, at.y);
    Frame();
  }
  // An empty vector when fewer than index + 1 packets of that type were sent, so the comparison
  // then fails instead of indexing past the end.
  std::vector<uint8_t> SentPayload(uint32_t type, size_t index = 0) const {
    const std::vector<SentPacket> sent = Sent(type);
    return index < sent.size() ? sent[index].payload : std::vector<uint8_t>{};
  }
  // Most significant byte first: a table id of 0x01020304 gives {1, 2, 3, 4}.
  std::vector<uint8_t> TableId() const {
    return {static_cast<uint8_t>(table_id_ >> 24), static_cast<uint8_t>(table_id_ >> 16),
            static_cast<uint8_t>(table_id_ >> 8), static_cast<uint8_t>(table_id_)};
  }
  // Each packet the table sends starts with its table id; WithTableId({1, 0}) is a posted ante.
  std::vector<uint8_t> WithTableId(std::vector<uint8_t> rest) const {
    std::vector<uint8_t> bytes = TableId();
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
  }
  // The game's own parts, for tests that set a state up directly.
  ChipStack& Bet(int seat) { return Guts()->seats_[seat].bet; }
  ChipStack& PayoutStack(int k) { return Guts()->payouts_[k]; }
  ChipStack& HouseStack() { return Guts()->house_; }
  ChipStack& PotStack() { return Guts()->pot_; }
  // Read back by the chip-move test: its "antes to the house" row leaves the house at this amount,
  // 30.
  void SetHouseTakeFinal(uint32_t cents) { Guts()->house_take_final_ = cents; }
  void SetPlayerStatus(int seat, int32_t status, uint32_t balance) {
    Guts()->players_[seat].status = status;
    Guts()->players_[seat].balance = balance;
  }
  void RefreshSeats() { Guts()->RefreshSeats(true, true); }
  // Also clears ante_offered_, so OfferAnte runs afresh after each call.
  void SetChoices(bool auto_ante, bool sit_out, bool tournament_sitting_out) {
    Guts()->auto_ante_ = auto_ante;
    Guts()->sit_out_ = sit_out;
    Guts()->tourney_sitting_out_ = tournament_sitting_out;
    Guts()->ante_offered_ = false;
  }
  // -1 stands for a table where the player holds no seat.
  void SetLocalSeat(int seat) { Guts()->local_seat_ = seat; }
  bool SeatRequested() const { return Guts()->seat_requested_; }
  const OverlayText& Overlay() const { return Guts()->overlay_; }
  const SeatTooltip& Tooltip() const { return Guts()->tooltip_; }
  platform::HDC BackBuffer() const { return Guts()->frame_.BackBuffer(); }
  platform::HDC Background() const { return Guts()->frame_.Background(); }

  // The collection of the robot's and the player's $1 antes, 10 cents to the house.
  gw::Collection AnteCollection() const {
    gw::Collection c;
    c.players = Players();
    c.current_ante[kRobotSeat] = 100;
    c.current_ante[kMySeat] = 100;
    c.main_pot_final = 190;
    c.to_house_take = 10;
    c.house_take_final = 10;
    return c;
  }

  // Antes, collection and deal up to the in/out choice.
  void PlayToDecision() {
    SendAndRest(gw::Encode(Pregame()));
    Settle();
    ClickAt(kAnteButton);
    SendAndRest(gw::Encode(AnteCollection()));
    SendAndRest(gw::Encode(Deal()));
    Settle();
  }
};

TEST_F(GutsTableTest, a_whole_hand_antes_deals_decides_shows_and_finishes) {
  OpenTable();
  GutsClass* game = Guts();
  EXPECT_EQ(game->FaceSheet(), &GlobalCardSheet(0));
  // The pregame brings up the ante bar with the 100-cent ante as "$1" and starts the turn timer.
  SendAndRest(gw::Encode(Pregame()));
  Settle();
  EXPECT_EQ(game->GameState(), GutsGameStateInsideGame);
  ASSERT_TRUE(game->BarUp(GUTSBAR_ANTE));
  EXPECT_STREQ(game->Bar(GUTSBAR_ANTE).GetButtonText(GUTSBUTTON_ANTE), "$1");
  EXPECT_TRUE(game->TurnTimer().IsRunning());
  ClickAt(kAnteButton);
  ASSERT_EQ(Sent(gw::kAnteChoice).size(), 1u);
  // Choice 1 posts the ante; the sit-out test shows 2 for a decline. The trailing byte is 0.
  EXPECT_EQ(SentPayload(gw::kAnteChoice), WithTableId({1, 0}));

  // The antes go to the pot, the rake to the house.
  SendAndRest(gw::Encode(AnteCollection()));
  // The collection leaves the two antes, less the rake, in the pot and takes the ante bar down.
  EXPECT_EQ(game->Pot().GetAmount(), 190);
  EXPECT_EQ(game->House().GetAmount(), 10);
  EXPECT_EQ(game->SeatView(kMySeat).bet.GetAmount(), 0);
  EXPECT_FALSE(game->BarUp(GUTSBAR_ANTE));

  // Three cards each, mine face up; the in/out bar with the server's clock.
  SendAndRest(gw::Encode(Deal()));
  Settle();
  const CardDealer* cards = game->MainDealer();
  for (int seat : {kRobotSeat, kMySeat}) EXPECT_EQ(cards->GetCardCount(seat), 3) << seat;
  // Only the player's own cards are dealt face up.
  EXPECT_TRUE(cards->IsFaceUp(kMySeat, 0));
  EXPECT_FALSE(cards->IsFaceUp(kRobotSeat, 0));
  EXPECT_EQ(cards->GetCard(kMySeat, 1), 4 + 13);
  ASSERT_TRUE(game->BarUp(GUTSBAR_IN_OUT));
  EXPECT_TRUE(game->Bar(GUTSBAR_IN_OUT).IsButtonShown(GUTSBUTTON_OUT));
  ClickAt(kInButton);
  ASSERT_EQ(Sent(gw::kAction).size(), 1u);
  // After the table id come the hand number in four bytes, most significant first, then the
  // decision, then 0.
  EXPECT_EQ(SentPayload(gw::kAction), WithTableId({0, 0, 0, kHand, gw::kIn, 0}));

  // The decisions in two steps a second apart: "In" on the plates, then every hand face up.
  Send(gw::Encode(Decisions()));
  Frame(0.05f);
  EXPECT_EQ(game->Step(), 0);
  EXPECT_TRUE(game->SeatView(kRobotSeat).plate.IsActionShowing());
  EXPECT_FALSE(cards->IsFaceUp(kRobotSeat, 0));
  // 0.05 + 0.9 s is still inside the first step's 1.0 s hold.
  RunFor(0.9);
  EXPECT_EQ(game->Step(), 0) << "the first step holds for 1.0 s";
  RunFor(0.2);
  EXPECT_EQ(game->Step(), 1);
  EXPECT_TRUE(cards->IsFaceUp(kRobotSeat, 0));
  EXPECT_EQ(cards->GetCard(kRobotSeat, 2), 10 + 26);
  RunFor(1.1);
  // The ring is empty once the decisions packet has run through both steps.
  EXPECT_EQ(game->Ring().Count(), 0);

  // The showdown: the winner marked and announced, the pot paid, the table cleared, 3022 once.
  const int32_t chat_before = 0;
  Send(gw::Encode(Final()));
  // The final takes effect within the first frames, before its payment has run.
  RunFor(0.1);
  EXPECT_EQ(game->GameState(), GutsGameStateShowResult);
  EXPECT_NE(ChatSince(table_, chat_before).find("me wins $1.90 with a Pair"), std::string::npos)
      << ChatSince(table_, chat_before);
  // Resting lets the payment, the clear and the finish packet run; the finish carries the hand
  // number and a 0.
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(Sent(gw::kFinishGame).size(), 1u);
  EXPECT_EQ(SentPayload(gw::kFinishGame), WithTableId({0, 0, 0, kHand, 0}));
  EXPECT_EQ(game->GameState(), GutsGameStateInsideGame);
  // After the payment the balance is the final packet's 50090.
  EXPECT_EQ(game->Player(kMySeat).balance, 50090u);
  EXPECT_EQ(cards->GetCardCount(kMySeat), 0);
  EXPECT_EQ(game->SessionStats().dealt, 1);
  EXPECT_EQ(game->SessionStats().won_by_show, 1);
  // No error state and no unknown packet were logged along the way.
  EXPECT_FALSE(LogHas("Error status"));
  EXPECT_FALSE(LogHas("Unknow packet"));
}

// With sit out ticked before the pregame, the table answers the ante offer itself with choice 2
// and never raises the bar.
TEST_F(GutsTableTest, the_sit_out_box_declines_the_ante_and_the_bar_never_shows) {
  OpenTable();
  GutsClass* game = Guts();
  Settle();
  ClickAt(kSitOutBox);
  ASSERT_TRUE(game->SitOut());
  SendAndRest(gw::Encode(Pregame()));
  Settle();
  EXPECT_FALSE(game->BarUp(GUTSBAR_ANTE));
  ASSERT_EQ(Sent(gw::kAnteChoice).size(), 1u);
  EXPECT_EQ(SentPayload(gw::kAnteChoice), WithTableId({2, 0}));
}

// The clear table arrives with no cards out. After its 1.0 s pause the loop is left waiting, and
// within a further half second a forced entry takes the packet off the ring and finishes it.
TEST_F(GutsTableTest, a_clear_table_with_no_cards_out_waits_for_the_force_timer) {
  OpenTable();
  GutsClass* game = Guts();
  SendAndRest(gw::Encode(Pregame()));
  gw::SeatAmounts balances{};
  // Only the player's seat gets a balance in the clear; 48000 becomes the player's balance once
  // the clear has run.
  balances[kMySeat] = 48000;
  Send(gw::EncodeClearTable(balances));
  RunFor(1.1);  // the 1.0 s pause after the stacks were emptied
  EXPECT_EQ(game->Step(), 1);
  EXPECT_TRUE(game->LoopWaiting());
  EXPECT_EQ(game->Ring().Count(), 1) << "nothing flies, so nothing re-enters the loop";
  RunFor(0.5);
  EXPECT_TRUE(LogHas("!!!start leaveTableTimer"));
  EXPECT_TRUE(LogHas("Force to enter PacketLoop"));
  EXPECT_EQ(game->Ring().Count(), 0);
  EXPECT_EQ(game->Player(kMySeat).balance, 48000u);
  EXPECT_EQ(game->GameState(), GutsGameStateInsideGame);
  ASSERT_FALSE(Sent(gw::kOptionFlag).empty()) << "the end of a clear sends the option flag";
}

// A player who minimized the table sees it come back for the ante and for the in/out choice.
TEST_F(GutsTableTest, a_minimized_table_comes_back_for_the_ante_and_the_in_out_choice) {
  OpenTable();
  GutsClass* game = Guts();
  (void)platform::ShowWindow(table_->Window(), platform::SW_MINIMIZE);
  // Minimized before the pregame, so the ante offer finds the window iconic.
  ASSERT_TRUE(platform::IsIconic(table_->Window()));
  SendAndRest(gw::Encode(Pregame()));
  Settle();
  ASSERT_TRUE(game->BarUp(GUTSBAR_ANTE));
  EXPECT_FALSE(platform::IsIconic(table_->Window())) << "the ante";
  EXPECT_EQ(platform::GetForegroundWindow(), table_->Window());
  ClickAt(kAnteButton);
  (void)platform::ShowWindow(table_->Window(), platform::SW_MINIMIZE);
  // The collection asks nothing of the player, so the window stays minimized until the deal brings
  // the in/out choice.
  SendAndRest(gw::Encode(AnteCollection()));
  ASSERT_TRUE(platform::IsIconic(table_->Window()));
  SendAndRest(gw::Encode(Deal()));
  Settle();
  ASSERT_TRUE(game->BarUp(GUTSBAR_IN_OUT));
  EXPECT_FALSE(platform::IsIconic(table_->Window())) << "the in/out choice";
}

// The collection belongs to hand 8 while hand 7 waits at its decision. One frame is enough for the
// table to log it, take on hand 8 and clear the old hand's cards. The packet is kept and runs once
// the table rests.
TEST_F(GutsTableTest, a_packet_of_another_hand_resets_the_table_and_runs_at_the_next_frame) {
  OpenTable();
  GutsClass* game = Guts();
  PlayToDecision();
  ASSERT_EQ(game->MainDealer()->GetCardCount(kMySeat), 3);
  gw::Collection next;
  next.players = Players(kHand + 1);
  next.main_pot_final = 0;
  Send(gw::Encode(next));
  Frame();
  EXPECT_TRUE(LogHas("get unexpected hand number = 8"));
  EXPECT_EQ(game->HandNumber(), kHand + 1);
  EXPECT_EQ(table_->current_hand, kHand + 1);
  EXPECT_EQ(game->MainDealer()->GetCardCount(kMySeat), 0) << "the old hand's cards are gone";
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(game->Ring().Count(), 0) << "the packet ran after the reset";
  EXPECT_EQ(game->GameState(), GutsGameStateInsideGame);
}

// Error code 7 puts the table in the error state: the chat message is shown, the cards are gone
// and the turn timer is stopped. A later pregame is taken off the ring and dropped with a log
// line, so no ante bar rises.
TEST_F(GutsTableTest, an_error_freezes_the_table_and_every_later_packet_is_dropped) {
  OpenTable();
  GutsClass* game = Guts();
  PlayToDecision();
  SendAndRest(gw::EncodeError(7));
  EXPECT_EQ(game->GameState(), GAMESTATE_ERROR);
  EXPECT_NE(ChatSince(table_, 0).find("An error has occurred at this table.  Please contact support."),
            std::string::npos);
  EXPECT_EQ(game->MainDealer()->GetCardCount(kMySeat), 0);
  EXPECT_FALSE(game->TurnTimer().IsRunning());
  Send(gw::Encode(Pregame(kHand + 1)));
  RunFor(0.2);
  EXPECT_EQ(game->Ring().Count(), 0);
  EXPECT_TRUE(LogHas("Guts is in Error status"));
  EXPECT_FALSE(game->BarUp(GUTSBAR_ANTE));
}

// Packets fed before the game reports itself started wait in the ring, two of them here, and the
// state stays WaitStart. Resting starts the game and runs both, leaving the player's three cards
// dealt.
TEST_F(GutsTableTest, packets_before_the_game_start_wait_and_run_after_it) {
  std::vector<SeatSpec> seats = {{kRobotSeat, "robbie", 50000}, {kMySeat, "me", 50000}};
  ASSERT_NE(OpenGame(GAMETYPE_GUTS, seats, "me"), nullptr);
  GutsClass* game = Guts();
  ASSERT_NE(game, nullptr);
  ASSERT_FALSE(game->GameStarted());
  Send(gw::Encode(Pregame()));
  Send(gw::Encode(Deal()));
  EXPECT_EQ(game->Ring().Count(), 2);
  EXPECT_EQ(game->GameState(), GutsGameStateWaitStart);
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_TRUE(game->GameStarted());
  EXPECT_EQ(game->Ring().Count(), 0);
  EXPECT_EQ(game->GameState(), GutsGameStateInsideGame);
  EXPECT_EQ(game->MainDealer()->GetCardCount(kMySeat), 3);
}

// Starting a timer that is already running returns false and only sets the time remaining: after 1
// s of a 10 s timer, a start with 4 s leaves 4 s to run but keeps a length of 10 s. Stopping the
// turn timer marks the warning as given, and a stopped timer starts anew with true.
TEST_F(GutsTableTest, starting_a_running_timer_only_takes_the_new_remaining_time) {
  OpenTable();
  GutsClass* game = Guts();
  ASSERT_TRUE(game->StartTimer(GUTSTIMER_TURN, 10.0));
  RunFor(1.0);
  EXPECT_FALSE(game->StartTimer(GUTSTIMER_TURN, 4.0));
  EXPECT_TRUE(game->TimerRunning(GUTSTIMER_TURN));
  EXPECT_DOUBLE_EQ(game->TimerRemaining(GUTSTIMER_TURN), 4.0);
  EXPECT_DOUBLE_EQ(game->TurnTimer().Length(), 10.0) << "the full time stays";
  // The sound timer takes a third argument; its second start likewise only sets the remaining
  // time, to 0.5 s.
  ASSERT_TRUE(game->StartTimer(GUTSTIMER_SOUND, 5.0, 1));
  EXPECT_FALSE(game->StartTimer(GUTSTIMER_SOUND, 0.5, 0));
  EXPECT_DOUBLE_EQ(game->TimerRemaining(GUTSTIMER_SOUND), 0.5);
  game->StopTimer(GUTSTIMER_TURN);
  EXPECT_TRUE(game->TimeWarningGiven());
  EXPECT_TRUE(game->StartTimer(GUTSTIMER_TURN, 3.0));
}

// kind packs the wParam with the high value in the upper 16 bits and the low value in the lower 16
// bits, so kind(2, 3) is 0x20003.
TEST_F(GutsTableTest, the_end_of_a_chip_move_applies_its_effect_and_resumes_the_loop_as_its_lparam_says) {
  OpenTable();
  GutsClass* game = Guts();
  const auto kind = [](uint32_t high, uint32_t low) { return static_cast<platform::WPARAM>((high << 16) | low); };
  // Effects, each on a table with antes of 100 at seats 0 and 2.
  const struct {
    const char* name;
    platform::WPARAM wparam;
    int bet_0, bet_2, house, payout_0;
  } effects[] = {
      {"antes to the pot", kind(0, 1), 0, 0, 40, 25},
      {"antes to the house", kind(2, 0), 0, 0, 30, 25},
      {"seat 2's ante returned", kind(2, 3), 100, 0, 40, 25},
      {"rake to the house", kind(11, 0), 100, 100, 25, 0},
      {"pot to the winners: nothing", kind(10, 0), 100, 100, 40, 25},
  };
  // Every row starts from the same stacks: antes of 100 at seats 0 and 2, a house of 40, 25 in the
  // first winnings stack and a final house take of 30. Each row's results therefore come from its
  // wParam alone. A kind of 10 with no winners set changes nothing.
  for (const auto& row : effects) {
    SCOPED_TRACE(row.name);
    for (int seat : {0, 2}) (void)Bet(seat).SetAmount(100);
    (void)HouseStack().SetAmount(40);
    (void)PayoutStack(0).SetAmount(25);
    SetHouseTakeFinal(30);
    game->OnChipAnimationDone(row.wparam, 0);
    EXPECT_EQ(Bet(0).GetAmount(), row.bet_0);
    EXPECT_EQ(Bet(2).GetAmount(), row.bet_2);
    EXPECT_EQ(HouseStack().GetAmount(), row.house);
    EXPECT_EQ(PayoutStack(0).GetAmount(), row.payout_0);
  }
  // The loop waits in a clear-table's first pause; the lParam decides how it goes on.
  SendAndRest(gw::Encode(Pregame()));
  // The clear is fed without resting, so the loop stays at step 0 with its 1.0 s delay running
  // while the calls below are made.
  Send(gw::EncodeClearTable({}));
  ASSERT_EQ(game->Step(), 0);
  ASSERT_TRUE(game->DelayTimer().IsRunning());
  game->OnChipAnimationDone(kind(12, 0), 300);  // below 65,536: nothing more
  EXPECT_EQ(game->Step(), 0);
  // No frame has run since the clear, so the delay still has its full 1.0 s.
  EXPECT_NEAR(game->DelayTimer().Remaining(), 1.0, 1e-9);
  game->OnChipAnimationDone(kind(12, 0), 0x10000 + 300);  // a pause: the delay timer
  EXPECT_EQ(game->Step(), 0);
  // The low 16 bits give the pause in milliseconds, 300 here, so the delay restarts at 0.3 s
  // instead of keeping its 1.0 s.
  EXPECT_NEAR(game->DelayTimer().Remaining(), 0.3, 1e-9);
  game->OnChipAnimationDone(kind(12, 0), 0x10000);  // no pause: the loop now
  EXPECT_EQ(game->Step(), 1);
}

// Each row sets every input afresh before RefreshSeats, so no row carries over into the next. An
// empty seat is hidden from a seated player unless it is reserved, and hidden from everyone at a
// table without a waiting list. A taken seat shows its status text, or the packet balance 12345 as
// "$123.45" when in play, or the table's seat amount 700 as "$7.00" when the packet has no status
// for it.
TEST_F(GutsTableTest, seat_plates_show_open_hidden_or_taken_by_status_seating_and_table_flags) {
  OpenTable();
  const int kSeat = 5;
  const struct {
    const char* name;
    int32_t status;
    bool occupied;
    bool local_seated;
    bool reserved;
    bool no_waiting_list;
    bool visible;
    bool open;
    const char* chips;  // nullptr: not checked
  } rows[] = {
      {"an empty seat while the player sits", 0, false, true, false, false, false, false, nullptr},
      {"a reserved seat while the player sits", 0, false, true, true, false, true, true, nullptr},
      {"an empty seat for an onlooker", 0, false, false, false, false, true, true, nullptr},
      {"an empty seat at a table without a waiting list", 0, false, false, false, true, false, false, nullptr},
      {"sitting out", GUTS_STATUS_SITTING_OUT, true, true, false, false, true, false, "Sitting Out"},
      {"leaving", GUTS_STATUS_LEAVING, true, true, false, false, true, false, "Leaving"},
      {"in play", GUTS_STATUS_PLAYING, true, true, false, false, true, false, "$123.45"},
      {"at the table but not in the packet", 0, true, true, false, false, true, false, "$7.00"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    table_->seat_flags[kSeat] = row.occupied ? kSeatOccupied : 0;
    table_->seat_amounts[kSeat] = 700;
    table_->seat_reserved[kSeat] = row.reserved ? 1 : 0;
    table_->table_flags = row.no_waiting_list ? kTableFlagNoWaitingList : 0;
    SetLocalSeat(row.local_seated ? kMySeat : -1);
    SetPlayerStatus(kSeat, row.status, 12345);
    RefreshSeats();
    const HoldemPlayerSeat& plate = Guts()->SeatView(kSeat).plate;
    EXPECT_EQ(plate.IsVisible(), row.visible);
    EXPECT_EQ(plate.IsOpenSeat(), row.open);
    if (row.chips != nullptr) {
      EXPECT_STREQ(plate.GetChipsText(), row.chips);
    }
  }
}

// OfferAnte raises the bar only when no box answers for the player. The automatic ante posts (1),
// sit out declines (2), a player sitting out of a tournament posts, and the automatic ante wins
// over sit out.
TEST_F(GutsTableTest, offering_the_ante_asks_or_answers_by_the_check_boxes) {
  OpenTable();
  GutsClass* game = Guts();
  const struct {
    const char* name;
    bool auto_ante, sit_out, tournament_sitting_out;
    int sent_choice;  // 0: nothing sent, the bar comes up
  } rows[] = {
      {"no box: the bar", false, false, false, 0},
      {"automatic ante: posted", true, false, false, 1},
      {"sit out: declined", false, true, false, 2},
      {"sitting out of a tournament: posted", false, false, true, 1},
      {"automatic ante beats sit out", true, true, false, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Takes the previous row's bar down, so BarUp reports only this row's offer.
    game->HideChoiceBars(true);
    Settle();
    // Sent packets stay recorded across rows, so each row counts from here.
    const size_t before = Sent(gw::kAnteChoice).size();
    SetChoices(row.auto_ante, row.sit_out, row.tournament_sitting_out);
    game->OfferAnte();
    Settle();
    EXPECT_TRUE(game->AnteOffered());
    if (row.sent_choice == 0) {
      EXPECT_TRUE(game->BarUp(GUTSBAR_ANTE));
      EXPECT_FALSE(game->TimeWarningGiven()) << "the warning is armed";
      EXPECT_EQ(Sent(gw::kAnteChoice).size(), before);
    } else {
      EXPECT_FALSE(game->BarUp(GUTSBAR_ANTE));
      ASSERT_EQ(Sent(gw::kAnteChoice).size(), before + 1);
      EXPECT_EQ(SentPayload(gw::kAnteChoice, before), WithTableId({static_cast<uint8_t>(row.sent_choice), 0}));
    }
  }
  // Offered once a hand; and never while the I-am-back bar is up.
  const size_t before = Sent(gw::kAnteChoice).size();
  SetChoices(true, false, false);
  // The first call sends the ante and marks the hand as offered; the second call finds the mark
  // and sends nothing.
  game->OfferAnte();
  game->OfferAnte();
  EXPECT_EQ(Sent(gw::kAnteChoice).size(), before + 1);
  SetChoices(true, false, false);
  // With the I-am-back bar up, the offer is refused outright and the hand is not marked as
  // offered.
  game->ShowBackBar();
  Settle();
  game->OfferAnte();
  EXPECT_EQ(Sent(gw::kAnteChoice).size(), before + 1);
  EXPECT_FALSE(game->AnteOffered());
}

TEST_F(GutsTableTest, check_box_clicks_set_the_choices_and_answer_an_open_bar) {
  const struct {
    const char* name;
    bool ante_bar, back_bar;
    bool start_auto, start_sit_out;
    platform::POINT click;
    bool auto_ante, sit_out;
    int ante_choice;  // 0: no 3020
    bool i_am_back;
  } rows[] = {
      {"automatic ante on, with the ante bar up: posted", true, false, false, false, kAutoAnteBox, true, false, 1, false},
      {"sit out on, with the ante bar up: declined", true, false, false, false, kSitOutBox, false, true, 2, false},
      {"automatic ante on clears sit out", false, false, false, true, kAutoAnteBox, true, false, 0, false},
      {"automatic ante off", false, false, true, false, kAutoAnteBox, false, false, 0, false},
      {"sit out off, with the I-am-back bar up: I am back", false, true, false, true, kSitOutBox, false, false, 0,
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    OpenTable();
    GutsClass* game = Guts();
    // What earlier rows' tables sent stays recorded.
    const size_t antes_before = Sent(gw::kAnteChoice).size();
    const size_t backs_before = Sent(gw::kIAmBack).size();
    SetChoices(row.start_auto, row.start_sit_out, false);
    if (row.ante_bar) game->OfferAnte();
    if (row.back_bar) {
      // ShowBackBar ticks the sit-out box itself, so the row's starting choices are set again
      // after it.
      game->ShowBackBar();
      SetChoices(row.start_auto, row.start_sit_out, false);
    }
    Settle();
    Click(row.click.x, row.click.y);
    Settle();
    EXPECT_EQ(game->AutoAnte(), row.auto_ante);
    EXPECT_EQ(game->SitOut(), row.sit_out);
    if (row.ante_choice == 0) {
      EXPECT_EQ(Sent(gw::kAnteChoice).size(), antes_before);
    } else {
      ASSERT_EQ(Sent(gw::kAnteChoice).size(), antes_before + 1);
      EXPECT_EQ(SentPayload(gw::kAnteChoice, antes_before),
                WithTableId({static_cast<uint8_t>(row.ante_choice), 0}));
      EXPECT_FALSE(game->BarUp(GUTSBAR_ANTE));
    }
    EXPECT_EQ(Sent(gw::kIAmBack).size(), backs_before + (row.i_am_back ? 1u : 0u));
    if (row.i_am_back) {
      EXPECT_FALSE(game->BarUp(GUTSBAR_BACK));
    }
    // Each row gets a fresh harness, on which the next row's OpenTable runs.
    TearDown();
    SetUp();
  }
}

// Seating sends the sit-out option once. Outside a hand, a change goes out no sooner than half a
// second after the last send, and an unchanged value is not sent again. Inside a hand, a change is
// held until the hand ends.
TEST_F(GutsTableTest, the_sitting_out_option_is_sent_on_change_at_most_every_half_second_outside_a_hand) {
  OpenTable();
  GutsClass* game = Guts();
  // Seating sends the option once, whatever it is.
  ASSERT_EQ(Sent(gw::kOptionFlag).size(), 1u);
  EXPECT_EQ(SentPayload(gw::kOptionFlag, 0), WithTableId({0, 0}));
  Settle();
  Click(kSitOutBox.x, kSitOutBox.y);
  ASSERT_TRUE(game->SitOut());
  // Still within half a second of seating's send, so the change waits.
  Frame(0.04f);
  EXPECT_EQ(Sent(gw::kOptionFlag).size(), 1u) << "not within half a second of the last";
  RunFor(0.5);
  // By about 0.54 s after the click, the changed option goes out as {1, 0}.
  ASSERT_EQ(Sent(gw::kOptionFlag).size(), 2u);
  EXPECT_EQ(SentPayload(gw::kOptionFlag, 1), WithTableId({1, 0}));
  RunFor(1.0);
  EXPECT_EQ(Sent(gw::kOptionFlag).size(), 2u) << "only a change is sent";
  // In a hand a change waits for the hand's end, which sends it whatever it is.
  SendAndRest(gw::Encode(Pregame()));
  Click(kSitOutBox.x + 40, kSitOutBox.y);  // apart from the last click: no double click
  ASSERT_FALSE(game->SitOut());
  RunFor(1.0);
  EXPECT_EQ(Sent(gw::kOptionFlag).size(), 2u);
  // The clear that ends the hand sends the option as it now stands, 0, after the second in which
  // the change was held.
  Send(gw::EncodeClearTable({}));
  ASSERT_GE(RunUntilIdle(), 0);
  ASSERT_EQ(Sent(gw::kOptionFlag).size(), 3u);
  EXPECT_EQ(SentPayload(gw::kOptionFlag, 2), WithTableId({0, 0}));
}

// A not-enough-balance notice of kind 1 with a minimum of 250 stays through a status change. It
// goes with the next other packet, here show-I-am-back, which also raises its bar and ticks sit
// out.
TEST_F(GutsTableTest, the_balance_notice_stays_for_a_status_change_and_goes_with_any_other_packet) {
  OpenTable();
  GutsClass* game = Guts();
  SendAndRest(gw::EncodeNotEnoughBalance(1, 250));
  EXPECT_EQ(game->NoticeKind(), 1);
  EXPECT_EQ(game->NoticeMinimum(), 250u);
  gw::StatusChanged status;
  status.status[kMySeat] = gw::kSeated;
  status.balance[kMySeat] = 100;
  SendAndRest(gw::Encode(status));
  EXPECT_EQ(game->NoticeKind(), 1);
  SendAndRest(gw::EncodeShowIAmBack());
  EXPECT_EQ(game->NoticeKind(), 0);
  EXPECT_TRUE(game->BarUp(GUTSBAR_BACK));
  EXPECT_TRUE(game->SitOut()) << "the I-am-back bar sets the sit-out box";
}

// Each row plays a fresh table to the decision, feeds one packet with out-of-range or odd fields
// and clears the table. It then expects hand 16 to open like any other: back inside the game, ante
// bar up and no cards left at the player's seat.
TEST_F(GutsTableTest, hostile_packets_leave_no_fault_and_the_next_hand_plays_right) {
  // Each lambda starts from a well-formed packet built above and changes only the fields its row
  // names.
  const auto hostile_final = [] {
    gw::Final f = Final();
    f.winner_seats = {200, kMySeat, 10};
    f.winner_chips = {50, 60, 70};
    f.rake_returns = {0xFFFFFFFFu, 5, 7};
    f.per_winner = true;
    f.card_count[kMySeat] = 200;
    f.cards[kMySeat] = {255, 52, 99};
    return gw::Encode(f);
  };
  const auto hostile_deal = [] {
    gw::GameState g = Deal();
    g.card_count[kRobotSeat] = 250;
    g.card_count[9] = 3;
    g.local_cards = {200, 255, 52};
    g.allowed = 0xFF;
    g.players.status[9] = 0xFF;
    return gw::Encode(g);
  };
  const auto hostile_notify = [] {
    gw::ActionNotify a = Decisions();
    a.decision[kRobotSeat] = 77;
    a.muck[kMySeat] = 0xFF;
    a.card_count[5] = 9;
    a.cards[5] = {0xFF, 0xFE, 0xFD};
    return gw::Encode(a);
  };
  const auto hostile_pregame = [] {
    gw::Pregame p = Pregame();
    p.players.sit_out = {0x80, 0x7F, 0xFF, 1, 0, 0, 0, 0, 0, 0};
    p.current_ante[3] = 0xFFFFFFFFu;
    p.refund = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    p.timer_ms = 0xFFFFFFFFu;
    return gw::Encode(p);
  };
  const struct {
    const char* name;
    gw::Packet packet;
  } rows[] = {
      {"winner seats outside 0-9, huge rake returns", hostile_final()},
      {"card counts and cards out of range", hostile_deal()},
      {"odd decisions and card counts", hostile_notify()},
      {"odd flags and a huge ante", hostile_pregame()},
      {"a final of another hand first", gw::Encode(Final(kHand + 5))},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    OpenTable();
    GutsClass* game = Guts();
    PlayToDecision();
    // The odd packet is fed without resting; the rest that follows runs it and whatever it sets
    // going.
    Send(row.packet);
    ASSERT_GE(RunUntilIdle(), 0);
    Send(gw::EncodeClearTable({}));
    ASSERT_GE(RunUntilIdle(), 0);
    // The next hand as any other.
    SendAndRest(gw::Encode(Pregame(kHand + 9)));
    Settle();
    EXPECT_EQ(game->HandNumber(), kHand + 9);
    EXPECT_EQ(game->GameState(), GutsGameStateInsideGame);
    EXPECT_TRUE(game->BarUp(GUTSBAR_ANTE));
    EXPECT_EQ(game->MainDealer()->GetCardCount(kMySeat), 0);
    TearDown();
    SetUp();
  }
}

// The scripted server's dealer against the table: what the table sends goes back to the dealer.
class GutsDealtTableTest : public GutsTableTest {
 protected:
  // The table is open and started before the dealer exists. The dealer's hands start at 40 with a
  // fixed seed, and each packet it sends is recorded by type and fed to the table. Robots sit at
  // seats 0 and 6, and the player at seat 2 only when seated.
  void OpenDealtTable(bool seated) {
    OpenTable(seated);
    guts::DealerConfig config;
    config.first_hand = 40;
    config.seed = 11;
    dealer_ = std::make_unique<guts::GutsDealer>(config, [this](uint16_t type, std::vector<uint8_t> payload) {
      server_types_.push_back(type);
      EXPECT_EQ(Feed(type, payload), 0) << type;
    });
    ASSERT_TRUE(dealer_->SeatRobot(kRobotSeat, "robbie", 50000));
    ASSERT_TRUE(dealer_->SeatRobot(6, "rita", 50000));
    if (seated) {
      ASSERT_TRUE(dealer_->SeatPlayer(kMySeat, "me", 50000));
    }
  }
  // Hands the table's ante choices, actions and finish packets to the dealer; the dealer's return
  // value is ignored.
  void ForwardSent() {
    ForwardSentPackets({gw::kAnteChoice, gw::kAction, gw::kFinishGame}, [this](uint16_t type, std::vector<uint8_t> payload) {
      (void)dealer_->OnPlayerPacket(type, std::move(payload));
    });
  }
  // Steps the dealer, letting the table show each step, until it waits for the player or `finals`
  // final packets went out.
  void RunDealer(int finals = 1000, int limit = 200) {
    // Forwarding before each step lets the dealer see the player's latest answers; forwarding
    // after the rest passes on the table's answers to that step. The loop ends after limit steps,
    // once finals final packets were recorded, or when a step returns a negative value while the
    // dealer waits for the player. The default of 1000 finals leaves the other two conditions to
    // end it.
    for (int step = 0; step < limit && Count(gw::kFinal) < finals; ++step) {
      ForwardSent();
      const int rest = dealer_->Step();
      ASSERT_GE(RunUntilIdle(), 0) << "the table came to rest";
      ForwardSent();
      if (rest < 0 && dealer_->WaitingForPlayer()) return;
    }
  }
  // Every packet of that type the dealer has sent since the fixture opened.
  int Count(uint16_t type) const {
    int count = 0;
    for (uint16_t t : server_types_) count += t == type ? 1 : 0;
    return count;
  }

  std::unique_ptr<guts::GutsDealer> dealer_;
  std::vector<uint16_t> server_types_;
};

// With no seated player, the dealer plays at least six hands between its robots. The table ends
// idle, logs no size or error lines and shows the balances the dealer holds. It sends no finish
// packet.
TEST_F(GutsDealtTableTest, robots_hands_play_out_for_an_onlooker) {
  OpenDealtTable(false);
  RunDealer(6);
  EXPECT_GE(Count(gw::kFinal), 6);
  EXPECT_GE(Count(gw::kClearTable), 1);
  GutsClass* game = Guts();
  EXPECT_EQ(game->LocalSeat(), -1);
  EXPECT_TRUE(game->IsIdle());
  EXPECT_EQ(game->GameState(), GutsGameStateInsideGame);
  EXPECT_FALSE(LogHas("wrong size"));
  EXPECT_FALSE(LogHas("Wrong size"));
  EXPECT_FALSE(LogHas("Not valid"));
  EXPECT_FALSE(LogHas("Error status"));
  for (int seat : {kRobotSeat, 6}) EXPECT_EQ(game->Player(seat).balance, dealer_->ChipsAt(seat)) << seat;
  EXPECT_TRUE(Sent(gw::kFinishGame).empty()) << "an onlooker finishes no hand";
}

// Over three hands the player antes and answers by clicking. In hand 1 the click lands at {417,
// 502} instead of on In, so all three hands send an action but only two count as in.
TEST_F(GutsDealtTableTest, a_seated_player_antes_and_goes_in_by_clicking_over_hands) {
  OpenDealtTable(true);
  GutsClass* game = Guts();
  for (int hand = 0; hand < 3; ++hand) {
    SCOPED_TRACE(hand);
    RunDealer();
    Settle();
    ASSERT_TRUE(game->BarUp(GUTSBAR_ANTE)) << "asked for the ante";
    ClickAt(kAnteButton);
    RunDealer();
    Settle();
    ASSERT_TRUE(game->BarUp(GUTSBAR_IN_OUT)) << "asked in or out";
    EXPECT_EQ(game->MainDealer()->GetCardCount(kMySeat), 3);
    ClickAt(hand == 1 ? platform::POINT{367 + 50, 488 + 14} : kInButton);
    // Runs until one more final than so far, this hand's, has gone out.
    RunDealer(Count(gw::kFinal) + 1);
    ASSERT_GE(RunUntilIdle(), 0);
    ForwardSent();
    // One finish packet per hand played so far.
    EXPECT_EQ(static_cast<int>(Sent(gw::kFinishGame).size()), hand + 1);
    EXPECT_EQ(game->Player(kMySeat).balance, dealer_->ChipsAt(kMySeat));
  }
  EXPECT_EQ(Sent(gw::kAction).size(), 3u);
  EXPECT_EQ(game->SessionStats().dealt, 3);
  EXPECT_EQ(game->SessionStats().hands_in, 2);
  EXPECT_FALSE(LogHas("Error status"));
}

// A player away from the table: an ante let run out (the table's clock, then the dealer's decline)
// leaves the automatic-ante box as the player set it; only an in/out decision let run out clears it.
TEST_F(GutsDealtTableTest, an_ante_let_run_out_keeps_the_automatic_ante_box_and_a_decision_let_run_out_clears_it) {
  OpenDealtTable(true);
  GutsClass* game = Guts();
  RunDealer();
  Settle();
  ASSERT_TRUE(game->BarUp(GUTSBAR_ANTE));
  // The pregame's 15000 ms clock runs out; the extra 0.1 s lets the bar go.
  RunFor(15.1);  // the ante's clock
  ASSERT_FALSE(game->BarUp(GUTSBAR_ANTE));
  ClickAt(kAutoAnteBox);  // too late for this hand's ante
  ASSERT_TRUE(game->AutoAnte());
  ASSERT_TRUE(dealer_->WaitingForPlayer());
  (void)dealer_->ActForPlayerOnTimeout();
  // The dealer's timeout answers for the player, who is then shown sitting out, while the box
  // keeps its tick and no ante choice was sent.
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_STREQ(game->SeatView(kMySeat).plate.GetChipsText(), "Sitting Out");
  EXPECT_TRUE(game->AutoAnte()) << "the ante that ran out leaves the box ticked";
  EXPECT_TRUE(Sent(gw::kAnteChoice).empty());
  RunDealer(Count(gw::kFinal) + 1);
  ASSERT_GE(RunUntilIdle(), 0);
  ForwardSent();

  // The next hand's ante goes by itself; the in/out choice is let run out.
  RunDealer();
  Settle();
  // The ticked box posts the next hand's ante by itself, with choice 1.
  ASSERT_EQ(Sent(gw::kAnteChoice).size(), 1u);
  EXPECT_EQ(SentPayload(gw::kAnteChoice), WithTableId({1, 0}));
  ASSERT_TRUE(game->BarUp(GUTSBAR_IN_OUT));
  EXPECT_TRUE(game->AutoAnte());
  // Letting the in/out choice run out is what clears the box.
  RunFor(15.1);
  EXPECT_FALSE(game->AutoAnte());
}

TEST_F(GutsTableTest, five_seconds_before_the_end_the_warning_sounds_once_and_at_the_end_the_bars_go) {
  OpenTable();
  GutsClass* game = Guts();
  Settle();
  Click(kAutoAnteBox.x, kAutoAnteBox.y);
  ASSERT_TRUE(game->AutoAnte());
  SendAndRest(gw::Encode(Pregame()));
  gw::GameState deal = Deal();
  deal.timer_ms = 7000;
  SendAndRest(gw::Encode(deal));
  Settle();
  ASSERT_TRUE(game->BarUp(GUTSBAR_IN_OUT));
  const int32_t chat_before = 0;
  // Counts the warnings in the chat the same way Occurrences does.
  const auto warnings = [&] {
    const std::string chat = ChatSince(table_, chat_before);
    int count = 0;
    for (size_t at = chat.find("Time is running out."); at != std::string::npos;
         at = chat.find("Time is running out.", at + 1)) {
      ++count;
    }
    return count;
  };
  RunFor(0.5);
  EXPECT_EQ(warnings(), 0);
  RunFor(2.5);
  EXPECT_EQ(warnings(), 1);
  EXPECT_NE(ChatSince(table_, chat_before).find("Please make your selection."), std::string::npos);
  RunFor(4.5);
  EXPECT_EQ(warnings(), 1) << "once a turn";
  EXPECT_FALSE(game->TurnTimer().IsRunning());
  EXPECT_FALSE(game->BarUp(GUTSBAR_IN_OUT));
  EXPECT_FALSE(game->AutoAnte()) << "a turn let run out with the in/out bar up clears the automatic ante";
  EXPECT_TRUE(Sent(gw::kAction).empty());
}

// With the player in play, leaving asks first. Cancel returns 1 and keeps the table with its empty
// ring. A decisions packet is then queued without a frame, and OK returns 0 and drops it from the
// ring.
TEST_F(GutsTableTest, leaving_in_play_asks_about_folding_and_cancel_keeps_the_table) {
  OpenTable();
  GutsClass* game = Guts();
  PlayToDecision();
  ASSERT_EQ(game->Player(kMySeat).status, GUTS_STATUS_PLAYING);
  platform::headless::AnswerMessageBox(platform::IDCANCEL);
  EXPECT_EQ(game->ConfirmLeave(), 1);
  const auto& shown = platform::headless::MessageBoxes();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().text, "You have chosen to leave the table.\nYour cards will be folded when it is your turn.");
  EXPECT_EQ(shown.back().caption, "Guts Poker Table");
  EXPECT_EQ(game->Ring().Count(), 0);
  Send(gw::Encode(Decisions()));
  platform::headless::AnswerMessageBox(platform::IDOK);
  EXPECT_EQ(game->ConfirmLeave(), 0) << "asked again, and OK leaves";
  EXPECT_EQ(game->Ring().Count(), 0) << "what was queued is dropped";
}

// The tournament flag is set before the first rest, so the game starts as a tournament table. Only
// the automatic-ante box shows, a click cannot clear it, and the pregame's ante is posted with
// choice 1 without a bar.
TEST_F(GutsTableTest, at_a_tournament_table_the_ante_is_automatic_and_a_sitting_out_player_is_asked_back) {
  std::vector<SeatSpec> seats = {{kRobotSeat, "robbie", 50000}, {kMySeat, "me", 50000}};
  ASSERT_NE(OpenGame(GAMETYPE_GUTS, seats, "me"), nullptr);
  table_->table_flags |= kTableFlagTournament;
  ASSERT_GE(RunUntilIdle(), 0);
  GutsClass* game = Guts();
  ASSERT_TRUE(game->Tournament());
  Settle();
  EXPECT_TRUE(game->CheckBoxes().IsButtonShown(GUTSBOX_AUTO_ANTE_ON));
  EXPECT_FALSE(game->CheckBoxes().IsButtonShown(GUTSBOX_SIT_OUT_OFF));
  EXPECT_FALSE(game->CheckBoxes().IsButtonShown(GUTSBOX_SIT_OUT_ON));
  Click(kAutoAnteBox.x, kAutoAnteBox.y);
  Settle();
  EXPECT_TRUE(game->AutoAnte()) << "the automatic ante cannot stay cleared";
  SendAndRest(gw::Encode(Pregame()));
  ASSERT_EQ(Sent(gw::kAnteChoice).size(), 1u);
  EXPECT_EQ(SentPayload(gw::kAnteChoice), WithTableId({1, 0}));
  EXPECT_FALSE(game->BarUp(GUTSBAR_ANTE));

  // The server marks the player sitting out: the I-am-back bar; once pressed, later marks are
  // answered at once.
  gw::StatusChanged status;
  // Marks the player sitting out, with a balance of 49900 after the ante.
  status.status[kMySeat] = gw::kSeated | gw::kSittingOut;
  status.status[kRobotSeat] = gw::kSeated;
  status.sit_out[kMySeat] = 1;
  status.balance[kMySeat] = 49900;
  SendAndRest(gw::Encode(status));
  Settle();
  ASSERT_TRUE(game->BarUp(GUTSBAR_BACK));
  EXPECT_TRUE(game->TournamentSittingOut());
  Click(kBackButton.x, kBackButton.y);
  Settle();
  ASSERT_EQ(Sent(gw::kIAmBack).size(), 1u);
  EXPECT_FALSE(game->TournamentSittingOut());
  EXPECT_FALSE(game->BarUp(GUTSBAR_BACK));
  SendAndRest(gw::Encode(status));
  Settle();
  EXPECT_EQ(Sent(gw::kIAmBack).size(), 2u);
  EXPECT_FALSE(game->BarUp(GUTSBAR_BACK));
}

TEST_F(GutsTableTest, the_hosts_overlay_text_and_a_players_name_under_the_pointer_come_and_go) {
  OpenTable();
  Settle();
  GutsClass* game = Guts();
  platform::HDC back = BackBuffer();
  platform::HDC background = Background();
  // Pixels of `area` (inclusive) that differ from the table picture.
  auto painted = [&](const platform::RECT& area) {
    int count = 0;
    for (int32_t x = area.left; x <= area.right; ++x) {
      for (int32_t y = area.top; y <= area.bottom; ++y) {
        count += platform::GetPixel(back, x, y) != platform::GetPixel(background, x, y);
      }
    }
    return count;
  };

  // The host's overlay text: a black box from y 176, centred across the table, the text inside.
  std::snprintf(table_->overlay_text, sizeof table_->overlay_text, "%s", "Waiting for players");
  Frame();
  const platform::RECT box = Overlay().Box();
  EXPECT_EQ(box.top, 176);
  // The gaps to x 0 and to x 799 differ by at most 2 pixels.
  EXPECT_LE(std::abs(box.left - (799 - box.right)), 2) << "centred";
  EXPECT_EQ(platform::GetPixel(back, box.left, box.top), platform::RGB(0, 0, 0));
  EXPECT_EQ(platform::GetPixel(back, box.right, box.bottom), platform::RGB(0, 0, 0));
  // Counts non-black pixels 4 pixels in from the box edges, so the black border is left out; more
  // than 20 means the text was drawn.
  int text = 0;
  for (int32_t x = box.left + 4; x <= box.right - 4; ++x) {
    for (int32_t y = box.top + 4; y <= box.bottom - 4; ++y) {
      text += platform::GetPixel(back, x, y) != platform::RGB(0, 0, 0);
    }
  }
  EXPECT_GT(text, 20) << "the text is drawn in the box";
  table_->overlay_text[0] = '\0';
  Frame();
  EXPECT_EQ(painted(box), 0) << "no text: the table picture is back";

  // The robot's plate: its name shows 20 pixels under the pointer after half a second.
  const HoldemPlayerSeat& plate = game->SeatView(kRobotSeat).plate;
  const int32_t x = plate.GetX() + plate.GetWidth() / 2;
  const int32_t y = plate.GetY() + plate.GetHeight() / 2;
  // A band 80 pixels wide, from 18 to 40 pixels below the pointer, where the name is drawn.
  const platform::RECT under{x - 40, y + 18, x + 40, y + 40};
  const int before = painted(under);
  // OnMouseMove returns 0 over a plate and -1 over the felt.
  ASSERT_EQ(game->OnMouseMove(x, y, 0), 0);
  // 10 frames of 0.04 s make 0.4 s, short of the half second; the 5 frames further down bring it
  // to 0.6 s.
  for (int i = 0; i < 10; ++i) Frame(0.04f);
  EXPECT_FALSE(Tooltip().Showing());
  EXPECT_EQ(painted(under), before);
  for (int i = 0; i < 5; ++i) Frame(0.04f);
  EXPECT_STREQ(Tooltip().Text(), "robbie");
  EXPECT_GT(painted(under), before + 50);
  // The pointer moves to the felt: the tooltip goes.
  EXPECT_EQ(game->OnMouseMove(400, 300, 0), -1);
  Frame();
  EXPECT_EQ(painted(under), before);
}

// Logging is off by default, so no module log is made. With DebugLevel 100, opening a table shifts
// the copies up: gutsLog.log becomes gutsLog0.log, and each gutsLogk becomes gutsLog(k+1) up to 9,
// so the old content of gutsLog9 is lost. The new gutsLog.log holds this table's lines, ended by
// CR LF.
TEST_F(GutsTableTest, the_module_log_is_written_only_with_logging_on_and_its_old_copies_move_up_one) {
  OpenTable();
  EXPECT_FALSE(folder_.Exists("gutsLog.log")) << "logging is off";
  TearDown();
  SetUp();
  folder_.WriteFile("gutsLog.log", "plain");
  for (int k = 0; k < 10; ++k) folder_.WriteFile("gutsLog" + std::to_string(k) + ".log", "copy " + std::to_string(k));
  const int saved_level = DebugLevel;
  // The level is only needed while the table opens; it is put back at once, so later tests run
  // with the level as before.
  DebugLevel = 100;
  OpenTable();
  DebugLevel = saved_level;
  EXPECT_EQ(folder_.ReadFile("gutsLog0.log"), "plain");
  for (int k = 1; k < 10; ++k) {
    EXPECT_EQ(folder_.ReadFile("gutsLog" + std::to_string(k) + ".log"), "copy " + std::to_string(k - 1)) << k;
  }
  EXPECT_FALSE(folder_.Exists("gutsLog10.log"));
  EXPECT_NE(folder_.ReadFile("gutsLog.log").find("Game starts leads to PacketLoop()\r\n"), std::string::npos)
      << "a fresh log of this table";
}

// A winner seat the table has not got names no seat: that entry is passed over and the rest of
// the final packet is shown as sent.
TEST_F(GutsTableTest, a_winner_seat_outside_0_9_is_passed_over_and_the_rest_of_the_final_is_shown) {
  OpenTable();
  GutsClass* game = Guts();
  PlayToDecision();
  ClickAt(kInButton);
  SendAndRest(gw::Encode(Decisions()));
  gw::Final f = Final();
  f.winner_seats = {200, kMySeat};
  f.winner_chips = {50, 190};
  f.rake_returns = {0, 0};
  f.per_winner = true;
  Send(gw::Encode(f));
  // The final is shown at once. Both winner entries are kept, but only the player's is announced.
  RunFor(0.1);
  EXPECT_EQ(game->GameState(), GutsGameStateShowResult) << "the packet is kept";
  EXPECT_EQ(game->WinnerCount(), 2);
  const std::string chat = ChatSince(table_, 0);
  EXPECT_EQ(Occurrences(chat, " wins $"), 1) << chat;
  EXPECT_EQ(Occurrences(chat, "me wins $1.90 with a Pair"), 1) << chat;
  // The 190 is added only when its chip move lands, so right after the final the balance is the
  // packet's figure less the win.
  EXPECT_EQ(game->Player(kMySeat).balance, 50090u - 190u) << "the winnings are still on their way";
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(game->Player(kMySeat).balance, 50090u);
  EXPECT_EQ(Sent(gw::kFinishGame).size(), 1u);
  EXPECT_EQ(game->GameState(), GutsGameStateInsideGame);
  EXPECT_EQ(game->SessionStats().won, 1);
}

// Seat 5's plate is clicked at its middle. When seated, the reservation makes the plate show open,
// yet the click asks for nothing and buy_in_seat stays -1. When looking on, the click asks for
// seat 5 and records it as buy_in_seat.
TEST_F(GutsTableTest, a_click_on_an_open_seat_asks_for_it_only_while_the_player_is_not_seated) {
  const int kOpenSeat = 5;
  const platform::POINT plate{439 + 45, 390 + 17};
  for (bool seated : {true, false}) {
    SCOPED_TRACE(seated ? "seated" : "looking on");
    std::vector<SeatSpec> seats = {{kRobotSeat, "robbie", 50000}};
    if (seated) seats.push_back({kMySeat, "me", 50000});
    ASSERT_NE(OpenGame(GAMETYPE_GUTS, seats, "me"), nullptr);
    ASSERT_GE(RunUntilIdle(), 0);
    table_->seat_reserved[kOpenSeat] = 1;  // a reserved seat shows open to a seated player too
    Guts()->UpdateLocalPlayer(true);
    Settle();
    ASSERT_TRUE(Guts()->SeatView(kOpenSeat).plate.IsOpenSeat());
    // The plate is already drawn open; for the onlooker the reservation is lifted before the
    // click.
    if (!seated) table_->seat_reserved[kOpenSeat] = 0;
    ClickAt(plate);
    EXPECT_EQ(SeatRequested(), !seated);
    EXPECT_EQ(table_->buy_in_seat, seated ? -1 : kOpenSeat);
    TearDown();
    SetUp();
  }
}

// A plate keeps its hover look only while the pointer is over it: leaving it for the felt or for a
// check box ends it (an open seat's hover picture, a taken seat's texts come back).
TEST_F(GutsTableTest, a_plate_the_pointer_leaves_ends_its_hover_look) {
  const int kOpenSeat = 5;
  OpenTable();
  table_->seat_reserved[kOpenSeat] = 1;  // shown open to the seated player
  Guts()->UpdateLocalPlayer(true);
  Settle();
  GutsClass* game = Guts();
  ASSERT_TRUE(game->SeatView(kOpenSeat).plate.IsOpenSeat());
  ASSERT_TRUE(game->CheckBoxes().IsButtonShown(GUTSBOX_SIT_OUT_OFF));
  const struct {
    const char* name;
    int seat;
    platform::POINT to;
  } rows[] = {
      {"a taken plate to the felt", kRobotSeat, {400, 300}},
      {"an open seat to the felt", kOpenSeat, {400, 300}},
      {"a taken plate to a check box", kRobotSeat, kSitOutBox},
      {"an open seat to a check box", kOpenSeat, kSitOutBox},
  };
  // Each row moves to a plate's middle and checks the hover, then moves to the felt or the sit-out
  // box and expects the hover gone.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const HoldemPlayerSeat& plate = game->SeatView(row.seat).plate;
    (void)game->OnMouseMove(plate.GetX() + plate.GetWidth() / 2, plate.GetY() + plate.GetHeight() / 2, 0);
    Frame();
    ASSERT_TRUE(plate.IsMouseOver());
    (void)game->OnMouseMove(row.to.x, row.to.y, 0);
    Frame();
    EXPECT_FALSE(plate.IsMouseOver());
  }
}

// Four hands dealt to the player: won at the showdown, lost at the showdown, out while the robot
// took the pot, and out again. The window shows 2 in, 1 won, all of it by show.
TEST_F(GutsTableTest, four_hands_dealt_two_in_one_won_by_show_give_the_statistics_window_its_figures) {
  OpenTable();
  GutsClass* game = Guts();
  const gw::Hand kTrips = {6, 6 + 13, 6 + 26};
  const struct {
    bool me_in;
    bool i_win;
    uint32_t pot;
  } hands[] = {{true, true, 190}, {true, false, 190}, {false, false, 190}, {false, false, 195}};
  uint32_t hand = kHand;
  for (const auto& row : hands) {
    ++hand;
    SendAndRest(gw::Encode(Deal(hand)));
    gw::ActionNotify decisions = Decisions(hand);
    // In the hands the player is out, the player mucks and holds no cards. The robot shows its
    // high card when the player wins and three of a kind otherwise.
    decisions.decision[kMySeat] = row.me_in ? gw::kIn : gw::kOut;
    decisions.muck[kMySeat] = row.me_in ? 0 : 1;
    decisions.cards[kRobotSeat] = row.i_win ? Hands()[kRobotSeat] : kTrips;
    if (!row.me_in) decisions.card_count[kMySeat] = 0;
    SendAndRest(gw::Encode(decisions));
    gw::Final f = Final(hand);
    f.winner_seats = {static_cast<uint8_t>(row.i_win ? kMySeat : kRobotSeat)};
    f.winner_chips = {row.pot};
    f.winning_text = row.i_win ? "Pair" : "Three of a Kind";
    f.cards[kRobotSeat] = decisions.cards[kRobotSeat];
    if (!row.me_in) f.card_count[kMySeat] = 0;
    SendAndRest(gw::Encode(f));
  }
  EXPECT_EQ(game->SessionStats().dealt, 4);
  const StatsWindow* stats = table_->Stats();
  ASSERT_NE(stats, nullptr);
  EXPECT_STREQ(stats->Title(), "Guts Statistics");
  const std::string summary = stats->Summary();
  EXPECT_NE(summary.find("\nSession Hands Dealt to You: 4"), std::string::npos) << summary;
  // In 2, won 1, by all out 0 %, by show 100 %, 2 players a hand, the pots' average
  // 765 / 4 = 191.25 cents.
  EXPECT_STREQ(stats->Values1(), "\n2  \n1  \n0%\n100%\n\n2  \n$1.92");
  // Two hands shown, both with a pair: one won, one lost.
  EXPECT_STREQ(stats->Values2(), "\n\n\n0%   0%\n0%   0%\n0%   0%\n0%   0%\n50%  50%\n0%   0%");
}

// Where each stack's amount is written, as the table's layout gives it: the pot's and the house's
// above their chips, the winnings below, and each ante on the side of its chips away from the
// middle of the table.
TEST_F(GutsTableTest, every_stacks_label_stands_on_its_own_side_of_the_chips) {
  OpenTable();
  enum Side { kAbove, kBelow, kRight, kLeft, kAboveRight, kBelowRight, kBelowLeft, kAboveLeft };
  const auto check = [](const ChipStack& stack, Side side) {
    platform::RECT chips;
    ASSERT_TRUE(stack.GetStackRect(&chips));
    // The label's box is kept relative to the stack's place.
    platform::RECT label = stack.GetLabelRect();
    label = {label.left + stack.GetX(), label.top + stack.GetY(), label.right + stack.GetX(),
             label.bottom + stack.GetY()};
    // A label counts as above when its bottom is no lower than the chips' top plus half its own
    // height plus one pixel, so it may overlap the chips by up to half. With a 14-pixel label and
    // chips from y 100, a bottom up to 108 is above.
    const bool above = label.bottom <= chips.top + (label.bottom - label.top) / 2 + 1;
    const bool below = label.top >= chips.bottom - (label.bottom - label.top) / 2 - 1;
    const bool right = label.left > chips.right;
    const bool left = label.right < chips.left;
    SCOPED_TRACE(testing::Message() << "chips " << chips.left << "," << chips.top << "-" << chips.right << ","
                                    << chips.bottom << " label " << label.left << "," << label.top << "-"
                                    << label.right << "," << label.bottom);
    switch (side) {
      case kAbove: EXPECT_TRUE(above && !right && !left); break;
      case kBelow: EXPECT_TRUE(below && !right && !left); break;
      case kRight: EXPECT_TRUE(right && !above && !below); break;
      case kLeft: EXPECT_TRUE(left && !above && !below); break;
      case kAboveRight: EXPECT_TRUE(above && right); break;
      case kBelowRight: EXPECT_TRUE(below && right); break;
      case kBelowLeft: EXPECT_TRUE(below && left); break;
      case kAboveLeft: EXPECT_TRUE(above && left); break;
    }
  };
  (void)PotStack().SetAmount(500);
  (void)HouseStack().SetAmount(25);
  (void)PayoutStack(0).SetAmount(300);
  {
    SCOPED_TRACE("pot");
    check(Guts()->Pot(), kAbove);
  }
  {
    SCOPED_TRACE("house");
    check(Guts()->House(), kAbove);
  }
  {
    SCOPED_TRACE("winnings");
    check(Guts()->Payout(0), kBelow);
  }
  // The expected ante side for each seat from 0 to 9, on the side of the chips away from the
  // table's middle.
  const Side antes[GutsClass::kSeats] = {kAbove,     kAboveRight, kRight, kBelowRight, kBelow,
                                         kBelow,     kBelowLeft,  kLeft,  kAboveLeft,  kAbove};
  // Each seat gets a 100-cent ante, so its stack has chips and a label to measure.
  for (int seat = 0; seat < GutsClass::kSeats; ++seat) {
    SCOPED_TRACE(seat);
    (void)Bet(seat).SetAmount(100);
    check(Bet(seat), antes[seat]);
  }
}
