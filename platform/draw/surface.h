// An exact 24-bit picture: the pixels of bitmaps, memory drawing contexts and each window's
// backing picture. Colours are never converted or dithered, so a colour key compares exact values.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

struct Surface {
  int32_t width = 0;
  int32_t height = 0;
  // Rows top-down, no padding, 3 bytes per pixel in blue, green, red order.
  std::vector<uint8_t> pixels;
  // The rows [drawn_first, drawn_end) were reached for writing (through the non-const Row) since
  // the last TakeDrawnRows: the window core presents only these rows of a window's picture. Write
  // pixels through Row, and read through a const surface, so that reads do not count.
  int32_t drawn_first = std::numeric_limits<int32_t>::max();
  int32_t drawn_end = 0;
  // Which blocks of kDrawnBlockRows rows those were (bit b for rows [16 b, 16 b + 16), the last bit
  // for every row from 1,008 down): two small areas far apart (a window's top strip and bottom
  // corner) are presented as two small runs, not as every row between them.
  static constexpr int32_t kDrawnBlockRows = 16;
  uint64_t drawn_blocks = 0;

  Surface() = default;
  Surface(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 3, 0) {}

  size_t Stride() const { return static_cast<size_t>(width) * 3; }
  uint8_t* Row(int32_t y) {
    drawn_first = std::min(drawn_first, y);
    drawn_end = std::max(drawn_end, y + 1);
    drawn_blocks |= uint64_t{1} << std::min<uint32_t>(static_cast<uint32_t>(y) / kDrawnBlockRows, 63);
    return pixels.data() + static_cast<size_t>(y) * Stride();
  }
  const uint8_t* Row(int32_t y) const { return pixels.data() + static_cast<size_t>(y) * Stride(); }

  // Whether any row was reached for writing since the last TakeDrawnRows.
  bool HasDrawnRows() const { return drawn_first < drawn_end; }
  // Marks every row drawn (the pixels were replaced as a whole).
  void MarkAllDrawn() {
    drawn_first = 0;
    drawn_end = height;
    drawn_blocks = ~uint64_t{0};
  }
  // The drawn rows, clipped to the picture, as [first, end), and their blocks (see drawn_blocks)
  // when `blocks` is given; forgets them. False when no row of the picture was drawn.
  bool TakeDrawnRows(int32_t* first, int32_t* end, uint64_t* blocks = nullptr) {
    *first = std::max(drawn_first, 0);
    *end = std::min(drawn_end, height);
    if (blocks != nullptr) *blocks = drawn_blocks;
    drawn_first = std::numeric_limits<int32_t>::max();
    drawn_end = 0;
    drawn_blocks = 0;
    return *first < *end;
  }
};

}  // namespace platform
