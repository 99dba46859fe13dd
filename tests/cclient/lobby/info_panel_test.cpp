/*
 * Tests the lobby's info panel in two layers. Free tests feed raw packets to the formatters and
 * packet handlers and compare the panel text they produce, including short and overlong packets.
 * The lobby tests put a built list into a `GameListView`, select a row, and check what the panel
 * asks for and shows: a table's players, a tournament summary, or the balances. Packets are built
 * big-endian by the helpers below, and the fixture rebuilds `g_Main` and the shared
 * `InfoPanelState` around each test so no selection, wanted table or sign-in leaks between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "cclient/app/game_list_view.h"
#include "cclient/app/login.h"
#include "cclient/app/main_window.h"
#include "cclient/app/game_list.h"
#include "cclient/app/info_panel_state.h"
#include "platform/system/clock.h"
#include "tests/cclient/lobby/lobby_chrome_support.h"
#include "tests/server/lobby_list_builder.h"
#include "tests/support/temp_program_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the value most significant byte first: 42 becomes 00 00 00 2A.
void Put32(Bytes* bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes->push_back(static_cast<uint8_t>(value >> shift));
}

// Fills a fixed-width field: a shorter name is padded with zero bytes, and a longer one is cut
// without any terminator, so a name exactly `size` long has no NUL inside its field.
void PutName(Bytes* bytes, const std::string& name, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes->push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}

// Builds a table detail in this order: table id, player count, 32-byte player names, waiting
// count, count of waiting names, 11-byte waiting names, a trailing 32-bit field holding 7, then
// `extra` zero bytes. The waiting count and the number of waiting names are separate fields, so a
// case can claim 3 waiting while listing 2.
Bytes Detail(const std::vector<std::string>& players, uint32_t waiting,
             const std::vector<std::string>& waiting_names, size_t extra = 0,
             uint32_t table_id = 42) {
  Bytes bytes;
  Put32(&bytes, table_id);
  Put32(&bytes, static_cast<uint32_t>(players.size()));
  for (const std::string& name : players) PutName(&bytes, name, 32);
  Put32(&bytes, waiting);
  Put32(&bytes, static_cast<uint32_t>(waiting_names.size()));
  for (const std::string& name : waiting_names) PutName(&bytes, name, 11);
  Put32(&bytes, 7);
  bytes.resize(bytes.size() + extra, 0);
  return bytes;
}

TEST(InfoPanelTest, table_detail_texts) {
  const TempProgramFolder folder;  // the reader's log lands there
  struct Case {
    const char* name;
    Bytes packet;
    int want_result;
    std::string want_text;
    bool want_user_waits;
  };
  Bytes short_names = Detail({"ann", "bob"}, 0, {});
  // Keeps the table id and the player count (8 bytes) but only 40 of the 64 bytes that two 32-byte
  // names need.
  short_names.resize(8 + 40);
  const std::string full_name(32, 'z');       // no NUL in its field
  const std::string full_waiting(11, 'w');
  // The user name passed below is "dave", and the first case expects the waiting entry "DAVE" to
  // count as the user waiting, so the match ignores case. The oversized player count must be
  // refused from the packet's length alone. Each failing case expects result 1 with the text left
  // empty.
  const std::vector<Case> cases = {
      {"players and waiting", Detail({"ann", "bob"}, 3, {"carl", "DAVE"}), 0,
       "Table 5\n\nPlaying This Table: 2\n  ann\n  bob\nWaiting For This Table: 3\n  carl\n  DAVE\n",
       true},
      {"extra bytes are used", Detail({}, 0, {}, 4), 0,
       "Table 5\n\nPlaying This Table: 0\nWaiting For This Table: 0\n", false},
      {"names filling their fields", Detail({full_name}, 1, {full_waiting}), 0,
       "Table 5\n\nPlaying This Table: 1\n  " + full_name + "\nWaiting For This Table: 1\n  " +
           full_waiting + "\n",
       false},
      {"short player names", short_names, 1, "", false},
      {"player count past the end", [] { Bytes b; Put32(&b, 42); Put32(&b, 0xFFFFFFFF); return b; }(), 1, "",
       false},
      {"no trailing field", [] { Bytes b = Detail({}, 0, {}); b.resize(b.size() - 4); return b; }(), 1,
       "", false},
  };
  // Every case starts with an empty text and user_waits false, so these checks also prove that a
  // refused packet leaves both outputs untouched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    bool user_waits = false;
    EXPECT_EQ(InfoPanel_FormatTableDetail(c.packet.data(), static_cast<uint32_t>(c.packet.size()),
                                          "Table 5", "dave", &text, &user_waits),
              c.want_result);
    EXPECT_EQ(text, c.want_text);
    EXPECT_EQ(user_waits, c.want_user_waits);
  }
}

TEST(InfoPanelTest, a_thousand_players_stay_within_the_panel_text) {
  // Each player line takes 2 spaces, 31 letters and a newline, 34 bytes, so 1000 players need
  // about 34000 bytes; the result must stop at the panel's room less one byte for the NUL.
  std::vector<std::string> players(1000, std::string(31, 'p'));
  const Bytes packet = Detail(players, 0, {});
  std::string text;
  bool user_waits = false;
  ASSERT_EQ(InfoPanel_FormatTableDetail(packet.data(), static_cast<uint32_t>(packet.size()), "T",
                                        "", &text, &user_waits),
            0);
  EXPECT_EQ(text.size(), InfoPanelState::kTextBytes - 1);
}

TEST(InfoPanelTest, balances_texts) {
  // The amounts are in cents, so 123456 shows as $1234.56 and 5 as $0.05. A count of 1 is printed
  // with a trailing space where other counts get a plural "s". With the last argument true, the
  // Real Money and POP lines are left out.
  uint32_t balances[12] = {123456, 5, 250, 1999, 100, 200, 0, 150, 100, 1, 2, 3};
  EXPECT_EQ(InfoPanel_FormatBalances(balances, "ann", false),
            "ann\nYou're Currently Logged In.\nBalances:\n  Real Money: $1234.56\n  Promo Bucks: "
            "2.50\n  Play Money: $0.05\n  POP: 19.99\nTreasure:\n  1 Black Pearl \n  1 Gem Stone \n"
            "  0 Gold Bars\n  2 Silver Rings\n  1 Copper Coin \n");
  EXPECT_EQ(InfoPanel_FormatBalances(balances, "ann", true),
            "ann\nYou're Currently Logged In.\nBalances:\n  Promo Bucks: 2.50\n  Play Money: "
            "$0.05\nTreasure:\n  1 Black Pearl \n  1 Gem Stone \n  0 Gold Bars\n  2 Silver Rings\n"
            "  1 Copper Coin \n");
}

TEST(InfoPanelTest, details_text_and_short_packets) {
  // The panel state is one shared object, so each case below first sets its text to "old"; a case
  // expecting "" proves the handler cleared it.
  InfoPanelState& state = InfoPanel_State();
  struct Case {
    Bytes packet;
    int want_result;
    std::string want_text;
  };
  // A details packet is a 32-bit zero followed by the NUL-terminated text.
  auto details = [](const std::string& text) {
    Bytes b;
    Put32(&b, 0);
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
    return b;
  };
  Bytes unterminated = details("no end");
  unterminated.pop_back();
  // The title's blank line is kept, while each later "\n\n" becomes " \n". A text of kTextBytes -
  // 1 characters fits exactly, one more is refused, and two bytes cannot even hold the leading
  // 32-bit field.
  const std::vector<Case> cases = {
      {details("Title\n\nline\n\nmore\n\nend"), 0, "Title\n\nline \nmore \nend"},
      {details(std::string(InfoPanelState::kTextBytes - 1, 'x')), 0, std::string(InfoPanelState::kTextBytes - 1, 'x')},
      // A text longer than the panel's room, or one without its NUL, is a short packet.
      {details(std::string(InfoPanelState::kTextBytes, 'x')), 1, ""},
      {unterminated, 1, ""},
      {Bytes{0, 0}, 1, ""},
  };
  for (const Case& c : cases) {
    state.text = "old";
    EXPECT_EQ(GameList_OnDetailsText(c.packet.data(), static_cast<uint32_t>(c.packet.size())),
              c.want_result);
    EXPECT_EQ(state.text, c.want_text);
  }
  // A short balances packet leaves the balances invalid.
  state.balances_valid = true;
  // Twelve 32-bit balances need 48 bytes; this packet is one byte short.
  const Bytes short_balances(12 * 4 - 1, 0);
  EXPECT_EQ(GameList_OnUserBalances(short_balances.data(), 47), 1);
  EXPECT_FALSE(state.balances_valid);
  // Three bytes cannot hold even the table id of a table detail.
  EXPECT_EQ(GameList_OnTableDetail(short_balances.data(), 3), 1);
}


using lobby_list::Cell;
using lobby_list::HoldemRow;
using lobby_list::Text;
using lobby_list::U32;
using lobby_list::U8;

// The Hold'em sub-lobby's rows; Bravo's type byte is 3.
std::vector<std::vector<Cell>> HoldemRows() {
  std::vector<std::vector<Cell>> rows = {
      HoldemRow(1, 101, 10, "Alpha", "$2/$4", true, 5, "$40", "30%", "60", "0"),
      HoldemRow(2, 102, 6, "Bravo", "$1/$2", true, 7, "$12", "25%", "55", "1"),
      HoldemRow(1, 103, 10, "Charlie", "N/L $1/$2", true, 3, "$30", "35%", "80", "0"),
  };
  // Cell 3 of a row is its type byte; setting only Bravo's makes it the one row the accessor test
  // expects to report type 3.
  rows[1][3] = U8(3);
  return rows;
}

std::vector<Cell> TourneyRow(uint32_t id, const char* enrolled, const char* name, const char* game,
                             const char* state, const char* number) {
  // Column order: type byte, id, enrolled text, name, game, two fixed texts, state and tournament
  // number.
  return {U8(0),       U32(id),         Text(enrolled), Text(name),  Text(game),
          Text("$5"),  Text("1000"),    Text(state),    Text(number)};
}

// The panel and the lobby's shown list view, as the lobby holds them.
class InfoPanelLobbyTest : public LobbyChromeTest {
 protected:
  void SetUp() override {
    LobbyChromeTest::SetUp();
    // `g_Main` is a global, so it is destroyed and built again in place to give every test a
    // default-constructed window state.
    g_Main.~MainWindowState();
    new (&g_Main) MainWindowState();
    InfoPanel_State() = InfoPanelState();
    // Starts the fake clock at 1000 ms, so the balances timing below is measured from a known
    // point.
    platform::UseFakeClock(true, 1000);
  }
  void TearDown() override {
    // Signs out before the clock and the states are reset, so the sign-in of one test cannot reach
    // the next.
    Login_SetUserLoggedOut();
    platform::UseFakeClock(false);
    g_Main.~MainWindowState();
    new (&g_Main) MainWindowState();
    InfoPanel_State() = InfoPanelState();
    LobbyChromeTest::TearDown();
  }
  // Shows sub-lobby `sub_lobby` holding `rows` (list code `code`), with the row `selected_id`
  // selected (-1 none).
  GameListView& Show(int32_t sub_lobby, const std::vector<uint8_t>& code,
                     const std::vector<std::vector<Cell>>& rows, int32_t list_code,
                     int32_t selected_id) {
    // Set before the view is filled, because the row accessors and refreshes read whichever
    // sub-lobby is shown.
    g_Main.shown_sub_lobby = sub_lobby;
    GameListView& view = GameListView_Get(sub_lobby);
    const std::vector<uint8_t> body = lobby_list::Body(code, rows);
    // The first 4 bytes of the built body are not part of what `SetRows` takes. Sub-lobbies from
    // `kFirstTourneySubLobby` on are marked as tournament lists.
    EXPECT_EQ(view.SetRows(body.data() + 4, static_cast<uint32_t>(body.size() - 4),
                           sub_lobby >= kFirstTourneySubLobby ? 1 : 0, list_code, 0, -1, sub_lobby),
              0);
    view.SelectRowById(selected_id);
    return view;
  }
  static void SignIn(const char* name) {
    // A zeroed login result with byte 4 set to 7 and the name copied from byte 5; the zeros after
    // the name end it.
    std::vector<uint8_t> result(kLoginResultBytes, 0);
    result[4] = 7;
    std::memcpy(&result[5], name, std::strlen(name));
    ASSERT_EQ(Login_HandleLoginResult(result.data(), kLoginResultBytes), 0);
    ASSERT_TRUE(Login_IsLoggedIn());
  }
};

TEST_F(InfoPanelLobbyTest, a_tournament_row_shows_its_summary) {
  struct Case {
    const char* enrolled;
    const char* want_enrolled;
  };
  // The enrolled column keeps only its leading digits, at most seven: "12 of 40" gives "12",
  // "123456789" gives "1234567", and "full" gives "".
  const Case cases[] = {{"12", "12"}, {"12 of 40", "12"}, {"123456789", "1234567"}, {"full", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enrolled);
    const GameListView& view =
        Show(8, lobby_list::Selector(100),
             {TourneyRow(501, c.enrolled, "Sunday Special", "Hold'em", "Registering", "8812"),
              TourneyRow(502, "3", "Pan Night", "Pan", "Running", "8813")},
             100, 501);
    const int32_t row = view.GetSelectedRow();
    ASSERT_GE(row, 0);
    GameList_UpdateSpecificTableDetails(row, 100);
    // Selecting a tournament row makes its id the wanted table, even though its summary is built
    // at once from the row.
    EXPECT_EQ(InfoPanel_State().wanted_table_id, 501);
    EXPECT_EQ(InfoPanel_State().text,
              std::string("\n\n\n\n   #8812\n   Sunday Special\n\n   Game:  Hold'em\n   State:   "
                          "Registering\n\n   Enrolled:  ") +
                  c.want_enrolled +
                  "\n\n   Click 'Go To Tournament'\n   button to see full details\n   in the "
                  "tournament lobby.");
  }
  // The row goes from the list: the next refresh empties the panel.
  Show(8, lobby_list::Selector(100), {TourneyRow(502, "3", "Pan Night", "Pan", "Running", "8813")},
       100, 501);
  // Row 501 is no longer in the refreshed list, so nothing can be shown for the selection and the
  // panel empties.
  GameList_RefreshDetails(100, 0);
  EXPECT_EQ(InfoPanel_State().text, "");
}

TEST_F(InfoPanelLobbyTest, a_table_detail_is_titled_with_the_selected_row_name) {
  const GameListView& view = Show(0, lobby_list::GameCode("HO"), HoldemRows(), 1, 102);
  GameList_UpdateSpecificTableDetails(view.GetSelectedRow(), 0);
  EXPECT_EQ(InfoPanel_State().wanted_table_id, 102);
  // The wanted table's text is a lone newline until its detail arrives; the detail's title then
  // comes from the selected row, "Bravo".
  EXPECT_EQ(InfoPanel_State().text, "\n");
  const Bytes detail = Detail({"ann"}, 0, {}, 0, 102);
  EXPECT_EQ(GameList_OnTableDetail(detail.data(), static_cast<uint32_t>(detail.size())), 0);
  EXPECT_EQ(InfoPanel_State().text,
            "Bravo\n\nPlaying This Table: 1\n  ann\nWaiting For This Table: 0\n");
  // A detail of another table, marked new by the next selection, leaves the panel empty.
  Show(0, lobby_list::GameCode("HO"), HoldemRows(), 1, 101);
  GameList_UpdateSpecificTableDetails(GameListView_Get(0).GetSelectedRow(), 0);
  EXPECT_EQ(GameList_OnTableDetail(detail.data(), static_cast<uint32_t>(detail.size())), 0);
  EXPECT_EQ(InfoPanel_State().text, "");
}

// A list keeps its selected row while another list is shown; shown again, its row's details come
// on the next refresh, under that row's name and not the name of the row chosen last elsewhere.
TEST_F(InfoPanelLobbyTest, a_detail_is_titled_with_the_table_it_lists) {
  const GameListView& holdem = Show(0, lobby_list::GameCode("HO"), HoldemRows(), 1, 102);
  GameList_UpdateSpecificTableDetails(holdem.GetSelectedRow(), 0);
  const Bytes bravo = Detail({"ann"}, 0, {}, 0, 102);
  ASSERT_EQ(GameList_OnTableDetail(bravo.data(), static_cast<uint32_t>(bravo.size())), 0);
  ASSERT_EQ(InfoPanel_State().text.substr(0, 6), "Bravo\n");
  // The Omaha list, its row Harbin selected before, is shown: the panel goes back to the
  // balances, as on every switch, and the next refresh asks for Harbin's details.
  Show(1, lobby_list::GameCode("OM"),
       {HoldemRow(1, 201, 10, "Harbin", "$1/$2", true, 2, "$20", "30%", "60", "0"),
        HoldemRow(1, 202, 10, "Oxford", "$1/$2", true, 4, "$20", "30%", "60", "0")},
       7, 201);
  // Resets the panel to the balances text, as a list switch does. The refresh then asks again for
  // the newly shown list's selected row.
  GameList_BuildBalancesText();
  GameList_RefreshDetails(0, 0);
  const Bytes harbin = Detail({"tao", "yan"}, 0, {}, 0, 201);
  EXPECT_EQ(GameList_OnTableDetail(harbin.data(), static_cast<uint32_t>(harbin.size())), 0);
  EXPECT_EQ(InfoPanel_State().text,
            "Harbin\n\nPlaying This Table: 2\n  tao\n  yan\nWaiting For This Table: 0\n");
}

TEST_F(InfoPanelLobbyTest, row_accessors_read_the_shown_list) {
  // List code 7 with nothing selected; rows are read by position in the sorted list.
  Show(0, lobby_list::GameCode("OM"), HoldemRows(), 7, -1);
  struct Case {
    int32_t row;
    int want_bad;
    uint32_t want_id;
    int32_t want_code;
    const char* want_name;
    int32_t want_type;
    int32_t want_seats;
  };
  // Sorted by name ascending: Alpha, Bravo, Charlie.
  const Case ring[] = {{0, 0, 101, 7, "Alpha", 0, 10},
                       {1, 0, 102, 7, "Bravo", 3, 6},
                       {3, 1, 0, 0, "", -1, -1},
                       {-1, 1, 0, 0, "", -1, -1}};
  // Row 3 is past the three rows and -1 is before them: both give 1 from `GetRowInfo` and -1 from
  // each of the other accessors.
  for (const Case& c : ring) {
    SCOPED_TRACE(c.row);
    uint32_t id = 0;
    int32_t code = 0;
    int tournament = -1;
    const char* name = "";
    EXPECT_EQ(GameList_GetRowInfo(c.row, &id, &code, &tournament, &name), c.want_bad);
    EXPECT_EQ(GameList_GetRowTableId(c.row), c.want_bad != 0 ? -1 : static_cast<int32_t>(c.want_id));
    EXPECT_EQ(GameList_GetRowGameType(c.row), c.want_type);
    EXPECT_EQ(GameList_GetRowSeats(c.row), c.want_seats);
    if (c.want_bad != 0) continue;
    EXPECT_EQ(id, c.want_id);
    EXPECT_EQ(code, c.want_code);
    EXPECT_EQ(tournament, 0);
    EXPECT_STREQ(name, c.want_name);
  }
  Show(9, lobby_list::Selector(101), {TourneyRow(601, "4", "Late Turbo", "Hold'em", "Open", "7")},
       101, -1);
  uint32_t id = 0;
  int32_t code = 0;
  int tournament = 0;
  // A tournament row reports its list code and a tournament flag of 1, and passing nullptr for the
  // name is accepted. Type and seats read as 0 for it.
  ASSERT_EQ(GameList_GetRowInfo(0, &id, &code, &tournament, nullptr), 0);
  EXPECT_EQ(id, 601u);
  EXPECT_EQ(code, 101);
  EXPECT_EQ(tournament, 1);
  EXPECT_EQ(GameList_GetRowGameType(0), 0);
  EXPECT_EQ(GameList_GetRowSeats(0), 0);
}

TEST_F(InfoPanelLobbyTest, balances_are_asked_for_every_30_seconds_while_signed_in) {
  InfoPanelState& state = InfoPanel_State();
  // Signed out: never.
  GameList_RefreshDetails(0, 1);
  EXPECT_EQ(state.balances_requests, 0u);
  SignIn("ann");
  // Signing in gives the placeholder text until the first balances arrive.
  EXPECT_EQ(state.text, "\n");  // signed in, no balances yet
  struct Step {
    uint32_t advance_ms;
    int force;
    uint32_t want_requests;
  };
  // The clock starts at 1000 ms. The first refresh asks at once, and the next ask comes exactly
  // 30000 ms later (10000 + 19999 + 1). A forced refresh asks at once and restarts the 30 s wait,
  // and a 90 s gap brings a single request.
  const Step steps[] = {
      {0, 0, 1},       // the first refresh asks at once
      {10000, 0, 1},   {19999, 0, 1}, {1, 0, 2},  // 30 s after the last request
      {0, 0, 2},       {0, 1, 3},                 // forced: at once, and the wait starts again
      {29999, 0, 3},   {1, 0, 4},
      {90000, 0, 5},   {0, 0, 5},                 // a long gap asks once, not once per 30 s
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    platform::AdvanceFakeClock(steps[i].advance_ms);
    GameList_RefreshDetails(0, steps[i].force);
    EXPECT_EQ(state.balances_requests, steps[i].want_requests) << "step " << i;
  }
  // While a table is wanted, an unforced refresh asks for its details instead.
  const GameListView& view = Show(0, lobby_list::GameCode("HO"), HoldemRows(), 1, 101);
  // With table 101 wanted, even a refresh 60 s after the last balances request leaves the count at
  // 5.
  GameList_UpdateSpecificTableDetails(view.GetSelectedRow(), 0);
  platform::AdvanceFakeClock(60000);
  GameList_RefreshDetails(0, 0);
  EXPECT_EQ(state.balances_requests, 5u);
  // The answer builds the signed-in text and forgets the wanted table.
  Bytes balances;
  // Twelve amounts in cents: 12345 becomes "$123.45" in the text checked below.
  for (uint32_t value : {12345u, 0u, 250u, 0u, 0u, 0u, 0u, 0u, 100u, 0u, 0u, 0u}) {
    Put32(&balances, value);
  }
  EXPECT_EQ(GameList_OnUserBalances(balances.data(), static_cast<uint32_t>(balances.size())), 0);
  // A balances answer clears the wanted table back to -1 as well as rebuilding the text.
  EXPECT_EQ(state.wanted_table_id, -1);
  EXPECT_EQ(state.text.rfind("ann\nYou're Currently Logged In.\nBalances:\n  Real Money: $123.45\n", 0),
            0u)
      << state.text;
}

TEST_F(InfoPanelLobbyTest, the_sign_up_button_stands_over_an_empty_panel_and_leaves_before_text) {
  WriteArt();
  LobbyCanvas canvas;
  const platform::HBITMAP picture = platform::CreateCompatibleBitmap(canvas.background.dc, 1, 1);
  g_Main.back_dc = canvas.back.dc;
  g_Main.background_dc = canvas.background.dc;
  g_Main.lobby_picture = picture;  // the lobby has its picture: buttons erase to the background
  g_Main.state = MAIN_STATE_LOBBY;
  ASSERT_EQ(g_Main.lobby_buttons.Add(LOBBY_BUTTON_SIGN_UP, 653, 213, 133, 43, "msignupb.b",
                                     "msignupo.b", "msignupd.b", nullptr),
            nullptr);
  g_Main.lobby_buttons.Draw(canvas.back.dc, canvas.background.dc, true, nullptr);
  // (719, 234) lies inside the button's rectangle from (653, 213), 133 wide and 43 high.
  const platform::COLORREF background = canvas.background.At(719, 234);
  const platform::COLORREF button = canvas.back.At(719, 234);
  // The button must differ from the background here, or the checks below could not tell whether it
  // is drawn.
  ASSERT_NE(button, background);

  // Nobody signed in: the panel is cleared and the button drawn again over it.
  InfoPanel_State().text.clear();
  // With an empty text the panel is cleared, and the sign-up button must be drawn again on top.
  GameList_DrawInfoPanel(nullptr, canvas.back.dc, canvas.background.dc);
  EXPECT_TRUE(g_Main.lobby_buttons.IsButtonShown(LOBBY_BUTTON_SIGN_UP));
  EXPECT_EQ(canvas.back.At(719, 234), button);

  // A text: the button goes, and a later button redraw leaves the text where it stood.
  InfoPanel_State().text = "alice";
  // Twenty long lines make the text reach down into the button's rectangle; the white pixels
  // checked below show that the text is there.
  for (int line = 0; line < 20; ++line) InfoPanel_State().text += "\nWWWWWWWWWWWWWWW";
  GameList_DrawInfoPanel(nullptr, canvas.back.dc, canvas.background.dc);
  EXPECT_FALSE(g_Main.lobby_buttons.IsButtonShown(LOBBY_BUTTON_SIGN_UP));
  auto button_area = [&canvas] {
    std::vector<platform::COLORREF> pixels;
    for (int32_t y = 213; y < 256; ++y) {
      for (int32_t x = 653; x < 786; ++x) pixels.push_back(canvas.back.At(x, y));
    }
    return pixels;
  };
  const std::vector<platform::COLORREF> drawn = button_area();
  // The sign-up button is now hidden, so redrawing the buttons must leave every pixel of the text
  // in its rectangle unchanged.
  Main_RedrawLobbyButtons();
  const std::vector<platform::COLORREF> after = button_area();
  EXPECT_TRUE(after == drawn);
  EXPECT_NE(std::count(after.begin(), after.end(), platform::RGB(255, 255, 255)), 0);

  // The buttons and the picture handle are cleared before the bitmap is deleted, so `g_Main` holds
  // no deleted handle.
  g_Main.lobby_buttons.Clear();
  g_Main.lobby_picture = nullptr;
  platform::DeleteObject(picture);
}

}  // namespace
