// The seat tooltip: where its box stands, when it shows, and when it goes away.
#include "cclient/games/kit/seat_tooltip.h"

#include <gtest/gtest.h>

#include "platform/text/text.h"
#include "tests/platform/draw/memory_picture.h"

namespace {

using platform::RECT;

// Both pictures are filled with it, so reading it at a box corner means the box is not there.
constexpr platform::COLORREF kFelt = 0x306020;

// The box is placed below the pointer and kept on the table: 780 with width 200 gives 591 to 791,
// 50 gives 3, and in the middle 400 gives 300 to 500. An odd width 51 lands at 374 to 425, one
// pixel more to the left.
TEST(SeatTooltipPlaceTest, tooltip_stays_inside_the_table) {
  struct Case {
    const char* name;
    int32_t mouse_x, mouse_y, width;
    int32_t left;
  } cases[] = {
      {"near the right edge", 780, 100, 200, 591},
      {"near the left edge", 50, 100, 200, 3},
      {"in the middle", 400, 100, 200, 300},
      {"odd width", 400, 100, 51, 374},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT box = SeatTooltip_Place(c.mouse_x, c.mouse_y, c.width, 16);
    EXPECT_EQ(box.left, c.left);
    EXPECT_EQ(box.right, c.left + c.width);
    // Top is 20 pixels below the pointer and the box is as high as the given 16.
    EXPECT_EQ(box.top, c.mouse_y + 20);
    EXPECT_EQ(box.bottom, c.mouse_y + 36);
  }
}

class SeatTooltipTest : public ::testing::Test {
 protected:
  static constexpr int32_t kMouseX = 300, kMouseY = 100;

  void SetUp() override {
    background_.Fill(kFelt);
    back_.Fill(kFelt);
    font_ = platform::CreateFont(15, 0, 0, 0, 500, 0, 0, 0, 0, 0, 0, 0, 2, "Arial");
  }
  void TearDown() override { (void)platform::DeleteObject(font_); }
  // One frame: update, erase, draw. `erased` and `drawn` get what was restored and painted
  // (none when nothing was).
  void Frame(float seconds, bool seat_taken, const char* name) {
    // Both start as none each frame, so a frame that paints or restores nothing leaves them none.
    erased_ = drawn_ = RECT{0, 0, -1, -1};
    tooltip_.Update(seconds, seat_taken, name, back_.dc, font_, kMouseX, kMouseY);
    (void)tooltip_.Erase(back_.dc, background_.dc, &erased_);
    (void)tooltip_.Draw(back_.dc, &drawn_);
  }
  // A rectangle counts as none when right < left, as {0, 0, -1, -1} does.
  static bool IsNone(const RECT& r) { return r.right < r.left; }
  bool ShowsFelt(const RECT& r) const {
    // Checks only two opposite corners of the rectangle.
    return back_.At(r.left, r.top) == kFelt && back_.At(r.right, r.bottom) == kFelt;
  }

  MemoryPicture background_{800, 560};
  MemoryPicture back_{800, 560};
  platform::HFONT font_ = nullptr;
  SeatTooltip tooltip_;
  RECT erased_{0, 0, -1, -1};
  RECT drawn_{0, 0, -1, -1};
};

TEST_F(SeatTooltipTest, the_name_shows_after_half_a_second_and_goes_when_the_pointer_moves) {
  tooltip_.Hover(3, "ann");
  // 0.4 s of hover places the box but does not show it; the next 0.2 s passes half a second and it
  // is drawn.
  Frame(0.4f, true, "ann");
  EXPECT_TRUE(tooltip_.Placed());
  EXPECT_FALSE(tooltip_.Showing());
  EXPECT_TRUE(IsNone(drawn_)) << "not before half a second";
  Frame(0.2f, true, "ann");
  ASSERT_FALSE(IsNone(drawn_));
  EXPECT_EQ(drawn_.top, kMouseY + 20 - 2) << "the frame stands 2 pixels outside the text";
  EXPECT_LT(drawn_.left, kMouseX);
  EXPECT_GT(drawn_.right, kMouseX);
  EXPECT_FALSE(ShowsFelt(drawn_));
  Frame(0.04f, true, "ann");
  EXPECT_TRUE(IsNone(drawn_)) << "an unchanged tooltip is not painted again";

  // A 5 by 5 area at the picture's corner lies far from the box near (300, 120), so it does not
  // force a repaint.
  tooltip_.MarkIfTouched(RECT{0, 0, 5, 5});
  Frame(0.04f, true, "ann");
  EXPECT_TRUE(IsNone(drawn_)) << "an area away from it";

  tooltip_.RequestRedraw();
  Frame(0.04f, true, "ann");
  ASSERT_FALSE(IsNone(drawn_)) << "the whole picture";
  const RECT last = drawn_;
  // Leave erases the shown box: the erased rectangle matches the last painted one and its corners
  // show felt again.
  tooltip_.Leave(true);
  Frame(0.04f, true, "ann");
  EXPECT_EQ(tooltip_.HoveredSeat(), -1);
  EXPECT_EQ(erased_.left, last.left);
  EXPECT_EQ(erased_.bottom, last.bottom);
  EXPECT_TRUE(ShowsFelt(last));
  EXPECT_TRUE(IsNone(drawn_));
}

TEST_F(SeatTooltipTest, leaving_before_it_showed_erases_nothing) {
  tooltip_.Hover(3, "ann");
  Frame(0.2f, true, "ann");
  tooltip_.Leave(true);
  Frame(0.04f, true, "ann");
  // Left at 0.2 s, before the half-second, the box never showed, so nothing is erased.
  EXPECT_TRUE(IsNone(erased_));
  EXPECT_TRUE(IsNone(drawn_));
}

TEST_F(SeatTooltipTest, a_seat_that_empties_takes_its_tooltip_away) {
  tooltip_.Hover(3, "ann");
  Frame(0.6f, true, "ann");
  const RECT shown = drawn_;
  ASSERT_FALSE(IsNone(shown));
  // A seat no longer taken clears the hover and erases the shown box.
  Frame(0.04f, false, "");
  EXPECT_EQ(tooltip_.HoveredSeat(), -1);
  EXPECT_EQ(erased_.left, shown.left);
  EXPECT_TRUE(ShowsFelt(shown));
}

TEST_F(SeatTooltipTest, the_name_is_taken_again_every_two_seconds) {
  tooltip_.Hover(3, "ann");
  Frame(0.6f, true, "ann");
  const RECT first = drawn_;
  // By the test's own reckoning the refresh clock started when the tooltip showed: 0.1 s after the
  // 0.6 s frame, 1.1 after this one, and 2.1 after the next, which reads the new name.
  Frame(1.0f, true, "annabelle");
  EXPECT_STREQ(tooltip_.Text(), "ann") << "1.1 s on the clock";
  Frame(1.0f, true, "annabelle");
  EXPECT_STREQ(tooltip_.Text(), "annabelle") << "2.1 s";
  EXPECT_EQ(erased_.left, first.left) << "the old box goes";
  ASSERT_FALSE(IsNone(drawn_)) << "and the new one shows at once";
  EXPECT_LT(drawn_.left, first.left) << "wider for the longer name";
}

}  // namespace
