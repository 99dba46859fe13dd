/*
 * Checks which rectangles DirtyRectList keeps, with right and bottom counted inclusively. Each
 * case adds one rectangle to a list with room for 4. It then checks three things: the count, the
 * static IsEmpty test, and that no overflow is reported. The second test shows that an empty
 * rectangle neither fills a one-slot list nor overflows it, while a real rectangle added past the
 * room does.
 */
#include "cclient/widgets/dirty_rect_list.h"

#include <gtest/gtest.h>

namespace {

using platform::RECT;

// Rectangles are inclusive of right and bottom: one with left == right is a column one pixel wide,
// which must reach the window like any other.
TEST(DirtyRectListTest, keeps_every_rectangle_that_covers_a_pixel) {
  struct Case {
    const char* name;
    RECT rect;
    bool kept;
  } const cases[] = {
      {"one_pixel_column", {40, 10, 40, 30}, true},
      {"one_pixel_row", {40, 10, 90, 10}, true},
      {"one_pixel", {0, 0, 0, 0}, true},
      {"ordinary", {10, 20, 49, 59}, true},
      {"left_past_right", {41, 10, 40, 30}, false},
      {"top_past_bottom", {40, 11, 90, 10}, false},
      {"the_none_marker", {-1, -1, -1, -1}, false},
      {"wholly_left_of_the_surface", {-20, 5, -1, 9}, false},
      {"reaching_into_the_surface", {-20, -5, 0, 9}, true},
  };
  for (const Case& c : cases) {
    DirtyRectList list(4);
    list.Add(c.rect);
    EXPECT_EQ(list.Count(), c.kept ? 1 : 0) << c.name;
    EXPECT_EQ(DirtyRectList::IsEmpty(c.rect), !c.kept) << c.name;
    EXPECT_FALSE(list.Overflowed()) << c.name;
  }
}

TEST(DirtyRectListTest, an_empty_rectangle_does_not_take_room_in_a_full_list) {
  DirtyRectList list(1);
  list.Add({5, 5, 5, 5});
  // Left 6 is past right 5, so this rectangle is empty and the full list ignores it.
  list.Add({6, 5, 5, 5});
  EXPECT_EQ(list.Count(), 1);
  EXPECT_FALSE(list.Overflowed());
  list.Add({7, 7, 7, 7});
  EXPECT_TRUE(list.Overflowed()) << "a one-pixel rectangle past the room overflows the list";
}

}  // namespace
