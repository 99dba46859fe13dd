/*
 * Builds two modeless money dialogs from in-memory templates and keeps a global list of live
 * dialog objects, so that the one static dialog procedure can map a window handle back to its
 * object. Request stores the table and asks the owner to send a balance request. Open reads the
 * answer's available, minimum and maximum cents into the shared limits, creates the window and
 * fills its texts. OnCommand then checks the typed whole-dollar amount against those limits before
 * sending a sit or bring-more request, closes on Cancel, or asks for a play-money refill.
 */
#include "cclient/widgets/cash_dialog.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cclient/base/debug_log.h"
#include "cclient/base/packet_reader.h"
#include "cclient/net/packet_types.h"
#include "platform/controls/control_messages.h"
#include "platform/window/activation.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"

namespace {

using platform::dialog_item::Bitmap;
using platform::dialog_item::Control;
using platform::dialog_item::DefPushButton;
using platform::dialog_item::EditText;
using platform::dialog_item::LText;
using platform::dialog_item::PushButton;

constexpr uint32_t kCashDialogStyle =
    platform::WS_POPUP | platform::WS_VISIBLE | platform::DS_MODALFRAME | platform::DS_CENTER | platform::DS_SETFOREGROUND;
constexpr const char* kRefillText = "Refill Play Money";

// The refill button and the real-money picture share one rectangle, and ShowRefillControls shows
// exactly one of them. Here the minimum line holds both limits on two lines, and the maximum line
// holds the balance.
constexpr platform::DialogItemTemplate kBuyInItems[] = {
    LText("Please select the amount of money you wish to bring to the table.", -1, 7, 7, 216, 10),
    LText("", kCashMaximumText, 7, 21, 216, 11),
    LText("", kCashMinimumText, 7, 36, 216, 20),
    LText("I wish to bring $:", -1, 85, 64, 54, 10),
    EditText(kCashAmountEdit, 141, 63, 63, 12, platform::ES_AUTOHSCROLL),
    PushButton(kRefillText, kBuyInRefillButton, 23, 65, 32, 32, platform::BS_BITMAP),
    Bitmap(kCashRealMoneyPicture, 23, 65, 32, 32),
    DefPushButton("OK", platform::IDOK, 111, 87, 50, 14),
    PushButton("Cancel", platform::IDCANCEL, 173, 87, 50, 14),
};

// Balance, minimum and maximum each get a line of their own in this layout.
constexpr platform::DialogItemTemplate kMoreCashItems[] = {
    LText("Please select the amount of additional money you wish to bring to the table.  This additional "
          "money will only be available at the start of the next hand.",
          -1, 7, 7, 251, 18),
    LText("", kCashBalanceText, 7, 27, 251, 9),
    LText("", kCashMinimumText, 7, 42, 251, 9),
    LText("", kCashMaximumText, 7, 51, 251, 9),
    LText("I wish to bring an additional $:", -1, 75, 70, 100, 10),
    EditText(kCashAmountEdit, 175, 68, 63, 12, platform::ES_AUTOHSCROLL),
    PushButton(kRefillText, kMoreCashRefillButton, 23, 65, 32, 32, platform::BS_BITMAP),
    Bitmap(kCashRealMoneyPicture, 23, 65, 32, 32),
    DefPushButton("OK", platform::IDOK, 135, 89, 50, 14),
    PushButton("Cancel", platform::IDCANCEL, 208, 89, 50, 14),
};

// Every cash dialog alive, so that the dialog procedure finds the object of its window (each is
// owned by its table, whose destructor destroys it). Never destroyed: tables held by a global
// list may end after every other static object.
std::vector<CashDialog*>& LiveDialogs() {
  static auto* dialogs = new std::vector<CashDialog*>();
  return *dialogs;
}

// Integer division truncates toward zero: 12345 cents gives 123 dollars, and the unknown value -1
// gives 0.
long Dollars(int32_t cents) { return static_cast<long>(cents / 100); }

// Writes the most significant byte first: 2500 (0x9C4) becomes 00 00 09 C4.
void PutU32(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value >> 24);
  out[1] = static_cast<uint8_t>(value >> 16);
  out[2] = static_cast<uint8_t>(value >> 8);
  out[3] = static_cast<uint8_t>(value);
}

// Formats one long into a 160-byte buffer; snprintf cuts longer text short.
void SetItemText(platform::HWND dialog, int id, const char* format, long value) {
  char text[160];
  std::snprintf(text, sizeof text, format, value);
  platform::SetDlgItemText(dialog, id, text);
}

}  // namespace

const platform::DialogTemplate kBuyInDialogTemplate{
    .style = kCashDialogStyle, .width = 230, .height = 108, .caption = "", .font_face = "System",
    .font_points = 10, .items = kBuyInItems};

const platform::DialogTemplate kMoreCashDialogTemplate{
    .style = kCashDialogStyle, .width = 265, .height = 110, .caption = "", .font_face = "System",
    .font_points = 10, .items = kMoreCashItems};

// refill_bitmap_ stays null when the image cannot be loaded, and ShowRefillControls then falls
// back to the button's text. Registering here lets FromWindow find this object.
CashDialog::CashDialog(CashDialogOwner* owner) : owner_(owner) {
  refill_bitmap_ = static_cast<platform::HBITMAP>(platform::LoadImage(
      "refillu.b", platform::IMAGE_BITMAP, 0, 0, platform::LR_LOADFROMFILE | platform::LR_DEFAULTSIZE));
  LiveDialogs().push_back(this);
}

// Destroy runs while the object is still listed. The erase-remove step then drops every entry
// equal to this.
CashDialog::~CashDialog() {
  Destroy();
  auto& live = LiveDialogs();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Each handle is nulled after release, so a repeated call releases nothing twice. The bitmap is
// never reloaded, so a later window shows the text refill button.
void CashDialog::Destroy() {
  CloseWindow();
  if (refill_bitmap_ != nullptr) {
    platform::DeleteObject(refill_bitmap_);
    refill_bitmap_ = nullptr;
  }
}

CashDialog* CashDialog::FromWindow(platform::HWND dialog) {
  if (dialog == nullptr) return nullptr;
  for (CashDialog* cash : LiveDialogs()) {
    if (cash->window_ == dialog) return cash;
  }
  return nullptr;
}

// window_ is cleared before DestroyWindow. Messages dispatched during destruction then match no
// object in FromWindow, and a second call returns at once.
void CashDialog::CloseWindow() {
  if (window_ == nullptr) return;
  const platform::HWND window = window_;
  window_ = nullptr;
  platform::DestroyWindow(window);
}

bool CashDialog::CreateWindowFrom(const platform::DialogTemplate* dialog_template, platform::HINSTANCE instance,
                                  platform::HWND parent) {
  // Messages sent during creation arrive before window_ holds the handle, so DialogProc cannot
  // find this object for them.
  window_ = platform::CreateDialogIndirect(instance, dialog_template, parent, &CashDialog::DialogProc);
  return window_ != nullptr;
}

platform::INT_PTR CashDialog::DialogProc(platform::HWND dialog, platform::UINT message, platform::WPARAM wParam,
                                         platform::LPARAM lParam) {
  // WM_INITDIALOG comes inside CreateDialogIndirect, before window_ is set, so it is answered
  // without a look-up.
  if (message == platform::WM_INITDIALOG) return 1;
  CashDialog* cash = FromWindow(dialog);
  if (cash == nullptr) return 0;
  if (message == platform::WM_COMMAND) {
    // The low word of wParam is the control id: IDOK, IDCANCEL or a refill button.
    cash->OnCommand(platform::LOWORD(wParam));
    return 1;
  }
  return 0;
}

void CashDialog::ShowRefillControls(int refill_id) {
  const platform::HWND picture = platform::GetDlgItem(window_, kCashRealMoneyPicture);
  const platform::HWND refill = platform::GetDlgItem(window_, refill_id);
  // Real-money tables show the picture; play-money tables show the refill button in its place.
  if (owner_->IsRealMoney()) {
    platform::ShowWindow(picture, platform::SW_SHOW);
    platform::ShowWindow(refill, platform::SW_HIDE);
    return;
  }
  platform::ShowWindow(picture, platform::SW_HIDE);
  platform::ShowWindow(refill, platform::SW_SHOW);
  if (refill_bitmap_ != nullptr) {
    platform::SendMessage(refill, platform::BM_SETIMAGE, platform::IMAGE_BITMAP,
                          reinterpret_cast<platform::LPARAM>(refill_bitmap_));
  } else {
    // Without its picture the button shows its words.
    platform::SetWindowText(refill, kRefillText);
  }
}

// GetDlgItemInt reads a signed number, and translated stays false for text that is not a number.
// Example: "25" gives 2500 cents, which passes with min 1000, max 50000 and available 3000, while
// "40" (4000) fails on available. When all three limits are -1, no amount passes, because cents
// are always multiples of 100.
bool CashDialog::ReadAcceptedAmount(const char* attempt_format, int64_t* cents) {
  bool translated = false;
  const int32_t dollars =
      static_cast<int32_t>(platform::GetDlgItemInt(window_, kCashAmountEdit, &translated, true));
  // Whole dollars become cents in 64 bits, so that a large amount cannot wrap into the limits.
  *cents = static_cast<int64_t>(dollars) * 100;
  DebugLog_WriteLevel(1, attempt_format, static_cast<long>(*cents));
  DebugLog_WriteLevel(1, "min, max, pmax %ld %ld %ld\n", static_cast<long>(minimum_), static_cast<long>(maximum_),
                      static_cast<long>(available_));
  return translated && minimum_ <= *cents && *cents <= maximum_ && *cents <= available_;
}

// EM_SETSEL with 0 and -1 selects the whole text, so typing replaces it.
void CashDialog::ReturnToAmount() {
  const platform::HWND edit = platform::GetDlgItem(window_, kCashAmountEdit);
  platform::SetFocus(edit);
  platform::SendMessage(edit, platform::EM_SETSEL, 0, -1);
}

// Sends the table id as four big-endian bytes; the send result is discarded.
void CashDialog::SendTableIdPacket(uint32_t type) {
  uint8_t payload[4];
  PutU32(payload, table_id_);
  (void)owner_->SendTablePacket(type, payload, sizeof payload);
}

// Only play-money tables send the refill request.
void CashDialog::RequestRefill() {
  if (!owner_->IsRealMoney()) SendTableIdPacket(PACKETTYPE_PLAYMONEYTOPUPREQUEST);
}

// Payload layout: one ignored byte, then available, minimum and maximum as u32. The length is
// clamped because the reader counts what is left in an int32. Fields are stored only after all
// four reads succeed, so a short payload leaves the previous limits untouched.
bool CashDialog::ReadBalance(const uint8_t* payload, uint32_t length) {
  const uint8_t* read = payload;
  int32_t left = static_cast<int32_t>(std::min<uint32_t>(length, INT32_MAX));
  uint8_t unused = 0;
  uint32_t available = 0;
  uint32_t minimum = 0;
  uint32_t maximum = 0;
  if (payload == nullptr || PacketReadU8(&unused, &read, &left) != 0 || PacketReadU32(&available, &read, &left) != 0 ||
      PacketReadU32(&minimum, &read, &left) != 0 || PacketReadU32(&maximum, &read, &left) != 0) {
    return false;
  }
  available_ = static_cast<int32_t>(available);
  minimum_ = static_cast<int32_t>(minimum);
  maximum_ = static_cast<int32_t>(maximum);
  return true;
}

// The caller's limits hold only until Open, where ReadBalance overwrites minimum and maximum with
// the server's answer.
void BuyInDialog::Request(uint32_t table_id, uint32_t seat, int32_t minimum, int32_t maximum) {
  CloseWindow();
  table_id_ = table_id;
  seat_ = seat;
  minimum_ = minimum;
  maximum_ = maximum;
  available_ = -1;
  SendTableIdPacket(PACKETTYPE_TABLEBALANCEREQUEST);
}

// The payload is read before any window exists, so a short one returns 1 with no dialog. A failed
// creation returns 0, the same as success.
int BuyInDialog::Open(platform::HINSTANCE instance, platform::HWND parent, const uint8_t* payload,
                      uint32_t length) {
  CloseWindow();
  if (!ReadBalance(payload, length)) return 1;
  if (!CreateWindowFrom(&kBuyInDialogTemplate, instance, parent)) return 0;
  char text[200];
  std::snprintf(text, sizeof text,
                "The minimum you must bring to the table is $%ld.\nThe maximum you can bring to the table is $%ld.",
                Dollars(minimum_), Dollars(maximum_));
  platform::SetDlgItemText(window_, kCashMinimumText, text);
  // The edit starts at the minimum in whole dollars.
  platform::SetDlgItemInt(window_, kCashAmountEdit, static_cast<platform::UINT>(Dollars(minimum_)), true);
  DebugLog_WriteLevel(1, "The maximum you have to bring to the table is $%ld (%ld).\n", Dollars(available_),
                      static_cast<long>(available_));
  SetItemText(window_, kCashMaximumText, "Your available balance is $%ld.", Dollars(available_));
  platform::EnableWindow(platform::GetDlgItem(window_, platform::IDOK), true);
  ShowRefillControls(kBuyInRefillButton);
  return 0;
}

void BuyInDialog::OnCommand(int id) {
  switch (id) {
    case platform::IDOK: {
      int64_t cents = 0;
      if (!ReadAcceptedAmount("cash to bring attempt is %ld\n", &cents)) {
        ReturnToAmount();
        return;
      }
      // The window closes before the request is sent.
      CloseWindow();
      DebugLog_WriteLevel(1, "Requesting to sit at seat %ld at table %ld\n", static_cast<long>(seat_),
                          static_cast<long>(table_id_));
      // Payload of 9 bytes: table id, then seat as one byte (its low 8 bits), then cents. Table 7,
      // seat 3, 2500 cents gives 00 00 00 07 03 00 00 09 C4.
      uint8_t payload[9];
      PutU32(payload, table_id_);
      payload[4] = static_cast<uint8_t>(seat_);
      PutU32(payload + 5, static_cast<uint32_t>(cents));
      (void)owner_->SendTablePacket(PACKETTYPE_TABLESITREQUEST, payload, sizeof payload);
      return;
    }
    case platform::IDCANCEL:
      CloseWindow();
      // Cancelling a buy-in also sends a leave-waitlist request for the table.
      SendTableIdPacket(PACKETTYPE_TABLELEAVEWAITLISTREQUEST);
      return;
    case kBuyInRefillButton:
      RequestRefill();
      return;
    default:
      return;
  }
}

// All three limits go to -1, so stale limits from an earlier table never carry into this one.
void MoreCashDialog::Request(uint32_t table_id) {
  CloseWindow();
  table_id_ = table_id;
  minimum_ = -1;
  maximum_ = -1;
  available_ = -1;
  SendTableIdPacket(PACKETTYPE_TABLEBALANCEREQUEST);
}

// The window is created before the payload is read. A short payload therefore leaves an open
// dialog with an edit of 0 and blank texts, and returns 1.
int MoreCashDialog::Open(platform::HINSTANCE instance, platform::HWND parent, const uint8_t* payload,
                         uint32_t length) {
  CloseWindow();
  if (!CreateWindowFrom(&kMoreCashDialogTemplate, instance, parent)) return 0;
  platform::SetDlgItemInt(window_, kCashAmountEdit, 0, true);
  platform::SetDlgItemText(window_, kCashMinimumText, "");
  platform::SetDlgItemText(window_, kCashMaximumText, "");
  platform::SetDlgItemText(window_, kCashBalanceText, "");
  if (!ReadBalance(payload, length)) return 1;
  platform::SetDlgItemInt(window_, kCashAmountEdit, static_cast<platform::UINT>(Dollars(minimum_)), true);
  SetItemText(window_, kCashMinimumText, "The minimum you can bring to the table is $%ld.", Dollars(minimum_));
  SetItemText(window_, kCashMaximumText, "The maximum you can bring to the table is $%ld.", Dollars(maximum_));
  // A negative balance blanks the maximum line and leaves OK as the template made it.
  if (available_ >= 0) {
    SetItemText(window_, kCashBalanceText, "Your available balance is $%ld.", Dollars(available_));
    platform::EnableWindow(platform::GetDlgItem(window_, platform::IDOK), true);
  } else {
    platform::SetDlgItemText(window_, kCashMaximumText, "");
  }
  ShowRefillControls(kMoreCashRefillButton);
  return 0;
}

void MoreCashDialog::OnCommand(int id) {
  switch (id) {
    case platform::IDOK: {
      int64_t cents = 0;
      if (!ReadAcceptedAmount("more cash to bring attempt is %ld\n", &cents)) {
        ReturnToAmount();
        return;
      }
      CloseWindow();
      // A zero amount, which passes only when the minimum is at most zero, closes the dialog
      // without sending anything.
      if (cents > 0) {
        uint8_t payload[8];
        PutU32(payload, table_id_);
        // Payload of 8 bytes: table id, then cents, both big-endian.
        PutU32(payload + 4, static_cast<uint32_t>(cents));
        (void)owner_->SendTablePacket(PACKETTYPE_TABLEBRINGMOREMONEYREQUEST, payload, sizeof payload);
      }
      return;
    }
    case platform::IDCANCEL:
      CloseWindow();
      return;
    case kMoreCashRefillButton:
      RequestRefill();
      return;
    default:
      return;
  }
}
