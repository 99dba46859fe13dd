// A player seated at a Stud table: hands against the scripted server's Stud dealer played by
// clicking, with the dealer reading every packet the table sends; the ante offer with and without
// the automatic-ante box; the pre-turn options carried from one offer to the next; the
// sit-out-next-hand notice; the turn warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cclient/games/stud/stud.h"
#include "cclient/table/table.h"
#include "platform/sound/sound.h"
#include "platform/window/activation.h"
#include "tests/cclient/widgets/card_fixtures.h"
#include "tests/cclient/widgets/image_fixtures.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/stud/stud_dealer.h"
#include "tests/server/dealer/stud/stud_wire.h"
#include "tests/server/dealt_tables.h"
#include "tools/widget-gallery/table_art.h"

namespace sw = stud_wire;

namespace {

constexpr int kMySeat = 6;
// The middle of the bar button at x 237 (ante, check, call) and of the check boxes.
constexpr platform::POINT kLeftButton{237 + 40, 450 + 15};
constexpr platform::POINT kBringInButton{338 + 40, 450 + 15};
constexpr platform::POINT kAutoAnteBox{8 + 60, 450 + 9};
constexpr platform::POINT kSitOutBox{8 + 60, 434 + 8};

// The option bar's places (inside the bar shown at 143, 479).
platform::POINT OptionPoint(int32_t id) {
  static const std::map<int32_t, platform::POINT> kPlaces = {{32, {7, 4}},   {34, {7, 19}},  {33, {96, 4}},
                                                             {35, {96, 19}}, {41, {197, 19}}, {40, {197, 19}},
                                                             {43, {96, 4}},  {44, {96, 19}}};
  const platform::POINT at = kPlaces.at(id);
  return {143 + at.x + 20, 479 + at.y + 5};
}

}  // namespace

class StudPlayTest : public GameModuleHarness {
 protected:
  void SetUp() override {
    GameModuleHarness::SetUp();
    std::vector<uint8_t> felt(static_cast<size_t>(800) * 560 * 3, 90);
    folder_.WriteFile("8table.a", EncodeJpeg(JpegKind::kColour, 800, 560, felt, 60));
    ASSERT_TRUE(WriteTableArt(folder_.Path()));
    ASSERT_TRUE(WriteStudArt(folder_.Path()));
    folder_.WriteFile("cardbacs.b", BackBmp(56, 78).Bytes());
  }

  SevenCardsClass* Stud() const { return dynamic_cast<SevenCardsClass*>(Game()); }

  void OpenSeated(bool with_dealer) {
    ASSERT_NE(OpenGame(GAMETYPE_SEVEN_CARD_STUD, {{0, "ann", 5000}, {3, "bob", 5000}, {kMySeat, "me", 5000}}, "me"),
              nullptr);
    ASSERT_GE(RunUntilIdle(), 0);
    ASSERT_EQ(Stud()->LocalSeat(), kMySeat);
    if (!with_dealer) return;
    stud::DealerConfig config;
    config.seed = 17;
    config.first_hand = 60;
    config.turn_seconds = 30;
    dealer_ = std::make_unique<stud::StudDealer>(config, [this](uint16_t type, std::vector<uint8_t> payload) {
      EXPECT_EQ(Feed(type, payload), 0) << type;
    });
    dealer_->SeatRobot(0, "ann", 5000);
    dealer_->SeatRobot(3, "bob", 5000);
    dealer_->SeatPlayer(kMySeat, "me", 5000);
    playing_ = dealer_.get();
  }
  // The player "me" at the demo room's Stud table `table_id`, with its robots and its dealer made
  // as the room makes them.
  void OpenAtDemoTable(uint32_t table_id) {
    const demo::DealtTable* row = demo::FindDealtTable(table_id);
    ASSERT_NE(row, nullptr);
    std::vector<SeatSpec> seats;
    for (const demo::Robot& robot : row->robots) seats.push_back({robot.seat, robot.name, robot.chips});
    seats.push_back({kMySeat, "me", 5000});
    ASSERT_NE(OpenGame(GAMETYPE_SEVEN_CARD_STUD, seats, "me"), nullptr);
    ASSERT_GE(RunUntilIdle(), 0);
    ASSERT_EQ(Stud()->LocalSeat(), kMySeat);
    dealer::TableSetup setup;
    setup.table_id = row->table_id;
    setup.seats = row->seats;
    setup.stakes = row->stakes;
    setup.seed = row->table_id * 7919u + 1;
    setup.first_hand = 1000 * row->table_id + 1;
    setup.turn_seconds = row->turn_seconds;
    demo_dealer_ = row->make(setup, [this](uint16_t type, std::vector<uint8_t> payload) {
      if (type == sw::kFinal) finals_.push_back(payload);
      EXPECT_EQ(Feed(type, payload), 0) << type;
    });
    for (const demo::Robot& robot : row->robots) ASSERT_TRUE(demo_dealer_->SeatRobot(robot.seat, robot.name, robot.chips));
    ASSERT_TRUE(demo_dealer_->SeatPlayer(kMySeat, "me", 5000));
    playing_ = demo_dealer_.get();
  }
  // The block that shows `seat`.
  int32_t BlockShowing(int32_t seat) const {
    for (int32_t b = 0; b < kStudSeats; ++b) {
      if (Stud()->Block(b).record == seat) return b;
    }
    return -1;
  }
  // Hands what the table sent since the last call to the dealer, checking each against the rules
  // of its type.
  void ForwardSent() {
    ForwardSentPackets({sw::kAnteAction, sw::kAction, sw::kSitOutNextHand, sw::kFinishGame, sw::kIAmBack,
                        sw::kShowMuckResponse},
                       [this](uint16_t type, std::vector<uint8_t> payload) {
                         (void)playing_->OnPlayerPacket(type, std::move(payload));
                       });
  }
  // Steps the dealer, letting the table play each step out, until it waits for the player or
  // `hands` hands finished.
  void RunDealer(int hands, int limit = 600) {
    for (int step = 0; step < limit && static_cast<int>(Sent(sw::kFinishGame).size()) < hands; ++step) {
      ForwardSent();
      const int rest = playing_->Step();
      ASSERT_GE(RunUntilIdle(), 0);
      for (int i = 0; i < 8; ++i) Frame();
      ForwardSent();
      if (rest < 0 && playing_->WaitingForPlayer()) return;
    }
  }
  // A click somewhere empty first, so that a second click on the same spot is not a double click.
  void ClickOnce(int32_t x, int32_t y) {
    Click(650, 200);
    Click(x, y);
  }
  void ClickAt(platform::POINT at) {
    ClickOnce(at.x, at.y);
    for (int i = 0; i < 10; ++i) Frame();
  }
  // Ann and the player in hand `hand`; the player is to act (check, bet or fold) within `seconds`.
  static sw::GameState MyTurn(uint32_t hand, int32_t seconds) {
    sw::GameState state;
    state.hand = hand;
    state.round = 2;
    state.status[0] = state.status[kMySeat] = sw::kPlaying;
    state.balance[0] = state.balance[kMySeat] = 5000;
    state.next_player = kMySeat;
    state.next_mask = sw::kMaskCheck | sw::kMaskBet | sw::kMaskFold;
    state.bet_amount = 100;
    state.timer = seconds;
    return state;
  }
  static std::vector<uint8_t> Tail(const SentPacket& packet) {
    return std::vector<uint8_t>(packet.payload.begin() + 4, packet.payload.end());
  }

  std::unique_ptr<stud::StudDealer> dealer_;
  std::unique_ptr<dealer::TableDealer> demo_dealer_;
  dealer::TableDealer* playing_ = nullptr;  // the dealer the table plays against
  std::vector<std::vector<uint8_t>> finals_;  // the final packets the demo table's dealer sent
};

TEST_F(StudPlayTest, a_seated_hand_by_clicking_sends_each_packet_as_the_dealer_reads_it) {
  OpenSeated(true);
  // Ann holds four aces: she never folds, and the player loses the showdown.
  dealer_->StackNext({0, 13, 26, /*bob*/ 4, 18, 33, /*me*/ 2, 16, 31, 39, 8, 22, 7, 21, 45, 50, 11, 24, 47, 9, 35});
  RunDealer(1);
  SevenCardsClass* game = Stud();
  ASSERT_TRUE(dealer_->WaitingForPlayer());
  ASSERT_TRUE(game->AnteBar().IsButtonShown(STUDCMD_ANTE)) << "the ante is asked";
  EXPECT_STREQ(game->AnteBar().GetButtonText(STUDCMD_ANTE), "$.25");
  ClickAt(kLeftButton);
  ASSERT_EQ(Sent(sw::kAnteAction).size(), 1u);
  // The table id, the hand the table knows (none yet), 1 to post, the closing zero.
  EXPECT_EQ(Tail(Sent(sw::kAnteAction)[0]), (std::vector<uint8_t>{0, 0, 0, 0, 1, 0}));
  int clicks = 0;
  for (int turn = 0; turn < 40 && Sent(sw::kFinishGame).empty(); ++turn) {
    RunDealer(1);
    if (!Sent(sw::kFinishGame).empty()) break;
    ASSERT_TRUE(dealer_->WaitingForPlayer());
    ASSERT_EQ(dealer_->ToAct(), kMySeat);
    const bool check = game->ActionBar().IsButtonShown(STUDCMD_CHECK);
    const bool bring_in = game->ActionBar().IsButtonShown(STUDCMD_BRING_IN);
    ASSERT_TRUE(check || bring_in || game->ActionBar().IsButtonShown(STUDCMD_CALL)) << "my turn's buttons";
    const size_t before = Sent(sw::kAction).size();
    ClickAt(bring_in ? kBringInButton : kLeftButton);
    ASSERT_EQ(Sent(sw::kAction).size(), before + 1);
    const std::vector<uint8_t> action = Tail(Sent(sw::kAction).back());
    ASSERT_EQ(action.size(), 14u);
    EXPECT_EQ(action[0] << 24 | action[1] << 16 | action[2] << 8 | action[3], static_cast<int>(dealer_->HandNumber()));
    EXPECT_EQ(action[8], bring_in ? sw::kBringIn : check ? sw::kCheck : sw::kCall);
    EXPECT_EQ(action[13], 0);
    ++clicks;
  }
  EXPECT_GE(clicks, 4) << "a turn on every street";
  RunUntilIdle();
  ASSERT_EQ(Sent(sw::kShowMuckResponse).size(), 1u) << "automatic muck answers the question";
  // Hand, round, 2 to muck, the closing zero.
  const std::vector<uint8_t> muck = Tail(Sent(sw::kShowMuckResponse)[0]);
  ASSERT_EQ(muck.size(), 10u);
  const auto hand_of = [](const std::vector<uint8_t>& bytes) {
    return static_cast<uint32_t>(bytes[0] << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3]);
  };
  EXPECT_EQ(hand_of(muck), dealer_->HandNumber());
  EXPECT_EQ(std::vector<uint8_t>(muck.begin() + 4, muck.begin() + 8), (std::vector<uint8_t>{0, 0, 0, 5}));
  EXPECT_EQ(muck[8], 2);
  EXPECT_EQ(muck[9], 0);
  EXPECT_EQ(dealer_->ShowMuckAnswer(), 2);
  // Hand, round (the last street's: seventh street is round 5), the closing zero.
  ASSERT_EQ(Sent(sw::kFinishGame).size(), 1u);
  const std::vector<uint8_t> finish = Tail(Sent(sw::kFinishGame)[0]);
  EXPECT_EQ(finish, (std::vector<uint8_t>{muck[0], muck[1], muck[2], muck[3], 0, 0, 0, 5, 0}));
  EXPECT_EQ(game->Seat(kMySeat).balance, static_cast<int32_t>(dealer_->ChipsAt(kMySeat)));
  EXPECT_EQ(game->Seat(0).balance, static_cast<int32_t>(dealer_->ChipsAt(0)));
  EXPECT_FALSE(LogHas("Error status"));
}

// At the demo room's Stud table a player who antes sees third street dealt to the seats, the own
// three cards among them, each in flight before it rests, hand after hand; the antes stay in
// front of the seats until the bets are collected; and at each hand's end the dealer's chat says
// who won what.
TEST_F(StudPlayTest, at_the_demo_table_a_player_who_antes_sees_the_deal_the_antes_and_the_result) {
  OpenAtDemoTable(6001);
  const int32_t mine = BlockShowing(kMySeat);
  ASSERT_GE(mine, 0);
  const SevenCardsAnimator& cards = Stud()->Animator();
  for (int hand = 1; hand <= 2; ++hand) {
    SCOPED_TRACE(hand);
    RunDealer(hand);
    ASSERT_TRUE(playing_->WaitingForPlayer()) << "the ante";
    ASSERT_TRUE(Stud()->AnteBar().IsButtonShown(STUDCMD_ANTE));
    ClickAt(kLeftButton);
    ASSERT_EQ(Sent(sw::kAnteAction).size(), static_cast<size_t>(hand));
    // The dealer's steps up to the first turn, each played out frame by frame.
    int frames_in_flight = 0;
    bool dealt = false;
    for (int step = 0; step < 40 && !dealt; ++step) {
      ForwardSent();
      const int rest = playing_->Step();
      for (int frame = 0; frame < 500; ++frame) {
        Frame();
        bool flying = false;
        for (int32_t c = 0; c < cards.GetCardCount(mine); ++c) flying |= cards.GetCardState(mine, c) == 2;
        frames_in_flight += flying ? 1 : 0;
        if (Game()->IsIdle()) break;
      }
      dealt = cards.GetCardCount(mine) == 3;
      if (rest < 0 && playing_->WaitingForPlayer()) break;
    }
    ASSERT_TRUE(dealt) << "my three cards lie at my seat";
    EXPECT_GT(frames_in_flight, 3) << "they were dealt from the deck, not laid down";
    for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(cards.GetCardState(mine, c), 11) << "card " << c << " rests";
    EXPECT_LT(cards.GetCardValue(mine, 0), 52) << "my hole cards face up to me";
    EXPECT_EQ(Stud()->HandNumber(), playing_->HandNumber());
    // Four antes of a quarter in front of the seats, nothing in the pot yet.
    int32_t in_front = 0;
    for (int32_t b = 0; b < kStudSeats; ++b) {
      for (const ChipStack& pile : Stud()->Block(b).piles) in_front += pile.GetAmount();
    }
    EXPECT_EQ(in_front, 4 * 25);
    EXPECT_EQ(Stud()->Pot(0).GetAmount(), 0);
    // Play on to the hand's end, calling.
    for (int turn = 0; turn < 40 && Sent(sw::kFinishGame).size() < static_cast<size_t>(hand); ++turn) {
      RunDealer(hand);
      if (Sent(sw::kFinishGame).size() == static_cast<size_t>(hand)) break;
      ASSERT_TRUE(playing_->WaitingForPlayer());
      const bool bring_in = Stud()->ActionBar().IsButtonShown(STUDCMD_BRING_IN);
      ClickAt(bring_in ? kBringInButton : kLeftButton);
    }
    ASSERT_EQ(Sent(sw::kFinishGame).size(), static_cast<size_t>(hand));
  }
  // Each winner of each final packet, with the chips it takes and, at a showdown, the hand.
  const std::string chat = ChatSince(table_, 0);
  ASSERT_GE(finals_.size(), 2u);
  for (const std::vector<uint8_t>& final : finals_) {
    const uint8_t winners = final[126];
    const bool shown = final[9] == 1;
    for (uint8_t w = 0; w < winners; ++w) {
      const uint8_t seat = final[127 + w];
      const size_t at = 127 + winners + 4 * w;
      const uint32_t chips = static_cast<uint32_t>(final[at] << 24 | final[at + 1] << 16 | final[at + 2] << 8 | final[at + 3]);
      char line[64];
      std::snprintf(line, sizeof line, "%s wins $%4.2f%s", table_->seat_names[seat], chips / 100.0, shown ? " with a " : "");
      EXPECT_NE(chat.find(line), std::string::npos) << line << " in: " << chat;
    }
  }
  EXPECT_FALSE(LogHas("Wrong Size"));
  EXPECT_FALSE(LogHas("Receive Unexpected Packet"));
  EXPECT_FALSE(LogHas("Force to enter PacketLoop")) << "every animation reported its end";
}

// A seated player who lets the ante pass is not dealt in: the table shows the seat sitting out
// (not folded), and the session statistics count no hand dealt.
TEST_F(StudPlayTest, a_player_who_lets_the_ante_pass_sits_the_hand_out_and_no_hand_is_counted) {
  OpenAtDemoTable(6001);
  RunDealer(1);
  ASSERT_TRUE(playing_->WaitingForPlayer()) << "the ante";
  ASSERT_TRUE(Stud()->AnteBar().IsButtonShown(STUDCMD_ANTE));
  ASSERT_GT(playing_->ActForPlayerOnTimeout(), 0);
  int sitting_out = 0, folded = 0;
  for (int step = 0; step < 400 && Sent(sw::kFinishGame).empty(); ++step) {
    ForwardSent();
    (void)playing_->Step();
    ASSERT_GE(RunUntilIdle(), 0);
    sitting_out += Stud()->Seat(kMySeat).state == STUD_SEAT_SITTING_OUT ? 1 : 0;
    folded += Stud()->Seat(kMySeat).state == STUD_SEAT_OUT_OF_HAND ? 1 : 0;
  }
  ASSERT_EQ(Sent(sw::kFinishGame).size(), 1u) << "the hand was played without me";
  EXPECT_GT(sitting_out, 0);
  EXPECT_EQ(folded, 0);
  EXPECT_EQ(Stud()->Statistics().hands_dealt, 0);
}

TEST_F(StudPlayTest, the_ante_is_offered_on_the_bar_or_sent_at_once_with_the_box) {
  OpenSeated(false);
  sw::PlayerStatus status;
  status.status[0] = status.status[3] = status.status[kMySeat] = sw::kPlaying;
  status.total[0] = status.total[3] = status.total[kMySeat] = 5000;
  status.new_game = 1;
  status.ante_amount = 50;
  status.timer_ms = 10000;
  ASSERT_EQ(Feed(sw::kPlayerStatus, status.Bytes()), 0);
  RunUntilIdle();
  SevenCardsClass* game = Stud();
  EXPECT_TRUE(game->AnteBar().IsButtonShown(STUDCMD_ANTE));
  EXPECT_STREQ(game->AnteBar().GetButtonText(STUDCMD_ANTE), "$.50");
  EXPECT_TRUE(Sent(sw::kAnteAction).empty()) << "the bar waits for the click";
  // The box, ticked while the bar asks, answers with the ante and hides the bar.
  ClickAt(kAutoAnteBox);
  EXPECT_TRUE(game->AutoAnte());
  ASSERT_EQ(Sent(sw::kAnteAction).size(), 1u);
  EXPECT_EQ(Tail(Sent(sw::kAnteAction)[0])[4], 1);
  // The next hand's ante goes at once, once.
  sw::GameState state;
  state.hand = 70;
  state.round = 1;
  state.status = status.status;
  ASSERT_EQ(Feed(sw::kGameState, state.Bytes()), 0);
  sw::Final final;
  final.hand = 70;
  final.round = 2;
  final.status = status.status;
  ASSERT_EQ(Feed(sw::kFinal, final.Bytes()), 0);
  RunUntilIdle();
  ASSERT_EQ(Feed(sw::kPlayerStatus, status.Bytes()), 0);
  RunUntilIdle();
  ASSERT_EQ(Feed(sw::kPlayerStatus, status.Bytes()), 0);
  RunUntilIdle();
  EXPECT_EQ(Sent(sw::kAnteAction).size(), 2u);
  EXPECT_EQ(Tail(Sent(sw::kAnteAction)[1]), (std::vector<uint8_t>{0, 0, 0, 70, 1, 0}));
  EXPECT_FALSE(game->AnteBar().IsButtonShown(STUDCMD_ANTE) && game->AnteBar().IsFullyShown());
  // A refused ante is asked again and answered again.
  ASSERT_EQ(Feed(sw::kAnteReject, {}), 0);
  RunUntilIdle();
  EXPECT_EQ(Sent(sw::kAnteAction).size(), 3u);
}

TEST_F(StudPlayTest, pre_turn_options_follow_the_offer_when_it_changes) {
  OpenSeated(false);
  const struct {
    const char* name;
    int32_t selected;
    uint32_t first_mask;
    uint32_t second_mask;
    int32_t expected;
  } kRows[] = {
      {"check/call any becomes call any", 35, sw::kMaskCheck | sw::kMaskBet | sw::kMaskFold,
       sw::kMaskCall | sw::kMaskRaise | sw::kMaskFold, 44},
      {"bet/raise any becomes raise any", 41, sw::kMaskCheck | sw::kMaskBet | sw::kMaskFold,
       sw::kMaskCall | sw::kMaskRaise | sw::kMaskFold, 40},
      {"check/fold becomes fold", 34, sw::kMaskCheck | sw::kMaskBet | sw::kMaskFold,
       sw::kMaskCall | sw::kMaskRaise | sw::kMaskFold, 32},
  };
  uint32_t hand = 80;
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    sw::GameState state;
    state.hand = hand++;
    state.round = 2;
    state.status[0] = state.status[3] = state.status[kMySeat] = sw::kPlaying;
    state.balance[0] = state.balance[3] = state.balance[kMySeat] = 5000;
    state.next_player = 0;
    state.next_mask = sw::kMaskCheck | sw::kMaskBet;
    state.pre_turn_mask = row.first_mask;
    state.bet_amount = 100;
    state.raise_amount = 200;
    ASSERT_EQ(Feed(sw::kGameState, state.Bytes()), 0);
    RunUntilIdle();
    for (int i = 0; i < 10; ++i) Frame();
    ClickAt(OptionPoint(row.selected));
    ASSERT_EQ(Stud()->OptionBar().GetSelectedOption(), row.selected);
    state.previous_player = 0;
    state.previous_action = sw::kBet;
    state.previous_amount = 100;
    state.next_player = 3;
    state.pre_turn_mask = row.second_mask;
    ASSERT_EQ(Feed(sw::kGameState, state.Bytes()), 0);
    RunUntilIdle();
    EXPECT_EQ(Stud()->OptionBar().GetSelectedOption(), row.expected);
  }
}

TEST_F(StudPlayTest, sit_out_next_hand_goes_out_on_a_change_half_a_second_apart_and_not_in_a_hand) {
  OpenSeated(false);
  for (int i = 0; i < 20; ++i) Frame(0.05f);
  ClickOnce(kSitOutBox.x, kSitOutBox.y);
  EXPECT_TRUE(Stud()->SitOutNextHand());
  for (int i = 0; i < 3; ++i) Frame(0.05f);
  ASSERT_EQ(Sent(sw::kSitOutNextHand).size(), 1u) << "the first change goes at once";
  EXPECT_EQ(Tail(Sent(sw::kSitOutNextHand)[0])[8], 1);
  ClickOnce(kSitOutBox.x, kSitOutBox.y);  // back off within the half second
  EXPECT_FALSE(Stud()->SitOutNextHand());
  Frame(0.05f);
  EXPECT_EQ(Sent(sw::kSitOutNextHand).size(), 1u) << "not yet";
  for (int i = 0; i < 12; ++i) Frame(0.05f);
  ASSERT_EQ(Sent(sw::kSitOutNextHand).size(), 2u) << "after half a second";
  EXPECT_EQ(Tail(Sent(sw::kSitOutNextHand)[1])[8], 0);
  // Inside a hand the notice waits for the hand's end.
  sw::GameState state;
  state.hand = 90;
  state.round = 1;
  state.status[0] = state.status[kMySeat] = sw::kPlaying;
  ASSERT_EQ(Feed(sw::kGameState, state.Bytes()), 0);
  RunUntilIdle();
  ASSERT_EQ(Stud()->GameState(), SEVENCARDS_INSIDE_GAME);
  ClickOnce(kSitOutBox.x, kSitOutBox.y);
  for (int i = 0; i < 30; ++i) Frame(0.05f);
  EXPECT_EQ(Sent(sw::kSitOutNextHand).size(), 2u);
  sw::Final final;
  final.hand = 90;
  final.round = 2;
  final.status = state.status;
  ASSERT_EQ(Feed(sw::kFinal, final.Bytes()), 0);
  RunUntilIdle();
  ASSERT_EQ(Sent(sw::kSitOutNextHand).size(), 3u) << "the final packet sends the change";
  EXPECT_EQ(Tail(Sent(sw::kSitOutNextHand)[2])[8], 1);
}

TEST_F(StudPlayTest, the_turn_warning_comes_once_at_five_seconds) {
  OpenSeated(false);
  // The hurry sound, among those the table plays.
  const auto hurry_sounds = [] {
    int count = 0;
    for (const std::string& request : platform::RecordedSoundRequests()) {
      count += request.size() >= 8 && request.compare(request.size() - 8, 8, "4260.wav") == 0 ? 1 : 0;
    }
    return count;
  };
  platform::ClearRecordedSoundRequests();
  ASSERT_EQ(Feed(sw::kGameState, MyTurn(95, 8).Bytes()), 0);
  RunUntilIdle();
  ASSERT_TRUE(Stud()->ActionBar().IsButtonShown(STUDCMD_CHECK));
  for (int i = 0; i < 60; ++i) Frame(0.04f);  // 2.4 s: 5.6 s left
  EXPECT_EQ(ChatSince(table_, 0).find("Time is running out."), std::string::npos);
  EXPECT_EQ(hurry_sounds(), 0);
  for (int i = 0; i < 40; ++i) Frame(0.04f);  // 4 s in all
  const std::string chat = ChatSince(table_, 0);
  EXPECT_NE(chat.find("Time is running out."), std::string::npos);
  EXPECT_NE(chat.find("Please make your selection."), std::string::npos);
  for (int i = 0; i < 40; ++i) Frame(0.04f);
  const std::string later = ChatSince(table_, 0);
  EXPECT_EQ(later.find("Time is running out."), later.rfind("Time is running out.")) << "once a turn";
  EXPECT_EQ(hurry_sounds(), 1);
}

TEST_F(StudPlayTest, the_players_turn_brings_the_table_forward_and_a_turn_that_runs_out_hides_the_bar_and_its_clock) {
  OpenSeated(false);
  (void)platform::SetForegroundWindow(main_window_);
  ASSERT_NE(platform::GetForegroundWindow(), table_->window);
  ASSERT_EQ(Feed(sw::kGameState, MyTurn(96, 2).Bytes()), 0);
  RunUntilIdle();
  EXPECT_EQ(platform::GetForegroundWindow(), table_->window);
  for (int i = 0; i < 5; ++i) Frame(0.04f);
  ASSERT_TRUE(Stud()->ActionBar().IsFullyShown());
  ASSERT_TRUE(Stud()->Timer(STUDTIMER_TURN).IsRunning());
  // The clock's face stands in (19, 501)-(134, 513) over the felt.
  const auto clock_pixels_changed = [this] {
    int changed = 0;
    for (int32_t y = 501; y < 513; ++y) {
      for (int32_t x = 19; x < 134; ++x) {
        changed += platform::GetPixel(Stud()->GetBackBufferDC(), x, y) !=
                   platform::GetPixel(Stud()->GetBackgroundDC(), x, y);
      }
    }
    return changed;
  };
  EXPECT_GT(clock_pixels_changed(), 100);
  for (int i = 0; i < 60; ++i) Frame(0.04f);  // 2.4 s: the turn ran out
  EXPECT_TRUE(Stud()->Timer(STUDTIMER_TURN).IsFree());
  EXPECT_FALSE(Stud()->ActionBar().IsFullyShown()) << "the bar slid out";
  EXPECT_EQ(clock_pixels_changed(), 0) << "the clock's face is erased";
  EXPECT_TRUE(Sent(sw::kAction).empty()) << "running out sends nothing";
}

// The seated player's all-ins text: at the bottom of its box at the top of the table, in the free
// part between the cards of seats 0 and 7 (seat 7's last open cards begin at x 448).
TEST_F(StudPlayTest, the_all_ins_text_stands_between_the_top_seats_cards) {
  OpenSeated(false);
  sw::GameState state = MyTurn(97, 20);
  state.all_in[kMySeat] = 2;
  state.next_player = 0;
  ASSERT_EQ(Feed(sw::kGameState, state.Bytes()), 0);
  RunUntilIdle();
  for (int i = 0; i < 5; ++i) Frame();
  int text = 0, left = 800, right = -1, top = 560;
  for (int32_t y = 0; y < 60; ++y) {
    for (int32_t x = 330; x < 470; ++x) {
      if (platform::GetPixel(Stud()->GetBackBufferDC(), x, y) == platform::GetPixel(Stud()->GetBackgroundDC(), x, y)) {
        continue;
      }
      ++text;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
    }
  }
  EXPECT_GT(text, 40) << "the text is drawn";
  EXPECT_GE(left, 340);
  EXPECT_LE(right, 447);
  EXPECT_GE(top, 40) << "at the bottom of its box";
}
