/*
 * Runs three modeless password dialogs built from in-memory templates: the forgotten-password
 * form, the forced new-password form and the bad-sign-in notice. Each dialog lives in a
 * DialogHolder, and opening one closes whatever that holder already showed, so a holder never
 * shows two at once. The forgotten form sends the typed address to the lobby. The new-password
 * form sends a change record and then stores the new password in the sign-in record. The
 * bad-sign-in notice leads back to sign-in or on to the forgotten form.
 */
#include "cclient/lobby/password_dialogs.h"

#include <cstring>

#include "cclient/base/client_globals.h"
#include "cclient/base/debug_log.h"
#include "cclient/base/login_record.h"
#include "cclient/base/main_message_box.h"
#include "cclient/base/startup_file.h"
#include "cclient/lobby/account_records.h"
#include "cclient/lobby/lobby_neighbours.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/dialog.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"

namespace {

// Most characters a new password may have; the buffers below hold one more for the terminating
// NUL.
constexpr int kPasswordCharacters = 20;
// The forgotten-password dialog reads one character more than an address may have, so that an
// address that does not fit is seen and refused.
constexpr int kTypedAddressBytes = kEmailAddressBytes + 1;

// File-scope holders, so each dialog procedure can close its own dialog without being handed the
// holder.
DialogHolder forgot_holder;
DialogHolder password_change_holder;

using namespace platform::dialog_item;

constexpr uint32_t kDialogStyle = platform::WS_POPUP | platform::WS_CAPTION |
                                  platform::WS_SYSMENU | platform::WS_VISIBLE |
                                  platform::DS_MODALFRAME | platform::DS_CENTER;

// Dialog units: a label and address field on one row, with Submit (IDOK) and Cancel (IDCANCEL)
// under them.
constexpr platform::DialogItemTemplate kForgotItems[] = {
    LText("Your email address:", -1, 7, 9, 70, 8),
    EditText(kForgotEmailEdit, 78, 7, 140, 12, platform::ES_AUTOHSCROLL),
    DefPushButton("Submit", platform::IDOK, 56, 28, 50, 14),
    PushButton("Cancel", platform::IDCANCEL, 118, 28, 50, 14),
};
constexpr platform::DialogTemplate kForgotDialog{.style = kDialogStyle,
                                                 .width = 225,
                                                 .height = 49,
                                                 .caption = "Forgotten Password",
                                                 .items = kForgotItems};

constexpr platform::DialogItemTemplate kPasswordChangeItems[] = {
    LText("You must now select a new password before you can login.", -1, 7, 7, 200, 8),
    LText("New Password:", -1, 7, 25, 62, 8),
    EditText(kNewPasswordEdit, 72, 23, 100, 12, platform::ES_AUTOHSCROLL | platform::ES_PASSWORD),
    LText("Confirm Password:", -1, 7, 41, 62, 8),
    EditText(kConfirmNewPasswordEdit, 72, 39, 100, 12,
             platform::ES_AUTOHSCROLL | platform::ES_PASSWORD),
    DefPushButton("OK", platform::IDOK, 48, 60, 50, 14),
    PushButton("Cancel", platform::IDCANCEL, 110, 60, 50, 14),
};
constexpr platform::DialogTemplate kPasswordChangeDialog{.style = kDialogStyle,
                                                         .width = 210,
                                                         .height = 81,
                                                         .caption = "New Password",
                                                         .items = kPasswordChangeItems};

// Retry is the default button with its own id, while Help carries IDOK, so the procedure treats
// IDOK as the route to the forgotten-password form.
constexpr platform::DialogItemTemplate kBadSignInItems[] = {
    LText("Your Sign-In Name or Password is incorrect.\n\nClick 'Retry' to try again.\n\nIf you "
          "have forgotten your Sign-In Name of Password, click 'Help' below.",
          -1, 7, 7, 190, 58),
    DefPushButton("Retry", kBadSignInRetryButton, 44, 70, 50, 14),
    PushButton("Help", platform::IDOK, 106, 70, 50, 14),
};
constexpr platform::DialogTemplate kBadSignInDialog{.style = kDialogStyle,
                                                    .width = 204,
                                                    .height = 91,
                                                    .caption = "Incorrect Sign-In Name or Password",
                                                    .items = kBadSignInItems};

// A command from a button (a click, the dialog's Enter, Esc or close box): the dialogs' buttons
// report nothing else, and their edits' notices carry the edits' own ids.
bool IsCommand(platform::UINT message) { return message == platform::WM_COMMAND; }

// Error boxes are owned by the dialog that raised them and carry the program's display name as
// their title.
void ErrorBox(platform::HWND owner, const char* text) {
  platform::MessageBox(owner, text, g_StartupSettings.display_name, kMainErrorBoxFlags);
}

// Creates the dialog in place of the one the holder has.
void OpenIn(DialogHolder& holder, platform::HINSTANCE instance, const platform::DialogTemplate& dialog,
            platform::HWND parent, platform::DLGPROC procedure) {
  // Closing first keeps one dialog per holder, so reopening replaces rather than stacks.
  holder.Close();
  // On failure the holder is left with a null dialog, and only a log line records it.
  holder.dialog = platform::CreateDialogIndirect(instance, &dialog, parent, procedure);
  if (holder.dialog == nullptr) DebugLog_WriteLevel(1, "Unable to create dialog '%s'.\n", dialog.caption);
}

// Reads the address, checks it, and on success closes the form before sending the fixed-size
// address block to the lobby.
void SubmitForgottenAddress(platform::HWND dialog) {
  char typed[kTypedAddressBytes] = {};
  // The buffer is one byte larger than an address, so an over-long entry reaches
  // EmailAddress_Prepare whole enough to be refused rather than silently cut.
  platform::GetDlgItemText(dialog, kForgotEmailEdit, typed, sizeof typed);
  uint8_t address[kEmailAddressBytes];
  // A non-null result is error text; the form stays open so the user can correct the address.
  if (const char* error = EmailAddress_Prepare(typed, address)) {
    ErrorBox(dialog, error);
    return;
  }
  // An empty prepared address sends nothing and leaves the form open, without any message.
  if (address[0] == '\0') return;
  forgot_holder.Close();
  Lobby_GetNeighbours().SendLobbyPacket(PACKETTYPE_SENDEMAILADDRESS, address, kEmailAddressBytes);
}

// WM_INITDIALOG returns 1 so the system gives the first control the focus; any other command id is
// left to default handling.
platform::INT_PTR ForgotProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                             platform::LPARAM) {
  if (message == platform::WM_INITDIALOG) return 1;
  if (!IsCommand(message)) return 0;
  switch (platform::LOWORD(wParam)) {
    case platform::IDOK:
      SubmitForgottenAddress(dialog);
      return 1;
    case platform::IDCANCEL:
      forgot_holder.Close();
      return 1;
    default:
      return 0;
  }
}

// Sends the new password with the one the sign-in record keeps, then keeps the new one there.
void SendNewPassword(const char* new_password) {
  // The stored password is unscrambled before reading so the change record carries the current
  // password in clear form.
  Login_UnscramblePassword();
  char current[kPasswordCharacters + 1] = {};
  // Exactly kPasswordCharacters bytes are copied into a buffer one longer and zeroed, so current
  // is always NUL-terminated.
  std::memcpy(current, Login_GetRecordPassword(), kPasswordCharacters);
  char name[kLoginNameBytes] = {};
  // Copying at most kLoginNameBytes - 1 bytes into a zeroed buffer keeps name terminated even when
  // the stored name fills its field.
  std::strncpy(name, Login_GetRecordName(), kLoginNameBytes - 1);

  LobbyNeighbours& neighbours = Lobby_GetNeighbours();
  uint8_t record[kPasswordChangeRecordBytes];
  PasswordChange_BuildRecord(new_password, current, name, g_StartupSettings.site_id,
                             neighbours.Login_GetSessionId(), record);
  neighbours.SendLobbyPacket(PACKETTYPE_TEMPPASSWORDENTRY, record, sizeof record);

  // The new password is placed in a zeroed block of the record's size, then scrambled before it
  // replaces the stored one under the same name.
  uint8_t kept[kLoginPasswordBytes] = {};
  std::memcpy(kept, new_password, std::strlen(new_password));
  Login_ScramblePassword(kept);
  Login_SetRecord(name, kept);
  // The clear current password and the built record are wiped once they are no longer needed.
  std::memset(current, 0, sizeof current);
  std::memset(record, 0, sizeof record);
}

// Reads both password fields, lets PasswordChange_Check judge them, and sends the change only when
// the check passes and the entry is not empty.
void ConfirmNewPassword(platform::HWND dialog) {
  char password[kPasswordCharacters + 1] = {};
  char confirm[kPasswordCharacters + 1] = {};
  // The size limits match the edits' EM_LIMITTEXT of kPasswordCharacters, so nothing typed is cut
  // off here.
  platform::GetDlgItemText(dialog, kNewPasswordEdit, password, sizeof password);
  platform::GetDlgItemText(dialog, kConfirmNewPasswordEdit, confirm, sizeof confirm);
  bool nothing = false;
  // An error keeps the dialog open with a message box; a "nothing" result (set by the check) keeps
  // it open silently.
  if (const char* error = PasswordChange_Check(password, confirm, &nothing)) {
    ErrorBox(dialog, error);
  } else if (!nothing) {
    // The dialog is closed before sending, so a slow send never leaves it clickable a second time.
    password_change_holder.Close();
    SendNewPassword(password);
  }
  // Both typed passwords are wiped on every path, whether or not anything was sent.
  std::memset(password, 0, sizeof password);
  std::memset(confirm, 0, sizeof confirm);
}

platform::INT_PTR PasswordChangeProc(platform::HWND dialog, platform::UINT message,
                                     platform::WPARAM wParam, platform::LPARAM) {
  switch (message) {
    case platform::WM_INITDIALOG:
      // Both edits are capped at kPasswordCharacters, the size ConfirmNewPassword reads.
      platform::SendDlgItemMessage(dialog, kNewPasswordEdit, platform::EM_LIMITTEXT,
                                   kPasswordCharacters, 0);
      platform::SendDlgItemMessage(dialog, kConfirmNewPasswordEdit, platform::EM_LIMITTEXT,
                                   kPasswordCharacters, 0);
      return 1;
    case platform::WM_COMMAND:
      if (!IsCommand(message)) return 0;
      switch (platform::LOWORD(wParam)) {
        case platform::IDOK:
          ConfirmNewPassword(dialog);
          return 1;
        case platform::IDCANCEL:
          password_change_holder.Close();
          return 1;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

// BadSignInDialogHolder is a global pointer that may be null; with null there is nothing to close.
void CloseBadSignIn() {
  if (BadSignInDialogHolder != nullptr) BadSignInDialogHolder->Close();
}

platform::INT_PTR BadSignInProc(platform::HWND, platform::UINT message, platform::WPARAM wParam,
                                platform::LPARAM) {
  if (message == platform::WM_INITDIALOG) return 1;
  if (!IsCommand(message)) return 0;
  switch (platform::LOWORD(wParam)) {
    // Retry closes the notice and returns the user to the sign-in prompt.
    case kBadSignInRetryButton:
      CloseBadSignIn();
      Lobby_GetNeighbours().Login_ShowSignIn();
      return 1;
    // Help (id IDOK) swaps the notice for the forgotten-password form, owned by the main
    // message-box owner.
    case platform::IDOK:
      CloseBadSignIn();
      ForgotPasswordDialog::Open(ProgramInstance, Main_GetMessageBoxOwner());
      return 1;
    case platform::IDCANCEL:
      CloseBadSignIn();
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void ForgotPasswordDialog::Open(platform::HINSTANCE instance, platform::HWND parent) {
  OpenIn(forgot_holder, instance, kForgotDialog, parent, &ForgotProc);
}

void PasswordChangeDialog::Open(platform::HINSTANCE instance, platform::HWND parent) {
  OpenIn(password_change_holder, instance, kPasswordChangeDialog, parent, &PasswordChangeProc);
}

// With no bad-sign-in holder set, the notice is not shown at all.
void BadSignInDialog::Open(platform::HINSTANCE instance, platform::HWND parent) {
  if (BadSignInDialogHolder == nullptr) return;
  OpenIn(*BadSignInDialogHolder, instance, kBadSignInDialog, parent, &BadSignInProc);
}

DialogHolder& ForgotPasswordDialogHolder() { return forgot_holder; }
DialogHolder& PasswordChangeDialogHolder() { return password_change_holder; }

// A zero from the forgotten form's holder ends the search there; otherwise the new-password
// holder's answer is returned.
int PasswordDialogs_PreTranslate(platform::MSG* message) {
  if (forgot_holder.PreTranslate(message) == 0) return 0;
  return password_change_holder.PreTranslate(message);
}

// Close and Destroy reach only the two file-scope holders; the bad-sign-in holder is handled
// elsewhere.
void PasswordDialogs_Close() {
  forgot_holder.Close();
  password_change_holder.Close();
}

void PasswordDialogs_Destroy() {
  forgot_holder.Destroy();
  password_change_holder.Destroy();
}

// The names sign-in opens these dialogs by.
void BadSignInDialog_Show(platform::HWND owner) { BadSignInDialog::Open(ProgramInstance, owner); }

// Uses the program's instance, so callers pass only the owner window.
void ForgottenPasswordDialog_Show(platform::HWND owner) {
  ForgotPasswordDialog::Open(ProgramInstance, owner);
}
