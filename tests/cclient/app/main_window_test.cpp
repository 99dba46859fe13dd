// The main window in the program's own process, headless: the state machine with its splash, the
// connect supervision and the list refresh on the fake clock against loopback servers, the lobby
// session packets, the menu switches, the hidden key sequence and the button click sound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "cclient/base/client_globals.h"
#include "cclient/app/game_list_view.h"
#include "cclient/base/hidden_picture.h"
#include "cclient/app/lobby_lists.h"
#include "cclient/app/login.h"
#include "cclient/app/lobby_session.h"
#include "cclient/base/main_message_box.h"
#include "cclient/app/main_window.h"
#include "cclient/base/options.h"
#include "cclient/base/server_list.h"
#include "cclient/base/sound_bank.h"
#include "cclient/app/splash_window.h"
#include "cclient/app/startup.h"
#include "cclient/base/startup_file.h"
#include "cclient/app/game_list.h"
#include "cclient/app/info_panel_state.h"
#include "cclient/net/network.h"
#include "cclient/net/packet_types.h"
#include "cclient/net/use_packet.h"
#include "cclient/table/table_neighbours.h"
#include "cclient/table/table_packets.h"
#include "cclient/widgets/image_button.h"
#include "platform/controls/menu.h"
#include "platform/draw/gdi.h"
#include "platform/sound/sound.h"
#include "platform/system/registry.h"
#include "platform/system/user_folders.h"
#include "platform/text/text.h"
#include "platform/window/activation.h"
#include "platform/controls/control_messages.h"
#include "platform/window/headless.h"
#include "platform/window/message_box.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "tests/server/game_server.h"
#include "tests/server/lobby_list_builder.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_program_folder.h"

namespace {

using platform::headless::AdvanceClock;
using platform::headless::MessageBoxes;
using platform::headless::RunUntilIdle;

// Wall-clock limit for Eventually, measured on the steady clock. It is separate from the program's
// fake clock, which only moves when AdvanceClock is called.
constexpr auto kPatience = std::chrono::seconds(20);

// Polls `done` until it returns true. Each failed round moves the program clock 40 ms and then
// sleeps 2 real ms, so the fake-clock timers and the network threads can both make progress. It
// returns false once 20 real seconds have passed. Each round sleeps at least 2 ms, so there are at
// most about 10000 rounds, which is at most about 400 seconds of program time.
bool Eventually(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    // The clock is moved before the sleep so that timer work queued by this step can reach the
    // sockets while the thread sleeps.
    AdvanceClock(40);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Starts a server only to get a port the system hands out, then stops it so that nothing is
// listening there. A connect to that port then fails instead of shaking hands.
uint16_t ClosedPort() {
  GameServer probe;
  EXPECT_TRUE(probe.Start());
  const uint16_t port = probe.Port();
  probe.Stop();
  return port;
}

// Copies every character, including embedded NULs when the string was built with an explicit
// length. No terminator is added.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Gives every test a fresh main window and fresh global lobby state on top of the temporary
// program folder (`folder_`) inherited from ProgramFolderTest.
class MainWindowTest : public ProgramFolderTest {
 protected:
  // Runs in this order. First the certificates and the config root, so any settings read during
  // start-up land in the temporary folder. Then the headless platform and sound log are reset, and
  // the globals are rebuilt. The window class is registered and the window created. Last come the
  // drawing surfaces and the buttons that the tests click or inspect.
  void SetUp() override {
    TestCertificates::Get();
    ::setenv("TVK_CONFIG_ROOT", folder_.Path().c_str(), 1);
    platform::headless::Reset();
    platform::ClearRecordedSoundRequests();
    // Destroys the global window state and constructs it again in the same storage. Every field
    // returns to its constructor value, and nothing left by the previous test survives.
    g_Main.~MainWindowState();
    new (&g_Main) MainWindowState();
    g_UserOptions = UserOptions();
    g_StartupSettings = StartupSettings_BuiltIn();
    std::snprintf(ProgramFolderPath, sizeof ProgramFolderPath, "%s", folder_.Path().c_str());
    // The class must be registered before InitInstance can create MainWindow. Both report failure
    // as zero.
    ASSERT_NE(MyRegisterClass(nullptr), 0);
    ASSERT_NE(InitInstance(platform::SW_SHOWNORMAL), 0);
    Main_SetTimer(1);
    MakeSurfaces();
    // Adds buttons 5, 1, 2 and 3 in the right-hand column at x 653, each 133 by 22. Ids 2 and 3
    // sit at y 350 and the others at y 374. Add returns nullptr on success.
    for (int32_t id : {5, 1, 2, 3}) {
      ASSERT_EQ(g_Main.lobby_buttons.Add(id, 653, id == 2 || id == 3 ? 350 : 374, 133, 22, nullptr,
                                         nullptr, nullptr, nullptr),
                nullptr);
    }
    // Button 8 is a larger 133 by 43 block at y 213. It covers x 653 to 786 and y 213 to 256,
    // which the click-sound test aims at.
    ASSERT_EQ(g_Main.lobby_buttons.Add(8, 653, 213, 133, 43, nullptr, nullptr, nullptr, nullptr),
              nullptr);
  }

  // Undoes SetUp in roughly reverse order. The network dispatch goes back to UsePacket first,
  // because one test installs a lambda that captures its own locals. Then any open lobby
  // connection is released before the window and surfaces go.
  void TearDown() override {
    Splash_Destroy();
    GlobalNetwork().SetDispatch(&UsePacket);
    if (g_Main.lobby_connection != kNoLobbyConnection) GlobalNetwork().Release(g_Main.lobby_connection, true);
    g_Main.lobby_connection = kNoLobbyConnection;
    Main_ReleaseLobbyPicture();
    g_Main.lobby_buttons.Clear();
    ReleaseSurfaces();
    // The menu is detached from the window before it is destroyed, so the window is never left
    // holding a destroyed menu handle.
    if (MainWindow != nullptr) {
      if (const platform::HMENU menu = platform::GetMenu(MainWindow)) {
        platform::SetMenu(MainWindow, nullptr);
        platform::DestroyMenu(menu);
      }
    }
    ImageButton_SetClickSound(nullptr);
    GlobalSoundBank().ReleaseAll();
    // The headless platform is reset only after every window, menu and surface has been released,
    // so each release acts on a live object.
    platform::headless::Reset();
    MainWindow = nullptr;
    ProgramFolderPath[0] = '\0';
    ForceExitText[0] = '\0';
    ::unsetenv("TVK_CONFIG_ROOT");
  }

  // Builds the off-screen drawing chain. The background DC gets a 1 by 1 bitmap. The back buffer
  // is 800 by 516, the client area the lobby keeps. The source DC gets no bitmap of its own. The
  // previously selected bitmaps are stored so that ReleaseSurfaces can put them back.
  static void MakeSurfaces() {
    MainWindowState& main = g_Main;
    main.background_dc = platform::CreateCompatibleDC(nullptr);
    main.background_bitmap = platform::CreateCompatibleBitmap(main.background_dc, 1, 1);
    main.old_background_bitmap = platform::SelectObject(main.background_dc, main.background_bitmap);
    main.back_dc = platform::CreateCompatibleDC(main.background_dc);
    main.back_bitmap = platform::CreateCompatibleBitmap(main.background_dc, 800, 516);
    main.old_back_bitmap = platform::SelectObject(main.back_dc, main.back_bitmap);
    main.source_dc = platform::CreateCompatibleDC(main.background_dc);
    // Called only after back_dc exists, since ReleaseSurfaces restores old_back_font into back_dc.
    Main_CreateLobbyFonts();
  }

  // Puts the original font and bitmaps back into their DCs before deleting anything. A GDI object
  // should not be deleted while it is still selected into a DC. The DCs themselves are deleted
  // last.
  static void ReleaseSurfaces() {
    MainWindowState& main = g_Main;
    platform::SelectObject(main.back_dc, main.old_back_font);
    platform::SelectObject(main.back_dc, static_cast<platform::HBITMAP>(main.old_back_bitmap));
    platform::SelectObject(main.background_dc, static_cast<platform::HBITMAP>(main.old_background_bitmap));
    for (platform::HFONT font : {main.title_font, main.small_font, main.list_font}) platform::DeleteObject(font);
    platform::DeleteObject(main.back_bitmap);
    platform::DeleteObject(main.background_bitmap);
    for (platform::HDC dc : {main.back_dc, main.background_dc, main.source_dc}) platform::DeleteDC(dc);
  }

  // The four default servers of the list at `ports`.
  static void UseServers(const std::vector<uint16_t>& ports) {
    ServerList& servers = GlobalServerList();
    servers = ServerList();
    for (size_t i = 0; i < ports.size(); ++i) {
      servers.SetEntry(static_cast<uint32_t>(kFirstDefaultServer + i), "127.0.0.1", ports[i], 0);
    }
  }

  static void ConnectLobby(uint16_t port) {
    // The connection is opened with the list index kFirstDefaultServer, and server_list_index is
    // set to match. The connect supervision therefore moves on from the first default entry.
    g_Main.lobby_connection = GlobalNetwork().Init(MainWindow, "127.0.0.1", port, kFirstDefaultServer);
    g_Main.server_list_index = kFirstDefaultServer;
    ASSERT_NE(g_Main.lobby_connection, kNoLobbyConnection);
  }
  // Waits until the lobby connection reports a link.
  static bool LobbyLinkUp() {
    // A link quality other than zero is read as an established link. Eventually keeps the fake
    // clock moving while the handshake completes on the real one.
    return Eventually([] { return GlobalNetwork().GetLinkQuality(g_Main.lobby_connection) != 0; });
  }
};

// ---------------------------------------------------------------------------------------------
// The state machine.

TEST_F(MainWindowTest, each_state_shows_its_splash_and_buttons_and_the_same_state_again_does_nothing) {
  // Each row gives a target state, the splash text expected for it (nullptr when no splash should
  // stay), the splash buttons that must be shown, and whether the main window ends up visible.
  struct Case {
    int32_t state;
    const char* text;
    std::vector<const char*> buttons;
    bool main_visible;
  } const cases[] = {
      {MAIN_STATE_CONNECTING, "Welcome.\n\nConnecting to server.", {}, false},
      {MAIN_STATE_CANNOT_CONNECT, "Unable to connect to server.", {"Close", "Retry", "Server Status"}, false},
      {MAIN_STATE_UPGRADING, "Upgrading (0% complete)\n\nPlease Wait...", {"Close"}, false},
      {MAIN_STATE_FULL_UPGRADE, "Full upgrade required.", {"Close", "Full Upgrade"}, false},
      {MAIN_STATE_LOBBY, nullptr, {}, true},
  };
  // Every splash button is checked in every case, so a button that should be absent is caught as
  // well as one that should be present.
  const char* all_buttons[] = {"Close", "Retry", "Server Status", "Full Upgrade"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Starting from MAIN_STATE_NONE makes the next call a real change. The repeated call below
    // shows that an unchanged state is ignored.
    Main_SetState(MAIN_STATE_NONE);
    platform::ShowWindow(MainWindow, platform::SW_HIDE);
    // These three values are set to non-default values so the check after the switch proves that
    // every state change clears them: the countdown to 0, the remembered row to -1, and the
    // waiting-list button hidden.
    g_Main.refresh_countdown_s = 12.0f;
    g_Main.remembered_row = 4;
    g_Main.lobby_buttons.ShowButton(LOBBY_BUTTON_JOIN_WAITING_LIST);
    Main_SetState(c.state);
    // Read before the loop runs: the lobby's tick counts the countdown on in real time.
    EXPECT_EQ(g_Main.refresh_countdown_s, 0.0f);
    // Pumps the headless message queue so the window visibility and the splash reach their final
    // form before they are read.
    RunUntilIdle();
    EXPECT_EQ(g_Main.state, c.state);
    EXPECT_EQ(g_Main.remembered_row, -1);
    EXPECT_FALSE(g_Main.lobby_buttons.IsButtonShown(LOBBY_BUTTON_JOIN_WAITING_LIST));
    EXPECT_EQ(platform::IsWindowVisible(MainWindow), c.main_visible);
    if (c.text == nullptr) {
      EXPECT_EQ(Splash_GetWindow(), nullptr);  // the lobby removes the splash
      continue;
    }
    ASSERT_NE(Splash_GetWindow(), nullptr);
    EXPECT_STREQ(Splash_GetText(), c.text);
    for (const char* button : all_buttons) {
      bool wanted = false;
      // Names are compared with strcmp, not by pointer, because the table's literals and the
      // splash's button names need not share storage.
      for (const char* shown : c.buttons) wanted = wanted || std::strcmp(shown, button) == 0;
      EXPECT_EQ(Splash_IsButtonShown(button), wanted) << button;
    }
    // The same state again shows nothing and changes nothing.
    Splash_Destroy();
    g_Main.refresh_countdown_s = 12.0f;
    Main_SetState(c.state);
    EXPECT_EQ(Splash_GetWindow(), nullptr);
    EXPECT_EQ(g_Main.refresh_countdown_s, 12.0f);
  }
}

// The information panel's text (balances, table details) reads at the size of the face's
// smallest font, which the panel's 8-pixel request draws at: a capital letter of the body is at
// least 8 pixels high (8 pixels of the stand-in face drew it about 6 high).
TEST_F(MainWindowTest, the_information_panels_body_text_is_readable) {
  // The body is one line of capital letters under the title. The panel state is reset right after
  // drawing so later tests see the default panel.
  InfoPanel_State().text = "Title\nHHHH";
  GameList_DrawInfoPanel(nullptr, g_Main.back_dc, g_Main.background_dc);
  InfoPanel_State() = InfoPanelState();
  // The body starts 20 pixels below the title's line at y 129; the panel's text is white.
  int top = -1, bottom = -1;
  // Scans rows 149 to 199 across the panel column, x 653 to 786. That is the 133-pixel width of
  // the right-hand buttons, starting at x 653.
  for (int y = 149; y < 200; ++y) {
    for (int x = 653; x < 787; ++x) {
      // COLORREF keeps red in the low byte, then green, then blue. A pixel counts as white text
      // only when all three channels are 200 or more.
      const platform::COLORREF pixel = platform::GetPixel(g_Main.back_dc, x, y);
      if ((pixel & 0xFF) >= 200 && ((pixel >> 8) & 0xFF) >= 200 && ((pixel >> 16) & 0xFF) >= 200) {
        if (top < 0) top = y;
        bottom = y;
        // One white pixel is enough to mark a row as holding text, so the scan moves to the next
        // row.
        break;
      }
    }
  }
  ASSERT_GE(top, 0) << "no body text drawn";
  // The height counts both end rows. For example, text first seen at y 152 and last at y 159 is
  // 159 - 152 + 1 = 8 pixels high.
  EXPECT_GE(bottom - top + 1, 8);
}

TEST_F(MainWindowTest, a_state_outside_zero_to_seven_changes_nothing) {
  // The known state is set and the countdown moved, so any effect of the out-of-range calls below
  // would show in either value.
  Main_SetState(MAIN_STATE_CANNOT_CONNECT);
  g_Main.refresh_countdown_s = 12.0f;
  Main_SetState(8);
  Main_SetState(-1);
  EXPECT_EQ(g_Main.state, MAIN_STATE_CANNOT_CONNECT);
  EXPECT_EQ(g_Main.refresh_countdown_s, 12.0f);
}

TEST_F(MainWindowTest, entering_the_lobby_sets_the_menu_once_and_the_frame_keeps_an_800_by_516_client_area) {
  // menu_not_set = 1 asks the lobby entry to install the menu. The second entry below must then
  // find it already set.
  g_Main.menu_not_set = 1;
  Main_EnterLobbyIfNotThere();
  RunUntilIdle();
  EXPECT_EQ(g_Main.state, MAIN_STATE_LOBBY);
  const platform::HMENU menu = platform::GetMenu(MainWindow);
  ASSERT_NE(menu, nullptr);
  platform::RECT client{};
  platform::GetClientRect(MainWindow, &client);
  // The client area matches the 800 by 516 back buffer that MakeSurfaces creates.
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 516);
  // The menu of the ordinary edition has the cashier.
  EXPECT_NE(platform::GetMenuState(menu, 32800, platform::MF_BYCOMMAND), platform::kMenuItemNotFound);
  // Leaving the lobby and entering again keeps the same menu handle, so the menu is not rebuilt on
  // a second entry.
  Main_SetState(MAIN_STATE_CONNECTING);
  Main_EnterLobbyIfNotThere();
  EXPECT_EQ(platform::GetMenu(MainWindow), menu);
}

// ---------------------------------------------------------------------------------------------
// Connection supervision.

TEST_F(MainWindowTest, a_failed_connect_moves_to_the_next_server_and_the_last_round_ends_in_state_2) {
  // Four servers that refuse: each failure moves on; with all failed and the retry counter below 4
  // one more round starts; after it the state is 2.
  UseServers({ClosedPort(), ClosedPort(), ClosedPort(), ClosedPort()});
  // With the counter at 3, the check "below 4" allows exactly one more round. That round raises
  // the counter to 4 and ends in MAIN_STATE_CANNOT_CONNECT.
  g_Main.connect_retry_counter = 3;
  Main_SetState(MAIN_STATE_CONNECTING);
  ConnectLobby(GlobalServerList().GetPort(kFirstDefaultServer));
  // Records each new list index seen while a connection is open. Polling can miss a short-lived
  // index, so only a lower bound of four is checked.
  std::vector<uint8_t> tried = {g_Main.server_list_index};
  ASSERT_TRUE(Eventually([&] {
    if (g_Main.lobby_connection != kNoLobbyConnection && g_Main.server_list_index != tried.back()) {
      tried.push_back(g_Main.server_list_index);
    }
    return g_Main.state == MAIN_STATE_CANNOT_CONNECT;
  }));
  EXPECT_EQ(g_Main.connect_retry_counter, 4);
  EXPECT_GE(tried.size(), 4u);
  // After the last round the failed connection is released and no lobby connection is left open.
  EXPECT_EQ(g_Main.lobby_connection, kNoLobbyConnection);
  EXPECT_STREQ(Splash_GetText(), "Unable to connect to server.");
}

TEST_F(MainWindowTest, sixty_seconds_without_an_answer_move_to_the_next_server) {
  // Servers that shake hands and then never say a word (pings included): the connect itself never
  // fails, so only the countdown on the program clock moves the lobby on. A server that does not
  // even shake hands would fail the connect after the handshake's time limit in real time, which
  // a loaded machine can reach while the fake minute is being stepped.
  GameServer quiet_a;
  GameServer quiet_b;
  // Both servers have ping answers turned off before they start, so the client receives nothing
  // after the handshake.
  for (GameServer* server : {&quiet_a, &quiet_b}) {
    server->SetAnswerPings(false);
    ASSERT_TRUE(server->Start());
  }
  UseServers({quiet_a.Port(), quiet_b.Port()});
  Main_SetState(MAIN_STATE_CONNECTING);
  ConnectLobby(quiet_a.Port());
  const uint8_t first_index = g_Main.server_list_index;
  // 59 seconds of program time: the first server is still in use and its connect has not counted
  // as failed.
  AdvanceClock(59000);
  EXPECT_EQ(g_Main.server_list_index, first_index);
  EXPECT_EQ(GlobalNetwork().GetFailedConnectCount(g_Main.lobby_connection), 0u);
  // Another 1.5 seconds makes 60.5 seconds, past the 60-second limit. The lobby moves to the next
  // entry but stays in MAIN_STATE_CONNECTING with a live connection.
  AdvanceClock(1500);
  EXPECT_NE(g_Main.server_list_index, first_index);
  EXPECT_EQ(g_Main.state, MAIN_STATE_CONNECTING);
  EXPECT_NE(g_Main.lobby_connection, kNoLobbyConnection);
}

// ---------------------------------------------------------------------------------------------
// The list refresh.

std::vector<std::pair<uint16_t, std::vector<uint8_t>>> Requests(const GameServer& server) {
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> found;
  for (const ServerEvent& event : server.Events()) {
    if (event.kind != ServerEvent::kPacket) continue;
    if (event.type == PACKETTYPE_REQUESTSERVERIDIPMAP || event.type == PACKETTYPE_MAINLOBBYINFOREQUEST ||
        event.type == PACKETTYPE_GAMELISTREQUEST || event.type == PACKETTYPE_TOURNEYLISTREQUEST) {
      found.emplace_back(event.type, event.payload);
    }
  }
  return found;
}

// A plain top-level window of another program part, to stand in front of the lobby.
platform::HWND OtherWindow() {
  // Only the window procedure and the class name are set. The class serves just to make a second
  // top-level window that can take the foreground.
  platform::WNDCLASS other_class;
  other_class.lpfnWndProc = platform::DefWindowProc;
  other_class.lpszClassName = "OtherWindow";
  (void)platform::RegisterClass(&other_class);  // the class may be left from an earlier test
  return platform::CreateWindow("OtherWindow", "", platform::WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                nullptr, nullptr);
}

TEST_F(MainWindowTest, the_lists_are_refreshed_every_25_seconds_only_while_the_lobby_is_in_front) {
  GameServer server;
  ASSERT_TRUE(server.Start());
  ConnectLobby(server.Port());
  ASSERT_TRUE(LobbyLinkUp());

  // Another window in front: an hour passes without a request.
  const platform::HWND other = OtherWindow();
  ASSERT_NE(other, nullptr);
  // The lobby is entered first and then sent behind the other window. Every tick in the following
  // minute therefore sees another window in front.
  Main_EnterLobby();
  platform::SetForegroundWindow(other);
  AdvanceClock(60000);
  // The real sleep gives the network threads time to deliver anything that was sent. An empty
  // request list then means nothing was sent, not that it was still in flight.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(Requests(server).empty());

  // In front: the first tick asks (the switch to the sub-lobby cleared the countdown).
  const std::vector<std::pair<uint16_t, std::vector<uint8_t>>> one_round = {
      {PACKETTYPE_REQUESTSERVERIDIPMAP, {}},
      {PACKETTYPE_MAINLOBBYINFOREQUEST, {}},
      {PACKETTYPE_GAMELISTREQUEST, {'H', 'O', 0, 0}}};
  platform::SetForegroundWindow(MainWindow);
  // A single 100 ms tick in front is enough for the first round.
  AdvanceClock(100);
  ASSERT_TRUE(server.WaitFor([](const std::vector<ServerEvent>& events) {
    for (const ServerEvent& e : events) {
      if (e.kind == ServerEvent::kPacket && e.type == PACKETTYPE_GAMELISTREQUEST) return true;
    }
    return false;
  }));
  EXPECT_EQ(Requests(server), one_round);
  // Another 24 seconds stays below the 25-second period, so still only the first three requests
  // are present.
  AdvanceClock(24000);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(Requests(server).size(), 3u);
  // 1.5 seconds more makes 25.5 seconds and starts the second round. Waiting for two game list
  // requests means all six requests are in.
  AdvanceClock(1500);
  ASSERT_TRUE(server.WaitFor([](const std::vector<ServerEvent>& events) {
    int lists = 0;
    for (const ServerEvent& e : events) lists += e.kind == ServerEvent::kPacket && e.type == PACKETTYPE_GAMELISTREQUEST;
    return lists == 2;
  }));
  EXPECT_EQ(Requests(server).size(), 6u);
}

TEST_F(MainWindowTest, counters_that_arrive_before_any_request_do_not_hold_back_the_first_lists) {
  GameServer server;
  ASSERT_TRUE(server.Start());
  ConnectLobby(server.Port());
  ASSERT_TRUE(LobbyLinkUp());
  const platform::HWND other = OtherWindow();
  ASSERT_NE(other, nullptr);
  // The lobby is entered behind the sign-in dialog, and the server sends its counters unasked.
  Main_EnterLobby();
  platform::SetForegroundWindow(other);
  AdvanceClock(1000);
  // 24 zero bytes are a well-formed counters packet. It is accepted (result 0) even though no
  // request had been sent.
  const std::vector<uint8_t> counters(24, 0);
  ASSERT_EQ(Main_HandleMainLobbyInfo(counters.data(), static_cast<uint32_t>(counters.size())), 0);

  // The dialog closes: the lists are asked for at once, not 25 seconds later.
  platform::DestroyWindow(other);
  platform::SetForegroundWindow(MainWindow);
  AdvanceClock(100);
  ASSERT_TRUE(server.WaitFor([](const std::vector<ServerEvent>& events) {
    for (const ServerEvent& e : events) {
      if (e.kind == ServerEvent::kPacket && e.type == PACKETTYPE_GAMELISTREQUEST) return true;
    }
    return false;
  }));
  // The round after the dialog closes starts from its first request, the server map, so the
  // unasked counters did not count as the start of a round.
  EXPECT_EQ(Requests(server).front().first, PACKETTYPE_REQUESTSERVERIDIPMAP);
}

// ---------------------------------------------------------------------------------------------
TEST_F(MainWindowTest, a_game_list_in_either_wrapper_shows_the_same_sorted_rows_and_others_change_nothing) {
  using lobby_list::HoldemRow;
  // Four Hold'em rows with ids 11 to 14. Dundee's row has the flag false, while the other three
  // have it true.
  const std::vector<uint8_t> body = lobby_list::Body(
      lobby_list::GameCode("HO"),
      {HoldemRow(0, 11, 10, "Bristol", "$2/$4", true, 5, "$40", "30%", "60", "0"),
       HoldemRow(0, 12, 10, "Aberdeen", "$1/$2", true, 7, "$12", "25%", "55", "1"),
       HoldemRow(0, 13, 6, "Cardiff", "N/L $10/$20", true, 3, "$300", "20%", "70", "0"),
       HoldemRow(0, 14, 10, "Dundee", "$1/$2", false, 9, "$5", "50%", "45", "0")});
  // The same body is packed in both wrappers, chosen by Pack's flag. Identical rows and identical
  // pictures then show that the wrapper makes no difference.
  const std::vector<uint8_t> zlib_list = lobby_list::Pack(body, false);
  const std::vector<uint8_t> gzip_list = lobby_list::Pack(body, true);
  // Outside the lobby a list is dropped.
  EXPECT_EQ(Main_HandleLobbyList(zlib_list.data(), static_cast<uint32_t>(zlib_list.size()), 0), 0);
  Main_EnterLobby();
  GameListView& view = GameListView_Get(0);
  EXPECT_FALSE(view.HasData());

  std::vector<std::vector<std::string>> shown;
  std::vector<platform::Surface> pictures;
  for (const std::vector<uint8_t>* list : {&zlib_list, &gzip_list}) {
    ASSERT_EQ(Main_HandleLobbyList(list->data(), static_cast<uint32_t>(list->size()), 0), 0);
    std::vector<std::string> names;
    for (int32_t row = 0; row < view.GetRowCount(); ++row) names.push_back(view.GetRowName(row));
    shown.push_back(names);
    // The whole window picture is captured after each list so the two can be compared pixel for
    // pixel.
    pictures.push_back(platform::headless::GetWindowPicture(MainWindow));
  }
  // Stakes descending by default; the play-money row last.
  EXPECT_EQ(shown[0], (std::vector<std::string>{"Cardiff", "Bristol", "Aberdeen", "Dundee"}));
  EXPECT_EQ(shown[0], shown[1]);
  ASSERT_EQ(pictures[0].width, pictures[1].width);
  EXPECT_TRUE(pictures[0].pixels == pictures[1].pixels);
  const platform::HDC window_dc = platform::GetDC(MainWindow);
  // Rows are 14 pixels apart starting near y 145. The first row (y 150) and the fourth row (y 192
  // = 150 + 3 * 14) are drawn in different background colours.
  EXPECT_EQ(platform::GetPixel(window_dc, 630, 150), platform::RGB(0xD8, 0xE9, 0xFA));
  EXPECT_EQ(platform::GetPixel(window_dc, 630, 150 + 3 * 14), platform::RGB(0xEF, 0xF2, 0xEE));
  // The picture is saved only when TVK_PICTURES names a folder, for looking at by eye. Failure to
  // save is ignored.
  if (const char* folder = std::getenv("TVK_PICTURES")) {
    (void)platform::headless::SaveWindowPicture(MainWindow, std::string(folder) + "/lobby_list.png");
  }

  // A row click selects; a click below the last row does not.
  platform::SendMessage(MainWindow, platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(300, 145 + 14 + 3));
  EXPECT_EQ(view.GetSelectedRowId(), 11);
  EXPECT_EQ(platform::GetPixel(window_dc, 630, 150 + 14), platform::RGB(0x00, 0x57, 0x8C));
  // y 399 lies far below the fourth row, which ends at 145 + 4 * 14 = 201. The selection stays on
  // 11.
  platform::SendMessage(MainWindow, platform::WM_LBUTTONDOWN, 0, platform::MAKELPARAM(300, 399));
  EXPECT_EQ(view.GetSelectedRowId(), 11);
  platform::ReleaseDC(MainWindow, window_dc);

  // An Omaha list while Hold'em is shown, and a declared length past the limit, change nothing.
  const std::vector<uint8_t> omaha = lobby_list::Pack(lobby_list::Body(lobby_list::GameCode("OM"), {}));
  EXPECT_EQ(Main_HandleLobbyList(omaha.data(), static_cast<uint32_t>(omaha.size()), 0), 0);
  // 1310721 is one more than 1310720, the largest declared length this test implies is allowed. A
  // list past that size is rejected with 1.
  const std::vector<uint8_t> oversize = lobby_list::Pack(body, false, 1310721);
  EXPECT_EQ(Main_HandleLobbyList(oversize.data(), static_cast<uint32_t>(oversize.size()), 0), 1);
  // A tournament-prefixed code belongs to the same game.
  const std::vector<uint8_t> prefixed = lobby_list::Pack(lobby_list::Body(lobby_list::GameCode("THO"), {}));
  // The row count is checked before the "THO" list to show that the four rows are still there, so
  // the drop to zero comes from that list alone.
  EXPECT_EQ(view.GetRowCount(), 4);
  EXPECT_EQ(Main_HandleLobbyList(prefixed.data(), static_cast<uint32_t>(prefixed.size()), 0), 0);
  EXPECT_EQ(view.GetRowCount(), 0);
}

TEST_F(MainWindowTest, the_first_list_suggests_hot_picks_for_the_empty_tiles) {
  using lobby_list::HoldemRow;
  for (int32_t slot = 0; slot < kHotPickSlots; ++slot) {
    // Hot-pick join buttons are laid out 99 pixels apart from x 258, at y 481, each 71 by 24. They
    // start hidden so that showing one proves a pick was made.
    ASSERT_EQ(g_Main.lobby_buttons.Add(LOBBY_BUTTON_FIRST_HOT_PICK_JOIN + slot, 258 + 99 * slot, 481, 71, 24,
                                       nullptr, nullptr, nullptr, nullptr),
              nullptr);
    g_Main.lobby_buttons.HideButton(LOBBY_BUTTON_FIRST_HOT_PICK_JOIN + slot);
  }
  // Entry 2 gets a host and port of its own. The rows below carry 2 as their first field, and slot
  // 3's pick reports this host and port.
  GlobalServerList().SetEntry(2, "tables.example", 9001, 0);
  Main_EnterLobby();
  ASSERT_TRUE(g_Main.hot_picks.NeedsDefaults());
  // Five players first, then four, six, three, seven...; a count of two digits is never suggested.
  const std::vector<uint8_t> list = lobby_list::Pack(lobby_list::Body(
      lobby_list::GameCode("HO"),
      {HoldemRow(2, 11, 10, "Bristol", "$2/$4", true, 5, "$40", "30%", "60", "0"),
       HoldemRow(2, 12, 10, "Aberdeen", "$1/$2", true, 7, "$12", "25%", "55", "1"),
       HoldemRow(2, 13, 6, "Cardiff", "N/L $10/$20", true, 3, "$300", "20%", "70", "0"),
       HoldemRow(2, 14, 10, "Dundee", "$1/$2", true, 10, "$9", "25%", "55", "0")}));
  ASSERT_EQ(Main_HandleLobbyList(list.data(), static_cast<uint32_t>(list.size()), 0), 0);
  EXPECT_FALSE(g_Main.hot_picks.NeedsDefaults());
  // Slot 0 stays empty. Dundee, id 14 with ten players, is picked for no slot, matching the rule
  // that a two-digit count is never suggested. A tile's join button is shown exactly when its slot
  // has a table.
  const uint32_t expected[kHotPickSlots] = {0, 12, 13, 11};
  for (int32_t slot = 0; slot < kHotPickSlots; ++slot) {
    EXPECT_EQ(g_Main.hot_picks.GetTableId(slot), expected[slot]) << slot;
    EXPECT_EQ(g_Main.lobby_buttons.IsButtonShown(LOBBY_BUTTON_FIRST_HOT_PICK_JOIN + slot), expected[slot] != 0)
        << slot;
  }
  EXPECT_STREQ(g_Main.hot_picks.GetServerHost(3), "tables.example");
  EXPECT_EQ(g_Main.hot_picks.GetServerPort(3), 9001);
  // Later lists leave the tiles alone.
  const std::vector<uint8_t> other = lobby_list::Pack(lobby_list::Body(
      lobby_list::GameCode("HO"), {HoldemRow(2, 21, 10, "Exeter", "$2/$4", true, 5, "$40", "30%", "60", "0")}));
  // A second list that would offer a five-player table, id 21, leaves slot 0 empty and slot 3 at
  // 11. Defaults are filled only while NeedsDefaults was true.
  ASSERT_EQ(Main_HandleLobbyList(other.data(), static_cast<uint32_t>(other.size()), 0), 0);
  EXPECT_EQ(g_Main.hot_picks.GetTableId(0), 0u);
  EXPECT_EQ(g_Main.hot_picks.GetTableId(3), 11u);
}

// The main-lobby button lies under the hot-pick tiles and does nothing: the pointer crossing the
// tiles must not paint it over them (nor, leaving it, the lobby picture).
TEST_F(MainWindowTest, the_pointer_crossing_the_hot_picks_paints_no_lobby_button_over_them) {
  // Replaces the fixture's buttons with the real lobby set. One full draw clears every dirty flag,
  // so any flag seen afterwards comes from the pointer moves.
  g_Main.lobby_buttons.Clear();
  Main_AddLobbyButtons();
  g_Main.lobby_buttons.Draw(g_Main.back_dc, nullptr, true, nullptr);
  ASSERT_FALSE(g_Main.lobby_buttons.IsAnyDirty());
  // Three points inside the hot-pick tile area. None of them may mark any lobby button for
  // repainting.
  for (const platform::POINT at : {platform::POINT{300, 470}, platform::POINT{341, 488}, platform::POINT{460, 466}}) {
    (void)g_Main.lobby_buttons.OnMouseMove(at.x, at.y, false);
    EXPECT_FALSE(g_Main.lobby_buttons.IsAnyDirty()) << at.x << "," << at.y;
  }
  EXPECT_FALSE(g_Main.lobby_buttons.IsButtonShown(LOBBY_BUTTON_MAIN_LOBBY));
}

// ---------------------------------------------------------------------------------------------
// Sign-in.

std::vector<uint8_t> LoginResult(uint8_t code) {
  // The result packet is kLoginResultBytes long. Byte 0 holds the code, byte 4 the user id 42, and
  // bytes 5 to 15 the server's spelling of the name. Later tests put the session id at bytes 48 to
  // 59 and the affiliate id at byte 63.
  std::vector<uint8_t> payload(kLoginResultBytes, 0);
  payload[0] = code;
  payload[4] = 42;
  // An 11-byte name with no NUL in it.
  std::memcpy(&payload[5], "ABCDEFGHIJK", 11);
  return payload;
}

TEST_F(MainWindowTest, signing_in_sends_the_36_byte_request_with_the_trimmed_name_and_site) {
  GameServer server;
  ASSERT_TRUE(server.Start());
  ConnectLobby(server.Port());
  ASSERT_TRUE(LobbyLinkUp());
  // The site id goes out high byte first, so 0x01020304 becomes bytes 1, 2, 3, 4 at offsets 32 to
  // 35 of the request.
  g_StartupSettings.site_id = 0x01020304;
  // Nothing is sent for a blank name, or without a password.
  EXPECT_FALSE(Login_SubmitSignIn("     ", "pw", true, false));
  EXPECT_FALSE(Login_SubmitSignIn("bob", "", true, false));
  EXPECT_FALSE(Login_SubmitSignIn("bob", nullptr, false, false));
  // Leading and trailing spaces are trimmed. The request carries "bob" at offset 0 and the
  // password at offset 11, and every other byte is zero.
  ASSERT_TRUE(Login_SubmitSignIn("  bob  ", "pw", true, false));
  ASSERT_TRUE(server.WaitFor([](const std::vector<ServerEvent>& events) {
    for (const ServerEvent& e : events) {
      if (e.kind == ServerEvent::kPacket && e.type == PACKETTYPE_LOGINREQUEST) return true;
    }
    return false;
  }));
  std::vector<uint8_t> expected(kLoginRequestBytes, 0);
  std::memcpy(&expected[0], "bob", 3);
  std::memcpy(&expected[11], "pw", 2);
  expected[32] = 1;
  expected[33] = 2;
  expected[34] = 3;
  expected[35] = 4;
  for (const ServerEvent& e : server.Events()) {
    if (e.kind == ServerEvent::kPacket && e.type == PACKETTYPE_LOGINREQUEST) {
      EXPECT_EQ(e.payload, expected);
    }
  }
  // The record keeps the password scrambled.
  EXPECT_STREQ(Login_GetRecordName(), "bob");
  EXPECT_NE(std::memcmp(Login_GetRecordPassword(), "pw", 2), 0);
  // Remembering was off: nothing of the password is saved.
  Login_StoreInOptions();
  // With remembering off, the whole check_sum field in the options stays zero, while the user name
  // is still stored.
  EXPECT_EQ(std::vector<uint8_t>(g_UserOptions.check_sum, g_UserOptions.check_sum + kCheckSumBytes),
            std::vector<uint8_t>(kCheckSumBytes, 0));
  EXPECT_STREQ(g_UserOptions.default_user_name, "bob");

  // Remembered: the placeholder is enough, and the same request goes again.
  ASSERT_TRUE(Login_SubmitSignIn("bob", "pw", true, true));
  Login_StoreInOptions();
  // When remembering, the first 20 bytes of check_sum are the record's scrambled password, exactly
  // as kept in memory.
  EXPECT_EQ(std::memcmp(g_UserOptions.check_sum, Login_GetRecordPassword(), 20), 0);
  uint8_t stored[kCheckSumBytes];
  std::memcpy(stored, g_UserOptions.check_sum, sizeof stored);
  // A restart: the record comes back from the options and signs in without typing.
  Login_SetRecord("nobody", nullptr);
  Login_SetRecord(g_UserOptions.default_user_name, stored);
  ASSERT_TRUE(Login_SubmitSignIn("bob", nullptr, false, true));
  ASSERT_TRUE(server.WaitFor([](const std::vector<ServerEvent>& events) {
    int count = 0;
    for (const ServerEvent& e : events) count += e.kind == ServerEvent::kPacket && e.type == PACKETTYPE_LOGINREQUEST;
    // Three requests in all, each identical to the first. The restored scrambled password sends
    // the same "pw" bytes.
    return count == 3;
  }));
  for (const ServerEvent& e : server.Events()) {
    if (e.kind == ServerEvent::kPacket && e.type == PACKETTYPE_LOGINREQUEST) {
      EXPECT_EQ(e.payload, expected);
    }
  }
  // Unticked over the placeholder: the stored password signs in this once and is no longer kept;
  // the placeholder alone then sends nothing, even ticked again: the field shows no password.
  ASSERT_TRUE(Login_SubmitSignIn("bob", nullptr, false, false));
  EXPECT_EQ(g_UserOptions.user_option_flags & kRememberPassword, 0u);
  EXPECT_FALSE(Login_SubmitSignIn("bob", nullptr, false, true));
  EXPECT_FALSE(Login_SubmitSignIn("bob", nullptr, false, false));
  ASSERT_TRUE(server.WaitFor([](const std::vector<ServerEvent>& events) {
    int count = 0;
    for (const ServerEvent& e : events) count += e.kind == ServerEvent::kPacket && e.type == PACKETTYPE_LOGINREQUEST;
    return count == 4;
  }));
}

TEST_F(MainWindowTest, each_login_result_code_gives_its_box_and_success_signs_in) {
  struct Case {
    uint8_t code;
    const char* text;  // nullptr: no box
  };
  const Case cases[] = {
      {3, "Your account is currently disabled.\n\nPlease contact Customer Support."},
      {4, "There has been a server error accessing this account.\n\nPlease try again later.\n\n"
          "If the problem persists, please contact Customer Support."},
      {5, "This account is already in use.\n\nIf you need further assistance, please contact Customer Support."},
      {6, "This account has not yet been validated.\n\nPlease contact Customer Support if you have not received "
          "your validation E-Mail."},
      {7, "Your account data is temporarily unavailable.\n\nPlease contact Customer Support."},
      {11, "An error occurred when attempting to reset your new password.\n\nPlease contact Customer Support."},
      {2, nullptr},
      {12, nullptr},
  };
  for (const Case& c : cases) {
    const size_t boxes = MessageBoxes().size();
    const std::vector<uint8_t> result = LoginResult(c.code);
    // The next message box is answered OK at once, so the modal box does not block the handler.
    platform::headless::AnswerMessageBox(platform::IDOK);
    EXPECT_EQ(Login_HandleLoginResult(result.data(), kLoginResultBytes), 0);
    EXPECT_FALSE(Login_IsLoggedIn());
    if (c.text == nullptr) {
      // Codes 2 and 12 show no box and do not sign in.
      EXPECT_EQ(MessageBoxes().size(), boxes) << int(c.code);
    } else {
      ASSERT_EQ(MessageBoxes().size(), boxes + 1) << int(c.code);
      EXPECT_EQ(MessageBoxes().back().text, c.text);
    }
  }
  // A wrong length changes nothing.
  const std::vector<uint8_t> success = LoginResult(0);
  // A 63-byte result is rejected with 1, one byte short of the layout that ends at byte 63.
  EXPECT_EQ(Login_HandleLoginResult(success.data(), 63), 1);
  EXPECT_FALSE(Login_IsLoggedIn());
  EXPECT_EQ(Login_HandleLoginResult(success.data(), kLoginResultBytes), 0);
  EXPECT_TRUE(Login_IsLoggedIn());
  EXPECT_EQ(Login_GetUserId(), 42u);
  // The server's 11-byte spelling comes back terminated.
  EXPECT_STREQ(Login_GetUserName(), "ABCDEFGHIJK");
  // Code 10 says the password changed, then signs in.
  Login_SetUserLoggedOut();
  EXPECT_FALSE(Login_IsLoggedIn());
  const std::vector<uint8_t> changed = LoginResult(10);
  platform::headless::AnswerMessageBox(platform::IDOK);
  EXPECT_EQ(Login_HandleLoginResult(changed.data(), kLoginResultBytes), 0);
  EXPECT_EQ(MessageBoxes().back().text, "Welcome back. Your password has been changed.");
  EXPECT_TRUE(Login_IsLoggedIn());
  Login_SetUserLoggedOut();
}

TEST_F(MainWindowTest, an_upgrade_result_writes_root_ini_then_starts_the_launcher_unless_the_write_fails) {
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  // root.ini and root.fc are opened by relative name, so the test works in the temporary folder
  // and returns to the previous directory at the end.
  ASSERT_EQ(::chdir(folder_.Path().c_str()), 0);
  // Series 31 produces the upgrade address "<site>upgrade31/upgrade.ini" seen in the expected
  // file.
  g_StartupSettings.upgrade_series = 31;
  std::snprintf(g_StartupSettings.site_base_address, sizeof g_StartupSettings.site_base_address,
                "http://site.example/");
  SpawnLauncherOnExit = 0;
  // An empty root.fc is created before the result. After a successful write it no longer exists,
  // while after a failed write it stays.
  std::FILE* fc = std::fopen("root.fc", "wb");
  ASSERT_NE(fc, nullptr);
  std::fclose(fc);
  const std::vector<uint8_t> result = LoginResult(8);
  EXPECT_EQ(Login_HandleLoginResult(result.data(), kLoginResultBytes), 0);
  std::FILE* ini = std::fopen("root.ini", "rb");
  ASSERT_NE(ini, nullptr);
  char text[512] = {};
  const size_t read = std::fread(text, 1, sizeof text - 1, ini);
  std::fclose(ini);
  EXPECT_EQ(std::string(text, read),
            "0\r\ntarvik.ico splash.a FFFFFF 230\r\nCancel 244 290 64 20\r\n"
            "http://site.example/upgrade31/upgrade.ini\r\n\"\"\r\n\"\" tvk.exe \"\"\r\nEND_OF_FILE\r\n");
  EXPECT_EQ(std::fopen("root.fc", "rb"), nullptr);
  EXPECT_NE(SpawnLauncherOnExit, 0u);
  // Code 8 writes the launcher file and sets SpawnLauncherOnExit, but does not sign in.
  EXPECT_FALSE(Login_IsLoggedIn());

  // "root.ini" cannot be written (a folder holds its name): the client stays and says so.
  SpawnLauncherOnExit = 0;
  std::remove("root.ini");
  // A folder with the name root.ini makes opening the file for writing fail. The handler then
  // shows one box and leaves the launcher flag at zero.
  ASSERT_EQ(::mkdir("root.ini", 0700), 0);
  fc = std::fopen("root.fc", "wb");
  std::fclose(fc);
  const size_t boxes = MessageBoxes().size();
  platform::headless::AnswerMessageBox(platform::IDOK);
  EXPECT_EQ(Login_HandleLoginResult(result.data(), kLoginResultBytes), 0);
  EXPECT_EQ(SpawnLauncherOnExit, 0u);
  EXPECT_EQ(MessageBoxes().size(), boxes + 1);
  std::FILE* kept = std::fopen("root.fc", "rb");
  EXPECT_NE(kept, nullptr);
  if (kept != nullptr) std::fclose(kept);
  ::rmdir("root.ini");
  ASSERT_EQ(::chdir(previous), 0);
}

TEST_F(MainWindowTest, the_upgrade_address_takes_the_host_of_the_site_address) {
  struct Case {
    const char* site;
    const char* first_server;
    const char* host;
  } const cases[] = {
      {"http://updates.example:8086/", "server", "updates.example:8086"},
      {"https://www.example.com/poker/index.html", "server", "www.example.com"},
      {"http://site.example?x=1", "server", "site.example"},
      {"", "lobby.example", "lobby.example"},
  };
  for (const Case& c : cases) {
    std::snprintf(g_StartupSettings.site_base_address, sizeof g_StartupSettings.site_base_address, "%s", c.site);
    std::snprintf(g_StartupSettings.servers[0].host, sizeof g_StartupSettings.servers[0].host, "%s",
                  c.first_server);
    EXPECT_EQ(Login_UpgradeServerHost(), c.host) << c.site;
  }

  // Code 9 at site 1 fetches the fixed upgrade from there.
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(folder_.Path().c_str()), 0);
  // With site 1, code 9 fetches the fixed "upgrade23n" folder from the site's host, whatever the
  // upgrade series is.
  std::snprintf(g_StartupSettings.site_base_address, sizeof g_StartupSettings.site_base_address,
                "http://updates.example:8086/");
  g_StartupSettings.site_id = 1;
  SpawnLauncherOnExit = 0;
  const std::vector<uint8_t> result = LoginResult(9);
  EXPECT_EQ(Login_HandleLoginResult(result.data(), kLoginResultBytes), 0);
  EXPECT_NE(SpawnLauncherOnExit, 0u);
  std::FILE* ini = std::fopen("root.ini", "rb");
  ASSERT_NE(ini, nullptr);
  char text[512] = {};
  const size_t read = std::fread(text, 1, sizeof text - 1, ini);
  std::fclose(ini);
  EXPECT_NE(std::string(text, read).find("\r\nhttp://updates.example:8086/upgrade23n/upgrade.ini\r\n"),
            std::string::npos);
  // Any other site, and code 8 without a series, sign in again instead.
  SpawnLauncherOnExit = 0;
  // Site 2 makes code 9 sign in again instead. The series of -1 used just after makes code 8 do
  // the same, so the launcher flag is still zero after both.
  g_StartupSettings.site_id = 2;
  EXPECT_EQ(Login_HandleLoginResult(result.data(), kLoginResultBytes), 0);
  g_StartupSettings.upgrade_series = static_cast<uint32_t>(-1);
  const std::vector<uint8_t> series = LoginResult(8);
  EXPECT_EQ(Login_HandleLoginResult(series.data(), kLoginResultBytes), 0);
  EXPECT_EQ(SpawnLauncherOnExit, 0u);
  ASSERT_EQ(::chdir(previous), 0);
}

// Sends every packet the client queued and waits until the server has `count` of `type`.
bool ServerGot(GameServer& server, uint16_t type, size_t count) {
  // Counts with >=, so packets of the same type that arrived earlier also count towards `count`.
  return server.WaitFor([type, count](const std::vector<ServerEvent>& events) {
    size_t seen = 0;
    for (const ServerEvent& e : events) seen += e.kind == ServerEvent::kPacket && e.type == type;
    return seen >= count;
  });
}

std::vector<std::vector<uint8_t>> Payloads(const GameServer& server, uint16_t type) {
  // Payloads of one packet type, in arrival order.
  std::vector<std::vector<uint8_t>> found;
  for (const ServerEvent& e : server.Events()) {
    if (e.kind == ServerEvent::kPacket && e.type == type) found.push_back(e.payload);
  }
  return found;
}

// The kind byte followed by the twelve session characters, without the literal's terminator, gives
// the 13 bytes the handler accepts.
std::vector<uint8_t> LogoutResult(uint8_t kind, const char (&session)[13]) {
  std::vector<uint8_t> payload = {kind};
  payload.insert(payload.end(), session, session + 12);
  return payload;
}

TEST_F(MainWindowTest, signing_in_asks_for_the_balances_and_logging_out_tells_the_server) {
  GameServer server;
  ASSERT_TRUE(server.Start());
  ConnectLobby(server.Port());
  ASSERT_TRUE(LobbyLinkUp());
  g_Main.menu_not_set = 1;
  Main_EnterLobby();
  std::vector<uint8_t> success = LoginResult(0);
  // Session id at bytes 48 to 59 and affiliate id at byte 63, both read back after the sign-in.
  std::memcpy(&success[48], "session-0001", 12);
  success[63] = 77;
  ASSERT_EQ(Login_HandleLoginResult(success.data(), kLoginResultBytes), 0);
  EXPECT_TRUE(Login_IsLoggedIn());
  EXPECT_EQ(std::memcmp(Login_GetSessionId(), "session-0001", 12), 0);
  EXPECT_EQ(AffiliateId, 77u);
  // The information panel asks for the balances at once; the menu offers Log Out.
  ASSERT_TRUE(ServerGot(server, PACKETTYPE_USERBALANCESREQUEST, 1));
  const platform::HMENU menu = platform::GetMenu(MainWindow);
  ASSERT_NE(menu, nullptr);
  // Item 32776 is enabled and 1003 greyed while signed in. The logout below turns both around.
  EXPECT_EQ(platform::GetMenuState(menu, 32776, platform::MF_BYCOMMAND) & platform::MF_GRAYED, 0u);
  EXPECT_NE(platform::GetMenuState(menu, 1003, platform::MF_BYCOMMAND) & platform::MF_GRAYED, 0u);

  Login_LogOut();
  EXPECT_FALSE(Login_IsLoggedIn());
  ASSERT_TRUE(ServerGot(server, PACKETTYPE_LOGOUTREQUEST, 1));
  // The logout request is sent once, with an empty payload.
  EXPECT_EQ(Payloads(server, PACKETTYPE_LOGOUTREQUEST), std::vector<std::vector<uint8_t>>{{}});
  EXPECT_NE(platform::GetMenuState(menu, 32776, platform::MF_BYCOMMAND) & platform::MF_GRAYED, 0u);
  EXPECT_EQ(platform::GetMenuState(menu, 1003, platform::MF_BYCOMMAND) & platform::MF_GRAYED, 0u);
}

// Joining a table's waiting list from the lobby asks the lobby's server at once while signed in,
// and after the sign-in when the lobby had to ask for one first.
TEST_F(MainWindowTest, joining_a_waiting_list_from_the_lobby_asks_the_lobby_server) {
  GameServer server;
  ASSERT_TRUE(server.Start());
  ConnectLobby(server.Port());
  ASSERT_TRUE(LobbyLinkUp());
  // The table id goes out high byte first, followed by one zero byte. The second argument appears
  // in neither payload, since both end in 0 for arguments 6 and 4.
  Main_OpenJoinWaitList(0x01020304, 6);
  ASSERT_TRUE(ServerGot(server, PACKETTYPE_TABLEWAITLISTREQUEST, 1));

  ASSERT_FALSE(Login_IsLoggedIn());
  // Before signing in, the dialog remembers the table 0x0A0B0C0D. The successful result then sends
  // it as 10, 11, 12, 13, 0.
  Login_ShowDialog(nullptr, MainWindow, LOGIN_MODE_JOIN_WAITING_LIST, 0x0A0B0C0D, 4);
  ASSERT_NE(Login_GetDialog(), nullptr);
  const std::vector<uint8_t> success = LoginResult(0);
  ASSERT_EQ(Login_HandleLoginResult(success.data(), kLoginResultBytes), 0);
  ASSERT_TRUE(ServerGot(server, PACKETTYPE_TABLEWAITLISTREQUEST, 2));
  EXPECT_EQ(Payloads(server, PACKETTYPE_TABLEWAITLISTREQUEST),
            (std::vector<std::vector<uint8_t>>{{1, 2, 3, 4, 0}, {10, 11, 12, 13, 0}}));
  Login_SetUserLoggedOut();
}

// A table that opens or closes has the lobby's buttons redrawn (a hot pick's view button appears).
TEST_F(MainWindowTest, the_table_host_has_the_lobby_buttons_redrawn) {
  g_Main.lobby_buttons.ShowButton(LOBBY_BUTTON_JOIN_TABLE);
  // Showing a button marks it dirty. The neighbours' Main_RedrawButtons must draw it and clear the
  // flag.
  ASSERT_TRUE(g_Main.lobby_buttons.IsAnyDirty());
  Table_GetNeighbours().Main_RedrawButtons();
  EXPECT_FALSE(g_Main.lobby_buttons.IsAnyDirty());
}

TEST_F(MainWindowTest, a_logout_result_signs_out_and_a_new_server_session_moves_the_lobby) {
  GameServer server;
  ASSERT_TRUE(server.Start());
  ConnectLobby(server.Port());
  std::vector<uint8_t> success = LoginResult(0);
  std::memcpy(&success[48], "session-0001", 12);
  ASSERT_EQ(Login_HandleLoginResult(success.data(), kLoginResultBytes), 0);
  // The connection the session was signed in on, used as the "same connection" case below.
  const uint8_t lobby = g_Main.lobby_connection;

  // Wrong lengths change nothing.
  const std::vector<uint8_t> same = LogoutResult(0, "session-0001");
  // Only a length of exactly 13 is accepted. 12 and 14 are rejected with 1 and leave the user
  // signed in.
  EXPECT_EQ(Login_HandleLogoutResult(lobby, same.data(), 12), 1);
  EXPECT_EQ(Login_HandleLogoutResult(lobby, same.data(), 14), 1);
  EXPECT_TRUE(Login_IsLoggedIn());
  // The same session: signed out, the lobby stays where it is.
  EXPECT_EQ(Login_HandleLogoutResult(lobby, same.data(), 13), 0);
  EXPECT_FALSE(Login_IsLoggedIn());
  EXPECT_EQ(g_Main.lobby_connection, lobby);

  // A new session arriving on another connection: kept, and the lobby moves to that connection.
  ASSERT_EQ(Login_HandleLoginResult(success.data(), kLoginResultBytes), 0);
  GameServer second;
  ASSERT_TRUE(second.Start());
  // A second connection at the next list slot. It must differ from the lobby's, so the move to it
  // can be seen.
  const uint8_t other = GlobalNetwork().Init(MainWindow, "127.0.0.1", second.Port(), kFirstDefaultServer + 1);
  ASSERT_NE(other, kNoLobbyConnection);
  ASSERT_NE(other, lobby);
  const std::vector<uint8_t> changed = LogoutResult(1, "session-0002");
  // Kind 1 with a new session id signs the user out, keeps the new session id, and makes the
  // connection it came on the lobby connection.
  EXPECT_EQ(Login_HandleLogoutResult(other, changed.data(), 13), 0);
  EXPECT_FALSE(Login_IsLoggedIn());
  EXPECT_EQ(std::memcmp(Login_GetSessionId(), "session-0002", 12), 0);
  EXPECT_EQ(g_Main.lobby_connection, other);
}

TEST_F(MainWindowTest, the_forgotten_password_answers_show_their_boxes) {
  struct Case {
    uint8_t code;
    const char* text;  // nullptr: no box
    uint32_t flags;
  } const cases[] = {
      {0, "Check your e-mail for your temporary password.", 0x50040},
      {1, "The e-mail address you've entered does not match our records. Please confirm the information and "
          "try again or contact Customer Support.", 0x50010},
      {2, "The temporary password has already been sent to your e-mail. Please check your e-mail.", 0x50010},
      {3, "Failed to send the temporary password to your e-mail. Try again or contact Customer Support.", 0x50010},
      {4, "Failed to send the temporary password to your e-mail. Try again or contact Customer Support.", 0x50010},
      {5, nullptr, 0},
      {255, nullptr, 0},
  };
  // The box caption comes from display_name, so a known name is set before the cases run.
  std::snprintf(g_StartupSettings.display_name, sizeof g_StartupSettings.display_name, "Tarvik Poker");
  for (const Case& c : cases) {
    const size_t boxes = MessageBoxes().size();
    platform::headless::AnswerMessageBox(platform::IDOK);
    EXPECT_EQ(Login_HandleSendEmailAddressResult(&c.code, 1), 0);
    if (c.text == nullptr) {
      EXPECT_EQ(MessageBoxes().size(), boxes) << int(c.code);
      continue;
    }
    ASSERT_EQ(MessageBoxes().size(), boxes + 1) << int(c.code);
    EXPECT_EQ(MessageBoxes().back().text, c.text);
    EXPECT_EQ(MessageBoxes().back().caption, "Tarvik Poker");
    // The success box and the failure boxes differ in their flags; codes 3 and 4 share a text.
    EXPECT_EQ(MessageBoxes().back().flags, c.flags);
  }
  const uint8_t two[2] = {0, 0};
  // The result must be exactly one byte. Two bytes and zero bytes are rejected.
  EXPECT_EQ(Login_HandleSendEmailAddressResult(two, 2), 1);
  EXPECT_EQ(Login_HandleSendEmailAddressResult(two, 0), 1);
  // The temporary-password answer has no payload.
  EXPECT_EQ(Login_HandleTempPasswordEntrySuccessful(two, 1), 1);
  // The temporary-password answer is accepted only when it is empty.
  EXPECT_EQ(Login_HandleTempPasswordEntrySuccessful(nullptr, 0), 0);
}

TEST_F(MainWindowTest, the_sign_in_dialog_is_forgotten_when_cancelled_or_destroyed_and_opens_again) {
  GameServer server;
  ASSERT_TRUE(server.Start());
  ConnectLobby(server.Port());
  ASSERT_TRUE(LobbyLinkUp());
  // A table that closes cancels the dialog; a second cancel finds nothing to do.
  Login_ShowDialog(nullptr, MainWindow, 1, 1234, 3);
  ASSERT_NE(Login_GetDialog(), nullptr);
  const platform::HWND dialog = Login_GetDialog();
  Login_CancelDialog();
  EXPECT_EQ(Login_GetDialog(), nullptr);
  // Cancelling destroys the window as well as forgetting the handle.
  EXPECT_FALSE(platform::IsWindow(dialog));
  Login_CancelDialog();
  // An owner going away takes the dialog with it; the next sign-in must show a live window,
  // not try to reuse the dead handle.
  Login_ShowDialog(nullptr, MainWindow, 1, 1234, 3);
  ASSERT_NE(Login_GetDialog(), nullptr);
  // Destroying the dialog window directly also clears the stored handle, so the next ShowDialog
  // makes a new window.
  platform::DestroyWindow(Login_GetDialog());
  EXPECT_EQ(Login_GetDialog(), nullptr);
  Login_ShowDialog(nullptr, MainWindow, 1, 1234, 3);
  ASSERT_NE(Login_GetDialog(), nullptr);
  EXPECT_TRUE(platform::IsWindow(Login_GetDialog()));
  Login_CancelDialog();
  EXPECT_EQ(Login_GetDialog(), nullptr);
}

TEST_F(MainWindowTest, sign_in_buttons_act_on_a_click_not_on_a_focus_change) {
  GameServer server;
  ASSERT_TRUE(server.Start());
  ConnectLobby(server.Port());
  ASSERT_TRUE(LobbyLinkUp());
  Login_ShowDialog(nullptr, MainWindow, 1, 1234, 3);
  const platform::HWND dialog = Login_GetDialog();
  ASSERT_NE(dialog, nullptr);
  const auto forgotten_windows = [] {
    int count = 0;
    for (const auto& window : platform::headless::ListWindows()) {
      if (window.title == "Forgotten Password") ++count;
    }
    return count;
  };
  // Control ids inside the sign-in dialog. The help button opens the window titled "Forgotten
  // Password".
  constexpr int kHelpButton = 32772;
  constexpr int kCancelButton = 2;
  // The focus passing over the buttons presses none of them.
  platform::SetFocus(platform::GetDlgItem(dialog, kHelpButton));
  platform::SetFocus(platform::GetDlgItem(dialog, kCancelButton));
  platform::SetFocus(platform::GetDlgItem(dialog, kHelpButton));
  platform::SetFocus(dialog);
  // Focus changes can post messages. Running the queue until idle makes sure any action they
  // caused has happened before the counts are read.
  RunUntilIdle();
  EXPECT_EQ(forgotten_windows(), 0);
  EXPECT_EQ(Login_GetDialog(), dialog);
  // A real click notification from the help button opens exactly one such window.
  platform::SendMessage(dialog, platform::WM_COMMAND, platform::MAKEWPARAM(kHelpButton, platform::BN_CLICKED), 0);
  EXPECT_EQ(forgotten_windows(), 1);
  Login_CancelDialog();
  EXPECT_EQ(Login_GetDialog(), nullptr);
}

// The account counts in the registry and the per-user count file.
uint32_t StoredCount(const char* key_path, const char* value) {
  // Returns 0 when the key is missing. The read's result is ignored, so a missing value also
  // leaves 0. The value's type is not checked here.
  platform::HKEY key = nullptr;
  if (platform::RegOpenKeyEx(platform::HKEY_CURRENT_USER, key_path, 0, platform::KEY_READ, &key) !=
      platform::ERROR_SUCCESS) {
    return 0;
  }
  uint32_t count = 0;
  uint32_t size = sizeof count;
  (void)platform::RegQueryValueEx(key, value, nullptr, nullptr, reinterpret_cast<uint8_t*>(&count), &size);
  platform::RegCloseKey(key);
  return count;
}

// Creates the key under `root`. An empty value name only creates the key, which is how the machine
// key is made to exist without any value.
void SetCount(platform::HKEY root, const char* key_path, const char* value, uint32_t type,
              const std::vector<uint8_t>& bytes) {
  platform::HKEY key = nullptr;
  ASSERT_EQ(platform::RegCreateKeyEx(root, key_path, 0, nullptr, 0, platform::KEY_ALL_ACCESS, nullptr,
                                     &key, nullptr),
            platform::ERROR_SUCCESS);
  if (!value[0]) {
    platform::RegCloseKey(key);
    return;
  }
  platform::RegSetValueEx(key, value, 0, type, bytes.data(), static_cast<uint32_t>(bytes.size()));
  platform::RegCloseKey(key);
}

// Copies the value in the machine's own byte order, as a REG_DWORD expects.
std::vector<uint8_t> Dword(uint32_t value) {
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

constexpr const char* kNetOptions = "SOFTWARE\\Net\\Options";
constexpr const char* kUninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

TEST_F(MainWindowTest, accounts_made_on_this_machine_are_counted_up_to_three) {
  struct Case {
    const char* name;
    std::function<void()> before;
    uint32_t counted;
  };
  // Each case prepares the registry, counts one new account, and expects both registry values and
  // the count file to hold the same number. That number is one more than the largest valid earlier
  // count, or 2 when the machine key already exists.
  const Case cases[] = {
      {"first", [] {}, 1},
      {"first_on_a_machine_that_had_one", [] { SetCount(platform::HKEY_LOCAL_MACHINE, kNetOptions, "", 0, {}); }, 2},
      {"second", [] { SetCount(platform::HKEY_CURRENT_USER, kNetOptions, "Cache7.1", platform::REG_DWORD, Dword(1)); }, 2},
      {"the_larger_count_wins",
       [] {
         SetCount(platform::HKEY_CURRENT_USER, kNetOptions, "Cache7.1", platform::REG_DWORD, Dword(1));
         SetCount(platform::HKEY_CURRENT_USER, kUninstall, "SystemEx", platform::REG_DWORD, Dword(2));
       },
       3},
      {"a_count_that_is_not_a_dword_is_none",
       [] {
         SetCount(platform::HKEY_CURRENT_USER, kNetOptions, "Cache7.1", platform::REG_SZ, {'7', 0});
         SetCount(platform::HKEY_CURRENT_USER, kUninstall, "SystemEx", platform::REG_BINARY, {1, 2});
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink((folder_.Path() + "/user.reg").c_str());
    ::unlink((folder_.Path() + "/machine.reg").c_str());
    ::unlink(Login_AccountCountFile().c_str());
    c.before();
    Login_CountNewAccount();
    EXPECT_EQ(StoredCount(kNetOptions, "Cache7.1"), c.counted);
    EXPECT_EQ(StoredCount(kUninstall, "SystemEx"), c.counted);
    std::FILE* file = std::fopen(Login_AccountCountFile().c_str(), "rb");
    ASSERT_NE(file, nullptr);
    uint32_t in_file = 0;
    // Asks for 8 bytes but expects exactly 4, so the file holds a single 32-bit count.
    EXPECT_EQ(std::fread(&in_file, 1, 8, file), 4u);
    std::fclose(file);
    EXPECT_EQ(in_file, c.counted);
    // New accounts are allowed only while the count is below 3.
    EXPECT_EQ(Login_CanCreateAccount(), c.counted < 3);
  }
  // "<folder>/<user>.dat", with one separator whether or not the folder's path ends in one.
  const std::string file = Login_AccountCountFile();
  EXPECT_EQ(file.substr(file.rfind('/') + 1), platform::GetUserName() + ".dat");
  EXPECT_EQ(file.find("//"), std::string::npos);
  // The folder part must equal the test folder with any trailing slashes removed.
  EXPECT_EQ(file.substr(0, file.rfind('/')), folder_.Path().substr(0, folder_.Path().find_last_not_of('/') + 1));

  // At three, either count refuses a fourth account and offers help instead of the form.
  for (const char* which : {"Cache7.1", "SystemEx"}) {
    ::unlink((folder_.Path() + "/user.reg").c_str());
    EXPECT_TRUE(Login_CanCreateAccount());
    // Exactly one of the two values is set to 3 each time. Either one alone is enough to refuse.
    SetCount(platform::HKEY_CURRENT_USER, which[0] == 'C' ? kNetOptions : kUninstall, which,
             platform::REG_DWORD, Dword(3));
    EXPECT_FALSE(Login_CanCreateAccount()) << which;
  }
  const size_t boxes = MessageBoxes().size();
  // The box is answered Cancel so the handler returns without acting on OK.
  platform::headless::AnswerMessageBox(platform::IDCANCEL);
  Login_OpenSignUp();
  ASSERT_EQ(MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(MessageBoxes().back().caption, "Create New User Account");
  EXPECT_EQ(MessageBoxes().back().flags, 0x40121u);
  EXPECT_EQ(MessageBoxes().back().text,
            "It appears you already have three accounts with our poker network.\nPlayers are restricted to up "
            "to three accounts.  Please use your existing accounts.\n\nIf you require further assistance "
            "click OK to contact Customer Support.");
}

// ---------------------------------------------------------------------------------------------
// Lobby session packets.

TEST_F(MainWindowTest, pop_up_messages_for_the_lobby_show_an_information_box) {
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    int result;
    std::vector<std::string> boxes;
  } const cases[] = {
      {"lobby", {0, 0, 0, 0, 7, 'H', 'i', '!', 0}, 0, {"Hi!"}},
      {"table_index_zero_is_the_lobby", {0, 0, 0, 0x10, 0, 'Y', 'o', 0}, 0, {"Yo"}},
      {"table_server", {2, 0, 0, 0, 0, 'T', 0}, 0, {}},
      {"no_terminator", {0, 0, 0, 0, 1, 'x'}, 1, {}},
      {"no_text", {0, 0, 0, 0, 1}, 1, {}},
      {"too_short", {0, 0, 0}, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The platform is reset and the window recreated for each case, so MessageBoxes holds only
    // this case's boxes.
    platform::headless::Reset();
    ASSERT_NE(MyRegisterClass(nullptr), 0);
    ASSERT_NE(InitInstance(platform::SW_SHOWNORMAL), 0);
    EXPECT_EQ(Main_HandlePopupMessage(c.payload.data(), static_cast<uint32_t>(c.payload.size())), c.result);
    std::vector<std::string> shown;
    for (const auto& box : MessageBoxes()) {
      // Every shown box uses the same flags and the caption "Gaming".
      EXPECT_EQ(box.flags, 0x50040u);
      EXPECT_EQ(box.caption, "Gaming");
      shown.push_back(box.text);
    }
    EXPECT_EQ(shown, c.boxes);
  }
}

TEST_F(MainWindowTest, the_lobby_counters_take_exactly_24_bytes) {
  std::vector<uint8_t> payload;
  for (uint32_t value : {1234u, 2u, 3u, 87u, 5u, 6u}) {
    // Six counters, each written high byte first. For example, 1234 becomes 0, 0, 4, 210.
    for (int shift = 24; shift >= 0; shift -= 8) payload.push_back(static_cast<uint8_t>(value >> shift));
  }
  // 23 bytes are rejected with 1, and the counters stay marked invalid.
  EXPECT_EQ(Main_HandleMainLobbyInfo(payload.data(), 23), 1);
  EXPECT_EQ(g_Main.counters_valid, 0u);
  // The requested and shown sub-lobby match, so the counters restart the refresh countdown at the
  // 25-second period.
  g_Main.requested_sub_lobby = 0;
  g_Main.shown_sub_lobby = 0;
  g_Main.refresh_countdown_s = 3.0f;
  EXPECT_EQ(Main_HandleMainLobbyInfo(payload.data(), 24), 0);
  EXPECT_EQ(g_Main.counters_valid, 1u);
  EXPECT_EQ(g_Main.lobby_counters[0], 1234u);
  EXPECT_EQ(g_Main.lobby_counters[3], 87u);
  EXPECT_EQ(g_Main.refresh_countdown_s, 25.0f);
  // Counters for another sub-lobby than the one asked for leave the countdown.
  g_Main.requested_sub_lobby = 1;
  g_Main.refresh_countdown_s = 3.0f;
  EXPECT_EQ(Main_HandleMainLobbyInfo(payload.data(), 24), 0);
  EXPECT_EQ(g_Main.refresh_countdown_s, 3.0f);
}

TEST_F(MainWindowTest, the_scroll_banner_takes_a_text_and_a_link_within_their_limits) {
  const std::string long_text(1024, 'a');
  const std::string long_link(1024, 'l');
  struct Case {
    const char* name;
    std::vector<uint8_t> payload;
    int result;
    bool changed;
    const char* text;
    const char* link;
  } const cases[] = {
      {"text_and_link", Bytes(std::string("News\0http://x/\0", 15)), 0, true, "News", "http://x/"},
      {"empty_text_and_link", {0, 0}, 0, true, "", ""},
      {"no_terminator", Bytes("News"), 1, false, nullptr, nullptr},
      {"empty", {}, 1, false, nullptr, nullptr},
      {"text_only", Bytes(std::string("News\0", 5)), 0, false, nullptr, nullptr},
      {"text_of_1024", Bytes(long_text + std::string("\0\0", 2)), 0, false, nullptr, nullptr},
      {"text_of_1023", Bytes(long_text.substr(1) + std::string("\0\0", 2)), 0, true, nullptr, ""},
      {"link_of_1024", Bytes(std::string("t\0", 2) + long_link + std::string("\0", 1)), 0, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::snprintf(g_Main.banner_text, sizeof g_Main.banner_text, "old");
    std::snprintf(g_Main.banner_link, sizeof g_Main.banner_link, "old link");
    g_Main.banner_x = 17.0f;
    g_Main.banner_width = 99;
    EXPECT_EQ(Main_HandleSetScrollBanner(c.payload.data(), static_cast<uint32_t>(c.payload.size())), c.result);
    if (!c.changed) {
      EXPECT_STREQ(g_Main.banner_text, "old");
      EXPECT_STREQ(g_Main.banner_link, "old link");
      EXPECT_EQ(g_Main.banner_x, 17.0f);
      continue;
    }
    if (c.text != nullptr) {
      EXPECT_STREQ(g_Main.banner_text, c.text);
    }
    EXPECT_STREQ(g_Main.banner_link, c.link);
    // A taken banner restarts at x 800, the right edge of the 800-pixel client area, with its
    // width reset to 0 so it is measured again.
    EXPECT_EQ(g_Main.banner_x, 800.0f);
    EXPECT_EQ(g_Main.banner_width, 0);
  }
}

TEST_F(MainWindowTest, a_forced_exit_keeps_at_most_1024_bytes_and_closes_the_main_window) {
  struct Case {
    const char* name;
    std::string payload;
    std::string kept;
  } const cases[] = {
      {"text", "Server closing.", "Server closing."},
      {"empty", "", ""},
      {"long", std::string(1500, 'z'), std::string(1024, 'z')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own window, because the handler closes the main window.
    platform::headless::Reset();
    ASSERT_NE(MyRegisterClass(nullptr), 0);
    ASSERT_NE(InitInstance(platform::SW_SHOWNORMAL), 0);
    // "stale" shows that the handler overwrites the text even when the payload is empty.
    std::snprintf(ForceExitText, sizeof ForceExitText, "stale");
    const std::vector<uint8_t> payload = Bytes(c.payload);
    EXPECT_EQ(Main_HandleForceExit(payload.data(), static_cast<uint32_t>(payload.size())), 0);
    EXPECT_EQ(std::string(ForceExitText), c.kept);
    EXPECT_EQ(MainWindow, nullptr);
  }
}

TEST_F(MainWindowTest, a_window_closed_from_inside_a_packet_handler_goes_after_the_handler_returns) {
  GameServer server;
  // The server waits for the client's hello and then sends a forced exit reading "Bye".
  server.SetScript(0, {ScriptStep::Expect(PACKETTYPE_HELLOFROMCLIENT),
                       ScriptStep::Send(PACKETTYPE_FORCEEXIT, Bytes("Bye"))});
  ASSERT_TRUE(server.Start());
  Main_SetTimer(1);
  std::vector<bool> window_during_handler;
  // Every other packet is reported as handled. Inside the handler the window's liveness is
  // recorded just after Main_HandleForceExit returns. TearDown puts UsePacket back.
  GlobalNetwork().SetDispatch([&](uint8_t, uint32_t type, const uint8_t* payload, uint32_t length) {
    if (type != PACKETTYPE_FORCEEXIT) return kPacketHandled;
    const int result = Main_HandleForceExit(payload, length);
    window_during_handler.push_back(MainWindow != nullptr && platform::IsWindow(MainWindow));
    return result;
  });
  ConnectLobby(server.Port());
  const platform::HWND main_window = MainWindow;
  ASSERT_TRUE(Eventually([&] { return !window_during_handler.empty(); }));
  // The window was still alive inside the handler and gone once it returned, so the close is
  // deferred until after dispatch.
  EXPECT_EQ(window_during_handler, std::vector<bool>{true});
  EXPECT_FALSE(platform::IsWindow(main_window));
  EXPECT_STREQ(ForceExitText, "Bye");
}

TEST_F(MainWindowTest, the_membership_result_box_shows_its_text_with_the_icon_of_the_result) {
  const std::vector<uint8_t> success = {0, 'W', 'e', 'l', 'c', 'o', 'm', 'e', 0};
  const std::vector<uint8_t> failure = {3, 'N', 'o', 0};
  const std::vector<uint8_t> short_one = {0};
  // A single status byte with no text is rejected.
  EXPECT_EQ(Main_HandleBuyMembershipResult(short_one.data(), 1), 1);
  EXPECT_EQ(Main_HandleBuyMembershipResult(success.data(), static_cast<uint32_t>(success.size())), 0);
  EXPECT_EQ(Main_HandleBuyMembershipResult(failure.data(), static_cast<uint32_t>(failure.size())), 0);
  ASSERT_EQ(MessageBoxes().size(), 2u);
  EXPECT_EQ(MessageBoxes()[0].text, "Welcome");
  EXPECT_EQ(MessageBoxes()[0].caption, "Gaming");
  EXPECT_EQ(MessageBoxes()[0].flags, 0x50040u);
  EXPECT_EQ(MessageBoxes()[1].text, "No");
  EXPECT_EQ(MessageBoxes()[1].flags, 0x50010u);
}

std::vector<uint8_t> ServerMapEntry(uint8_t id, const char* host, uint16_t port) {
  // One entry is an id byte, a 128-byte host field padded with 'h' after its terminator, and the
  // port high byte first. That is 131 bytes. For example, port 8100 becomes 0x1F, 0xA4.
  std::vector<uint8_t> entry = {id};
  std::vector<uint8_t> host_bytes(128, 'h');
  std::memcpy(host_bytes.data(), host, std::strlen(host) + 1);
  entry.insert(entry.end(), host_bytes.begin(), host_bytes.end());
  entry.push_back(static_cast<uint8_t>(port >> 8));
  entry.push_back(static_cast<uint8_t>(port));
  return entry;
}

TEST_F(MainWindowTest, the_server_map_replaces_the_marked_entries_and_keeps_what_came_before_a_fault) {
  ServerList& servers = GlobalServerList();
  servers = ServerList();
  servers.SetEntry(5, "old.example", 9000, 1);

  const std::vector<uint8_t> none = {0};
  // A map announcing zero entries is rejected, and entry 5 keeps its preferred mark.
  EXPECT_EQ(Main_HandleServerIdIpMapResult(none.data(), 1), 1);
  EXPECT_TRUE(servers.IsPreferred(5));

  std::vector<uint8_t> map = {2};
  for (const auto& entry : {ServerMapEntry(7, "a.example", 8100), ServerMapEntry(9, "b.example", 8200)}) {
    map.insert(map.end(), entry.begin(), entry.end());
  }
  // A good two-entry map clears entry 5's mark and marks entries 7 and 9 with their new hosts and
  // ports.
  EXPECT_EQ(Main_HandleServerIdIpMapResult(map.data(), static_cast<uint32_t>(map.size())), 0);
  EXPECT_FALSE(servers.IsPreferred(5));
  EXPECT_TRUE(servers.IsPreferred(7));
  EXPECT_STREQ(servers.GetHost(9), "b.example");
  EXPECT_EQ(servers.GetPort(9), 8200);

  // A host of 128 bytes without terminator is cut; an entry cut short fails after the first.
  std::vector<uint8_t> cut = {2};
  std::vector<uint8_t> first = ServerMapEntry(11, "c.example", 8300);
  // All 128 host bytes are set to 'c', leaving no terminator. The stored host is cut to 127
  // characters.
  std::fill(first.begin() + 1, first.begin() + 129, 'c');
  cut.insert(cut.end(), first.begin(), first.end());
  const std::vector<uint8_t> second = ServerMapEntry(12, "d.example", 8400);
  // Only 50 of the second entry's 131 bytes are sent. The map fails with 1, but entry 11, read
  // before the fault, stays applied.
  cut.insert(cut.end(), second.begin(), second.begin() + 50);
  EXPECT_EQ(Main_HandleServerIdIpMapResult(cut.data(), static_cast<uint32_t>(cut.size())), 1);
  EXPECT_EQ(std::strlen(servers.GetHost(11)), 127u);
  EXPECT_TRUE(servers.IsPreferred(11));
  EXPECT_FALSE(servers.IsPreferred(12));
}

TEST_F(MainWindowTest, upgrade_orders_and_shutdown_notices_check_their_sizes) {
  EXPECT_EQ(Main_HandleShutdownServer(nullptr, 0), 1);
  const uint8_t two[2] = {1, 2};
  EXPECT_EQ(Main_HandleShutdownServer(two, 2), 1);
  // A shutdown notice must be exactly one byte.
  EXPECT_EQ(Main_HandleShutdownServer(two, 1), 0);
  EXPECT_EQ(Main_HandlePopupHtml(two, 2), 1);
  // Empty upgrade data is accepted and moves the client to the full-upgrade state, hiding the main
  // window behind the splash.
  EXPECT_EQ(Main_HandleUpgradeData(nullptr, 0), 0);
  EXPECT_EQ(g_Main.state, MAIN_STATE_FULL_UPGRADE);
  EXPECT_FALSE(platform::IsWindowVisible(MainWindow));
  EXPECT_STREQ(Splash_GetText(), "Full upgrade required.");
}

// ---------------------------------------------------------------------------------------------
// Menu, sound, and the hidden picture.

TEST_F(MainWindowTest, menu_switches_change_the_options_that_are_saved_and_their_check_marks) {
  g_Main.menu_not_set = 1;
  Main_EnterLobby();
  const platform::HMENU menu = platform::GetMenu(MainWindow);
  ASSERT_NE(menu, nullptr);
  struct Case {
    uint32_t command;
    const char* option;
    uint32_t UserOptions::*field;
  } const cases[] = {
      {32818, "ClassicDeck", &UserOptions::classic_deck},
      {32771, "FourColourDeck", &UserOptions::four_colour_deck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // Each command sets its option to 1 and checks its item. Saving and reading the registry back
    // then shows the saved value is 1.
    platform::SendMessage(MainWindow, platform::WM_COMMAND, c.command, 0);
    EXPECT_EQ(g_UserOptions.*c.field, 1u);
    EXPECT_EQ(platform::GetMenuState(menu, c.command, platform::MF_BYCOMMAND) & platform::MF_CHECKED,
              platform::MF_CHECKED);
    UserOptions_Save("TarvikEXEClass", 0);
    uint32_t value = 0;
    uint32_t size = sizeof value;
    // Registry_ReadValue reports success with 1.
    EXPECT_EQ(Registry_ReadValue(platform::HKEY_CURRENT_USER, Registry_GetOptionsKey(), c.option,
                                 platform::REG_DWORD, &value, &size),
              1);
    EXPECT_EQ(value, 1u);
  }
  // Speed "Lowest": the timer rate 4, checked alone.
  platform::SendMessage(MainWindow, platform::WM_COMMAND, 32792, 0);
  EXPECT_EQ(g_UserOptions.timer_rate, 4u);
  // The four other speed items are unchecked, so exactly one speed item carries a check mark.
  for (uint32_t item : {32793u, 32789u, 32790u, 32791u}) {
    EXPECT_EQ(platform::GetMenuState(menu, item, platform::MF_BYCOMMAND) & platform::MF_CHECKED, 0u);
  }
  EXPECT_NE(platform::GetMenuState(menu, 32792, platform::MF_BYCOMMAND) & platform::MF_CHECKED, 0u);
  // Sound off: "Enable Music" greyed, keeping its check mark.
  g_UserOptions.disable_music = 0;
  platform::SendMessage(MainWindow, platform::WM_COMMAND, 32773, 0);
  EXPECT_EQ(g_UserOptions.disable_sound, 1u);
  const platform::UINT music = platform::GetMenuState(menu, 32777, platform::MF_BYCOMMAND);
  EXPECT_NE(music & platform::MF_GRAYED, 0u);
  EXPECT_NE(music & platform::MF_CHECKED, 0u);
  // "Request All-Ins Reset..." does nothing while nobody is signed in.
  platform::SendMessage(MainWindow, platform::WM_COMMAND, 32797, 0);
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(MainWindowTest, a_lobby_button_click_plays_the_click_sound) {
  // Only the file's presence is needed here. The sound request is recorded, not played.
  folder_.WriteFile("butclick.wav", "RIFF");
  ASSERT_EQ(GlobalSoundBank().Init(nullptr, MainWindow), nullptr);
  Main_LoadLobbySounds();
  ImageButton_SetClickSound(&Main_PlayClickSound);
  Main_EnterLobby();
  platform::ClearRecordedSoundRequests();
  // (700, 230) lies inside button 8's block, x 653 to 786 and y 213 to 256.
  platform::headless::InjectClick(MainWindow, 700, 230);  // the sign-up button
  RunUntilIdle();
  const std::vector<std::string> requests = platform::RecordedSoundRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_NE(requests[0].find("butclick.wav"), std::string::npos) << requests[0];
  // A click beside every button is silent.
  platform::headless::InjectClick(MainWindow, 20, 300);
  RunUntilIdle();
  EXPECT_EQ(platform::RecordedSoundRequests().size(), 1u);
}

TEST_F(MainWindowTest, the_hidden_sequence_shows_the_built_in_picture_unsheared_only_as_the_first_five_characters) {
  struct Case {
    const char* name;
    const char* before;  // typed without F12 first
    const char* with_f12;
    bool shown;
  } const cases[] = {
      {"sequence", "", "plonk", true},
      {"wrong_letter", "", "plonx", false},
      {"without_f12", "plonk", "", false},
      {"not_the_first_characters", "a", "plonk", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh window and keyboard state, so keys typed in an earlier case
    // cannot finish a sequence.
    TearDown();
    SetUp();
    Main_EnterLobby();
    platform::SetFocus(MainWindow);
    platform::headless::TypeText(c.before);
    platform::headless::InjectKey(platform::WM_KEYDOWN, platform::VK_F12);
    platform::headless::TypeText(c.with_f12);
    platform::headless::InjectKey(platform::WM_KEYUP, platform::VK_F12);
    RunUntilIdle();
    // Every row's first and last pixel is the frame colour when the picture is shown unsheared;
    // the rows below the lobby's 516 pixels are cut off.
    constexpr int32_t kShownRows = 516 - 375;
    int frame_rows = 0;
    for (int32_t y = 0; y < kShownRows; ++y) {
      bool framed = true;
      for (int32_t x : {0, kHiddenPictureWidth - 1}) {
        const platform::COLORREF pixel = platform::GetPixel(g_Main.back_dc, 250 + x, 375 + y);
        // The frame colour is stored blue first, so index 2 is red.
        framed = framed && pixel == platform::RGB(kHiddenPictureFrame[2], kHiddenPictureFrame[1],
                                                  kHiddenPictureFrame[0]);
      }
      frame_rows += framed ? 1 : 0;
    }
    EXPECT_EQ(frame_rows, c.shown ? kShownRows : 0);
    if (c.shown) {
      // An inner pixel: red grows to the right, green downwards.
      const platform::COLORREF pixel = platform::GetPixel(g_Main.back_dc, 250 + 100, 375 + 50);
      // With integer division, red is 100 * 200 / 333 = 60 and green is 50 * 200 / 185 = 54, with
      // blue fixed at 0x60.
      EXPECT_EQ(pixel, platform::RGB(100 * 200 / 333, 50 * 200 / 185, 0x60));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The splash's server status.

TEST_F(MainWindowTest, the_server_status_shows_a_plain_text_page_and_the_fixed_text_otherwise) {
  std::string body;
  LoopbackHttpServer http;
  // The handler reads `body` by reference, so each case only has to set it before the next check.
  ASSERT_TRUE(http.Start([&](const LoopbackHttpServer::Request&) {
    return LoopbackHttpServer::Answer{LoopbackHttpServer::Response(200, "OK", {}, body)};
  }));
  Splash_SetServerStatusUrl(http.Url("/status.txt").c_str());
  const std::string fixed_start = "The game server is operating normally,\nbut you are unable";
  struct Case {
    const char* name;
    std::string body;
    std::string shown;  // prefix of what is shown
  } const cases[] = {
      {"plain", "All servers up.\n", "All servers up.\n"},
      {"long", std::string(5000, 'q'), std::string(4095, 'q')},
      {"html_after_blanks", " \r\n\t<html>down</html>", fixed_start},
      {"empty", "", fixed_start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    body = c.body;
    const std::string shown = Splash_CheckServerStatus();
    EXPECT_EQ(shown.substr(0, c.shown.size()), c.shown);
    if (std::string(c.name) == "long") {
      EXPECT_EQ(shown.size(), 4095u);
    }
  }
  http.Stop();
  // With the server stopped, the fetch fails and the fixed text is shown as well.
  EXPECT_EQ(std::string(Splash_CheckServerStatus()).substr(0, fixed_start.size()), fixed_start);
}

TEST_F(MainWindowTest, money_texts_and_game_codes) {
  struct Money {
    long amount;
    int plain;
    const char* text;
  } const amounts[] = {{12345, 0, "Pot $123.45"}, {-5, 0, "Pot $-0.05"}, {700, 1, "Pot 700"}, {0, 0, "Pot $0.00"}};
  for (const Money& m : amounts) {
    char text[32] = "Pot ";
    Main_AppendMoneyText(text, sizeof text, m.amount, m.plain);
    EXPECT_STREQ(text, m.text);
  }
  // An 8-byte buffer holds "Pot " plus "$12" plus the NUL, so the longer amount is cut there.
  char small[8] = "Pot ";
  Main_AppendMoneyText(small, sizeof small, 123456789, 0);
  EXPECT_STREQ(small, "Pot $12");
  struct Code {
    const char* code;
    int32_t type;
  } const codes[] = {{"PA", 0}, {"HO", 1}, {"MC", 2}, {"B2", 3}, {"CP", 4}, {"BJ", 5}, {"P7", 6},
                     {"OM", 7}, {"THO", 1}, {"CCP", 4}, {"TOM", 7}, {"HOX", -1}, {"XHO", -1}, {"", -1}, {"H", -1}};
  for (const Code& c : codes) EXPECT_EQ(Main_GameCodeToType(c.code), c.type) << c.code;
}

}  // namespace
