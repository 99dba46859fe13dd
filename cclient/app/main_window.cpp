/*
 * Runs the lobby's main window: Main_WndProc routes paint, key, mouse, scroll, timer and sound
 * messages to the lobby's parts, and each main-timer message runs Main_Tick, which advances
 * animations, other windows, the link strip, the scroll banner and the list refresh by the time
 * elapsed. All drawing goes first into the back buffer (back_dc), is restored from background_dc
 * where needed, and only the changed rectangles are then copied to the window. All shared state
 * sits in g_Main. handler_depth and closing together put off destroying the window until no
 * handler of the main window or the splash is left on the stack.
 */
#include "cclient/app/main_window.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "cclient/base/banner_image_set.h"
#include "cclient/base/client_globals.h"
#include "cclient/base/core_access.h"
#include "cclient/base/debug_log.h"
#include "cclient/base/dialog_holder.h"
#include "cclient/app/game_list_view.h"
#include "cclient/base/hidden_picture.h"
#include "cclient/base/line_file.h"
#include "cclient/app/login.h"
#include "cclient/base/main_message_box.h"
#include "cclient/base/options.h"
#include "cclient/base/sound_bank.h"
#include "cclient/base/startup_file.h"
#include "cclient/lobby/buddy_list.h"
#include "cclient/app/game_list.h"
#include "cclient/lobby/history_bonus_window.h"
#include "cclient/lobby/menu_strip.h"
#include "cclient/lobby/nav_tree.h"
#include "cclient/lobby/pending_bonus_window.h"
#include "cclient/lobby/account_dialogs.h"
#include "cclient/lobby/sign_up_dialog.h"
#include "cclient/lobby/tourney_list.h"
#include "cclient/lobby/web_pages.h"
#include "cclient/net/network.h"
#include "cclient/table/table_list.h"
#include "cclient/widgets/money_text.h"
#include "cclient/widgets/dirty_rect_list.h"
#include "cclient/widgets/image_button.h"
#include "platform/controls/menu.h"
#include "platform/controls/scroll_bar.h"
#include "platform/sound/sound.h"
#include "platform/system/clock.h"
#include "platform/system/paths.h"
#include "platform/system/process.h"
#include "platform/text/text.h"
#include "platform/window/activation.h"
#include "platform/window/message_box.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

// The one shared state of the main window, read and written by every helper below and by the lobby
// code that includes the header.
MainWindowState g_Main;
// Set to 1 only by Main_InitiateSpawnSwitch in this file, just before the window is asked to
// close.
uint32_t SpawnLauncherOnExit = 0;

namespace {

// Main_InstanceLock hands this out; CheckComeForwardRequest takes requests only while this copy
// holds it.
platform::SingleInstanceLock instance_lock;

// The main timer's step for the single running copy: a later start asked it to come forward.
void CheckComeForwardRequest() {
  if (instance_lock.Held() && instance_lock.TakeComeForwardRequest()) Main_BringToFront();
}

// The main timer's step for a close request by signal (SIGTERM, SIGINT, SIGHUP): the client
// leaves as after a confirmed close, without asking.
void CheckCloseSignal() {
  const int signal_number = platform::TakeCloseSignal();
  // Zero means no signal is waiting. Without a main window there is nothing to close, so the step
  // ends here.
  if (signal_number == 0 || MainWindow == nullptr) return;
  // As the close box after a "yes", without asking: the tables close by force, and the end that
  // follows saves the options and says goodbye to every server.
  DebugLog_Write("Close requested by signal %d.\n", signal_number);
  (void)main_ExitIfOK(1);
}

// MB_DEFBUTTON2 makes "No" the default, so pressing Enter in the box keeps the client open.
constexpr platform::UINT kExitConfirmationFlags =
    platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2;
// Indexed by the timer speed 0 to 4, each period doubling the one before. Main_SetTimer replaces
// any speed past the end with kDefaultTimerSpeed, which is 40 ms.
constexpr uint32_t kTimerPeriodsMs[] = {20, 40, 80, 160, 320};
constexpr uint32_t kDefaultTimerSpeed = 1;
// Every tick ends with a short rest of the UI thread.
constexpr uint32_t kTickRestMs = 10;

// The scroll banner's strip and speed.
constexpr platform::RECT kScrollBannerStrip{0, 94, kMainClientWidth, 110};
// At the default 40 ms tick the text moves 30 * 0.04 = 1.2 pixels, so the drawn position changes
// on most ticks but not all.
constexpr float kScrollBannerPixelsPerSecond = 30.0f;
// The text rectangle reaches this far right of x, so DrawText never wraps or cuts long text. The
// clip to the strip is what limits it on screen.
constexpr int32_t kScrollBannerTextReach = 10000;
// The link-quality strip: one row per quality, "Good" (3) at the top.
constexpr int32_t kLinkStripX = 12;
// Quality q is drawn from source row 3 - q. For example, quality 1 uses source pixel rows 52 to
// 77, and quality 3 uses rows 0 to 25.
constexpr int32_t kLinkStripY = 483;
constexpr int32_t kLinkStripRowHeight = 26;
constexpr uint32_t kBestLinkQuality = 3;
// The lobby counters: the first and the fourth are shown.
constexpr platform::RECT kCounterRects[] = {{158, 439, 221, 458}, {158, 458, 221, 475}};
// Entry i says which lobby_counters element goes into kCounterRects[i]: counter 0 goes to the
// upper rect and counter 3 to the lower.
constexpr int32_t kCounterShown[] = {0, 3};
// Spans both counter rects plus the one-pixel shadow offset: 158 + 64 = 222 = 221 + 1 and 439 + 37
// = 476 = 475 + 1, so restoring and copying this area covers every pixel the counters touch.
constexpr platform::RECT kCounterArea{158, 439, 158 + 64, 439 + 37};
constexpr platform::COLORREF kCounterShadow = platform::RGB(32, 32, 32);
constexpr platform::COLORREF kWhite = platform::RGB(255, 255, 255);
// The cashier corner and where the built-in picture goes.
constexpr platform::RECT kCashierArea{649, 409, 793, 515};
constexpr int32_t kHiddenPictureX = 250;
constexpr int32_t kHiddenPictureY = 375;
// Passed to OpenGameHelp to mean the general help rather than one game's page.
constexpr int32_t kGeneralHelpPage = -1;
// Tournament sub-lobby k (counted from kFirstTourneySubLobby) maps to list selector 100 + k; see
// LastRequestedListSelector.
constexpr int32_t kFirstTourneyListSelector = 100;

// Keeps the count of the main window's and the splash's handlers on the stack, and destroys a main
// window marked closing once the outermost one returns.
class HandlerScope {
 public:
  // Each handler of the main window counts one level. Main_ReturnToHostOrExit only marks closing
  // while the count is above zero.
  HandlerScope() { ++g_Main.handler_depth; }
  ~HandlerScope() {
    // Only the outermost handler destroys the window, and closing is cleared first so WM_DESTROY
    // and later messages are not filtered as closing.
    if (--g_Main.handler_depth == 0 && g_Main.closing) {
      g_Main.closing = false;
      if (MainWindow != nullptr) platform::DestroyWindow(MainWindow);
    }
  }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;
};

// Hands at most one received packet per connection to the dispatch, unless a handler further up
// this thread's stack is still running (it may have opened a modal box whose loop brought this
// message).
void PumpNetwork() {
  // The guard stops a packet from being dispatched inside another dispatch on the same stack.
  // While closing, no packets are handed out at all.
  if (g_Main.pump_guard != 0 || g_Main.closing) return;
  g_Main.pump_guard = 1;
  GlobalNetwork().Pump();
  g_Main.pump_guard = 0;
}

void Paint(platform::HWND hwnd) {
  platform::PAINTSTRUCT paint;
  const platform::HDC dc = platform::BeginPaint(hwnd, &paint);
  // Without a back buffer the paint is only validated. WM_ERASEBKGND returns 0, so the window is
  // never erased between paints.
  if (g_Main.back_dc != nullptr) {
    platform::BitBlt(dc, 0, 0, g_Main.background_width, g_Main.background_height, g_Main.back_dc,
                     0, 0, platform::SRCCOPY);
  }
  platform::EndPaint(hwnd, &paint);
}

void ConfirmClose(platform::HWND hwnd) {
  // Only "yes" goes on, and with force 0, so a table may still refuse to close and keep the window
  // open; see main_ExitIfOK.
  if (platform::MessageBox(hwnd, "Are you sure you want to leave the cardroom?",
                           "Exit Confirmation", kExitConfirmationFlags) == platform::IDYES) {
    (void)main_ExitIfOK(0);
  }
}

// The lobby's music plays only while the main window is active.
void FollowActivation(bool active) {
  const UserOptions& options = g_UserOptions;
  // Nothing happens with sound or music off or with no music loaded (slot below zero), so
  // activation never loads music itself.
  if (options.disable_sound != 0 || options.disable_music != 0 || g_Main.lobby_music_slot < 0) {
    return;
  }
  if (active) {
    (void)GlobalSoundBank().PlayLoopMusic(g_Main.lobby_music_slot);
  } else {
    (void)GlobalSoundBank().StopMusic(g_Main.lobby_music_slot);
  }
}

// Copies a rectangle (exclusive right and bottom) of the back buffer to the window.
void CopyToWindow(const platform::RECT& rect) {
  // Any call made after WM_DESTROY has cleared MainWindow, or before the buffer exists, does
  // nothing.
  if (MainWindow == nullptr || g_Main.back_dc == nullptr) return;
  const platform::HDC dc = platform::GetDC(MainWindow);
  platform::BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   g_Main.back_dc, rect.left, rect.top, platform::SRCCOPY);
  platform::ReleaseDC(MainWindow, dc);
}

// A rectangle of the back buffer gets the lobby picture back, or black without one.
void RestoreFromBackground(const platform::RECT& rect) {
  // background_dc is read only when a lobby picture was loaded; otherwise the area turns black.
  if (g_Main.lobby_picture != nullptr) {
    platform::BitBlt(g_Main.back_dc, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, g_Main.background_dc, rect.left, rect.top,
                     platform::SRCCOPY);
  } else {
    platform::FillRect(g_Main.back_dc, &rect,
                       static_cast<platform::HBRUSH>(platform::GetStockObject(platform::BLACK_BRUSH)));
  }
}

// Copies the rectangles a widget list reported (inclusive right and bottom) to the window.
void CopyDirtyToWindow(const DirtyRectList& dirty) {
  for (int32_t i = 0; i < dirty.Count(); ++i) {
    const platform::RECT& r = dirty[i];
    // A rect with its right edge left of its left edge, or its bottom above its top, marks an
    // empty entry and is skipped.
    if (r.right < r.left || r.bottom < r.top) continue;
    // Inclusive to exclusive: a one-pixel rect {5,5,5,5} becomes {5,5,6,6}.
    CopyToWindow(platform::RECT{r.left, r.top, r.right + 1, r.bottom + 1});
  }
}

void DrawButtonList(ButtonList& buttons) {
  if (g_Main.back_dc == nullptr) return;
  // Room for two rectangles per button, for example its old and new look.
  DirtyRectList dirty(ButtonList::kMaxButtons * 2);
  // The list gets no background when there is no lobby picture, matching RestoreFromBackground's
  // black fill.
  buttons.Draw(g_Main.back_dc, g_Main.lobby_picture != nullptr ? g_Main.background_dc : nullptr,
               false, &dirty);
  CopyDirtyToWindow(dirty);
}

void DrawNavigationPanel() {
  if (MainWindow == nullptr) return;
  const platform::HDC window_dc = platform::GetDC(MainWindow);
  GlobalNavTree().DrawPanel(window_dc, g_Main.back_dc, g_Main.background_dc);
  platform::ReleaseDC(MainWindow, window_dc);
}

void DrawMenuStrip() {
  if (MainWindow == nullptr) return;
  const platform::HDC window_dc = platform::GetDC(MainWindow);
  GlobalMenuStrip().Draw(window_dc, g_Main.back_dc, g_Main.background_dc);
  platform::ReleaseDC(MainWindow, window_dc);
}

void DrawBanner(LobbyBanner& banner) {
  if (MainWindow == nullptr) return;
  const platform::HDC window_dc = platform::GetDC(MainWindow);
  banner.Draw(window_dc, g_Main.back_dc);
  platform::ReleaseDC(MainWindow, window_dc);
}

// The row of the link-quality strip for quality q, copied to its place.
void DrawLinkQuality(uint32_t quality) {
  const MainWindowState& main = g_Main;
  if (main.connect_pixels == nullptr || main.back_dc == nullptr) return;
  const int32_t row = static_cast<int32_t>(kBestLinkQuality - quality);
  // A row whose 26 pixel lines reach past the loaded picture's height is not drawn, so a short
  // picture cannot be read past its end.
  if ((row + 1) * kLinkStripRowHeight > main.connect_height) return;
  // Device-independent rows are padded to four bytes and hold blue, green, red.
  const int32_t stride = (main.connect_width * 3 + 3) & ~3;
  std::vector<uint8_t> rows(static_cast<size_t>(stride) * kLinkStripRowHeight, 0);
  for (int32_t y = 0; y < kLinkStripRowHeight; ++y) {
    const uint8_t* in = main.connect_pixels +
                        (static_cast<size_t>(row * kLinkStripRowHeight + y) * main.connect_width * 3);
    uint8_t* out = rows.data() + static_cast<size_t>(y) * stride;
    for (int32_t x = 0; x < main.connect_width; ++x) {
      // The source holds red, green, blue; the first and third bytes are swapped for the
      // device-independent order.
      out[x * 3] = in[x * 3 + 2];
      out[x * 3 + 1] = in[x * 3 + 1];
      out[x * 3 + 2] = in[x * 3];
    }
  }
  platform::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(platform::BITMAPINFOHEADER);
  info.bmiHeader.biWidth = main.connect_width;
  // A negative height marks the rows as top-down, so rows[0] lands at kLinkStripY.
  info.bmiHeader.biHeight = -kLinkStripRowHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = platform::BI_RGB;
  platform::SetDIBitsToDevice(main.back_dc, kLinkStripX, kLinkStripY,
                              static_cast<uint32_t>(main.connect_width), kLinkStripRowHeight, 0, 0,
                              0, kLinkStripRowHeight, rows.data(), &info, platform::DIB_RGB_COLORS);
  CopyToWindow(platform::RECT{kLinkStripX, kLinkStripY, kLinkStripX + main.connect_width,
                              kLinkStripY + kLinkStripRowHeight});
}

void UpdateLinkQuality() {
  const uint32_t quality = GlobalNetwork().GetLinkQuality(g_Main.lobby_connection);
  // The strip is redrawn only when the quality changes, so each tick mostly costs one query.
  if (static_cast<int32_t>(quality) == g_Main.last_link_quality) return;
  g_Main.last_link_quality = static_cast<int32_t>(quality);
  DrawLinkQuality(quality);
}

void DrawScrollBanner(float seconds) {
  MainWindowState& main = g_Main;
  if (main.back_dc == nullptr) return;
  // The position is kept as a float so the fractions of a pixel from short ticks add up instead of
  // being lost.
  main.banner_x -= kScrollBannerPixelsPerSecond * seconds;
  // The width is measured once, on the first tick that has text, and reused after that.
  if (main.banner_width == 0 && main.banner_text[0] != '\0') {
    platform::SIZE size{};
    if (platform::GetTextExtentPoint32(main.back_dc, main.banner_text,
                                       static_cast<int32_t>(std::strlen(main.banner_text)), &size)) {
      main.banner_width = size.cx;
    }
  }
  // Once the text's right end has passed the left edge, it starts again at the strip's right edge.
  // For example, text 400 wide wraps when banner_x drops below -400.
  if (main.banner_x < static_cast<float>(-main.banner_width)) {
    main.banner_x = static_cast<float>(kScrollBannerStrip.right - kScrollBannerStrip.left);
  }
  // A tick that moves the text by less than a pixel (or has no text to move) changes nothing.
  const int32_t x = main.banner_text[0] != '\0' ? static_cast<int32_t>(main.banner_x) : 0;
  if (x == main.banner_drawn_x) return;
  main.banner_drawn_x = x;
  RestoreFromBackground(kScrollBannerStrip);
  // The clip keeps the text inside the strip. SelectClipRgn(nullptr) removes it again, so later
  // drawing into back_dc is not clipped.
  platform::IntersectClipRect(main.back_dc, kScrollBannerStrip.left, kScrollBannerStrip.top,
                              kScrollBannerStrip.right, kScrollBannerStrip.bottom);
  const platform::COLORREF old_colour = platform::SetTextColor(main.back_dc, kWhite);
  platform::RECT text_rect{x, kScrollBannerStrip.top, x + kScrollBannerTextReach,
                           kScrollBannerStrip.bottom};
  platform::DrawText(main.back_dc, main.banner_text, -1, &text_rect,
                     platform::DT_SINGLELINE | platform::DT_VCENTER);
  platform::SetTextColor(main.back_dc, old_colour);
  platform::SelectClipRgn(main.back_dc, nullptr);
  CopyToWindow(kScrollBannerStrip);
}

// 1. New site pictures: the banners and every open table take them.
void TakeNewSiteImages() {
  // Poll returns 1 when new pictures have arrived; any other result leaves the banners and tables
  // alone.
  if (GlobalBannerImageSet().Poll() != 1) return;
  Main_SetUpLobbyBanners();
  DrawBanner(g_Main.left_banner);
  DrawBanner(g_Main.right_banner);
  // Every open table redraws so that it takes up the new pictures too.
  GlobalTableList().RedrawAll(1);
}

// 2. The time since the last tick, in ms.
int32_t ElapsedMs() {
  const uint32_t now = platform::GetTickCount();
  // The first tick only sets the base time and returns 0 ms, so the animations do not jump by the
  // time spent before the timer started.
  if (g_Main.first_tick != 0) {
    g_Main.first_tick = 0;
    g_Main.last_tick_ms = now;
  }
  // The subtraction is done unsigned, so it stays correct when the tick count wraps: last
  // 0xFFFFFFF0 and now 0x10 give 32 ms. A gap over 2^31 ms reads as negative and is clamped to 0.
  int32_t elapsed_ms = static_cast<int32_t>(now - g_Main.last_tick_ms);
  if (elapsed_ms < 0) elapsed_ms = 0;
  g_Main.last_tick_ms = now;
  return elapsed_ms;
}

// 3. The navigation tree's slide and the menu strip's animation.
void StepLobbyAnimations() {
  const uint32_t now = platform::GetTickCount();
  if (GlobalNavTree().Animate(now)) DrawNavigationPanel();
  if (GlobalMenuStrip().Tick(now)) DrawMenuStrip();
}

// 4. Lingering connections, tables, tournaments, the buddy list and the bonus windows.
void StepOtherWindows(int32_t elapsed_ms, float seconds) {
  GlobalNetwork().TickLinger(elapsed_ms);
  GlobalTableList().Tick(seconds);
  GlobalTourneyList().Tick(seconds);
  BuddyList_Tick(seconds);
  PendingBonusWindow_Tick(seconds);
  HistoryBonusWindow_Redraw(seconds);
}

// 9. The list refresh, only while the lobby is the foreground window.
void StepRefresh(float seconds) {
  MainWindowState& main = g_Main;
  // A negative countdown means a refresh was just asked for (or the countdown was never set). This
  // tick only arms it again, and the time is not counted.
  if (main.refresh_countdown_s < 0.0f) {
    main.refresh_countdown_s = kLobbyRefreshSeconds;
    return;
  }
  // While another window is in front the countdown stands still, so a background lobby never
  // refreshes.
  if (platform::GetForegroundWindow() != MainWindow) return;
  main.refresh_countdown_s -= seconds;
  // The request fires once. The next tick sees the negative value and arms a new countdown.
  if (main.refresh_countdown_s < 0.0f) Main_RequestLobbyRefresh();
}

// The hidden key sequence: the first five characters typed into the main window, each with F12
// held while the lobby is shown, show the built-in picture when they spell the stored sequence.
void OnCharacter(uint8_t character) {
  MainWindowState& main = g_Main;
  // Only characters typed with F12 held in the lobby change the stored bytes, but every character
  // moves the position on, so any other key uses up its place in the sequence.
  if (main.f12_held && main.state == MAIN_STATE_LOBBY && main.typed_count >= 0 &&
      main.typed_count < static_cast<int32_t>(kHiddenSequenceLength)) {
    // Each matching character brings its stored byte to zero; a wrong one leaves it nonzero for
    // good.
    main.hidden_sequence[main.typed_count] =
        static_cast<uint8_t>(main.hidden_sequence[main.typed_count] - character);
  }
  // The count stops at length + 1, so the check below can pass only on the character that makes
  // the count equal the length, and never again afterwards.
  if (main.typed_count < static_cast<int32_t>(kHiddenSequenceLength) + 1) ++main.typed_count;
  if (main.typed_count != static_cast<int32_t>(kHiddenSequenceLength)) return;
  for (uint8_t left : main.hidden_sequence) {
    if (left != 0) return;
  }
  DrawHiddenPicture(main.background_dc, main.back_dc, kHiddenPictureX, kHiddenPictureY);
}

bool InRect(const platform::RECT& rect, int32_t x, int32_t y) {
  // Right and bottom are exclusive here, unlike the inclusive dirty rects of the widget lists.
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

int32_t LastRequestedListSelector() {
  // For example, a request for kFirstTourneySubLobby + 2 gives 102, and any table sub-lobby gives
  // 0.
  return g_Main.requested_sub_lobby >= kFirstTourneySubLobby
             ? kFirstTourneyListSelector + g_Main.requested_sub_lobby - kFirstTourneySubLobby
             : 0;
}

// A click on a list row: a new selection asks for its details.
void SelectListRow() {
  MainWindowState& main = g_Main;
  GameListView& view = GameListView_Get(main.shown_sub_lobby);
  const int32_t row = view.GetSelectedRow();
  // A click on the row already selected sends no new request.
  if (row == main.remembered_row) return;
  main.remembered_row = row;
  GameList_UpdateSpecificTableDetails(row, LastRequestedListSelector());
  Main_UpdateJoinButtons();
  // The wait-list state is cleared before the buttons are shown from it, so the state of the row
  // left behind does not carry over.
  view.SetWaitListState(0);
  Main_ShowWaitListButtons(view.GetWaitListState());
  Main_RedrawGameList();
}

void OnLeftButtonDown(int32_t x, int32_t y) {
  MainWindowState& main = g_Main;
  // Clicks are tested in a fixed order: banners, the scroll strip, the cashier corner, the game
  // list, and then the buttons and the navigation tree. The first that claims the click ends the
  // search.
  for (LobbyBanner* banner : {&main.left_banner, &main.right_banner}) {
    // A banner without a link lets the click fall through to the areas below it.
    if (banner->HitTest(x, y) && banner->GetLink()[0] != '\0') {
      OpenWebPage(MainWindow, banner->GetLink());
      return;
    }
  }
  if (InRect(kScrollBannerStrip, x, y)) {
    if (main.banner_link[0] != '\0') OpenWebPage(MainWindow, main.banner_link);
    return;
  }
  if (InRect(kCashierArea, x, y)) {
    // Not logged in always leads to the login dialog. The play-money edition opens the general
    // help in place of the cashier.
    if (!Login_IsLoggedIn()) {
      Login_ShowDialog(ProgramInstance, MainWindow, LOGIN_MODE_PLAIN, -1, -1);
    } else if (PlayMoneyEdition != 0) {
      OpenGameHelp(MainWindow, kGeneralHelpPage);
    } else {
      OpenCashier(MainWindow);
    }
    return;
  }
  // HitTest returns 0 for a hit on the list, so a click there never reaches the lobby buttons.
  if (main.state == MAIN_STATE_LOBBY && GameListView_Get(main.shown_sub_lobby).HitTest(x, y) == 0) {
    SelectListRow();
    return;
  }
  (void)main.lobby_buttons.OnMouseDown(x, y);
  (void)GlobalNavTree().OnMouseDown(x, y);
  Main_RedrawLobbyButtons();
}

void OnLeftButtonUp(int32_t x, int32_t y) {
  // OnMouseUp reports which button, if any, was pressed and released; Main_DoButtonDown gets that
  // result as it is.
  const int32_t clicked = g_Main.lobby_buttons.OnMouseUp(x, y);
  Main_DoButtonDown(clicked);
  GlobalNavTree().OnMouseUp(x, y);
  Main_RedrawLobbyButtons();
}

void OnMouseMove(int32_t x, int32_t y, bool left_button_held) {
  MainWindowState& main = g_Main;
  // Every move goes to the menu strip, the buttons, the navigation tree and both banners for hover
  // effects. Only banners that report a change are drawn again.
  GlobalMenuStrip().MouseMove(x, y);
  (void)main.lobby_buttons.OnMouseMove(x, y, left_button_held);
  (void)GlobalNavTree().OnMouseMove(x, y, left_button_held);
  Main_RedrawLobbyButtons();
  for (LobbyBanner* banner : {&main.left_banner, &main.right_banner}) {
    banner->MouseMove(x, y);
    if (banner->NeedsRedraw()) DrawBanner(*banner);
  }
}

void OnLeftDoubleClick(int32_t x, int32_t y) {
  if (g_Main.state != MAIN_STATE_LOBBY) return;
  GameListView& view = GameListView_Get(g_Main.shown_sub_lobby);
  // A double click must hit the list, and a row must be selected, before Main_OpenListRow opens
  // it.
  if (view.HitTest(x, y) != 0) return;
  const int32_t row = view.GetSelectedRow();
  if (row >= 0) Main_OpenListRow(row);
}

void OnMouseWheel(platform::WPARAM wParam, platform::LPARAM lParam) {
  GameListView& view = GameListView_Get(g_Main.shown_sub_lobby);
  // A nonzero result leaves both the scroll bar and the drawn list unchanged.
  if (view.OnMouseWheel(wParam, lParam) != 0) return;
  if (g_Main.list_scroll_bar != nullptr) {
    // The scroll bar is set from the view's top row, so Main_RedrawGameList, which reads it back,
    // draws from the same row.
    platform::SetScrollPos(g_Main.list_scroll_bar, platform::SB_CTL, view.GetTopRow(), true);
  }
  Main_RedrawGameList();
}

int32_t LowSigned(platform::LPARAM value) {
  // Sign-extended, so a position left of or above the window comes out negative: 0xFFFF gives -1
  // rather than 65535.
  return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}
int32_t HighSigned(platform::LPARAM value) {
  return static_cast<int16_t>(static_cast<uint16_t>((value >> 16) & 0xFFFF));
}

void PlaySlot(int32_t slot) {
  // The sound option is checked at each play, so turning sound off mutes clicks at once without
  // unloading anything.
  if (!Main_IsSoundEnabled()) return;
  (void)GlobalSoundBank().Play(slot);
}

// The lobby's sounds in load order; each keeps the slot the sound bank gave it.
enum LobbySound { kClickSound, kCheckSound, kYourTurnSound, kPassSound, kCardSound, kLobbySoundCount = 9 };
// Loaded in this order by Main_LoadLobbySounds; only the first five have names in LobbySound, and
// the count 9 must match this list.
constexpr const char* kLobbySoundFiles[kLobbySoundCount] = {
    "butclick.wav", "check.wav", "yourturn.wav", "pass.wav",  "playcard.wav",
    "fold.wav",     "keep.wav",  "pluck.wav",    "bdeal.wav"};
// Holds -1 until Main_LoadLobbySounds runs, and again after Main_ReleaseLobbySoundSlots.
int32_t lobby_sound_slots[kLobbySoundCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
constexpr const char* kLobbyMusicFile = "lobby.mid";

}  // namespace

platform::SingleInstanceLock& Main_InstanceLock() { return instance_lock; }

platform::HICON Main_GetProgramIcon() { return g_Main.program_icon; }

long main_ExitIfOK(long force) {
  DebugLog_WriteLevel(1, "main_ExitIfOK (long ForceFlag)\n");
  // Returns how many tables stayed open. With force 0 a table may refuse, and then nothing else is
  // closed and the window stays.
  const int open = GlobalTableList().CloseAll(static_cast<int>(force), 1, kAnyConnection);
  if (open != 0) return open;
  GlobalTourneyList().CloseAll();
  platform::DestroyWindow(MainWindow);
  return 0;
}

bool Main_IsTournamentListShown() { return GameListView_Get(g_Main.shown_sub_lobby).IsTournamentList(); }

void Main_InitiateSpawnSwitch() {
  DebugLog_WriteLevel(1, "Main_InitiateSpawnSwitch (void)\n");
  // The flag is set before the close starts, because the window may be destroyed at once when no
  // handler is on the stack.
  SpawnLauncherOnExit = 1;
  Main_ReturnToHostOrExit();
}

void Main_UpdateJoinButtons() {
  MainWindowState& main = g_Main;
  const bool selected = GameListView_Get(main.shown_sub_lobby).GetSelectedRow() >= 0;
  // Tournament sub-lobbies offer "go to tournament" and table sub-lobbies "join table". The other
  // button is always hidden, and the shown one appears only while a row is selected.
  if (main.shown_sub_lobby >= kFirstTourneySubLobby) {
    main.lobby_buttons.HideButton(LOBBY_BUTTON_JOIN_TABLE);
    if (selected) {
      main.lobby_buttons.ShowButton(LOBBY_BUTTON_GO_TO_TOURNAMENT);
    } else {
      main.lobby_buttons.HideButton(LOBBY_BUTTON_GO_TO_TOURNAMENT);
    }
  } else {
    main.lobby_buttons.HideButton(LOBBY_BUTTON_GO_TO_TOURNAMENT);
    if (selected) {
      main.lobby_buttons.ShowButton(LOBBY_BUTTON_JOIN_TABLE);
    } else {
      main.lobby_buttons.HideButton(LOBBY_BUTTON_JOIN_TABLE);
    }
  }
}

platform::LRESULT Main_WndProc(platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                               platform::LPARAM lParam) {
  // While the window is marked closing nothing but its destruction reaches the lobby.
  if (g_Main.closing && hwnd == MainWindow && message != platform::WM_DESTROY &&
      message != platform::WM_PAINT) {
    return platform::DefWindowProc(hwnd, message, wParam, lParam);
  }
  // Made after the closing filter, so filtered messages never count toward handler_depth.
  const HandlerScope scope;
  switch (message) {
    case platform::WM_DESTROY:
      // The menu goes with the window; nothing shows it any more.
      if (const platform::HMENU menu = platform::GetMenu(hwnd)) {
        platform::SetMenu(hwnd, nullptr);
        platform::DestroyMenu(menu);
      }
      // Posting the quit message ends the message loop. MainWindow is cleared only when this
      // window is the main one, so later draw helpers return early.
      platform::PostQuitMessage(0);
      if (MainWindow == hwnd) MainWindow = nullptr;
      return 0;
    case platform::WM_ACTIVATE:
      // The low word is WA_INACTIVE on deactivation. Both kinds of activation count as active.
      FollowActivation(platform::LOWORD(wParam) != platform::WA_INACTIVE);
      return 0;
    case platform::WM_PAINT:
      Paint(hwnd);
      return 0;
    case platform::WM_CLOSE:
      ConfirmClose(hwnd);
      return 0;
    case platform::WM_ERASEBKGND:
      // Returning 0 skips erasing, since Paint covers the client area from the back buffer and
      // erasing first would only flicker.
      return 0;
    case platform::WM_KEYDOWN:
      if (wParam == platform::VK_F1) {
        OpenGameHelp(hwnd, kGeneralHelpPage);
        return 0;
      }
      if (wParam == platform::VK_F12) {
        // Only a flag is kept; OnCharacter reads it for each character typed while F12 is down.
        g_Main.f12_held = true;
        return 0;
      }
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
    case platform::WM_KEYUP:
      if (wParam == platform::VK_F12) {
        g_Main.f12_held = false;
        return 0;
      }
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
    case platform::WM_CHAR:
      // Only the low byte of the character is used.
      OnCharacter(static_cast<uint8_t>(wParam));
      return 0;
    case platform::WM_COMMAND:
      Main_OnCommand(platform::LOWORD(wParam));
      return 0;
    case platform::WM_TIMER:
      // Every timer message pumps the network, but only the main timer runs the lobby tick, and
      // not while closing.
      PumpNetwork();
      if (wParam == kMainTimerId && !g_Main.closing) {
        CheckComeForwardRequest();
        CheckCloseSignal();
        Main_Tick();
      }
      return 0;
    case platform::WM_VSCROLL: {
      GameListView& view = GameListView_Get(g_Main.shown_sub_lobby);
      // The list scrolls itself from the scroll code in wParam, and the scroll bar is then set to
      // match.
      view.OnVScroll(wParam);
      if (g_Main.list_scroll_bar != nullptr) {
        platform::SetScrollPos(g_Main.list_scroll_bar, platform::SB_CTL, view.GetTopRow(), true);
      }
      Main_RedrawGameList();
      return 0;
    }
    case platform::WM_MOUSEMOVE:
      // Mouse moves pump the network too, so packets keep flowing while the mouse is moving.
      PumpNetwork();
      if (!g_Main.closing) {
        OnMouseMove(LowSigned(lParam), HighSigned(lParam), (wParam & platform::MK_LBUTTON) != 0);
      }
      return 0;
    case platform::WM_LBUTTONDOWN:
      OnLeftButtonDown(LowSigned(lParam), HighSigned(lParam));
      return 0;
    case platform::WM_LBUTTONUP:
      OnLeftButtonUp(LowSigned(lParam), HighSigned(lParam));
      return 0;
    case platform::WM_LBUTTONDBLCLK:
      OnLeftDoubleClick(LowSigned(lParam), HighSigned(lParam));
      return 0;
    case platform::WM_MOUSEWHEEL:
      OnMouseWheel(wParam, lParam);
      return 0;
    case platform::MM_MCINOTIFY:
      GlobalSoundBank().OnMusicNotify(static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam));
      return 0;
    case kMainSwitchSubLobbyMessage:
      // wParam carries the sub-lobby to show.
      Main_SwitchSubLobby(static_cast<int32_t>(wParam));
      return 0;
    default:
      return platform::DefWindowProc(hwnd, message, wParam, lParam);
  }
}

void Main_SetTimer(uint32_t speed) {
  // A stored speed outside 0 to 4 falls back to 1 (40 ms) and is written back into the options, so
  // the bad value is replaced.
  if (speed >= std::size(kTimerPeriodsMs)) speed = kDefaultTimerSpeed;
  g_UserOptions.timer_rate = speed;
  // On failure an error box is shown and the timer stays unset, so Main_Tick will not run.
  if (platform::SetTimer(MainWindow, kMainTimerId, kTimerPeriodsMs[speed]) == 0) {
    DebugLog_Write("Timer initialization failure.\n");
    Main_ErrorBox("Timer initialization failure.");
    return;
  }
  DebugLog_Write("Timer Set.\n");
}

void Main_Tick() {
  // The steps run in a fixed order. The elapsed time is taken once, after the picture check, and
  // every later step gets the same seconds. For example, a 40 ms gap gives 0.04.
  TakeNewSiteImages();
  const int32_t elapsed_ms = ElapsedMs();
  const float seconds = static_cast<float>(elapsed_ms) * 0.001f;
  StepLobbyAnimations();
  StepOtherWindows(elapsed_ms, seconds);
  UpdateLinkQuality();
  // Connection supervision runs only while connecting, and the lobby link check only in the lobby.
  if (g_Main.state == MAIN_STATE_CONNECTING) Main_SuperviseConnect(seconds);
  DrawScrollBanner(seconds);
  if (g_Main.state == MAIN_STATE_LOBBY) Main_CheckLobbyLink(seconds);
  StepRefresh(seconds);
  // The rest happens after all the work, so each tick is at least 10 ms longer than its work.
  platform::Sleep(kTickRestMs);
}

int Main_PreTranslateMessage(platform::MSG* message) {
  // A result of 0 means that window took the message, and the rest are not asked. 1 is returned
  // only when none of them took it.
  if (Login_PreTranslate(message) == 0) return 0;
  if (BuddyList_PreTranslate(message) == 0) return 0;
  if (GlobalTableList().PreTranslateMessage(message) == 0) return 0;
  if (GlobalTourneyList().PreTranslateMessage(message) == 0) return 0;
  if (SignUpDialog_PreTranslate(message) == 0) return 0;
  if (AccountDialogs_PreTranslate(message) == 0) return 0;
  if (BadSignInDialogHolder != nullptr && BadSignInDialogHolder->PreTranslate(message) == 0) {
    return 0;
  }
  return 1;
}

void Main_CreateLobbyPanels() {
  // Both panels draw into the back buffer, so back_dc and MainWindow must exist before this call.
  GlobalMenuStrip().Create(g_Main.back_dc);
  GlobalNavTree().Create(g_Main.back_dc, MainWindow);
}

void Main_SetUpLobbyBanners() {
  const BannerImageSet& images = GlobalBannerImageSet();
  LineFile links;
  (void)links.Read(platform::NativePath(images.GetPath(kBannerLinksEntry)).c_str());
  // A missing line gives an empty link, and OnLeftButtonDown ignores clicks on a banner without a
  // link.
  const char* left_link = links.GetLine(0) != nullptr ? links.GetLine(0) : "";
  const char* right_link = links.GetLine(1) != nullptr ? links.GetLine(1) : "";
  // Pictures 1 and 2 go to the left banner, and 3 and 4 to the right.
  g_Main.left_banner.Setup(g_Main.back_dc, g_Main.background_dc, images.GetFile(1),
                           images.GetFile(2), left_link, kLeftBanner);
  g_Main.right_banner.Setup(g_Main.back_dc, g_Main.background_dc, images.GetFile(3),
                            images.GetFile(4), right_link, kRightBanner);
}

void Main_ReturnToHostOrExit() {
  DebugLog_WriteLevel(1, "void Main_ReturnToHostOrExit (void)\n");
  if (g_Main.handler_depth > 0) {
    // Code of the main window or the splash is on the stack: the window goes when it returns.
    g_Main.closing = true;
    return;
  }
  // With nothing on the stack the window goes at once, and WM_DESTROY posts the quit.
  if (MainWindow != nullptr) platform::DestroyWindow(MainWindow);
}

// Must be paired with Main_LeaveSplashHandler, just as HandlerScope pairs its two steps, or a
// deferred close never happens.
void Main_EnterSplashHandler() { ++g_Main.handler_depth; }

void Main_LeaveSplashHandler() {
  // Same rule as HandlerScope's destructor: the last handler to leave carries out a deferred
  // close.
  if (--g_Main.handler_depth == 0 && g_Main.closing) {
    g_Main.closing = false;
    if (MainWindow != nullptr) platform::DestroyWindow(MainWindow);
  }
}

void Main_BringToFront() {
  if (MainWindow == nullptr) return;
  // A minimized window is restored first, because bringing it to the front alone would leave it as
  // an icon.
  if (platform::IsWindowVisible(MainWindow) && platform::IsIconic(MainWindow)) {
    platform::OpenIcon(MainWindow);
  }
  platform::SetForegroundWindow(MainWindow);
}

void Main_RedrawCounters() {
  MainWindowState& main = g_Main;
  // Nothing is drawn until the counters have been received.
  if (main.back_dc == nullptr || main.counters_valid == 0) return;
  RestoreFromBackground(kCounterArea);
  const platform::HFONT old_font = platform::SelectObject(main.back_dc, main.title_font);
  const platform::COLORREF old_colour = platform::GetTextColor(main.back_dc);
  for (size_t i = 0; i < std::size(kCounterRects); ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(main.lobby_counters[kCounterShown[i]]));
    const platform::RECT& at = kCounterRects[i];
    // Each number is drawn twice: first dark grey one pixel down and right as a shadow, then white
    // at its place.
    platform::RECT shadow{at.left + 1, at.top + 1, at.right + 1, at.bottom + 1};
    platform::SetTextColor(main.back_dc, kCounterShadow);
    platform::DrawText(main.back_dc, text, -1, &shadow, platform::DT_SINGLELINE);
    platform::RECT face = kCounterRects[i];
    platform::SetTextColor(main.back_dc, kWhite);
    platform::DrawText(main.back_dc, text, -1, &face, platform::DT_SINGLELINE);
  }
  platform::SetTextColor(main.back_dc, old_colour);
  platform::SelectObject(main.back_dc, old_font);
  CopyToWindow(kCounterArea);
}

// No hosting program starts this client (its command line names none), so it is never hosted, and
// a cashier request is never handed to a host.
int Main_IsHosted() { return 0; }
void Main_HostShowCashier() {}

void Main_RedrawLobbyButtons() {
  DrawButtonList(g_Main.lobby_buttons);
  if (GlobalNavTree().IsAnyDirty()) DrawNavigationPanel();
}

void Main_RedrawInfoPanel() {
  if (g_Main.state != MAIN_STATE_LOBBY || MainWindow == nullptr) return;
  const platform::HDC window_dc = platform::GetDC(MainWindow);
  GameList_DrawInfoPanel(window_dc, g_Main.back_dc, g_Main.background_dc);
  platform::ReleaseDC(MainWindow, window_dc);
}

void Main_RedrawGameList() {
  MainWindowState& main = g_Main;
  // Only drawn in the lobby state with a window present.
  if (main.state != MAIN_STATE_LOBBY || MainWindow == nullptr) return;
  // Drawing starts at the scroll bar's row, or at row 0 when there is no scroll bar.
  const int32_t top_row = main.list_scroll_bar != nullptr
                              ? platform::GetScrollPos(main.list_scroll_bar, platform::SB_CTL)
                              : 0;
  // The list font is selected into the back buffer just for this draw and then restored, so other
  // text keeps its own font.
  const platform::HFONT old_font = platform::SelectObject(main.back_dc, main.list_font);
  const platform::HDC window_dc = platform::GetDC(MainWindow);
  GameListView_Get(main.shown_sub_lobby)
      .Draw(window_dc, main.back_dc, main.background_dc, top_row, main.shown_sub_lobby);
  platform::ReleaseDC(MainWindow, window_dc);
  platform::SelectObject(main.back_dc, old_font);
}

void Main_ShowWaitListButtons(int32_t state) {
  ButtonList& buttons = g_Main.lobby_buttons;
  // State 1 shows "join waiting list", state 2 shows "leave waiting list", and any other value
  // hides both.
  if (state == 1) {
    buttons.ShowButton(LOBBY_BUTTON_JOIN_WAITING_LIST);
  } else {
    buttons.HideButton(LOBBY_BUTTON_JOIN_WAITING_LIST);
  }
  if (state == 2) {
    buttons.ShowButton(LOBBY_BUTTON_LEAVE_WAITING_LIST);
  } else {
    buttons.HideButton(LOBBY_BUTTON_LEAVE_WAITING_LIST);
  }
}

int32_t Main_GameCodeToType(const char* code) {
  struct GameCode {
    const char* code;
    int32_t type;
  };
  static constexpr GameCode kCodes[] = {{"PA", 0}, {"HO", 1}, {"MC", 2}, {"B2", 3},
                                        {"CP", 4}, {"BJ", 5}, {"P7", 6}, {"OM", 7}};
  if (code == nullptr) return -1;
  // A leading T or C is dropped for a second try. The whole code is compared first, so "CP" gives
  // 4 from its own entry, while "THO" matches "HO" through the bare form and gives 1. An unknown
  // code gives -1.
  const char* bare = (code[0] == 'T' || code[0] == 'C') ? code + 1 : code;
  for (const GameCode& known : kCodes) {
    if (std::strcmp(code, known.code) == 0 || std::strcmp(bare, known.code) == 0) return known.type;
  }
  return -1;
}

void Main_AppendMoneyText(char* text, uint32_t size, long amount, int plain) {
  const size_t used = std::strlen(text);
  // A full buffer is left as it is. Otherwise the amount is written after the existing text and
  // cut to fit: size 8 holding "Pot " leaves room 4, so plain 1234 appends "123".
  if (used + 1 >= size) return;
  char* end = text + used;
  const size_t room = size - used;
  if (plain != 0) {
    std::snprintf(end, room, "%ld", amount);
    return;
  }
  MoneyText_Dollars(end, room, amount);
}

bool Main_IsSoundEnabled() { return g_UserOptions.disable_sound == 0; }

void Main_LoadLobbySounds() {
  for (int32_t i = 0; i < kLobbySoundCount; ++i) {
    // Each file gets whatever slot the sound bank returns for it, kept by position in
    // kLobbySoundFiles.
    lobby_sound_slots[i] = GlobalSoundBank().Load(kLobbySoundFiles[i]);
  }
}

void Main_ReleaseLobbySoundSlots() {
  // Only the slot numbers are forgotten here; nothing is asked of the sound bank.
  for (int32_t& slot : lobby_sound_slots) slot = -1;
}

void Main_StartLobbyMusic() {
  if (!Main_IsSoundEnabled() || g_UserOptions.disable_music != 0) return;
  // The music is loaded once and the slot is reused, so starting again does not load a second
  // copy.
  if (g_Main.lobby_music_slot < 0) g_Main.lobby_music_slot = GlobalSoundBank().LoadMusic(kLobbyMusicFile);
  if (g_Main.lobby_music_slot >= 0) (void)GlobalSoundBank().PlayLoopMusic(g_Main.lobby_music_slot);
}

void Main_StopLobbyMusic() {
  if (g_Main.lobby_music_slot < 0) return;
  (void)GlobalSoundBank().FreeMusic(g_Main.lobby_music_slot);
  // Back at -1, FollowActivation ignores activation until the music is started again.
  g_Main.lobby_music_slot = -1;
}

void Main_PlayClickSound() { PlaySlot(lobby_sound_slots[kClickSound]); }
void Main_PlayYourTurnSound() { PlaySlot(lobby_sound_slots[kYourTurnSound]); }
void Main_PlayPassSound() { PlaySlot(lobby_sound_slots[kPassSound]); }
void Main_PlayCardSound() { PlaySlot(lobby_sound_slots[kCardSound]); }

void Main_HotPickTableOpened(uint32_t table_id, int32_t game_type, int real_money) {
  MainWindowState& main = g_Main;
  int32_t slot = -1;
  const platform::HDC window_dc = MainWindow != nullptr ? platform::GetDC(MainWindow) : nullptr;
  // MarkTableOpen reports the hot-pick slot that holds the table, or leaves -1 when none does. The
  // window DC is null when there is no window, and only the back buffer is updated then.
  main.hot_picks.MarkTableOpen(main.back_dc, window_dc, &slot, table_id, game_type, real_money);
  if (window_dc != nullptr) platform::ReleaseDC(MainWindow, window_dc);
  if (slot >= 0 && slot < kHotPickSlots) {
    // The slot's "join" button is swapped for "view" while its table is open.
    main.lobby_buttons.HideButton(LOBBY_BUTTON_FIRST_HOT_PICK_JOIN + slot);
    main.lobby_buttons.ShowButton(LOBBY_BUTTON_FIRST_HOT_PICK_VIEW + slot);
  }
  Main_RedrawLobbyButtons();
}

void Main_HotPickTableClosed(uint32_t table_id) {
  MainWindowState& main = g_Main;
  int32_t slot = -1;
  const platform::HDC window_dc = MainWindow != nullptr ? platform::GetDC(MainWindow) : nullptr;
  main.hot_picks.MarkTableClosed(main.back_dc, window_dc, main.background_dc, &slot, table_id);
  if (window_dc != nullptr) platform::ReleaseDC(MainWindow, window_dc);
  if (slot >= 0 && slot < kHotPickSlots) {
    main.lobby_buttons.HideButton(LOBBY_BUTTON_FIRST_HOT_PICK_VIEW + slot);
    // "Join" comes back only if the slot still holds a table (id not 0) after the close.
    if (main.hot_picks.GetTableId(slot) != 0) {
      main.lobby_buttons.ShowButton(LOBBY_BUTTON_FIRST_HOT_PICK_JOIN + slot);
    }
  }
  Main_RedrawLobbyButtons();
}

void Main_HotPickRemember(uint32_t table_id, const char* name, int redraw_only, int32_t game_type,
                          uint8_t server_id, const char* host, uint16_t port) {
  constexpr size_t kLabelCharacters = 31;
  char label[kLabelCharacters + 1] = "";
  const char* from = name != nullptr ? name : "";
  // "Real ..." and "Play ..." lose their first four characters when more follows.
  if ((std::strncmp(from, "Real", 4) == 0 || std::strncmp(from, "Play", 4) == 0) && from[4] != '\0') {
    from += 4;
  }
  // The copy is cut to 31 characters.
  std::snprintf(label, sizeof label, "%s", from);
  // Everything from the first "per" on is dropped, so the example label becomes " 5/10 ".
  if (char* per = std::strstr(label, "per")) *per = '\0';
  MainWindowState& main = g_Main;
  const platform::HDC window_dc = MainWindow != nullptr ? platform::GetDC(MainWindow) : nullptr;
  main.hot_picks.RememberTable(main.back_dc, window_dc, table_id, label, redraw_only, game_type,
                               server_id, host, port);
  if (window_dc != nullptr) platform::ReleaseDC(MainWindow, window_dc);
  Main_RedrawLobbyButtons();
}

void Main_HotPickForget(uint32_t table_id) {
  MainWindowState& main = g_Main;
  const platform::HDC window_dc = MainWindow != nullptr ? platform::GetDC(MainWindow) : nullptr;
  const int32_t slot =
      main.hot_picks.ForgetTable(main.background_dc, main.back_dc, window_dc, table_id);
  if (window_dc != nullptr) platform::ReleaseDC(MainWindow, window_dc);
  // Only the "view" button is hidden here, and only when ForgetTable returns a valid slot.
  if (slot >= 0 && slot < kHotPickSlots) {
    main.lobby_buttons.HideButton(LOBBY_BUTTON_FIRST_HOT_PICK_VIEW + slot);
  }
  Main_RedrawLobbyButtons();
}
