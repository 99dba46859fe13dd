/*
 * Picks a font that makes text fit a width: it selects the given font and, only when that fails
 * the fit test, tries ever smaller copies of it in the device context, one pixel less each step,
 * down to 8. The copies are created on demand, cached by height and deleted when the font changes
 * or on destruction.
 */
#include "cclient/widgets/fitting_font.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kSmallestHeight = 8;

}  // namespace

FittingFont::~FittingFont() { DeleteSmaller(); }

void FittingFont::DeleteSmaller() {
  for (const Smaller& made : smaller_) platform::DeleteObject(made.font);
  smaller_.clear();
}

void FittingFont::SetFont(platform::HFONT font) {
  // Setting the same font again keeps the cached smaller copies.
  if (font == font_) return;
  DeleteSmaller();
  font_ = font;
  // Without a description no smaller copies can be made, so only the given font is ever used.
  has_description_ = font != nullptr && platform::GetObject(font, sizeof described_, &described_) != 0;
}

int32_t FittingFont::WidestLine(platform::HDC dc, const char* text, int32_t length) {
  if (text == nullptr) return 0;
  // A negative length measures up to the terminating NUL.
  const int32_t end = length < 0 ? static_cast<int32_t>(std::strlen(text)) : length;
  int32_t widest = 0;
  int32_t start = 0;
  // `<=` also visits the last line when the text does not end in '\n'. For example, "ab\n"
  // measures "ab" and then an empty line.
  while (start <= end) {
    int32_t stop = start;
    while (stop < end && text[stop] != '\n') ++stop;
    int32_t line_end = stop;
    if (line_end > start && text[line_end - 1] == '\r') --line_end;
    platform::SIZE size{0, 0};
    if (line_end > start && platform::GetTextExtentPoint32(dc, text + start, line_end - start, &size)) {
      widest = std::max(widest, static_cast<int32_t>(size.cx));
    }
    start = stop + 1;
  }
  return widest;
}

platform::HFONT FittingFont::SmallerFont(int32_t height) {
  for (const Smaller& made : smaller_) {
    if (made.height == height) return made.font;
  }
  platform::LOGFONT description = described_;
  // Keeps the sign of lfHeight, so GDI reads the new height the same way, as character or cell
  // height.
  description.lfHeight = described_.lfHeight < 0 ? -height : height;
  const platform::HFONT made = platform::CreateFontIndirect(&description);
  // A failed creation is not cached and is retried on the next call.
  if (made != nullptr) smaller_.push_back({height, made});
  return made;
}

template <typename Fits>
platform::HFONT FittingFont::SelectFitting(platform::HDC dc, Fits fits) {
  if (font_ == nullptr) return nullptr;
  platform::SelectObject(dc, font_);
  if (!has_description_ || fits()) return font_;
  const int32_t given = described_.lfHeight < 0 ? -described_.lfHeight : described_.lfHeight;
  // A height of 0 means the default size, so the search starts from 16.
  const int32_t start = given != 0 ? given : 16;
  platform::HFONT selected = font_;
  // If nothing fits, the 8-pixel font stays selected and is returned.
  for (int32_t height = start - 1; height >= kSmallestHeight; --height) {
    const platform::HFONT smaller = SmallerFont(height);
    if (smaller == nullptr) break;
    platform::SelectObject(dc, smaller);
    selected = smaller;
    if (fits()) break;
  }
  return selected;
}

platform::HFONT FittingFont::SelectFor(platform::HDC dc, const char* text, int32_t length, int32_t width_px) {
  return SelectFitting(dc, [&] { return WidestLine(dc, text, length) <= width_px; });
}

platform::HFONT FittingFont::SelectWhere(platform::HDC dc, const std::function<bool()>& fits) {
  return SelectFitting(dc, fits);
}

platform::HFONT FittingFont::SelectForAll(platform::HDC dc, std::initializer_list<Place> places) {
  return SelectFitting(dc, [&] {
    for (const Place& place : places) {
      if (WidestLine(dc, place.text, -1) > place.width_px) return false;
    }
    return true;
  });
}
