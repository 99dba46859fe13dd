// The main state machine: the splash's states, entering the lobby, the sub-lobby switch, and the
// lobby's connection (its supervision while connecting, its link check, its moves between
// connections and its list refresh).
#include <cstdio>
#include <cstring>

#include "cclient/base/client_globals.h"
#include "cclient/base/debug_log.h"
#include "cclient/app/game_list_view.h"
#include "cclient/app/login.h"
#include "cclient/app/main_window.h"
#include "cclient/base/options.h"
#include "cclient/base/server_list.h"
#include "cclient/app/splash_window.h"
#include "cclient/base/startup_file.h"
#include "cclient/app/game_list.h"
#include "cclient/lobby/nav_tree.h"
#include "cclient/lobby/web_pages.h"
#include "cclient/net/network.h"
#include "cclient/net/packet_types.h"
#include "cclient/table/table_list.h"
#include "cclient/widgets/jpeg_file.h"
#include "platform/controls/menu.h"
#include "platform/controls/scroll_bar.h"
#include "platform/system/clock.h"
#include "platform/system/paths.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"

namespace {

// Passed through platform::NativePath before decoding, so the name is resolved by the platform's
// path rules rather than used as given.
constexpr const char* kLobbyPictureFile = "sublobby.a";
constexpr const char* kHotPicksPictureFile = "hotpicks.a";
// Main_RetryConnect sleeps this long, three seconds, on the calling thread after the connecting
// splash is up and before it picks a server.
constexpr uint32_t kRetryPauseMs = 3000;
// The retry counter at which the connect supervision stops clearing the failure marks.
constexpr int32_t kLastRetryRound = 4;
// A nav-tree entry whose tourney family equals 2 takes the ring-game sort state; any other family
// takes the tourney sort state.
constexpr uint32_t kNotATourneyFamily = 2;
// Tourney sub-lobby k asks for list selector 100 + (k - kFirstTourneySubLobby), so the first
// tourney sub-lobby sends 100 and the next sends 101.
constexpr int32_t kFirstTourneyListSelector = 100;
// The sub-lobbies' game codes in GAMELISTREQUEST: two letters and two NUL bytes.
constexpr char kGameCodes[kFirstTourneySubLobby][3] = {"HO", "OM", "P7", "MC",
                                                       "CP", "B2", "PA", "BJ"};

// Stores the pair in g_Main and tells the net session the new id. It takes and drops no
// references; each caller does its own AddRef or Release.
void SetLobbyConnection(uint8_t connection_id, uint8_t server_list_index) {
  g_Main.lobby_connection = connection_id;
  g_Main.server_list_index = server_list_index;
  NetSession_SetLobbyConnectionId(connection_id);
}

// Drops the lobby's connection at once and marks its server failed.
void DropLobbyConnection() {
  // The release only happens when a connection is held. The stored server index is marked failed
  // even when there was none, so Pick passes over that server afterwards.
  if (g_Main.lobby_connection != kNoLobbyConnection) {
    GlobalNetwork().Release(g_Main.lobby_connection, true);
  }
  GlobalServerList().MarkFailed(g_Main.server_list_index);
  SetLobbyConnection(kNoLobbyConnection, g_Main.server_list_index);
}

// The next usable server, clearing the failure marks and picking once more when none is usable.
uint8_t PickAgainWhenNoneLeft() {
  ServerList& servers = GlobalServerList();
  uint8_t index = servers.Pick();
  // Pick reports kNoServer when every server is marked failed. After ClearFailed the second Pick
  // may still report kNoServer, and the caller must check for it.
  if (index == kNoServer) {
    servers.ClearFailed();
    index = servers.Pick();
  }
  return index;
}

// Connects the lobby to a server of the list. A connection that cannot be made leaves the lobby
// without one (255 is never kept as a connection); false then.
bool ConnectLobbyTo(uint8_t index) {
  // The index is stored whether Init succeeds or not, so a later DropLobbyConnection marks the
  // server that was tried.
  const ServerList& servers = GlobalServerList();
  const uint8_t id =
      GlobalNetwork().Init(MainWindow, servers.GetHost(index), servers.GetPort(index), index);
  if (id == kNoConnection) {
    SetLobbyConnection(kNoLobbyConnection, index);
    return false;
  }
  SetLobbyConnection(id, index);
  return true;
}

// The lobby's picture: decoded, checked, and made the background; a picture that cannot be used
// leaves a black background of the lobby's size.
void LoadLobbyPicture() {
  MainWindowState& main = g_Main;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bits = 0;
  bool usable = false;
  // A non-null return from DecodeJpegFile is an error text; null means the pixels, size and depth
  // were filled in.
  if (const char* error = DecodeJpegFile(platform::NativePath(kLobbyPictureFile).c_str(), &width,
                                         &height, &bits, &main.background_pixels)) {
    DebugLog_Write("Unable to load background JPEG (%s).\n", error);
  } else if (width % 4 != 0 || bits != 24) {
    DebugLog_Write("Invalid background JPEG width or depth.\n");
    // A rejected picture's pixels are freed here; the usable path frees them after they are copied
    // into the bitmap.
    FreeDecodedImage(&main.background_pixels);
  } else {
    usable = true;
  }
  // The fallback size is the main client area, so the black fill covers the whole lobby.
  if (!usable) {
    width = kMainClientWidth;
    height = kMainClientHeight;
  }
  main.background_width = width;
  main.background_height = height;

  const platform::HBITMAP picture =
      platform::CreateCompatibleBitmap(main.background_dc, width, height);
  if (usable) {
    // A 24-bit DIB stores each pixel blue-green-red, so all width*height pixels have their outer
    // bytes swapped before the copy.
    SwapRedBlue(main.background_pixels, width * height);
    platform::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(platform::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = platform::BI_RGB;
    platform::SetDIBits(main.background_dc, picture, 0, static_cast<uint32_t>(height),
                        main.background_pixels, &info, platform::DIB_RGB_COLORS);
    FreeDecodedImage(&main.background_pixels);
  }
  // The old picture is released before the new one is stored. Main_ReleaseLobbyPicture puts
  // background_bitmap back into the DC first, so the old picture is not selected anywhere when it
  // is deleted.
  Main_ReleaseLobbyPicture();
  main.lobby_picture = picture;
  platform::SelectObject(main.background_dc, picture);
  if (!usable) {
    const platform::RECT whole{0, 0, width, height};
    // Only the fallback bitmap is painted, with the stock black brush; a usable picture already
    // holds its pixels.
    platform::FillRect(main.background_dc, &whole,
                       static_cast<platform::HBRUSH>(platform::GetStockObject(platform::BLACK_BRUSH)));
  }
  // The back buffer gets the picture at its own size, starting at its top-left corner.
  platform::BitBlt(main.back_dc, 0, 0, width, height, main.background_dc, 0, 0, platform::SRCCOPY);
}

void LoadHotPicks() {
  MainWindowState& main = g_Main;
  // Hot picks load once per run. A join button is shown for each slot that carries a non-zero
  // table id.
  if (main.hot_picks.IsLoaded()) return;
  const platform::HDC window_dc = platform::GetDC(MainWindow);
  main.hot_picks.Load(main.back_dc, window_dc, kHotPicksPictureFile);
  platform::ReleaseDC(MainWindow, window_dc);
  for (int32_t slot = 0; slot < kHotPickSlots; ++slot) {
    if (main.hot_picks.GetTableId(slot) != 0) {
      main.lobby_buttons.ShowButton(LOBBY_BUTTON_FIRST_HOT_PICK_JOIN + slot);
    }
  }
}

void DrawBanners() {
  const platform::HDC window_dc = platform::GetDC(MainWindow);
  // Each banner is given both the window DC and the back buffer.
  g_Main.left_banner.Draw(window_dc, g_Main.back_dc);
  g_Main.right_banner.Draw(window_dc, g_Main.back_dc);
  platform::ReleaseDC(MainWindow, window_dc);
}

// The lobby after a sub-lobby switch or on entry: no row selected, fresh lists on the next tick.
void ResetSelection() {
  g_Main.remembered_row = -1;
  // The balances text and join buttons are rebuilt with no row remembered.
  GameList_BuildBalancesText();
  Main_UpdateJoinButtons();
  g_Main.refresh_countdown_s = 0.0f;
}

void ShowLobby() {
  MainWindowState& main = g_Main;
  // Without a window or back buffer, only the state changes: nothing is drawn and the splash
  // stays.
  if (MainWindow == nullptr || main.back_dc == nullptr) {
    main.state = MAIN_STATE_LOBBY;
    return;
  }
  LoadLobbyPicture();
  main.last_link_quality = -1;
  LoadHotPicks();
  DrawBanners();
  platform::ShowWindow(MainWindow, platform::SW_SHOW);
  platform::UpdateWindow(MainWindow);
  // Tourney sub-lobbies offer the go-to-tournament button, and the others offer join-table.
  // Main_SetState hid both just before.
  if (main.shown_sub_lobby >= kFirstTourneySubLobby) {
    main.lobby_buttons.ShowButton(LOBBY_BUTTON_GO_TO_TOURNAMENT);
  } else {
    main.lobby_buttons.ShowButton(LOBBY_BUTTON_JOIN_TABLE);
  }
  ResetSelection();
  // The lobby state is set here because Main_SetState returns for the lobby without setting it.
  main.state = MAIN_STATE_LOBBY;
  // Everything that is drawn over the picture, drawn afresh.
  main.lobby_buttons.Draw(main.back_dc, main.background_dc, true, nullptr);
  Main_RedrawCounters();
  Main_RedrawInfoPanel();
  const platform::HDC window_dc = platform::GetDC(MainWindow);
  GlobalNavTree().DrawPanel(window_dc, main.back_dc, main.background_dc);
  platform::ReleaseDC(MainWindow, window_dc);
  platform::InvalidateRect(MainWindow, nullptr, false);
  // The splash is destroyed only after the lobby is fully drawn and invalidated.
  Splash_Destroy();
}

void ShowFullUpgrade() {
  (void)GlobalTableList().CloseAll(1, 0, kAnyConnection);
  if (g_Main.lobby_connection != kNoLobbyConnection) {
    GlobalNetwork().Release(g_Main.lobby_connection, true);
  }
  SetLobbyConnection(kNoLobbyConnection, g_Main.server_list_index);
  GlobalNetwork().CloseUnreferenced();
  if (MainWindow != nullptr) platform::ShowWindow(MainWindow, platform::SW_HIDE);
  // The full-upgrade flag lets Main_HandleSplashClick open the splash page before leaving.
  Splash_Show(ProgramInstance, MainWindow, "Full upgrade required.",
              kSplashClose | kSplashFullUpgrade);
}

void ShowUpgrading() {
  char text[128];
  // The frame progress is scaled by 100 and truncated, so 0.427 shows as 42. The "%%" prints a
  // literal percent sign.
  const long percent =
      static_cast<long>(GlobalNetwork().GetFrameProgress(g_Main.lobby_connection) * 100.0f);
  std::snprintf(text, sizeof text, "Upgrading (%ld%% complete)\n\nPlease Wait...", percent);
  Splash_Show(ProgramInstance, MainWindow, text, kSplashClose);
}

// A heading latched for sort state s shows the down picture of its direction: the text columns
// start ascending, the others descending.
void LatchHeading(int32_t sort_state) {
  ButtonList& buttons = g_Main.lobby_buttons;
  // Two sort states share one heading: s/2 picks the column and s%2 the direction. For a heading
  // other than 9, 11 or 25, s=4 gives bit 0 and down image 1, and s=5 gives image 0. Those three
  // headings get the reverse.
  const int32_t heading = sort_state / 2 + LOBBY_BUTTON_FIRST_HEADING;
  const bool text_column = heading == 9 || heading == 11 || heading == 25;
  const int32_t bit = sort_state % 2;
  buttons.Latch(heading);
  buttons.SetDownImage(heading, ((bit == 0 && !text_column) || (bit == 1 && text_column)) ? 1 : 0);
}

}  // namespace

void Main_ReleaseLobbyPicture() {
  MainWindowState& main = g_Main;
  // Does nothing when no picture is held. The DC's own bitmap is selected back first so the
  // picture is not selected while it is deleted.
  if (main.lobby_picture == nullptr) return;
  if (main.background_dc != nullptr && main.background_bitmap != nullptr) {
    platform::SelectObject(main.background_dc, main.background_bitmap);
  }
  platform::DeleteObject(main.lobby_picture);
  main.lobby_picture = nullptr;
}

void Main_SetState(int32_t state) {
  MainWindowState& main = g_Main;
  // A request for the current state, or one outside NONE..LOBBY, is ignored. So asking for the
  // lobby while already in it does not redraw it.
  if (state == main.state || state < MAIN_STATE_NONE || state > MAIN_STATE_LOBBY) return;
  DebugLog_WriteLevel(1, "Main_SetState(%ld)\n", static_cast<long>(state));
  // Every accepted change hides the four join/wait buttons, forgets the row and the requested
  // sub-lobby, zeroes the refresh countdown and drops the list scroll bar.
  for (int32_t id : {LOBBY_BUTTON_GO_TO_TOURNAMENT, LOBBY_BUTTON_JOIN_TABLE,
                     LOBBY_BUTTON_JOIN_WAITING_LIST, LOBBY_BUTTON_LEAVE_WAITING_LIST}) {
    main.lobby_buttons.HideButton(id);
  }
  main.remembered_row = -1;
  main.refresh_countdown_s = 0.0f;
  main.requested_sub_lobby = kNoSubLobby;
  FreeDecodedImage(&main.background_pixels);
  // With the scroll bar destroyed, Main_SwitchSubLobby skips its scroll setup until a bar exists
  // again.
  if (main.list_scroll_bar != nullptr) {
    platform::DestroyWindow(main.list_scroll_bar);
    main.list_scroll_bar = nullptr;
  }
  switch (state) {
    case MAIN_STATE_CONNECTING:
      Splash_Show(ProgramInstance, MainWindow, "Welcome.\n\nConnecting to server.", 0);
      break;
    case MAIN_STATE_CANNOT_CONNECT:
      Splash_Show(ProgramInstance, MainWindow, "Unable to connect to server.",
                  kSplashClose | kSplashRetry);
      break;
    case MAIN_STATE_UPGRADING:
      ShowUpgrading();
      break;
    case MAIN_STATE_FULL_UPGRADE:
      ShowFullUpgrade();
      break;
    case MAIN_STATE_LOBBY:
      ShowLobby();
      // ShowLobby sets the state on both of its paths, so this case skips the assignment below.
      return;
    default:
      break;
  }
  // The state is stored only after its splash or upgrade screen is shown.
  main.state = state;
}

void Main_EnterLobbyIfNotThere() {
  if (g_Main.state != MAIN_STATE_LOBBY) Main_EnterLobby();
}

void Main_EnterLobby() {
  MainWindowState& main = g_Main;
  if (main.menu_not_set != 0 && MainWindow != nullptr) {
    // The menu is created and attached once; clearing the flag keeps later entries from building
    // it again.
    main.menu_not_set = 0;
    platform::SetMenu(MainWindow, Main_CreateMainMenu(PlayMoneyEdition != 0));
  }
  Main_UpdateMenu();
  // An initial sub-lobby outside 0..kSubLobbies-1 falls back to 0, so -1 shows sub-lobby 0.
  main.shown_sub_lobby = main.initial_sub_lobby >= 0 && main.initial_sub_lobby < kSubLobbies
                             ? main.initial_sub_lobby
                             : 0;
  Main_SetState(MAIN_STATE_LOBBY);
  // With the tree's roots or groups shut it selects no leaf. A switch to no leaf keeps the list
  // shown, but on entry the shown sub-lobby was just taken afresh and its list and headings may
  // never have been set up: the lobby shows the list the tree keeps locked in its first run of
  // leaves, and the tree stays as the user left it.
  const NavTree& tree = GlobalNavTree();
  const int32_t entry = tree.GetSelectedEntry();
  // The switch takes the tree's selected leaf, or the first-run entry when no leaf is selected.
  Main_SwitchSubLobby(entry >= 0 ? entry : tree.GetFirstRunEntry());
  Main_BringToFront();
  if (main.show_sign_in_on_first_lobby != 0) {
    // The flag is cleared even when the user is already logged in, so the dialog is offered at
    // most once.
    main.show_sign_in_on_first_lobby = 0;
    if (!Login_IsLoggedIn()) {
      Login_ShowDialog(ProgramInstance, MainWindow, LOGIN_MODE_PLAIN, -1, -1);
    }
  }
}

void main_ReturnToMainLobby(long force) {
  DebugLog_WriteLevel(1, "main_ReturnToMainLobby (long ForceFlag)\n");
  // The force argument is not read. Main_SetState ignores a repeat, so nothing happens while
  // already in the lobby.
  Main_SetState(MAIN_STATE_LOBBY);
}

void Main_SwitchSubLobby(int32_t entry) {
  // A negative entry, or one whose game kind is outside 0..kSubLobbies-1, leaves the shown
  // sub-lobby and list untouched.
  if (entry < 0) return;
  MainWindowState& main = g_Main;
  const int32_t sub_lobby = NavTree_GetGameKind(entry);
  if (sub_lobby < 0 || sub_lobby >= kSubLobbies) return;
  main.shown_sub_lobby = sub_lobby;
  const int32_t family = NavTree_GetTourneyFamily(entry);
  const uint32_t group = family != static_cast<int32_t>(kNotATourneyFamily) ? kSortTourneys
                                                                              : kSortRingGames;
  int32_t& sort_state = g_UserOptions.column_sort_states[group];
  GameListView& view = GameListView_Get(sub_lobby);
  const platform::HDC window_dc = MainWindow != nullptr ? platform::GetDC(MainWindow) : nullptr;
  // The stored sort state is split into a column (s/2) and a direction (+1 when s is odd, else
  // -1); 7 gives column 3 ascending by that rule. Setup returns the sort state it settled on.
  const int32_t new_state =
      view.Setup(NavTree_GetMoneyKind(entry), NavTree_GetLimitKind(entry), family, sort_state / 2,
                 sort_state % 2 != 0 ? 1 : -1, sub_lobby, window_dc, main.back_dc,
                 main.background_dc, main.lobby_buttons);
  if (window_dc != nullptr) platform::ReleaseDC(MainWindow, window_dc);
  // The old heading is unlatched before the new state overwrites sort_state, because the heading
  // is worked out from the state.
  main.lobby_buttons.Unlatch(sort_state / 2 + LOBBY_BUTTON_FIRST_HEADING);
  sort_state = new_state;
  LatchHeading(new_state);

  if (main.list_scroll_bar != nullptr) {
    platform::SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = platform::SIF_RANGE | platform::SIF_PAGE | platform::SIF_POS |
                 platform::SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // The range covers rows 0..count-1. With no rows nMax is -1, and SIF_DISABLENOSCROLL keeps the
    // bar shown but disabled.
    info.nMax = view.GetRowCount() - 1;
    info.nPage = static_cast<uint32_t>(view.GetPageSize());
    info.nPos = view.GetTopRow();
    platform::SetScrollInfo(main.list_scroll_bar, platform::SB_CTL, &info, true);
  }
  Main_RedrawGameList();
  // ResetSelection zeroes the refresh countdown, so the switched-to list is requested again on the
  // next tick.
  ResetSelection();
  Main_ShowWaitListButtons(view.GetWaitListState());
  Main_RedrawInfoPanel();
  Main_RedrawLobbyButtons();
}

void Main_SuperviseConnect(float seconds) {
  MainWindowState& main = g_Main;
  // The timeout only runs down here. A failed attempt acts before it ends and keeps the remaining
  // time. 0.5 s left minus a 1.0 s tick gives -0.5, which is reset to the full timeout.
  main.connect_countdown_s -= seconds;
  const bool failed = main.lobby_connection != kNoLobbyConnection &&
                      GlobalNetwork().GetFailedConnectCount(main.lobby_connection) > 0;
  if (!failed && main.connect_countdown_s >= 0.0f) return;
  if (main.connect_countdown_s < 0.0f) main.connect_countdown_s = kConnectTimeoutSeconds;

  // The current server is marked failed before another is picked, so the same one is not chosen
  // again straight away.
  DropLobbyConnection();
  ServerList& servers = GlobalServerList();
  uint8_t index = servers.Pick();
  // Failure marks are cleared at most once per round, because the counter is then set to
  // kLastRetryRound. Main_RetryConnect sets it to kDefaultServers, so after a retry clearing
  // happens only when that is below kLastRetryRound.
  if (index == kNoServer && main.connect_retry_counter < kLastRetryRound) {
    servers.ClearFailed();
    index = servers.Pick();
    main.connect_retry_counter = kLastRetryRound;
  }
  // Running out of servers, or a failed Init, ends in the cannot-connect splash.
  if (index == kNoServer || !ConnectLobbyTo(index)) Main_SetState(MAIN_STATE_CANNOT_CONNECT);
}

void Main_CheckLobbyLink(float seconds) {
  MainWindowState& main = g_Main;
  // A negative countdown skips the decrement, so the link is checked on this very call.
  if (main.link_check_countdown_s >= 0.0f) {
    main.link_check_countdown_s -= seconds;
    if (main.link_check_countdown_s >= 0.0f) return;
  }
  Network& network = GlobalNetwork();
  // A link quality of 0 counts as dead. The lobby then joins another live connection with its own
  // reference, or else connects to a freshly picked server.
  if (network.GetLinkQuality(main.lobby_connection) == 0) {
    DropLobbyConnection();
    uint8_t id = kNoConnection;
    uint8_t index = 0;
    if (network.FindLiveConnection(&id, &index) != 0) {
      SetLobbyConnection(id, index);
      network.AddRef(id);
    } else {
      index = PickAgainWhenNoneLeft();
      if (index != kNoServer) {
        (void)ConnectLobbyTo(index);
        // The refresh countdown is set only after a connect attempt, whether or not it succeeded.
        main.refresh_countdown_s = kLobbyRefreshSeconds;
      }
    }
  }
  // The next check is always a full interval away, whether the link was live or was just replaced.
  main.link_check_countdown_s = kLinkCheckSeconds;
}

void Main_RequestLobbyRefresh() {
  MainWindowState& main = g_Main;
  if (main.state != MAIN_STATE_LOBBY) return;
  // Records which sub-lobby the replies belong to; Main_SetState clears this to kNoSubLobby.
  main.requested_sub_lobby = main.shown_sub_lobby;
  Network& network = GlobalNetwork();
  DebugLog_WriteLevel(1, "Requesting lobby info refresh.\n");
  (void)network.SendPacket(PACKETTYPE_REQUESTSERVERIDIPMAP, nullptr, 0, main.lobby_connection);
  (void)network.SendPacket(PACKETTYPE_MAINLOBBYINFOREQUEST, nullptr, 0, main.lobby_connection);
  DebugLog_WriteLevel(1, "Requesting game list refresh.\n");
  int32_t selector = 0;
  if (main.shown_sub_lobby >= kFirstTourneySubLobby) {
    selector = kFirstTourneyListSelector + main.shown_sub_lobby - kFirstTourneySubLobby;
    // The selector goes in the last of four bytes, so selector 101 sends {0,0,0,101}.
    const uint8_t payload[4] = {0, 0, 0, static_cast<uint8_t>(selector)};
    (void)network.SendPacket(PACKETTYPE_TOURNEYLISTREQUEST, payload, sizeof payload,
                             main.lobby_connection);
  } else {
    uint8_t code[4] = {};
    // Here shown_sub_lobby is below kFirstTourneySubLobby, which keeps the index inside
    // kGameCodes. Only the two letters are copied into the zeroed buffer.
    std::memcpy(code, kGameCodes[main.shown_sub_lobby], 2);
    (void)network.SendPacket(PACKETTYPE_GAMELISTREQUEST, code, sizeof code, main.lobby_connection);
  }
  // Ring-game lists pass selector 0; tourney lists pass their own selector.
  GameList_RefreshDetails(selector, 0);
}

void Main_RetryConnect() {
  MainWindowState& main = g_Main;
  // The connecting splash goes up before the blocking pause, so it is on screen while the thread
  // sleeps.
  Main_SetState(MAIN_STATE_CONNECTING);
  platform::Sleep(kRetryPauseMs);
  main.connect_countdown_s = kConnectTimeoutSeconds;
  ServerList& servers = GlobalServerList();
  servers.ClearFailed();
  // Main_SuperviseConnect compares this counter with kLastRetryRound to decide whether it may
  // clear failure marks once more.
  main.connect_retry_counter = static_cast<int32_t>(kDefaultServers);
  const uint8_t index = servers.Pick();
  if (index == kNoServer || !ConnectLobbyTo(index)) Main_SetState(MAIN_STATE_CANNOT_CONNECT);
}

void Main_HandleSplashEsc() {
  DebugLog_WriteLevel(1, "Main_HandleSplashEsc (void)\n");
  Main_ReturnToHostOrExit();
}

void Main_HandleSplashClick() {
  DebugLog_WriteLevel(1, "Main_HandleSplashClick (void)\n");
  // Clicks count only on the cannot-connect and full-upgrade splashes; in any other state they are
  // ignored.
  if (g_Main.state == MAIN_STATE_CANNOT_CONNECT) {
    Main_ReturnToHostOrExit();
  } else if (g_Main.state == MAIN_STATE_FULL_UPGRADE) {
    OpenSplashPage(MainWindow);
    Main_ReturnToHostOrExit();
  }
}

void Main_AdoptLobbyConnection(uint8_t connection_id) {
  Network& network = GlobalNetwork();
  // Ids at or past kNetworkSlots, or the id already held, change nothing. The old connection is
  // released with false, and the new one's server index comes from the network.
  if (connection_id < kNetworkSlots && connection_id != g_Main.lobby_connection) {
    if (g_Main.lobby_connection != kNoLobbyConnection) {
      network.Release(g_Main.lobby_connection, false);
    }
    SetLobbyConnection(connection_id, network.GetServerListIndex(connection_id));
    network.AddRef(connection_id);
  }
  // Runs even when the id was ignored, closing any connection left with no reference.
  network.CloseUnreferenced();
}

void Main_SetLobbyConnection(uint8_t server_list_index, uint8_t connection_id) {
  // Unlike SetLobbyConnection, this takes the server index first. The new connection gains its
  // reference before the old one is released, and nothing unreferenced is closed here.
  if (connection_id >= kNetworkSlots || connection_id == g_Main.lobby_connection) return;
  Network& network = GlobalNetwork();
  network.AddRef(connection_id);
  if (g_Main.lobby_connection != kNoLobbyConnection) {
    network.Release(g_Main.lobby_connection, false);
  }
  SetLobbyConnection(connection_id, server_list_index);
}

void Main_MoveLobbyConnection() {
  MainWindowState& main = g_Main;
  Network& network = GlobalNetwork();
  // A move happens only when the lobby is the sole user of its connection and other references
  // exist elsewhere in the network.
  if (main.lobby_connection == kNoLobbyConnection ||
      network.GetRefCount(main.lobby_connection) != 1 || network.GetTotalRefs() <= 1) {
    return;
  }
  network.Release(main.lobby_connection, false);
  SetLobbyConnection(kNoLobbyConnection, main.server_list_index);
  uint8_t id = kNoConnection;
  uint8_t index = 0;
  // A live connection found by the network is adopted with its own reference; otherwise a server
  // is picked and connected to.
  if (network.FindLiveConnection(&id, &index) != 0) {
    SetLobbyConnection(id, index);
    network.AddRef(id);
    return;
  }
  index = PickAgainWhenNoneLeft();
  if (index != kNoServer) (void)ConnectLobbyTo(index);
}
