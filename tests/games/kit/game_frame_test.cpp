// The frame of a game table: the picture it loads, the rectangles it copies to the window, the
// overflow to a whole copy, and the window context that never outlives its window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cclient/games/kit/game_frame.h"
#include "platform/draw/gdi.h"
#include "platform/window/headless.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tests/cclient/widgets/image_fixtures.h"
#include "tests/support/temp_program_folder.h"

namespace {

// Window procedure that leaves every message to default handling, so test windows add no behaviour
// of their own.
platform::LRESULT Plain(platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
  return platform::DefWindowProc(hwnd, message, wParam, lParam);
}

class GameFrameTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    // Clears headless windows and state left by an earlier test before the class is registered
    // again.
    platform::headless::Reset();
    platform::WNDCLASS window_class;
    window_class.lpfnWndProc = Plain;
    window_class.lpszClassName = "GameFrameTest";
    (void)platform::RegisterClass(&window_class);
  }
  void TearDown() override { platform::headless::Reset(); }
  platform::HWND MakeWindow() {
    // The window is as large as the 800 x 560 table picture.
    return platform::CreateWindow("GameFrameTest", "Table", platform::WS_CAPTION, 0, 0, 800, 560, nullptr, nullptr,
                                  nullptr, nullptr);
  }
  void WritePicture(const char* name, int32_t width, int32_t height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 0);
    // JPEG at quality 95 keeps the colour near 200 but not exact, which is why the checks below
    // use thresholds rather than equality.
    for (size_t i = 0; i < pixels.size(); i += 3) pixels[i] = 200;  // red
    folder_.WriteFile(name, EncodeJpeg(JpegKind::kColour, width, height, pixels, 95));
  }
};

TEST_F(GameFrameTest, the_picture_must_be_800_by_560_and_a_failed_load_keeps_the_old_one) {
  GameFrame frame;
  // A missing file fails to load, and a null first name is accepted.
  EXPECT_STREQ(frame.LoadBackground(nullptr, "missing.a"), "Unable to load background image");
  WritePicture("big.a", 800, 600);
  // The file loads but is 800 x 600, so the size check refuses it.
  EXPECT_STREQ(frame.LoadBackground("", "big.a"), "Invalid background image size or depth");
  WritePicture("10table.a", 800, 560);
  ASSERT_EQ(frame.LoadBackground("big.a", "10table.a"), nullptr);  // the site picture is refused
  // Kept so a later failed load can be shown to leave the same back buffer in place.
  const platform::HDC back = frame.BackBuffer();
  // Red high and blue low confirm the red felt was loaded; the thresholds absorb JPEG drift.
  const platform::COLORREF colour = platform::GetPixel(frame.Background(), 400, 300);
  EXPECT_GT(platform::GetRValue(colour), 150);
  EXPECT_LT(platform::GetBValue(colour), 60);
  // Both names fail, so an error comes back, and the unchanged handle below shows the loaded
  // picture stayed.
  EXPECT_NE(frame.LoadBackground("big.a", "missing.a"), nullptr);
  EXPECT_EQ(frame.BackBuffer(), back);
}

// Tables that show the same picture share its clean copy: each still draws in a back buffer of
// its own, and one table's end leaves the others' pictures whole.
TEST_F(GameFrameTest, tables_of_one_picture_share_its_clean_copy) {
  WritePicture("10table.a", 800, 560);
  auto first = std::make_unique<GameFrame>();
  GameFrame second;
  ASSERT_EQ(first->LoadBackground(nullptr, "10table.a"), nullptr);
  ASSERT_EQ(second.LoadBackground(nullptr, "10table.a"), nullptr);
  // Equal handles show that both frames hold one shared bitmap.
  EXPECT_EQ(first->BackgroundBitmap(), second.BackgroundBitmap());
  EXPECT_NE(first->BackBuffer(), second.BackBuffer());
  // Drawing in one back buffer leaves the other's alone.
  const platform::RECT corner{0, 0, 10, 10};
  // White goes only into the first frame's back buffer; the second's corner must still read red.
  platform::FillRect(first->BackBuffer(), &corner, static_cast<platform::HBRUSH>(platform::GetStockObject(platform::WHITE_BRUSH)));
  EXPECT_GT(platform::GetRValue(platform::GetPixel(second.BackBuffer(), 5, 5)), 150);
  EXPECT_LT(platform::GetBValue(platform::GetPixel(second.BackBuffer(), 5, 5)), 60);
  // Destroying the first frame must not free the shared picture the second still reads.
  first.reset();
  EXPECT_GT(platform::GetRValue(platform::GetPixel(second.Background(), 400, 300)), 150);
  EXPECT_LT(platform::GetBValue(platform::GetPixel(second.Background(), 400, 300)), 60);
}

TEST_F(GameFrameTest, only_dirty_rectangles_are_copied_and_an_overflow_copies_everything) {
  WritePicture("10table.a", 800, 560);
  GameFrame frame;
  ASSERT_EQ(frame.LoadBackground(nullptr, "10table.a"), nullptr);
  const platform::HWND window = MakeWindow();
  frame.Present(window);  // the first copy is whole
  // After the first Present, no whole copy is left pending.
  EXPECT_FALSE(frame.RedrawAllPending());
  const platform::HBRUSH blue = platform::CreateSolidBrush(platform::RGB(0, 0, 255));
  const platform::RECT everywhere{0, 0, 800, 560};
  // The whole back buffer turns blue, but only the marked rectangle should reach the window.
  platform::FillRect(frame.BackBuffer(), &everywhere, blue);
  platform::DeleteObject(blue);
  frame.AddDirty({10, 10, 19, 19});
  frame.Present(window);
  const platform::HDC dc = frame.WindowDC();
  // The test expects (19,19), the rectangle's right-bottom corner, to be copied and (20,20) just
  // past it not to be.
  EXPECT_EQ(platform::GetPixel(dc, 19, 19), platform::RGB(0, 0, 255));
  EXPECT_NE(platform::GetPixel(dc, 20, 20), platform::RGB(0, 0, 255));
  // Exactly kMaxDirty rectangles still fit, so no overflow is pending yet.
  for (int32_t i = 0; i < GameFrame::kMaxDirty; ++i) frame.AddDirty({0, 0, 1, 1});
  EXPECT_FALSE(frame.RedrawAllPending());
  // One past the limit switches the frame to a whole copy.
  frame.AddDirty({0, 0, 1, 1});  // the 201st
  EXPECT_TRUE(frame.RedrawAllPending());
  frame.Present(window);
  // (700,500) lies outside every dirty rectangle, so blue there proves the whole back buffer was
  // copied.
  EXPECT_EQ(platform::GetPixel(dc, 700, 500), platform::RGB(0, 0, 255));
  EXPECT_FALSE(frame.RedrawAllPending());
}

TEST_F(GameFrameTest, the_window_context_goes_with_its_window) {
  WritePicture("10table.a", 800, 560);
  GameFrame frame;
  ASSERT_EQ(frame.LoadBackground(nullptr, "10table.a"), nullptr);
  const platform::HWND first = MakeWindow();
  frame.Present(first);
  ASSERT_NE(frame.WindowDC(), nullptr);
  platform::DestroyWindow(first);
  // Presenting to a destroyed window must not draw to it.
  frame.Present(first);  // a window that is gone is not drawn to
  const platform::HWND second = MakeWindow();
  frame.AddDirty({0, 0, 5, 5});
  frame.Present(second);
  // Presenting to a new window switches the held context to that window's.
  EXPECT_EQ(frame.WindowDC(), platform::GetDC(second));
  // Release drops both the window context and the back buffer.
  frame.Release();
  EXPECT_EQ(frame.WindowDC(), nullptr);
  EXPECT_EQ(frame.BackBuffer(), nullptr);
}

}  // namespace
