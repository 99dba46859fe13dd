/*
 * Helpers for a table's erase pass, plus a per-frame collector of erased areas. NoteErased lists
 * each restored area in the frame's dirty list, flags the fixed areas it touches and keeps it.
 * MarkOverlaps then walks the kept areas and the areas the repainted hook lists, marking each
 * distinct rectangle once. MarkStack can add more erased areas during that walk, and those are
 * reached as well.
 */
#include "cclient/games/kit/erase_marks.h"

#include "cclient/games/kit/game_frame.h"
#include "cclient/widgets/table_layout.h"

// For example, {0, 0, -1, -1} is none and {5, 5, 5, 5} is one pixel.
bool EraseMarks_IsNone(const platform::RECT& rect) { return rect.right < rect.left || rect.bottom < rect.top; }

// Sizes add 1 because the edges are inclusive: left 10 and right 19 copy 10 pixels.
void EraseMarks_Restore(platform::HDC destination, platform::HDC background, const platform::RECT& rect) {
  (void)platform::BitBlt(destination, rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1,
                         background, rect.left, rect.top, platform::SRCCOPY);
}

bool EraseMarks_StackTouches(const ChipStack& stack, const platform::RECT& area) {
  platform::RECT chips, label;
  stack.GetRects(&chips, &label);
  // A none rectangle is skipped before the overlap test, so an empty chip or label area never
  // counts.
  return (!EraseMarks_IsNone(chips) && Rect_Overlaps(chips, area)) ||
         (!EraseMarks_IsNone(label) && Rect_Overlaps(label, area));
}

platform::RECT EraseMarks_PlateRect(const HoldemPlayerSeat& plate) {
  return platform::RECT{plate.GetX(), plate.GetY(), plate.GetX() + plate.GetWidth() - 1,
                        plate.GetY() + plate.GetHeight() - 1};
}

void EraseMarks_MarkButtons(ButtonList* list, int32_t count, const platform::RECT& area) {
  platform::RECT r;
  for (int32_t id = 0; id < count; ++id) {
    // Only shown buttons whose rectangle can be had are invalidated.
    if (list->IsButtonShown(id) && list->GetButtonRect(id, &r) && Rect_Overlaps(r, area)) list->InvalidateButton(id);
  }
}

void EraseMarks_DrawStack(GameFrame* frame, ChipStack& stack) {
  if (!stack.NeedsRedraw()) return;
  (void)stack.Draw(frame->BackBuffer());
  platform::RECT chips, label;
  // When no dirty rectangles are reported, nothing is added to the frame's list.
  if (!stack.GetDirtyRects(&chips, &label)) return;
  if (!EraseMarks_IsNone(chips)) frame->AddDirty(chips);
  if (!EraseMarks_IsNone(label)) frame->AddDirty(label);
}

EraseMarks::EraseMarks(GameFrame* frame, std::initializer_list<platform::RECT> fixed_areas)
    : frame_(frame), fixed_areas_(fixed_areas), fixed_touched_(fixed_areas.size(), 0) {}

void EraseMarks::Begin() {
  erased_.clear();
  // The flags keep the size set at construction; only their values reset.
  for (uint8_t& touched : fixed_touched_) touched = 0;
}

void EraseMarks::NoteErased(const platform::RECT& area) {
  if (EraseMarks_IsNone(area)) return;
  frame_->AddDirty(area);
  for (size_t i = 0; i < fixed_areas_.size(); ++i) {
    // One area can flag several fixed areas.
    if (Rect_Overlaps(area, fixed_areas_[i])) fixed_touched_[i] = 1;
  }
  // The area is kept so that MarkOverlaps reaches it, even when it is added during that call.
  erased_.push_back(area);
}

void EraseMarks::MarkStack(ChipStack& stack) {
  stack.Invalidate(true);
  platform::RECT chips, label;
  if (!stack.Erase(frame_->BackBuffer(), frame_->Background(), &chips, &label)) return;
  NoteErased(chips);
  NoteErased(label);
}

void EraseMarks::MarkOverlaps(const MarkHook& mark, const RepaintedHook& repainted, int32_t rounds) {
  // Marking is the same however often an area marks, so each area marks once a frame: a widget
  // painted again in the first round is listed again in the next, and a table's marking pass
  // looks at every widget for each area.
  std::vector<platform::RECT> marked;
  auto mark_once = [&](const platform::RECT& area) {
    for (const platform::RECT& done : marked) {
      // Only an exact match is skipped; an overlapping but different rectangle still marks.
      if (done.left == area.left && done.top == area.top && done.right == area.right && done.bottom == area.bottom) {
        return;
      }
    }
    marked.push_back(area);
    mark(area);
  };
  // The hooks may erase more (a widget painted again is erased first): by index, as the list grows.
  size_t next = 0;
  auto mark_erased = [&] {
    // The loop goes by index because the hooks may append to erased_ while it runs.
    while (next < erased_.size()) {
      // The rectangle is copied before mark runs, since a push_back inside the hook can move the
      // vector's storage.
      const platform::RECT area = erased_[next++];
      mark_once(area);
    }
  };
  // Every erased area marks before the first round.
  mark_erased();
  std::vector<platform::RECT> painted_again;
  for (int32_t round = 0; round < rounds; ++round) {
    painted_again.clear();
    repainted(&painted_again);
    for (const platform::RECT& area : painted_again) {
      mark_once(area);
      // After each repainted area, any areas its marking erased are drained before the next one.
      mark_erased();
    }
  }
}

bool EraseMarks::FixedAreaTouched() const {
  for (uint8_t touched : fixed_touched_) {
    if (touched != 0) return true;
  }
  return false;
}
