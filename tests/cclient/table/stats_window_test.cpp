#include "cclient/table/stats_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cclient/app/main_window.h"
#include "platform/draw/gdi.h"
#include "platform/text/text.h"
#include "platform/window/headless.h"
#include "platform/window/window.h"
#include "tests/support/temp_program_folder.h"

namespace {

// The statistics window drawn with the lobby's notice font, as a table shows it.
class StatsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Reset();
    kept_font_ = g_Main.title_font;
    g_Main.title_font = platform::CreateFont(16, 0, 0, 0, platform::FW_BOLD, 0, 0, 0, platform::ANSI_CHARSET, 0, 0,
                                             0, platform::VARIABLE_PITCH, "MS Sans Serif");
    parent_ = platform::CreateWindow("STATIC", "table", platform::WS_POPUP | platform::WS_VISIBLE, 0, 0, 800, 580,
                                     nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    stats_.reset();
    if (parent_ != nullptr) platform::DestroyWindow(parent_);
    platform::DeleteObject(g_Main.title_font);
    g_Main.title_font = kept_font_;
  }

  // True when a pixel of column x, between the summary and the buttons, is text rather than the
  // window's background (whose colour the bottom right corner shows).
  static bool TextInColumn(const platform::Surface& picture, int32_t x) {
    const uint8_t* background = picture.Row(picture.height - 1) + 3 * (picture.width - 1);
    for (int32_t y = 40; y < 175 && y < picture.height; ++y) {
      if (std::memcmp(picture.Row(y) + 3 * x, background, 3) != 0) return true;
    }
    return false;
  }

  // Shows the window with these texts and gives back what it shows; with TVK_PICTURE_DIR set, the
  // picture is also written there as `png`.
  platform::Surface Shown(const char* left_labels, const char* left_values, const char* right_labels,
                          const char* right_values, const char* summary = "", const char* png = nullptr) {
    stats_->SetTexts("Anvil", summary, left_labels, left_values, right_labels, right_values);
    stats_->Show(nullptr, parent_);
    EXPECT_NE(stats_->Window(), nullptr);
    if (stats_->Window() == nullptr) return platform::Surface();
    platform::headless::RunUntilIdle();
    const char* folder = std::getenv("TVK_PICTURE_DIR");
    if (png != nullptr && folder != nullptr) {
      EXPECT_TRUE(platform::headless::SaveWindowPicture(stats_->Window(), std::string(folder) + "/" + png));
    }
    return platform::headless::GetWindowPicture(stats_->Window());
  }

  TempProgramFolder folder_;  // the window's log lands there
  platform::HFONT kept_font_ = nullptr;
  platform::HWND parent_ = nullptr;
  std::unique_ptr<StatsWindow> stats_ = std::make_unique<StatsWindow>();
};

// The game modules pad their labels with blanks for a narrow face. Drawn in a wider one, the
// right-aligned label columns must neither run out of the window's left edge nor into the other
// column: the columns are drawn in a size in which they fit.
TEST_F(StatsWindowTest, padded_label_columns_stay_inside_the_window_and_clear_of_each_other) {
  const platform::Surface picture =
      Shown("\nHands In:                     \nHands won:                \nWon by all out:         "
            "\nAverage players per hand:           ",
            "\n2  \n1  \n0%\n4  ", "\nSuccess When Showed:\n               Won Lost\nStraight flush:               ",
            "\n\n\n0%   0%", "Session Hands Dealt to You: 4", "statistics.png");
  ASSERT_GE(picture.width, 294);
  EXPECT_FALSE(TextInColumn(picture, 0)) << "the left column reaches the window's edge";
  EXPECT_FALSE(TextInColumn(picture, 148)) << "the right column runs into the left one";
  EXPECT_FALSE(TextInColumn(picture, 149));
  bool left_drawn = false, right_drawn = false;
  for (int32_t x = 1; x < 148; ++x) left_drawn = left_drawn || TextInColumn(picture, x);
  for (int32_t x = 150; x < 294; ++x) right_drawn = right_drawn || TextInColumn(picture, x);
  EXPECT_TRUE(left_drawn);
  EXPECT_TRUE(right_drawn);
}

// The values of the right column stand at its right edge, in the room its labels leave with their
// trailing blanks, not across the labels from the column's left edge.
TEST_F(StatsWindowTest, the_right_columns_values_stand_at_its_right_edge_clear_of_the_labels) {
  const platform::Surface picture =
      Shown("", "", "\nFlush:               \nPair:               ", "\n0%   0%\n0%   0%", "", "statistics_right.png");
  ASSERT_GE(picture.width, 294);
  bool at_right_edge = false, at_left_edge = false;
  for (int32_t x = 284; x < 292; ++x) at_right_edge = at_right_edge || TextInColumn(picture, x);
  for (int32_t x = 150; x < 160; ++x) at_left_edge = at_left_edge || TextInColumn(picture, x);
  EXPECT_TRUE(at_right_edge);
  EXPECT_FALSE(at_left_edge);
}

// The blanks that pad a label were counted for a narrower face: a value wider than its label's
// blanks still keeps a blank's width from the label's last letter.
TEST_F(StatsWindowTest, a_value_wider_than_its_labels_blanks_keeps_clear_of_the_label) {
  const platform::Surface picture = Shown("", "", "Flush: ", "100%");
  ASSERT_GE(picture.width, 294);
  int32_t first = -1, last = -1, widest_gap = 0, gap = 0;
  for (int32_t x = 150; x < 294; ++x) {
    if (!TextInColumn(picture, x)) {
      ++gap;
      continue;
    }
    if (first >= 0) widest_gap = std::max(widest_gap, gap);
    if (first < 0) first = x;
    last = x;
    gap = 0;
  }
  ASSERT_GE(first, 0);
  EXPECT_GE(last, 290) << "the value stands at the column's right edge";
  EXPECT_GE(widest_gap, 3) << "label and value touch";
}

}  // namespace
