/*
 * Signs the user in and out of the lobby server and keeps the session. Login_ShowDialog opens the
 * modeless sign-in dialog, or a cannot-connect notice when no connection is live, and remembers
 * what the user was trying to do. The dialog's sign-in button passes the typed name and password
 * to Login_SubmitSignIn, which stores them in the login record and sends the login request.
 * Login_HandleLoginResult then either fills the session and resumes the remembered action, or
 * clears the session and reports the failure. The session, the pending request and the dialog
 * handles are file-level state that all of these share.
 */
#include "cclient/app/login.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cclient/base/client_globals.h"
#include "cclient/base/debug_log.h"
#include "cclient/base/dialog_holder.h"
#include "cclient/base/main_message_box.h"
#include "cclient/app/main_window.h"
#include "cclient/base/options.h"
#include "cclient/base/startup_file.h"
#include "cclient/lobby/account_dialogs.h"
#include "cclient/lobby/buddy_list.h"
#include "cclient/lobby/device_id.h"
#include "cclient/lobby/email_validation_dialog.h"
#include "cclient/app/game_list.h"
#include "cclient/lobby/history_bonus_window.h"
#include "cclient/lobby/password_dialogs.h"
#include "cclient/lobby/pending_bonus_window.h"
#include "cclient/lobby/sign_up_dialog.h"
#include "cclient/lobby/web_pages.h"
#include "cclient/net/net_session.h"
#include "cclient/net/network.h"
#include "cclient/net/packet_types.h"
#include "cclient/table/table.h"
#include "cclient/table/table_list.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/control_types.h"
#include "platform/controls/dialog.h"
#include "platform/controls/dialog_navigation.h"
#include "platform/system/registry.h"
#include "platform/system/user_folders.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"

namespace {

// Edit-field limits: the name field takes 10 characters and the password field 20.
constexpr uint32_t kPasswordCharacters = 20;
constexpr uint32_t kNameCharacters = 10;
constexpr uint32_t kSessionIdBytes = kLoginSessionIdBytes;
constexpr uint32_t kLogoutResultBytes = 13;
// A stored count of 3 or more in either registry value blocks creating another account.
constexpr uint32_t kAccountLimit = 3;
// Counts stop here, so that adding one never wraps to a small count.
constexpr uint32_t kCountCeiling = 0x7FFFFFFF;
// The two places under HKEY_CURRENT_USER that hold the account count; both are read, and both are
// written with the same value.
constexpr const char* kCountKey = "SOFTWARE\\Net\\Options";
constexpr const char* kCountValue = "Cache7.1";
constexpr const char* kSecondCountKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const char* kSecondCountValue = "SystemEx";

// The signed-in user's details as the login result gave them. user_name has one spare byte, so the
// fixed-size copy is always terminated. connection_id is the connection that carried the login
// request; the other connections are asked for hello after sign-in.
struct LoginSession {
  uint32_t logged_in = 0;
  uint32_t user_id = 0;
  char user_name[kLoginNameBytes + 1] = "";
  uint8_t session_id[kSessionIdBytes] = {};
  uint32_t affiliate_id = 0;
  uint8_t connection_id = kNoLobbyConnection;
};

// What to do once sign-in succeeds, and the parent window for the dialog. Reopening with mode,
// table and seat all -1 leaves it as it was, so a retry still ends in the same action.
struct PendingRequest {
  int32_t mode = LOGIN_MODE_PLAIN;
  platform::HWND parent = nullptr;
  int32_t table_id = -1;
  int32_t seat = -1;
};

// The shared login record that holds the name and the scrambled password.
LoginRecord& record = Login_Record();
LoginSession session;
PendingRequest pending;

uint32_t ReadU32(const uint8_t* at) {
  return (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16) |
         (static_cast<uint32_t>(at[2]) << 8) | at[3];
}

// Removes trailing, then leading blanks.
void TrimBlanks(char* text) {
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
  size_t start = 0;
  while (text[start] == ' ') ++start;
  // length - start + 1 bytes move the NUL too: "  bob " becomes "  bob" (length 5), then 4 bytes
  // move to give "bob". An all-blank text ends with length 0 and start 0.
  if (start > 0) std::memmove(text, text + start, length - start + 1);
}

// Also rebuilds the panel text, which is empty while logged out.
void ClearLoggedIn() {
  session.logged_in = 0;
  NetSession_SetUserId(0);
  GameList_BuildBalancesText();
}

void ShowSignInAgain() {
  Login_ShowDialog(ProgramInstance, pending.parent, -1, -1, -1);
}

// Builds the upgrade address from the upgrade host and `path`, writes root.ini with it, removes
// root.fc and asks the main window to switch programs. When root.ini cannot be written, only an
// error is shown and no switch happens.
void HandOverToLauncher(const char* path) {
  char address[512];
  std::snprintf(address, sizeof address, "http://%s%s", Login_UpgradeServerHost().c_str(), path);
  if (!Login_WriteRootIni(address)) {
    DebugLog_WriteLevel(1, "Unable to write root.ini for the upgrade.\n");
    Main_ErrorBox("Unable to prepare the upgrade: \"root.ini\" could not be written.");
    return;
  }
  std::remove("root.fc");
  Main_InitiateSpawnSwitch();
}

// Payload layout: byte 0 is the result code, the big-endian user id is at 1, the name at 5, the
// session id at 48 and the big-endian affiliate id at 60. The session is marked logged in before
// the pending action runs. The refresh at the end is forced, so it requests balances at once.
void OnSignedIn(const uint8_t* payload) {
  session.user_id = ReadU32(payload + 1);
  std::memcpy(session.user_name, payload + 5, kLoginNameBytes);
  session.user_name[kLoginNameBytes] = '\0';
  std::memcpy(session.session_id, payload + 48, kSessionIdBytes);
  session.affiliate_id = ReadU32(payload + 60);
  AffiliateId = session.affiliate_id;
  session.logged_in = 1;
  NetSession_SetUserId(session.user_id);
  GlobalNetwork().RequestHelloExcept(session.connection_id);
  switch (pending.mode) {
    case LOGIN_MODE_TAKE_SEAT:
      GlobalTableList().OpenBuyInForTable(static_cast<uint32_t>(pending.table_id), pending.seat);
      break;
    case LOGIN_MODE_JOIN_WAITING_LIST:
      // The waiting-list join runs only with a real table and a seat count above 0; the other
      // modes use the table id as given.
      if (pending.table_id >= 0 && pending.seat > 0) {
        Main_OpenJoinWaitList(static_cast<uint32_t>(pending.table_id),
                              static_cast<uint32_t>(pending.seat));
      }
      break;
    case LOGIN_MODE_JOIN_TABLE_WAITING_LIST:
      GlobalTableList().JoinWaitingListForTable(static_cast<uint32_t>(pending.table_id));
      break;
    case LOGIN_MODE_PENDING_BONUSES:
      (void)PendingBonusWindow_Open();
      break;
    case LOGIN_MODE_BONUS_HISTORY:
      (void)HistoryBonusWindow_Open();
      break;
    case LOGIN_MODE_CASHIER:
      OpenCashier(MainWindow);
      break;
    default:
      break;
  }
  GameList_RefreshDetails(Main_IsTournamentListShown() ? 1 : 0, 1);
  GameList_BuildBalancesText();
  Main_RedrawInfoPanel();
  GlobalDeviceId().SendDeviceString();
  Main_UpdateMenu();
}

// A stored account count: the DWORD `value` of HKEY_CURRENT_USER `key`, or -1 when there is none.
int64_t ReadCount(const char* key_path, const char* value) {
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyEx(platform::HKEY_CURRENT_USER, key_path, 0, platform::KEY_READ, &key) !=
      platform::ERROR_SUCCESS) {
    return -1;
  }
  uint32_t type = 0;
  uint32_t count = 0;
  uint32_t size = sizeof count;
  const int32_t result = platform::RegQueryValueEx(key, value, nullptr, &type,
                                                   reinterpret_cast<uint8_t*>(&count), &size);
  platform::RegCloseKey(key);
  if (result != platform::ERROR_SUCCESS || type != platform::REG_DWORD || size != sizeof count) return -1;
  // An int64_t holds every stored count and -1, so a count above 0x7FFFFFFF still compares above
  // the limit and a missing one below it.
  return count;
}

// Opens (creating) `key_path` under HKEY_CURRENT_USER and gives its count plus one; a missing
// value, or one that is not a DWORD, is deleted and counts as none. `key` stays open for the write
// (nullptr when the key could not be opened).
uint32_t NextCount(const char* key_path, const char* value, platform::HKEY* key) {
  *key = nullptr;
  if (platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, key_path, 0, nullptr,
                               platform::REG_OPTION_NON_VOLATILE, platform::KEY_ALL_ACCESS, nullptr,
                               key, nullptr) != platform::ERROR_SUCCESS) {
    *key = nullptr;
    // When the key cannot be opened the count is 1, and with a null key WriteCount writes nothing.
    return 1;
  }
  uint32_t type = 0;
  uint32_t count = 0;
  uint32_t size = sizeof count;
  if (platform::RegQueryValueEx(*key, value, nullptr, &type, reinterpret_cast<uint8_t*>(&count),
                                &size) != platform::ERROR_SUCCESS ||
      type != platform::REG_DWORD || size != sizeof count) {
    platform::RegDeleteValue(*key, value);
    return 1;
  }
  // The ceiling stays as it is, so a count of 0x7FFFFFFF never wraps when one is added.
  return count < kCountCeiling ? count + 1 : kCountCeiling;
}

// Closes the key it was given, so each key NextCount opened is closed here; a failed write is only
// logged.
void WriteCount(platform::HKEY key, const char* value, uint32_t count) {
  if (key == nullptr) return;
  if (platform::RegSetValueEx(key, value, 0, platform::REG_DWORD,
                              reinterpret_cast<const uint8_t*>(&count), sizeof count) !=
      platform::ERROR_SUCCESS) {
    DebugLog_WriteLevel(1, "Unable to write the account count (%s).\n", value);
  }
  platform::RegCloseKey(key);
}

// The sign-in dialog and its controls.
enum SignInItem : int {
  kItemName = 1001,
  kItemPassword = 1002,
  kItemSignIn = 1003,
  kItemRemember = 1031,
  kItemWelcome = 1099,
  kItemCancel = 2,
  kItemSignUp = 3,
  kItemHelp = 32772,
};
// The password field is filled with this character to stand for the kept password; any other
// character in the field marks the password as typed.
constexpr char kPlaceholder = 0x7F;

// Handles of the two modeless dialogs, nullptr while closed; Login_PreTranslate routes keyboard
// messages to them.
platform::HWND sign_in_dialog = nullptr;
platform::HWND cannot_connect_dialog = nullptr;
// Becomes 1 once the password field holds anything but placeholders; it is reset each time the
// dialog is shown.
uint8_t password_edited = 0;

constexpr platform::DialogItemTemplate kSignInItems[] = {
    platform::dialog_item::LText("", kItemWelcome, 7, 7, 216, 18),
    platform::dialog_item::LText("Sign-In Name:", -1, 7, 31, 60, 8),
    platform::dialog_item::EditText(kItemName, 72, 29, 100, 12, platform::ES_AUTOHSCROLL),
    platform::dialog_item::LText("Password:", -1, 7, 47, 60, 8),
    platform::dialog_item::EditText(kItemPassword, 72, 45, 100, 12,
                                    platform::ES_AUTOHSCROLL | platform::ES_PASSWORD),
    platform::dialog_item::AutoCheckBox("Remember Password", kItemRemember, 72, 61, 100, 10),
    platform::dialog_item::DefPushButton("Sign-In", kItemSignIn, 178, 28, 45, 14),
    platform::dialog_item::PushButton("Cancel", kItemCancel, 178, 45, 45, 14),
    platform::dialog_item::PushButton("Help", kItemHelp, 178, 62, 45, 14),
    platform::dialog_item::PushButton("Sign Up for Free Now", kItemSignUp, 7, 80, 216, 14),
};
constexpr platform::DialogTemplate kSignInDialog{
    .style = platform::WS_POPUP | platform::WS_CAPTION | platform::WS_SYSMENU |
             platform::DS_MODALFRAME | platform::DS_CENTER | platform::WS_VISIBLE,
    .width = 230,
    .height = 101,
    .caption = "Sign In",
    .items = kSignInItems};

constexpr platform::DialogItemTemplate kCannotConnectItems[] = {
    platform::dialog_item::CText("Unable to sign in to the game server.", -1, 7, 7, 186, 8),
    platform::dialog_item::CText("The game server is operating normally.", -1, 7, 19, 186, 8),
    platform::dialog_item::CText("Please check your Internet connection.", -1, 7, 31, 186, 8),
    platform::dialog_item::CText("If the problem persists after trying", -1, 7, 43, 186, 8),
    platform::dialog_item::CText("again, please contact support for", -1, 7, 53, 186, 8),
    platform::dialog_item::CText("further assistance.", -1, 7, 63, 186, 8),
    platform::dialog_item::CText("Thank you.", -1, 7, 75, 186, 8),
    platform::dialog_item::DefPushButton("OK", platform::IDOK, 45, 90, 50, 14),
    platform::dialog_item::PushButton("Help", 1119, 105, 90, 50, 14),
};
constexpr platform::DialogTemplate kCannotConnectDialog{
    .style = platform::WS_POPUP | platform::WS_CAPTION | platform::WS_SYSMENU |
             platform::DS_MODALFRAME | platform::DS_CENTER | platform::WS_VISIBLE,
    .width = 200,
    .height = 111,
    .caption = "Cannot Connect",
    .items = kCannotConnectItems};

// The handle is cleared before DestroyWindow, so the WM_DESTROY handler and any code run during
// the destroy already see the dialog as closed.
void DestroySignIn() {
  if (sign_in_dialog == nullptr) return;
  const platform::HWND dialog = sign_in_dialog;
  sign_in_dialog = nullptr;
  platform::DestroyWindow(dialog);
}

// The password is read only when it was edited; otherwise an empty one goes to Login_SubmitSignIn,
// which then uses the kept password. The typed copy is wiped after use. The dialog closes only
// when the request was sent, so a rejected entry leaves it open.
void OnSignInPressed(platform::HWND dialog) {
  char name[kNameCharacters + 1] = {};
  if (platform::GetDlgItemText(dialog, kItemName, name, sizeof name) < 0) return;
  char typed[kPasswordCharacters + 1] = {};
  if (password_edited != 0) platform::GetDlgItemText(dialog, kItemPassword, typed, sizeof typed);
  const bool remember = platform::IsDlgButtonChecked(dialog, kItemRemember) == platform::BST_CHECKED;
  const bool sent = Login_SubmitSignIn(name, typed, password_edited != 0, remember);
  std::memset(typed, 0, sizeof typed);
  if (sent) DestroySignIn();
}

platform::INT_PTR SignInProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                             platform::LPARAM lParam) {
  switch (message) {
    case platform::WM_INITDIALOG: {
      platform::SendDlgItemMessage(dialog, kItemName, platform::EM_LIMITTEXT, kNameCharacters, 0);
      platform::SendDlgItemMessage(dialog, kItemPassword, platform::EM_LIMITTEXT, kPasswordCharacters, 0);
      platform::SetDlgItemText(dialog, kItemName, Login_GetRecordName());
      if ((g_UserOptions.user_option_flags & kRememberPassword) != 0) {
        platform::CheckDlgButton(dialog, kItemRemember, platform::BST_CHECKED);
        char placeholder[kPasswordCharacters + 1];
        std::memset(placeholder, kPlaceholder, kPasswordCharacters);
        placeholder[kPasswordCharacters] = '\0';
        platform::SetDlgItemText(dialog, kItemPassword, placeholder);
      }
      // Reset after the placeholder is placed, so the dialog starts with the kept password in
      // force.
      password_edited = 0;
      return 1;
    }
    case platform::WM_DESTROY:
      // Also when its owner goes first: the handle must not outlive the window.
      if (sign_in_dialog == dialog) sign_in_dialog = nullptr;
      return 0;
    case platform::WM_COMMAND: {
      const int id = platform::LOWORD(wParam);
      const int code = platform::HIWORD(wParam);
      switch (id) {
        case kItemPassword:
          if (code == platform::EN_CHANGE) {
            char text[kPasswordCharacters + 1] = {};
            platform::GetDlgItemText(dialog, kItemPassword, text, sizeof text);
            // All 20 bytes are checked, past the NUL. A field shorter than 20 has NUL bytes, which
            // differ from the placeholder, so deleting one placeholder already counts as an edit.
            for (uint32_t i = 0; i < kPasswordCharacters; ++i) {
              if (text[i] != kPlaceholder) password_edited = 1;
            }
            std::memset(text, 0, sizeof text);
          }
          return 1;
        default:
          break;
      }
      switch (id) {
        case kItemSignIn:
          OnSignInPressed(dialog);
          return 1;
        case kItemCancel:  // also IDCANCEL: Escape, and a table that closes
          DestroySignIn();
          return 1;
        case kItemSignUp:
          DestroySignIn();
          Login_OpenSignUp();
          return 1;
        case kItemHelp:
          ForgotPasswordDialog::Open(ProgramInstance, dialog);
          return 1;
        default:
          return 0;
      }
    }
    default:
      return 0;
  }
}

// OK, Cancel and Help all close the notice; Help (1119) also opens the game help after the close.
platform::INT_PTR CannotConnectProc(platform::HWND dialog, platform::UINT message,
                                    platform::WPARAM wParam, platform::LPARAM lParam) {
  if (message == platform::WM_INITDIALOG) return 1;
  if (message == platform::WM_DESTROY) {
    if (cannot_connect_dialog == dialog) cannot_connect_dialog = nullptr;
    return 0;
  }
  if (message != platform::WM_COMMAND) return 0;
  const int id = platform::LOWORD(wParam);
  if (id == platform::IDOK || id == platform::IDCANCEL || id == 1119) {
    cannot_connect_dialog = nullptr;
    platform::DestroyWindow(dialog);
    if (id == 1119) OpenGameHelp(MainWindow, -1);
    return 1;
  }
  return 0;
}

// Only whether a live connection exists matters; the connection and index it finds are not used.
bool AnyConnectionUp() {
  uint8_t connection = 0;
  uint8_t index = 0;
  return GlobalNetwork().FindLiveConnection(&connection, &index) != 0;
}

}  // namespace

// With no live connection, it replaces any cannot-connect notice with a new one and does nothing
// else. Mode, table and seat all -1 keep the pending request; any other set replaces it. An open
// sign-in dialog is shown again, not recreated, and its welcome text is set each time.
void Login_ShowDialog(platform::HINSTANCE instance, platform::HWND parent, int32_t mode,
                      int32_t table_id, int32_t seat) {
  if (!AnyConnectionUp()) {
    if (cannot_connect_dialog != nullptr) platform::DestroyWindow(cannot_connect_dialog);
    cannot_connect_dialog =
        platform::CreateDialogIndirect(instance, &kCannotConnectDialog, parent, &CannotConnectProc);
    return;
  }
  if (!(mode == -1 && table_id == -1 && seat == -1)) {
    pending.mode = mode;
    pending.parent = parent;
    pending.table_id = table_id;
    pending.seat = seat;
  }
  password_edited = 0;
  if (BadSignInDialogHolder != nullptr) BadSignInDialogHolder->Close();
  if (sign_in_dialog == nullptr) {
    sign_in_dialog =
        platform::CreateDialogIndirect(instance, &kSignInDialog, pending.parent, &SignInProc);
    if (sign_in_dialog == nullptr) {
      DebugLog_WriteLevel(1, "Unable to display login window.\n");
      return;
    }
  } else {
    platform::ShowWindow(sign_in_dialog, platform::SW_SHOW);
  }
  char welcome[160];
  std::snprintf(welcome, sizeof welcome,
                "Welcome to %s.  Please enter your Sign-In Name and Password to play.",
                g_StartupSettings.display_name);
  platform::SetDlgItemText(sign_in_dialog, kItemWelcome, welcome);
}

platform::HWND Login_GetDialog() { return sign_in_dialog; }

// Returns 0 when one of the two dialogs took the message for its keyboard navigation, and 1 when
// the caller should dispatch it.
int Login_PreTranslate(platform::MSG* message) {
  for (platform::HWND dialog : {sign_in_dialog, cannot_connect_dialog}) {
    if (dialog != nullptr && platform::IsDialogMessage(dialog, message)) return 0;
  }
  return 1;
}

bool Login_IsLoggedIn() { return session.logged_in != 0; }
// Gives an empty name while logged out, even though the last name stays in the session.
const char* Login_GetUserName() { return session.logged_in != 0 ? session.user_name : ""; }
uint32_t Login_GetUserId() { return session.user_id; }
const uint8_t* Login_GetSessionId() { return session.session_id; }

// Goes through the dialog's own Cancel path, so closing works the same as pressing Cancel.
void Login_CancelDialog() {
  if (sign_in_dialog == nullptr) return;
  platform::SendMessage(sign_in_dialog, platform::WM_COMMAND,
                        platform::MAKEWPARAM(platform::IDCANCEL, 0), 0);
}

bool Login_SubmitSignIn(const char* typed_name, const char* typed_password, bool password_edited,
                        bool remember) {
  char name[kNameCharacters + 1] = {};
  if (typed_name == nullptr) return false;
  // The name is cut to 10 characters, and the zeroed buffer keeps it terminated.
  std::strncpy(name, typed_name, kNameCharacters);
  uint8_t password[kLoginPasswordBytes] = {};
  // The placeholder stands for the stored password only while the stored flag says it is kept: the
  // check box's state becomes the flag after this (so unticking still signs in this once, and
  // ticking over an empty field signs in with nothing the user can see).
  const bool remembered = (g_UserOptions.user_option_flags & kRememberPassword) != 0;
  if (!password_edited) {
    // With no typed password and none kept, nothing is sent and the call returns false.
    if (!remembered) return false;
    std::memcpy(password, record.password, kLoginPasswordBytes);
    Login_UnscramblePassword(password);
    // The kept password is cut to 20 characters.
    password[kPasswordCharacters] = 0;
  } else if (typed_password != nullptr) {
    std::strncpy(reinterpret_cast<char*>(password), typed_password, kPasswordCharacters);
  }
  if (remember) {
    g_UserOptions.user_option_flags |= kRememberPassword;
  } else {
    g_UserOptions.user_option_flags &= ~kRememberPassword;
  }
  // The remember flag is already set by now, so an entry rejected below still changes it.
  TrimBlanks(name);
  // An empty name after trimming, or an empty password, returns false with the password buffer
  // wiped.
  if (name[0] == '\0' || password[0] == 0) {
    std::memset(password, 0, sizeof password);
    return false;
  }
  std::memset(record.name, 0, sizeof record.name);
  std::memcpy(record.name, name, std::strlen(name));
  // Only a typed password replaces the stored one, and it is scrambled again at once; signing in
  // with the placeholder keeps the stored one.
  if (password_edited) {
    std::memset(record.password, 0, sizeof record.password);
    std::memcpy(record.password, password, std::strlen(reinterpret_cast<char*>(password)));
    Login_ScramblePassword(nullptr);
  }
  std::memset(password, 0, sizeof password);
  // true means the request went out; the answer arrives in Login_HandleLoginResult.
  Login_SendLogin();
  return true;
}

// The payload holds the name, the password and the big-endian site id, in that order. The password
// is unscrambled only while it is copied, and the payload is wiped after sending. The connection
// used is recorded for OnSignedIn.
void Login_SendLogin() {
  const uint32_t site = g_StartupSettings.site_id;
  const uint8_t site_bytes[4] = {static_cast<uint8_t>(site >> 24), static_cast<uint8_t>(site >> 16),
                                 static_cast<uint8_t>(site >> 8), static_cast<uint8_t>(site)};
  std::memcpy(&record.site_id_network, site_bytes, 4);
  Network& network = GlobalNetwork();
  network.CloseUnreferenced();
  uint8_t payload[kLoginRequestBytes] = {};
  Login_UnscramblePassword();
  std::memcpy(payload, record.name, kLoginNameBytes);
  std::memcpy(payload + kLoginNameBytes, record.password, kLoginPasswordBytes);
  std::memcpy(payload + kLoginNameBytes + kLoginPasswordBytes, site_bytes, 4);
  Login_ScramblePassword(nullptr);
  (void)network.SendPacket(PACKETTYPE_LOGINREQUEST, payload, sizeof payload, g_Main.lobby_connection);
  std::memset(payload, 0, sizeof payload);
  session.connection_id = g_Main.lobby_connection;
}

// Each line ends in CRLF. Returns false when the file cannot be opened or any write, flush or
// close fails, for example on a full disk.
bool Login_WriteRootIni(const char* address) {
  std::FILE* file = std::fopen("root.ini", "wb");
  if (file == nullptr) return false;
  const char* lines[] = {"0", "tarvik.ico splash.a FFFFFF 230", "Cancel 244 290 64 20", address,
                         "\"\"", "\"\" tvk.exe \"\"", "END_OF_FILE"};
  bool written = true;
  for (const char* line : lines) {
    if (std::fputs(line, file) < 0 || std::fputs("\r\n", file) < 0) written = false;
  }
  if (std::fflush(file) != 0) written = false;
  if (std::fclose(file) != 0) written = false;
  return written;
}

// Returns 1 only for a wrong length; every code of the right length counts as handled. Codes 0 and
// 10 sign in, and 10 first tells the user the password was changed. Any other code clears the
// session and then reports. Unknown codes reopen the sign-in dialog with the pending request kept.
int Login_HandleLoginResult(const uint8_t* payload, uint32_t length) {
  if (length != kLoginResultBytes) {
    DebugLog_WriteLevel(1, "Invalid Login Result Length of %ld (%ld expected)\n",
                        static_cast<long>(length), static_cast<long>(kLoginResultBytes));
    return 1;
  }
  const uint8_t code = payload[0];
  DebugLog_WriteLevel(1, "Login Result %ld\n", static_cast<long>(code));
  if (code == 0 || code == 10) {
    if (code == 10) Main_InfoBox("Welcome back. Your password has been changed.");
    OnSignedIn(payload);
    return 0;
  }
  ClearLoggedIn();
  switch (code) {
    case 1:
      BadSignInDialog::Open(ProgramInstance, Main_GetMessageBoxOwner());
      break;
    case 3:
      Main_ErrorBox("Your account is currently disabled.\n\nPlease contact Customer Support.");
      break;
    case 4:
      Main_ErrorBox(
          "There has been a server error accessing this account.\n\nPlease try again later.\n\n"
          "If the problem persists, please contact Customer Support.");
      break;
    case 5:
      Main_ErrorBox(
          "This account is already in use.\n\nIf you need further assistance, please contact "
          "Customer Support.");
      break;
    case 6:
      Main_ErrorBox(
          "This account has not yet been validated.\n\nPlease contact Customer Support if you "
          "have not received your validation E-Mail.");
      break;
    case 7:
      Main_ErrorBox(
          "Your account data is temporarily unavailable.\n\nPlease contact Customer Support.");
      break;
    case 8:
      // Read as signed, a series with its top bit set counts as none; series 5 gives the path
      // "/upgrade5/upgrade.ini".
      if (static_cast<int32_t>(g_StartupSettings.upgrade_series) >= 0) {
        char path[64];
        std::snprintf(path, sizeof path, "/upgrade%ld/upgrade.ini",
                      static_cast<long>(g_StartupSettings.upgrade_series));
        HandOverToLauncher(path);
      } else {
        ShowSignInAgain();
      }
      break;
    case 9:
      // This upgrade applies only to site 1; other sites get the sign-in dialog again.
      if (g_StartupSettings.site_id == 1) {
        HandOverToLauncher("/upgrade23n/upgrade.ini");
      } else {
        ShowSignInAgain();
      }
      break;
    case 11:
      Main_ErrorBox(
          "An error occurred when attempting to reset your new password.\n\nPlease contact "
          "Customer Support.");
      break;
    default:
      ShowSignInAgain();
      break;
  }
  Main_UpdateMenu();
  return 0;
}

void Login_SetUserLoggedOut() {
  DebugLog_WriteLevel(1, "Login_SetUserLoggedOut (void)\n");
  ClearLoggedIn();
  PendingBonusWindow_Close();
  HistoryBonusWindow_Close();
  Main_UpdateMenu();
  Main_RedrawInfoPanel();
}

void Login_LogOut() {
  BuddyList_Close();
  PendingBonusWindow_Close();
  HistoryBonusWindow_Close();
  AccountDialogs_CloseAtSignOut();
  Network& network = GlobalNetwork();
  network.CloseUnreferenced();
  (void)network.SendPacket(PACKETTYPE_LOGOUTREQUEST, nullptr, 0, g_Main.lobby_connection);
  ClearLoggedIn();
  Main_UpdateMenu();
}

// Payload: a kind byte, then the session id. When the id differs from the one kept, it is stored,
// all tables are closed (second argument 0 when the kind is 1), and the sending connection becomes
// the lobby connection. Either way the user ends logged out.
int Login_HandleLogoutResult(uint8_t connection_id, const uint8_t* payload, uint32_t length) {
  if (length != kLogoutResultBytes) return 1;
  const uint8_t kind = payload[0];
  if (std::memcmp(session.session_id, payload + 1, kSessionIdBytes) != 0) {
    std::memcpy(session.session_id, payload + 1, kSessionIdBytes);
    (void)GlobalTableList().CloseAll(1, kind == 1 ? 0 : 1, kAnyConnection);
    Main_AdoptLobbyConnection(connection_id);
  }
  GlobalEmailValidationDialog().Close();
  Login_SetUserLoggedOut();
  return 0;
}

// Codes 0 to 4 show a message, and any other code is ignored but still handled. The message sits
// over the sign-in dialog while that is open.
int Login_HandleSendEmailAddressResult(const uint8_t* payload, uint32_t length) {
  if (length != 1) return 1;
  const char* text = nullptr;
  uint32_t flags = 0x50010;
  switch (payload[0]) {
    case 0:
      text = "Check your e-mail for your temporary password.";
      flags = 0x50040;
      break;
    case 1:
      text =
          "The e-mail address you've entered does not match our records. Please confirm the "
          "information and try again or contact Customer Support.";
      break;
    case 2:
      text = "The temporary password has already been sent to your e-mail. Please check your e-mail.";
      break;
    case 3:
    case 4:
      text = "Failed to send the temporary password to your e-mail. Try again or contact Customer Support.";
      break;
    default:
      return 0;
  }
  const platform::HWND owner = sign_in_dialog != nullptr ? sign_in_dialog : Main_GetMessageBoxOwner();
  (void)platform::MessageBox(owner, text, g_StartupSettings.display_name, flags);
  return 0;
}

int Login_HandleTempPasswordEntrySuccessful(const uint8_t* payload, uint32_t length) {
  if (length != 0) return 1;
  PasswordChangeDialog::Open(ProgramInstance, Main_GetMessageBoxOwner());
  return 0;
}

// The sign-up dialog opens only while both counts are under the limit; otherwise a message is
// shown, and OK opens the game help.
void Login_OpenSignUp() {
  if (Login_CanCreateAccount()) {
    SignUpDialog_Open(ProgramInstance, MainWindow);
    return;
  }
  const int answer = platform::MessageBox(
      Main_GetMessageBoxOwner(),
      "It appears you already have three accounts with our poker network.\nPlayers are "
      "restricted to up to three accounts.  Please use your existing accounts.\n\nIf you require "
      "further assistance click OK to contact Customer Support.",
      "Create New User Account", 0x40121);
  if (answer == platform::IDOK) OpenGameHelp(MainWindow, -1);
}

// Both stored counts must be below 3; a missing value reads as -1, so it allows sign-up.
bool Login_CanCreateAccount() {
  return ReadCount(kCountKey, kCountValue) < kAccountLimit &&
         ReadCount(kSecondCountKey, kSecondCountValue) < kAccountLimit;
}

// The program folder with a '/' added when it lacks one, then the system user name and ".dat".
std::string Login_AccountCountFile() {
  std::string path = ProgramFolderPath;
  if (path.empty() || path.back() != '/') path += '/';
  return path + platform::GetUserName() + ".dat";
}

// Each registry count becomes its stored value plus one. When the first was absent (a is 1) and
// the same key exists under HKEY_LOCAL_MACHINE, h adds one to both. Both values get the larger
// sum, so they agree. With the first holding 1 and the second absent, a = 2, b = 1 and h = 0, so
// both become 2.
void Login_CountNewAccount() {
  platform::HKEY first = nullptr;
  const uint32_t a = NextCount(kCountKey, kCountValue, &first);
  uint32_t h = 0;
  if (a == 1) {
    platform::HKEY machine = nullptr;
    if (platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, kCountKey, 0, platform::KEY_READ,
                               &machine) == platform::ERROR_SUCCESS) {
      platform::RegCloseKey(machine);
      h = 1;
    }
  }
  platform::HKEY second = nullptr;
  const uint32_t b = NextCount(kSecondCountKey, kSecondCountValue, &second);
  const uint32_t count = std::max(a + h, b + h);
  WriteCount(first, kCountValue, count);
  WriteCount(second, kSecondCountValue, count);
  // The user name comes from the system; one that could leave the program folder is not used.
  const std::string user = platform::GetUserName();
  if (user.empty() || user.find('/') != std::string::npos || user == "." || user == "..") return;
  std::FILE* file = std::fopen(Login_AccountCountFile().c_str(), "wb");
  if (file == nullptr) return;
  (void)std::fwrite(&count, sizeof count, 1, file);
  std::fclose(file);
}

std::string Login_UpgradeServerHost() {
  std::string address = g_StartupSettings.site_base_address;
  const size_t scheme = address.find("://");
  if (scheme != std::string::npos) address.erase(0, scheme + 3);
  const size_t end = address.find_first_of("/?#");
  if (end != std::string::npos) address.erase(end);
  if (!address.empty()) return address;
  return g_StartupSettings.servers[0].host;
}

// The name is copied into the options' default name, which is zero-filled first. check_sum gets
// the first 20 bytes of the scrambled password only while the remember flag is set, and stays all
// zeros otherwise.
void Login_StoreInOptions() {
  UserOptions& options = g_UserOptions;
  std::memset(options.default_user_name, 0, sizeof options.default_user_name);
  std::memcpy(options.default_user_name, record.name, std::strlen(record.name));
  std::memset(options.check_sum, 0, sizeof options.check_sum);
  if ((options.user_option_flags & kRememberPassword) != 0) {
    std::memcpy(options.check_sum, record.password, kPasswordCharacters);
  }
}
