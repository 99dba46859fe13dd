/*
 * Keeps each window's invalid area and paint flags, and turns them into WM_ERASEBKGND and WM_PAINT
 * calls on the window's procedure. InvalidateRect, ValidateRect, GetUpdateRect, UpdateWindow and
 * BeginPaint all work on this state, and only for windows whose queue runs on the calling thread.
 * BeginPaint sends any pending erase first, then marks the whole window valid. Drawing contexts
 * over each window's picture and menu band are created lazily and cached on the window.
 * PresentPictures later hands the changed rows of every visible window to the backend, at most
 * once per interval unless forced.
 */
#include "platform/window/paint.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "platform/draw/gdi.h"
#include "platform/system/clock.h"
#include "platform/window/backend.h"
#include "platform/window/window.h"
#include "platform/window/window_internal.h"
#include "platform/window/window_picture.h"

namespace platform {

using internal::CallProcedure;
using internal::FindWindowRecord;
using internal::Window;

namespace {

// Pictures of windows are shown at most this often while the loop stays busy.
constexpr uint32_t kPresentIntervalMs = 15;
// Tick of the last present. The unsigned difference below stays correct across counter wrap.
uint32_t g_last_present_ms = 0;

// A zero or negative width or height counts as empty.
bool IsEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// The bounding rectangle, so the update area can grow past what was invalidated: {0,0,10,10} and
// {20,20,30,30} give {0,0,30,30}.
RECT Union(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

bool Covers(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Null for an unknown handle or for a window owned by another thread's queue, so the paint calls
// below fail from other threads.
std::shared_ptr<Window> FindOwnWindow(HWND hwnd) {
  auto window = FindWindowRecord(hwnd);
  if (!window || window->queue->thread != std::this_thread::get_id()) return nullptr;
  return window;
}

// The area is clipped to the client first. An area wholly outside it changes nothing, not even the
// erase flag. Once set, the erase flag stays until an erase is sent or the window is validated.
void AddInvalid(Window& window, const RECT& area, bool erase) {
  const RECT client{0, 0, window.client_width, window.client_height};
  const RECT clipped = Intersect(area, client);
  if (IsEmpty(clipped)) return;
  window.update_rect = window.update_pending ? Union(window.update_rect, clipped) : clipped;
  window.update_pending = true;
  window.erase_pending = window.erase_pending || erase;
}

void Validate(Window& window) {
  window.update_pending = false;
  window.erase_pending = false;
  window.update_rect = RECT{0, 0, 0, 0};
}

// Sends the erase message for the invalid area; true when the procedure (or the default) erased.
bool SendErase(const std::shared_ptr<Window>& window) {
  // Cleared before the call, so a BeginPaint made inside the erase handler does not send the erase
  // a second time.
  window->erase_pending = false;
  const HDC dc = internal::WindowDC(*window);
  const LRESULT erased = CallProcedure(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  return erased != 0;
}

// One 1x1 picture shared by every GetDC(nullptr) caller.
Surface& ScreenPicture() {
  static Surface picture(1, 1);
  return picture;
}

}  // namespace

namespace internal {

// Created on first use and kept until ReleaseWindowDCs.
HDC WindowDC(Window& window) {
  if (window.dc == nullptr) window.dc = CreateSurfaceDC(window.surface.get());
  return window.dc;
}

HDC MenuBandDC(Window& window) {
  if (window.band_dc == nullptr && window.menu_band) window.band_dc = CreateSurfaceDC(window.menu_band.get());
  return window.band_dc;
}

void ReleaseWindowDCs(Window& window) {
  if (window.dc != nullptr) DeleteDC(window.dc);
  if (window.band_dc != nullptr) DeleteDC(window.band_dc);
  window.dc = nullptr;
  window.band_dc = nullptr;
}

// Fills the pending update area, or the whole client area when nothing is pending. Returns false
// when the class has no brush or there is no context.
bool EraseWithClassBrush(Window& window, HDC dc) {
  const HBRUSH brush = window.window_class->wc.hbrBackground;
  if (brush == nullptr || dc == nullptr) return false;
  const RECT area = window.update_pending ? window.update_rect : RECT{0, 0, window.client_width, window.client_height};
  FillRect(dc, &area, brush);
  return true;
}

void InvalidateAll(Window& window, bool erase) {
  AddInvalid(window, RECT{0, 0, window.client_width, window.client_height}, erase);
}

// The surface objects are created once and then resized in place. The menu band keeps its surface
// even when band_height later drops to 0. On a size change its pixels become zero rather than
// being kept.
void ResizePictures(Window& window, int32_t band_height) {
  if (!window.surface) window.surface = std::make_unique<Surface>();
  Surface& picture = *window.surface;
  if (picture.width != window.client_width || picture.height != window.client_height) {
    // The picture object stays where it is (drawing contexts point at it); its pixels are
    // replaced, keeping what the old and new sizes share.
    Surface resized(window.client_width, window.client_height);
    const int32_t rows = std::min(picture.height, resized.height);
    // Three bytes per pixel. Going from 100x50 to 80x60 copies 50 rows of 240 bytes each; the rest
    // stays as the new surface has it.
    const size_t bytes = static_cast<size_t>(std::min(picture.width, resized.width)) * 3;
    for (int32_t row = 0; row < rows; ++row) std::memcpy(resized.Row(row), picture.Row(row), bytes);
    picture = std::move(resized);
    picture.MarkAllDrawn();
  }
  if (band_height > 0 || window.menu_band) {
    if (!window.menu_band) window.menu_band = std::make_unique<Surface>();
    Surface& band = *window.menu_band;
    if (band.width != window.client_width || band.height != band_height) {
      band.width = window.client_width;
      band.height = band_height;
      band.pixels.assign(static_cast<size_t>(band.width) * band.height * 3, 0);
      band.MarkAllDrawn();
    }
  }
}

void PaintWindowNow(const std::shared_ptr<Window>& window) {
  if (!window->update_pending || window->destroying) return;
  if (window->erase_pending) {
    SendErase(window);
    // The erase handler may have destroyed the window.
    if (!IsWindow(window->handle)) return;
  }
  window->begin_paint_seen = false;
  CallProcedure(window, WM_PAINT, 0, 0);
  // A procedure that never calls BeginPaint would otherwise be sent WM_PAINT for ever.
  if (IsWindow(window->handle) && !window->begin_paint_seen) Validate(*window);
}

void MarkPictureDirty(Window& window) {
  if (const auto top = TopLevelOf(FindWindowRecord(window.handle))) top->picture_dirty = true;
}

namespace {

}  // namespace

void PresentPictures(bool force) {
  Backend& backend = GetBackend();
  if (!backend.ShowsPictures()) return;
  const uint32_t now = GetTickCount();
  // With the interval at 15 ms, a last present at tick 100 and now at 110 gives 10, so the call is
  // skipped.
  if (!force && static_cast<uint32_t>(now - g_last_present_ms) < kPresentIntervalMs) return;
  g_last_present_ms = now;
  for (HWND hwnd : WindowTable::Get().ZOrder()) {
    const auto window = FindWindowRecord(hwnd);
    if (!window || window->destroying || !window->visible || window->minimized) continue;
    // Taken before the skip check. Skipping only happens when this list is empty, so no drawn rows
    // are lost.
    std::vector<RowRange> drawn = TakeDrawnRows(*window, true);
    // The presented height includes the menu band below the client rows.
    const int32_t height = window->client_height + (window->menu_band ? window->menu_band->height : 0);
    const bool resized = window->presented_width != window->client_width || window->presented_height != height;
    const bool layout = window->picture_dirty || resized;
    window->picture_dirty = false;
    // Nothing drawn and nothing moved: the screen shows this picture already.
    if (!force && !layout && drawn.empty()) continue;
    window->presented_width = window->client_width;
    window->presented_height = height;
    // The backend compares what it is given with what it shows: only rows that differ are sent.
    if (layout || force) drawn = {RowRange{0, height}};
    const Window& composed = *window;
    for (const RowRange& rows : drawn) {
      (void)backend.Present(*window, height, rows, force || resized, [&composed](RowRange part, Surface* out) {
        ComposeWindowRows(composed, true, part, out);
      });
    }
  }
}

}  // namespace internal

// A null rect invalidates the whole client area. Windows that are being destroyed are refused.
bool InvalidateRect(HWND hwnd, const RECT* rect, bool erase) {
  const auto window = FindOwnWindow(hwnd);
  if (!window || window->destroying) return false;
  if (rect == nullptr) {
    internal::InvalidateAll(*window, erase);
  } else {
    AddInvalid(*window, *rect, erase);
  }
  return true;
}

bool ValidateRect(HWND hwnd, const RECT* rect) {
  const auto window = FindOwnWindow(hwnd);
  if (!window) return false;
  // Validation is all or nothing. A rect that covers only part of the update area leaves the whole
  // area invalid.
  if (rect == nullptr || Covers(*rect, window->update_rect)) Validate(*window);
  return true;
}

bool GetUpdateRect(HWND hwnd, RECT* rect, bool erase) {
  const auto window = FindOwnWindow(hwnd);
  if (!window) return false;
  // Gets the empty rectangle when nothing is pending.
  if (rect != nullptr) *rect = window->update_pending ? window->update_rect : RECT{0, 0, 0, 0};
  return window->update_pending;
}

bool UpdateWindow(HWND hwnd) {
  const auto window = FindOwnWindow(hwnd);
  if (!window) return false;
  if (window->update_pending && IsWindowVisible(hwnd)) internal::PaintWindowNow(window);
  return true;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  const auto window = FindOwnWindow(hwnd);
  if (!window || paint == nullptr) return nullptr;
  paint->fErase = false;
  // fErase is true only when an erase was pending and the procedure returned 0 to it.
  if (window->erase_pending) paint->fErase = !SendErase(window);
  // The erase handler may have destroyed the window.
  if (!IsWindow(hwnd)) return nullptr;
  paint->rcPaint = window->update_pending ? window->update_rect : RECT{0, 0, 0, 0};
  paint->hdc = internal::WindowDC(*window);
  // The whole window becomes valid, whatever part rcPaint names.
  Validate(*window);
  window->begin_paint_seen = true;
  return paint->hdc;
}

// Only checks that the window belongs to this thread. Nothing else is undone.
bool EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  return FindOwnWindow(hwnd) != nullptr;
}

HDC GetDC(HWND hwnd) {
  if (hwnd == nullptr) {
    static HDC screen_dc = CreateSurfaceDC(&ScreenPicture());
    return screen_dc;
  }
  const auto window = FindOwnWindow(hwnd);
  if (!window || window->destroying) return nullptr;
  return internal::WindowDC(*window);
}

// The contexts stay cached on their window or are static, so there is nothing to free here.
int ReleaseDC(HWND hwnd, HDC dc) {
  return 1;
}

}  // namespace platform
