// The erase pass's marks: what is listed for presenting, the fixed areas of the status strip, and
// the marking that reaches what lies over whatever is painted again.
#include "cclient/games/kit/erase_marks.h"

#include <gtest/gtest.h>

#include <vector>

#include "cclient/games/kit/game_frame.h"
#include "cclient/widgets/table_layout.h"

namespace {

using platform::RECT;

TEST(EraseMarksTest, erased_areas_are_listed_for_presenting_and_none_is_ignored) {
  GameFrame frame;
  EraseMarks marks(&frame);
  marks.Begin();
  marks.NoteErased(RECT{10, 10, 20, 20});
  marks.NoteErased(RECT{0, 0, -1, -1});   // none
  marks.NoteErased(RECT{30, 5, 29, 9});   // right before left: none
  EXPECT_EQ(frame.Dirty().Count(), 1);
  marks.NoteErased(RECT{40, 40, 40, 60});  // one pixel wide is a real column to mark around
  ASSERT_EQ(marks.Erased().size(), 2u);
  EXPECT_EQ(marks.Erased()[1].left, 40);
  marks.Begin();
  EXPECT_TRUE(marks.Erased().empty());
}

TEST(EraseMarksTest, an_area_touching_a_fixed_area_asks_for_the_whole_status_strip) {
  GameFrame frame;
  EraseMarks marks(&frame, {{353, 9, 446, 26}, {538, 387, 766, 489}});
  struct Case {
    const char* name;
    RECT area;
    bool touched;
  } cases[] = {
      {"inside the first", {400, 10, 410, 20}, true},
      {"sharing the second's corner", {766, 489, 780, 500}, true},
      {"between them", {450, 30, 530, 380}, false},
      {"none over the first", {400, 20, 399, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    marks.Begin();
    EXPECT_FALSE(marks.FixedAreaTouched());
    marks.NoteErased(c.area);
    EXPECT_EQ(marks.FixedAreaTouched(), c.touched);
  }
  EraseMarks no_fixed_areas(&frame);
  no_fixed_areas.NoteErased(RECT{0, 0, 799, 559});
  EXPECT_FALSE(no_fixed_areas.FixedAreaTouched());
}

// Five widgets in a row, each overlapping the next: erasing the first marks the second; each
// round of what is painted again reaches one widget further. An area marks once, though each
// round lists again what the rounds before it listed.
TEST(EraseMarksTest, marks_reach_what_lies_over_what_is_painted_again) {
  const std::vector<RECT> widgets = {
      {0, 0, 10, 10}, {8, 0, 20, 10}, {18, 0, 30, 10}, {28, 0, 40, 10}, {38, 0, 50, 10}};
  struct Case {
    int32_t rounds;
    std::vector<bool> marked;
    int32_t mark_calls;  // the erased first widget, then each widget newly painted again
  } cases[] = {
      {0, {true, true, false, false, false}, 1},
      {2, {true, true, true, true, false}, 3},
      {3, {true, true, true, true, true}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rounds);
    GameFrame frame;
    EraseMarks marks(&frame);
    marks.Begin();
    marks.NoteErased(widgets[0]);
    std::vector<bool> marked(widgets.size(), false);
    int32_t repainted_calls = 0;
    int32_t mark_calls = 0;
    marks.MarkOverlaps(
        [&](const RECT& area) {
          ++mark_calls;
          for (size_t i = 0; i < widgets.size(); ++i) {
            if (Rect_Overlaps(widgets[i], area)) marked[i] = true;
          }
        },
        [&](std::vector<RECT>* out) {
          ++repainted_calls;
          for (size_t i = 0; i < widgets.size(); ++i) {
            if (marked[i]) out->push_back(widgets[i]);
          }
        },
        c.rounds);
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(repainted_calls, c.rounds);
    EXPECT_EQ(mark_calls, c.mark_calls);
  }
}

// A widget marked for painting again that cannot be painted over itself is erased first, in the
// marking: that area marks what it touches in turn, without rounds, and is listed for presenting.
TEST(EraseMarksTest, an_area_erased_while_marking_marks_in_turn) {
  const std::vector<RECT> widgets = {
      {0, 0, 10, 10}, {8, 0, 20, 10}, {18, 0, 30, 10}, {28, 0, 40, 10}, {38, 0, 50, 10}};
  GameFrame frame;
  EraseMarks marks(&frame);
  marks.Begin();
  marks.NoteErased(widgets[0]);
  std::vector<bool> erased(widgets.size(), false);
  erased[0] = true;
  marks.MarkOverlaps(
      [&](const RECT& area) {
        for (size_t i = 0; i < widgets.size(); ++i) {
          if (erased[i] || !Rect_Overlaps(widgets[i], area)) continue;
          erased[i] = true;
          marks.NoteErased(widgets[i]);
        }
      },
      {}, 0);
  EXPECT_EQ(erased, std::vector<bool>(widgets.size(), true));
  EXPECT_EQ(marks.Erased().size(), widgets.size());
  EXPECT_EQ(frame.Dirty().Count(), static_cast<int32_t>(widgets.size()));
}

}  // namespace
