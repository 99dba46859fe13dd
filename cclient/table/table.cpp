/*
 * Drives one table window: Create makes the game object for the table's type, opens the window,
 * and adds the common buttons, while the constructor makes the chat box and side dialogs. Window
 * messages reach OnWindowMessage. Mouse input goes first to the chat box's scroll bar, then to the
 * game, then to the buttons, and each step can consume it; button releases become RunCommand
 * commands. Tick counts down the overlay, join and rebuy timers once per frame. The game calls
 * PaintStatus to draw the link icon, status line, chat box, turn clock and buttons, and the
 * changed rectangles are gathered in its list. back_buffer_dc and background_dc belong to the game
 * and are fetched again after a reload. Leave sends the leave request, releases the connection and
 * destroys the window.
 */
#include "cclient/table/table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "cclient/base/client_globals.h"
#include "cclient/base/debug_log.h"
#include "cclient/base/core_access.h"
#include "cclient/base/startup_file.h"
#include "cclient/net/packet_types.h"
#include "cclient/table/player_notes.h"
#include "cclient/table/rebuy_dialog.h"
#include "cclient/table/stats_window.h"
#include "cclient/table/table_neighbours.h"
#include "cclient/table/table_packets.h"
#include "platform/system/clock.h"
#include "platform/text/text.h"
#include "platform/window/activation.h"
#include "platform/window/message_box.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"

namespace {

// No sizing border and no maximize box, so the window keeps the fixed table client size.
constexpr uint32_t kTableWindowStyle = platform::WS_CAPTION | platform::WS_SYSMENU | platform::WS_MINIMIZEBOX;
// Screens no larger than these sizes place the window at the top-left corner instead of centring
// it.
constexpr int32_t kTableOuterWidth = 800;
constexpr int32_t kTableOuterHeight = 580;

// Client position and size of a button, plus the file names for its normal, hover and pressed
// images, handed unchanged to buttons.Add. The waiting-list, dealer and player pairs share one
// position each; UpdateTableButtons shows one button of each pair.
struct CommonButton {
  int32_t id;
  int32_t x, y, width, height;
  const char* normal;
  const char* hover;
  const char* down;
};

// In the order they are added.
constexpr CommonButton kCommonButtons[] = {
    {TABLEBUTTON_STATISTICS, 354, 9, 93, 16, nullptr, "ostat.b", "dstat.b"},
    {TABLEBUTTON_CASHIER, 569, 9, 61, 16, nullptr, "ocashier.b", "dcashier.b"},
    {TABLEBUTTON_LOBBY, 630, 9, 74, 16, nullptr, "ogotolob.b", "dgotolob.b"},
    {TABLEBUTTON_LEAVE, 704, 9, 76, 16, nullptr, "oleavetb.b", "dleavetb.b"},
    {TABLEBUTTON_HELP, 87, 470, 24, 24, nullptr, "ohelp.b", "dhelp.b"},
    {TABLEBUTTON_MORE_MONEY, 114, 470, 24, 24, nullptr, "omoremo.b", "dmoremo.b"},
    {TABLEBUTTON_FLOOR_PERSON, 8, 470, 76, 24, nullptr, "ofloorpe.b", "dfloorpe.b"},
    {TABLEBUTTON_JOIN_WAITING_LIST, 8, 444, 76, 24, "btjoinwa.b", "otjoinwa.b", "dtjoinwa.b"},
    {TABLEBUTTON_LEAVE_WAITING_LIST, 8, 444, 76, 24, "btleavew.b", "otleavew.b", "dtleavew.b"},
    {TABLEBUTTON_CHAT_UP, 769, 387, 13, 13, nullptr, nullptr, "dupscrol.b"},
    {TABLEBUTTON_CHAT_DOWN, 769, 478, 13, 13, nullptr, nullptr, "ddownscr.b"},
    {TABLEBUTTON_DEALER_OFF, 649, 523, 102, 17, "bdealery.b", "odealery.b", "ddealery.b"},
    {TABLEBUTTON_DEALER_ON, 649, 523, 102, 17, "bdealern.b", "odealern.b", "ddealern.b"},
    {TABLEBUTTON_PLAYER_OFF, 538, 523, 106, 17, "bplayery.b", "oplayery.b", "dplayery.b"},
    {TABLEBUTTON_PLAYER_ON, 538, 523, 106, 17, "bplayern.b", "oplayern.b", "dplayern.b"},
};

// Indexed by game_type. Each format takes the table name, the tournament suffix and the stakes
// text, in that order.
const char* const kTitleFormats[kGameTypeCount] = {
    "Pan Table:  %s%s - %s",           "Hold'em Table:  %s%s - %s",       "Guts Table:  %s%s - %s",
    "Big 2 Table:  %s%s - %s",         "Chinese Poker Table:  %s%s - %s", "Blackjack Table:  %s%s - %s",
    "7 Card Stud Table:  %s%s - %s",   "Omaha Table:  %s%s - %s",
};

// The site whose floor-person button opens its own support page.
constexpr uint32_t kSupportPageSiteId = 27;

// Heap copy, to be freed with delete[]; text must not be null, so callers pass "" instead.
char* CopyText(const char* text) {
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

// Cuts the text to size - 1 characters; a null text becomes empty.
void CopyBounded(char* out, size_t size, const char* text) {
  std::snprintf(out, size, "%s", text != nullptr ? text : "");
}

// Drops the rectangle when the list is full or when no list or count was given, so callers without
// a dirty list can pass nullptr.
void Append(platform::RECT* rects, int32_t* count, int32_t maximum, const platform::RECT& rect) {
  if (rects == nullptr || count == nullptr || *count >= maximum) return;
  rects[*count] = rect;
  ++*count;
}

// Most significant byte first: 0x00001234 is written as 00 00 12 34.
void PutU32(uint8_t* out, uint32_t value) {
  out[0] = static_cast<uint8_t>(value >> 24);
  out[1] = static_cast<uint8_t>(value >> 16);
  out[2] = static_cast<uint8_t>(value >> 8);
  out[3] = static_cast<uint8_t>(value);
}

platform::HFONT NoticeFont() { return Main_GetPanelTitleFont(); }

// The table window the player last typed in, and when (the program clock). A table whose turn
// comes does not take the foreground from a table the player is typing in: the keys would go to
// the wrong table's chat or bet window.
platform::HWND g_typed_window = nullptr;
// Both values are set by NoteTyping, on each key or character message of a table window.
uint32_t g_typed_tick = 0;
constexpr uint32_t kTypingPauseMs = 3000;

void NoteTyping(platform::HWND window) {
  g_typed_window = window;
  g_typed_tick = platform::GetTickCount();
}

// The difference is taken unsigned and then made signed, so it stays right when the tick count
// wraps. Typed at 2^32 - 1000 and checked at 1000 gives 2000 ms, which is still within the pause.
bool IsTypingIn(platform::HWND window) {
  return window != nullptr && window == g_typed_window &&
         static_cast<int32_t>(platform::GetTickCount() - g_typed_tick) < static_cast<int32_t>(kTypingPauseMs);
}

}  // namespace

// The chat box sits at client point (538, 381) and is 231 by 109. Each side dialog gets this
// table, so it can send its reply on the table's connection.
TableClass::TableClass() {
  DebugLog_WriteLevel(1, "TableClass::Constructor Start\n");
  chat_box = std::make_unique<ChatBox>(538, 381, 231, 109);
  buy_in_dialog = std::make_unique<BuyInDialog>(this);
  more_cash_dialog = std::make_unique<MoreCashDialog>(this);
  waiting_list_request = std::make_unique<WaitingListRequest>();
  stats_window = std::make_unique<StatsWindow>();
  rebuy_dialog = std::make_unique<RebuyDialog>(this);
  ClearSeats();
  DebugLog_WriteLevel(1, "TableClass::Constructor End\n");
}

// The game object goes first. Each dialog is closed before its object is freed. Only GDI objects
// this class created are deleted; the two game surfaces are just forgotten.
TableClass::~TableClass() {
  DebugLog_WriteLevel(1, "TableClass::Destructor Starts\n");
  game_type = -1;
  table_id = 0xFFFFFFFFu;
  current_game.reset();
  DebugLog_WriteLevel(1, "TableClass::Destructor game type done.\n");
  chat_box.reset();
  if (buy_in_dialog) buy_in_dialog->Destroy();
  buy_in_dialog.reset();
  if (more_cash_dialog) more_cash_dialog->Destroy();
  more_cash_dialog.reset();
  if (waiting_list_request) waiting_list_request->dialog.Close();
  waiting_list_request.reset();
  stats_window.reset();
  if (rebuy_dialog) rebuy_dialog->Destroy();
  rebuy_dialog.reset();
  DebugLog_WriteLevel(1, "TableClass::Destructor aux windows done.\n");
  if (clock_brush != nullptr) platform::DeleteObject(clock_brush);
  if (link_icon_dc != nullptr) platform::DeleteDC(link_icon_dc);
  if (link_icon_bitmap != nullptr) platform::DeleteObject(link_icon_bitmap);
  back_buffer_dc = nullptr;
  background_dc = nullptr;
  delete[] notification_title;
  delete[] notification_text;
  DebugLog_WriteLevel(1, "TableClass::Destructor End\n");
  buttons.Clear();
}

void TableClass::RegisterWindowClass(platform::HINSTANCE instance, platform::WNDPROC window_procedure) {
  platform::WNDCLASS window_class;
  // CS_DBLCLKS makes the system send WM_LBUTTONDBLCLK, which OnLButtonDblClk needs.
  window_class.style = platform::CS_VREDRAW | platform::CS_HREDRAW | platform::CS_DBLCLKS;
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = instance;
  window_class.hbrBackground = platform::GetSysColorBrush(platform::COLOR_WINDOW);
  window_class.lpszClassName = kTableClassName;
  (void)platform::RegisterClass(&window_class);
}

// Returns nullptr on success, or an error text. The connection is opened and the names are stored
// before the game type is checked.
const char* TableClass::Create(platform::HINSTANCE instance, platform::HWND owner, int32_t type,
                               uint32_t id, const char* name, int32_t seat, uint8_t index,
                               const char* server_host, uint32_t server_port, uint8_t kind) {
  DebugLog_WriteLevel(1, "TableClass::Create 1\n");
  TableNeighbours& neighbours = Table_GetNeighbours();
  instance_ = instance;
  server_list_index = index;
  CopyBounded(host, sizeof host, server_host);
  // Only the low 16 bits are kept: 0x10050 becomes 0x0050.
  port = server_port & 0xFFFF;
  connection_id = neighbours.Network_Init(owner, host, port, server_list_index);
  connection_released_ = false;
  table_id = id;
  CopyBounded(short_title, sizeof short_title, name);
  CopyBounded(window_title, sizeof window_title, name);
  CopyBounded(table_name, sizeof table_name, name);
  DebugLog_WriteLevel(1, "TableClass::Create 2\n");

  if (type < 0 || type >= kGameTypeCount) return "Unsupported Game Type Specified For Table";
  std::unique_ptr<TableGameClass> game = TableGame_Make(type, this);
  if (!game) return "Unsupported Game Type Specified For Table";
  if (const char* error = game->Create(instance); error != nullptr) {
    // The text may belong to the game object, which goes now: the caller gets a copy that
    // outlives it (tables are made on the user-interface thread only).
    static char create_error[256];
    CopyBounded(create_error, sizeof create_error, error);
    game.reset();
    return create_error;
  }
  current_game = std::move(game);
  // Borrowed from the game object, which keeps them; the destructor only clears them.
  back_buffer_dc = current_game->GetBackBufferDC();
  background_dc = current_game->GetBackgroundDC();

  game_type = type;
  platform::RECT frame{0, 0, kTableClientWidth, kTableClientHeight};
  // Grows the client rectangle to the outer size that this style needs.
  platform::AdjustWindowRect(&frame, kTableWindowStyle, false);
  const int32_t outer_width = frame.right - frame.left;
  const int32_t outer_height = frame.bottom - frame.top;
  const int32_t screen_width = platform::GetSystemMetrics(platform::SM_CXSCREEN);
  const int32_t screen_height = platform::GetSystemMetrics(platform::SM_CYSCREEN);
  // Centred on screens larger than 800 by 580. std::max clamps a negative result: an 802-pixel
  // screen with an 806-pixel frame gives -2, which becomes 0.
  const int32_t x = screen_width > kTableOuterWidth ? (screen_width - outer_width) / 2 : 0;
  const int32_t y = screen_height > kTableOuterHeight ? (screen_height - outer_height) / 2 : 0;
  window = platform::CreateWindow(kTableClassName, window_title, kTableWindowStyle, std::max(0, x),
                                  std::max(0, y), outer_width, outer_height, nullptr, nullptr, instance,
                                  nullptr);
  if (window == nullptr) return "Unable to create window.";

  AddCommonButtons();
  UpdateTableButtons();

  // Red fill for the turn clock's bar in DrawClock.
  clock_brush = platform::CreateSolidBrush(platform::RGB(255, 60, 60));
  link_icon_dc = platform::CreateCompatibleDC(nullptr);
  // A column of 17-pixel-high link icons; PaintStatus copies row quality * 17. When the file does
  // not load, the DC is dropped and PaintStatus skips the icon.
  link_icon_bitmap = static_cast<platform::HBITMAP>(platform::LoadImage(
      "goodnone.b", platform::IMAGE_BITMAP, 0, 0, platform::LR_LOADFROMFILE | platform::LR_DEFAULTSIZE));
  if (link_icon_bitmap != nullptr) {
    platform::SelectObject(link_icon_dc, link_icon_bitmap);
  } else {
    platform::DeleteDC(link_icon_dc);
    link_icon_dc = nullptr;
  }

  platform::ShowWindow(window, platform::SW_SHOW);
  platform::UpdateWindow(window);
  platform::SetCursor(platform::LoadCursor(nullptr, platform::IDC_ARROW));
  picked_seat = seat;
  table_kind = kind;
  return nullptr;
}

// True only on the first call with a real connection, so Leave moves the lobby connection at most
// once.
bool TableClass::ReleaseConnection() {
  if (connection_released_ || connection_id == kTableNoConnection) return false;
  connection_released_ = true;
  Table_GetNeighbours().Network_Release(connection_id, false);
  return true;
}

void TableClass::AddCommonButtons() {
  for (const CommonButton& b : kCommonButtons) {
    if (const char* error = buttons.Add(b.id, b.x, b.y, b.width, b.height, b.normal, b.hover, b.down, nullptr);
        error != nullptr) {
      DebugLog_Write("%s\n", error);
    }
  }
}

int TableClass::SendTablePacket(uint32_t type, const void* payload, uint32_t length) {
  return Table_GetNeighbours().Network_SendPacket(type, payload, length, connection_id);
}

// Game forwarders.

int TableClass::HandleGamePacket(uint32_t type, int32_t expected_game_type, const uint8_t* payload,
                                 uint32_t length) {
  // Packets for another game type, or any packet when no game object exists, get 1 and are not
  // passed on.
  if (game_type != expected_game_type || game_type < 0 || game_type >= kGameTypeCount || !current_game) return 1;
  return current_game->HandlePacket(type, payload, length);
}

void TableClass::OnChar(int character) {
  if (current_game) current_game->OnChar(character);
}

void TableClass::OnPaint() {
  if (current_game) current_game->OnPaint();
}

void TableClass::OnLButtonDblClk(int32_t x, int32_t y) {
  if (current_game) current_game->OnLButtonDblClk(x, y);
}

void TableClass::OnRButtonUp(int32_t x, int32_t y) {
  if (current_game) current_game->OnRButtonUp(instance_, window, x, y);
}

void TableClass::SoundOff() {
  if (current_game) current_game->SoundOff();
}

void TableClass::SoundOn() {
  if (current_game) current_game->SoundOn();
}

void TableClass::RefreshPlayer(const char* name) {
  if (current_game) current_game->RefreshPlayer(name);
}

void TableClass::RedrawAll(bool reload) {
  if (!current_game) return;
  // When a reload gives new surfaces, the stored pointers must be replaced before redrawing, or
  // ShowNotice and AddChatText would draw into old ones.
  if (reload && current_game->ReloadBackground()) {
    // Both surfaces may be new after a reload: take them again.
    back_buffer_dc = current_game->GetBackBufferDC();
    background_dc = current_game->GetBackgroundDC();
  }
  current_game->RedrawAll();
}

// Input.

void TableClass::OnMouseMove(int32_t x, int32_t y, int left_button_held) {
  // A handler's 0 means it consumed the event, and later handlers do not see it.
  if (chat_box->ScrollBarDrag(x, y, left_button_held != 0) == 0) return;
  if (current_game && current_game->OnMouseMove(x, y, left_button_held) == 0) return;
  buttons.OnMouseMove(x, y, left_button_held != 0);
}

void TableClass::OnLButtonDown(int32_t x, int32_t y) {
  if (chat_box->ScrollBarClick(x, y) == 0) return;
  // A button press still held from earlier is dropped before the game sees the new click.
  buttons.CancelPress();
  if (current_game && current_game->OnLButtonDown(x, y) == 0) return;
  buttons.OnMouseDown(x, y);
}

void TableClass::OnLButtonUp(platform::HWND from, int32_t x, int32_t y) {
  if (chat_box->ScrollBarClick(x, y) == 0) return;
  // When the game takes the release, the pending button press is cancelled so the button does not
  // also fire.
  if (current_game && current_game->OnLButtonUp(from, x, y) == 0) {
    buttons.CancelPress();
    return;
  }
  // A negative value means no button was released over its own area.
  const int command = buttons.OnMouseUp(x, y);
  if (command >= 0) RunCommand(command);
}

void TableClass::RunCommand(int32_t command) {
  TableNeighbours& neighbours = Table_GetNeighbours();
  switch (command) {
    case TABLEBUTTON_CHAT_UP:
      chat_box->Scroll(-1);
      break;
    case TABLEBUTTON_CHAT_DOWN:
      chat_box->Scroll(1);
      break;
    case TABLEBUTTON_DEALER_ON:
    case TABLEBUTTON_DEALER_OFF:
      // ON is shown while messages are off (see UpdateTableButtons), so pressing it sets 1 and
      // swaps the pair.
      show_dealer_messages = command == TABLEBUTTON_DEALER_ON ? 1 : 0;
      UpdateTableButtons();
      break;
    case TABLEBUTTON_PLAYER_ON:
    case TABLEBUTTON_PLAYER_OFF:
      show_player_messages = command == TABLEBUTTON_PLAYER_ON ? 1 : 0;
      UpdateTableButtons();
      break;
    case TABLEBUTTON_CASHIER:
      // A play-money build has no cashier; the button raises the lobby instead.
      if (PlayMoneyEdition != 0) {
        neighbours.Main_BringToFront();
      } else {
        neighbours.OpenCashier(window);
      }
      break;
    case TABLEBUTTON_LOBBY:
      neighbours.Main_BringToFront();
      break;
    case TABLEBUTTON_LEAVE:
      (void)Leave(0, 1, kAnyConnection);
      break;
    case TABLEBUTTON_HELP:
      OpenHelp();
      break;
    case TABLEBUTTON_MORE_MONEY:
      if ((table_flags & kTableFlagNoMoreMoney) != 0) {
        (void)MessageBox("You are not permitted to bring more money to a tournament table.");
      } else {
        OpenMoreCashDialog();
      }
      break;
    case TABLEBUTTON_FLOOR_PERSON:
      OpenSupport();
      break;
    case TABLEBUTTON_JOIN_WAITING_LIST:
      if ((table_flags & kTableFlagNoWaitingList) != 0) break;
      // Without a signed-in name, the login dialog opens with the table id and seat count instead.
      if (neighbours.Login_GetSignedInName() == nullptr) {
        neighbours.Login_ShowDialog(instance_, window, 3, static_cast<int32_t>(table_id), seat_count);
      } else {
        JoinWaitingList();
      }
      break;
    case TABLEBUTTON_LEAVE_WAITING_LIST:
      if ((table_flags & kTableFlagNoWaitingList) == 0) {
        // The payload is only the table id, in big-endian order.
        uint8_t payload[4];
        PutU32(payload, table_id);
        (void)SendTablePacket(PACKETTYPE_TABLELEAVEWAITLISTREQUEST, payload, sizeof payload);
      }
      break;
    case TABLEBUTTON_STATISTICS:
      ShowStatistics();
      break;
    default:
      break;
  }
}

int TableClass::OnMessage(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam) {
  // The pointers are cleared before the modal box runs its own message loop. A SetSeatNotification
  // made while it is open can then store the next texts instead of being refused.
  if (message == TABLEMSG_SEAT_NOTIFICATION && notification_title != nullptr && notification_text != nullptr) {
    char* title = notification_title;
    char* text = notification_text;
    notification_title = nullptr;
    notification_text = nullptr;
    platform::MessageBox(window, text, title, 0x40020);
    delete[] title;
    delete[] text;
    return 1;
  }
  if (message == TABLEMSG_ASK_AUTO_POST) {
    if (platform::MessageBox(window, "Would you like to have your blinds posted automatically?", table_name,
                             0x40024) == platform::IDYES) {
      // The answer returns as a posted message, after this box has closed.
      platform::PostMessage(window, TABLEMSG_AUTO_POST_ACCEPTED, 0, 0);
    }
    return 1;
  }
  if (!current_game) return 0;
  // The game's result is cut to its low byte; nonzero means handled.
  return current_game->OnMessage(message, wParam, lParam) & 0xFF;
}

void TableClass::BringForwardForTurn() {
  if (window == nullptr) return;
  const platform::HWND foreground = platform::GetForegroundWindow();
  // Restores without activating when another table took a key within the last 3 seconds, so keys
  // keep going to that table.
  if (foreground != window && IsTypingIn(foreground)) {
    // Shown (a minimized table restored) without the keyboard: the player finishes typing in the
    // other table.
    (void)platform::ShowWindow(window, platform::SW_SHOWNOACTIVATE);
    return;
  }
  // SW_RESTORE: a minimized table would stay minimized under SW_SHOW, and the player's time would
  // run out unseen.
  (void)platform::ShowWindow(window, platform::SW_RESTORE);
  (void)platform::SetForegroundWindow(window);
}

platform::LRESULT TableClass::OnWindowMessage(platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                                              platform::LPARAM lParam) {
  // Taken for every message but used only by the mouse cases.
  const int32_t x = platform::GET_X_LPARAM(lParam);
  const int32_t y = platform::GET_Y_LPARAM(lParam);
  switch (message) {
    case platform::WM_PAINT: {
      platform::PAINTSTRUCT paint;
      // The pair validates the update region, so WM_PAINT does not repeat; the game then draws
      // through its own surfaces.
      platform::BeginPaint(hwnd, &paint);
      platform::EndPaint(hwnd, &paint);
      OnPaint();
      return 0;
    }
    case platform::WM_CLOSE:
      (void)Leave(0, 1, kAnyConnection);
      return 0;
    // Erasing is skipped because the game paints the whole client area.
    case platform::WM_ERASEBKGND:
      return 0;
    case platform::WM_KEYDOWN:
      NoteTyping(hwnd);
      if (wParam == platform::VK_F1) {
        OpenHelp();
        return 0;
      }
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
    case platform::WM_CHAR:
      NoteTyping(hwnd);
      OnChar(static_cast<int>(wParam));
      return 0;
    case platform::WM_MOUSEMOVE:
      OnMouseMove(x, y, (wParam & platform::MK_LBUTTON) != 0 ? 1 : 0);
      return 0;
    case platform::WM_LBUTTONDOWN:
      OnLButtonDown(x, y);
      return 0;
    case platform::WM_LBUTTONUP:
      OnLButtonUp(hwnd, x, y);
      return 0;
    case platform::WM_LBUTTONDBLCLK:
      OnLButtonDblClk(x, y);
      return 0;
    case platform::WM_RBUTTONUP:
      OnRButtonUp(x, y);
      return 0;
    default:
      // Everything else goes to OnMessage first; a nonzero result means a handler took it.
      if (OnMessage(message, wParam, lParam) != 0) return 0;
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// The frame.

void TableClass::Tick(float seconds) {
  // The rebuy count-down runs even when the table window is gone.
  if (rebuy_dialog) rebuy_dialog->Tick(seconds);
  if (window == nullptr || !platform::IsWindow(window)) return;
  // A negative overlay_seconds means no running timer; when it expires, the overlay text is
  // emptied.
  if (overlay_seconds >= 0.0f) {
    overlay_seconds -= seconds;
    if (overlay_seconds <= 0.0f) overlay_text[0] = '\0';
  }
  // Until the join is confirmed, a running join_countdown ends in the shutdown notice.
  if (joined == 0) {
    if (join_countdown >= 0.0f) {
      join_countdown -= seconds;
      if (join_countdown <= 0.0f) {
        // Once: the countdown stays below zero from here on.
        join_countdown = -1.0f;
        ShowNotice("This table has been shutdown.");
        Table_GetNeighbours().Main_HotPickForget(table_id);
      }
    }
    // The connecting notice is drawn once, not on every frame.
    if (connecting_notice_shown == 0) {
      ShowNotice("Connecting to table...");
      connecting_notice_shown = 1;
    }
  }
  if (current_game) current_game->Tick(window, seconds);
}

// The old notice area is first copied back from the background to the screen and to the back
// buffer. An empty text only erases. Example: text 200 wide on an 800-pixel client gives left =
// (800 - 200 - 1) / 2 = 299, and a box from 295 to 503, starting at y 176.
void TableClass::ShowNotice(const char* text) {
  if (window == nullptr) return;
  const platform::HDC window_dc = platform::GetDC(window);
  const int32_t old_width = notice_rect.right - notice_rect.left;
  const int32_t old_height = notice_rect.bottom - notice_rect.top;
  if (background_dc != nullptr && old_width > 0 && old_height > 0) {
    platform::BitBlt(window_dc, notice_rect.left, notice_rect.top, old_width, old_height, background_dc,
                     notice_rect.left, notice_rect.top, platform::SRCCOPY);
    if (back_buffer_dc != nullptr) {
      platform::BitBlt(back_buffer_dc, notice_rect.left, notice_rect.top, old_width, old_height, background_dc,
                       notice_rect.left, notice_rect.top, platform::SRCCOPY);
    }
  }
  // A 1 by 1 rectangle keeps the next restore small when no notice is drawn.
  notice_rect = platform::RECT{0, 0, 1, 1};
  if (text != nullptr && text[0] != '\0' && back_buffer_dc != nullptr) {
    const platform::HFONT font = NoticeFont();
    const platform::HFONT old_font = font != nullptr ? platform::SelectObject(back_buffer_dc, font) : nullptr;
    platform::RECT measure{0, 0, 0, 0};
    platform::DrawText(back_buffer_dc, text, -1, &measure, platform::DT_CALCRECT);
    platform::RECT client{0, 0, 0, 0};
    const int32_t client_width =
        platform::GetClientRect(window, &client) && client.right > 0 ? client.right : kTableClientWidth;
    const int32_t text_width = measure.right - measure.left;
    const int32_t text_height = measure.bottom - measure.top;
    const int32_t left = (client_width - text_width - 1) / 2;
    notice_rect = platform::RECT{left - 4, 176, left + text_width + 4, text_height + 184};
    const platform::HBRUSH brush = platform::CreateSolidBrush(platform::RGB(21, 77, 57));
    platform::FillRect(back_buffer_dc, &notice_rect, brush);
    platform::DeleteObject(brush);
    platform::RECT inside{notice_rect.left + 4, notice_rect.top + 4, notice_rect.right - 4, notice_rect.bottom - 4};
    const int32_t old_mode = platform::SetBkMode(back_buffer_dc, platform::TRANSPARENT);
    const platform::COLORREF old_colour = platform::SetTextColor(back_buffer_dc, 0xEEEEEE);
    platform::DrawText(back_buffer_dc, text, -1, &inside, platform::DT_LEFT | platform::DT_TOP);
    platform::SetTextColor(back_buffer_dc, old_colour);
    platform::SetBkMode(back_buffer_dc, old_mode);
    if (font != nullptr) platform::SelectObject(back_buffer_dc, old_font);
    platform::BitBlt(window_dc, notice_rect.left, notice_rect.top, notice_rect.right - notice_rect.left,
                     notice_rect.bottom - notice_rect.top, back_buffer_dc, notice_rect.left, notice_rect.top,
                     platform::SRCCOPY);
  }
  platform::ReleaseDC(window, window_dc);
}

void TableClass::PaintStatus(platform::HDC dc, float seconds, const char* status_text, platform::HDC background,
                             bool force, platform::RECT* rects, int32_t* count, int32_t maximum) {
  // With no background to restore from, every part must be redrawn in full.
  if (background == nullptr) force = true;
  uint32_t quality = Table_GetNeighbours().Network_GetLinkQuality(connection_id);
  // Once a shutting-down server's link drops, the table leaves with no confirmation and draws
  // nothing more.
  if (quality == 0 && server_shutting_down != 0) {
    (void)Leave(1, 1, kAnyConnection);
    return;
  }
  if (link_icon_dc != nullptr) {
    // Values 0 to 3 keep their own icon row; anything above 3 is shown as 2.
    if (quality > 3) quality = 2;
    if (static_cast<int32_t>(quality) != last_link_quality || force) {
      // The previous state was 0, so the reconnecting text is still on screen and is covered with
      // background first.
      if (last_link_quality == 0 && background != nullptr) {
        platform::BitBlt(dc, 169, 523, 219, 14, background, 169, 523, platform::SRCCOPY);
      }
      last_link_quality = static_cast<int32_t>(quality);
      platform::BitBlt(dc, 132, 523, 32, 17, link_icon_dc, 0, static_cast<int32_t>(quality) * 17,
                       platform::SRCCOPY);
      Append(rects, count, maximum, platform::RECT{132, 523, 164, 540});
      if (quality == 0) {
        platform::RECT text_rect{169, 523, 388, 537};
        const int32_t old_mode = platform::SetBkMode(dc, platform::TRANSPARENT);
        const platform::COLORREF old_colour = platform::SetTextColor(dc, platform::RGB(238, 238, 16));
        platform::DrawText(dc, "(Reconnecting to Server...)", -1, &text_rect, platform::DT_SINGLELINE);
        platform::SetTextColor(dc, old_colour);
        platform::SetBkMode(dc, old_mode);
      }
      Append(rects, count, maximum, platform::RECT{169, 523, 388, 537});
    }
  }

  char shown[sizeof last_status_text];
  // The drawn text ends in '_'. It is redrawn only when it differs from the last one drawn, or
  // when forced.
  std::snprintf(shown, sizeof shown, "%s_", status_text != nullptr ? status_text : "");
  if (std::strcmp(shown, last_status_text) != 0 || force) {
    if (background != nullptr) platform::BitBlt(dc, 546, 498, 229, 17, background, 546, 498, platform::SRCCOPY);
    std::memcpy(last_status_text, shown, sizeof last_status_text);
    platform::RECT text_rect{546, 498, 775, 515};
    const int32_t old_mode = platform::SetBkMode(dc, platform::TRANSPARENT);
    const platform::COLORREF old_colour = platform::SetTextColor(dc, 0xFFFFFF);
    platform::DrawText(dc, shown, -1, &text_rect,
                       platform::DT_RIGHT | platform::DT_VCENTER | platform::DT_SINGLELINE);
    platform::SetTextColor(dc, old_colour);
    platform::SetBkMode(dc, old_mode);
    Append(rects, count, maximum, text_rect);
  }

  if (chat_box->IsDirty() || force) {
    chat_box->Draw(dc, seconds, background, rects, count, maximum);
  }

  // The clock counts down here, on each status paint, by the elapsed seconds.
  if (clock_left >= 0.0f) clock_left -= seconds;
  DrawClock(dc, background, force, rects, count, maximum);

  // Run on each paint so the waiting-list buttons follow seat changes.
  UpdateTableButtons();
  // Room for two rectangles per button.
  DirtyRectList dirty(ButtonList::kMaxButtons * 2);
  buttons.Draw(dc, background, force, &dirty);
  for (int32_t index = 0; index < dirty.Count(); ++index) Append(rects, count, maximum, dirty[index]);
}

void TableClass::DrawClock(platform::HDC dc, platform::HDC background, bool force, platform::RECT* rects,
                           int32_t* count, int32_t maximum) {
  // Unchanged time and total mean nothing to redraw.
  if (clock_total == last_clock_total && clock_left == last_clock_left && !force) return;
  if (background != nullptr) platform::BitBlt(dc, 19, 499, 115, 17, background, 546, 498, platform::SRCCOPY);
  if (clock_left < 0.0f) clock_left = 0.0f;
  if (clock_left > 0.0f && clock_total > 0.0f) {
    // A clock longer than its total still draws a full bar, never a wider one.
    const float ratio = std::clamp(clock_left / clock_total, 0.0f, 1.0f);
    if (ratio > 0.0f) {
      // Example: ratio 0.5 gives half = 28 (from 28.75), inset 29, and a bar from 48 to 105. Ratio
      // 1 gives the full 19 to 134.
      const int32_t half = static_cast<int32_t>(115.0f * 0.5f * ratio);
      const int32_t inset = 57 - half;
      platform::RECT bar{19 + inset, 502, 134 - inset, 513};
      platform::FillRect(dc, &bar, clock_brush);
    }
  }
  if (clock_left > 0.0f) {
    // Whole seconds as minutes and seconds: 75.4 shows "1:15".
    const long whole = static_cast<long>(clock_left);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    platform::RECT text_rect{19, 499, 134, 516};
    const int32_t old_mode = platform::SetBkMode(dc, platform::TRANSPARENT);
    const platform::COLORREF old_colour = platform::SetTextColor(dc, 0xFFFFFF);
    platform::DrawText(dc, text, -1, &text_rect, platform::DT_CENTER | platform::DT_SINGLELINE);
    platform::SetTextColor(dc, old_colour);
    platform::SetBkMode(dc, old_mode);
  } else {
    // -1 stops PaintStatus from counting further, and the next equal values skip the redraw.
    clock_left = -1.0f;
  }
  last_clock_total = clock_total;
  last_clock_left = clock_left;
  Append(rects, count, maximum, platform::RECT{19, 499, 134, 516});
}

// Services.

void TableClass::SetHandNumber(uint32_t hand) {
  // A repeated hand number is ignored, so previous_hand is not overwritten by the current one.
  if (hand == current_hand) return;
  previous_hand = current_hand;
  current_hand = hand;
  UpdateTitle();
}

// Gives the first occupied seat whose name matches the signed-in name, ignoring case; otherwise
// -1, which is also the result when nobody is signed in.
int32_t TableClass::FindMySeat() const {
  const char* me = Table_GetNeighbours().Login_GetSignedInName();
  if (me == nullptr) return -1;
  for (int32_t seat = 0; seat < kTableSeats; ++seat) {
    if ((seat_flags[seat] & kSeatOccupied) != 0 && strcasecmp(seat_names[seat], me) == 0) return seat;
  }
  return -1;
}

void TableClass::RequestSeat(int32_t seat) {
  if (seat < 0 || seat >= kTableSeats) return;
  // Occupied or reserved seats ignore the request.
  if ((seat_flags[seat] & kSeatOccupied) != 0 || seat_reserved[seat] != 0) return;
  TableNeighbours& neighbours = Table_GetNeighbours();
  if (neighbours.Login_GetSignedInName() == nullptr) {
    neighbours.Login_ShowDialog(instance_, window, 1, static_cast<int32_t>(table_id), seat);
    return;
  }
  OpenBuyInDialog(seat);
}

void TableClass::OpenBuyInDialog(int32_t seat) {
  // Records which of the two cash dialogs was opened last: 0 for buy-in, 1 for more cash.
  pending_cash_dialog = 0;
  buy_in_seat = seat;
  buy_in_dialog->Request(table_id, static_cast<uint32_t>(seat), static_cast<int32_t>(minimum_sit),
                         static_cast<int32_t>(maximum_sit));
}

void TableClass::OpenMoreCashDialog() {
  if (FindMySeat() < 0) {
    (void)MessageBox("Please Sit At The Table First.");
    return;
  }
  pending_cash_dialog = 1;
  more_cash_dialog->Request(table_id);
}

// Layout: big-endian table id, at most 79 text bytes, then a terminator, so length + 5 bytes are
// sent. "hi" sends 7 bytes.
int TableClass::SendChat(const char* text) {
  uint8_t payload[4 + 80] = {};
  PutU32(payload, table_id);
  const size_t length = text != nullptr ? strnlen(text, 79) : 0;
  if (length > 0) std::memcpy(payload + 4, text, length);
  payload[4 + length] = '\0';
  return SendTablePacket(PACKETTYPE_TABLECHATMESSAGE, payload, static_cast<uint32_t>(length + 5));
}

void TableClass::AddChatText(const char* text, platform::COLORREF colour) {
  chat_box->AddLine(back_buffer_dc, text, colour);
}

void TableClass::AddDealerSummary(const char* text) { AddChatText(text, kSummaryChatColour); }

int TableClass::MessageBox(const char* text) {
  return platform::MessageBox(window, text, kTableBoxCaption, kTableErrorBoxFlags);
}

void TableClass::ShowTableBox(platform::HWND owner, const char* text, platform::UINT flags) {
  platform::MessageBox(owner, text, kTableBoxCaption, flags);
}

void TableClass::GetOverlayRect(platform::RECT* out, platform::HDC dc, int32_t centre_x, int32_t centre_y,
                                int32_t padding) const {
  // With no overlay text, the result is the empty rectangle {0, 0, -1, -1}.
  if (overlay_text[0] == '\0') {
    *out = platform::RECT{0, 0, -1, -1};
    return;
  }
  platform::RECT measure{0, 0, 1, 1};
  platform::DrawText(dc, overlay_text, -1, &measure, platform::DT_CALCRECT | platform::DT_CENTER);
  const int32_t width = measure.right - measure.left;
  const int32_t height = measure.bottom - measure.top;
  // The measured text is centred on the point and then grown by padding on every side.
  const int32_t left = centre_x - width / 2;
  const int32_t top = centre_y - height / 2;
  *out = platform::RECT{left - padding, top - padding, left + width + padding, top + height + padding};
}

void TableClass::DrawOverlay(platform::HDC dc, int32_t centre_x, int32_t centre_y, platform::COLORREF colour,
                             int32_t padding) const {
  if (overlay_text[0] == '\0') return;
  platform::RECT rect;
  GetOverlayRect(&rect, dc, centre_x, centre_y, padding);
  platform::FillRect(dc, &rect, static_cast<platform::HBRUSH>(platform::GetStockObject(platform::BLACK_BRUSH)));
  platform::RECT inside{rect.left + padding, rect.top + padding, rect.right - padding, rect.bottom - padding};
  const int32_t old_mode = platform::SetBkMode(dc, platform::TRANSPARENT);
  const platform::COLORREF old_colour = platform::SetTextColor(dc, colour);
  platform::DrawText(dc, overlay_text, -1, &inside, platform::DT_CENTER);
  platform::SetTextColor(dc, old_colour);
  platform::SetBkMode(dc, old_mode);
}

bool TableClass::SetSeatNotification(const char* title, const char* text) {
  // Only one notification waits at a time; a second one is refused with false until OnMessage
  // shows the first.
  if (notification_title != nullptr || notification_text != nullptr) return false;
  notification_title = CopyText(title != nullptr ? title : "");
  notification_text = CopyText(text != nullptr ? text : "");
  return true;
}

void TableClass::UpdateTitle() {
  // Each title is cut where its buffer ends.
  if (std::snprintf(short_title, sizeof short_title, "%s - %s", table_name, stakes_text) < 0) short_title[0] = '\0';
  const char* tournament = (table_flags & kTableFlagTournament) != 0 ? " Tournament" : "";
  char title[256];
  if (game_type >= 0 && game_type < kGameTypeCount) {
    std::snprintf(title, sizeof title, kTitleFormats[game_type], table_name, tournament, stakes_text);
  } else {
    std::snprintf(title, sizeof title, "%s%s - %s", table_name, tournament, stakes_text);
  }
  // Adds the current and previous hand numbers to the caption; both titles are cut where their
  // buffers end.
  if (std::snprintf(window_title, sizeof window_title, "%s    Hand # %ld   Prev # %ld", title,
                    static_cast<long>(current_hand), static_cast<long>(previous_hand)) < 0) {
    window_title[0] = '\0';
  }
  if (window != nullptr) platform::SetWindowText(window, window_title);
}

void TableClass::UpdateTableButtons() {
  const bool dealer = show_dealer_messages != 0;
  const bool player = show_player_messages != 0;
  // Show or hide is called only when the button's state must change.
  auto show = [this](int32_t id, bool shown) {
    if (buttons.IsButtonShown(id) == shown) return;
    if (shown) {
      buttons.ShowButton(id);
    } else {
      buttons.HideButton(id);
    }
  };
  show(TABLEBUTTON_DEALER_ON, !dealer);
  show(TABLEBUTTON_DEALER_OFF, dealer);
  show(TABLEBUTTON_PLAYER_ON, !player);
  show(TABLEBUTTON_PLAYER_OFF, player);
  // The waiting list is offered only to a player with no seat, at a table that allows it, when no
  // seat is free.
  const bool offer = FindMySeat() < 0 && (table_flags & kTableFlagNoWaitingList) == 0 && CountFreeSeats() < 1;
  show(TABLEBUTTON_JOIN_WAITING_LIST, offer && on_waiting_list == 0);
  show(TABLEBUTTON_LEAVE_WAITING_LIST, offer && on_waiting_list != 0);
}

int32_t TableClass::CountFreeSeats() const {
  int32_t free_seats = 0;
  // Only the first seat_count seats are counted, capped at kTableSeats; reserved seats count as
  // taken.
  for (int32_t seat = 0; seat < std::min(seat_count, kTableSeats); ++seat) {
    if ((seat_flags[seat] & kSeatOccupied) == 0 && seat_reserved[seat] == 0) ++free_seats;
  }
  return free_seats;
}

void TableClass::ClearSeats() {
  std::memset(seat_flags, 0, sizeof seat_flags);
  std::memset(seat_names, 0, sizeof seat_names);
  std::memset(seat_texts, 0, sizeof seat_texts);
  std::memset(seat_amounts, 0, sizeof seat_amounts);
  std::memset(seat_reserved, 0, sizeof seat_reserved);
}

int TableClass::AddPlayer(int32_t seat, const char* name, const char* text, uint32_t amount, uint32_t flags) {
  // An out-of-range seat gives -1 and changes nothing. A valid seat also loses any reservation.
  if (seat < 0 || seat >= kTableSeats) return -1;
  DebugLog_WriteLevel(1, "Add Player (%s) Seat Index %ld\n", name, static_cast<long>(seat));
  CopyBounded(seat_names[seat], sizeof seat_names[seat], name);
  CopyBounded(seat_texts[seat], sizeof seat_texts[seat], text);
  seat_amounts[seat] = amount;
  seat_flags[seat] = flags;
  seat_reserved[seat] = 0;
  return 0;
}

void TableClass::OpenHelp() { Table_GetNeighbours().OpenGameHelp(window, game_type); }

void TableClass::OpenSupport() {
  if (g_StartupSettings.site_id == kSupportPageSiteId) {
    Table_GetNeighbours().OpenSitePage(window, "POKER/support.php");
  } else {
    Table_GetNeighbours().OpenGameHelp(window, -1);
  }
}

void TableClass::JoinWaitingList() {
  (void)SendJoinWaitingList(waiting_list_request.get(), instance_, window, table_id, seat_count, connection_id);
}

void TableClass::ShowStatistics() { stats_window->Show(instance_, window); }

int TableClass::PreTranslateDialogs(platform::MSG* message) {
  DialogHolder holder;
  // Dialogs that are not open have null handles and are skipped.
  const platform::HWND dialogs[] = {buy_in_dialog->Window(), more_cash_dialog->Window(),
                                    waiting_list_request->dialog.dialog, rebuy_dialog->Window()};
  for (const platform::HWND dialog : dialogs) {
    if (dialog == nullptr) continue;
    holder.dialog = dialog;
    // 0 means the dialog took the message; PreTranslateDialogs then returns 0 and the message is
    // not dispatched further.
    if (holder.PreTranslate(message) == 0) return 0;
  }
  return 1;
}

void TableClass::ShowServerMessage(uint8_t index, uint32_t id_or_zero, const char* text) {
  // Shown only for this table's server; a zero id addresses every table on that server.
  if (index != server_list_index || (id_or_zero != 0 && id_or_zero != table_id)) return;
  platform::MessageBox(window, text, g_StartupSettings.display_name, kTableNoticeBoxFlags);
}

void TableClass::SetServerShuttingDown(uint8_t index) {
  // Index 0 marks every table, whatever its server. PaintStatus then leaves once the link drops.
  if (index == server_list_index || index == 0) server_shutting_down = 1;
}

int TableClass::Leave(int skip_confirmation, int send_leave, int32_t connection_filter) {
  // A filter between 0 and 127 picks one connection; a filter outside that range matches every
  // table. Returns 1 when the table stays.
  if (connection_filter >= 0 && connection_filter <= 127 && connection_filter != connection_id) return 1;
  if (skip_confirmation == 0 && current_game && current_game->ConfirmLeave() != 0) return 1;
  TableNeighbours& neighbours = Table_GetNeighbours();
  // No leave request is sent once the connection has been released.
  if (send_leave != 0 && !connection_released_) {
    uint8_t payload[4];
    PutU32(payload, table_id);
    (void)SendTablePacket(PACKETTYPE_TABLELEAVEREQUEST, payload, sizeof payload);
  }
  if (ReleaseConnection()) neighbours.Main_MoveLobbyConnection();
  neighbours.Login_CancelDialog();
  if (window != nullptr) {
    const platform::HWND gone = window;
    // Only the window is destroyed here; this object itself stays.
    platform::DestroyWindow(gone);
  }
  neighbours.Main_BringToFront();
  return 0;
}

void TableClass::SetStatsTexts(const char* title, const char* summary, const char* labels_1,
                               const char* values_1, const char* labels_2, const char* values_2) {
  if (stats_window != nullptr) stats_window->SetTexts(title, summary, labels_1, values_1, labels_2, values_2);
}

void TableClass::OpenPlayerNotes(platform::HINSTANCE instance, platform::HWND parent, const char* player) {
  PlayerNotes_Open(instance, parent, player);
}

bool TableClass::StatsWindowShown() const {
  return stats_window != nullptr && stats_window->Window() != nullptr &&
         platform::IsWindowVisible(stats_window->Window());
}

// Reads and clears the flag in one step, so each Reset Stats press is reported only once.
bool TableClass::TakeStatsResetRequest() {
  if (stats_window == nullptr || stats_window->reset_requested == 0) return false;
  stats_window->reset_requested = 0;
  return true;
}
