// A Guts table in the program's list of open tables, fed hand-written server packets and run on
// the fake clock: a whole hand played by clicking, the loop's waits and resynchronisation, the
// choices and check boxes, and the loop's answers to hostile packets.
#include "cclient/games/guts/guts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cclient/table/table.h"
#include "tests/cclient/widgets/image_fixtures.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/guts/guts_wire.h"
#include "tools/widget-gallery/table_art.h"

namespace gw = guts_wire;

namespace {

constexpr int kRobotSeat = 0;
constexpr int kMySeat = 2;
constexpr uint32_t kHand = 7;

// Where the player clicks: the bars' buttons and the check boxes. The ante and "In" buttons share
// their place; they are clicked at points apart so that two quick clicks are no double click.
constexpr platform::POINT kAnteButton{264 + 70, 488 + 14};
constexpr platform::POINT kInButton{264 + 30, 488 + 14};
constexpr platform::POINT kOutButton{367 + 50, 488 + 14};
constexpr platform::POINT kBackButton{315 + 80, 488 + 14};
constexpr platform::POINT kAutoAnteBox{8 + 60, 449 + 9};
constexpr platform::POINT kSitOutBox{8 + 60, 431 + 9};

// The Guts table's bars and check boxes as plain pictures: bar buttons of three cells, boxes of one.
void WriteGutsArt(const std::string& folder) {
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
  for (const char* stem : {"990", "982"}) {
    for (int32_t i : {0, 1, 2, 4, 5, 6}) {
      ArtCanvas canvas(130, stem[1] == '9' ? 19 : 18, platform::RGB(20, 20, 20));
      canvas.Box(2, 2, 12, 12, i >= 4 ? platform::RGB(240, 240, 240) : platform::RGB(90, 90, 90));
      ASSERT_TRUE(canvas.Write(folder + stem + std::to_string(i) + ".b"));
    }
  }
}

gw::Players Players(uint32_t hand = kHand) {
  gw::Players players;
  players.hand = hand;
  players.status[kRobotSeat] = gw::kSeated;
  players.status[kMySeat] = gw::kSeated;
  players.balance[kRobotSeat] = 50000;
  players.balance[kMySeat] = 50000;
  return players;
}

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

gw::SeatHands Hands() {
  gw::SeatHands hands{};
  for (auto& hand : hands) hand = {gw::kFaceDown, gw::kFaceDown, gw::kFaceDown};
  hands[kRobotSeat] = {1, 6 + 13, 10 + 26};
  hands[kMySeat] = {4, 4 + 13, 9};
  return hands;
}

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

class GutsTableTest : public GameModuleHarness {
 protected:
  void SetUp() override {
    GameModuleHarness::SetUp();
    std::vector<uint8_t> felt(static_cast<size_t>(800) * 560 * 3);
    for (size_t i = 0; i < felt.size(); i += 3) {
      felt[i] = 40;
      felt[i + 1] = 112;
      felt[i + 2] = 48;
    }
    folder_.WriteFile("gutstabl.a", EncodeJpeg(JpegKind::kColour, 800, 560, felt, 60));
    ASSERT_TRUE(WriteTableArt(folder_.Path()));
    WriteGutsArt(folder_.Path());
  }

  GutsClass* Guts() const { return dynamic_cast<GutsClass*>(Game()); }

  // Opens the table with a robot at seat 0 and, with `seated`, the player "me" at seat 2.
  void OpenTable(bool seated = true) {
    std::vector<SeatSpec> seats = {{kRobotSeat, "robbie", 50000}};
    if (seated) seats.push_back({kMySeat, "me", 50000});
    ASSERT_NE(OpenGame(GAMETYPE_GUTS, seats, seated ? "me" : ""), nullptr);
    ASSERT_NE(Guts(), nullptr);
    ASSERT_GE(RunUntilIdle(), 0);
    ASSERT_TRUE(Guts()->GameStarted());
  }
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
    for (double t = 0; t < seconds - 1e-9; t += 0.05) Frame(0.05f);
  }
  void ClickAt(platform::POINT at) {
    Click(at.x, at.y);
    Frame();
  }
  std::vector<uint8_t> SentPayload(uint32_t type, size_t index = 0) const {
    const std::vector<SentPacket> sent = Sent(type);
    return index < sent.size() ? sent[index].payload : std::vector<uint8_t>{};
  }
  std::vector<uint8_t> TableId() const {
    return {static_cast<uint8_t>(table_id_ >> 24), static_cast<uint8_t>(table_id_ >> 16),
            static_cast<uint8_t>(table_id_ >> 8), static_cast<uint8_t>(table_id_)};
  }
  std::vector<uint8_t> WithTableId(std::vector<uint8_t> rest) const {
    std::vector<uint8_t> bytes = TableId();
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
  }
  // Antes, collection and deal up to the in/out choice.
  void PlayToDecision() {
    SendAndRest(gw::Encode(Pregame()));
    Settle();
    ClickAt(kAnteButton);
    gw::Collection c;
    c.players = Players();
    c.current_ante[kRobotSeat] = 100;
    c.current_ante[kMySeat] = 100;
    c.main_pot_final = 190;
    c.to_house_take = 10;
    c.house_take_final = 10;
    SendAndRest(gw::Encode(c));
    SendAndRest(gw::Encode(Deal()));
    Settle();
  }
};

TEST_F(GutsTableTest, a_whole_hand_antes_deals_decides_shows_and_finishes) {
  OpenTable();
  GutsClass* game = Guts();
  SendAndRest(gw::Encode(Pregame()));
  Settle();
  EXPECT_EQ(game->GameState(), GutsGameStateInsideGame);
  ASSERT_TRUE(game->BarUp(GUTSBAR_ANTE));
  EXPECT_STREQ(game->Bar(GUTSBAR_ANTE).GetButtonText(GUTSBUTTON_ANTE), "$1");
  EXPECT_TRUE(game->TurnTimer().IsRunning());
  ClickAt(kAnteButton);
  ASSERT_EQ(Sent(gw::kAnteChoice).size(), 1u);
  EXPECT_EQ(SentPayload(gw::kAnteChoice), WithTableId({1, 0}));

  // The antes go to the pot, the rake to the house.
  gw::Collection c;
  c.players = Players();
  c.current_ante[kRobotSeat] = 100;
  c.current_ante[kMySeat] = 100;
  c.main_pot_final = 190;
  c.to_house_take = 10;
  c.house_take_final = 10;
  SendAndRest(gw::Encode(c));
  EXPECT_EQ(game->Pot().GetAmount(), 190);
  EXPECT_EQ(game->House().GetAmount(), 10);
  EXPECT_EQ(game->SeatView(kMySeat).bet.GetAmount(), 0);
  EXPECT_FALSE(game->BarUp(GUTSBAR_ANTE));

  // Three cards each, mine face up; the in/out bar with the server's clock.
  SendAndRest(gw::Encode(Deal()));
  Settle();
  const CardDealer* cards = game->MainDealer();
  for (int seat : {kRobotSeat, kMySeat}) EXPECT_EQ(cards->GetCardCount(seat), 3) << seat;
  EXPECT_TRUE(cards->IsFaceUp(kMySeat, 0));
  EXPECT_FALSE(cards->IsFaceUp(kRobotSeat, 0));
  EXPECT_EQ(cards->GetCard(kMySeat, 1), 4 + 13);
  ASSERT_TRUE(game->BarUp(GUTSBAR_IN_OUT));
  EXPECT_TRUE(game->Bar(GUTSBAR_IN_OUT).IsButtonShown(GUTSBUTTON_OUT));
  ClickAt(kInButton);
  ASSERT_EQ(Sent(gw::kAction).size(), 1u);
  EXPECT_EQ(SentPayload(gw::kAction), WithTableId({0, 0, 0, kHand, gw::kIn, 0}));

  // The decisions in two steps a second apart: "In" on the plates, then every hand face up.
  Send(gw::Encode(Decisions()));
  Frame(0.05f);
  EXPECT_EQ(game->Step(), 0);
  EXPECT_TRUE(game->SeatView(kRobotSeat).plate.IsActionShowing());
  EXPECT_FALSE(cards->IsFaceUp(kRobotSeat, 0));
  RunFor(0.9);
  EXPECT_EQ(game->Step(), 0) << "the first step holds for 1.0 s";
  RunFor(0.2);
  EXPECT_EQ(game->Step(), 1);
  EXPECT_TRUE(cards->IsFaceUp(kRobotSeat, 0));
  EXPECT_EQ(cards->GetCard(kRobotSeat, 2), 10 + 26);
  RunFor(1.1);
  EXPECT_EQ(game->Ring().Count(), 0);

  // The showdown: the winner marked and announced, the pot paid, the table cleared, 3022 once.
  const int32_t chat_before = 0;
  Send(gw::Encode(Final()));
  RunFor(0.1);
  EXPECT_EQ(game->GameState(), GutsGameStateShowResult);
  EXPECT_NE(ChatSince(table_, chat_before).find("me wins $1.90 with a Pair"), std::string::npos)
      << ChatSince(table_, chat_before);
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(Sent(gw::kFinishGame).size(), 1u);
  EXPECT_EQ(SentPayload(gw::kFinishGame), WithTableId({0, 0, 0, kHand, 0}));
  EXPECT_EQ(game->GameState(), GutsGameStateInsideGame);
  EXPECT_EQ(game->Player(kMySeat).balance, 50090u);
  EXPECT_EQ(cards->GetCardCount(kMySeat), 0);
  EXPECT_EQ(game->SessionStats().dealt, 1);
  EXPECT_EQ(game->SessionStats().won_by_show, 1);
  EXPECT_FALSE(LogHas("Error status"));
  EXPECT_FALSE(LogHas("Unknow packet"));
}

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

TEST_F(GutsTableTest, a_clear_table_with_no_cards_out_waits_for_the_force_timer) {
  OpenTable();
  GutsClass* game = Guts();
  SendAndRest(gw::Encode(Pregame()));
  gw::SeatAmounts balances{};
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

TEST_F(GutsTableTest, starting_a_running_timer_only_takes_the_new_remaining_time) {
  OpenTable();
  GutsClass* game = Guts();
  ASSERT_TRUE(game->StartTimer(GUTSTIMER_TURN, 10.0));
  RunFor(1.0);
  EXPECT_FALSE(game->StartTimer(GUTSTIMER_TURN, 4.0));
  EXPECT_TRUE(game->TimerRunning(GUTSTIMER_TURN));
  EXPECT_DOUBLE_EQ(game->TimerRemaining(GUTSTIMER_TURN), 4.0);
  EXPECT_DOUBLE_EQ(game->TurnTimer().Length(), 10.0) << "the full time stays";
  ASSERT_TRUE(game->StartTimer(GUTSTIMER_SOUND, 5.0, 1));
  EXPECT_FALSE(game->StartTimer(GUTSTIMER_SOUND, 0.5, 0));
  EXPECT_DOUBLE_EQ(game->TimerRemaining(GUTSTIMER_SOUND), 0.5);
  game->StopTimer(GUTSTIMER_TURN);
  EXPECT_TRUE(game->TimeWarningGiven());
  EXPECT_TRUE(game->StartTimer(GUTSTIMER_TURN, 3.0));
}
