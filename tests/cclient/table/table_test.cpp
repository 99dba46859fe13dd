/*
 * Tests the table window through the shared table fixture. Each test opens a table by number with
 * Open, then hands it packets with Deliver, which returns 0 for a packet the table takes and 1 for
 * one it refuses. Results are read back from the table's fields, its chat lines, its shown
 * buttons, the packets and calls recorded in neighbours_, and the headless message boxes and
 * windows. Join fills an opened table with a join result. Pictures are written only when
 * TVK_PICTURE_DIR is set; without it SavePictureForPeople checks nothing.
 */
#include "cclient/table/table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cclient/base/player_flags.h"
#include "cclient/table/player_notes.h"
#include "cclient/table/rebuy_dialog.h"
#include "cclient/table/stats_window.h"
#include "cclient/table/table_packets.h"
#include "platform/system/clock.h"
#include "platform/window/activation.h"
#include "platform/window/headless.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"
#include "tests/cclient/table/table_fixture.h"

namespace {

using TableTest = TableHostTest;

// The buffer starts zeroed, so a control that gives back no text yields an empty string.
std::string ItemText(platform::HWND dialog, int id) {
  char text[512] = {};
  platform::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// The queue is run until idle before saving, so paints still pending are in the picture.
void SavePictureForPeople(platform::HWND window, const char* name) {
  if (const char* folder = std::getenv("TVK_PICTURE_DIR"); folder != nullptr) {
    platform::headless::RunUntilIdle();
    EXPECT_TRUE(platform::headless::SaveWindowPicture(window, std::string(folder) + "/" + name));
  }
}

TEST_F(TableTest, the_join_result_fills_the_title_seats_and_chat) {
  TableClass* table = Open(77);
  // Seats are given as {seat, name, amount}; the last argument, 4711, comes back as the title's
  // hand number with Prev # 0.
  ASSERT_EQ(Deliver(2101, 77,
                    JoinResultBytes("[Real] High Rollers", "$1/$2 NL", 6,
                                    {{0, "alice", 12345}, {4, "bob", 500}}, 0, 4711).bytes),
            0);
  EXPECT_EQ(table->joined, 1u);
  // The name keeps what follows the bracketed "[Real]" tag, its leading blank included.
  EXPECT_STREQ(table->table_name, " High Rollers");
  EXPECT_EQ(Title(table), "Hold'em Table:   High Rollers - $1/$2 NL    Hand # 4711   Prev # 0");
  EXPECT_EQ(table->seat_count, 6);
  EXPECT_STREQ(table->seat_names[4], "bob");
  EXPECT_EQ(table->seat_amounts[0], 12345u);
  EXPECT_EQ(table->minimum_sit, 2000u);
  EXPECT_EQ(ChatSince(table, 0), "To play, click SIT at an open seat.");
  // The join is also reported to the main window; neighbours_ counts such calls by their text.
  EXPECT_EQ(neighbours_.Count("Main_SetLobbyConnection(3)"), 1);
  EXPECT_EQ(neighbours_.Count("Main_HotPickRemember(77, $1/$2 NL)"), 1);

  // The same hand number set twice shifts 4711 into Prev only once; the repeat does not push 4712
  // into Prev as well.
  table->SetHandNumber(4712);
  table->SetHandNumber(4712);
  EXPECT_EQ(Title(table), "Hold'em Table:   High Rollers - $1/$2 NL    Hand # 4712   Prev # 4711");
  // A short tick lets the table draw itself before its picture is taken.
  GlobalTableList().Tick(0.02f);
  SavePictureForPeople(table->Window(), "table_joined.png");
}

// A 32-byte name and 32-byte stakes with no NUL are kept as 31 characters, a seat count of 200 as
// 10, and an 11-letter player name as 10 letters.
TEST_F(TableTest, fixed_texts_without_their_nul_and_a_huge_seat_count_are_kept_in_bounds) {
  TableClass* table = Open(77);
  const std::string name(32, 'N');
  const std::string stakes(32, 'S');
  // Seat 9 is the last of the ten seats the count is cut to.
  PacketBytes packet = JoinResultBytes(name, stakes, 200, {{9, "abcdefghijk", 100}});
  ASSERT_EQ(Deliver(2101, 77, packet.bytes), 0);
  EXPECT_EQ(table->seat_count, 10);
  EXPECT_EQ(std::string(table->table_name), std::string(31, 'N'));
  EXPECT_EQ(std::string(table->stakes_text), std::string(31, 'S'));
  EXPECT_STREQ(table->seat_names[9], "abcdefghij");
  // The title stays within 79 characters however long its parts are.
  EXPECT_LE(Title(table).size(), 79u);
  // rfind from position 0 is a prefix test: the title starts with the header and the cut name.
  EXPECT_EQ(Title(table).rfind("Hold'em Table:  NNNN", 0), 0u);
}

// The bytes after the seats are a count followed by that many reserved seat numbers; the join is
// refused when the count and the bytes left disagree either way.
TEST_F(TableTest, the_join_results_reserved_seats_and_what_follows_them) {
  struct Case {
    const char* name;
    std::vector<uint8_t> tail;
    int result;
    bool stays;
  } const cases[] = {
      {"no_reserved_list", {}, 0, true},
      {"empty_reserved_list", {0}, 0, true},
      {"two_reserved_seats", {2, 3, 12}, 0, true},
      {"a_byte_after_the_list", {1, 3, 0}, 1, false},
      {"a_list_cut_short", {2, 3}, 1, false},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty table list, so GetTable(0) is the table this case opened.
    GlobalTableList().Clear();
    TableClass* table = Open(77);
    // Clearing the record leaves only this case's leave request to be counted.
    neighbours_.sent.clear();
    EXPECT_EQ(Deliver(2101, 77, JoinResultBytes("T", "S", 10, {{1, "al", 1}}, 0, 1, 0, c.tail).bytes), c.result)
        << c.name;
    EXPECT_EQ(GlobalTableList().GetTable(0) != nullptr, c.stays) << c.name;
    // A refused join result drops the table and sends exactly one leave request.
    EXPECT_EQ(neighbours_.SentOf(PACKETTYPE_TABLELEAVEREQUEST).size(), c.stays ? 0u : 1u) << c.name;
    // With {2, 3, 12}: of ten seats, seat 1 holds "al" and seat 3 is reserved, so 8 stay free; 12
    // lies past the ten seats and takes none.
    if (c.stays && c.tail.size() == 3) {
      EXPECT_EQ(table->seat_reserved[3], 1) << c.name;
      EXPECT_EQ(table->CountFreeSeats(), 8) << c.name;
    }
  }
  GlobalTableList().Clear();
  Open(77);
  // Seats are 0 to 9, so a player at seat 10 makes the join fail.
  EXPECT_EQ(Deliver(2101, 77, JoinResultBytes("T", "S", 10, {{10, "al", 1}}).bytes), 1);  // seat 10
  EXPECT_EQ(GlobalTableList().GetTable(0), nullptr);
  Open(78);
  // A payload of the single byte 3 is taken (0 is returned), yet the table is dropped and its hot
  // pick forgotten.
  EXPECT_EQ(Deliver(2101, 78, {3}), 0);  // refused by the server
  EXPECT_EQ(GlobalTableList().GetTable(0), nullptr);
  EXPECT_EQ(neighbours_.Count("Main_HotPickForget(78)"), 1);
}

TEST_F(TableTest, chat_lines_follow_the_filters_and_blocked_players) {
  TableClass* table = Open(77);
  ASSERT_EQ(Join(77), 0);
  // Mallory is flagged here; the case "mallory>spam" shows lines from the flagged player are
  // hidden whatever the letter case of the name.
  PlayerFlagsSet("Mallory", -1, 1);
  struct Case {
    const char* name;
    uint32_t type;
    bool dealer_on;
    bool player_on;
    const char* text;
    const char* shown;  // nullptr: nothing added
    platform::COLORREF colour;
  } const cases[] = {
      {"dealer", 2102, true, true, "Dealer: bob wins", "Dealer: bob wins", 0x80FFFF},
      {"dealer_off", 2102, false, true, "Dealer: hidden", nullptr, 0},
      {"summary_always", 2103, false, false, "Hand over", "Hand over", 0xFFFFFF},
      {"player", 2104, true, true, "alice>hi all", "alice>hi all", 0xFFFF80},
      {"player_off", 2104, true, false, "alice>hidden", nullptr, 0},
      {"blocked_any_case", 2104, true, true, "mallory>spam", nullptr, 0},
      {"no_sender_mark", 2104, true, true, "just words", "just words", 0xFFFF80},
  };
  for (const Case& c : cases) {
    table->show_dealer_messages = c.dealer_on;
    table->show_player_messages = c.player_on;
    // The count before is kept so that a hidden line shows as no new line written.
    const int32_t before = table->Chat()->LinesWritten();
    PacketBytes text;
    // Text appends the characters with their NUL; a payload without one is refused below.
    text.Text(c.text);
    EXPECT_EQ(Deliver(c.type, 77, text.bytes), 0) << c.name;
    if (c.shown == nullptr) {
      EXPECT_EQ(table->Chat()->LinesWritten(), before) << c.name;
    } else {
      EXPECT_STREQ(table->Chat()->LineFromNewest(0), c.shown) << c.name;
      EXPECT_EQ(table->Chat()->ColourFromNewest(0), c.colour) << c.name;
    }
  }
  // Both a text without its NUL and an empty payload are refused with 1.
  EXPECT_EQ(Deliver(2102, 77, {'n', 'o'}), 1);  // no NUL
  EXPECT_EQ(Deliver(2102, 77, {}), 1);
}

TEST_F(TableTest, the_filter_buttons_swap_and_chat_is_sent_cut_to_79_characters) {
  TableClass* table = Open(77);
  EXPECT_TRUE(table->Buttons().IsButtonShown(TABLEBUTTON_DEALER_OFF));
  EXPECT_FALSE(table->Buttons().IsButtonShown(TABLEBUTTON_DEALER_ON));
  // Turning dealer messages off swaps the pair of buttons: only the one that turns them back on
  // shows.
  table->RunCommand(TABLEBUTTON_DEALER_OFF);
  EXPECT_EQ(table->show_dealer_messages, 0u);
  EXPECT_TRUE(table->Buttons().IsButtonShown(TABLEBUTTON_DEALER_ON));
  EXPECT_FALSE(table->Buttons().IsButtonShown(TABLEBUTTON_DEALER_OFF));

  // 100 characters are sent as 79: the 84-byte payload has 4 bytes ahead of the text, the last
  // kept 'c' at 82 and the NUL at 83.
  EXPECT_EQ(table->SendChat(std::string(100, 'c').c_str()), 0);
  const auto chats = neighbours_.SentOf(PACKETTYPE_TABLECHATMESSAGE);
  ASSERT_EQ(chats.size(), 1u);
  ASSERT_EQ(chats[0].payload.size(), 84u);
  EXPECT_EQ(chats[0].payload[83], 0);
  EXPECT_EQ(chats[0].payload[82], 'c');
}

TEST_F(TableTest, the_waiting_list_buttons_show_only_when_every_seat_is_taken) {
  TableClass* table = Open(77);
  // Two seats, both taken, fill the table, so the waiting list button shows at once.
  ASSERT_EQ(Join(77, {{0, "a", 1}, {1, "b", 1}}, 2), 0);
  EXPECT_TRUE(table->Buttons().IsButtonShown(TABLEBUTTON_JOIN_WAITING_LIST));
  EXPECT_EQ(ChatSince(table, 0),
            "All seats at this table are occupied.  Click 'Join Waiting List' to be added to the waiting list "
            "for this table.");
  neighbours_.signed_in = "Carol";
  table->RunCommand(TABLEBUTTON_JOIN_WAITING_LIST);
  const auto requests = neighbours_.SentOf(PACKETTYPE_TABLEWAITLISTREQUEST);
  ASSERT_EQ(requests.size(), 1u);
  // The request carries table 77 as four bytes, high byte first, followed by one zero byte.
  EXPECT_EQ(requests[0].payload, (std::vector<uint8_t>{0, 0, 0, 77, 0}));
  // Only the list's confirmation turns the join button into the leave button; the request alone
  // does not.
  GlobalTableList().SetWaitingList(77, 1);
  EXPECT_TRUE(table->Buttons().IsButtonShown(TABLEBUTTON_LEAVE_WAITING_LIST));
  EXPECT_FALSE(table->Buttons().IsButtonShown(TABLEBUTTON_JOIN_WAITING_LIST));
  // Removing the player at seat 1 frees a seat, and with it the waiting list button goes.
  EXPECT_EQ(Deliver(PACKETTYPE_TABLEREMOVEPLAYER, 77, {1}), 0);
  EXPECT_FALSE(table->Buttons().IsButtonShown(TABLEBUTTON_LEAVE_WAITING_LIST));
  // Seat 10 lies outside the table and is refused.
  EXPECT_EQ(Deliver(PACKETTYPE_TABLEREMOVEPLAYER, 77, {10}), 1);
  EXPECT_EQ(Deliver(PACKETTYPE_TABLEUPDATEPLAYERBALANCE, 77, {12, 0, 0, 0, 1}), 0);

  // With this flag both waiting list commands do nothing, and no packet goes out.
  table->table_flags = kTableFlagNoWaitingList;
  neighbours_.sent.clear();
  table->RunCommand(TABLEBUTTON_JOIN_WAITING_LIST);
  table->RunCommand(TABLEBUTTON_LEAVE_WAITING_LIST);
  EXPECT_TRUE(neighbours_.sent.empty());
}

TEST_F(TableTest, the_join_countdown_gives_up_once) {
  TableClass* table = Open(77);
  // The first tick shows the connecting notice.
  GlobalTableList().Tick(0.02f);
  EXPECT_EQ(table->connecting_notice_shown, 1);
  // Four ticks of 30 s pass the join's time limit; the hot pick is forgotten only once, not again
  // on the ticks after it.
  for (int i = 0; i < 4; ++i) GlobalTableList().Tick(30.0f);
  EXPECT_EQ(neighbours_.Count("Main_HotPickForget(77)"), 1);
}

// The bar is read at row 507 as the first red pixel from the left.
TEST_F(TableTest, the_clock_bar_shrinks_from_full_width_and_never_grows_past_it) {
  TableClass* table = Open(77);
  RecordingGame* game = RecordingGame::Alive().back();
  const platform::HDC back = game->GetBackBufferDC();
  struct Case {
    const char* name;
    float total;
    float left;
    int32_t first_red_x;
  } const cases[] = {
      {"start_of_turn", 20.0f, 20.0f, 19},
      {"half_way", 20.0f, 10.0f, 19 + 57 - 28},
      {"more_left_than_total", 20.0f, 40.0f, 19},
  };
  for (const Case& c : cases) {
    table->clock_total = c.total;
    table->clock_left = c.left;
    table->PaintStatus(back, 0.0f, "", game->GetBackgroundDC(), false, nullptr, nullptr, 0);
    int32_t first_red = -1;
    for (int32_t x = 0; x < 200 && first_red < 0; ++x) {
      if (platform::GetPixel(back, x, 507) == platform::RGB(255, 60, 60)) first_red = x;
    }
    EXPECT_EQ(first_red, c.first_red_x) << c.name;
  }
  // Painting 50 s past a clock with 40 s left runs it out, and clock_left then holds -1.
  table->PaintStatus(back, 50.0f, "", game->GetBackgroundDC(), false, nullptr, nullptr, 0);
  EXPECT_EQ(table->clock_left, -1.0f);
}

TEST_F(TableTest, the_seat_notification_and_auto_post_question_are_the_tables_own) {
  TableClass* table = Open(77);
  RecordingGame* game = RecordingGame::Alive().back();
  // Before a notification text is set, the message goes on to the game, which records it.
  platform::PostMessage(table->Window(), TABLEMSG_SEAT_NOTIFICATION, 0, 0);
  platform::headless::RunUntilIdle();
  EXPECT_EQ(game->messages, (std::vector<platform::UINT>{TABLEMSG_SEAT_NOTIFICATION}));
  EXPECT_TRUE(table->SetSeatNotification("Seat Open", "A seat is open."));
  // A second text is refused while the first is still waiting to be shown.
  EXPECT_FALSE(table->SetSeatNotification("Again", "Again"));
  platform::PostMessage(table->Window(), TABLEMSG_SEAT_NOTIFICATION, 0, 0);
  // The queued answer is for the next box, the auto-post question; a yes sends
  // TABLEMSG_AUTO_POST_ACCEPTED to the game.
  platform::headless::AnswerMessageBox(platform::IDYES);
  platform::PostMessage(table->Window(), TABLEMSG_ASK_AUTO_POST, 0, 0);
  platform::headless::RunUntilIdle();
  const auto& boxes = platform::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Seat Open");
  EXPECT_EQ(boxes[1].text, "Would you like to have your blinds posted automatically?");
  EXPECT_EQ(game->messages.back(), TABLEMSG_AUTO_POST_ACCEPTED);
}

// Two numbers (111, 222) around the flags, the time limit, three texts, then three options, each a
// text and its value; the third option's text is empty, so its button stays hidden.
PacketBytes RebuyOffer(uint32_t flags, uint32_t time_limit_ms) {
  PacketBytes out;
  out.U32(111).U32(flags).U32(222).U32(time_limit_ms).Text("Rebuy").Text("Buy more chips?").Text("Choose one.");
  out.Text("Rebuy $10").U32(1000).Text("Add-on $20").U32(2000).Text("").U32(3000);
  return out;
}

TEST_F(TableTest, a_rebuy_choice_is_answered_with_its_value) {
  TableClass* table = Open(77);
  ASSERT_EQ(Deliver(PACKETTYPE_TABLESHOWREBUYWINDOW, 77, RebuyOffer(0x3F, 60000).bytes), 0);
  const platform::HWND dialog = table->Rebuy()->Window();
  ASSERT_NE(dialog, nullptr);
  // OK stays disabled until an option is chosen.
  EXPECT_FALSE(platform::IsWindowEnabled(platform::GetDlgItem(dialog, platform::IDOK)));
  EXPECT_FALSE(platform::IsWindowVisible(platform::GetDlgItem(dialog, kRebuyOption3)));  // no text
  EXPECT_EQ(ItemText(dialog, kRebuyTopText), "Buy more chips?");
  GlobalTableList().Tick(0.5f);
  // After 0.5 s of a 60 s limit, 59.5 s are left and shown in whole seconds as 0:59.
  EXPECT_EQ(ItemText(dialog, kRebuyTimeText), "Time Limit:  0:59");
  SavePictureForPeople(dialog, "rebuy_dialog.png");
  platform::SendMessage(dialog, platform::WM_COMMAND, kRebuyOption2, 0);
  EXPECT_TRUE(platform::IsWindowEnabled(platform::GetDlgItem(dialog, platform::IDOK)));
  platform::SendMessage(dialog, platform::WM_COMMAND, platform::IDOK, 0);
  EXPECT_EQ(table->Rebuy()->Window(), nullptr);
  const auto replies = neighbours_.SentOf(PACKETTYPE_TABLEREBUYREPLY);
  ASSERT_EQ(replies.size(), 1u);
  PacketBytes expected;
  // The reply is the table number, a zero, the offer's two numbers 111 and 222 given back, and the
  // chosen option's value, 2000 for the second one.
  expected.U32(77).U32(0).U32(111).U32(222).U32(2000);
  EXPECT_EQ(replies[0].payload, expected.bytes);
}

TEST_F(TableTest, a_rebuy_offer_times_out_or_is_extended_by_the_server) {
  TableClass* table = Open(77);
  ASSERT_EQ(Deliver(PACKETTYPE_TABLESHOWREBUYWINDOW, 77, RebuyOffer(0, 2000).bytes), 0);
  PacketBytes extend;
  // A close packet with a new limit of 30000 ms keeps the window open and restarts its count at
  // 0:30.
  extend.U32(0).U32(30000);
  EXPECT_EQ(Deliver(PACKETTYPE_TABLECLOSEREBUYWINDOW, 77, extend.bytes), 0);
  EXPECT_EQ(ItemText(table->Rebuy()->Window(), kRebuyTimeText), "Time Limit:  0:30");
  GlobalTableList().Tick(29.5f);
  EXPECT_NE(table->Rebuy()->Window(), nullptr);
  // 29.5 s plus 0.6 s passes the 30 s limit: the window closes and no reply is sent.
  GlobalTableList().Tick(0.6f);
  EXPECT_EQ(table->Rebuy()->Window(), nullptr);
  EXPECT_TRUE(neighbours_.SentOf(PACKETTYPE_TABLEREBUYREPLY).empty());

  // The limit is read as signed, so 0xFFFFFFFF is -1 ms and the window closes on the first tick.
  EXPECT_EQ(Deliver(PACKETTYPE_TABLESHOWREBUYWINDOW, 77, RebuyOffer(0, 0xFFFFFFFFu).bytes), 0);  // signed: -1 ms
  GlobalTableList().Tick(0.02f);
  EXPECT_EQ(table->Rebuy()->Window(), nullptr);
  PacketBytes cut = RebuyOffer(0x3F, 1000);
  // Dropping the last two bytes cuts the final option's value short, so the offer is refused and
  // no window opens.
  cut.bytes.resize(cut.bytes.size() - 2);
  EXPECT_EQ(Deliver(PACKETTYPE_TABLESHOWREBUYWINDOW, 77, cut.bytes), 1);
  EXPECT_EQ(table->Rebuy()->Window(), nullptr);
}

TEST_F(TableTest, the_statistics_window_shows_resets_and_closes) {
  TableClass* table = Open(77);
  table->Stats()->SetTexts("Session", "12 hands", "Won:\nLost:", "3\n9", "Best:", "$40");
  table->RunCommand(TABLEBUTTON_STATISTICS);
  const platform::HWND window = table->Stats()->Window();
  ASSERT_NE(window, nullptr);
  // Without a "statswin.a" picture in the folder the window is drawn on a gray fill instead.
  EXPECT_FALSE(table->Stats()->HasPicture());  // no "statswin.a" here: the gray fill
  char caption[64] = {};
  platform::GetWindowText(window, caption, sizeof caption);
  EXPECT_STREQ(caption, "Session");
  platform::headless::RunUntilIdle();
  SavePictureForPeople(window, "stats_window.png");
  // A second press of the statistics button reuses the open window instead of making another.
  table->RunCommand(TABLEBUTTON_STATISTICS);
  EXPECT_EQ(table->Stats()->Window(), window);

  // Reset clears both value columns only, keeps the labels and the summary, and records the
  // request for the game.
  platform::SendMessage(window, platform::WM_COMMAND, kStatsResetButton, 0);
  EXPECT_EQ(table->Stats()->reset_requested, 1u);
  EXPECT_STREQ(table->Stats()->Values1(), "");
  EXPECT_STREQ(table->Stats()->Values2(), "");
  EXPECT_STREQ(table->Stats()->Labels1(), "Won:\nLost:");
  EXPECT_STREQ(table->Stats()->Summary(), "12 hands");
  platform::SendMessage(window, platform::WM_COMMAND, kStatsCloseButton, 0);
  EXPECT_FALSE(platform::IsWindow(window));
  EXPECT_EQ(table->Stats()->Window(), nullptr);
}

TEST_F(TableTest, notes_are_saved_reloaded_and_deleted) {
  TableClass* table = Open(77);
  PlayerNotes_Open(nullptr, table->Window(), "Bob.B 2");
  platform::HWND dialog = platform::FindWindow(nullptr, "Player Notes for 'Bob.B 2'");
  ASSERT_NE(dialog, nullptr);
  // Opening notes for a player whose dialog is already open brings that dialog forward; no second
  // one is made.
  PlayerNotes_Open(nullptr, table->Window(), "Bob.B 2");  // the open one comes forward
  EXPECT_EQ(platform::FindWindow(nullptr, "Player Notes for 'Bob.B 2'"), dialog);
  platform::SetDlgItemText(dialog, kNotesTextEdit, "bluffs a lot\r\nfolds to raises");
  platform::CheckDlgButton(dialog, kNotesMuteCheck, 1);
  platform::SendMessage(dialog, platform::WM_COMMAND, platform::IDOK, 0);
  EXPECT_FALSE(platform::IsWindow(dialog));
  // The file name escapes each '.' as _2E and each blank as _20, so "Bob.B 2" is saved as
  // "Bob_2EB_202.not".
  EXPECT_EQ(folder_.ReadFile("Bob_2EB_202.not"), "bluffs a lot\r\nfolds to raises");
  // Flags are looked up without regard to letter case; the checked mute box adds the blocked flag
  // to the notes flag.
  EXPECT_EQ(PlayerFlagsGet("bob.b 2"), kPlayerFlagNotes | kPlayerFlagBlocked);
  // The game is asked to refresh the player whose notes changed.
  EXPECT_EQ(RecordingGame::Alive().back()->refreshed, (std::vector<std::string>{"Bob.B 2"}));

  PlayerNotes_Open(nullptr, table->Window(), "Bob.B 2");
  dialog = platform::FindWindow(nullptr, "Player Notes for 'Bob.B 2'");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ItemText(dialog, kNotesTextEdit), "bluffs a lot\r\nfolds to raises");
  EXPECT_EQ(platform::IsDlgButtonChecked(dialog, kNotesMuteCheck), 1u);
  // Saving empty notes with mute unchecked deletes the file and clears both flags.
  platform::SetDlgItemText(dialog, kNotesTextEdit, "");
  platform::CheckDlgButton(dialog, kNotesMuteCheck, 0);
  platform::SendMessage(dialog, platform::WM_COMMAND, platform::IDOK, 0);
  EXPECT_FALSE(folder_.Exists("Bob_2EB_202.not"));
  EXPECT_EQ(PlayerFlagsGet("Bob.B 2"), 0);
}

TEST_F(TableTest, notes_kept_under_the_older_file_name_are_still_read) {
  // "a.b" under the older naming is "a_b.not".
  folder_.WriteFile("a_b.not", "old notes\n");
  PlayerNotes_Open(nullptr, main_window_, "a.b");
  const platform::HWND dialog = platform::FindWindow(nullptr, "Player Notes for 'a.b'");
  ASSERT_NE(dialog, nullptr);
  // A bare "\n" in the file is read into the edit box as "\r\n".
  EXPECT_EQ(ItemText(dialog, kNotesTextEdit), "old notes\r\n");
}

TEST(PlayerNotesFileTest, distinct_players_get_distinct_files_and_names_come_back) {
  struct Case {
    const char* player;
    const char* file;
    // '_' is escaped too (as _5F), so "a.b", "a b" and "a_b" get files of their own, while the
    // older naming maps all three to "a_b.not".
    const char* legacy;
  } const cases[] = {
      {"a.b", "a_2Eb.not", "a_b.not"},
      {"a b", "a_20b.not", "a_b.not"},
      {"a_b", "a_5Fb.not", "a_b.not"},
      {"Bob42", "Bob42.not", "Bob42.not"},
  };
  for (const Case& c : cases) {
    char file[64];
    PlayerNotes_FileName(c.player, false, file, sizeof file);
    EXPECT_STREQ(file, c.file) << c.player;
    PlayerNotes_FileName(c.player, true, file, sizeof file);
    EXPECT_STREQ(file, c.legacy) << c.player;
    char name[64];
    std::string stem(c.file);
    // The stem is the file name without its four-character ".not".
    PlayerNotes_NameFromFile(stem.substr(0, stem.size() - 4).c_str(), name, sizeof name);
    EXPECT_STREQ(name, c.player) << c.player;
  }
  char name[64];
  // A stem written under the older naming comes back as it stands.
  PlayerNotes_NameFromFile("old_name", name, sizeof name);
  EXPECT_STREQ(name, "old_name");
}

// The player's turn brings its table forward, but not over a table the player is typing in: the
// keys would go to the other table's chat or bet window.
TEST_F(TableTest, a_turn_does_not_take_the_keyboard_from_a_table_being_typed_in) {
  // The fake clock starts at 5000 ms, and its prior state is put back at the end.
  const bool was_fake = platform::IsFakeClock();
  platform::UseFakeClock(true, 5000);
  TableClass* typed_in = Open(77);
  TableClass* turn = Open(78);
  ASSERT_NE(typed_in, nullptr);
  ASSERT_NE(turn, nullptr);
  struct Case {
    const char* name;
    bool typed;
    uint32_t pause_ms;  // since the last key
    bool turn_takes_the_foreground;
  } const cases[] = {
      {"nothing typed", false, 0, true},
      {"a key just now", true, 0, false},
      {"a key 2.9 s ago", true, 2900, false},
      {"a key 3 s ago", true, 3000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (void)platform::ShowWindow(turn->Window(), platform::SW_HIDE);
    (void)platform::SetForegroundWindow(typed_in->Window());
    // A typed character in the foreground table marks the time of its last key.
    if (c.typed) (void)platform::SendMessage(typed_in->Window(), platform::WM_CHAR, '5', 0);
    // Keys within 3 s hold the turn's table back: 2900 ms still does, 3000 ms no longer does.
    platform::AdvanceFakeClock(c.pause_ms);
    turn->BringForwardForTurn();
    EXPECT_EQ(platform::GetForegroundWindow(), c.turn_takes_the_foreground ? turn->Window() : typed_in->Window());
    // The turn's table is shown in every case, whether or not it takes the foreground.
    EXPECT_TRUE(platform::IsWindowVisible(turn->Window()));
    // Ten seconds pass, so the next case starts with no recent key.
    platform::AdvanceFakeClock(10000);  // the next case starts from a pause
  }
  // Keys in the turn's own table never hold it back.
  (void)platform::SetForegroundWindow(turn->Window());
  (void)platform::SendMessage(turn->Window(), platform::WM_CHAR, '5', 0);
  (void)platform::SetForegroundWindow(typed_in->Window());
  // The last key went to the turn's own table, so the other table in the foreground does not hold
  // it back.
  turn->BringForwardForTurn();
  EXPECT_EQ(platform::GetForegroundWindow(), turn->Window());
  platform::UseFakeClock(was_fake);
}

// A table the player minimized comes back for a turn; otherwise the player's time runs out unseen.
// It takes the foreground too, unless the player is typing in another table.
TEST_F(TableTest, a_minimized_table_is_restored_when_its_game_brings_it_forward) {
  const bool was_fake = platform::IsFakeClock();
  platform::UseFakeClock(true, 5000);
  TableClass* other = Open(77);
  TableClass* turn = Open(78);
  ASSERT_NE(other, nullptr);
  ASSERT_NE(turn, nullptr);
  for (const bool typing_elsewhere : {false, true}) {
    SCOPED_TRACE(typing_elsewhere ? "typing in the other table" : "nothing typed");
    (void)platform::ShowWindow(turn->Window(), platform::SW_MINIMIZE);
    ASSERT_TRUE(platform::IsIconic(turn->Window()));
    (void)platform::SetForegroundWindow(other->Window());
    if (typing_elsewhere) (void)platform::SendMessage(other->Window(), platform::WM_CHAR, '5', 0);
    turn->BringForwardForTurn();
    platform::headless::RunUntilIdle();
    EXPECT_FALSE(platform::IsIconic(turn->Window()));
    EXPECT_TRUE(platform::IsWindowVisible(turn->Window()));
    EXPECT_EQ(platform::GetForegroundWindow(), typing_elsewhere ? other->Window() : turn->Window());
    // Ten seconds pass, so the second round's key is the only recent one.
    platform::AdvanceFakeClock(10000);  // the next case starts from a pause in typing
  }
  platform::UseFakeClock(was_fake);
}

}  // namespace
