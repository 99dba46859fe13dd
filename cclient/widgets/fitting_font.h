#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/draw/gdi.h"
#include "platform/text/text.h"

// Smaller sizes of one font for texts that are wider than their place in the font's own size. The
// faces that stand in for the fonts the program asks for are wider than those, so a text laid out
// for the font asked for can overflow its rectangle; it is then drawn in the largest smaller size of
// the same face in which it fits, never below 8 pixels.
//
// The given font stays its owner's; the smaller sizes are made when first needed and deleted with
// this object (or when another font is given). UI thread only.
class FittingFont {
 public:
  FittingFont() = default;
  FittingFont(const FittingFont&) = delete;
  FittingFont& operator=(const FittingFont&) = delete;
  ~FittingFont();

  // The font to fit; smaller sizes made of an earlier font are deleted. A null font fits nothing.
  void SetFont(platform::HFONT font);
  platform::HFONT font() const { return font_; }

  // Selects into `dc` the font, or its largest smaller size in which every line of the first `length`
  // characters of `text` (-1: up to its NUL) is at most `width_px` wide, or the smallest size when
  // none is narrow enough. Returns the selected font (null, selecting nothing, without a font).
  platform::HFONT SelectFor(platform::HDC dc, const char* text, int32_t length, int32_t width_px);

  // A text and the width it must fit in.
  struct Place {
    const char* text;
    int32_t width_px;
  };
  // As SelectFor, for the largest size in which every one of the (NUL-ended) texts fits its width,
  // so that texts drawn side by side share one size.
  platform::HFONT SelectForAll(platform::HDC dc, std::initializer_list<Place> places);
  // As SelectFor, for the largest size in which `fits` (which measures in the font selected into
  // `dc` when it is called) answers true.
  platform::HFONT SelectWhere(platform::HDC dc, const std::function<bool()>& fits);

  // The widest line of `text` (lines end at "\n"; a "\r" before it is not counted) in the font
  // selected into `dc`.
  static int32_t WidestLine(platform::HDC dc, const char* text, int32_t length);

 private:
  struct Smaller {
    int32_t height;
    platform::HFONT font;
  };
  platform::HFONT SmallerFont(int32_t height);
  template <typename Fits>
  platform::HFONT SelectFitting(platform::HDC dc, Fits fits);
  void DeleteSmaller();

  platform::HFONT font_ = nullptr;
  platform::LOGFONT described_{};
  bool has_description_ = false;
  std::vector<Smaller> smaller_;
};
