// Whole hands at the poker and Black Jack tables, dealt by the scripted server's dealers to robots,
// frame by frame: after every frame the back buffer equals what a whole repaint draws at that same
// moment (the table picture restored everywhere, the game's RedrawAll and a frame of no time). So
// no frame paints a widget over its own old pixels or leaves a piece of what moved behind: a seat
// plate switching to "Big Blind", "Fold", "Check" or "Stand" and back keeps no piece of a label,
// and a bet label or a pot's label does not thicken, also when the program asks for a whole
// repaint between frames.
//
// Frames of no time are run before the comparison as well, so whatever they settle (a move that
// arrived stopping, a timer due) is drawn the ordinary way first and both pictures show the same
// moment, iris frames of the plates included. A mismatch writes both pictures as PNG files
// (<game>_frame_<n>_incremental.png and _whole.png) next to the test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cclient/table/table.h"
#include "cclient/table/table_list.h"
#include "platform/draw/gdi.h"
#include "platform/draw/png_writer.h"
#include "tests/cclient/widgets/card_fixtures.h"
#include "tests/games/kit/game_harness.h"
#include "tests/server/dealer/blackjack/blackjack_dealer.h"
#include "tests/server/dealer/dealer.h"
#include "tests/server/dealer/stud/stud_dealer.h"
#include "tools/widget-gallery/blackjack_art.h"
#include "tools/widget-gallery/table_art.h"

namespace {

struct GameCase {
  const char* name;
  int32_t game_type;
  dealer::MakeTableDealer make;
  dealer::TableStakes stakes;
  int seats;
  std::vector<SeatSpec> robots;
  int hands;
};

// The pixels two pictures of the table differ in: their count and the rectangle around them.
struct Difference {
  int count = 0;
  platform::RECT box{800, 560, -1, -1};
};

// The folder the test program started in: the table's program folder it works in later is
// removed after each test.
const std::filesystem::path kStartFolder = std::filesystem::current_path();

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

void PrintTo(const GameCase& c, std::ostream* out) { *out << c.name; }

class FrameRepaintTest : public GameModuleHarness, public ::testing::WithParamInterface<GameCase> {
 protected:
  void SetUp() override {
    GameModuleHarness::SetUp();
    WriteFelt("8table.a", 90, 90, 90);
    WriteFelt("bjtable.a", 20, 100, 50);
    ASSERT_TRUE(WriteTableArt(folder_.Path()));
    ASSERT_TRUE(WriteStudArt(folder_.Path()));
    ASSERT_TRUE(blackjack_art::WriteBlackJackArt(folder_.Path()));
    folder_.WriteFile("cardbacs.b", BackBmp(56, 78).Bytes());
  }

  // One frame as the table runs it, then the comparison with a whole repaint at the same moment;
  // false (after writing both pictures) when they differ.
  bool FrameMatchesWholeRepaint(const std::string& game, int frame) {
    const platform::HWND window = table_->Window();
    // Now and then the program asks the tables for a whole repaint between frames (a new card
    // deck chosen from the menu): nothing is painted over itself then either.
    if (frame % kProgramRepaintEvery == 0) GlobalTableList().RedrawAll(0);
    Frame();
    // A few frames of no time settle what the frame left for the next (a timer due, a sink that
    // starts at once), each drawn the ordinary way.
    for (int i = 0; i < kSettleFrames; ++i) Game()->Tick(window, 0.0f);
    const platform::HDC back = table_->back_buffer_dc;
    // The pictures are copied into buffers kept for the whole run (a fresh 800 x 560 picture a frame
    // cost more than the frame).
    incremental_ = *platform::GetDCSurface(back);
    const platform::Surface& incremental = incremental_;
    // A frame that drew nothing shows the picture last compared (the table at rest between steps).
    if (incremental.pixels == last_compared_.pixels) return true;
    ++compared_;
    (void)platform::BitBlt(back, 0, 0, 800, 560, Game()->GetBackgroundDC(), 0, 0, platform::SRCCOPY);
    Game()->RedrawAll();
    Game()->Tick(window, 0.0f);
    last_compared_ = *platform::GetDCSurface(back);
    const platform::Surface& whole = last_compared_;
    const Difference d = Compare(incremental, whole);
    if (d.count == 0) return true;
    const std::string stem = (kStartFolder / (game + "_frame_" + std::to_string(frame))).string();
    (void)platform::SaveSurfacePng(incremental, stem + "_incremental.png");
    (void)platform::SaveSurfacePng(whole, stem + "_whole.png");
    ADD_FAILURE() << game << ": frame " << frame << " differs from a whole repaint in " << d.count
                  << " pixels within (" << d.box.left << ", " << d.box.top << ") - (" << d.box.right << ", "
                  << d.box.bottom << "); see " << stem << "_incremental.png and " << stem << "_whole.png";
    return false;
  }

  platform::Surface incremental_;
  platform::Surface last_compared_;
  int compared_ = 0;
};

const GameCase kCases[] = {
    {"holdem", GAMETYPE_HOLDEM, dealer::MakeHoldemTableDealer, {5, 10, 0, dealer::Limit::kFixed}, 10,
     {{0, "ann", 50000}, {2, "bob", 50000}, {4, "cat", 50000}, {5, "dan", 50000}, {7, "eve", 50000}}, 2},
    {"omaha", GAMETYPE_OMAHA, dealer::MakeOmahaTableDealer, {5, 10, 0, dealer::Limit::kPotLimit}, 10,
     {{1, "ann", 50000}, {3, "bob", 50000}, {6, "cat", 50000}, {9, "dan", 50000}}, 2},
    {"stud", GAMETYPE_SEVEN_CARD_STUD, stud::MakeStudTableDealer, {100, 200, 25, dealer::Limit::kFixed}, 8,
     {{0, "ann", 50000}, {2, "bob", 50000}, {3, "cat", 50000}, {6, "dan", 50000}}, 2},
    {"blackjack", GAMETYPE_BLACKJACK, blackjack::MakeBlackJackTableDealer, {100, 10000, 0, dealer::Limit::kFixed}, 5,
     {{0, "ann", 50000}, {1, "bob", 50000}, {3, "cat", 50000}, {4, "dan", 50000}}, 2},
};

TEST_P(FrameRepaintTest, every_frame_of_whole_hands_equals_a_whole_repaint) {
  const GameCase& c = GetParam();
  ASSERT_NE(OpenGame(c.game_type, c.robots), nullptr);
  ASSERT_GE(RunUntilIdle(), 0);
  dealer::TableSetup setup;
  setup.table_id = table_id_;
  setup.seats = c.seats;
  setup.stakes = c.stakes;
  setup.seed = 7;
  setup.first_hand = 40;
  std::unique_ptr<dealer::TableDealer> dealer =
      c.make(setup, [this](uint16_t type, std::vector<uint8_t> payload) { EXPECT_EQ(Feed(type, payload), 0) << type; });
  for (const SeatSpec& robot : c.robots) ASSERT_TRUE(dealer->SeatRobot(robot.seat, robot.name, robot.amount));
  dealer->OnPlayerJoined();
  int frame = 0;
  bool same = true;
  for (int step = 0; step < 600 && same && dealer->HandNumber() < setup.first_hand + c.hands; ++step) {
    const int rest = dealer->Step();
    // The rest the dealer asks for, in frames of 40 ms, and a little more.
    const int frames = std::clamp(rest / 40 + 2, 5, 80);
    for (int i = 0; i < frames && same; ++i) same = FrameMatchesWholeRepaint(c.name, ++frame);
  }
  if (!same) return;
  EXPECT_GE(dealer->HandNumber(), setup.first_hand + c.hands - 1) << "the hands were dealt";
  EXPECT_GE(compared_, 100) << "frames that drew something";
}

INSTANTIATE_TEST_SUITE_P(Games, FrameRepaintTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

}  // namespace
