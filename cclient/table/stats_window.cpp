/*
 * Keeps the texts the game module gives the table's statistics window and draws them over a
 * background picture, with a Close and a Reset Stats button. Show creates the window on first use
 * and stores the object's pointer in the window, so WndProc can reach it; later calls only refresh
 * and raise the open window. Paint runs from WM_ERASEBKGND: it draws the picture (or grey when
 * there is none), then the summary, then two label-and-value columns. LayOut places each row, and
 * ColumnFits is the test used to choose a font size that both columns fit. WM_DESTROY clears the
 * handles so a later Show builds a new window; the decoded picture is kept until the object is
 * destroyed.
 */
#include "cclient/table/stats_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cclient/base/debug_log.h"
#include "cclient/base/core_access.h"
#include "cclient/widgets/jpeg_file.h"
#include "platform/controls/control_types.h"
#include "platform/text/text.h"
#include "platform/window/activation.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"

namespace {

// Outer window size passed to CreateWindow, caption and border included.
constexpr int32_t kStatsWidth = 300;
constexpr int32_t kStatsHeight = 232;

// Cuts the text to kTextBytes - 1 = 1023 characters plus the terminator; a null text is stored as
// empty.
void Keep(char* out, const char* text) {
  std::snprintf(out, StatsWindow::kTextBytes, "%s", text != nullptr ? text : "");
}

// The black copy goes first so the white face, drawn one pixel up and left of it, covers most of
// it and leaves a shadow edge.
void DrawShadowed(platform::HDC dc, const char* text, platform::RECT shadow, platform::RECT face, uint32_t format) {
  platform::SetTextColor(dc, 0x000000);
  platform::DrawText(dc, text, -1, &shadow, format);
  platform::SetTextColor(dc, 0xFFFFFF);
  platform::DrawText(dc, text, -1, &face, format);
}

// One column of labels and values: the values stand at the column's right edge, and the game
// modules pad each label with blanks to leave them room there. The blanks were counted for a
// narrower face than ours, so a label is placed by its own words: it ends where its blanks end or,
// when its value is wider than its blanks, a blank's width before the value.
struct StatsColumn {
  // Newline-separated texts: line i of labels and line i of values form row i. left and right are
  // the column's client x bounds.
  const char* labels;
  const char* values;
  int32_t left, right;
};

struct StatsLine {
  std::string label;  // without its trailing blanks
  int32_t room = 0;   // pixels between the label's end and the column's right edge
  std::string value;
};

// Gives 0 for empty text or a failed measurement, so an empty value asks for no room.
int32_t TextWidth(platform::HDC dc, const std::string& text) {
  platform::SIZE size{0, 0};
  if (text.empty() || !platform::GetTextExtentPoint32(dc, text.c_str(), static_cast<int32_t>(text.size()), &size)) {
    return 0;
  }
  return size.cx;
}

// Splits on '\n' and drops '\r'. The result always has at least one line: "" gives {""}, and
// "a\r\nb" gives {"a", "b"}.
std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> lines(1);
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '\n') {
      lines.emplace_back();
    } else if (*c != '\r') {
      lines.back() += *c;
    }
  }
  return lines;
}

// The lines of a column laid out in the font selected into `dc`.
std::vector<StatsLine> LayOut(platform::HDC dc, const StatsColumn& column) {
  const std::vector<std::string> labels = Lines(column.labels);
  const std::vector<std::string> values = Lines(column.values);
  const int32_t blank = TextWidth(dc, " ");
  // One row for each line of the longer text; the shorter side contributes empty strings.
  std::vector<StatsLine> lines(std::max(labels.size(), values.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    StatsLine& line = lines[i];
    const std::string label = i < labels.size() ? labels[i] : std::string();
    line.value = i < values.size() ? values[i] : std::string();
    // A label made only of blanks gives npos from find_last_not_of; npos + 1 wraps to 0, so the
    // label becomes empty.
    line.label = label.substr(0, label.find_last_not_of(' ') + 1);
    const int32_t blanks = TextWidth(dc, label) - TextWidth(dc, line.label);
    const int32_t value = TextWidth(dc, line.value);
    // Example: label "Hands    " with 4-pixel blanks gives blanks = 16. A value "120" 20 pixels
    // wide needs 20 + 4 = 24, so room = max(16, 24) = 24. The label then ends 24 pixels short of
    // the right edge.
    line.room = value > 0 ? std::max(blanks, value + blank) : blanks;
  }
  return lines;
}

// Fails when any row's label plus its room, or any value alone, is wider than the column in the
// font now selected into dc.
bool ColumnFits(platform::HDC dc, const StatsColumn& column) {
  for (const StatsLine& line : LayOut(dc, column)) {
    if (TextWidth(dc, line.label) + line.room > column.right - column.left) return false;
    if (TextWidth(dc, line.value) > column.right - column.left) return false;
  }
  return true;
}

// Labels in black, values in white over a black shadow one pixel down and right, from y 40.
void DrawColumn(platform::HDC dc, const StatsColumn& column) {
  platform::TEXTMETRIC metrics{};
  // Without metrics there is no line height, so nothing is drawn.
  if (!platform::GetTextMetrics(dc, &metrics)) return;
  const uint32_t format = platform::DT_RIGHT | platform::DT_SINGLELINE | platform::DT_TOP;
  // Rows start at 40, just under the summary band, which ends at 37.
  int32_t y = 40;
  for (const StatsLine& line : LayOut(dc, column)) {
    platform::SetTextColor(dc, 0x000000);
    // The label's rectangle ends room pixels before the column edge; right alignment puts its last
    // letter there.
    platform::RECT label{column.left, y, column.right - line.room, y + metrics.tmHeight};
    platform::DrawText(dc, line.label.c_str(), -1, &label, format);
    DrawShadowed(dc, line.value.c_str(), platform::RECT{column.left + 1, y + 1, column.right + 1, y + metrics.tmHeight + 1},
                 platform::RECT{column.left, y, column.right, y + metrics.tmHeight}, format);
    y += metrics.tmHeight;
  }
}

}  // namespace

StatsWindow::StatsWindow() = default;

// The window's pointer to this object is cleared before DestroyWindow, so the WM_DESTROY it sends
// reaches DefWindowProc and does not write into an object being destroyed.
StatsWindow::~StatsWindow() {
  if (window_ != nullptr) {
    const platform::HWND window = window_;
    window_ = nullptr;
    (void)platform::SetWindowLongPtr(window, platform::GWLP_USERDATA, 0);
    platform::DestroyWindow(window);
  }
  FreeDecodedImage(&picture_);
}

// Each text is copied; the caller's buffers need not outlive the call.
void StatsWindow::SetTexts(const char* title, const char* summary, const char* labels_1, const char* values_1,
                           const char* labels_2, const char* values_2) {
  char new_title[kTextBytes];
  Keep(new_title, title);
  // The caption is set again only when the cut title differs from the kept one.
  if (std::strcmp(new_title, title_) != 0) {
    std::memcpy(title_, new_title, sizeof title_);
    if (window_ != nullptr) platform::SetWindowText(window_, title_);
  }
  // The other texts are always replaced; the next paint of an open window shows them.
  Keep(summary_, summary);
  Keep(labels_1_, labels_1);
  Keep(values_1_, values_1);
  Keep(labels_2_, labels_2);
  Keep(values_2_, values_2);
  if (window_ != nullptr) platform::InvalidateRect(window_, nullptr, true);
}

void StatsWindow::LoadPicture() {
  // The picture is read once for the window's life, however often the window is opened.
  if (picture_tried_) return;
  // Set before decoding, so a missing or rejected file is not read again on later opens.
  picture_tried_ = true;
  const char* error = DecodeJpegFile("statswin.a", &picture_width_, &picture_height_, &picture_depth_, &picture_);
  if (error != nullptr) {
    DebugLog_Write("Unable to load stats background JPEG (%s).\n", error);
    return;
  }
  // A 24-bit DIB pads each row to a multiple of 4 bytes. With a width divisible by 4, width * 3
  // bytes is already such a multiple (300 pixels give 900 bytes), so the packed decoded rows can
  // be passed unchanged.
  if (picture_width_ % 4 != 0 || picture_depth_ != 24) {
    FreeDecodedImage(&picture_);
    DebugLog_Write("Invalid stats background JPEG width or depth.\n");
    return;
  }
  // Swaps red and blue in all width * height pixels, to match the blue-first byte order of 24-bit
  // BI_RGB bitmaps.
  SwapRedBlue(picture_, picture_width_ * picture_height_);
}

void StatsWindow::Show(platform::HINSTANCE instance, platform::HWND parent) {
  // An open window is refreshed and raised instead of being created a second time.
  if (window_ != nullptr) {
    platform::SetWindowText(window_, title_);
    platform::InvalidateRect(window_, nullptr, true);
    platform::SetForegroundWindow(window_);
    return;
  }
  LoadPicture();
  platform::WNDCLASS window_class;
  window_class.style = platform::CS_HREDRAW | platform::CS_VREDRAW;
  window_class.lpfnWndProc = &StatsWindow::WndProc;
  window_class.hInstance = instance;
  window_class.hCursor = platform::LoadCursor(nullptr, platform::IDC_ARROW);
  window_class.hbrBackground = platform::GetSysColorBrush(platform::COLOR_WINDOW);
  window_class.lpszClassName = kStatsWindowClassName;
  (void)platform::RegisterClass(&window_class);
  window_ = platform::CreateWindow(kStatsWindowClassName, title_, platform::WS_CAPTION | platform::WS_SYSMENU, 0, 0,
                                   kStatsWidth, kStatsHeight, parent, nullptr, instance, nullptr);
  // On failure window_ stays null, so the next Show tries again.
  if (window_ == nullptr) return;
  // The window's procedure finds this object through the window.
  (void)platform::SetWindowLongPtr(window_, platform::GWLP_USERDATA, reinterpret_cast<platform::LONG_PTR>(this));
  // The button ids travel in the HMENU argument and come back as the LOWORD of WM_COMMAND.
  close_button_ = platform::CreateWindow(platform::WC_BUTTON, "Close", platform::WS_CHILD | platform::WS_VISIBLE,
                                         200, 175, 64, 20, window_,
                                         reinterpret_cast<platform::HMENU>(static_cast<uintptr_t>(kStatsCloseButton)),
                                         instance, nullptr);
  reset_button_ = platform::CreateWindow(
      platform::WC_BUTTON, "Reset Stats", platform::WS_CHILD | platform::WS_VISIBLE, 20, 175, 96, 20, window_,
      reinterpret_cast<platform::HMENU>(static_cast<uintptr_t>(kStatsResetButton)), instance, nullptr);
  platform::ShowWindow(window_, platform::SW_SHOW);
  platform::UpdateWindow(window_);
}

// Called with the erase DC, so the background, summary and columns all repaint on every
// invalidation.
void StatsWindow::Paint(platform::HDC dc) {
  platform::SetBkMode(dc, platform::TRANSPARENT);
  if (picture_ != nullptr) {
    platform::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture_width_;
    info.bmiHeader.biHeight = -picture_height_;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = platform::BI_RGB;
    // Drawn unscaled at the client's top-left corner; the rows come from picture_ in the top-down
    // order set above.
    platform::SetDIBitsToDevice(dc, 0, 0, static_cast<uint32_t>(picture_width_),
                                static_cast<uint32_t>(picture_height_), 0, 0, 0,
                                static_cast<uint32_t>(picture_height_), picture_, &info, platform::DIB_RGB_COLORS);
  } else {
    platform::RECT client{0, 0, 0, 0};
    platform::GetClientRect(window_, &client);
    // Without a usable picture, the whole client area is filled with the stock grey brush.
    platform::FillRect(dc, &client, static_cast<platform::HBRUSH>(platform::GetStockObject(platform::GRAY_BRUSH)));
  }
  font_.SetFont(Main_GetPanelTitleFont());
  // The DC's previous font is kept so it can be put back after all drawing.
  const platform::HFONT old_font = font_.font() != nullptr ? platform::SelectObject(dc, font_.font()) : nullptr;
  font_.SelectFor(dc, summary_, -1, 292);
  // The shadow band lies one pixel right of and below the face band, both 292 pixels wide and
  // centred.
  DrawShadowed(dc, summary_, platform::RECT{0, 6, 292, 38}, platform::RECT{-1, 5, 291, 37}, platform::DT_CENTER);
  // Both columns share the largest size in which every line of each fits.
  const StatsColumn left{labels_1_, values_1_, 0, 146};
  // The columns span 0 to 146 and 150 to 292, leaving a 4-pixel gap between them.
  const StatsColumn right{labels_2_, values_2_, 150, 292};
  font_.SelectWhere(dc, [&] { return ColumnFits(dc, left) && ColumnFits(dc, right); });
  DrawColumn(dc, left);
  DrawColumn(dc, right);
  if (old_font != nullptr) platform::SelectObject(dc, old_font);
}

platform::LRESULT StatsWindow::WndProc(platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM lParam) {
  // Messages that arrive before Show stores the pointer, or after it is cleared, go to
  // DefWindowProc.
  auto* stats = reinterpret_cast<StatsWindow*>(platform::GetWindowLongPtr(hwnd, platform::GWLP_USERDATA));
  if (stats == nullptr) return platform::DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    // The handles are cleared so Show creates a new window next time; the picture and texts stay.
    case platform::WM_DESTROY:
      (void)platform::SetWindowLongPtr(hwnd, platform::GWLP_USERDATA, 0);
      stats->window_ = nullptr;
      stats->close_button_ = nullptr;
      stats->reset_button_ = nullptr;
      return 0;
    case platform::WM_ERASEBKGND:
      // The returned 0 follows the WM_ERASEBKGND convention, although Paint has already covered
      // the client area.
      stats->Paint(reinterpret_cast<platform::HDC>(wParam));
      return 0;
    case platform::WM_COMMAND: {
      const int id = platform::LOWORD(wParam);
      if (id == kStatsCloseButton) {
        platform::DestroyWindow(hwnd);
      } else if (id == kStatsResetButton) {
        // The values vanish at once. The labels stay until the game module sends new texts after
        // it reads reset_requested.
        stats->values_1_[0] = '\0';
        stats->values_2_[0] = '\0';
        platform::InvalidateRect(hwnd, nullptr, true);
        stats->reset_requested = 1;
      }
      return 0;
    }
    default:
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
  }
}
