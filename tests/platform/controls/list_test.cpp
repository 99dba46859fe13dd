/*
 * Drives the list box and the drop-down list with simulated clicks, key presses and typed letters,
 * then checks the selection, the scroll position, the height and the WM_COMMAND notices the host
 * window receives. Each test builds its control on a fresh host made in SetUp. The creation
 * helpers fill in the ten names, run the headless loop until idle and then clear the notices, so a
 * test sees only the notices its own actions cause. Click positions are worked out from the
 * control's reported item height, so they follow whatever font the control uses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/gdi.h"
#include "platform/text/text.h"
#include "tests/platform/controls/controls_fixture.h"

namespace controlstest {
namespace {

constexpr int kList = 1019;
constexpr int kCombo = 1044;
// The names are sorted, so each one's index is fixed: typing "h" lands on "hana" at 7, and "emil"
// is at 4.
constexpr const char* kNames[] = {"anna", "bert", "cleo", "dirk", "emil", "fay", "gus", "hana", "ivo", "jan"};

class ListTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // At 300 x 240 the host holds the list at (10,10) 120x80 and the combo at (150,10) 120x120,
    // and it still leaves (290,230) outside both controls.
    host_ = CreateHost(300, 240);
  }

  HWND CreateList(uint32_t style = LBS_NOTIFY) {
    const HWND list =
        CreateControl(host_, WC_LISTBOX, "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | style, kList, 10, 10, 120, 80);
    for (const char* name : kNames) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // The loop runs until idle before the notices are cleared, so notices from creating and
    // filling the control are delivered first and then dropped, and none of them leak into the
    // test.
    headless::RunUntilIdle();
    ClearNotices();
    return list;
  }

  // The middle of a shown row of the list box (counted from its top row).
  static POINT RowPoint(HWND list, int shown_row) {
    const int height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    // x = 20 lies inside the 120-wide list, and the 2 skips the top edge; with 16-pixel rows,
    // shown row 2 gives y = 2 + 32 + 8 = 42, the middle of that row.
    return POINT{20, 2 + shown_row * height + height / 2};
  }

  HWND CreateCombo() {
    const HWND combo = CreateControl(host_, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_TABSTOP, kCombo, 150, 10, 120, 120);
    for (const char* name : kNames) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // Starting at index 2 ("cleo") means the first Down press in the drop-down test moves to 3.
    SendMessage(combo, CB_SETCURSEL, 2, 0);
    headless::RunUntilIdle();
    ClearNotices();
    return combo;
  }

  static HWND OpenedList() {
    for (const auto& window : headless::ListWindows()) {
      // When the list is closed no visible window of this class exists and nullptr comes back,
      // which the tests use to check that it has closed.
      if (window.class_name == "TvkDropList" && window.visible) return window.hwnd;
    }
    return nullptr;
  }

  HWND host_ = nullptr;
};

TEST_F(ListTest, list_box_tells_selection_changes_made_by_the_user) {
  const HWND list = CreateList();
  SendMessage(list, LB_SETCURSEL, 1, 0);
  // LB_SETCURSEL from code selects row 1 without any notice, so the first click on row 2 counts as
  // a change.
  EXPECT_EQ(Notices(), std::vector<Notice>{}) << "the program's own choice is not announced";

  const POINT third = RowPoint(list, 2);
  Click(list, third.x, third.y);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
  // Clicking the row that is already selected adds no notice. The five LBN_SELCHANGE below come
  // from the first click, Down, "h", Home and the first press of the double click.
  Click(list, third.x, third.y);
  Press(VK_DOWN);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 3);
  Type("h");
  // Only a few rows fit in 80 pixels, so reaching row 7 has to scroll the list.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 7);
  EXPECT_GT(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0) << "the chosen row was scrolled into view";
  // Home selects row 0 and scrolls back to the top, so shown row 1 is index 1 again when the
  // double click comes.
  Press(VK_HOME);
  const POINT second = RowPoint(list, 1);
  DoubleClick(list, second.x, second.y);
  EXPECT_EQ(Notices(), (std::vector<Notice>{Command(kList, LBN_SELCHANGE), Command(kList, LBN_SELCHANGE),
                                            Command(kList, LBN_SELCHANGE), Command(kList, LBN_SELCHANGE),
                                            Command(kList, LBN_SELCHANGE), Command(kList, LBN_DBLCLK)}));
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
}

// Without LBS_NOTIFY the user still selects, but the parent hears only of the focus.
TEST_F(ListTest, list_box_without_lbs_notify_reports_only_the_focus) {
  const HWND list = CreateList(0);
  const POINT third = RowPoint(list, 2);
  Click(list, third.x, third.y);
  Press(VK_DOWN);
  const POINT second = RowPoint(list, 1);
  DoubleClick(list, second.x, second.y);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  // The first click gives the list focus, and that is the only notice the parent receives; the
  // selection still moved to 1.
  EXPECT_EQ(Notices(true), std::vector<Notice>{Command(kList, LBN_SETFOCUS)});
}

TEST_F(ListTest, list_box_keeps_its_selection_on_the_same_row_as_rows_come_and_go) {
  const HWND list = CreateList();
  SendMessage(list, LB_SETCURSEL, 4, 0);  // "emil"
  // Deleting row 0 moves "emil" from 4 to 3, and inserting at 1 moves it back to 4. The selection
  // follows the row each time.
  SendMessage(list, LB_DELETESTRING, 0, 0);
  SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("new"));
  char text[16] = {};
  const LRESULT row = SendMessage(list, LB_GETCURSEL, 0, 0);
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "emil");
  SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  // Deleting the selected row itself leaves no selection.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  // After LB_RESETCONTENT, index 0 no longer exists, so the length query fails.
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 0, 0), LB_ERR);
  EXPECT_EQ(Notices(), std::vector<Notice>{});
}

// A list box is only as tall as whole rows allow within the height it was given (never a row cut
// in half at the bottom), also after a new font; LBS_NOINTEGRALHEIGHT keeps the height given.
TEST_F(ListTest, list_box_height_holds_whole_rows_unless_told_otherwise) {
  struct Case {
    uint32_t style;
    int height;
  };
  // A negative height asks for the em size, giving rows taller than the default font's.
  const HFONT big = CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "Arial");
  for (const Case& c : {Case{0, 80}, Case{0, 81}, Case{0, 95}, Case{WS_VSCROLL, 77}, Case{LBS_NOINTEGRALHEIGHT, 81}}) {
    SCOPED_TRACE(c.height);
    const HWND list = CreateControl(host_, WC_LISTBOX, "", WS_BORDER | c.style, kList, 10, 10, 120, c.height);
    // The null entry checks the control's own font without sending WM_SETFONT; the second pass
    // repeats the check after the big font.
    for (const HFONT font : {HFONT{nullptr}, big}) {
      if (font != nullptr) SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
      const int row = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
      ASSERT_GT(row, 0);
      RECT client;
      GetClientRect(list, &client);
      // Worked case: with 16-pixel rows and a height of 81, the three checks below leave only
      // client.bottom = 68, which gives 64 pixels inside, exactly four rows.
      const int inside = client.bottom - 4;  // within the two-pixel sunken edge
      if ((c.style & LBS_NOINTEGRALHEIGHT) != 0) {
        EXPECT_EQ(client.bottom, c.height);
      } else {
        EXPECT_EQ(inside % row, 0) << "row height " << row << ", inside " << inside;
        EXPECT_LE(client.bottom, c.height);
        EXPECT_GT(client.bottom + row, c.height);
      }
    }
    // Each case destroys its list so the next one can be created afresh with the same id.
    DestroyWindow(list);
  }
  DeleteObject(big);
}

TEST_F(ListTest, drop_down_list_chooses_with_keys_and_pointer) {
  const HWND combo = CreateCombo();
  SetFocus(combo);
  headless::RunUntilIdle();
  // Down on the closed control changes the choice from 2 to 3 and sends the first of the three
  // CBN_SELCHANGE counted below.
  Press(VK_DOWN);  // closed: the choice changes at once
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);

  Press(VK_F4);
  ASSERT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 1);
  Press(VK_DOWN);
  Press(VK_DOWN);
  Press(VK_ESCAPE);  // open: moves are dropped by Esc
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);

  // Alt+Down opens the list again, and Enter commits the one move, going from 3 to 4.
  PressWith(VK_MENU, VK_DOWN);
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 4);

  Click(combo, 10, 5);
  const HWND opened = OpenedList();
  ASSERT_NE(opened, nullptr);
  const int row_height = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
  // One pixel below the top, plus half a row, lands in the middle of the first visible row, which
  // holds "anna".
  Click(opened, 10, 1 + row_height / 2);  // the top row shown
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  char text[16] = {};
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(SendMessage(combo, CB_GETCURSEL, 0, 0)),
              reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "anna");

  Click(combo, 10, 5);
  Click(host_, 290, 230);  // elsewhere: closes unchanged
  EXPECT_EQ(OpenedList(), nullptr);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);

  std::vector<Notice> choices;
  // Only selection changes are kept, because other notices from the combo are not part of this
  // check. There is one each for Down while closed, Enter, and the click on "anna".
  for (const Notice& notice : Notices()) {
    if (notice.code == CBN_SELCHANGE) choices.push_back(notice);
  }
  EXPECT_EQ(choices, (std::vector<Notice>{Command(kCombo, CBN_SELCHANGE), Command(kCombo, CBN_SELCHANGE),
                                          Command(kCombo, CBN_SELCHANGE)}));
}

}  // namespace
}  // namespace controlstest
