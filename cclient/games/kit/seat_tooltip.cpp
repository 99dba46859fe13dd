/*
 * Runs the seat-name tooltip's timing, placement, erasing and painting. Hover sets the text and a
 * timer of -0.5, and Update advances that timer, takes the name again every 2 seconds and measures
 * and places the box once a device context is given. Draw paints only a placed, due and flagged
 * tooltip. Erase and Draw share drawn_, the frame last painted, so the erase pass restores exactly
 * what Draw left.
 */
#include "cclient/games/kit/seat_tooltip.h"

#include <cstdio>

#include "cclient/games/kit/erase_marks.h"
#include "cclient/widgets/table_layout.h"
#include "platform/text/text.h"

namespace {

constexpr platform::COLORREF kTooltipTextColour = 0x0E0E0E;

}  // namespace

platform::RECT SeatTooltip_Place(int32_t mouse_x, int32_t mouse_y, int32_t width, int32_t height) {
  // Centring example: a text 40 wide with the pointer at x 400 gives 400 - 20 = 380; the +1 rounds
  // odd widths up, so 41 gives 379.
  int32_t x = mouse_x - (width + 1) / 2;
  // The right clamp below runs second, so it wins over this one when the text is too wide for
  // both.
  if (x < 3) x = 3;
  // The frame is one pixel wider than the text on the right; the box may end exactly at 792.
  if (x + width + 1 > 792) x = 792 - (width + 1);
  const int32_t y = mouse_y + 20;
  return platform::RECT{x, y, x + width, y + height};
}

void SeatTooltip::Hover(int32_t seat, const char* name) {
  seat_ = seat;
  placed_ = false;
  std::snprintf(text_, sizeof text_, "%s", name != nullptr ? name : "");
  // A negative timer keeps Showing false and Draw refusing until Update has added half a second of
  // frames.
  timer_ = -0.5f;
}

void SeatTooltip::Leave(bool erase) {
  // Only a tooltip that has become visible has pixels to restore; otherwise erase_ keeps its
  // value.
  if (erase && Showing()) erase_ = true;
  seat_ = -1;
}

void SeatTooltip::Update(float seconds, bool seat_taken, const char* name, platform::HDC dc, platform::HFONT font,
                         int32_t mouse_x, int32_t mouse_y) {
  if (seat_ < 0) return;
  if (!seat_taken) {
    seat_ = -1;
    erase_ = true;
    return;
  }
  timer_ += seconds;
  // The timer restarts at 0, not -0.5, so a refreshed name stays visible; the old frame is erased
  // and the box measured again.
  if (timer_ >= 2.0f) {
    timer_ = 0;
    std::snprintf(text_, sizeof text_, "%s", name != nullptr ? name : "");
    erase_ = true;
    placed_ = false;
  }
  // Measuring needs a device context; without one the box stays unplaced and the next frame tries
  // again.
  if (placed_ || dc == nullptr) return;
  platform::HFONT old = platform::SelectObject(dc, font);
  platform::RECT measure{0, 0, 0, 0};
  (void)platform::DrawText(dc, text_, -1, &measure, platform::DT_CALCRECT);
  (void)platform::SelectObject(dc, old);
  box_ = SeatTooltip_Place(mouse_x, mouse_y, measure.right - measure.left, measure.bottom - measure.top);
  placed_ = true;
  draw_ = true;
}

bool SeatTooltip::Erase(platform::HDC back, platform::HDC background, platform::RECT* erased) {
  if (!erase_) return false;
  erase_ = false;
  // erase_ is consumed even when no frame is on screen, so such a request is dropped.
  if (EraseMarks_IsNone(drawn_)) return false;
  EraseMarks_Restore(back, background, drawn_);
  *erased = drawn_;
  drawn_ = platform::RECT{0, 0, -1, -1};
  return true;
}

void SeatTooltip::MarkIfTouched(const platform::RECT& area) {
  // Only a placed tooltip with a frame on screen is painted again when the area overlaps that
  // frame.
  if (placed_ && !EraseMarks_IsNone(drawn_) && Rect_Overlaps(drawn_, area)) draw_ = true;
}

bool SeatTooltip::Draw(platform::HDC back, platform::RECT* drawn) {
  if (timer_ < 0 || seat_ < 0 || !draw_ || !placed_) return false;
  const platform::RECT frame{box_.left - 2, box_.top - 2, box_.right + 2, box_.bottom + 2};
  (void)platform::Rectangle(back, frame.left, frame.top, frame.right, frame.bottom);
  const platform::COLORREF old_colour = platform::SetTextColor(back, kTooltipTextColour);
  platform::RECT text = box_;
  (void)platform::DrawText(back, text_, -1, &text, platform::DT_CENTER);
  (void)platform::SetTextColor(back, old_colour);
  // The frame is kept inclusive: a box of 100..140 gives a frame of 98..142 exclusive, stored as
  // 98..141.
  drawn_ = platform::RECT{frame.left, frame.top, frame.right - 1, frame.bottom - 1};
  *drawn = drawn_;
  // Cleared so one request paints once, not every frame.
  draw_ = false;
  return true;
}
