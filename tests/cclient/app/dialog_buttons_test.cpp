// Every dialog and window of the client that has buttons, opened in the program's own process: the
// focus passing over its buttons changes nothing, and one click on a button acts exactly once. The
// handlers look only at the command id, so this holds only while a button reports its clicks and
// nothing else (a button without BS_NOTIFY never reports gaining or losing the focus).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "cclient/app/login.h"
#include "cclient/app/main_window.h"
#include "cclient/app/splash_window.h"
#include "cclient/base/client_globals.h"
#include "cclient/base/dialog_holder.h"
#include "cclient/base/server_list.h"
#include "cclient/lobby/buddy_list.h"
#include "cclient/lobby/email_validation_dialog.h"
#include "cclient/lobby/info_dialogs.h"
#include "cclient/lobby/password_dialogs.h"
#include "cclient/lobby/sign_up_dialog.h"
#include "cclient/net/network.h"
#include "cclient/net/packet_types.h"
#include "cclient/table/player_notes.h"
#include "cclient/table/rebuy_dialog.h"
#include "cclient/table/stats_window.h"
#include "cclient/widgets/cash_dialog.h"
#include "platform/controls/common_controls.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/control_types.h"
#include "platform/window/activation.h"
#include "platform/window/headless.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "tests/cclient/lobby/lobby_test_support.h"
#include "tests/cclient/table/table_fixture.h"
#include "tests/server/game_server.h"
#include "tests/server/test_certificates.h"

namespace {

using platform::headless::RunUntilIdle;

// The table that the buy-in and more-cash requests name; it shows up in their expected payloads as
// the four bytes 0, 0, 0, 77.
constexpr uint32_t kTableId = 77;

// The first visible top-level window whose title matches exactly, or nullptr; a window that was
// hidden rather than destroyed reads as closed to the rows that test for nullptr.
platform::HWND TopWindow(const std::string& title) {
  for (const auto& window : platform::headless::ListWindows()) {
    if (window.parent == nullptr && window.visible && window.title == title) return window.hwnd;
  }
  return nullptr;
}

// Uses the same filter as TopWindow but counts the matches, so a row whose action opens a window
// reads 2 if one click opened it twice.
int CountTopWindows(const std::string& title) {
  int count = 0;
  for (const auto& window : platform::headless::ListWindows()) {
    if (window.parent == nullptr && window.visible && window.title == title) ++count;
  }
  return count;
}

// The shown, enabled buttons of `window`, in creation order.
std::vector<platform::HWND> Buttons(platform::HWND window) {
  std::vector<platform::HWND> buttons;
  for (const auto& child : platform::headless::ListWindows()) {
    // Hidden or disabled buttons are left out, so PassFocusOver never gives them the focus, and a
    // window with only such buttons fails as having no buttons.
    if (child.parent == window && child.class_name == platform::WC_BUTTON && child.visible && child.enabled) {
      buttons.push_back(child.hwnd);
    }
  }
  return buttons;
}

// Unlike Buttons, this takes any button with exactly that caption, shown or not, enabled or not;
// the first one listed wins.
platform::HWND ButtonCaptioned(platform::HWND window, const std::string& caption) {
  for (const auto& child : platform::headless::ListWindows()) {
    if (child.parent == window && child.class_name == platform::WC_BUTTON && child.title == caption) {
      return child.hwnd;
    }
  }
  return nullptr;
}

int BoxesCaptioned(const std::string& caption) {
  int count = 0;
  for (const auto& box : platform::headless::MessageBoxes()) count += box.caption == caption ? 1 : 0;
  return count;
}

int ConnectionsInUse() {
  int count = 0;
  // Covers slots 0 to kNetworkSlots - 1; the retry row reads this as its action count, so one
  // connection opened reads 1.
  for (uint8_t id = 0; id < kNetworkSlots; ++id) count += GlobalNetwork().IsInUse(id) ? 1 : 0;
  return count;
}

PacketBytes BalanceAnswer(uint32_t available, uint32_t minimum, uint32_t maximum) {
  PacketBytes out;
  // A leading zero byte, then the available, minimum and maximum amounts as 32-bit fields in that
  // order.
  out.U8(0).U32(available).U32(minimum).U32(maximum);
  return out;
}

PacketBytes RebuyOffer() {
  PacketBytes out;
  // The rebuy row clicks the button whose caption is the text "Add-on $20" written here.
  out.U32(111).U32(0x3F).U32(222).U32(60000).Text("Rebuy").Text("Buy more chips?").Text("Choose one.");
  out.Text("Rebuy $10").U32(1000).Text("Add-on $20").U32(2000).Text("").U32(3000);
  return out;
}

class DialogButtonsTest : public TableHostTest {
 protected:
  void SetUp() override {
    TestCertificates::Get();  // the trust store the sign-in row's connection checks its server by
    TableHostTest::SetUp();
    platform::InitCommonControls();
    // Destroys and rebuilds the global main-window state in place, so each row starts from its
    // default state.
    g_Main.~MainWindowState();
    new (&g_Main) MainWindowState();
    if (BadSignInDialogHolder == nullptr) BadSignInDialogHolder = new DialogHolder;
    // Retry reaches for the game servers: one that refuses at once.
    ServerList& servers = GlobalServerList();
    servers = ServerList();
    servers.SetEntry(kFirstDefaultServer, "127.0.0.1", 1, 0);
    // Server Status asks a page of a port where nothing listens.
    Splash_SetServerStatusUrl("http://127.0.0.1:1/status.txt");
    // Empties the recorders so that each row's World counts start at zero.
    lobby_.sent.clear();
    lobby_.calls.clear();
    lobby_.browsed.clear();
    neighbours_.sent.clear();
    neighbours_.calls.clear();
  }

  void TearDown() override {
    // Runs at the start of every row and again when the test ends, so each step must cope with a
    // fixture that is already torn down. It closes the splash, the sign-in dialog and the buddy
    // list, releases every slot still in use before closing unreferenced connections, and drops
    // the test server last.
    Splash_Destroy();
    Login_CancelDialog();
    BuddyList_Close();
    for (uint8_t id = 0; id < kNetworkSlots; ++id) {
      if (GlobalNetwork().IsInUse(id)) GlobalNetwork().Release(id, true);
    }
    GlobalNetwork().CloseUnreferenced();
    g_Main.lobby_connection = kNoLobbyConnection;
    GlobalServerList() = ServerList();
    TableHostTest::TearDown();
    server_.reset();
  }

  // A lobby connection to a game server of the test's own, up (the sign-in dialog needs one); a
  // loaded machine may take long to bring it up.
  bool LobbyUp() {
    // Makes a fresh server on each call; a server from an earlier row was already dropped in
    // TearDown.
    server_ = std::make_unique<GameServer>();
    if (!server_->Start()) return false;
    g_Main.lobby_connection = GlobalNetwork().Init(MainWindow, "127.0.0.1", server_->Port(), kFirstDefaultServer);
    g_Main.server_list_index = kFirstDefaultServer;
    // Init returns kNoLobbyConnection when it fails, which leaves no link to wait on.
    if (g_Main.lobby_connection == kNoLobbyConnection) return false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls until the link reports a nonzero quality. Each round advances the headless clock by 40
    // ms and sleeps 2 ms of real time; the 60-second limit is real time, not headless time.
    while (GlobalNetwork().GetLinkQuality(g_Main.lobby_connection) == 0) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      platform::headless::AdvanceClock(40);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Everything a button could have done: the windows on show, the boxes, what went to the lobby and
  // the tables, and how often the row's own action ran.
  struct World {
    std::vector<std::string> windows;
    size_t boxes = 0;
    size_t lobby_sent = 0;
    size_t lobby_calls = 0;
    size_t browsed = 0;
    size_t table_sent = 0;
    size_t table_calls = 0;
    int connections = 0;
    int acted = 0;
    // Compares every field, including the window titles in their order.
    bool operator==(const World&) const = default;
  };

  World Look(const std::function<int()>& acted) const {
    World world;
    // Takes the titles of visible top-level windows in listing order; acted is passed in because
    // each row counts its own action in its own way.
    for (const auto& window : platform::headless::ListWindows()) {
      if (window.parent == nullptr && window.visible) world.windows.push_back(window.title);
    }
    world.boxes = platform::headless::MessageBoxes().size();
    world.lobby_sent = lobby_.sent.size();
    world.lobby_calls = lobby_.calls.size();
    world.browsed = lobby_.browsed.size();
    world.table_sent = neighbours_.sent.size();
    world.table_calls = neighbours_.calls.size();
    world.connections = ConnectionsInUse();
    world.acted = acted();
    return world;
  }

  // Takes the focus away from the buttons (to the window itself), gives it to each button in turn,
  // takes it away again and puts it back where it was.
  static void PassFocusOver(platform::HWND window) {
    // Remembered so that the focus can be handed back at the end, if that window still exists.
    const platform::HWND before = platform::GetFocus();
    platform::SetFocus(window);
    RunUntilIdle();
    for (const platform::HWND button : Buttons(window)) {
      // If a focus change destroyed the window, the pass ends early; the World comparison after it
      // then shows the closing as a difference.
      if (!platform::IsWindow(window)) return;
      platform::SetFocus(button);
      RunUntilIdle();
    }
    if (!platform::IsWindow(window)) return;
    platform::SetFocus(window);
    RunUntilIdle();
    if (before != nullptr && platform::IsWindow(before)) platform::SetFocus(before);
    RunUntilIdle();
  }

  static void ClickOn(platform::HWND button) {
    platform::RECT area{};
    platform::GetClientRect(button, &area);
    // Clicks the centre of the client area, for example (40, 12) on an 80 by 24 button, then runs
    // until idle so that the click's effects are counted.
    platform::headless::InjectClick(button, area.right / 2, area.bottom / 2);
    RunUntilIdle();
  }

  TableClass* JoinedTable() {
    // Signs in as alice, opens table kTableId and joins it with bob and alice. A null table or a
    // nonzero Join result returns nullptr, and the row then reports that its window did not open.
    neighbours_.signed_in = "alice";
    TableClass* table = Open(kTableId);
    if (table == nullptr) return nullptr;
    if (Join(kTableId, {{1, "bob", 5000}, {4, "alice", 3000}}) != 0) return nullptr;
    return table;
  }

  RecordingLobby lobby_;
  std::unique_ptr<GameServer> server_;
  // Set by a row's open function and read by that same row's acted and taken functions; each row
  // that reads them sets them first.
  StatsWindow* stats_ = nullptr;
  TableClass* table_ = nullptr;
};

TEST_F(DialogButtonsTest, a_focus_change_does_nothing_and_one_click_acts_once) {
  struct Row {
    const char* name;
    std::function<platform::HWND()> open;
    const char* button;           // the caption of the button clicked
    std::function<int()> acted;   // how often the button's action has run
    std::function<void()> taken;  // after the click: takes the action's mark, as its reader would
  };
  const std::vector<Row> rows = {
      {"sign-in", [this] {
         // Returns a null handle when the test server or the connection does not come up, and the
         // row then fails as not opened.
         if (!LobbyUp()) return platform::HWND{};
         Login_ShowDialog(nullptr, MainWindow, 0, -1, -1);
         return Login_GetDialog();
       },
       "Help", [] { return CountTopWindows("Forgotten Password"); }, nullptr},
      {"cannot connect", [] {
         // No lobby connection is up in this row, since LobbyUp is not called; the row expects a
         // Cannot Connect window instead.
         Login_ShowDialog(nullptr, MainWindow, 0, -1, -1);
         return TopWindow("Cannot Connect");
       },
       "Help", [this] { return static_cast<int>(lobby_.browsed.size()); }, nullptr},
      {"splash: server status", [] {
         Splash_Show(nullptr, MainWindow, "Unable to connect to server.", kSplashClose | kSplashRetry);
         return Splash_GetWindow();
       },
       "Server Status", [] { return BoxesCaptioned("Server Status"); }, nullptr},
      {"splash: retry", [] {
         Splash_Show(nullptr, MainWindow, "Unable to connect to server.", kSplashClose | kSplashRetry);
         return Splash_GetWindow();
       },
       "Retry", [] { return ConnectionsInUse(); }, nullptr},
      {"forgotten password", [] {
         ForgotPasswordDialog::Open(nullptr, MainWindow);
         // In this row and the others whose acted function tests for a window's absence, the
         // window closing counts as the one action.
         return TopWindow("Forgotten Password");
       },
       "Cancel", [] { return TopWindow("Forgotten Password") == nullptr ? 1 : 0; }, nullptr},
      {"new password", [] {
         PasswordChangeDialog::Open(nullptr, MainWindow);
         return TopWindow("New Password");
       },
       "Cancel", [] { return TopWindow("New Password") == nullptr ? 1 : 0; }, nullptr},
      {"incorrect sign-in", [] {
         BadSignInDialog::Open(nullptr, MainWindow);
         return TopWindow("Incorrect Sign-In Name or Password");
       },
       "Retry",
       [this] {
         int shown = 0;
         for (const std::string& call : lobby_.calls) shown += call == "Login_ShowSignIn" ? 1 : 0;
         return shown;
       },
       nullptr},
      {"about", [] {
         AboutBox_Show(nullptr, MainWindow, "Gaming", 1, 0);
         return AboutBox_GetDialog();
       },
       "OK", [] { return AboutBox_GetDialog() == nullptr ? 1 : 0; }, nullptr},
      {"system information", [] {
         SystemInfoDialog_Show(nullptr, MainWindow, 1, 0);
         return SystemInfoDialog_GetDialog();
       },
       "OK", [] { return SystemInfoDialog_GetDialog() == nullptr ? 1 : 0; }, nullptr},
      {"buddy list", [] {
         BuddyList_Open(nullptr, MainWindow);
         return BuddyList_GetDialog();
       },
       "Close", [] { return BuddyList_GetDialog() == nullptr ? 1 : 0; }, nullptr},
      {"sign-up form", [] {
         SignUpDialog_Open(nullptr, MainWindow);
         return TopWindow("Sign Up");
       },
       "Read Terms And Conditions Agreement", [] { return CountTopWindows("Terms and Conditions"); }, nullptr},
      {"terms", [] {
         SignUpDialog_Open(nullptr, MainWindow);
         const platform::HWND form = TopWindow("Sign Up");
         // Opens the terms from the form by sending the command its button would send, so the
         // terms window is the window under test.
         platform::SendMessage(form, platform::WM_COMMAND, kSignUpReadTermsButton, 0);
         return TopWindow("Terms and Conditions");
       },
       "OK", [] { return TopWindow("Terms and Conditions") == nullptr ? 1 : 0; }, nullptr},
      {"e-mail validation", [] {
         const uint8_t status[] = {1, 'a', '@', 'b', '.', 'c', 'o', 0};
         (void)GlobalEmailValidationDialog().OnEmailAndStatusResult(status, sizeof status);
         // The status result goes straight to the dialog's handler, which opens the validation
         // window; the handler's return value is ignored and the window itself is checked.
         return GlobalEmailValidationDialog().Window();
       },
       "Cancel", [] { return GlobalEmailValidationDialog().Window() == nullptr ? 1 : 0; }, nullptr},
      {"buy-in", [this] {
         table_ = JoinedTable();
         if (table_ == nullptr) return platform::HWND{};
         table_->OpenBuyInDialog(3);
         (void)Deliver(PACKETTYPE_TABLEBALANCERESPONSE, kTableId, BalanceAnswer(50000, 2000, 20000).bytes);
         // The window is looked up after the balance answer has been delivered; a click on OK is
         // counted by the sit requests sent.
         return table_->BuyIn()->Window();
       },
       "OK", [this] { return static_cast<int>(neighbours_.SentOf(PACKETTYPE_TABLESITREQUEST).size()); }, nullptr},
      {"more cash", [this] {
         table_ = JoinedTable();
         if (table_ == nullptr) return platform::HWND{};
         table_->OpenMoreCashDialog();
         (void)Deliver(PACKETTYPE_TABLEBALANCERESPONSE, kTableId, BalanceAnswer(50000, 0, 20000).bytes);
         // An amount of 20 goes out as 2000, which is within the maximum of 20000 and the
         // available 50000, so OK has something to send.
         platform::SetDlgItemText(table_->MoreCash()->Window(), kCashAmountEdit, "20");
         return table_->MoreCash()->Window();
       },
       "OK",
       [this] { return static_cast<int>(neighbours_.SentOf(PACKETTYPE_TABLEBRINGMOREMONEYREQUEST).size()); },
       nullptr},
      {"rebuy", [this] {
         table_ = JoinedTable();
         if (table_ == nullptr) return platform::HWND{};
         (void)Deliver(PACKETTYPE_TABLESHOWREBUYWINDOW, kTableId, RebuyOffer().bytes);
         // The acted function reads 1 only for choice 2. Any other choice reads that choice times
         // 100, so it reads 0 before any choice and never 1 for a wrong button.
         return table_->Rebuy()->Window();
       },
       "Add-on $20", [this] { return table_->Rebuy()->Choice() == 2 ? 1 : table_->Rebuy()->Choice() * 100; },
       nullptr},
      {"player notes", [] {
         PlayerNotes_Open(nullptr, MainWindow, "bob");
         return TopWindow("Player Notes for 'bob'");
       },
       "Update", [] { return TopWindow("Player Notes for 'bob'") == nullptr ? 1 : 0; }, nullptr},
      {"statistics", [this] {
         table_ = JoinedTable();
         if (table_ == nullptr) return platform::HWND{};
         stats_ = table_->Stats();
         stats_->SetTexts("Statistics", "", "Hands", "12", "Won", "3");
         stats_->Show(nullptr, table_->Window());
         // Reset Stats only raises reset_requested. The row's taken function clears it after the
         // click, as its reader would, so a second raise when the focus leaves shows up as a
         // change.
         return stats_->Window();
       },
       "Reset Stats", [this] { return static_cast<int>(stats_->reset_requested); },
       [this] { stats_->reset_requested = 0; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from a fixture that was torn down and set up again, so the windows and
    // counts of the previous row are gone.
    TearDown();
    SetUp();
    const platform::HWND window = row.open();
    // Lets the window finish opening before it is checked.
    RunUntilIdle();
    // Each row goes on to the next when it fails, so one run shows every window that misbehaves.
    if (window == nullptr || !platform::IsWindow(window)) {
      ADD_FAILURE() << "the window did not open, or closed itself as it opened";
      continue;
    }
    if (Buttons(window).empty()) {
      ADD_FAILURE() << "no buttons";
      continue;
    }
    const World opened = Look(row.acted);
    // Opening the window alone must not count as the action.
    EXPECT_EQ(opened.acted, 0);

    PassFocusOver(window);
    // Compares the whole world, so any window, box, packet, call or connection caused by focus
    // changes alone fails the row.
    EXPECT_EQ(Look(row.acted), opened) << "the focus passing over the buttons acted";
    const platform::HWND button = ButtonCaptioned(window, row.button);
    if (!platform::IsWindow(window) || button == nullptr) {
      ADD_FAILURE() << "the window or its button is gone";
      continue;
    }
    ClickOn(button);
    // Only the row's own count is checked here, because the click may change other parts of the
    // world.
    EXPECT_EQ(row.acted(), 1) << "one click, one action";

    // A window that stays open: the focus leaving the clicked button does not act again.
    if (!platform::IsWindow(window) || !platform::IsWindowVisible(window)) continue;
    // Clears the action's mark before the second look, so the comparison starts from the state a
    // reader leaves behind.
    if (row.taken) row.taken();
    const World clicked = Look(row.acted);
    PassFocusOver(window);
    EXPECT_EQ(Look(row.acted), clicked) << "the focus leaving the clicked button acted again";
  }
}

// The tables' dialogs get the main loop's keyboard handling: Enter presses the default button,
// Escape cancels, Tab moves on. A refused amount sends nothing, keeps the dialog open and gives the
// edit back with the amount selected, so that typing replaces it.
TEST_F(DialogButtonsTest, table_dialogs_take_enter_escape_and_tab_from_the_main_loop) {
  platform::SetPreTranslateHook([](platform::MSG* message) { return Main_PreTranslateMessage(message) == 0; });
  struct Row {
    const char* name;
    bool more_cash;            // else the buy-in dialog
    const char* amount;        // typed over the amount
    std::vector<int> keys;     // pressed in turn, the focus in the edit
    uint16_t sent_type;        // the one packet sent, 0 none
    std::vector<uint8_t> sent;
    bool stays_open;
    int focus_id;              // the control with the focus afterwards when open
  };
  // Worked values against the answer's minimum of 2000, maximum of 40000 and available 50000. A
  // typed 20 goes out as 2000 (0x07D0), after the table id 77 and the 3 given to OpenBuyInDialog,
  // and 30 goes out as 3000 (0x0BB8). A typed 5 becomes 500, which is below the minimum, and 900
  // becomes 90000, which is above the balance. A focus_id of -2 only asks that the focus left the
  // edit.
  const std::vector<Row> rows = {
      {"buy-in: enter sits with the amount", false, "20", {platform::VK_RETURN}, PACKETTYPE_TABLESITREQUEST,
       {0, 0, 0, 77, 3, 0, 0, 0x07, 0xD0}, false, 0},
      {"buy-in: escape leaves the waiting list", false, "20", {platform::VK_ESCAPE},
       PACKETTYPE_TABLELEAVEWAITLISTREQUEST, {0, 0, 0, 77}, false, 0},
      {"buy-in: below the minimum is refused", false, "5", {platform::VK_RETURN}, 0, {}, true, kCashAmountEdit},
      {"buy-in: tab moves to the next control", false, "20", {platform::VK_TAB}, 0, {}, true, -2},
      {"more cash: enter adds the amount", true, "30", {platform::VK_RETURN},
       PACKETTYPE_TABLEBRINGMOREMONEYREQUEST, {0, 0, 0, 77, 0, 0, 0x0B, 0xB8}, false, 0},
      {"more cash: above the balance is refused", true, "900", {platform::VK_RETURN}, 0, {}, true,
       kCashAmountEdit},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    // Set again for each row after the fixture has been rebuilt, so every injected key is first
    // offered to Main_PreTranslateMessage.
    platform::SetPreTranslateHook([](platform::MSG* message) { return Main_PreTranslateMessage(message) == 0; });
    TableClass* table = JoinedTable();
    if (table == nullptr) {
      ADD_FAILURE() << "no table";
      continue;
    }
    if (row.more_cash) {
      table->OpenMoreCashDialog();
    } else {
      table->OpenBuyInDialog(3);
    }
    (void)Deliver(PACKETTYPE_TABLEBALANCERESPONSE, kTableId, BalanceAnswer(50000, 2000, 40000).bytes);
    const platform::HWND dialog = row.more_cash ? table->MoreCash()->Window() : table->BuyIn()->Window();
    if (dialog == nullptr) {
      ADD_FAILURE() << "no dialog";
      continue;
    }
    const platform::HWND edit = platform::GetDlgItem(dialog, kCashAmountEdit);
    // The focus goes to the edit before the text is set, so each row's keys start from the edit.
    platform::SetFocus(edit);
    platform::SetDlgItemText(dialog, kCashAmountEdit, row.amount);
    // Drops the packets sent while joining and opening, so only the packets caused by the keys are
    // checked.
    neighbours_.sent.clear();
    for (const int key : row.keys) {
      // Each key is handled until idle before the next key is pressed.
      platform::headless::InjectKeyPress(key);
      RunUntilIdle();
    }
    if (row.sent_type == 0) {
      EXPECT_TRUE(neighbours_.sent.empty());
    } else {
      EXPECT_EQ(neighbours_.sent.size(), 1u);
      if (!neighbours_.sent.empty()) {
        EXPECT_EQ(neighbours_.sent[0].type, row.sent_type);
        EXPECT_EQ(neighbours_.sent[0].payload, row.sent);
      }
    }
    const platform::HWND open = row.more_cash ? table->MoreCash()->Window() : table->BuyIn()->Window();
    // A dialog that sent its request must have closed, and a dialog that refused the amount must
    // still be open.
    EXPECT_EQ(open != nullptr, row.stays_open);
    if (!row.stays_open || open == nullptr) continue;
    char typed[16] = {};
    platform::GetDlgItemText(dialog, kCashAmountEdit, typed, sizeof typed);
    // The text must be unchanged, which shows that Enter or Tab did not reach the edit as a
    // character.
    EXPECT_STREQ(typed, row.amount) << "no key reached the edit as a character";
    if (row.focus_id == kCashAmountEdit) {
      EXPECT_EQ(platform::GetFocus(), edit);
      // A refused amount comes back selected from 0 to its length, for example 0 to 1 for "5", so
      // that typing replaces it.
      uint32_t start = 0;
      uint32_t end = 0;
      platform::SendMessage(edit, platform::EM_GETSEL, reinterpret_cast<platform::WPARAM>(&start),
                            reinterpret_cast<platform::LPARAM>(&end));
      EXPECT_EQ(start, 0u);
      EXPECT_EQ(end, std::string(row.amount).size()) << "the refused amount is selected";
    } else {
      // Any other focus_id only asks that the focus left the edit for another control of the
      // dialog.
      EXPECT_NE(platform::GetFocus(), edit);
      EXPECT_EQ(platform::GetParent(platform::GetFocus()), dialog);
    }
  }
  // Removes the hook so that later tests run the loop without it.
  platform::SetPreTranslateHook(nullptr);
}

// The notes dialogs get the main loop's keyboard handling too: Escape cancels and Tab moves on,
// while Enter in the notes themselves starts a new line.
TEST_F(DialogButtonsTest, notes_dialogs_take_escape_and_tab_from_the_main_loop_and_enter_stays_in_the_notes) {
  platform::SetPreTranslateHook([](platform::MSG* message) { return Main_PreTranslateMessage(message) == 0; });
  const char* title = "Player Notes for 'bob'";
  struct Row {
    const char* name;
    int focus_id;  // the control with the focus when the key is pressed
    int key;
    bool stays_open;
    int focus_after;  // when open
  };
  const Row rows[] = {
      {"escape in the notes cancels", kNotesTextEdit, platform::VK_ESCAPE, false, 0},
      {"tab from the name goes to the notes", kNotesNameEdit, platform::VK_TAB, true, kNotesTextEdit},
      {"enter in the notes is a new line", kNotesTextEdit, platform::VK_RETURN, true, kNotesTextEdit},
  };
  // No fixture rebuild here: each row opens the notes dialog afresh and destroys it at the end,
  // unless Escape has already closed it.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerNotes_Open(nullptr, MainWindow, "bob");
    const platform::HWND dialog = TopWindow(title);
    // Without the dialog the remaining rows cannot run, so this stops the test.
    ASSERT_NE(dialog, nullptr);
    platform::SetFocus(platform::GetDlgItem(dialog, row.focus_id));
    platform::headless::InjectKeyPress(row.key);
    RunUntilIdle();
    EXPECT_EQ(TopWindow(title) != nullptr, row.stays_open);
    if (TopWindow(title) == nullptr) continue;
    // The focus must stay on focus_after, or have moved to it.
    EXPECT_EQ(platform::GetFocus(), platform::GetDlgItem(dialog, row.focus_after));
    char notes[16] = {};
    platform::GetDlgItemText(dialog, kNotesTextEdit, notes, sizeof notes);
    // Enter in the notes leaves a line break, "\r\n"; the other keys leave the notes empty, which
    // shows that Tab inserted nothing.
    EXPECT_STREQ(notes, row.key == platform::VK_RETURN ? "\r\n" : "");
    // Destroyed and run until idle so that the next row's Open makes a new dialog.
    platform::DestroyWindow(dialog);
    RunUntilIdle();
  }
  platform::SetPreTranslateHook(nullptr);
}

}  // namespace
