/*
 * Implements the window class for buttons. ControlProcedure makes one Button per window and passes
 * its messages to Handle, which turns mouse, Space and BM_* messages into a pressed look, a check
 * state and BN_CLICKED notices. Kind reads the style's type bits afresh on each call, and those
 * bits choose both the behaviour and the Paint routine, so BM_SETSTYLE changes a button's kind in
 * place. pushed_ holds the drawn press, while tracking_ and space_down_ record which input began a
 * press, so only its matching release clicks.
 */
#include "platform/controls/button.h"

#include <algorithm>
#include <string>

#include "platform/controls/control_base.h"
#include "platform/controls/control_look.h"
#include "platform/window/input.h"

namespace platform::controls {

namespace {

// Sizes in pixels. The label of both check boxes and radio buttons starts kBoxSize + kLabelGap =
// 17 pixels from the left edge.
constexpr int kBoxSize = 13;    // check box square
constexpr int kRadioSize = 12;  // radio circle
constexpr int kLabelGap = 4;    // between the box and its text

class Button : public ControlBase {
 public:
  // The CREATESTRUCT is ignored: all state starts cleared and the kind comes from the window
  // style.
  Button(HWND hwnd, const CREATESTRUCT&) : ControlBase(hwnd) {}

  // HandleCommon has already answered the font, erase and enable messages before this runs, and
  // messages not listed here go to DefWindowProc.
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT: Paint(); return 0;
      case WM_LBUTTONDOWN: OnMouseDown(); return 0;
      case WM_MOUSEMOVE: OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
      case WM_LBUTTONUP: OnMouseUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
      // Losing the capture ends a mouse press without a click, so a later button-up returns early
      // in OnMouseUp.
      case WM_CAPTURECHANGED:
        tracking_ = false;
        SetPushed(false);
        return 0;
      case WM_KEYDOWN:
        // Group boxes take no keyboard press. Key repeat while Space is held only calls SetPushed
        // again, which does nothing when the state is unchanged.
        if (wParam == static_cast<WPARAM>(VK_SPACE) && !IsGroupBox()) {
          space_down_ = true;
          SetPushed(true);
        }
        return 0;
      case WM_KEYUP:
        // Only a Space press that began here clicks. WM_KILLFOCUS clears space_down_, so releasing
        // Space after the focus has moved does nothing.
        if (wParam == static_cast<WPARAM>(VK_SPACE) && space_down_) {
          space_down_ = false;
          SetPushed(false);
          Click();
        }
        return 0;
      case WM_SETFOCUS:
        Redraw();
        // The dialog's focus bookkeeping always runs. Code 0 skips the BN_SETFOCUS notice for a
        // button without BS_NOTIFY.
        NotifyFocus(NotifiesFocus() ? BN_SETFOCUS : 0);
        return 0;
      case WM_KILLFOCUS:
        space_down_ = false;
        SetPushed(false);
        Redraw();
        if (NotifiesFocus()) Notify(BN_KILLFOCUS);
        return 0;
      case WM_SETTEXT: return DefaultThenRedraw(message, wParam, lParam);
      case WM_GETDLGCODE: return DialogCode();
      case BM_GETCHECK: return checked_ ? BST_CHECKED : BST_UNCHECKED;
      case BM_SETCHECK:
        // Push buttons and group boxes keep no check. Any value other than BST_CHECKED,
        // BST_INDETERMINATE included, clears it.
        if (Kind() != BS_GROUPBOX && !IsPushButton()) {
          checked_ = wParam == BST_CHECKED;
          Redraw();
        }
        return 0;
      case BM_GETSTATE:
        return (checked_ ? BST_CHECKED : 0) | (pushed_ ? BST_PUSHED : 0) | (focused() ? BST_FOCUS : 0);
      case BM_SETSTATE: SetPushed(wParam != 0); return 0;
      // Only the type bits of wParam are used, and SetKind keeps the rest of the style.
      case BM_SETSTYLE: SetKind(static_cast<uint32_t>(wParam) & BS_TYPEMASK); return 0;
      case BM_CLICK:
        // A disabled button ignores BM_CLICK, and Click itself still skips group boxes.
        if (enabled()) Click();
        return 0;
      case BM_GETIMAGE: return reinterpret_cast<LRESULT>(image_);
      case BM_SETIMAGE: {
        // Only bitmaps are accepted. The previous handle is returned to the caller because this
        // control never deletes it.
        if (wParam != IMAGE_BITMAP) return 0;
        const HBITMAP old_image = image_;
        image_ = reinterpret_cast<HBITMAP>(lParam);
        Redraw();
        return reinterpret_cast<LRESULT>(old_image);
      }
      default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
  }

 private:
  // Read from the window style on every call, so a style change takes effect at once.
  uint32_t Kind() const { return style() & BS_TYPEMASK; }
  bool IsPushButton() const { return Kind() == BS_PUSHBUTTON || Kind() == BS_DEFPUSHBUTTON; }
  bool IsGroupBox() const { return Kind() == BS_GROUPBOX; }
  bool IsRadio() const { return Kind() == BS_RADIOBUTTON; }
  // Focus changes reach the parent only from a button made with BS_NOTIFY; the dialog's own
  // bookkeeping (its default button, its remembered focus) hears of them always.
  bool NotifiesFocus() const { return (style() & BS_NOTIFY) != 0; }

  // The buffer is one byte longer than the reported length to hold the terminator. It is then cut
  // to the count GetWindowText actually copied, so the string carries no trailing zero.
  std::string Caption() const {
    const int length = GetWindowTextLength(hwnd_);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(hwnd_, text.data(), length + 1)));
    return text;
  }

  // Tells the dialog manager what kind of control this is; group boxes answer like static text.
  LRESULT DialogCode() const {
    switch (Kind()) {
      case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      case BS_RADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
      case BS_GROUPBOX: return DLGC_STATIC;
      default: return DLGC_BUTTON;
    }
  }

  // Replaces only the type bits and leaves WS_* and other BS_* flags alone. An unchanged kind
  // returns without a repaint.
  void SetKind(uint32_t kind) {
    const uint32_t old_style = style();
    if ((old_style & BS_TYPEMASK) == kind) return;
    SetWindowLongPtr(hwnd_, GWL_STYLE, static_cast<LONG_PTR>((old_style & ~BS_TYPEMASK) | kind));
    Redraw();
  }

  // Repaints only when the state changes, so repeated calls from mouse moves or key repeat cost
  // nothing.
  void SetPushed(bool pushed) {
    if (pushed_ == pushed) return;
    pushed_ = pushed;
    Redraw();
  }

  // Works in client coordinates, and with the capture held the mouse can report negative or
  // too-large positions. For a 75 x 23 client, x = 75 is already outside.
  bool Inside(int x, int y) const {
    const RECT client = Client();
    return x >= 0 && y >= 0 && x < client.right && y < client.bottom;
  }

  // SetFocus can run the parent's focus handlers, which may destroy the button. The alive() check
  // keeps capture and tracking off a window that is gone.
  void OnMouseDown() {
    if (IsGroupBox()) return;
    SetFocus(hwnd_);
    if (!alive()) return;
    tracking_ = true;
    SetCapture(hwnd_);
    SetPushed(true);
  }

  void OnMouseMove(int x, int y) {
    // While tracking, the button looks pushed only while the pointer is over it.
    if (tracking_) SetPushed(Inside(x, y));
  }

  void OnMouseUp(int x, int y) {
    if (!tracking_) return;
    tracking_ = false;
    // The capture is released before Click, so the parent's handler runs without it. A release
    // outside the button ends the press silently.
    if (GetCapture() == hwnd_) ReleaseCapture();
    SetPushed(false);
    if (Inside(x, y)) Click();
  }

  void Click() {
    if (IsGroupBox()) return;
    // An automatic check box flips and repaints before BN_CLICKED, so the parent reads the new
    // state. Other check boxes and radio buttons change checked_ only through BM_SETCHECK.
    if (Kind() == BS_AUTOCHECKBOX) {
      checked_ = !checked_;
      Redraw();
    }
    Notify(BN_CLICKED);
  }

  // ---- Drawing -------------------------------------------------------------------------------

  void Paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    if (dc == nullptr) return;
    const RECT client = Client();
    // WM_ERASEBKGND erases nothing, so the whole client is filled with the face colour first and
    // each kind draws over it. Kinds not listed, BS_DEFPUSHBUTTON included, draw as push buttons.
    look::Fill(dc, client, look::Face());
    switch (Kind()) {
      case BS_GROUPBOX: PaintGroupBox(dc, client); break;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_RADIOBUTTON: PaintCheck(dc, client); break;
      default: PaintPushButton(dc, client); break;
    }
    EndPaint(hwnd_, &paint);
  }

  COLORREF LabelColour() const { return enabled() ? look::Text() : look::GreyText(); }

  void PaintPushButton(HDC dc, const RECT& client) {
    RECT frame = client;
    // The default push button gets an extra dark one-pixel ring, and its edge is drawn one pixel
    // further in.
    if (Kind() == BS_DEFPUSHBUTTON) {
      look::Ring(dc, frame, look::DarkShadow(), look::DarkShadow());
      frame = RECT{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    }
    RECT inside = pushed_ ? look::PushedEdge(dc, frame) : look::RaisedEdge(dc, frame);
    // A pushed face moves its content one pixel right and down.
    if (pushed_) {
      inside.left += 1;
      inside.top += 1;
    }
    // A bitmap button without an image falls back to its caption.
    if ((style() & BS_BITMAP) != 0 && image_ != nullptr) {
      PaintImage(dc, inside);
    } else {
      PaintCaption(dc, inside);
    }
    if (focused()) {
      look::FocusMark(dc, RECT{client.left + 4, client.top + 4, client.right - 4, client.bottom - 4});
    }
  }

  // One centred line; a caption too wide for that (a bitmap button whose picture is missing shows
  // its words instead) breaks between words and is centred as a block.
  void PaintCaption(HDC dc, const RECT& inside) {
    const HFONT font = FontOrDefault(font_);
    const std::string caption = Caption();
    // A caption that fits on one line is drawn single-line and centred both ways.
    if (look::Measure(font, caption).cx <= inside.right - inside.left) {
      look::Label(dc, font, caption, inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE, LabelColour());
      return;
    }
    RECT measured = inside;
    const HFONT old_font = SelectObject(dc, font);
    // DT_CALCRECT only measures. It sets measured to the height of the word-wrapped text at the
    // inside width; the font is selected just for that and then restored.
    DrawText(dc, caption.c_str(), -1, &measured, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old_font);
    const int height = measured.bottom - measured.top;
    RECT text = inside;
    // Centres the block vertically but keeps it inside. With inside top 2, bottom 21 and a
    // 26-pixel block, (2 + 21 - 26) / 2 = -1, so the top stays at 2 and the bottom is cut to 21.
    text.top = std::max(inside.top, (inside.top + inside.bottom - height) / 2);
    text.bottom = std::min(inside.bottom, text.top + height);
    look::Label(dc, font, caption, text, DT_CENTER | DT_WORDBREAK, LabelColour());
  }

  void PaintImage(HDC dc, const RECT& area) {
    BITMAP info{};
    // A handle that GetObject cannot describe draws nothing.
    if (GetObject(image_, sizeof(info), &info) == 0) return;
    const HDC source = CreateCompatibleDC(dc);
    const HBITMAP old_bitmap = SelectObject(source, image_);
    // Centred: a 40-pixel-wide bitmap in a 60-pixel area starts 10 pixels in. A bitmap wider than
    // the area gets a negative offset, and the clip cuts off its sides.
    const int x = area.left + ((area.right - area.left) - info.bmWidth) / 2;
    const int y = area.top + ((area.bottom - area.top) - info.bmHeight) / 2;
    // Only the inside of the edge shows the picture.
    const HRGN clip = CreateRectRgnIndirect(&area);
    SelectClipRgn(dc, clip);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    // The clip is removed from dc before the region is deleted, and the memory DC gets its old
    // bitmap back before DeleteDC.
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    SelectObject(source, old_bitmap);
    DeleteDC(source);
  }

  void PaintCheck(HDC dc, const RECT& client) {
    // Both marks centre on this line. With client top 0 and bottom 17, middle is 8 and the mark's
    // top is 8 - 6 = 2.
    const int middle = (client.top + client.bottom) / 2;
    if (IsRadio()) {
      const int top = middle - kRadioSize / 2;
      // Three discs are layered: a 12-pixel shadow, a 10-pixel field one pixel in, and, when
      // checked, a 4-pixel dot four pixels in.
      look::Disc(dc, client.left, top, kRadioSize, look::Shadow());
      look::Disc(dc, client.left + 1, top + 1, kRadioSize - 2, enabled() ? look::Field() : look::Face());
      if (checked_) look::Disc(dc, client.left + 4, top + 4, kRadioSize - 8, LabelColour());
    } else {
      const int top = middle - kBoxSize / 2;
      const RECT box{client.left, top, client.left + kBoxSize, top + kBoxSize};
      const RECT inside = look::SunkenEdge(dc, box);
      // The field shows the face colour while the box is pressed or disabled.
      look::Fill(dc, inside, enabled() && !pushed_ ? look::Field() : look::Face());
      if (checked_) look::Tick(dc, inside, LabelColour());
    }
    const HFONT font = FontOrDefault(font_);
    const std::string caption = Caption();
    const int text_left = client.left + kBoxSize + kLabelGap;
    RECT text{text_left, client.top, client.right, client.bottom};
    RECT measured = text;
    const HDC measure_dc = dc;
    const HFONT old_font = SelectObject(measure_dc, font);
    // Measures the wrapped text at the text rectangle's width so it can be centred on middle, then
    // cut to the client as in PaintCaption.
    DrawText(measure_dc, caption.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(measure_dc, old_font);
    const int height = measured.bottom - measured.top;
    text.top = std::max(client.top, middle - height / 2);
    text.bottom = std::min(client.bottom, text.top + height);
    look::Label(dc, font, caption, text, DT_LEFT | DT_WORDBREAK, LabelColour());
    if (focused()) {
      // The focus mark hugs the measured text: two pixels wider on each side and one pixel above
      // and below, capped at the client's right and bottom.
      const int right = std::min(client.right, text_left + static_cast<int>(measured.right - measured.left) + 2);
      look::FocusMark(dc, RECT{text_left - 2, text.top - 1, right, std::min(client.bottom, text.bottom + 1)});
    }
  }

  void PaintGroupBox(HDC dc, const RECT& client) {
    const HFONT font = FontOrDefault(font_);
    const std::string caption = Caption();
    const SIZE text = look::Measure(font, caption);
    // The frame's top line runs through the middle of the caption's height, so the caption sits
    // across it.
    const int line_y = client.top + text.cy / 2;
    // An etched frame: a shadow ring with a lit ring one pixel inside it.
    const RECT outer{client.left, line_y, client.right - 1, client.bottom - 1};
    look::Ring(dc, outer, look::Shadow(), look::Shadow());
    look::Ring(dc, RECT{outer.left + 1, outer.top + 1, outer.right + 1, outer.bottom + 1}, look::Light(),
               look::Light());
    look::Ring(dc, outer, look::Shadow(), look::Shadow());
    // Without a caption the frame stays unbroken.
    if (caption.empty()) return;
    // The caption strip starts 6 pixels in, is the text width plus 4 wide, and is capped 6 pixels
    // from the right; filling it breaks the frame line behind the words. With client left 0 and a
    // 50-pixel caption, the strip runs from 6 to 60 and the text starts at 8.
    const RECT label{client.left + 6, client.top, std::min(client.right - 6, client.left + 10 + text.cx),
                     client.top + text.cy};
    look::Fill(dc, label, look::Face());
    look::Label(dc, font, caption, RECT{label.left + 2, label.top, label.right, label.bottom},
                DT_LEFT | DT_SINGLELINE, LabelColour());
  }

  // Changed only by BM_SETCHECK on non-push, non-group buttons and by an automatic check box's
  // click.
  bool checked_ = false;
  bool pushed_ = false;
  // True from a mouse press until the button-up or the loss of the capture.
  bool tracking_ = false;
  // True from a Space press on this button until its release or the loss of focus.
  bool space_down_ = false;
  HBITMAP image_ = nullptr;  // the program's; never deleted here
};

}  // namespace

// Each window of the class gets its Button at WM_CREATE, kept in its extra bytes.
void RegisterButtonClass() { RegisterControlClass(WC_BUTTON, ControlProcedure<Button>, 0); }

}  // namespace platform::controls
