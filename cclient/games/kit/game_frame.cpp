/*
 * Loads a table picture into a clean background bitmap shared by key, and builds a back buffer of
 * the frame's own that starts as a copy of it. It collects dirty rectangles and copies the back
 * buffer to the window, either whole or rectangle by rectangle. LoadBackground tries the first
 * path, then the built-in one, and swaps in new surfaces only when both contexts were made.
 * Present takes the window context lazily and copies the whole picture whenever that context is
 * newly taken.
 */
#include "cclient/games/kit/game_frame.h"

#include <string>

#include "cclient/base/banner_image_set.h"
#include "cclient/table/table.h"
#include "cclient/widgets/jpeg_file.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

namespace {

// 0 decoded at the right size, 1 did not decode, 2 decoded at another size or depth.
int ReadPicture(const char* path, uint8_t** pixels) {
  int32_t width = 0, height = 0, bits = 0;
  *pixels = nullptr;
  // A null or empty path counts as "did not decode".
  if (path == nullptr || path[0] == '\0') return 1;
  // A non-null return from the decoder, or no pixels, is a failure; any buffer is freed.
  if (DecodeJpegFile(path, &width, &height, &bits, pixels) != nullptr || *pixels == nullptr) {
    FreeDecodedImage(pixels);
    return 1;
  }
  // Only exactly 800 x 560 at 24 bits passes; a 1024 x 768 picture returns 2.
  if (width != GameFrame::kWidth || height != GameFrame::kHeight || bits != 24) {
    FreeDecodedImage(pixels);
    return 2;
  }
  return 0;
}

// A memory context with a bitmap of the frame's size of its own: the back buffer.
bool MakeSurface(BitmapFile* out) {
  out->dc = platform::CreateCompatibleDC(nullptr);
  out->bitmap = platform::CreateCompatibleBitmap(out->dc, GameFrame::kWidth, GameFrame::kHeight);
  // If either handle fails, whatever was made is released.
  if (out->dc == nullptr || out->bitmap == nullptr) {
    ReleaseBitmapFile(out);
    return false;
  }
  platform::SelectObject(out->dc, out->bitmap);
  return true;
}

// The clean table of `path`, shared by every table that shows the same picture (tables only copy
// from it). Null, with why it failed (1 does not decode, 2 another size or depth), when it cannot
// be had.
platform::HBITMAP SharedBackground(const char* path, int* why) {
  *why = 1;
  if (path == nullptr || path[0] == '\0') return nullptr;
  // The key joins a fixed prefix with PictureFileKey(path); the lambda builds the bitmap and sets
  // why whenever AcquireSharedBitmap runs it.
  return AcquireSharedBitmap("table background|" + PictureFileKey(path), [path, why]() -> platform::HBITMAP {
    uint8_t* pixels = nullptr;
    *why = ReadPicture(path, &pixels);
    if (*why != 0) return nullptr;
    SwapRedBlue(pixels, GameFrame::kWidth * GameFrame::kHeight);
    BitmapFile made;
    if (MakeSurface(&made)) {
      platform::BITMAPINFO info{};
      // A negative height makes the bitmap top-down, so the first row of pixels is the top of the
      // table.
      info.bmiHeader = {sizeof(platform::BITMAPINFOHEADER), GameFrame::kWidth, -GameFrame::kHeight, 1, 24,
                        platform::BI_RGB, 0, 0, 0, 0, 0};
      platform::SetDIBitsToDevice(made.dc, 0, 0, GameFrame::kWidth, GameFrame::kHeight, 0, 0, 0, GameFrame::kHeight,
                                  pixels, &info, platform::DIB_RGB_COLORS);
      // Only the temporary context is deleted; the bitmap it filled is returned.
      platform::DeleteDC(made.dc);
    }
    FreeDecodedImage(&pixels);
    return made.bitmap;
  });
}

}  // namespace

GameFrame::~GameFrame() { Release(); }

const char* GameFrame::LoadTableBackground(TableClass* table, int32_t site_entry, const char* builtin) {
  // site keeps the string alive while c_str() is in use.
  const std::string site = GlobalBannerImageSet().GetPath(site_entry);
  if (const char* error = LoadBackground(site.c_str(), builtin)) return error;
  if (table != nullptr) {
    // The table is pointed at the new contexts only after loading succeeded.
    table->SetBackBufferDC(back_.dc);
    table->SetBackgroundDC(background_.dc);
  }
  return nullptr;
}

const char* GameFrame::LoadBackground(const char* first, const char* builtin) {
  int why = 1;
  platform::HBITMAP shared = SharedBackground(first, &why);
  // The built-in picture is tried only when the first fails, so its why picks the message.
  if (shared == nullptr) shared = SharedBackground(builtin, &why);
  if (shared == nullptr) return why == 2 ? "Invalid background image size or depth" : "Unable to load background image";
  BitmapFile back, background;
  background.bitmap = shared;
  background.dc = platform::CreateCompatibleDC(nullptr);
  // Short-circuit: the back buffer is made only when the background context exists.
  const bool made = background.dc != nullptr && MakeSurface(&back);
  if (!made) {
    ReleaseBitmapFile(&back);
    ReleaseBitmapFile(&background);
    return "Unable to load background image";
  }
  platform::SelectObject(background.dc, background.bitmap);
  platform::BitBlt(back.dc, 0, 0, kWidth, kHeight, background.dc, 0, 0, platform::SRCCOPY);
  // The old surfaces are freed only once the new ones are complete, so a failure above keeps them.
  ReleaseBitmapFile(&back_);
  ReleaseBitmapFile(&background_);
  back_ = back;
  background_ = background;
  // The transparent background mode lets text drawn on the back buffer leave the table showing
  // around its glyphs.
  platform::SetBkMode(back_.dc, platform::TRANSPARENT);
  // A new picture forces a whole copy on the next Present.
  redraw_all_ = true;
  return nullptr;
}

void GameFrame::AddDirty(const platform::RECT& rect) {
  dirty_.Add(rect);
  // Once the list has overflowed, the next Present copies the whole picture.
  if (dirty_.Overflowed()) redraw_all_ = true;
}

void GameFrame::ReleaseWindowDC() {
  // ReleaseDC is called only while the window exists, but both handles are cleared either way.
  if (window_dc_ != nullptr && dc_window_ != nullptr && platform::IsWindow(dc_window_)) {
    platform::ReleaseDC(dc_window_, window_dc_);
  }
  window_dc_ = nullptr;
  dc_window_ = nullptr;
}

void GameFrame::Present(platform::HWND window) {
  // The list is dropped, but redraw_all_ stays set.
  if (!HasSurfaces() || window == nullptr || !platform::IsWindow(window)) {
    dirty_.Clear();
    return;
  }
  if (window_dc_ != nullptr && (dc_window_ != window || !platform::IsWindow(dc_window_))) ReleaseWindowDC();
  bool whole = redraw_all_ || dirty_.Overflowed();
  if (window_dc_ == nullptr) {
    window_dc_ = platform::GetDC(window);
    dc_window_ = window;
    // A newly taken context gets a whole copy.
    whole = true;
  }
  // If GetDC fails, the list and flag are kept, so the next call retries.
  if (window_dc_ == nullptr) return;
  // Three rectangles record 3; a whole copy records -1.
  last_copied_ = whole ? -1 : dirty_.Count();
  if (whole) {
    platform::BitBlt(window_dc_, 0, 0, kWidth, kHeight, back_.dc, 0, 0, platform::SRCCOPY);
  } else {
    for (int32_t i = 0; i < dirty_.Count(); ++i) {
      const platform::RECT& r = dirty_[i];
      platform::BitBlt(window_dc_, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, back_.dc, r.left,
                       r.top, platform::SRCCOPY);
    }
    // Only rectangle-by-rectangle copies count toward the largest count.
    if (dirty_.Count() > largest_count_) largest_count_ = dirty_.Count();
  }
  dirty_.Clear();
  redraw_all_ = false;
}

void GameFrame::Release() {
  ReleaseWindowDC();
  ReleaseBitmapFile(&back_);
  ReleaseBitmapFile(&background_);
}
