// The name tooltip of a seat under the pointer: when the pointer rests on another player's seat,
// the player's name shows half a second later in a framed box 20 pixels under the pointer; the
// name is taken again every 2 seconds, and the tooltip goes away when the pointer moves or the
// seat empties.
//
// The game calls Hover and Leave from its mouse moves, Update in its update step, Erase in its
// erase pass (which reports the restored frame), MarkIfTouched for each area its erase pass marks,
// and Draw in its draw step. UI thread only.
#pragma once

#include <cstdint>

#include "platform/draw/gdi.h"

// The tooltip's text box for a text measured `width` x `height` with the pointer at (x, y):
// centred under the pointer, at least 3 from the left edge and ending (with its 1-pixel frame) at
// 792 at the most. Returns the box (left, top, left + width, top + height).
platform::RECT SeatTooltip_Place(int32_t mouse_x, int32_t mouse_y, int32_t width, int32_t height);

class SeatTooltip {
 public:
  // The pointer came onto the seat `seat` (the game's own seat number, 0 or more) of the player
  // `name`: the tooltip shows it after half a second.
  void Hover(int32_t seat, const char* name);
  // The pointer left the seat. With `erase`, a tooltip that was showing is erased in the next
  // erase pass.
  void Leave(bool erase);
  // One frame of `seconds`. `seat_taken`: the hovered seat still holds a player, else the tooltip
  // goes away; `name`: the player's name now, taken again every 2 seconds. A tooltip without a
  // place is measured with `font` on `dc` (none yet: not placed) and placed at the pointer.
  void Update(float seconds, bool seat_taken, const char* name, platform::HDC dc, platform::HFONT font,
              int32_t mouse_x, int32_t mouse_y);
  // The erase pass: a tooltip to be erased is restored from `background` (`erased` gets its frame,
  // inclusive; true when something was restored).
  bool Erase(platform::HDC back, platform::HDC background, platform::RECT* erased);
  // An area that was erased or is painted again touches the tooltip: it is drawn again.
  void MarkIfTouched(const platform::RECT& area);
  // The whole picture is drawn again.
  void RequestRedraw() { draw_ = placed_; }
  // Paints the tooltip when it is due and asked for: a frame 2 pixels outside the text box with
  // the context's pen and brush, the name centred in 0x0E0E0E, in the context's font (its text
  // colour is given back). `drawn` gets the frame (inclusive). False when nothing was painted.
  bool Draw(platform::HDC back, platform::RECT* drawn);

  int32_t HoveredSeat() const { return seat_; }
  // The pointer rests on a seat long enough for its tooltip to show.
  bool Showing() const { return seat_ >= 0 && timer_ >= 0; }
  const char* Text() const { return text_; }
  bool Placed() const { return placed_; }

 private:
  int32_t seat_ = -1;
  float timer_ = -0.5f;
  char text_[257] = {};
  bool placed_ = false;
  platform::RECT box_{0, 0, 0, 0};
  platform::RECT drawn_{0, 0, -1, -1};  // the frame last painted, to erase
  bool draw_ = false;
  bool erase_ = false;
};
