/*
 * Tests a list of slide buttons that slide out or back over a felt background. Each test adds
 * slides, draws frames with a given number of elapsed seconds into a back buffer, and then checks
 * the slide's rectangle, the dirty rectangles reported, pixel colours and the mouse results. The
 * fixture routes the button click sound to a counter, so every click that plays the sound adds one
 * to g_clicks. Slides move only while frames are drawn, and Shown reads back a slot's current
 * rectangle by its index.
 */
#include "cclient/widgets/slide_list.h"

#include <gtest/gtest.h>

#include "cclient/widgets/image_button.h"
#include "tests/cclient/widgets/widget_test_support.h"
#include "tests/platform/draw/memory_picture.h"

namespace {

using platform::RECT;

// Both pictures are filled with this colour in SetUp, so any pixel a button no longer covers reads
// back as kFelt.
constexpr platform::COLORREF kFelt = 0x205020;
// The colours the tests expect on a button face: kNormal when nothing is over it, kHover after an
// unpressed mouse moves onto it.
constexpr platform::COLORREF kNormal = platform::RGB(40, 90, 40);
constexpr platform::COLORREF kHover = platform::RGB(60, 140, 60);

// Counts calls to the click sound; SetUp sets it back to 0, so each test starts from no clicks.
int g_clicks = 0;
void CountClick() { ++g_clicks; }

// Pan's sit-in slide "bsitin.b" / "ositin.b" / "dsitin.b" (80 x 29) and Chinese Poker's undo-row
// slide (69 x 23, sliding across).
class SlideListTest : public TableArtTest {
 protected:
  void SetUp() override {
    TableArtTest::SetUp();
    g_clicks = 0;
    // TearDown removes the sound again, so later tests never call CountClick.
    ImageButton_SetClickSound(CountClick);
    background_.Fill(kFelt);
    back_buffer_.Fill(kFelt);
  }
  void TearDown() override { ImageButton_SetClickSound(nullptr); }
  // background_ is the picture the list copies from to erase uncovered pixels; when `dirty` is
  // given it receives the rectangles this frame changed.
  void Frame(float seconds, DirtyRectList* dirty = nullptr) {
    list_.Draw(back_buffer_.dc, seconds, background_.dc, false, dirty);
  }
  // A failing index is recorded as a test failure and yields the zeroed rectangle.
  RECT Shown(int32_t index) {
    RECT r{};
    EXPECT_EQ(list_.GetSlideRect(index, &r), 0);
    return r;
  }

  SlideListClass list_;
  MemoryPicture background_{800, 560};
  MemoryPicture back_buffer_{800, 560};
};

// Two frames of 0.125 s are half of the 0.5 s slide, so trunc(71 x 0.5) = 35 columns are still
// hidden and 36 are shown; the right edge stays at x = 200. After 0.5 s all 71 columns show, so
// the left edge is 200 - 70 = 130.
TEST_F(SlideListTest, a_new_button_slides_out_across_in_half_a_second) {
  // Anchored at (201, 163): when shown it covers (132, 140) .. (200, 162).
  ASSERT_EQ(list_.AddSlide(7, 201, 163, 71, 23, "bundorow.b", "oundorow.b", "dundorow.b", true, false), nullptr);
  Frame(0.125f);
  Frame(0.125f);
  RECT r = Shown(0);
  EXPECT_EQ(r.right - r.left + 1, 36) << "71 - trunc(71 x 0.5)";
  EXPECT_EQ(r.right, 200);
  EXPECT_EQ(r.top, 140);
  SaveForPerson(back_buffer_.dc, "slide_half_out");
  Frame(0.125f);
  Frame(0.125f);
  r = Shown(0);
  EXPECT_EQ(r.left, 130);
  EXPECT_EQ(back_buffer_.At(131, 150), platform::RGB(40, 40, 110));
  Frame(0.125f);
  Frame(0.125f);
  // Two more frames after it is fully out leave nothing to redraw.
  EXPECT_EQ(list_.Slot(0)->RedrawState(), SlideButton::kIdle) << "settles once out";
}

// A slide that moves up from the bottom: anchored at y = 544, 29 rows high, so fully out it spans
// rows 515 to 543.
TEST_F(SlideListTest, disabling_a_half_shown_button_slides_it_back_and_erases_it) {
  ASSERT_EQ(list_.AddSlide(17, 480, 544, 80, 29, "bsitin.b", "ositin.b", "dsitin.b", false, true), nullptr);
  Frame(0.25f);
  EXPECT_EQ(Shown(0).top, 544 - 15) << "29 - trunc(29 x 0.5) rows out";
  list_.DisableSlide(17);
  DirtyRectList dirty(20);
  Frame(0.125f, &dirty);
  ASSERT_GE(dirty.Count(), 1);
  EXPECT_EQ(dirty[0].top, 529) << "the rows it leaves are erased";
  EXPECT_EQ(dirty[0].bottom, 535);  // the next top: 544 - 29 + trunc(29 x 0.75)
  EXPECT_EQ(back_buffer_.At(440, 530), kFelt);
  // Row 540 lies below the new top at 536 and still shows the button; row 530 lies in the strip it
  // left and is felt again.
  EXPECT_EQ(back_buffer_.At(440, 540), kNormal);
  Frame(0.125f);
  Frame(0.125f);
  // Two more frames complete the slide back; even its last row, 543, is felt.
  EXPECT_EQ(list_.Slot(0)->RedrawState(), SlideButton::kIdle);
  EXPECT_EQ(back_buffer_.At(440, 543), kFelt);
  dirty.Clear();
  Frame(0.125f, &dirty);
  EXPECT_EQ(dirty.Count(), 0) << "a hidden button reports nothing";
  // A hidden button takes no press: down and up both give -1, and the sound never plays.
  EXPECT_EQ(list_.OnMouseDown(440, 540), -1);
  EXPECT_EQ(list_.OnMouseUp(440, 540), -1);
  EXPECT_EQ(g_clicks, 0);
}

// A short frame uncovers a single row: that row is reported like any other erasure, or the button's
// last row would stay on the screen.
TEST_F(SlideListTest, a_one_row_erasure_is_reported) {
  // After the full 0.5 s the button is out: its top is 544 - 29 = 515.
  ASSERT_EQ(list_.AddSlide(17, 480, 544, 80, 29, "bsitin.b", "ositin.b", "dsitin.b", false, true), nullptr);
  Frame(0.5f);
  EXPECT_EQ(Shown(0).top, 515);
  list_.DisableSlide(17);
  DirtyRectList dirty(20);
  Frame(0.02f, &dirty);  // next top: 544 - 29 + trunc(29 x 0.04) = 516
  // Two rectangles: first the single uncovered row 515 across the button's columns 400 to 479
  // (anchor x 480 minus the width of 80), then the button redrawn from row 516.
  ASSERT_EQ(dirty.Count(), 2);
  EXPECT_EQ(dirty[0].left, 400);
  EXPECT_EQ(dirty[0].right, 479);
  EXPECT_EQ(dirty[0].top, 515);
  EXPECT_EQ(dirty[0].bottom, 515);
  EXPECT_EQ(dirty[1].top, 516) << "the rest of the button, drawn one row lower";
  EXPECT_EQ(back_buffer_.At(440, 515), kFelt);
}

// A click counts only when the release lands on the same enabled button; dragging off and back
// before the release still gives no click.
TEST_F(SlideListTest, clicks_need_the_press_and_release_on_the_enabled_button) {
  ASSERT_EQ(list_.AddSlide(17, 480, 544, 80, 29, "bsitin.b", "ositin.b", "dsitin.b", false, true), nullptr);
  Frame(0.5f);
  struct Case {
    const char* name;
    bool drag_off;
    int32_t up_x;
    int32_t expected;
  } const cases[] = {
      {"press_and_release", false, 440, 17},
      {"drag_off_and_back", true, 440, -1},
      {"release_elsewhere", false, 300, -1},
  };
  for (const Case& c : cases) {
    g_clicks = 0;
    // The press always gives -1; only the release on the button returns its id, 17. Point (440,
    // 530) lies inside columns 400 to 479 and rows 515 to 543.
    EXPECT_EQ(list_.OnMouseDown(440, 530), -1);
    if (c.drag_off) {
      EXPECT_EQ(list_.OnMouseMove(300, 530, true), -1);
      EXPECT_EQ(list_.OnMouseMove(440, 530, true), -1);
    }
    EXPECT_EQ(list_.OnMouseUp(c.up_x, 530), c.expected) << c.name;
    EXPECT_EQ(g_clicks, c.expected == -1 ? 0 : 1) << c.name;
  }
  // Moving without the button held puts the face in its hover picture, which the next frame draws
  // at (402, 517).
  list_.OnMouseMove(440, 530, false);
  Frame(0.02f);
  EXPECT_EQ(back_buffer_.At(402, 517), kHover);
}

// Two slides in one column, the second anchored 14 rows higher: after 0.5 s the first covers rows
// 515 to 543 and the second rows 501 to 529. They overlap, so the first reported rectangle grows
// to 501..543, and the second is still reported on its own.
TEST_F(SlideListTest, overlapping_buttons_in_one_column_merge_their_rectangles) {
  ASSERT_EQ(list_.AddSlide(1, 480, 544, 80, 29, "bsitin.b", nullptr, nullptr, false, true), nullptr);
  ASSERT_EQ(list_.AddSlide(2, 480, 530, 80, 29, "bsitin.b", nullptr, nullptr, false, true), nullptr);
  DirtyRectList dirty(20);
  list_.Draw(back_buffer_.dc, 0.5f, nullptr, true, &dirty);
  ASSERT_EQ(dirty.Count(), 2);
  EXPECT_EQ(dirty[0].top, 501) << "the first grew over the second";
  EXPECT_EQ(dirty[0].bottom, 543);
  EXPECT_EQ(dirty[1].top, 501);
  EXPECT_EQ(dirty[1].bottom, 529);

  // MergeRects merges only when both rectangles share left and right and their rows overlap.
  // Bottom 19 against top 20 only touch; a left of 1 is another column; top 19 overlaps, so `a`
  // grows to bottom 29 and the call returns true.
  RECT a{0, 10, 9, 19};
  EXPECT_FALSE(SlideListClass::MergeRects(&a, {0, 20, 9, 29})) << "adjacent rectangles stay apart";
  EXPECT_FALSE(SlideListClass::MergeRects(&a, {1, 12, 9, 29})) << "another column";
  EXPECT_TRUE(SlideListClass::MergeRects(&a, {0, 19, 9, 29}));
  EXPECT_EQ(a.bottom, 29);
}

// With no pictures, a 20 x 10 button anchored at (120, 60) covers (100, 50) to (119, 59). It is
// drawn with the brush and pen selected into the DC, which is why the test selects a white brush
// and a black pen.
TEST_F(SlideListTest, a_button_without_pictures_draws_a_rectangle_moved_while_pressed) {
  ASSERT_EQ(list_.AddSlide(3, 120, 60, 20, 10, nullptr, nullptr, nullptr, false, false), nullptr);
  platform::SelectObject(back_buffer_.dc, static_cast<platform::HBRUSH>(platform::GetStockObject(platform::WHITE_BRUSH)));
  platform::SelectObject(back_buffer_.dc, static_cast<platform::HPEN>(platform::GetStockObject(platform::BLACK_PEN)));
  Frame(0.02f);
  EXPECT_EQ(back_buffer_.At(100, 50), 0x000000u) << "the outline's corner";
  EXPECT_EQ(back_buffer_.At(105, 55), 0xFFFFFFu);
  EXPECT_EQ(list_.OnMouseDown(105, 55), -1);
  // The buffer is refilled so that only the pressed drawing is seen, not the outline left by the
  // earlier frame.
  back_buffer_.Fill(kFelt);
  list_.Draw(back_buffer_.dc, 0.02f, nullptr, true, nullptr);
  EXPECT_EQ(back_buffer_.At(100, 50), kFelt);
  EXPECT_EQ(back_buffer_.At(102, 52), 0x000000u) << "moved 2 pixels right and down";
}

// The list holds 32 slides. A 33rd AddSlide returns an error text instead of nullptr and leaves
// the count at 32. GetSlideRect gives -1 for an index outside 0 to Count() - 1, and after Clear
// even index 0 is refused.
TEST_F(SlideListTest, the_33rd_button_is_refused_and_positions_are_checked) {
  for (int32_t i = 0; i < 32; ++i) {
    ASSERT_EQ(list_.AddSlide(i, 100, 100, 10, 10, nullptr, nullptr, nullptr, false, true), nullptr);
  }
  EXPECT_STREQ(list_.AddSlide(99, 100, 100, 10, 10, nullptr, nullptr, nullptr, false, true),
               "Maximum slides for slide list reached");
  EXPECT_EQ(list_.Count(), 32);
  RECT r;
  EXPECT_EQ(list_.GetSlideRect(-1, &r), -1);
  EXPECT_EQ(list_.GetSlideRect(32, &r), -1);
  EXPECT_EQ(list_.GetSlideRect(31, &r), 0);
  list_.Clear();
  EXPECT_EQ(list_.GetSlideRect(0, &r), -1);
}

}  // namespace
