// The table host's overlay message as a game table paints it: the game keeps a copy of the host's
// text (at most 127 characters), and when the text changes the old box is restored from the table
// picture and a new box is measured, centred across the table from y 176, filled with the game's
// colour, with the text 4 pixels inside it.
//
// The game calls Update in its update step, Erase in its erase pass (which reports the restored
// box), MarkIfTouched for each area its erase pass marks, and Draw in its draw step. UI thread
// only.
#pragma once

#include <cstdint>

#include "platform/draw/gdi.h"

// The overlay's box for a text measured `width` x `height`: centred across the 800-pixel table
// from y 176, 4 pixels of room on every side. Right and bottom exclusive.
platform::RECT OverlayText_Place(int32_t width, int32_t height);

class OverlayText {
 public:
  static constexpr int32_t kMaxLength = 127;

  // Compares the host's text (`host_text`, may be null for none) with the copy: a change, also to
  // an empty text, asks for the old box to be erased and the new one drawn.
  void Update(const char* host_text);
  // The erase pass: when the text changed, restores the old box from `background` (`erased` gets
  // it, inclusive; true) and measures the new text with `font` on `back` to place the new box.
  bool Erase(platform::HDC back, platform::HDC background, platform::HFONT font, platform::RECT* erased);
  // An area that was erased or is painted again touches the box: the box is drawn again.
  void MarkIfTouched(const platform::RECT& area);
  // The whole picture is drawn again.
  void RequestRedraw() { draw_ = length_ > 0; }
  // Paints the box in `fill` and the text 4 pixels inside it in the context's font and text
  // colour, when asked; `drawn` gets the box (inclusive). False when nothing was painted.
  bool Draw(platform::HDC back, platform::COLORREF fill, platform::RECT* drawn);

  const char* Text() const { return text_; }
  int32_t Length() const { return length_; }
  // The box last placed (inclusive), or none.
  const platform::RECT& Box() const { return box_; }

 private:
  char text_[kMaxLength + 1] = {};
  int32_t length_ = 0;
  bool changed_ = false;
  bool draw_ = false;
  platform::RECT box_{0, 0, -1, -1};
};
