/*
 * Implements the helpers shared by all controls: the border and the inner area, the WM_COMMAND,
 * WM_NOTIFY and focus notices to the parent, the messages every control answers alike, class
 * registration, and copying text into caller buffers. The notice helpers report whether the
 * control outlived the parent's handler. They check both the window and the destroyed_ flag that
 * ControlProcedure sets at WM_NCDESTROY.
 */
#include "platform/controls/control_base.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/control_look.h"
#include "platform/window/message_queue.h"

namespace platform::controls {

bool ControlBase::Bordered() const {
  return (style() & WS_BORDER) != 0 || (GetWindowLongPtr(hwnd_, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
}

RECT ControlBase::Inside() const {
  const RECT area = Client();
  if (!Bordered()) return area;
  // Two pixels come off each side, so a 100 x 20 client leaves {2, 2, 98, 18}.
  return RECT{area.left + 2, area.top + 2, area.right - 2, area.bottom - 2};
}

bool ControlBase::Notify(int code) {
  const HWND parent = GetParent(hwnd_);
  if (parent != nullptr) {
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(id(), code), reinterpret_cast<LPARAM>(hwnd_));
  }
  // The parent may destroy the control inside SendMessage. destroyed_ can still be read because
  // ControlProcedure deletes the state only after the outermost call returns.
  return IsWindow(hwnd_) && !destroyed_;
}

LRESULT ControlBase::NotifyStructure(NMHDR* header, UINT code) {
  // The header is filled even when there is no parent, so the caller's structure is complete
  // either way.
  header->hwndFrom = hwnd_;
  header->idFrom = static_cast<UINT_PTR>(id());
  header->code = code;
  const HWND parent = GetParent(hwnd_);
  if (parent == nullptr) return 0;
  return SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(id()), reinterpret_cast<LPARAM>(header));
}

bool ControlBase::NotifyFocus(int code) {
  const HWND parent = GetParent(hwnd_);
  // The private focus message goes first, so the dialog's bookkeeping runs before any BN_ notice
  // and even when code is 0.
  if (parent != nullptr) SendMessage(parent, kControlFocusMessage, reinterpret_cast<WPARAM>(hwnd_), 0);
  if (!IsWindow(hwnd_) || destroyed_) return false;
  return code == 0 || Notify(code);
}

LRESULT ControlBase::DefaultThenRedraw(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefWindowProc(hwnd_, message, wParam, lParam);
  Redraw();
  return result;
}

bool ControlBase::HandleCommon(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      // The hook runs before any repaint, so a control can work out its sizes from the new font
      // first. A nonzero lParam asks for the repaint.
      OnFontChanged();
      if (lParam != 0) Redraw();
      *result = 0;
      return true;
    case WM_GETFONT:
      *result = reinterpret_cast<LRESULT>(font_);
      return true;
    case WM_ERASEBKGND:
      *result = 1;  // the paint covers the whole control
      return true;
    case WM_ENABLE:
      // Enabling or disabling changes the label colour, so the control repaints.
      Redraw();
      *result = 0;
      return true;
    default:
      return false;
  }
}

void RegisterControlClass(const char* name, WNDPROC procedure, UINT class_style) {
  WNDCLASS window_class;
  window_class.style = class_style;
  window_class.lpfnWndProc = procedure;
  window_class.cbWndExtra = sizeof(LONG_PTR);
  window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
  window_class.lpszClassName = name;
  RegisterClass(&window_class);
}

HFONT FontOrDefault(HFONT font) { return font != nullptr ? font : look::DefaultFont(); }

LRESULT CopyTextOut(const std::string& text, WPARAM size, LPARAM buffer) {
  char* out = reinterpret_cast<char*>(buffer);
  if (out == nullptr || size == 0) return 0;
  // Room is kept for the terminator. With size 5 and text "Hello world", four characters are
  // copied and 4 is returned; size 0 writes nothing.
  const size_t length = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(out, text.data(), length);
  out[length] = 0;
  return static_cast<LRESULT>(length);
}

}  // namespace platform::controls
