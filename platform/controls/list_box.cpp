/*
 * Implements the LISTBOX window class: a column of texts with at most one selected row, kept in a
 * ListItems, with an optional InnerScrollBar and a height trimmed to whole rows. Program requests
 * arrive as LB_* messages in HandleListMessage, and user input arrives as mouse, key and wheel
 * messages in Handle; both end in Changed, which clamps the top row, updates the bar and repaints.
 * selected_ and top_ are row indices shared by input, drawing and the messages. Only UserSelect
 * sends LBN_SELCHANGE, and because notices can run parent code, steps after SetFocus check
 * alive().
 */
#include "platform/controls/list_box.h"

#include <algorithm>

#include "platform/controls/control_base.h"
#include "platform/controls/control_look.h"
#include "platform/controls/list_items.h"
#include "platform/controls/list_navigation.h"
#include "platform/controls/scroll_bar.h"

namespace platform::controls {

namespace {

// Gap in pixels between a row's left edge and its text.
constexpr int kPadding = 2;

class ListBox : public ControlBase {
 public:
  // The creation height becomes the first asked height. The scroll bar exists only with
  // WS_VSCROLL, and its flag comes from LBS_DISABLENOSCROLL.
  ListBox(HWND hwnd, const CREATESTRUCT& create) : ControlBase(hwnd), asked_height_(create.cy) {
    if ((create.style & WS_VSCROLL) != 0) {
      scroll_bar_.Create(hwnd, (create.style & LBS_DISABLENOSCROLL) != 0);
    }
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT: Paint(); return 0;
      case WM_SIZE:
        // A resize by the program becomes the new asked height. The resize FitWholeRows makes sets
        // fitting_ and is not recorded. Example: asked 100 gets trimmed to 94, and a later font
        // change still fits rows within 100, not within 94.
        if (!fitting_) {
          RECT outer;
          GetWindowRect(hwnd_, &outer);
          asked_height_ = outer.bottom - outer.top;
          FitWholeRows();
        }
        Changed();
        return 0;
      case WM_SETFOCUS:
        Redraw();
        NotifyFocus(LBN_SETFOCUS);
        return 0;
      case WM_KILLFOCUS:
        // Capture is released before the parent hears of the lost focus, so a drag never outlives
        // the focus.
        EndDrag();
        Redraw();
        Notify(LBN_KILLFOCUS);
        return 0;
      case WM_LBUTTONDOWN: OnMouseDown(GET_Y_LPARAM(lParam)); return 0;
      case WM_LBUTTONDBLCLK: OnDoubleClick(GET_Y_LPARAM(lParam)); return 0;
      case WM_MOUSEMOVE:
        // Above the rows RowAt gives top_ - 1, and UserSelect scrolls a dragged-to row into view,
        // so holding the pointer past an edge scrolls one row per move.
        if (dragging_) UserSelect(RowAt(GET_Y_LPARAM(lParam)), false);
        return 0;
      case WM_LBUTTONUP: EndDrag(); return 0;
      // Capture taken away elsewhere ends the drag; there is nothing left to release.
      case WM_CAPTURECHANGED: dragging_ = false; return 0;
      case WM_KEYDOWN: OnKey(static_cast<int>(wParam)); return 0;
      case WM_CHAR: {
        const int row = items_.FindByInitial(selected_, static_cast<char>(wParam));
        if (row >= 0) UserSelect(row, true);
        return 0;
      }
      case WM_MOUSEWHEEL: ScrollTo(top_ + WheelRows(wParam)); return 0;
      case WM_VSCROLL: OnScrollBar(static_cast<int>(LOWORD(wParam))); return 0;
      // Inside a dialog the arrow keys and characters stay with the box instead of moving the
      // focus.
      case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
      default: return HandleListMessage(message, wParam, lParam);
    }
  }

 private:
  // Selection and double-click notices go out only with LBS_NOTIFY; the focus notices always.
  bool NotifiesSelection() const { return (style() & LBS_NOTIFY) != 0; }

  LRESULT HandleListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const int row = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
      case LB_ADDSTRING: {
        const int added = items_.Add(TextArgument(lParam));
        Changed();
        return added;
      }
      case LB_INSERTSTRING: {
        const int inserted = items_.Insert(row, TextArgument(lParam));
        // selected_ is handed to FollowInsert with the index the new item actually got.
        FollowInsert(&selected_, inserted);
        Changed();
        return inserted;
      }
      case LB_DELETESTRING: {
        const int left = items_.Delete(row);
        // A negative result means no row was removed, and then the selection is left as it was.
        if (left >= 0) FollowRemove(&selected_, row);
        Changed();
        return left;
      }
      case LB_RESETCONTENT:
        items_.Reset();
        selected_ = -1;
        top_ = 0;
        Changed();
        return 0;
      case LB_GETCOUNT: return items_.Count();
      case LB_GETCURSEL: return selected_ >= 0 ? selected_ : LB_ERR;
      // A selection set by the program sends no LBN_SELCHANGE. An out-of-range index clears the
      // selection and answers LB_ERR; -1 clears it too and also answers LB_ERR.
      case LB_SETCURSEL:
        if (row != -1 && !items_.Valid(row)) {
          selected_ = -1;
          Redraw();
          return LB_ERR;
        }
        selected_ = row;
        ShowRow(selected_);
        return row == -1 ? LB_ERR : row;
      case LB_GETTEXT: return items_.CopyText(row, reinterpret_cast<char*>(lParam));
      case LB_GETTEXTLEN: return items_.TextLength(row);
      case LB_SETITEMDATA: return items_.SetData(row, lParam) ? LB_OKAY : LB_ERR;
      case LB_GETITEMDATA: return items_.Data(row);
      case LB_GETTOPINDEX: return top_;
      case LB_SETTOPINDEX:
        // Only an existing row can be asked for; ScrollTo leaves the final top to the clamp in
        // Changed.
        if (!items_.Valid(row)) return LB_ERR;
        ScrollTo(row);
        return LB_OKAY;
      case LB_FINDSTRINGEXACT: return items_.FindExact(row, TextArgument(lParam));
      case LB_GETITEMHEIGHT: return RowHeight();
      default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
  }

  // ---- Geometry ------------------------------------------------------------------------------

  int RowHeight() const { return look::RowHeight(FontOrDefault(font_)) - 1; }
  RECT RowsArea() const {
    RECT area = Inside();
    // The scroll bar's width comes off the right; max keeps the area from turning inside out when
    // the box is narrower than the bar.
    area.right = std::max(area.left, area.right - scroll_bar_.Width());
    return area;
  }
  // At least 1, so clamping and paging always have a page, even in a box lower than one row.
  int PageRows() const { return std::max(1, static_cast<int>(RowsArea().bottom - RowsArea().top) / RowHeight()); }
  int RowAt(int y) const {
    // Points above the rows count as the row before top_, and the result is clamped to the items:
    // 0 on an empty list, which UserSelect rejects. Example: top_ 5, rows from y 2, height 15, y
    // 40 gives 5 + 38 / 15 = 7.
    const int offset = y - RowsArea().top;
    const int row = top_ + (offset < 0 ? -1 : offset / RowHeight());
    return std::clamp(row, 0, std::max(0, items_.Count() - 1));
  }

  // Without LBS_NOINTEGRALHEIGHT the box is as tall as whole rows allow within the height it was
  // given, so no row is ever shown cut in half. Follows the font, never grows past that height.
  void FitWholeRows() {
    if ((style() & LBS_NOINTEGRALHEIGHT) != 0 || fitting_) return;
    RECT outer;
    GetWindowRect(hwnd_, &outer);
    const RECT rows = RowsArea();
    // The frame is the part of the outer height that is not row space.
    const int frame = static_cast<int>((outer.bottom - outer.top) - (rows.bottom - rows.top));
    const int row_height = RowHeight();
    // At least one row is kept even when the asked height is smaller. Example: asked 100, frame 4,
    // rows 15 high: 96 / 15 = 6 rows, so wanted is 4 + 90 = 94.
    const int whole_rows = std::max(1, (asked_height_ - frame) / row_height);
    const int wanted = frame + whole_rows * row_height;
    // When the box already has the right height there is no SetWindowPos, so no further WM_SIZE.
    if (wanted == outer.bottom - outer.top) return;
    // The WM_SIZE sent from inside SetWindowPos sees fitting_, so it neither records the trimmed
    // height nor fits again.
    fitting_ = true;
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, wanted, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fitting_ = false;
  }

  void OnFontChanged() override {
    FitWholeRows();
    Changed();
  }

  // ---- Changes -------------------------------------------------------------------------------

  void Changed() {
    // Every change ends here: the top row is clamped for the new count and page, the bar gets the
    // same numbers, and the box repaints.
    top_ = ClampTop(top_, items_.Count(), PageRows());
    scroll_bar_.Update(items_.Count(), PageRows(), top_, Inside());
    Redraw();
  }

  void ScrollTo(int top) {
    top_ = top;
    Changed();
  }

  void ShowRow(int row) {
    top_ = TopShowing(row, top_, PageRows());
    Changed();
  }

  // A selection made by the user; tells the parent when it changed.
  bool UserSelect(int row, bool show) {
    // A row that doesn't exist, or re-choosing the selected row, changes nothing and counts as
    // success.
    if (!items_.Valid(row)) return true;
    if (show || dragging_) ShowRow(row);
    if (row == selected_) return true;
    selected_ = row;
    Redraw();
    // Returns false only when Notify does; without LBS_NOTIFY nothing is sent and the answer is
    // true.
    return !NotifiesSelection() || Notify(LBN_SELCHANGE);
  }

  // ---- Input ---------------------------------------------------------------------------------

  void OnMouseDown(int y) {
    // Taking the focus sends a focus notice whose handler may destroy the box, so alive() is
    // checked before going on.
    if (!focused()) {
      SetFocus(hwnd_);
      if (!alive()) return;
    }
    dragging_ = true;
    // Capture keeps mouse moves and the release coming while the pointer is outside the box.
    SetCapture(hwnd_);
    UserSelect(RowAt(y), false);
  }

  // With CS_DBLCLKS the second click comes here instead of WM_LBUTTONDOWN. It selects like a click
  // but starts no drag, and LBN_DBLCLK follows any LBN_SELCHANGE.
  void OnDoubleClick(int y) {
    const int row = RowAt(y);
    if (!items_.Valid(row)) return;
    if (!UserSelect(row, false)) return;
    if (NotifiesSelection()) Notify(LBN_DBLCLK);
  }

  void EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // Capture is released only if still held, so a new owner of the capture keeps it.
    if (GetCapture() == hwnd_) ReleaseCapture();
  }

  void OnKey(int key) {
    // RowAfterKey gives no row for keys it doesn't handle; a chosen row is scrolled into view.
    if (const std::optional<int> row = RowAfterKey(key, selected_, PageRows(), items_.Count())) UserSelect(*row, true);
  }

  void OnScrollBar(int code) { ScrollTo(scroll_bar_.Scrolled(code, top_, items_.Count(), PageRows())); }

  // ---- Drawing -------------------------------------------------------------------------------

  void Paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    if (dc == nullptr) return;
    const RECT client = Client();
    // A disabled box uses the face colour for its background, shadow for its selection, and grey
    // for its text.
    look::Fill(dc, client, enabled() ? look::Field() : look::Face());
    if (Bordered()) look::SunkenEdge(dc, client);
    const RECT area = RowsArea();
    // Drawing is clipped to the rows area, so texts never paint over the border or the scroll bar.
    const HRGN clip = CreateRectRgnIndirect(&area);
    SelectClipRgn(dc, clip);
    const HFONT font = FontOrDefault(font_);
    const int row_height = RowHeight();
    const int last = std::min(items_.Count(), top_ + PageRows());
    for (int row = top_; row < last; ++row) {
      const int top = area.top + (row - top_) * row_height;
      const RECT box{area.left, top, area.right, top + row_height};
      const bool selected = row == selected_;
      if (selected) look::Fill(dc, box, enabled() ? look::Highlight() : look::Shadow());
      const COLORREF colour = !enabled() ? look::GreyText() : selected ? look::HighlightText() : look::Text();
      look::Label(dc, font, items_.Text(row), RECT{box.left + kPadding, box.top, box.right, box.bottom},
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE, colour);
    }
    if (focused()) {
      // With no selection the focus mark sits on row 0, so even an empty box shows the focus; a
      // mark outside the page falls outside the clip.
      const int row = std::max(selected_, 0);
      const int top = area.top + (row - top_) * row_height;
      look::FocusMark(dc, RECT{area.left, top, area.right, top + row_height},
                      row == selected_ ? look::HighlightText() : look::Text());
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    EndPaint(hwnd_, &paint);
  }

  ListItems items_;
  int selected_ = -1;
  int top_ = 0;
  // True from a press until release, capture loss or focus loss; mouse moves select only then.
  bool dragging_ = false;
  int asked_height_ = 0;  // outer height the program gave; whole rows are fitted within it
  // Set only while FitWholeRows resizes the box, to tell its own WM_SIZE from the program's.
  bool fitting_ = false;
  InnerScrollBar scroll_bar_;
};

}  // namespace

// CS_DBLCLKS makes a quick second click arrive as WM_LBUTTONDBLCLK.
void RegisterListBoxClass() { RegisterControlClass(WC_LISTBOX, ControlProcedure<ListBox>, CS_DBLCLKS); }

}  // namespace platform::controls
