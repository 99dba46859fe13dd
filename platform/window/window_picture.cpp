#include "platform/window/window_picture.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace platform::internal {

namespace {

struct ClipRect {
  int32_t left, top, right, bottom;
};

// Where composed rows go: row `row` of the composed picture is row `row - first_row` of `out`.
struct Target {
  Surface* out;
  int32_t first_row;
};

// Copies `source` with its top-left corner at (x, y) of the composed picture, inside `clip`.
void CopyClipped(const Surface& source, int32_t x, int32_t y, const ClipRect& clip, const Target& target) {
  Surface& out = *target.out;
  const int32_t left = std::max({x, clip.left, 0});
  const int32_t top = std::max({y, clip.top, target.first_row});
  const int32_t right = std::min({x + source.width, clip.right, out.width});
  const int32_t bottom = std::min({y + source.height, clip.bottom, target.first_row + out.height});
  if (left >= right || top >= bottom) return;
  const size_t bytes = static_cast<size_t>(right - left) * 3;
  for (int32_t row = top; row < bottom; ++row) {
    std::memcpy(out.Row(row - target.first_row) + static_cast<size_t>(left) * 3,
                source.Row(row - y) + static_cast<size_t>(left - x) * 3, bytes);
  }
}

// Composes the shown children of `window`, whose client area sits at (x, y) of the composed
// picture, clipped to `clip`.
void ComposeChildren(const Window& window, int32_t x, int32_t y, const ClipRect& clip, const Target& target) {
  for (HWND child_handle : window.children) {
    const auto child = FindWindowRecord(child_handle);
    if (!child || !child->visible || !child->surface) continue;
    const int32_t child_x = x + child->rect.left;
    const int32_t child_y = y + child->rect.top;
    const ClipRect child_clip{std::max(clip.left, child_x), std::max(clip.top, child_y),
                              std::min(clip.right, child_x + child->client_width),
                              std::min(clip.bottom, child_y + child->client_height)};
    if (child_clip.left >= child_clip.right || child_clip.top >= child_clip.bottom) continue;
    CopyClipped(*child->surface, child_x, child_y, child_clip, target);
    ComposeChildren(*child, child_x, child_y, child_clip, target);
  }
}

int32_t BandHeight(const Window& window, bool with_menu_band) {
  return (with_menu_band && window.menu_band) ? window.menu_band->height : 0;
}

// Adds the rows [first, end) to the runs (kept in any order until TakeDrawnRows merges them).
void AddRun(std::vector<RowRange>* runs, int32_t first, int32_t end) {
  if (first < end) runs->push_back(RowRange{first, end});
}

// Adds the drawn rows of a picture whose row 0 is row `y` of the composed picture, clipped to the
// rows [clip_top, clip_bottom): the rows [first, end) it reports, block by block, so that two
// areas far apart stay two runs.
void AddDrawnRuns(std::vector<RowRange>* runs, int32_t first, int32_t end, uint64_t blocks, int32_t y,
                  int32_t clip_top, int32_t clip_bottom) {
  constexpr int32_t kBlock = Surface::kDrawnBlockRows;
  for (int32_t b = 0; b < 64; ++b) {
    if ((blocks & (uint64_t{1} << b)) == 0) continue;
    const int32_t from = std::max(first, b * kBlock);
    const int32_t to = b == 63 ? end : std::min(end, (b + 1) * kBlock);
    AddRun(runs, std::max(y + from, clip_top), std::min(y + to, clip_bottom));
  }
}

// Takes the drawn rows of `window`'s picture and of its children's, whose client area sits at row
// `y` of the composed picture, clipped to the rows [clip_top, clip_bottom); `shown` is false under
// a hidden window, whose rows are forgotten without being reported.
void TakeDrawnRowsOf(Window& window, int32_t y, int32_t clip_top, int32_t clip_bottom, bool shown,
                     std::vector<RowRange>* runs) {
  if (window.surface) {
    int32_t first = 0;
    int32_t end = 0;
    uint64_t blocks = 0;
    if (window.surface->TakeDrawnRows(&first, &end, &blocks) && shown) {
      AddDrawnRuns(runs, first, end, blocks, y, clip_top, clip_bottom);
    }
  }
  for (HWND child_handle : window.children) {
    const auto child = FindWindowRecord(child_handle);
    if (!child) continue;
    const int32_t child_y = y + child->rect.top;
    TakeDrawnRowsOf(*child, child_y, std::max(clip_top, child_y),
                    std::min(clip_bottom, child_y + child->client_height), shown && child->visible, runs);
  }
}

}  // namespace

void ComposeWindowPicture(const Window& window, bool with_menu_band, Surface* out) {
  const int32_t width = window.client_width;
  const int32_t height = window.client_height + BandHeight(window, with_menu_band);
  if (out->width != width || out->height != height) {
    out->width = width;
    out->height = height;
    out->pixels.assign(static_cast<size_t>(width) * height * 3, 0);
  }
  ComposeWindowRows(window, with_menu_band, RowRange{0, height}, out);
}

void ComposeWindowRows(const Window& window, bool with_menu_band, RowRange rows, Surface* out) {
  const int32_t band = BandHeight(window, with_menu_band);
  const int32_t width = window.client_width;
  const Target target{out, rows.first};
  const int32_t top = std::max(rows.first, 0);
  const int32_t bottom = rows.end;
  if (band > 0) CopyClipped(*window.menu_band, 0, 0, ClipRect{0, top, width, std::min(bottom, band)}, target);
  if (!window.surface) return;
  const ClipRect client{0, std::max(top, band), width, bottom};
  if (client.top >= client.bottom) return;
  CopyClipped(*window.surface, 0, band, client, target);
  ComposeChildren(window, 0, band, client, target);
}

std::vector<RowRange> TakeDrawnRows(Window& window, bool with_menu_band) {
  const int32_t band = BandHeight(window, with_menu_band);
  std::vector<RowRange> runs;
  if (window.menu_band) {
    int32_t first = 0;
    int32_t end = 0;
    uint64_t blocks = 0;
    if (window.menu_band->TakeDrawnRows(&first, &end, &blocks) && band > 0) {
      AddDrawnRuns(&runs, first, end, blocks, 0, 0, band);
    }
  }
  TakeDrawnRowsOf(window, band, band, band + window.client_height, true, &runs);
  // In order, with runs that overlap or touch made one.
  std::sort(runs.begin(), runs.end(), [](const RowRange& a, const RowRange& b) { return a.first < b.first; });
  std::vector<RowRange> merged;
  for (const RowRange& run : runs) {
    if (!merged.empty() && run.first <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, run.end);
    } else {
      merged.push_back(run);
    }
  }
  return merged;
}

std::optional<RowRange> ChangedRows(const Surface& before, const Surface& after) {
  if (before.width != after.width || before.height != after.height) return RowRange{0, after.height};
  const size_t stride = after.Stride();
  int32_t first = 0;
  while (first < after.height && std::memcmp(before.Row(first), after.Row(first), stride) == 0) ++first;
  if (first == after.height) return std::nullopt;
  int32_t end = after.height;
  while (end > first + 1 && std::memcmp(before.Row(end - 1), after.Row(end - 1), stride) == 0) --end;
  return RowRange{first, end};
}

std::optional<RowRange> KeepChangedRows(int32_t width, RowRange rows,
                                        const std::function<void(RowRange, Surface*)>& compose,
                                        const std::function<bool(int32_t row, const uint8_t* pixels)>& keep) {
  // Rows composed at a time: the scratch picture stays small whatever the size of the windows.
  constexpr int32_t kChunkRows = 64;
  static Surface chunk;
  if (chunk.width != width) chunk = Surface(width, kChunkRows);
  std::optional<RowRange> kept;
  for (int32_t first = std::max(rows.first, 0); first < rows.end; first += kChunkRows) {
    const int32_t end = std::min(first + kChunkRows, rows.end);
    std::memset(chunk.pixels.data(), 0, static_cast<size_t>(end - first) * chunk.Stride());
    compose(RowRange{first, end}, &chunk);
    for (int32_t row = first; row < end; ++row) {
      if (!keep(row, std::as_const(chunk).Row(row - first))) continue;
      if (!kept) kept = RowRange{row, row + 1};
      kept->end = row + 1;
    }
  }
  return kept;
}

}  // namespace platform::internal
