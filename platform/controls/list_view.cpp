/*
 * Implements the LISTVIEW window class in report mode: a header of Columns over Rows whose Cells
 * line up with the columns by index. Each column insert or delete edits every row's cells at the
 * same index, so a row always holds one cell per column. The row states are just two indices,
 * selected_ and focus_row_. SetState and UserSelect compare old against new through ReportChanges,
 * which sends LVN_ITEMCHANGED per row. Callback cells are asked of the parent through
 * LVN_GETDISPINFO on every read, painting included, and since any notice can run parent code that
 * destroys the control, the code checks alive() wherever it goes on after one.
 */
#include "platform/controls/list_view.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/control_base.h"
#include "platform/controls/control_look.h"
#include "platform/controls/list_navigation.h"
#include "platform/controls/scroll_bar.h"

namespace platform::controls {

namespace {

// Gap kept inside each header and cell edge, on both sides.
constexpr int kCellPadding = 4;
// Also the cchTextMax given with each LVN_GETDISPINFO.
constexpr int kTextBufferSize = 512;  // what the parent may write for one callback text

// A header column: title, width in pixels (never negative) and an LVCFMT_* alignment.
struct Column {
  std::string title;
  int width = 0;
  int format = LVCFMT_LEFT;
};

// With callback set the text is asked of the parent and the stored text is not used.
struct Cell {
  std::string text;
  bool callback = false;
};

// cells is indexed by column; param is the LVIF_PARAM value, handed back in notices.
struct Row {
  std::vector<Cell> cells;
  LPARAM param = 0;
};

class ListView : public ControlBase {
 public:
  // The scroll bar always exists; its flag is always off here, where a list box takes it from
  // LBS_DISABLENOSCROLL.
  ListView(HWND hwnd, const CREATESTRUCT&) : ControlBase(hwnd) { scroll_bar_.Create(hwnd, false); }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT: Paint(); return 0;
      case WM_SIZE: Changed(); return 0;
      case WM_SETFOCUS: OnFocus(true); return 0;
      case WM_KILLFOCUS: OnFocus(false); return 0;
      case WM_LBUTTONDOWN: OnMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), false); return 0;
      case WM_LBUTTONDBLCLK: OnMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), true); return 0;
      case WM_MOUSEMOVE: OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
      case WM_LBUTTONUP: OnMouseUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
      // If capture is lost while a header column is held, the press is dropped and no
      // LVN_COLUMNCLICK is sent.
      case WM_CAPTURECHANGED:
        if (pressed_column_ >= 0) {
          pressed_column_ = -1;
          Redraw();
        }
        return 0;
      case WM_KEYDOWN: OnKey(static_cast<int>(wParam)); return 0;
      case WM_MOUSEWHEEL: ScrollTo(top_ + WheelRows(wParam)); return 0;
      case WM_VSCROLL: OnScrollBar(static_cast<int>(LOWORD(wParam))); return 0;
      case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
      default: return HandleListMessage(message, wParam, lParam);
    }
  }

 private:
  LRESULT HandleListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // wParam is the row or column index of each message; for LVM_SETITEMCOUNT it is the count.
    const int index = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
      case LVM_INSERTCOLUMN: return InsertColumn(index, reinterpret_cast<const LVCOLUMN*>(lParam));
      case LVM_SETCOLUMN: return SetColumn(index, reinterpret_cast<const LVCOLUMN*>(lParam)) ? 1 : 0;
      case LVM_DELETECOLUMN: return DeleteColumn(index) ? 1 : 0;
      case LVM_GETCOLUMNWIDTH: return ValidColumn(index) ? columns_[static_cast<size_t>(index)].width : 0;
      case LVM_INSERTITEM: return InsertRow(reinterpret_cast<const LVITEM*>(lParam));
      case LVM_DELETEITEM: return DeleteRow(index) ? 1 : 0;
      case LVM_DELETEALLITEMS:
        rows_.clear();
        selected_ = -1;
        focus_row_ = -1;
        top_ = 0;
        Changed();
        return 1;
      case LVM_GETITEMCOUNT: return RowCount();
      case LVM_SETITEMCOUNT: SetRowCount(index); return 1;
      case LVM_SETITEMSTATE: return SetState(index, reinterpret_cast<const LVITEM*>(lParam)) ? 1 : 0;
      // lParam is the mask of state bits asked for.
      case LVM_GETITEMSTATE: return static_cast<LRESULT>(StateOf(index) & static_cast<UINT>(lParam));
      case LVM_GETNEXTITEM: return NextRow(index, static_cast<UINT>(lParam));
      case LVM_ENSUREVISIBLE:
        if (!ValidRow(index)) return 0;
        ShowRow(index);
        return 1;
      case LVM_GETTOPINDEX: return top_;
      case LVM_GETITEMTEXT: return GetText(index, reinterpret_cast<LVITEM*>(lParam));
      case LVM_SETITEMTEXT: return SetText(index, reinterpret_cast<const LVITEM*>(lParam)) ? 1 : 0;
      case LVM_GETCOUNTPERPAGE: return PageRows();
      case LVM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        // The rect follows the scroll position, so a row above top_ gets a rect above the rows
        // area; visibility is not checked.
        if (rect == nullptr || !ValidRow(index)) return 0;
        const RECT area = RowsArea();
        const int top = area.top + (index - top_) * RowHeight();
        *rect = RECT{area.left, top, area.right, top + RowHeight()};
        return 1;
      }
      default: return DefWindowProc(hwnd_, message, wParam, lParam);
    }
  }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }
  bool ValidColumn(int column) const { return column >= 0 && column < ColumnCount(); }

  // ---- Columns -------------------------------------------------------------------------------

  static void ApplyColumn(Column* column, const LVCOLUMN& description) {
    // Only the members named in mask change; a negative width becomes 0 and a null title becomes
    // empty.
    if ((description.mask & LVCF_FMT) != 0) column->format = description.fmt;
    if ((description.mask & LVCF_WIDTH) != 0) column->width = std::max(0, description.cx);
    if ((description.mask & LVCF_TEXT) != 0) column->title = description.pszText != nullptr ? description.pszText : "";
  }

  LRESULT InsertColumn(int index, const LVCOLUMN* description) {
    if (description == nullptr || index < 0) return -1;
    // An index past the end appends. Example: with two columns, index 5 inserts at 2 and returns
    // 2.
    index = std::min(index, ColumnCount());
    Column column;
    ApplyColumn(&column, *description);
    columns_.insert(columns_.begin() + index, std::move(column));
    // Every row gets an empty cell at the same place, so cells keep lining up with the columns.
    for (Row& row : rows_) row.cells.insert(row.cells.begin() + index, Cell{});
    Redraw();
    return index;
  }

  bool SetColumn(int index, const LVCOLUMN* description) {
    if (description == nullptr || !ValidColumn(index)) return false;
    ApplyColumn(&columns_[static_cast<size_t>(index)], *description);
    Redraw();
    return true;
  }

  bool DeleteColumn(int index) {
    if (!ValidColumn(index)) return false;
    columns_.erase(columns_.begin() + index);
    // Each row loses the cell of that column, keeping row lengths equal to the column count.
    for (Row& row : rows_) row.cells.erase(row.cells.begin() + index);
    Redraw();
    return true;
  }

  // ---- Rows ----------------------------------------------------------------------------------

  static Cell CellFrom(const char* text) {
    // LPSTR_TEXTCALLBACK is compared by pointer value and never read; null becomes an empty text.
    if (text == LPSTR_TEXTCALLBACK) return Cell{"", true};
    return Cell{text != nullptr ? text : "", false};
  }

  LRESULT InsertRow(const LVITEM* item) {
    // Only a whole row can be inserted: iSubItem must be 0.
    if (item == nullptr || item->iSubItem != 0) return -1;
    // Positions are clamped: with 3 rows, iItem 10 appends at 3 and -2 inserts at 0.
    const int index = std::clamp(item->iItem, 0, RowCount());
    Row row;
    row.cells.resize(columns_.size());
    // The item's text fills column 0 only, and is dropped while there are no columns.
    if ((item->mask & LVIF_TEXT) != 0 && !row.cells.empty()) row.cells[0] = CellFrom(item->pszText);
    if ((item->mask & LVIF_PARAM) != 0) row.param = item->lParam;
    rows_.insert(rows_.begin() + index, std::move(row));
    FollowInsert(&selected_, index);
    FollowInsert(&focus_row_, index);
    Changed();
    // States are applied only after the row is in place and the indices have followed the insert.
    // SetState's notice may destroy the control, so -1 is returned then.
    if ((item->mask & LVIF_STATE) != 0) SetState(index, item);
    return alive() ? index : -1;
  }

  bool DeleteRow(int index) {
    if (!ValidRow(index)) return false;
    rows_.erase(rows_.begin() + index);
    FollowRemove(&selected_, index);
    FollowRemove(&focus_row_, index);
    Changed();
    return true;
  }

  void SetRowCount(int count) {
    count = std::max(0, count);
    Row row;
    // Rows added by a count are callback cells, one per column; rows that stay keep their texts
    // and params.
    row.cells.assign(columns_.size(), Cell{"", true});
    rows_.resize(static_cast<size_t>(count), row);
    // A selection or focus on a row cut off is cleared without LVN_ITEMCHANGED.
    if (selected_ >= count) selected_ = -1;
    if (focus_row_ >= count) focus_row_ = -1;
    Changed();
  }

  UINT StateOf(int row) const {
    if (!ValidRow(row)) return 0;
    // State comes from the two indices, so at most one row is selected and at most one focused.
    return (row == selected_ ? LVIS_SELECTED : 0) | (row == focus_row_ ? LVIS_FOCUSED : 0);
  }

  // Applies LVIS_SELECTED and LVIS_FOCUSED of the item to `row` (-1: every row), telling the
  // parent of every row whose state changed.
  bool SetState(int row, const LVITEM* item) {
    if (item == nullptr || (row != -1 && !ValidRow(row))) return false;
    // The old indices are kept so ReportChanges can tell which rows changed.
    const int old_selected = selected_;
    const int old_focus = focus_row_;
    const auto apply = [&](UINT flag, int* holder) {
      if ((item->stateMask & flag) == 0) return;
      const bool set = (item->state & flag) != 0;
      if (row == -1) {
        // Only one row can hold the flag: clearing it for all clears it; setting it for all is refused.
        if (!set) *holder = -1;
      } else if (set) {
        *holder = row;
      } else if (*holder == row) {
        *holder = -1;
      }
    };
    // Example: selected_ 2 and an item with LVIS_SELECTED in state and stateMask for row 5.
    // selected_ becomes 5, and one notice goes out for row 2 (selected to none) and one for row 5
    // (none to selected).
    apply(LVIS_SELECTED, &selected_);
    apply(LVIS_FOCUSED, &focus_row_);
    Redraw();
    // False when a notice destroyed the control.
    return ReportChanges(old_selected, old_focus);
  }

  // Sends LVN_ITEMCHANGED for each row whose state differs from before. Returns whether the
  // control still exists.
  bool ReportChanges(int old_selected, int old_focus) {
    std::vector<int> changed;
    // At most four rows can have changed; each is listed once, so one notice covers both flags of
    // a row.
    for (int row : {old_selected, old_focus, selected_, focus_row_}) {
      if (row >= 0 && std::find(changed.begin(), changed.end(), row) == changed.end()) changed.push_back(row);
    }
    for (int row : changed) {
      const UINT old_state = (row == old_selected ? LVIS_SELECTED : 0) | (row == old_focus ? LVIS_FOCUSED : 0);
      const UINT new_state = StateOf(row);
      // Rows with no change, or no longer in the list, get no notice.
      if (old_state == new_state || !ValidRow(row)) continue;
      NMLISTVIEW notice;
      notice.iItem = row;
      notice.uOldState = old_state;
      notice.uNewState = new_state;
      notice.uChanged = LVIF_STATE;
      notice.lParam = rows_[static_cast<size_t>(row)].param;
      NotifyStructure(&notice.hdr, LVN_ITEMCHANGED);
      // Once the parent has destroyed the list, no further notices are sent.
      if (!alive()) return false;
    }
    return true;
  }

  // The user chose `row`: it becomes the selected and focused row and is scrolled into view.
  bool UserSelect(int row) {
    if (!ValidRow(row)) return true;
    const int old_selected = selected_;
    const int old_focus = focus_row_;
    selected_ = row;
    focus_row_ = row;
    // The row is scrolled into view before the notices go out.
    ShowRow(row);
    return ReportChanges(old_selected, old_focus);
  }

  LRESULT NextRow(int start, UINT flags) const {
    // Without LVNI_SELECTED or LVNI_FOCUSED the next row is returned: start -1 gives 0, and the
    // last row gives -1.
    if ((flags & (LVNI_SELECTED | LVNI_FOCUSED)) == 0) return ValidRow(start + 1) ? start + 1 : -1;
    // A row must hold every flag asked for. Example: LVNI_SELECTED from -1 gives the selected row,
    // or -1 when none is.
    for (int row = std::max(0, start + 1); row < RowCount(); ++row) {
      const UINT state = StateOf(row);
      if ((flags & LVNI_SELECTED) != 0 && (state & LVIS_SELECTED) == 0) continue;
      if ((flags & LVNI_FOCUSED) != 0 && (state & LVIS_FOCUSED) == 0) continue;
      return row;
    }
    return -1;
  }

  // ---- Texts ---------------------------------------------------------------------------------

  // The text of a cell; a callback text is asked of the parent.
  std::string CellText(int row, int column) {
    if (!ValidRow(row) || !ValidColumn(column)) return "";
    const Cell& cell = rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
    if (!cell.callback) return cell.text;
    // Zeroed, so a parent that writes nothing yields an empty text.
    char buffer[kTextBufferSize] = {};
    NMLVDISPINFO request;
    request.item.mask = LVIF_TEXT;
    request.item.iItem = row;
    request.item.iSubItem = column;
    request.item.pszText = buffer;
    request.item.cchTextMax = kTextBufferSize;
    request.item.lParam = rows_[static_cast<size_t>(row)].param;
    // Sent on every read of the cell, including each paint; the parent may destroy the control
    // while answering.
    NotifyStructure(&request.hdr, LVN_GETDISPINFO);
    // The parent may copy into the buffer or point at a text of its own.
    const char* text = request.item.pszText;
    if (text == nullptr || text == LPSTR_TEXTCALLBACK) return "";
    // strnlen bounds the length in case the parent filled the buffer without a terminator.
    if (text == buffer) return std::string(buffer, strnlen(buffer, kTextBufferSize));
    return std::string(text);
  }

  LRESULT GetText(int row, LVITEM* item) {
    // Without a buffer or room nothing is copied and 0 is returned; an invalid row or column
    // copies an empty text.
    if (item == nullptr || item->pszText == nullptr || item->cchTextMax <= 0) return 0;
    const std::string text = CellText(row, item->iSubItem);
    return CopyTextOut(text, static_cast<WPARAM>(item->cchTextMax), reinterpret_cast<LPARAM>(item->pszText));
  }

  bool SetText(int row, const LVITEM* item) {
    if (item == nullptr || !ValidRow(row) || !ValidColumn(item->iSubItem)) return false;
    // Passing LPSTR_TEXTCALLBACK turns the cell back into a callback cell.
    rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(item->iSubItem)] = CellFrom(item->pszText);
    Redraw();
    return true;
  }

  // ---- Geometry and scrolling ----------------------------------------------------------------

  bool HasHeader() const { return (style() & LVS_NOCOLUMNHEADER) == 0; }
  int RowHeight() const { return look::RowHeight(FontOrDefault(font_)); }
  int HeaderHeight() const { return HasHeader() ? RowHeight() + 4 : 0; }
  // Below the header, left of the scroll bar.
  RECT RowsArea() const {
    RECT area = Inside();
    // min and max keep the area from turning inside out in a box smaller than the header or the
    // bar.
    area.top = std::min(area.bottom, area.top + HeaderHeight());
    area.right = std::max(area.left, area.right - scroll_bar_.Width());
    return area;
  }
  int PageRows() const {
    const RECT area = RowsArea();
    // At least 1, so clamping and paging always have a page; a partly shown last row is not
    // counted.
    return std::max(1, static_cast<int>(area.bottom - area.top) / RowHeight());
  }

  void Changed() {
    top_ = ClampTop(top_, RowCount(), PageRows());
    // The bar starts below the header, so it never covers it.
    RECT bar_area = Inside();
    bar_area.top = std::min(bar_area.bottom, bar_area.top + HeaderHeight());
    scroll_bar_.Update(RowCount(), PageRows(), top_, bar_area);
    // The bar's appearance changes the page; place it once more with the final page.
    top_ = ClampTop(top_, RowCount(), PageRows());
    scroll_bar_.Update(RowCount(), PageRows(), top_, bar_area);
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

  void OnScrollBar(int code) { ScrollTo(scroll_bar_.Scrolled(code, top_, RowCount(), PageRows())); }

  // The column under x (client coordinates), -1 past the last.
  int ColumnAt(int x) const {
    // Columns run from the inner left edge with no sideways scrolling; a zero-width column is
    // never hit.
    int left = Inside().left;
    for (int column = 0; column < ColumnCount(); ++column) {
      const int right = left + columns_[static_cast<size_t>(column)].width;
      if (x >= left && x < right) return column;
      left = right;
    }
    return -1;
  }

  bool InHeader(int y) const { return HasHeader() && y >= Inside().top && y < Inside().top + HeaderHeight(); }

  // The row under y, -1 below the last row.
  int RowAt(int y) const {
    const RECT area = RowsArea();
    // Points above the rows (the header or border) give -1, as do points below the last row.
    if (y < area.top) return -1;
    const int row = top_ + (y - area.top) / RowHeight();
    return ValidRow(row) ? row : -1;
  }

  // ---- Input ---------------------------------------------------------------------------------

  void OnFocus(bool gained) {
    Redraw();
    NMHDR notice;
    if (gained) {
      // Before NM_SETFOCUS the parent gets kControlFocusMessage with this control's handle; if
      // that destroys the list, nothing more is sent.
      const HWND parent = GetParent(hwnd_);
      if (parent != nullptr) SendMessage(parent, kControlFocusMessage, reinterpret_cast<WPARAM>(hwnd_), 0);
      if (!alive()) return;
    }
    NotifyStructure(&notice, gained ? NM_SETFOCUS : NM_KILLFOCUS);
  }

  void OnMouseDown(int x, int y, bool double_click) {
    if (!focused()) {
      SetFocus(hwnd_);
      if (!alive()) return;
    }
    // A press on a header column only marks it and takes capture; LVN_COLUMNCLICK waits for a
    // release over the same column. A double click on the header counts as another press.
    if (InHeader(y)) {
      const int column = ColumnAt(x);
      if (column < 0) return;
      pressed_column_ = column;
      pressed_shown_ = true;
      SetCapture(hwnd_);
      Redraw();
      return;
    }
    const int row = RowAt(y);
    // A click below the last row still sends NM_CLICK with iItem -1 but changes nothing. If a
    // selection notice destroyed the list, no click notice is sent.
    if (row >= 0 && !UserSelect(row)) return;
    NMITEMACTIVATE notice;
    notice.iItem = row;
    // A click right of every column is reported as column 0.
    notice.iSubItem = std::max(0, ColumnAt(x));
    notice.ptAction = POINT{x, y};
    if (row >= 0) notice.lParam = rows_[static_cast<size_t>(row)].param;
    NotifyStructure(&notice.hdr, double_click ? NM_DBLCLK : NM_CLICK);
  }

  void OnMouseMove(int x, int y) {
    if (pressed_column_ < 0) return;
    const bool over = InHeader(y) && ColumnAt(x) == pressed_column_;
    // The pressed look follows whether the pointer is over the held column, repainting only when
    // that changes.
    if (over != pressed_shown_) {
      pressed_shown_ = over;
      Redraw();
    }
  }

  void OnMouseUp(int x, int y) {
    if (pressed_column_ < 0) return;
    const int column = pressed_column_;
    // The press is cleared and capture released before the notice, so the parent finds the header
    // at rest.
    pressed_column_ = -1;
    pressed_shown_ = true;
    if (GetCapture() == hwnd_) ReleaseCapture();
    Redraw();
    if (!InHeader(y) || ColumnAt(x) != column) return;
    NMLISTVIEW notice;
    notice.iItem = -1;
    notice.iSubItem = column;
    notice.ptAction = POINT{x, y};
    NotifyStructure(&notice.hdr, LVN_COLUMNCLICK);
  }

  void OnKey(int key) {
    // Keys move from the focused row, or from the selected row when no row has the focus.
    const int current = focus_row_ >= 0 ? focus_row_ : selected_;
    if (const std::optional<int> row = RowAfterKey(key, current, PageRows(), RowCount())) UserSelect(*row);
  }

  // ---- Drawing -------------------------------------------------------------------------------

  void Paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(hwnd_, &paint);
    if (dc == nullptr) return;
    const RECT client = Client();
    look::Fill(dc, client, enabled() ? look::Field() : look::Face());
    if (Bordered()) look::SunkenEdge(dc, client);
    const RECT inside = Inside();
    const HRGN clip = CreateRectRgnIndirect(&inside);
    SelectClipRgn(dc, clip);
    if (HasHeader()) PaintHeader(dc, inside);
    PaintRows(dc);
    if (!alive()) {
      // The parent destroyed the list while answering for a text; its context went with it.
      DeleteObject(clip);
      return;
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    EndPaint(hwnd_, &paint);
  }

  static uint32_t AlignmentOf(int format) {
    switch (format) {
      case LVCFMT_CENTER: return DT_CENTER;
      case LVCFMT_RIGHT: return DT_RIGHT;
      default: return DT_LEFT;
    }
  }

  void PaintHeader(HDC dc, const RECT& inside) {
    const HFONT font = FontOrDefault(font_);
    const int bottom = inside.top + HeaderHeight();
    int left = inside.left;
    for (int column = 0; column < ColumnCount(); ++column) {
      const Column& description = columns_[static_cast<size_t>(column)];
      const RECT box{left, inside.top, left + description.width, bottom};
      look::Fill(dc, box, look::Face());
      const bool pressed = column == pressed_column_ && pressed_shown_;
      // A pressed column shows its title shifted by one pixel inside a shadow ring instead of the
      // raised edge.
      RECT text = pressed ? RECT{box.left + 1, box.top + 1, box.right, box.bottom} : box;
      if (pressed) {
        look::Ring(dc, box, look::Shadow(), look::Shadow());
      } else {
        look::RaisedEdge(dc, box);
      }
      text = RECT{text.left + kCellPadding, text.top, text.right - kCellPadding, text.bottom};
      look::Label(dc, font, description.title, text,
                  AlignmentOf(description.format) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS,
                  enabled() ? look::Text() : look::GreyText());
      left = box.right;
    }
    // The space right of the last column is drawn as an empty header piece.
    if (left < inside.right) {
      const RECT rest{left, inside.top, inside.right, bottom};
      look::Fill(dc, rest, look::Face());
      look::RaisedEdge(dc, rest);
    }
  }

  void PaintRows(HDC dc) {
    const RECT area = RowsArea();
    const HFONT font = FontOrDefault(font_);
    const int row_height = RowHeight();
    // Without the focus the selection is shown only with LVS_SHOWSELALWAYS, and then in the face
    // grey.
    const bool show_selection = focused() || (style() & LVS_SHOWSELALWAYS) != 0;
    // One row past the page is drawn so a partly visible last row shows; the clip set in Paint
    // cuts it at the inner edge.
    const int last = std::min(RowCount(), top_ + PageRows() + 1);
    for (int row = top_; row < last; ++row) {
      const int top = area.top + (row - top_) * row_height;
      const RECT line{area.left, top, area.right, top + row_height};
      const bool selected = row == selected_ && show_selection;
      COLORREF colour = enabled() ? look::Text() : look::GreyText();
      if (selected) {
        // With the focus the selection is in the highlight colour, without it in the face grey.
        const bool strong = focused() && enabled();
        look::Fill(dc, line, strong ? look::Highlight() : look::Face());
        if (strong) colour = look::HighlightText();
      }
      int left = area.left;
      for (int column = 0; column < ColumnCount(); ++column) {
        const Column& description = columns_[static_cast<size_t>(column)];
        // The text box keeps kCellPadding from both column edges and never reaches the scroll bar.
        const RECT cell{left + kCellPadding, top, std::min(area.right, left + description.width - kCellPadding),
                        top + row_height};
        // A text wider than its column ends in "...", as report lists show it.
        look::Label(dc, font, CellText(row, column), cell,
                    AlignmentOf(description.format) | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, colour);
        // CellText may have asked the parent, which may have destroyed the list; Paint checks
        // alive() again before ending.
        if (!alive()) return;
        left += description.width;
      }
      // The focus mark goes on focus_row_ even when that row isn't selected, and only while the
      // control has the focus.
      if (focused() && row == focus_row_) {
        look::FocusMark(dc, line, row == selected_ ? look::HighlightText() : look::Text());
      }
    }
  }

  std::vector<Column> columns_;
  std::vector<Row> rows_;
  // Row indices, -1 for none; each insert and delete passes them through FollowInsert and
  // FollowRemove.
  int selected_ = -1;
  int focus_row_ = -1;
  int top_ = 0;
  int pressed_column_ = -1;  // header column held down
  bool pressed_shown_ = true;  // the pointer is over the held column
  InnerScrollBar scroll_bar_;
};

}  // namespace

// CS_DBLCLKS makes a quick second click arrive as WM_LBUTTONDBLCLK, which is sent on as NM_DBLCLK.
void RegisterListViewClass() { RegisterControlClass(WC_LISTVIEW, ControlProcedure<ListView>, CS_DBLCLKS); }

}  // namespace platform::controls
