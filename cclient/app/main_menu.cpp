// The main window's commands: the main menu with its check marks, the sound, music, deck and
// animation-speed switches, and the lobby's buttons (join, waiting list, tournament, log out,
// sign up, the column headings and the hot picks).
#include <cstdint>
#include <iterator>

#include "cclient/base/client_globals.h"
#include "cclient/base/debug_log.h"
#include "cclient/app/game_list_view.h"
#include "cclient/app/login.h"
#include "cclient/base/main_message_box.h"
#include "cclient/app/main_window.h"
#include "cclient/base/options.h"
#include "cclient/base/server_list.h"
#include "cclient/base/sound_bank.h"
#include "cclient/app/startup.h"
#include "cclient/base/startup_file.h"
#include "cclient/lobby/buddy_list.h"
#include "cclient/lobby/email_validation_dialog.h"
#include "cclient/app/game_list.h"
#include "cclient/lobby/history_bonus_window.h"
#include "cclient/lobby/info_dialogs.h"
#include "cclient/lobby/menu_strip.h"
#include "cclient/lobby/pending_bonus_window.h"
#include "cclient/lobby/tourney_list.h"
#include "cclient/lobby/web_pages.h"
#include "cclient/net/net_thread.h"
#include "cclient/net/network.h"
#include "cclient/net/packet_types.h"
#include "cclient/table/table.h"
#include "cclient/table/table_list.h"
#include "cclient/table/table_packets.h"
#include "platform/controls/menu.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"

namespace {

using platform::MF_CHECKED;
using platform::MF_END;
using platform::MF_POPUP;
using platform::MF_SEPARATOR;
using platform::MenuItemTemplate;

// Menu command ids.
enum MenuCommand : uint32_t {
  // Each id is shared by the menu templates, the switch in Main_OnCommand and the tables below.
  // Rules and speed ids are not switch cases; they reach their handlers through the default
  // branch. A rules or speed id that equalled a switch case would therefore run that case and
  // never reach its page or speed.
  IDM_CREATE_ACCOUNT = 32808,
  IDM_LOG_IN = 1003,
  IDM_LOG_OUT = 32776,
  IDM_VALIDATE_EMAIL = 32823,
  IDM_BUDDY_LIST = 32783,
  IDM_LOGOUT_AND_EXIT = 105,
  IDM_DEPOSIT_INFORMATION = 32801,
  IDM_WITHDRAWAL_INFORMATION = 32802,
  IDM_PLAYER_STATUS_LIMITS = 32803,
  IDM_GO_TO_CASHIER = 32800,
  IDM_PENDING_BONUSES = 32824,
  IDM_BONUS_HISTORY = 32825,
  IDM_REFER_A_FRIEND = 32786,
  IDM_ENABLE_SOUNDS = 32773,
  IDM_ENABLE_MUSIC = 32777,
  IDM_CLASSIC_DECK = 32818,
  IDM_FOUR_COLOUR_DECK = 32771,
  IDM_SPEED_HIGHEST = 32793,
  IDM_SPEED_HIGH = 32789,
  IDM_SPEED_MEDIUM = 32790,
  IDM_SPEED_LOW = 32791,
  IDM_SPEED_LOWEST = 32792,
  IDM_CHANGE_PERSONAL_INFORMATION = 32785,
  IDM_ALL_INS_RESET = 32797,
  IDM_REPORTS = 32788,
  IDM_HELP = 32772,
  IDM_WHATS_NEW = 32812,
  IDM_CURRENT_PROMOTIONS = 32817,
  IDM_TOURNAMENT_SCHEDULE = 32826,
  IDM_RULES_HOLDEM = 32799,
  IDM_RULES_OMAHA = 32816,
  IDM_RULES_STUD = 32810,
  IDM_RULES_GUTS = 32811,
  IDM_RULES_CHINESE_POKER = 32778,
  IDM_RULES_BIG_2 = 32779,
  IDM_RULES_PAN = 32807,
  IDM_RULES_BLACK_JACK = 32809,
  IDM_RULES_TOURNAMENTS = 32805,
  IDM_PLAYER_OPTION_POINTS = 32806,
  IDM_SYSTEM_INFORMATION = 32774,
  IDM_ABOUT = 104,
};

// The animation speeds in timer-rate order (0 fastest).
constexpr uint32_t kSpeedCommands[] = {IDM_SPEED_HIGHEST, IDM_SPEED_HIGH, IDM_SPEED_MEDIUM,
                                       IDM_SPEED_LOW, IDM_SPEED_LOWEST};

// The rules pages: command and game-help page.
struct RulesPage {
  // The command id that Main_OnCommand matches against.
  uint32_t command;
  // The page number handed to OpenGameHelp, as it stands in this table.
  int32_t page;
};
// OpenRulesPage searches this linearly, so the order of the entries does not matter and each
// command should appear once.
constexpr RulesPage kRulesPages[] = {
    {IDM_RULES_HOLDEM, 1}, {IDM_RULES_OMAHA, 7},         {IDM_RULES_STUD, 6},
    {IDM_RULES_GUTS, 2},   {IDM_RULES_CHINESE_POKER, 4}, {IDM_RULES_BIG_2, 3},
    {IDM_RULES_PAN, 0},    {IDM_RULES_BLACK_JACK, 5},    {IDM_RULES_TOURNAMENTS, 8},
};

// The items that only a signed-in user can use.
constexpr uint32_t kSignedInItems[] = {IDM_LOG_OUT, IDM_VALIDATE_EMAIL, IDM_ALL_INS_RESET,
                                       IDM_CHANGE_PERSONAL_INFORMATION, IDM_REPORTS,
                                       IDM_BUDDY_LIST};

// Given to OpenGameHelp by the Help command instead of a rules page number.
constexpr int32_t kGeneralHelpPage = -1;
// When g_StartupSettings.site_id equals this, Player Option Points opens "POKER/pro_pop.php"
// rather than "promotions/pop.html".
constexpr uint32_t kSiteWithOwnPointsPage = 27;
// The operator's network web site, which keeps the multi-table tournament schedule.
constexpr const char* kTournamentSchedulePage = "http://www.tarvik-network.example/collapsible/index.html";
// Passed unchanged as the style of the question box in RequestAllInsReset; the request is sent
// only when that box returns IDOK.
constexpr platform::UINT kAllInsQuestionFlags = 0x40121;
constexpr platform::UINT kAllInsSentFlags = 0x40040;

// Menu 109: the whole menu.
constexpr MenuItemTemplate kMainMenu[] = {
    {"File", 0, MF_POPUP},
    {"Create New Account...", IDM_CREATE_ACCOUNT},
    {"Log In...", IDM_LOG_IN},
    {"Log Out", IDM_LOG_OUT},
    {nullptr, 0, MF_SEPARATOR},
    {"Validate/Change E-mail...", IDM_VALIDATE_EMAIL},
    {"Change Personal Information...", IDM_CHANGE_PERSONAL_INFORMATION},
    {"Buddy List...", IDM_BUDDY_LIST},
    {nullptr, 0, MF_SEPARATOR},
    {"Logout and Exit", IDM_LOGOUT_AND_EXIT, MF_END},
    {"Cashier", 0, MF_POPUP},
    {"Go To Cashier...", IDM_GO_TO_CASHIER},
    {nullptr, 0, MF_SEPARATOR},
    {"Deposit Information...", IDM_DEPOSIT_INFORMATION},
    {"Withdrawal Information...", IDM_WITHDRAWAL_INFORMATION},
    {"Player Status Limits...", IDM_PLAYER_STATUS_LIMITS},
    {nullptr, 0, MF_SEPARATOR},
    {"Request All-Ins Reset...", IDM_ALL_INS_RESET},
    {"Reports...", IDM_REPORTS, MF_END},
    {"My Bonuses", 0, MF_POPUP},
    {"Pending Bonuses", IDM_PENDING_BONUSES},
    {"Bonus History", IDM_BONUS_HISTORY},
    {"Player Option Points (POP)...", IDM_PLAYER_OPTION_POINTS, MF_END},
    {"Options", 0, MF_POPUP},
    {"Enable Sounds", IDM_ENABLE_SOUNDS},
    {"Enable Music", IDM_ENABLE_MUSIC},
    {nullptr, 0, MF_SEPARATOR},
    {"Use Classic Deck", IDM_CLASSIC_DECK},
    {"Use 4 Color Deck", IDM_FOUR_COLOUR_DECK},
    {nullptr, 0, MF_SEPARATOR},
    {"Highest", IDM_SPEED_HIGHEST},
    {"High", IDM_SPEED_HIGH},
    {"Medium", IDM_SPEED_MEDIUM},
    {"Low", IDM_SPEED_LOW},
    {"Lowest", IDM_SPEED_LOWEST, MF_END},
    {"Help", 0, MF_POPUP | MF_END},
    {"Help (or press F1 at any time)", IDM_HELP},
    {"What's New!", IDM_WHATS_NEW},
    {"Current Promotions...", IDM_CURRENT_PROMOTIONS},
    {"Refer A Friend...", IDM_REFER_A_FRIEND},
    {"Multi-Table Tournament Schedule...", IDM_TOURNAMENT_SCHEDULE},
    {nullptr, 0, MF_SEPARATOR},
    {"Texas Hold'em Rules...", IDM_RULES_HOLDEM},
    {"Omaha Rules...", IDM_RULES_OMAHA},
    {"Seven Card Stud Rules...", IDM_RULES_STUD},
    {"Guts Rules...", IDM_RULES_GUTS},
    {"Chinese Poker Rules...", IDM_RULES_CHINESE_POKER},
    {"Big 2 Rules...", IDM_RULES_BIG_2},
    {"Pan Rules...", IDM_RULES_PAN},
    {"Black Jack Rules...", IDM_RULES_BLACK_JACK},
    {"Tournament Rules...", IDM_RULES_TOURNAMENTS},
    {nullptr, 0, MF_SEPARATOR},
    {"System Information...", IDM_SYSTEM_INFORMATION},
    {"About...", IDM_ABOUT, MF_END},
};

// Menu 177: the play-money edition's, without the cashier, the bonuses, the tournament schedule,
// the option points, the personal information, the all-ins reset and the reports.
constexpr MenuItemTemplate kPlayMoneyMenu[] = {
    {"File", 0, MF_POPUP},
    {"Create New Account...", IDM_CREATE_ACCOUNT},
    {"Log In...", IDM_LOG_IN},
    {"Log Out", IDM_LOG_OUT},
    {nullptr, 0, MF_SEPARATOR},
    {"Validate/Change E-mail...", IDM_VALIDATE_EMAIL},
    {"Buddy List...", IDM_BUDDY_LIST},
    {nullptr, 0, MF_SEPARATOR},
    {"Logout and Exit", IDM_LOGOUT_AND_EXIT, MF_END},
    {"Options", 0, MF_POPUP},
    {"Enable Sounds", IDM_ENABLE_SOUNDS},
    {"Enable Music", IDM_ENABLE_MUSIC},
    {nullptr, 0, MF_SEPARATOR},
    {"Use Classic Deck", IDM_CLASSIC_DECK},
    {"Use 4 Color Deck", IDM_FOUR_COLOUR_DECK},
    {nullptr, 0, MF_SEPARATOR},
    {"Highest", IDM_SPEED_HIGHEST},
    {"High", IDM_SPEED_HIGH},
    {"Medium", IDM_SPEED_MEDIUM},
    {"Low", IDM_SPEED_LOW},
    {"Lowest", IDM_SPEED_LOWEST, MF_END},
    {"Help", 0, MF_POPUP | MF_END},
    {"Help (or press F1 at any time)", IDM_HELP},
    {"What's New!", IDM_WHATS_NEW},
    {"Current Promotions...", IDM_CURRENT_PROMOTIONS},
    {"Refer A Friend...", IDM_REFER_A_FRIEND},
    {nullptr, 0, MF_SEPARATOR},
    {"Texas Hold'em Rules...", IDM_RULES_HOLDEM},
    {"Omaha Rules...", IDM_RULES_OMAHA},
    {"Seven Card Stud Rules...", IDM_RULES_STUD},
    {"Guts Rules...", IDM_RULES_GUTS},
    {"Chinese Poker Rules...", IDM_RULES_CHINESE_POKER},
    {"Big 2 Rules...", IDM_RULES_BIG_2},
    {"Pan Rules...", IDM_RULES_PAN},
    {"Black Jack Rules...", IDM_RULES_BLACK_JACK},
    {"Tournament Rules...", IDM_RULES_TOURNAMENTS},
    {nullptr, 0, MF_SEPARATOR},
    {"System Information...", IDM_SYSTEM_INFORMATION},
    {"About...", IDM_ABOUT, MF_END},
};

// Sets the check mark by command id, so the item is found wherever it sits in the popups; the menu
// call's result is dropped.
void CheckItem(platform::HMENU menu, uint32_t command, bool checked) {
  (void)platform::CheckMenuItem(menu, command,
                                platform::MF_BYCOMMAND | (checked ? MF_CHECKED : platform::MF_UNCHECKED));
}

// Grays or enables an item by command id; an id that the loaded menu lacks is simply not found.
void EnableItem(platform::HMENU menu, uint32_t command, bool enabled) {
  (void)platform::EnableMenuItem(menu, command,
                                 platform::MF_BYCOMMAND | (enabled ? platform::MF_ENABLED : platform::MF_GRAYED));
}

// Flips sound between on and off, with enabling allowed to fail.
void ToggleSound() {
  UserOptions& options = g_UserOptions;
  if (options.disable_sound != 0) {
    // Turning sound on starts the sound bank first; a non-null return is an error text, and in
    // that case disable_sound stays 1, so the menu and the tables below are left in the off state.
    if (const char* error = GlobalSoundBank().Init(ProgramInstance, MainWindow)) {
      DebugLog_Write("Audio initialization failure (%s).\n", error);
    } else {
      // Only after a good Init is the flag cleared and the lobby's sounds and music loaded.
      options.disable_sound = 0;
      Main_LoadLobbySounds();
      Main_StartLobbyMusic();
    }
  } else {
    // Turning off releases every bank sound and the lobby slots, and marks the music slot as -1 so
    // that nothing later plays or stops a released slot.
    options.disable_sound = 1;
    GlobalSoundBank().ReleaseAll();
    Main_ReleaseLobbySoundSlots();
    g_Main.lobby_music_slot = -1;
  }
  // Runs after the flag is final, so the Enable Sounds check mark and the music item's enabled
  // state follow the actual outcome.
  Main_UpdateMenu();
  // The tables follow the final flag, so a failed Init sends SoundOffAll even though the user
  // asked for sound.
  if (options.disable_sound == 0) {
    GlobalTableList().SoundOnAll();
  } else {
    GlobalTableList().SoundOffAll();
  }
}

// The music flag flips regardless of sound; Main_UpdateMenu grays the item while sound is off but
// still shows its own check mark.
void ToggleMusic() {
  UserOptions& options = g_UserOptions;
  options.disable_music = options.disable_music != 0 ? 0 : 1;
  if (options.disable_music == 0) {
    Main_StartLobbyMusic();
  } else {
    Main_StopLobbyMusic();
  }
  Main_UpdateMenu();
}

// `option` points at one of the deck flags in g_UserOptions; it is flipped between 0 and 1, then
// the cards are reloaded and every table is redrawn with the new set.
void ToggleDeck(uint32_t* option) {
  *option = *option != 0 ? 0 : 1;
  // After a switch from the menu the tables go on with whatever sets did load.
  (void)Main_LoadCards();
  Main_UpdateMenu();
  GlobalTableList().RedrawAll(0);
}

// Login_LogOut expects every table to be closed already. It therefore runs only when CloseAll
// returns 0; any other result leaves the user signed in.
void LogOut() {
  if (GlobalTableList().CloseAll(0, 0, kAnyConnection) == 0) Login_LogOut();
}

// Does nothing while signed out. Otherwise it asks for confirmation, sends an ALLINRESETREQUEST
// with an empty payload on the lobby connection, and then confirms with the site's display name as
// the title.
void RequestAllInsReset() {
  if (!Login_IsLoggedIn()) return;
  if (platform::MessageBox(Main_GetMessageBoxOwner(),
                           "Do you wish to request support to reset your All-In's?",
                           "All-In's Reset", kAllInsQuestionFlags) != platform::IDOK) {
    return;
  }
  (void)GlobalNetwork().SendPacket(PACKETTYPE_ALLINRESETREQUEST, nullptr, 0, g_Main.lobby_connection);
  platform::MessageBox(Main_GetMessageBoxOwner(),
                       "Your request for a reset of your All-In's has been sent.",
                       g_StartupSettings.display_name, kAllInsSentFlags);
}

// Opens a page for a signed-in user, or the sign-in dialog with the page as its pending request.
// A window that cannot be made has already said so in the log.
void SignedInOrLogIn(int32_t login_mode, int (*open)()) {
  // While signed out the action is not lost: `login_mode` travels with the sign-in dialog as its
  // pending request, with -1 for both table and seat because no table is involved.
  if (Login_IsLoggedIn()) {
    (void)open();
  } else {
    Login_ShowDialog(ProgramInstance, MainWindow, login_mode, -1, -1);
  }
}

// Adapts OpenCashier to the int() signature that SignedInOrLogIn takes; its 0 is ignored there.
int OpenCashierOfMainWindow() {
  OpenCashier(MainWindow);
  return 0;
}

// false tells Main_OnCommand's default branch to try the command as a speed instead.
bool OpenRulesPage(uint32_t command) {
  for (const RulesPage& rules : kRulesPages) {
    if (rules.command == command) {
      OpenGameHelp(MainWindow, rules.page);
      return true;
    }
  }
  return false;
}

// The position in kSpeedCommands becomes the timer rate, so IDM_SPEED_MEDIUM, at index 2, calls
// Main_SetTimer(2). Main_UpdateMenu then checks the item whose index equals options.timer_rate.
// false means the command is neither a rules page nor a speed, and Main_OnCommand ignores it.
bool SetSpeed(uint32_t command) {
  for (uint32_t speed = 0; speed < std::size(kSpeedCommands); ++speed) {
    if (kSpeedCommands[speed] == command) {
      Main_SetTimer(speed);
      Main_UpdateMenu();
      return true;
    }
  }
  return false;
}

// Headings with these ids start in the other direction when first chosen (see SortByHeading).
bool IsTextColumn(int32_t heading) { return heading == 9 || heading == 11 || heading == 25; }

// A column heading: a new column sorts in its first direction, the same column again reverses.
void SortByHeading(int32_t id) {
  // The sort state packs the column and the direction into one number: state / 2 is the column
  // given to SetSort, and an odd state sorts with 1, an even one with -1. For example, state 5 is
  // column 2 with direction 1; pressing the same heading again gives 4, column 2 with direction
  // -1.
  MainWindowState& main = g_Main;
  ButtonList& buttons = main.lobby_buttons;
  // Ring-game headings and tournament headings each keep their own saved state in
  // column_sort_states, split at LOBBY_BUTTON_LAST_RING_HEADING.
  const uint32_t group = id <= LOBBY_BUTTON_LAST_RING_HEADING ? kSortRingGames : kSortTourneys;
  int32_t& state = g_UserOptions.column_sort_states[group];
  // Recovers which heading button is latched now from the saved column, so that its latch and down
  // image can be cleared before another heading is latched.
  const int32_t latched = state / 2 + LOBBY_BUTTON_FIRST_HEADING;
  if (id != latched) {
    buttons.Unlatch(latched);
    buttons.SetDownImage(latched, 0);
    buttons.Latch(id);
    // A new column starts even (direction -1) for text columns and odd (direction 1) for the
    // others. For id 10 that is 2*10-17 = 3, column 1 ascending; for text id 11 it is 2*11-18 = 4,
    // column 2 with -1.
    state = IsTextColumn(id) ? 2 * id - 18 : 2 * id - 17;
  } else {
    // The same heading again toggles only the low bit, so the column stays and the direction
    // reverses.
    state = state % 2 == 0 ? state + 1 : state - 1;
    const int32_t bit = state % 2;
    const bool text = IsTextColumn(id);
    // Down image 1 marks a column that is reversed from its first direction: low bit 0 for a
    // non-text column, or 1 for a text column. Image 0 marks the first direction.
    buttons.SetDownImage(id, ((bit == 0 && !text) || (bit == 1 && text)) ? 1 : 0);
  }
  GameListView& view = GameListView_Get(main.shown_sub_lobby);
  view.SetSort(state / 2, state % 2 != 0 ? 1 : -1);
  // After re-sorting, a row that is being remembered is updated to the selected row's new
  // position; -1 means nothing is remembered and stays so.
  if (main.remembered_row != -1) main.remembered_row = view.GetSelectedRow();
  Main_RedrawGameList();
  Main_RedrawLobbyButtons();
}

// Rows with a negative id or no seats are ignored. While signed out, the table id and seat count
// go to the sign-in dialog so that the join can follow the sign-in.
void JoinWaitingList(GameListView& view, int32_t row) {
  const int32_t table_id = view.GetRowId(row);
  const int32_t seats = view.GetRowSeats(row);
  if (table_id < 0 || seats <= 0) return;
  if (Login_IsLoggedIn()) {
    Main_OpenJoinWaitList(static_cast<uint32_t>(table_id), static_cast<uint32_t>(seats));
  } else {
    Login_ShowDialog(ProgramInstance, MainWindow, LOGIN_MODE_JOIN_WAITING_LIST, table_id, seats);
  }
}

// Sends the row's table id as 4 bytes, most significant first; for example 0x01020304 goes out as
// 01 02 03 04.
void LeaveWaitingList(GameListView& view, int32_t row) {
  const uint32_t table_id = static_cast<uint32_t>(view.GetRowId(row));
  const uint8_t payload[4] = {static_cast<uint8_t>(table_id >> 24),
                              static_cast<uint8_t>(table_id >> 16),
                              static_cast<uint8_t>(table_id >> 8), static_cast<uint8_t>(table_id)};
  (void)GlobalNetwork().SendPacket(PACKETTYPE_TABLELEAVEWAITLISTREQUEST, payload, sizeof payload,
                                   g_Main.lobby_connection);
}

// Buttons below LOBBY_BUTTON_FIRST_HOT_PICK_VIEW's join range are view buttons, and their slot is
// the offset from LOBBY_BUTTON_FIRST_HOT_PICK_VIEW. View passes only the table id with placeholder
// server arguments. Join passes the slot's game type, server id, host, port and money kind.
void OpenHotPick(int32_t id) {
  const HotPicksPanel& picks = g_Main.hot_picks;
  if (id < LOBBY_BUTTON_FIRST_HOT_PICK_JOIN) {
    const int32_t slot = id - LOBBY_BUTTON_FIRST_HOT_PICK_VIEW;
    OpenOrForegroundTable(picks.GetTableId(slot), -1, -1, 0, nullptr, 0, 1);
    return;
  }
  const int32_t slot = id - LOBBY_BUTTON_FIRST_HOT_PICK_JOIN;
  OpenOrForegroundTable(picks.GetTableId(slot), picks.GetGameType(slot), -1,
                        picks.GetServerId(slot), picks.GetServerHost(slot),
                        picks.GetServerPort(slot), picks.IsRealMoney(slot));
}

}  // namespace

// Builds a fresh menu from the play-money template or the full one; the caller attaches it.
platform::HMENU Main_CreateMainMenu(bool play_money_edition) {
  return play_money_edition ? platform::LoadMenuIndirect(kPlayMoneyMenu)
                            : platform::LoadMenuIndirect(kMainMenu);
}

// Each command is handled and returns at once; ids that match no case are tried as a rules page,
// then as a speed, and otherwise ignored.
void Main_OnCommand(uint32_t command) {
  switch (command) {
    case IDM_CREATE_ACCOUNT:
      Login_OpenSignUp();
      return;
    case IDM_LOG_IN:
      Login_ShowDialog(ProgramInstance, MainWindow, LOGIN_MODE_PLAIN, -1, -1);
      return;
    case IDM_LOG_OUT:
      LogOut();
      return;
    case IDM_VALIDATE_EMAIL:
      EmailValidation_RequestStatus();
      return;
    case IDM_BUDDY_LIST:
      BuddyList_Open(ProgramInstance, MainWindow);
      return;
    case IDM_LOGOUT_AND_EXIT:
      (void)main_ExitIfOK(0);
      return;
    case IDM_DEPOSIT_INFORMATION:
      OpenSitePage(MainWindow, "cashier/deposit.html");
      return;
    case IDM_WITHDRAWAL_INFORMATION:
      OpenSitePage(MainWindow, "cashier/withdrawal.html");
      return;
    case IDM_PLAYER_STATUS_LIMITS:
      OpenSitePage(MainWindow, "cashier/index.html#limits");
      return;
    case IDM_GO_TO_CASHIER:
      // Cashier, pending bonuses and bonus history need a signed-in user, so while signed out they
      // become the sign-in dialog's pending request.
      SignedInOrLogIn(LOGIN_MODE_CASHIER, &OpenCashierOfMainWindow);
      return;
    case IDM_PENDING_BONUSES:
      SignedInOrLogIn(LOGIN_MODE_PENDING_BONUSES, &PendingBonusWindow_Open);
      return;
    case IDM_BONUS_HISTORY:
      SignedInOrLogIn(LOGIN_MODE_BONUS_HISTORY, &HistoryBonusWindow_Open);
      return;
    case IDM_REFER_A_FRIEND:
      OpenSecurePage(MainWindow, "game/refer.jsp", static_cast<int32_t>(g_StartupSettings.site_id));
      return;
    case IDM_ENABLE_SOUNDS:
      ToggleSound();
      return;
    case IDM_ENABLE_MUSIC:
      ToggleMusic();
      return;
    case IDM_CLASSIC_DECK:
      ToggleDeck(&g_UserOptions.classic_deck);
      return;
    case IDM_FOUR_COLOUR_DECK:
      ToggleDeck(&g_UserOptions.four_colour_deck);
      return;
    case IDM_CHANGE_PERSONAL_INFORMATION:
      OpenUpdateProfile(MainWindow);
      return;
    case IDM_ALL_INS_RESET:
      RequestAllInsReset();
      return;
    case IDM_REPORTS:
      OpenGameHistory(MainWindow);
      return;
    case IDM_HELP:
      OpenGameHelp(MainWindow, kGeneralHelpPage);
      return;
    case IDM_WHATS_NEW:
      OpenSitePage(MainWindow, "download/versionhistory.html");
      return;
    case IDM_CURRENT_PROMOTIONS:
      OpenSitePage(MainWindow, "promotions/index.html");
      return;
    case IDM_TOURNAMENT_SCHEDULE:
      OpenWebPage(MainWindow, kTournamentSchedulePage);
      return;
    case IDM_PLAYER_OPTION_POINTS:
      // Only the site whose id equals kSiteWithOwnPointsPage gets its own points page; every other
      // site shares the promotions page.
      OpenSitePage(MainWindow, g_StartupSettings.site_id == kSiteWithOwnPointsPage
                                   ? "POKER/pro_pop.php"
                                   : "promotions/pop.html");
      return;
    case IDM_SYSTEM_INFORMATION:
      SystemInfoDialog_Show(ProgramInstance, MainWindow, kClientVersionMajor, kClientVersionMinor);
      return;
    case IDM_ABOUT:
      AboutBox_Show(ProgramInstance, MainWindow, g_StartupSettings.display_name,
                    kClientVersionMajor, kClientVersionMinor);
      return;
    default:
      if (!OpenRulesPage(command)) (void)SetSpeed(command);
      return;
  }
}

// Refreshes every check mark and enabled state from the options and the sign-in state, so it is
// called after each change to either. It does nothing before the main window or its menu exist.
void Main_UpdateMenu() {
  if (MainWindow == nullptr) return;
  const platform::HMENU menu = platform::GetMenu(MainWindow);
  if (menu == nullptr) return;
  const UserOptions& options = g_UserOptions;
  CheckItem(menu, IDM_FOUR_COLOUR_DECK, options.four_colour_deck != 0);
  CheckItem(menu, IDM_CLASSIC_DECK, options.classic_deck != 0);
  const bool sound = options.disable_sound == 0;
  CheckItem(menu, IDM_ENABLE_SOUNDS, sound);
  // Music can only be switched while sound is on.
  EnableItem(menu, IDM_ENABLE_MUSIC, sound);
  CheckItem(menu, IDM_ENABLE_MUSIC, options.disable_music == 0);

  const bool signed_in = Login_IsLoggedIn();
  EnableItem(menu, IDM_LOG_IN, !signed_in);
  // Items in kSignedInItems are enabled exactly while signed in, and Log In only while signed out.
  for (uint32_t item : kSignedInItems) EnableItem(menu, item, signed_in);
  // The corner shows the cashier while signed in and the sign-in animation otherwise.
  if (signed_in) {
    g_Main.lobby_buttons.ShowButton(LOBBY_BUTTON_LOG_OUT);
    GlobalMenuStrip().Stop(MenuStrip::kSignInButton, 1);
    GlobalMenuStrip().Start(MenuStrip::kCashierButton);
  } else {
    g_Main.lobby_buttons.HideButton(LOBBY_BUTTON_LOG_OUT);
    GlobalMenuStrip().Stop(MenuStrip::kCashierButton, 1);
    GlobalMenuStrip().Start(MenuStrip::kSignInButton);
  }
  // Exactly one speed is checked when timer_rate is 0 to 4; any other value leaves all five
  // unchecked.
  for (uint32_t speed = 0; speed < std::size(kSpeedCommands); ++speed) {
    CheckItem(menu, kSpeedCommands[speed], options.timer_rate == speed);
  }
  // Needed so the menu bar redraws after the check and enable changes.
  platform::DrawMenuBar(MainWindow);
}

// Negative ids are ignored. The row is the selection in the sub-lobby shown now, and -1 there
// means no row is selected.
void Main_DoButtonDown(int32_t button_id) {
  if (button_id < 0) return;
  DebugLog_WriteLevel(1, "Main_DoButtonDown (long ButtonID)\n");
  GameListView& view = GameListView_Get(g_Main.shown_sub_lobby);
  const int32_t row = view.GetSelectedRow();
  switch (button_id) {
    case LOBBY_BUTTON_JOIN_TABLE:
      if (row < 0) {
        Main_ErrorBox("Please select a table in the game list first.");
      } else {
        Main_OpenListRow(row);
      }
      return;
    case LOBBY_BUTTON_JOIN_WAITING_LIST:
      if (row < 0) {
        Main_ErrorBox("Please select a table in the game list first.");
      } else {
        JoinWaitingList(view, row);
      }
      return;
    case LOBBY_BUTTON_LEAVE_WAITING_LIST:
      // Leaving a waiting list is ignored while signed out, with no message.
      if (!Login_IsLoggedIn()) return;
      if (row < 0) {
        Main_ErrorBox("Please select a table in the game list first.");
      } else {
        LeaveWaitingList(view, row);
      }
      return;
    case LOBBY_BUTTON_GO_TO_TOURNAMENT:
      if (row < 0) {
        Main_ErrorBox("Please select a tournament in the tournament list first.");
      } else {
        Main_OpenListRow(row);
      }
      return;
    case LOBBY_BUTTON_LOG_OUT:
      LogOut();
      return;
    case LOBBY_BUTTON_SIGN_UP:
      Login_OpenSignUp();
      return;
    default:
      break;
  }
  // Ids not handled by the switch are column headings or hot-pick buttons; any other id does
  // nothing.
  if (button_id >= LOBBY_BUTTON_FIRST_HEADING && button_id <= LOBBY_BUTTON_LAST_HEADING) {
    SortByHeading(button_id);
  } else if (button_id >= LOBBY_BUTTON_FIRST_HOT_PICK_VIEW &&
             button_id < LOBBY_BUTTON_FIRST_HOT_PICK_JOIN + kHotPickSlots) {
    OpenHotPick(button_id);
  }
}

// The lobby's own waiting-list record: the last table whose list the lobby asked to join.
WaitingListRequest& LobbyWaitingList() {
  // A function-local static, built on first use and kept for the rest of the program, so every
  // lobby join shares one record.
  static WaitingListRequest record;
  return record;
}

// seats is converted to int32_t for SendJoinWaitingList, which sends on the lobby connection; its
// result is dropped.
void Main_OpenJoinWaitList(uint32_t table_id, uint32_t seats) {
  (void)SendJoinWaitingList(&LobbyWaitingList(), ProgramInstance, MainWindow, table_id, static_cast<int32_t>(seats),
                            g_Main.lobby_connection);
}

// A row that GameList_GetRowInfo rejects (nonzero), or one whose server is outside 0 to
// kNoServer-1, opens nothing. The server id is then narrowed to the uint8_t index for the server
// list.
void Main_OpenListRow(int32_t row) {
  uint32_t id = 0;
  int32_t list_code = -1;
  int tournament_list = 0;
  if (GameList_GetRowInfo(row, &id, &list_code, &tournament_list, nullptr) != 0) return;
  const GameListView& view = GameListView_Get(g_Main.shown_sub_lobby);
  const int32_t server = view.GetRowServerId(row);
  if (server < 0 || server >= static_cast<int32_t>(kNoServer)) return;
  const ServerList& servers = GlobalServerList();
  const uint8_t index = static_cast<uint8_t>(server);
  // Tournament rows open in the tourney list. Table rows pass list_code in the position the hot
  // picks use for the game type, and 1 or 0 for real money.
  if (tournament_list != 0) {
    GlobalTourneyList().Open(id, index, servers.GetHost(index), servers.GetPort(index));
    return;
  }
  OpenOrForegroundTable(id, list_code, -1, index, servers.GetHost(index), servers.GetPort(index),
                        view.IsRealMoneyRow(row) ? 1 : 0);
}
