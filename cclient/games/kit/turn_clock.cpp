/*
 * Draws and times the in-turn clock. TurnClock_Face turns the length and the remaining time into
 * "m:ss" text and a bar cut equally from both sides. TurnClock wraps a SoftTimer with a face flag,
 * an erase flag and the hurry warning's state. Draw repaints the face over the restored background
 * while the clock runs, or restores the background once after a stop.
 */
#include "cclient/games/kit/turn_clock.h"

#include <cstdio>

#include "cclient/games/kit/game_log.h"
#include "platform/text/text.h"

TurnClockFace TurnClock_Face(const platform::RECT& clock, double length, double remaining) {
  TurnClockFace face{};
  int32_t minutes = static_cast<int32_t>(remaining / 60);
  if (minutes < 0) minutes = 0;
  // Example: 75.9 s remaining gives 1 minute and 15 seconds, truncated, and the text "1:15".
  int32_t seconds = static_cast<int32_t>(remaining - 60.0 * minutes);
  if (seconds < 0) seconds = 0;
  std::snprintf(face.text, sizeof face.text, "%d:%02d", minutes, seconds);
  const int32_t width = clock.right - clock.left;
  // d is half the elapsed share of the width: width 100, length 20 and remaining 15 give 100 * 5 /
  // 20 * 0.5 = 12.5, truncated to 12, so the bar runs from left + 12 to right - 12.
  const int32_t d = length > 0 ? static_cast<int32_t>(width * (length - remaining) / length * 0.5) : 0;
  face.bar = platform::RECT{clock.left + d, clock.top, clock.right - d, clock.bottom};
  // Near the end d reaches half the width, so the bar is empty and no fill is painted.
  face.has_bar = face.bar.left < face.bar.right;
  return face;
}

bool TurnClock_HurryDue(bool running, double remaining, bool warned, double hurry_seconds) {
  return running && remaining <= hurry_seconds && !warned;
}

bool TurnClock::Start(double seconds, bool warning, GameLog* log) {
  if (seconds < 0) {
    if (log != nullptr) log->Line("in turn timer < 0");
    return false;
  }
  if (!timer_.Start(seconds, log)) return false;
  // A 0-second turn still runs the timer but has no face to draw.
  has_face_ = seconds > 0;
  // warned_ true means no warning is due, so warning false disarms it for this turn.
  warned_ = !warning;
  return true;
}

void TurnClock::Stop() {
  timer_.Stop();
  erase_ = true;
}

bool TurnClock::Countdown(double seconds) {
  if (!timer_.Countdown(seconds)) return false;
  // The clock stops itself at expiry, so Countdown reports the end only once, and it flags the
  // face for erasing.
  timer_.Stop();
  erase_ = true;
  return true;
}

bool TurnClock::Draw(platform::HDC back, platform::HDC background, platform::COLORREF bar_colour,
                     platform::RECT* drawn) {
  // listed is rect_ made inclusive for the caller; the blit still copies the full rectangle back
  // from the background.
  const platform::RECT listed{rect_.left, rect_.top, rect_.right - 1, rect_.bottom - 1};
  auto restore = [&] {
    (void)platform::BitBlt(back, listed.left, listed.top, listed.right - listed.left + 1,
                           listed.bottom - listed.top + 1, background, listed.left, listed.top, platform::SRCCOPY);
  };
  // While running, the background is copied back first each time, so the shrinking bar leaves no
  // trace.
  if (timer_.IsRunning() && has_face_ && timer_.Length() > 0) {
    restore();
    const TurnClockFace face = TurnClock_Face(rect_, timer_.Length(), timer_.Remaining());
    if (face.has_bar) {
      platform::HBRUSH brush = platform::CreateSolidBrush(bar_colour);
      (void)platform::FillRect(back, &face.bar, brush);
      (void)platform::DeleteObject(brush);
    }
    platform::RECT text = rect_;
    (void)platform::DrawText(back, face.text, -1, &text,
                             platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE |
                                 platform::DT_NOCLIP);
    *drawn = listed;
    return true;
  }
  // After a stop there is one restore; then Draw returns false until the next turn.
  if (timer_.IsFree() && erase_) {
    restore();
    erase_ = false;
    *drawn = listed;
    return true;
  }
  return false;
}

bool TurnClock::TakeHurryWarning() {
  if (!TurnClock_HurryDue(timer_.IsRunning(), timer_.Remaining(), warned_, hurry_seconds_)) return false;
  warned_ = true;
  return true;
}
