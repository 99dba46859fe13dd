/*
 * Runs the three-lamp hole-card check as a timed state machine and repaints only the lamps whose
 * state flipped. Update advances the elapsed time and sets the lamps through SetLamps, which marks
 * changed_ for each lamp that flipped. Erase restores the background under lamps that went dark,
 * Draw blits the lamps that lit and clears every flag, and GetDirtyRect reports Draw's union.
 * Invalidate marks lit lamps under a damaged area again so the next Draw repaints them.
 */
#include "cclient/games/blackjack/check_lights.h"

#include <cmath>

#include "cclient/widgets/dirty_rect_list.h"
#include "cclient/widgets/table_layout.h"

namespace {
// Erase and Draw start each union from this, so a tick that paints no lamp leaves it unchanged.
constexpr platform::RECT kNone{-1, -1, -1, -1};
}

bool CheckLights::Load(const char* file, const platform::POINT positions[kLamps]) {
  // The old picture goes first so a reload keeps nothing stale. The positions are taken even when
  // the load then fails.
  ReleaseBitmapFile(&picture_);
  for (int32_t i = 0; i < kLamps; ++i) positions_[i] = positions[i];
  if (!LoadBitmapFile(file, &picture_)) return false;
  const platform::SIZE size = GetBitmapFileSize(picture_);
  // Each lamp is a third of the picture: a 90-pixel-wide picture gives 30-pixel cells.
  cell_width_ = size.cx / kLamps;
  cell_height_ = size.cy;
  return true;
}

void CheckLights::Release() {
  ReleaseBitmapFile(&picture_);
  cell_width_ = cell_height_ = 0;
}

bool CheckLights::Start(bool dealer_has_blackjack, double delay, double first_phase, double second_phase) {
  // A second Start during a run is refused and leaves the running timings untouched.
  if (running_) return false;
  running_ = true;
  dealer_has_blackjack_ = dealer_has_blackjack;
  delay_ = delay;
  first_phase_ = first_phase;
  second_phase_ = second_phase;
  elapsed_ = 0;
  SetLamps(false, false, false);
  return true;
}

void CheckLights::SetLamps(bool left, bool middle, bool right) {
  const bool wanted[kLamps] = {left, middle, right};
  for (int32_t i = 0; i < kLamps; ++i) {
    // Only flips are marked, so setting the same lamps on every tick schedules no painting.
    if (lit_[i] == wanted[i]) continue;
    lit_[i] = wanted[i];
    changed_[i] = true;
  }
}

void CheckLights::Stop() {
  running_ = false;
  elapsed_ = 0;
  SetLamps(false, false, false);
}

void CheckLights::Update(double seconds) {
  // A zero or negative step changes nothing, not even the phase.
  if (!running_ || seconds <= 0) return;
  elapsed_ += seconds;
  // With delay 0.5 and first phase 1.0, elapsed 0.7 gives in_first 0.2 (blinking), and elapsed 1.6
  // gives in_second 0.1 (result lamp).
  const double in_first = elapsed_ - delay_;
  const double in_second = in_first - first_phase_;
  if (in_first < 0) {
    SetLamps(false, false, false);
  } else if (in_second < 0) {
    // The middle lamp starts lit and changes every blink.
    const bool on = static_cast<int64_t>(std::floor(in_first / kBlinkSeconds)) % 2 == 0;
    SetLamps(false, on, false);
  } else if (in_second < second_phase_) {
    SetLamps(dealer_has_blackjack_, false, !dealer_has_blackjack_);
  } else {
    SetLamps(false, false, false);
    // The run ends by itself after the second phase. The lamps just darkened still need an Erase.
    running_ = false;
  }
}

platform::RECT CheckLights::LampRect(int32_t lamp) const {
  const platform::POINT at = positions_[lamp];
  // Right and bottom are inclusive, hence the minus one.
  return {at.x, at.y, at.x + cell_width_ - 1, at.y + cell_height_ - 1};
}

bool CheckLights::Erase(platform::HDC destination, platform::HDC background, platform::RECT* out) {
  platform::RECT erased = kNone;
  for (int32_t i = 0; i < kLamps; ++i) {
    // Lit lamps keep their flags for Draw. With no picture the cell width is 0, so nothing is
    // erased and the flags stay set.
    if (!changed_[i] || lit_[i] || cell_width_ <= 0) continue;
    const platform::RECT r = LampRect(i);
    platform::BitBlt(destination, r.left, r.top, cell_width_, cell_height_, background, r.left, r.top,
                     platform::SRCCOPY);
    changed_[i] = false;
    Rect_Union(&erased, r);
  }
  if (DirtyRectList::IsEmpty(erased)) return false;
  *out = erased;
  return true;
}

bool CheckLights::NeedsRedraw() const {
  for (int32_t i = 0; i < kLamps; ++i) {
    if (changed_[i] && lit_[i]) return true;
  }
  return false;
}

void CheckLights::Draw(platform::HDC dc) {
  drawn_ = kNone;
  for (int32_t i = 0; i < kLamps; ++i) {
    if (!changed_[i]) continue;
    changed_[i] = false;
    // The flag is cleared for dark lamps too, so Erase must run before Draw in a tick, or a
    // darkened lamp is never restored.
    if (!lit_[i] || picture_.dc == nullptr) continue;
    const platform::RECT r = LampRect(i);
    platform::BitBlt(dc, r.left, r.top, cell_width_, cell_height_, picture_.dc, i * cell_width_, 0,
                     platform::SRCCOPY);
    Rect_Union(&drawn_, r);
  }
}

bool CheckLights::GetDirtyRect(platform::RECT* out) const {
  if (DirtyRectList::IsEmpty(drawn_)) return false;
  *out = drawn_;
  return true;
}

void CheckLights::Invalidate(const platform::RECT& rect) {
  for (int32_t i = 0; i < kLamps; ++i) {
    // Without a picture the lamps have no area, so nothing is marked.
    if (lit_[i] && cell_width_ > 0 && Rect_Overlaps(LampRect(i), rect)) changed_[i] = true;
  }
}
