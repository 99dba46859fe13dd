/*
 * Shows a top-level "Complete Prize Table" window holding a single-column report list view of text
 * rows. The list keeps no text of its own: every item is inserted as a text callback, and
 * WindowProc answers LVN_GETDISPINFO from the rows_ strings. The window finds its object through
 * GWLP_USERDATA, and Forget clears that link before or during destruction, so later messages fall
 * to DefWindowProc. Open must come before SetRows, because rows given while no window is open are
 * dropped.
 */
#include "cclient/lobby/prize_pool_window.h"

#include <cstdio>

#include "platform/controls/control_messages.h"
#include "platform/controls/control_types.h"
#include "platform/draw/gdi.h"
#include "platform/window/activation.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

constexpr const char* kClassName = "PrizePoolWindow";

// The window's object is found through the window (set while the object holds the window).
LRESULT PrizePoolProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Messages that arrive before Open stores the object pointer (such as WM_CREATE) find zero here
  // and get default handling.
  if (auto* window = reinterpret_cast<PrizePoolWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA))) {
    return window->WindowProc(hwnd, message, wparam, lparam);
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// The window leaves its object: no later message reaches it.
void Forget(HWND window) { (void)SetWindowLongPtr(window, GWLP_USERDATA, 0); }

}  // namespace

// Returns true when the insert fails, the reverse sense of ListView_SetColumn below.
bool ListView_AddColumnFailed(HWND list, int index, const char* title, int width) {
  LVCOLUMN column;
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = LVCFMT_CENTER;
  column.cx = width;
  column.pszText = title;
  column.iSubItem = index;
  return platform::ListView_InsertColumn(list, index, &column) < 0;
}

bool ListView_SetColumn(HWND list, int index, const char* title, int width) {
  LVCOLUMN column;
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = LVCFMT_CENTER;
  column.cx = width;
  column.pszText = title;
  column.iSubItem = index;
  return platform::ListView_SetColumn(list, index, &column);
}

// The item's lParam is set to its own index; with `selected` the row is also selected and focused.
void ListView_AddRow(HWND list, bool selected, const char* text, int index) {
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = index;
  item.pszText = const_cast<char*>(text);
  item.lParam = index;
  if (selected) {
    item.mask |= LVIF_STATE;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  }
  (void)ListView_InsertItem(list, &item);
}

void PrizePoolWindow::Open(HINSTANCE instance, HWND parent, int32_t x, int32_t y) {
  // Only one window per object: a second Open while the first is open does nothing.
  if (window_ != nullptr) return;
  WNDCLASS window_class{};
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = PrizePoolProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  window_class.lpszClassName = kClassName;
  (void)RegisterClass(&window_class);
  window_ = CreateWindow(kClassName, "Complete Prize Table", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, x, y,
                         300, 300, parent, nullptr, instance, nullptr);
  if (window_ == nullptr) return;
  (void)SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  list_ = CreateWindow(WC_LISTVIEW, "",
                       WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER |
                           LVS_SHOWSELALWAYS,
                       0, 0, 295, 275, window_, nullptr, instance, nullptr);
  // Without the list the window is useless. window_ is cleared and the link dropped before
  // DestroyWindow, so the resulting WM_DESTROY does not reach WindowProc.
  if (list_ == nullptr) {
    HWND made = window_;
    window_ = nullptr;
    Forget(made);
    DestroyWindow(made);
    return;
  }
  (void)ListView_AddColumnFailed(list_, 0, "Prize Pool Info", 260);
  FillRows();
}

void PrizePoolWindow::FillRows() {
  (void)ListView_DeleteAllItems(list_);
  // Each row is inserted with LPSTR_TEXTCALLBACK, so the list asks for the text through
  // LVN_GETDISPINFO each time it draws.
  for (size_t i = 0; i < rows_.size(); ++i) ListView_AddRow(list_, false, LPSTR_TEXTCALLBACK, static_cast<int>(i));
}

void PrizePoolWindow::SetRows(std::vector<std::string>* rows) {
  // With a null vector or no open window nothing is taken, and the caller keeps its strings.
  if (rows == nullptr || window_ == nullptr) return;
  rows_ = std::move(*rows);
  // Clearing leaves the caller's vector empty whatever state the move left it in.
  rows->clear();
  FillRows();
}

void PrizePoolWindow::Destroy() {
  if (window_ != nullptr) {
    // Handles are cleared before the link is dropped and the window destroyed, so the object is
    // closed even though WM_DESTROY never reaches it.
    HWND gone = window_;
    window_ = nullptr;
    list_ = nullptr;
    Forget(gone);
    DestroyWindow(gone);
  }
  rows_.clear();
}

LRESULT PrizePoolWindow::WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // Reached when the user closes the window; dropping the handles lets a later Open create a new
    // one, while rows_ is kept.
    case WM_DESTROY:
      Forget(hwnd);
      window_ = nullptr;
      list_ = nullptr;
      return 0;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header == nullptr || header->code != LVN_GETDISPINFO || header->hwndFrom != list_) break;
      const NMLVDISPINFO* info = reinterpret_cast<const NMLVDISPINFO*>(lparam);
      char* out = info->item.pszText;
      const int size = info->item.cchTextMax;
      // Without a text buffer from the list there is nothing to fill.
      if (out == nullptr || size <= 0) return 0;
      const int row = info->item.iItem;
      // Rows out of range and any subitem other than column 0 get an empty string.
      const bool inside = row >= 0 && static_cast<size_t>(row) < rows_.size() && info->item.iSubItem == 0;
      // snprintf cuts long rows to the list's buffer size (cchTextMax) and always terminates the
      // text.
      std::snprintf(out, static_cast<size_t>(size), "%s", inside ? rows_[static_cast<size_t>(row)].c_str() : "");
      return 0;
    }
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}
