/*
 * Keeps a bounded copy of the host's overlay text and carries each change through erase, placement
 * and paint. Update only sets changed_; Erase restores the old box and measures the new one;
 * MarkIfTouched and RequestRedraw set draw_; Draw paints the box and clears draw_.
 */
#include "cclient/games/kit/overlay_text.h"

#include <cstring>

#include "cclient/games/kit/erase_marks.h"
#include "cclient/widgets/table_layout.h"
#include "platform/text/text.h"

platform::RECT OverlayText_Place(int32_t width, int32_t height) {
  // Width 200 and height 200 give left (599 / 2) - 4 = 295 and the box {295, 176, 503, 384}: 8
  // pixels wider and taller than the text.
  const int32_t left = (799 - width) / 2 - 4;
  return platform::RECT{left, 176, left + width + 8, height + 184};
}

void OverlayText::Update(const char* host_text) {
  char text[sizeof text_];
  // A null text is empty, and anything past 127 characters is cut off.
  const size_t length = host_text != nullptr ? strnlen(host_text, kMaxLength) : 0;
  if (length > 0) std::memcpy(text, host_text, length);
  text[length] = '\0';
  // The same text leaves everything as it is.
  if (std::strcmp(text, text_) == 0) return;
  std::memcpy(text_, text, sizeof text);
  length_ = static_cast<int32_t>(length);
  changed_ = true;
}

bool OverlayText::Erase(platform::HDC back, platform::HDC background, platform::HFONT font, platform::RECT* erased) {
  if (!changed_) return false;
  bool restored = false;
  if (!EraseMarks_IsNone(box_)) {
    EraseMarks_Restore(back, background, box_);
    *erased = box_;
    restored = true;
    // The restored box becomes none, so a second Erase does not restore it again.
    box_ = platform::RECT{0, 0, -1, -1};
  }
  changed_ = false;
  draw_ = false;
  // An empty text erases the old box and places no new one.
  if (length_ == 0) return restored;
  platform::HFONT old = platform::SelectObject(back, font);
  platform::RECT measure{0, 0, 0, 0};
  (void)platform::DrawText(back, text_, length_, &measure, platform::DT_CALCRECT);
  (void)platform::SelectObject(back, old);
  const platform::RECT box = OverlayText_Place(measure.right - measure.left, measure.bottom - measure.top);
  // Converted to inclusive edges by taking 1 off right and bottom.
  box_ = platform::RECT{box.left, box.top, box.right - 1, box.bottom - 1};
  draw_ = true;
  return restored;
}

void OverlayText::MarkIfTouched(const platform::RECT& area) {
  if (!EraseMarks_IsNone(box_) && Rect_Overlaps(box_, area)) draw_ = true;
}

bool OverlayText::Draw(platform::HDC back, platform::COLORREF fill, platform::RECT* drawn) {
  const bool paint = draw_ && length_ > 0 && !EraseMarks_IsNone(box_);
  // draw_ is cleared whether or not anything is painted.
  draw_ = false;
  if (!paint) return false;
  // Converted back to exclusive edges for FillRect and DrawText.
  const platform::RECT area{box_.left, box_.top, box_.right + 1, box_.bottom + 1};
  platform::HBRUSH brush = platform::CreateSolidBrush(fill);
  (void)platform::FillRect(back, &area, brush);
  (void)platform::DeleteObject(brush);
  platform::RECT inside{area.left + 4, area.top + 4, area.right - 4, area.bottom - 4};
  (void)platform::DrawText(back, text_, length_, &inside, 0);
  *drawn = box_;
  return true;
}
