// Whole hands at the tables of every game, dealt by the scripted server's dealers, frame by frame:
// after every frame the back buffer equals what a whole repaint draws at that same moment (the
// table picture restored everywhere, the game's RedrawAll and a frame of no time). So no frame
// paints a widget over its own old pixels or leaves a piece of what moved behind: a seat plate
// switching to "Big Blind", "Fold", "Check" or "Stand" and back keeps no piece of a label, and a
// bet label or a pot's label does not thicken, also when the program asks for a whole repaint
// between frames.
//
// Every game is played twice: by robots while the player watches, and with the player seated and
// acting as a person does, by pointing at and clicking the table's own controls (the bars and
// their buttons, the option bars, the chip tray, the bet window, pop-ups, the player's cards), so
// the pictures hold what overlaps the plates and chips most. A turn the clicks do not answer in
// time is played by the dealer's time-out, as the server would.
//
// The tables show the program's own pictures (the placeholder art, the tables a plain felt) and
// the card faces the program loads at start-up. At the tables that queue their packets, frames of
// no time are run before the comparison as well, so whatever they settle (a move that arrived
// stopping, a timer due) is drawn the ordinary way first and both pictures show the same moment,
// iris frames of the plates included. A mismatch writes both pictures as PNG files
// (<case>_frame_<n>_incremental.png and _whole.png) where the picture tests write theirs: the
// folder TVK_WIDGET_PNG_DIR names, else "widget_pngs" beside the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cclient/app/main_window.h"
#include "cclient/games/big2/big2.h"
#include "cclient/games/big2/big2_layout.h"
#include "cclient/games/blackjack/blackjack.h"
#include "cclient/games/cpoker/cpoker.h"
#include "cclient/games/guts/guts.h"
#include "cclient/games/holdem/holdem.h"
#include "cclient/games/pan/pan.h"
#include "cclient/games/stud/stud.h"
#include "cclient/table/table.h"
#include "cclient/table/table_list.h"
#include "platform/draw/gdi.h"
#include "platform/draw/png_writer.h"
#include "platform/window/headless.h"
#include "platform/window/window_messages.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/big2/big2_dealer.h"
#include "tests/server/dealer/blackjack/blackjack_dealer.h"
#include "tests/server/dealer/blackjack/blackjack_wire.h"
#include "tests/server/dealer/chinese_poker/chinese_poker_dealer.h"
#include "tests/server/dealer/chinese_poker/chinese_poker_wire.h"
#include "tests/server/dealer/dealer.h"
#include "tests/server/dealer/guts/guts_dealer.h"
#include "tests/server/dealer/guts/guts_wire.h"
#include "tests/server/dealer/omaha_wire.h"
#include "tests/server/dealer/pan/pan_dealer.h"
#include "tests/server/dealer/pan/pan_wire.h"
#include "tests/server/dealer/stud/stud_dealer.h"
#include "tests/server/dealer/stud/stud_wire.h"
#include "tests/server/holdem_wire.h"
#include "tests/support/person_pictures.h"

class FrameRepaintTest;

namespace {

// One gesture of the seated player on what the table offers now (a click, a drag), or nothing
// while it offers nothing to answer with yet.
using Act = void (*)(FrameRepaintTest& test);

struct GameCase {
  const char* name;
  int32_t game_type;
  dealer::MakeTableDealer make;
  dealer::TableStakes stakes;
  int seats;
  std::vector<SeatSpec> robots;
  int hands;
  // A seated case: the player "me" sits at `local_seat` and answers the dealer through `act`;
  // `between` (when given) clicks now and then while others act. The dealer reads the packets of
  // `player_packets` the table sends.
  int local_seat = -1;
  Act act = nullptr;
  Act between = nullptr;
  std::vector<uint16_t> player_packets = {};
  // Repaint faults of this table that are being mended elsewhere: the case is skipped, saying which.
  const char* pending = nullptr;
};

// A button of a bar: its id and its left edge within the bar.
struct BarButton {
  int32_t id;
  int32_t x;
};

// The pixels two pictures of the table differ in: their count and the rectangle around them.
struct Difference {
  int count = 0;
  platform::RECT box{800, 560, -1, -1};
};

Difference Compare(const platform::Surface& a, const platform::Surface& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height) {
    d.count = -1;
    return d;
  }
  if (a.pixels == b.pixels) return d;
  for (int32_t y = 0; y < a.height; ++y) {
    const uint8_t* ra = a.pixels.data() + static_cast<size_t>(y) * a.Stride();
    const uint8_t* rb = b.pixels.data() + static_cast<size_t>(y) * b.Stride();
    for (int32_t x = 0; x < a.width; ++x) {
      if (ra[3 * x] == rb[3 * x] && ra[3 * x + 1] == rb[3 * x + 1] && ra[3 * x + 2] == rb[3 * x + 2]) continue;
      ++d.count;
      d.box.left = std::min(d.box.left, x);
      d.box.top = std::min(d.box.top, y);
      d.box.right = std::max(d.box.right, x);
      d.box.bottom = std::max(d.box.bottom, y);
    }
  }
  return d;
}

constexpr int kSettleFrames = 4;
constexpr int kProgramRepaintEvery = 23;
constexpr uint32_t kPlayerChips = 50000;
// The frames a turn may take before the dealer's time-out plays it: the tables' turn clock of 20 s.
// The table itself may answer in that time (its end of a hand once the result has been shown).
constexpr int kTurnFrames = 500;
// Two clicks closer than this in place and time would be a double click.
constexpr int kDoubleClickFrames = 14;
constexpr int kDoubleClickArea = 4;

void PrintTo(const GameCase& c, std::ostream* out) { *out << c.name; }

}  // namespace

class FrameRepaintTest : public GameModuleHarness, public ::testing::WithParamInterface<GameCase> {
 public:
  // ---- What the player's gestures use ----
  template <class Game>
  Game* As() const {
    return table_ != nullptr ? dynamic_cast<Game*>(table_->Game()) : nullptr;
  }
  // 0 .. n - 1, from the case's own sequence.
  int Roll(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  // `count` frames, each compared with a whole repaint; false once one differed.
  bool Frames(int count) {
    for (int i = 0; i < count && same_; ++i) same_ = FrameMatchesWholeRepaint();
    return same_;
  }
  // The pointer comes to the place, as a person's does before a click.
  void MoveTo(int32_t x, int32_t y) {
    platform::headless::InjectMouse(table_->Window(), platform::WM_MOUSEMOVE, x, y);
    platform::headless::RunUntilIdle();
    (void)Frames(2);
  }
  void ClickAt(int32_t x, int32_t y) {
    MoveTo(x, y);
    // A moment over the button (its hover picture, the turn clock running on).
    (void)Frames(Roll(6));
    // Not a double click with the last one.
    if (std::abs(x - last_click_.x) <= kDoubleClickArea && std::abs(y - last_click_.y) <= kDoubleClickArea) {
      while (same_ && frame_ - last_click_frame_ < kDoubleClickFrames) (void)Frames(1);
    }
    Click(x, y);
    last_click_ = {x, y};
    last_click_frame_ = frame_;
    (void)Frames(3);
  }
  // Presses at one place, moves the pointer in steps with the button held and lets go at another.
  void Drag(int32_t from_x, int32_t from_y, int32_t to_x, int32_t to_y) {
    MoveTo(from_x, from_y);
    platform::headless::InjectMouse(table_->Window(), platform::WM_LBUTTONDOWN, from_x, from_y);
    platform::headless::RunUntilIdle();
    (void)Frames(1);
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
      const int32_t x = from_x + (to_x - from_x) * i / kSteps;
      const int32_t y = from_y + (to_y - from_y) * i / kSteps;
      platform::headless::InjectMouse(table_->Window(), platform::WM_MOUSEMOVE, x, y);
      platform::headless::RunUntilIdle();
      (void)Frames(1);
    }
    platform::headless::InjectMouse(table_->Window(), platform::WM_LBUTTONUP, to_x, to_y);
    platform::headless::RunUntilIdle();
    last_click_ = {to_x, to_y};
    last_click_frame_ = frame_;
    (void)Frames(3);
  }
  // Clicks one of the shown `buttons` of a bar that rests shown; false when none is there.
  bool ClickBar(const ButtonBar& bar, std::initializer_list<BarButton> buttons) {
    if (!bar.IsFullyShown()) return false;
    std::vector<BarButton> shown;
    for (const BarButton& b : buttons) {
      if (bar.IsButtonShown(b.id)) shown.push_back(b);
    }
    if (shown.empty()) return false;
    const BarButton& b = shown[static_cast<size_t>(Roll(static_cast<int>(shown.size())))];
    ClickAt(bar.GetX() + b.x + 20, bar.GetY() + 14);
    return true;
  }
  // Clicks the option at one of `places` (within the bar) of an option bar that rests shown.
  bool ClickOption(const HoldemOptionBar& bar, std::initializer_list<platform::POINT> places) {
    if (!bar.AreOptionsShown() || bar.IsSliding() || bar.IsAnimating()) return false;
    const platform::POINT at = places.begin()[Roll(static_cast<int>(places.size()))];
    ClickAt(bar.GetX() + at.x + 20, bar.GetY() + at.y + 5);
    return true;
  }
  // Clicks the middle of slide `id` when it is enabled and shown.
  bool ClickSlide(const SlideListClass& slides, int32_t id) {
    for (int32_t i = 0; i < slides.Count(); ++i) {
      const SlideButton* slide = slides.Slot(i);
      if (slide == nullptr || slide->Id() != id || !slide->IsEnabled() || slide->HiddenShare() > 0.0f) continue;
      platform::RECT r;
      slide->GetRect(&r);
      if (r.right <= r.left || r.bottom <= r.top) return false;
      ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      return true;
    }
    return false;
  }
  bool LimitIsFixed() const { return GetParam().stakes.limit == dealer::Limit::kFixed; }

 protected:
  void SetUp() override {
    GameModuleHarness::SetUp();
    // The program's own pictures; the tables a plain felt, so that a piece of table picture
    // restored from one place into another is the same picture.
    folder_.CopyFrom(TVK_TEST_ART_DIR);
    for (const char* table :
         {"10table.a", "8table.a", "bjtable.a", "gutstabl.a", "b2table.a", "cpokertb.a", "pantable.a"}) {
      WriteFelt(table, 30, 110, 60);
    }
    // The card faces, as the program loads them at start-up.
    ASSERT_EQ(Main_LoadCards(), 0);
    random_.seed(17);
  }

  void TearDown() override {
    GameModuleHarness::TearDown();
    Main_ReleaseCards();
  }

  TableGameClass* AnyGame() const { return table_ != nullptr ? table_->Game() : nullptr; }

  // One frame as the table runs it, then the comparison with a whole repaint at the same moment;
  // false (after writing both pictures) when they differ.
  bool FrameMatchesWholeRepaint() {
    ++frame_;
    const platform::HWND window = table_->Window();
    // Now and then the program asks the tables for a whole repaint between frames (a new card
    // deck chosen from the menu): nothing is painted over itself then either.
    if (frame_ % kProgramRepaintEvery == 0) GlobalTableList().RedrawAll(0);
    Frame();
    // A few frames of no time settle what the frame left for the loop of a game that queues its
    // packets (a timer due, a sink that starts at once), each drawn the ordinary way. A game that
    // applies each packet at once has nothing left to settle.
    if (Game() != nullptr) {
      for (int i = 0; i < kSettleFrames; ++i) AnyGame()->Tick(window, 0.0f);
    }
    const platform::HDC back = table_->back_buffer_dc;
    // The pictures are copied into buffers kept for the whole run (a fresh 800 x 560 picture a frame
    // cost more than the frame).
    incremental_ = *platform::GetDCSurface(back);
    const platform::Surface& incremental = incremental_;
    // A frame that drew nothing shows the picture last compared (the table at rest between steps).
    if (incremental.pixels == last_compared_.pixels) return true;
    ++compared_;
    (void)platform::BitBlt(back, 0, 0, 800, 560, AnyGame()->GetBackgroundDC(), 0, 0, platform::SRCCOPY);
    AnyGame()->RedrawAll();
    AnyGame()->Tick(window, 0.0f);
    last_compared_ = *platform::GetDCSurface(back);
    const platform::Surface& whole = last_compared_;
    const Difference d = Compare(incremental, whole);
    if (d.count == 0) return true;
    const std::string stem = PersonPictureFolder() + GetParam().name + "_frame_" + std::to_string(frame_);
    (void)platform::SaveSurfacePng(incremental, stem + "_incremental.png");
    (void)platform::SaveSurfacePng(whole, stem + "_whole.png");
    ADD_FAILURE() << GetParam().name << ": frame " << frame_ << " differs from a whole repaint in " << d.count
                  << " pixels within (" << d.box.left << ", " << d.box.top << ") - (" << d.box.right << ", "
                  << d.box.bottom << "); see " << stem << "_incremental.png and " << stem << "_whole.png";
    return false;
  }

  // Hands the dealer what the table sent since the last call; the rest the dealer asks for after
  // them, -1 when none was sent or it keeps its plan.
  int ForwardPlayerPackets() {
    int rest = -1;
    for (const uint16_t type : GetParam().player_packets) {
      ForwardSentPackets({type}, [&](uint16_t t, std::vector<uint8_t> payload) {
        ++forwarded_;
        rest = std::max(rest, dealer_->OnPlayerPacket(t, payload));
      });
    }
    return rest;
  }

  // The player's turn: gestures until one of them (or the table by itself) reaches the dealer; the
  // rest the dealer then asks for. A turn not answered in time is the dealer's time-out's.
  int PlayTurn() {
    const GameCase& c = GetParam();
    const int deadline = frame_ + kTurnFrames;
    while (frame_ < deadline && same_) {
      const int before = forwarded_;
      c.act(*this);
      (void)Frames(1);
      const int rest = ForwardPlayerPackets();
      if (forwarded_ != before) {
        ++answered_;
        return rest;
      }
      if (!dealer_->WaitingForPlayer()) return rest;
    }
    if (!same_) return -1;
    ++timed_out_;
    return dealer_->ActForPlayerOnTimeout();
  }

  std::unique_ptr<dealer::TableDealer> dealer_;
  std::mt19937 random_;
  platform::Surface incremental_;
  platform::Surface last_compared_;
  int frame_ = 0;
  int compared_ = 0;
  bool same_ = true;
  int forwarded_ = 0;  // packets of the player that reached the dealer
  int answered_ = 0;   // turns the player's clicks answered
  int timed_out_ = 0;  // turns the dealer's time-out played
  platform::POINT last_click_{-100, -100};
  int last_click_frame_ = -100;
};

namespace {

// ---- How the player acts at each table ----------------------------------------------------------------------

// Hold'em and Omaha: the fold question, the bet window, else a button of the action bar.
void ActHoldem(FrameRepaintTest& t) {
  const HoldemClass* game = t.As<HoldemClass>();
  if (game == nullptr) return;
  if (game->FoldConfirm().IsOpen()) {
    // Fold (8) or check (9).
    t.ClickAt(306 + (t.Roll(2) == 0 ? 29 : 103) + 20, 348 + 46 + 8);
    return;
  }
  if (game->BetWindow().IsOpen()) {
    // The bet or raise button of the window, at the amount it shows.
    t.ClickAt(301 + 29 + 30, 345 + 57 + 14);
    return;
  }
  const bool fixed = t.LimitIsFixed();
  (void)t.ClickBar(game->ActionBar(), {{HOLDEM_BUTTON_CHECK, fixed ? 267 : 237},
                                       {HOLDEM_BUTTON_BET, fixed ? 409 : 338},
                                       {HOLDEM_BUTTON_CALL, fixed ? 267 : 237},
                                       {HOLDEM_BUTTON_RAISE, fixed ? 409 : 338},
                                       {HOLDEM_BUTTON_FOLD, 158},
                                       {HOLDEM_BUTTON_POST_SMALL, fixed ? 267 : 237},
                                       {HOLDEM_BUTTON_POST_BIG, fixed ? 267 : 237},
                                       {HOLDEM_BUTTON_I_AM_BACK, fixed ? 267 : 317},
                                       {HOLDEM_BUTTON_SHOW, fixed ? 267 : 237},
                                       {HOLDEM_BUTTON_MUCK, fixed ? 409 : 379},
                                       {HOLDEM_BUTTON_POST_NOW, 283},
                                       {HOLDEM_BUTTON_COMPLETE, fixed ? 409 : 379},
                                       {HOLDEM_BUTTON_POST_DEAD, 249},
                                       {HOLDEM_BUTTON_RAISE_AMOUNT, 439},
                                       {HOLDEM_BUTTON_BET_AMOUNT, 439}});
}

// While others act: an option of the pre-action bar.
void BetweenHoldem(FrameRepaintTest& t) {
  const HoldemClass* game = t.As<HoldemClass>();
  if (game == nullptr) return;
  if (t.LimitIsFixed()) {
    (void)t.ClickOption(game->OptionBar(), {{7, 4}, {7, 19}, {126, 4}, {126, 19}, {268, 4}, {268, 19}});
  } else {
    (void)t.ClickOption(game->OptionBar(), {{7, 4}, {7, 19}, {96, 4}, {197, 4}});
  }
}

// Seven Card Stud: the fold question, the ante bar, else a button of the action bar.
void ActStud(FrameRepaintTest& t) {
  const SevenCardsClass* game = t.As<SevenCardsClass>();
  if (game == nullptr) return;
  if (game->FoldConfirm().IsOpen()) {
    t.ClickAt(306 + (t.Roll(2) == 0 ? 29 : 103) + 20, 348 + 46 + 8);
    return;
  }
  if (t.ClickBar(game->AnteBar(), {{STUDCMD_ANTE, 237}})) return;
  (void)t.ClickBar(game->ActionBar(), {{STUDCMD_CHECK, 237},           {STUDCMD_BET, 338},
                                       {STUDCMD_BET_DOUBLE, 439},      {STUDCMD_CALL, 237},
                                       {STUDCMD_RAISE, 338},           {STUDCMD_RAISE_DOUBLE, 439},
                                       {STUDCMD_FOLD, 158},            {STUDCMD_BRING_IN, 338},
                                       {STUDCMD_COMPLETE, 439},        {STUDCMD_I_AM_BACK, 317},
                                       {STUDCMD_SHOW, 196},            {STUDCMD_MUCK, 338},
                                       {STUDCMD_COMPLETE_BOTH, 439},   {STUDCMD_COMPLETE_DOUBLE, 439}});
}

void BetweenStud(FrameRepaintTest& t) {
  const SevenCardsClass* game = t.As<SevenCardsClass>();
  if (game == nullptr) return;
  (void)t.ClickOption(game->OptionBar(), {{7, 4}, {7, 19}, {96, 4}, {96, 19}, {197, 4}, {197, 19}, {298, 4}});
}

// Black Jack: the insurance bar; the decision bars; between rounds chips from the tray onto the
// bet, then the deal (or the rebet).
void ActBlackJack(FrameRepaintTest& t) {
  const BlackJackClass* game = t.As<BlackJackClass>();
  if (game == nullptr) return;
  if (t.ClickBar(game->Bar(BJBAR_INSURANCE), {{BJBUTTON_INSURANCE, 8}, {BJBUTTON_EVEN_MONEY, 0}, {BJBUTTON_PASS, 100}})) {
    return;
  }
  std::vector<BlackJackBar> decisions;
  for (const auto& [bar, id] : {std::pair{BJBAR_HIT, BJBUTTON_HIT}, std::pair{BJBAR_STAND, BJBUTTON_STAND},
                                std::pair{BJBAR_DOUBLE, BJBUTTON_DOUBLE}, std::pair{BJBAR_SPLIT, BJBUTTON_SPLIT}}) {
    if (game->Bar(bar).IsFullyShown() && game->Bar(bar).IsButtonShown(id)) decisions.push_back(bar);
  }
  if (!decisions.empty()) {
    const BlackJackBar bar = decisions[static_cast<size_t>(t.Roll(static_cast<int>(decisions.size())))];
    (void)t.ClickBar(game->Bar(bar), {{BJBUTTON_HIT, 0}, {BJBUTTON_STAND, 0}, {BJBUTTON_DOUBLE, 0}, {BJBUTTON_SPLIT, 0}});
    return;
  }
  if (t.Roll(3) != 0 && (t.ClickBar(game->Bar(BJBAR_DEAL), {{BJBUTTON_DEAL, 0}}) ||
                         t.ClickBar(game->Bar(BJBAR_REBET), {{BJBUTTON_REBET, 0}}))) {
    return;
  }
  const ChipTray& tray = game->Tray();
  if (!tray.IsShown()) return;
  // The tray's chips, 32 x 29 each, stand 11 above it.
  const int32_t chip = t.Roll(std::min<int32_t>(3, std::max<int32_t>(1, tray.GetChipCount())));
  t.ClickAt(154 + 39 + 38 * chip + 16, tray.GetY() - 11 + 14);
}

void BetweenBlackJack(FrameRepaintTest& t) {
  const BlackJackClass* game = t.As<BlackJackClass>();
  if (game == nullptr) return;
  (void)t.ClickOption(game->OptionBar(), {{9, 4}, {104, 4}, {196, 4}, {288, 4}});
}

// Guts: the I-am-back bar, the ante bar (mostly the ante, now and then declining it), the in/out
// bar.
void ActGuts(FrameRepaintTest& t) {
  const GutsClass* game = t.As<GutsClass>();
  if (game == nullptr) return;
  if (game->BarUp(GUTSBAR_BACK)) {
    (void)t.ClickBar(game->Bar(GUTSBAR_BACK), {{GUTSBUTTON_I_AM_BACK, 315}});
  } else if (game->BarUp(GUTSBAR_ANTE)) {
    (void)t.ClickBar(game->Bar(GUTSBAR_ANTE), {{GUTSBUTTON_ANTE, 264}, {GUTSBUTTON_ANTE, 264}, {GUTSBUTTON_ANTE, 264},
                                                {GUTSBUTTON_DECLINE, 367}});
  } else if (game->BarUp(GUTSBAR_IN_OUT)) {
    (void)t.ClickBar(game->Bar(GUTSBAR_IN_OUT), {{GUTSBUTTON_IN, 264}, {GUTSBUTTON_OUT, 367}});
  }
}

// Big 2: ready (or the ante) between hands; on the player's turn a card picked and played when it
// beats the table, else taken back and a pass.
void ActBig2(FrameRepaintTest& t) {
  const Big2Class* game = t.As<Big2Class>();
  if (game == nullptr) return;
  const SlideListClass& slides = game->Slides();
  if (t.ClickSlide(slides, BIG2BUTTON_READY) || t.ClickSlide(slides, BIG2BUTTON_POST_ANTE)) return;
  if (game->State() != BIG2_IN_PLAY || game->OwnSeat() < 0 || game->SeatInTurn() != game->OwnSeat()) return;
  const int32_t count = game->OwnCount();
  std::vector<int32_t> selected;
  for (int32_t i = 0; i < count; ++i) {
    if (game->Selected()[i] != 0) selected.push_back(i);
  }
  const auto click_card = [&](int32_t index) {
    const int32_t lift = game->Selected()[index] != 0 ? big2_layout::kSelectedLift : 0;
    t.ClickAt(big2_layout::OwnCardX(count, index) + 10, big2_layout::kOwnCardTop - lift + 50);
  };
  if (!selected.empty() && t.ClickSlide(slides, BIG2BUTTON_SUBMIT)) return;
  if (selected.empty() && count > 0 && t.Roll(4) != 0) {
    click_card(t.Roll(count));
  } else if (!selected.empty()) {
    click_card(selected.front());
  } else {
    (void)t.ClickSlide(slides, BIG2BUTTON_PASS);
  }
}

// While others play: the hand sorted the other way now and then.
void BetweenBig2(FrameRepaintTest& t) {
  const Big2Class* game = t.As<Big2Class>();
  if (game == nullptr) return;
  (void)t.ClickSlide(game->Slides(), t.Roll(2) == 0 ? BIG2BUTTON_SORT_SUIT : BIG2BUTTON_SORT_VALUE);
}

// Chinese Poker: ready between hands; while building, the hand's cards clicked into the rows, a
// row card now and then dragged onto another slot, then the submit.
void ActChinesePoker(FrameRepaintTest& t) {
  const CPokerClass* game = t.As<CPokerClass>();
  if (game == nullptr) return;
  const SlideListClass& slides = game->Slides();
  if (t.ClickSlide(slides, CPOKERBUTTON_READY) || t.ClickSlide(slides, CPOKERBUTTON_POST_ANTE)) return;
  if (game->State() != CPOKER_BUILDING || game->OwnSeat() < 0) return;
  const CPokerHand& hand = game->Hand();
  if (hand.HandCount() > 0) {
    const int32_t i = t.Roll(hand.HandCount());
    t.ClickAt(CPokerHand::kHandX + CPokerHand::kHandStep * i + 8, CPokerHand::kHandY + 50);
    return;
  }
  if (t.Roll(3) == 0) {
    const int32_t from = t.Roll(kCPokerSlots);
    const int32_t to = t.Roll(kCPokerSlots);
    t.Drag(CPokerHand::SlotX(from) + 30, CPokerHand::SlotY(from) + 40, CPokerHand::SlotX(to) + 30,
           CPokerHand::SlotY(to) + 40);
    return;
  }
  (void)t.ClickSlide(slides, CPOKERBUTTON_SUBMIT);
}

// Pan: the ante; on a turn a card plucked from the stock, then discarded by dragging it (or a
// card of the hand) onto the muck; now and then a hand card dragged into a meld zone first, and
// melds that do not score taken back.
void ActPan(FrameRepaintTest& t) {
  const PanClass* game = t.As<PanClass>();
  if (game == nullptr) return;
  const PanModel& m = game->Model();
  const SlideListClass& slides = game->Slides();
  if ((m.mask & PANMOVE_POST) != 0 && t.ClickSlide(slides, PANBUTTON_POST)) return;
  if (m.local_seat < 0) return;
  constexpr platform::POINT kMuck{348, 130};
  if (m.held_card >= 0 && (m.mask & PANMOVE_DISCARD_HELD) != 0) {
    t.Drag(376 + 24, 196 + 33, kMuck.x, kMuck.y);
  } else if ((m.mask & PANMOVE_PICK_CARD) != 0) {
    t.ClickAt(396 + 24, 116 + 33);
  } else if ((m.mask & PANMOVE_DISCARD_HAND) != 0 && m.hand_count > 0) {
    if (m.scores[0] < 0 || m.scores[1] < 0 || m.scores[2] < 0) {
      (void)t.ClickSlide(slides, PANBUTTON_REVERT);
      return;
    }
    const platform::RECT card = PanClass::HandCardRect(t.Roll(m.hand_count), m.hand_count);
    if ((m.mask & PANMOVE_MELD) != 0 && t.Roll(4) == 0) {
      const platform::RECT zone = PanClass::ZoneDropRect(t.Roll(3));
      t.Drag(card.left + 7, card.top + 30, zone.left + zone.right / 2, zone.top + zone.bottom / 2);
    } else {
      t.Drag(card.left + 7, card.top + 30, kMuck.x, kMuck.y);
    }
  } else {
    for (const int32_t id : {PANBUTTON_FINISH, PANBUTTON_SEND_IT, PANBUTTON_KEEP_HAND, PANBUTTON_PASS,
                             PANBUTTON_SPLIT_NO, PANBUTTON_DISCARD}) {
      if (t.ClickSlide(slides, id)) return;
    }
  }
}

const std::vector<uint16_t> kHoldemPackets = {holdem_wire::kAction,      holdem_wire::kSitOutNextHand,
                                              holdem_wire::kFinishGame,  holdem_wire::kIAmBack,
                                              holdem_wire::kShowMuckResponse, holdem_wire::kPlayNow};
const std::vector<uint16_t> kOmahaPackets = {omaha_wire::kAction, omaha_wire::kSitOutNextHand, omaha_wire::kFinishGame,
                                             omaha_wire::kIAmBack, omaha_wire::kShowMuckResponse};

const std::vector<uint16_t> kStudPackets = {stud_wire::kAnteAction, stud_wire::kAction,    stud_wire::kSitOutNextHand,
                                            stud_wire::kFinishGame, stud_wire::kIAmBack, stud_wire::kShowMuckResponse};
const std::vector<uint16_t> kBlackJackPackets = {blackjack_wire::kDeal, blackjack_wire::kResponse,
                                                 blackjack_wire::kFinishHand};
const std::vector<uint16_t> kGutsPackets = {guts_wire::kAnteChoice, guts_wire::kAction, guts_wire::kFinishGame,
                                            guts_wire::kIAmBack, guts_wire::kOptionFlag};

const std::vector<uint16_t> kBig2Packets = {big2::kDealReady, big2::kSubmitTurn, big2::kSitOut};
const std::vector<uint16_t> kChinesePokerPackets = {chinese_poker_wire::kSubmitHand, chinese_poker_wire::kDealReady,
                                                    chinese_poker_wire::kSitOut};
const std::vector<uint16_t> kPanPackets = {pan_wire::kPost, pan_wire::kSitOut, pan_wire::kSitIn, pan_wire::kPickCard,
                                           pan_wire::kSubmitTurn};

const GameCase kCases[] = {
    {.name = "holdem",
     .game_type = GAMETYPE_HOLDEM,
     .make = dealer::MakeHoldemTableDealer,
     .stakes = {5, 10, 0, dealer::Limit::kFixed},
     .seats = 10,
     .robots = {{0, "ann", 50000}, {2, "bob", 50000}, {4, "cat", 50000}, {5, "dan", 50000}, {7, "eve", 50000}},
     .hands = 2},
    {.name = "holdem_seated",
     .game_type = GAMETYPE_HOLDEM,
     .make = dealer::MakeHoldemTableDealer,
     .stakes = {5, 10, 0, dealer::Limit::kFixed},
     .seats = 10,
     .robots = {{0, "ann", 50000}, {2, "bob", 50000}, {5, "dan", 50000}, {7, "eve", 50000}},
     .hands = 3,
     .local_seat = 4,
     .act = ActHoldem,
     .between = BetweenHoldem,
     .player_packets = kHoldemPackets},
    {.name = "omaha",
     .game_type = GAMETYPE_OMAHA,
     .make = dealer::MakeOmahaTableDealer,
     .stakes = {5, 10, 0, dealer::Limit::kPotLimit},
     .seats = 10,
     .robots = {{1, "ann", 50000}, {3, "bob", 50000}, {6, "cat", 50000}, {9, "dan", 50000}},
     .hands = 2},
    {.name = "omaha_seated",
     .game_type = GAMETYPE_OMAHA,
     .make = dealer::MakeOmahaTableDealer,
     .stakes = {5, 10, 0, dealer::Limit::kPotLimit},
     .seats = 10,
     .robots = {{1, "ann", 50000}, {3, "bob", 50000}, {9, "dan", 50000}},
     .hands = 3,
     .local_seat = 5,
     .act = ActHoldem,
     .between = BetweenHoldem,
     .player_packets = kOmahaPackets},
    {.name = "stud",
     .game_type = GAMETYPE_SEVEN_CARD_STUD,
     .make = stud::MakeStudTableDealer,
     .stakes = {100, 200, 25, dealer::Limit::kFixed},
     .seats = 8,
     .robots = {{0, "ann", 50000}, {2, "bob", 50000}, {3, "cat", 50000}, {6, "dan", 50000}},
     .hands = 2},
    {.name = "stud_seated",
     .game_type = GAMETYPE_SEVEN_CARD_STUD,
     .make = stud::MakeStudTableDealer,
     .stakes = {100, 200, 25, dealer::Limit::kFixed},
     .seats = 8,
     .robots = {{0, "ann", 50000}, {2, "bob", 50000}, {6, "dan", 50000}},
     .hands = 3,
     .local_seat = 4,
     .act = ActStud,
     .between = BetweenStud,
     .player_packets = kStudPackets},
    {.name = "blackjack",
     .game_type = GAMETYPE_BLACKJACK,
     .make = blackjack::MakeBlackJackTableDealer,
     .stakes = {100, 10000, 0, dealer::Limit::kFixed},
     .seats = 5,
     .robots = {{0, "ann", 50000}, {1, "bob", 50000}, {3, "cat", 50000}, {4, "dan", 50000}},
     .hands = 2},
    {.name = "blackjack_seated",
     .game_type = GAMETYPE_BLACKJACK,
     .make = blackjack::MakeBlackJackTableDealer,
     .stakes = {100, 10000, 0, dealer::Limit::kFixed},
     .seats = 5,
     .robots = {{0, "ann", 50000}, {1, "bob", 50000}, {4, "dan", 50000}},
     .hands = 3,
     .local_seat = 2,
     .act = ActBlackJack,
     .between = BetweenBlackJack,
     .player_packets = kBlackJackPackets},
    {.name = "guts",
     .game_type = GAMETYPE_GUTS,
     .make = guts::MakeGutsTableDealer,
     .stakes = {0, 0, 100, dealer::Limit::kFixed},
     .seats = 10,
     .robots = {{0, "ann", 50000}, {2, "bob", 50000}, {4, "cat", 50000}, {7, "dan", 50000}, {9, "eve", 50000}},
     .hands = 3},
    {.name = "guts_seated",
     .game_type = GAMETYPE_GUTS,
     .make = guts::MakeGutsTableDealer,
     .stakes = {0, 0, 100, dealer::Limit::kFixed},
     .seats = 10,
     .robots = {{0, "ann", 50000}, {2, "bob", 50000}, {7, "dan", 50000}, {9, "eve", 50000}},
     .hands = 3,
     .local_seat = 5,
     .act = ActGuts,
     .player_packets = kGutsPackets},
    {.name = "big2",
     .game_type = GAMETYPE_BIG2,
     .make = big2::MakeBig2TableDealer,
     .stakes = {0, 0, 25, dealer::Limit::kFixed},
     .seats = 4,
     .robots = {{0, "ann", 50000}, {1, "bob", 50000}, {2, "cat", 50000}, {3, "dan", 50000}},
     .hands = 1},
    {.name = "big2_seated",
     .game_type = GAMETYPE_BIG2,
     .make = big2::MakeBig2TableDealer,
     .stakes = {0, 0, 25, dealer::Limit::kFixed},
     .seats = 4,
     .robots = {{0, "ann", 50000}, {2, "cat", 50000}, {3, "dan", 50000}},
     .hands = 1,
     .local_seat = 1,
     .act = ActBig2,
     .between = BetweenBig2,
     .player_packets = kBig2Packets},
    {.name = "chinese_poker",
     .game_type = GAMETYPE_CHINESE_POKER,
     .make = chinese_poker::MakeChinesePokerTableDealer,
     .stakes = {0, 0, 100, dealer::Limit::kFixed},
     .seats = 4,
     .robots = {{0, "ann", 50000}, {1, "bob", 50000}, {2, "cat", 50000}, {3, "dan", 50000}},
     .hands = 2},
    {.name = "chinese_poker_seated",
     .game_type = GAMETYPE_CHINESE_POKER,
     .make = chinese_poker::MakeChinesePokerTableDealer,
     .stakes = {0, 0, 100, dealer::Limit::kFixed},
     .seats = 4,
     .robots = {{0, "ann", 50000}, {2, "cat", 50000}, {3, "dan", 50000}},
     .hands = 2,
     .local_seat = 1,
     .act = ActChinesePoker,
     .player_packets = kChinesePokerPackets},
    {.name = "pan",
     .game_type = GAMETYPE_PAN,
     .make = pan::MakePanTableDealer,
     .stakes = {0, 0, 25, dealer::Limit::kFixed},
     .seats = 7,
     .robots = {{0, "ann", 50000}, {2, "bob", 50000}, {4, "cat", 50000}, {5, "dan", 50000}},
     .hands = 2},
    {.name = "pan_seated",
     .game_type = GAMETYPE_PAN,
     .make = pan::MakePanTableDealer,
     .stakes = {0, 0, 25, dealer::Limit::kFixed},
     .seats = 7,
     .robots = {{0, "ann", 50000}, {3, "bob", 50000}, {5, "dan", 50000}},
     .hands = 1,
     .local_seat = 2,
     .act = ActPan,
     .player_packets = kPanPackets},
};

TEST_P(FrameRepaintTest, every_frame_of_whole_hands_equals_a_whole_repaint) {
  const GameCase& c = GetParam();
  if (c.pending != nullptr) GTEST_SKIP() << c.pending;
  const bool seated = c.local_seat >= 0;
  std::vector<SeatSpec> seats = c.robots;
  if (seated) seats.push_back({static_cast<uint8_t>(c.local_seat), "me", kPlayerChips});
  ASSERT_NE(OpenGame(c.game_type, seats, seated ? "me" : "", static_cast<uint8_t>(c.seats)), nullptr);
  ASSERT_GE(RunUntilIdle(), 0);
  // The tables that apply each packet at once start with their first frames.
  for (int i = 0; i < 5; ++i) Frame();
  dealer::TableSetup setup;
  setup.table_id = table_id_;
  setup.seats = c.seats;
  setup.stakes = c.stakes;
  setup.seed = 7;
  setup.first_hand = 40;
  dealer_ = c.make(setup, [this](uint16_t type, std::vector<uint8_t> payload) { EXPECT_EQ(Feed(type, payload), 0) << type; });
  for (const SeatSpec& robot : c.robots) ASSERT_TRUE(dealer_->SeatRobot(robot.seat, robot.name, robot.amount));
  if (seated) {
    ASSERT_TRUE(dealer_->SeatPlayer(c.local_seat, "me", kPlayerChips));
  }
  dealer_->OnPlayerJoined();
  for (int step = 0; step < 600 && same_ && dealer_->HandNumber() < setup.first_hand + c.hands; ++step) {
    (void)ForwardPlayerPackets();
    int rest;
    if (seated && dealer_->WaitingForPlayer()) {
      rest = PlayTurn();
    } else {
      if (seated && c.between != nullptr && Roll(6) == 0) c.between(*this);
      rest = dealer_->Step();
    }
    // The rest the dealer asks for, in frames of 40 ms, and a little more.
    (void)Frames(std::clamp(rest / 40 + 2, 5, 80));
  }
  if (!same_) return;
  EXPECT_GE(dealer_->HandNumber(), setup.first_hand + c.hands - 1) << "the hands were dealt";
  EXPECT_GE(compared_, 100) << "frames that drew something";
  if (seated) {
    EXPECT_GE(answered_, 3) << "turns the player answered";
    EXPECT_EQ(timed_out_, 0) << "turns left to the dealer's time-out: the clicks did not reach the table's controls";
  }
}

INSTANTIATE_TEST_SUITE_P(Games, FrameRepaintTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

}  // namespace
