// The demo room's dealt tables, driven without a network on the room's own fake clock: what the
// lobby lists is what deals, the lists and the player's wallet follow who sits where, and the
// turn clock acts for a player who lets it run out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cclient/base/grid_list_model.h"
#include "cclient/base/lobby_list_body.h"
#include "tests/server/dealer/blackjack/blackjack_wire.h"
#include "tests/server/dealer/pan/pan_wire.h"
#include "tests/server/dealer/guts/guts_wire.h"
#include "tests/server/dealer/chinese_poker/chinese_poker_wire.h"
#include "tests/server/dealt_tables.h"
#include "tests/server/demo_room_driver.h"
#include "tools/placeholder-art/art_headings.h"

namespace {

// Packet types, as the protocol numbers them.
constexpr uint16_t kGameListRequest = 1015;
constexpr uint16_t kGameList = 1016;
constexpr uint16_t kTableDetailRequest = 1020;
constexpr uint16_t kTableDetail = 1021;
constexpr uint16_t kJoinRequest = 2100;
constexpr uint16_t kJoinResult = 2101;
constexpr uint16_t kPlayerMessage = 2104;
constexpr uint16_t kSitRequest = 2105;
constexpr uint16_t kSitResult = 2106;
constexpr uint16_t kChat = 2107;
constexpr uint16_t kLeaveRequest = 2110;
constexpr uint16_t kBalanceRequest = 2112;
constexpr uint16_t kBalanceResponse = 2113;

using Sent = DemoSent;
constexpr auto U32At = DemoU32At;
constexpr auto U32 = DemoU32;

// One list, as the lobby reads it: the row's game (by the list it came on), table id, seat count
// and the player count text.
struct ListedTable {
  std::string code;
  uint32_t table_id;
  int seats;
  int players;
};

// The text columns each game's list carries after its four leading integer columns (the packet
// columns of the lobby's list layouts less the derived ones), and which of them is the player
// count.
struct ListShape {
  const char* code;
  int game_type;
  int texts;
  int players_text;
};
constexpr ListShape kListShapes[] = {{"HO", 1, 9, 3}, {"OM", 7, 9, 3}, {"P7", 6, 8, 3}, {"MC", 2, 7, 3},
                                     {"CP", 4, 8, 3}, {"B2", 3, 7, 3}, {"PA", 0, 7, 3}, {"BJ", 5, 7, 4}};

// Whether a game packet (table id in front) shows the player at `seat` their own cards: the first of
// the seated player's hole cards is a card (0-51).
bool DealsThePlayerCards(int game_type, int seat, uint16_t type, const std::vector<uint8_t>& payload) {
  switch (game_type) {
    case 5: {  // Black Jack action: every seat's cards are open, the player's first hand holds one
      if (type != blackjack_wire::kAction) return false;
      const auto action = blackjack_wire::DecodeAction(std::vector<uint8_t>(payload.begin() + 4, payload.end()));
      return action.has_value() && seat >= 0 && seat < blackjack_wire::kSeats &&
             !action->cards[seat][0].empty() && action->cards[seat][0][0] < 52;
    }
    case 2:  // Guts game state: the player's own first card at 84
      return type == guts_wire::kGameState && payload.size() > 4 + 84 && payload[4 + 84] < 52;
    case 4:  // Chinese Poker deal: the player's own thirteen cards from offset 11
      return type == chinese_poker_wire::kBuildHandState && payload.size() == 4 + 44 && payload[4 + 11] < 52;
    case 1:  // Hold'em game state: hand, round, ten status bytes, ten seat flags, the board's state
      return type == 2402 && payload.size() > 4 + 29 && static_cast<int8_t>(payload[4 + 29]) >= 0;
    case 7:  // Omaha game state: Hold'em's, with ten sit-out flags before the four hole cards
      return type == 2502 && payload.size() > 4 + 39 && static_cast<int8_t>(payload[4 + 39]) >= 0;
    case 0: {  // Pan game state: the player's own hand, when it holds cards
      if (type != pan_wire::kGameState) return false;
      const auto view = pan_wire::ReadLocalView(std::vector<uint8_t>(payload.begin() + 4, payload.end()));
      return view.has_value() && view->hand.has_value() && !view->hand->empty();
    }
    case 6:  // Stud game state: the seat's seven cards from 66 on, its first hole card a card
      return type == 2902 && seat >= 0 && seat < 8 && payload.size() == 4 + 204 && payload[4 + 66 + 7 * seat] < 52;
    case 3:  // Big 2 game state: hand, round, dealer, four counts, then the player's own cards
      return type == 2600 && payload.size() > 4 + 13 && payload[4 + 13] < 52;
    default:
      ADD_FAILURE() << "no way to see the player's cards at a table of game " << game_type;
      return false;
  }
}

class DemoDealerTest : public DemoRoomDriver {
 protected:
  std::vector<ListedTable> Listed(int connection) {
    std::vector<ListedTable> tables;
    for (const ListShape& shape : kListShapes) {
      const size_t from = sent_.size();
      std::vector<uint8_t> code(4, 0);
      std::memcpy(code.data(), shape.code, 2);
      Deliver(connection, kGameListRequest, code);
      const auto lists = SentOf(connection, kGameList, from);
      EXPECT_EQ(lists.size(), 1u) << shape.code;
      if (lists.size() != 1) continue;
      for (const std::vector<std::string>& row : DemoListRows(lists[0], {1, 4, 1, 1}, shape.texts)) {
        tables.push_back({shape.code, U32At(std::vector<uint8_t>(row[1].begin(), row[1].end()), 0), row[2][0],
                          std::stoi(row[4 + shape.players_text])});
      }
    }
    return tables;
  }

  // Joins `table_id`; returns the join result (empty when none came).
  std::vector<uint8_t> Join(int connection, uint32_t table_id) {
    const size_t from = sent_.size();
    Deliver(connection, kJoinRequest, U32(table_id));
    const auto results = SentOf(connection, kJoinResult, from);
    return results.empty() ? std::vector<uint8_t>() : results[0];
  }
  uint8_t Sit(int connection, uint32_t table_id, uint8_t seat, uint32_t cents) {
    const size_t from = sent_.size();
    std::vector<uint8_t> request = U32(table_id);
    request.push_back(seat);
    for (uint8_t byte : U32(cents)) request.push_back(byte);
    Deliver(connection, kSitRequest, request);
    seat_at_[table_id] = seat;
    const auto results = SentOf(connection, kSitResult, from);
    return results.size() == 1 && results[0].size() == 5 ? results[0][4] : 0xFF;
  }
  // Posts every blind the player was asked for since `from` and has not posted yet: a Hold'em or
  // Omaha game state whose next player is the player, offering post small (bit 7) or post big
  // (bit 8). The action goes back with the state's hand and round numbers. Where a Black Jack
  // dealer opens its betting, bets the smallest bet; where a Guts dealer asks the ante, posts it;
  // where a Big 2 dealer waits before a hand (2607), says ready (2603); a Chinese Poker table's
  // pre-game state is answered with ready.
  void PostBlindsAsked(size_t from) {
    for (size_t i = std::max(from, blinds_seen_); i < sent_.size(); ++i) {
      const Sent sent = sent_[i];
      if (sent.type == 2607 && sent.payload.size() >= 4) {
        Deliver(1, 2603, U32(U32At(sent.payload, 0)));
        continue;
      }
      if (sent.type == blackjack_wire::kPlayerStatus && sent.payload.size() > 4) {
        const auto status =
            blackjack_wire::DecodePlayerStatus(std::vector<uint8_t>(sent.payload.begin() + 4, sent.payload.end()));
        if (!status.has_value() || !status->new_game) continue;
        const uint32_t table_id = U32At(sent.payload, 0);
        std::vector<uint8_t> bet = U32(table_id);
        const std::vector<uint8_t> tail = blackjack_wire::EncodeClient(
            {blackjack_wire::kDeal, status->hand, std::min(status->limit_1, status->limit_2), 0});
        bet.insert(bet.end(), tail.begin(), tail.end());
        Deliver(1, blackjack_wire::kDeal, bet);
        continue;
      }
      if (sent.type == pan_wire::kGameState && sent.payload.size() > 4) {
        // A Pan table asks for the ante with the post move.
        const auto view = pan_wire::ReadLocalView(std::vector<uint8_t>(sent.payload.begin() + 4, sent.payload.end()));
        if (view.has_value() && view->mask.has_value() && (*view->mask & 0x1) != 0) {
          Deliver(1, pan_wire::kPost, U32(U32At(sent.payload, 0)));
        }
        continue;
      }
      if (sent.type == 2915 && sent.payload.size() == 4 + 98 && sent.payload[4 + 88] != 0) {
        // A Stud table asks for the ante: the player antes.
        std::vector<uint8_t> ante = U32(U32At(sent.payload, 0));
        for (uint8_t byte : {0, 0, 0, 0, 1, 0}) ante.push_back(byte);
        Deliver(1, 2910, ante);
        continue;
      }
      if (sent.type == guts_wire::kPregameState && sent.payload.size() == 4 + 147) {
        // A Guts table asking the player's ante: it is posted.
        const uint32_t table_id = U32At(sent.payload, 0);
        const int seat = seat_at_[table_id];
        if (seat < 0 || seat >= guts_wire::kSeats || sent.payload[4 + 65 + seat] != 1) continue;
        std::vector<uint8_t> ante = U32(table_id);
        ante.push_back(guts_wire::kPostAnte);
        ante.push_back(0);
        Deliver(1, guts_wire::kAnteChoice, ante);
        continue;
      }
      if (sent.type == chinese_poker_wire::kPreGameState && sent.payload.size() >= 4) {
        // A Chinese Poker table deals a seated player once they say ready.
        Deliver(1, chinese_poker_wire::kDealReady, U32(U32At(sent.payload, 0)));
        continue;
      }
      const bool omaha = sent.type == 2502;
      const size_t tail = 4 + (omaha ? 149 : 137);  // the previous player, then the next at + 10
      if ((sent.type != 2402 && !omaha) || sent.payload.size() < tail + 15) continue;
      const uint8_t next = sent.payload[tail + 10];
      const uint32_t mask = U32At(sent.payload, tail + 11);
      const uint32_t table_id = U32At(sent.payload, 0);
      if (next != seat_at_[table_id] || (mask & (3u << 7)) == 0) continue;
      std::vector<uint8_t> action = U32(table_id);
      for (size_t at = 4; at < 12; ++at) action.push_back(sent.payload[at]);  // hand and round
      action.push_back((mask & (1u << 7)) != 0 ? 8 : 9);
      for (int b = 0; b < 5; ++b) action.push_back(0);  // amount, then the closing zero
      Deliver(1, omaha ? 2501 : 2401, action);
    }
    blinds_seen_ = sent_.size();
  }
  size_t blinds_seen_ = 0;
  std::map<uint32_t, int> seat_at_;  // the player's seat by table, as Sit took it
};

// A join result's seats (table id first): seat count at 4 + 93, players at 4 + 95, then 52-byte
// seat records whose first byte is the seat.
struct JoinedTable {
  uint32_t minimum;
  int seats;
  std::set<int> taken;
};
JoinedTable ReadJoin(const std::vector<uint8_t>& join) {
  JoinedTable table{U32At(join, 4 + 81), join[4 + 93], {}};
  for (int i = 0; i < join[4 + 95]; ++i) table.taken.insert(join[4 + 96 + 52 * i]);
  return table;
}

// What a list heading's words name, and so what the cells under it must be.
enum class Shows {
  kName,     // the table's name
  kStake,    // one of the table's stakes texts (the smallest and largest bet, the stake a point)
  kLimit,    // the list's limit column, which the lobby draws as its own word
  kPlayers,  // the list's players column: who sits there
  kCount,    // a whole number
  kAmount,   // money that is not the stake: an average pot or win
  kPercent,  // a whole number and "%"
  kWord,     // a word, such as the table's type
};

// The stem of each game list's heading (ids 9 to 22, as the lobby places them).
const char* HeadingStem(int32_t heading) {
  static const char* const kStems[] = {"s_tabl", "s_stak", "s_gtbl", "s_lmit", "s_plrs", "s_wait", "s_avpt",
                                       "s_flop", "s_mnbt", "s_type", "s_dlpt", "s_avwn", "s_dlkd", "s_mxbt"};
  return heading >= 9 && heading <= 22 ? kStems[heading - 9] : "";
}

// The words of a heading's pictures, as the placeholder art draws them.
std::string HeadingWords(int32_t heading) {
  for (const art::ListHeading& h : art::kListHeadings) {
    if (std::string(h.stem) == HeadingStem(heading)) return h.caption;
  }
  return "";
}

// What a heading of these words shows; false for words this test does not know (a heading whose
// words name nothing a list shows).
bool WhatWordsName(const std::string& words, Shows* shows) {
  static const std::map<std::string, Shows> kNamed = {
      {"Table", Shows::kName},          {"Stakes", Shows::kStake},        {"Min Bet", Shows::kStake},
      {"Max Bet", Shows::kStake},       {"$ / Point", Shows::kStake},     {"$ / Kondition", Shows::kStake},
      {"Limit", Shows::kLimit},         {"Plrs", Shows::kPlayers},        {"Wait", Shows::kCount},
      {"Avg Pot", Shows::kAmount},      {"Avg Win", Shows::kAmount},      {"Flop", Shows::kPercent},
      {"Type", Shows::kWord}};
  const auto found = kNamed.find(words);
  if (found == kNamed.end()) return false;
  *shows = found->second;
  return true;
}

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Each list's rows read by the client's own parser and layout of its list kind (the derived
// columns made as the lobby makes them), and every shown cell checked against the words of the
// heading over it.
TEST_F(DemoDealerTest, every_list_shows_under_each_heading_what_its_words_name) {
  SignIn(1, "alice");
  const struct {
    const char* code;
    int32_t kind;
  } lists[] = {{"HO", 0}, {"OM", 1}, {"P7", 2}, {"MC", 3}, {"CP", 4}, {"B2", 5}, {"PA", 6}, {"BJ", 7}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.code);
    const size_t from = sent_.size();
    std::vector<uint8_t> code(4, 0);
    std::memcpy(code.data(), list.code, 2);
    Deliver(1, kGameListRequest, code);
    const auto packets = SentOf(1, kGameList, from);
    ASSERT_EQ(packets.size(), 1u);
    std::vector<uint8_t> body;
    uint32_t body_length = 0;
    ASSERT_EQ(LobbyList_Unpack(packets[0].data(), static_cast<uint32_t>(packets[0].size()), &body, &body_length), 0);
    ASSERT_GE(body_length, 4u);
    uint32_t rows_offset = 0;
    uint32_t row_count = 0;
    ASSERT_TRUE(LobbyList_ReadRowsStart(body.data() + 4, body_length - 4, &rows_offset, &row_count));
    const ListLayout& layout = LobbyList_Layout(list.kind);
    GridListModel model;
    const uint32_t parsed = model.SetRows(body.data() + 4 + rows_offset, body_length - 4 - rows_offset, row_count,
                                          static_cast<uint32_t>(layout.columns), layout.types, list.kind,
                                          layout.name_column, layout.players_column, layout.limit_column,
                                          layout.real_money_column, -1, 1, false);
    ASSERT_EQ(parsed, row_count);
    ASSERT_GT(model.GetRowCount(), 0);
    for (int32_t row = 0; row < model.GetRowCount(); ++row) {
      const demo::DealtTable* table = demo::FindDealtTable(model.GetValue(row, 1));
      ASSERT_NE(table, nullptr) << "a listed table the room does not deal";
      std::vector<std::string> stakes = table->list_stakes;
      stakes.push_back(table->stakes_text);
      const size_t blank = table->stakes_text.find(' ');
      if (blank != std::string::npos) stakes.push_back(table->stakes_text.substr(blank + 1));
      for (int32_t i = 0; i < layout.shown; ++i) {
        const int32_t column = layout.shown_column[i];
        const std::string cell = model.GetCell(row, column);
        const std::string words = HeadingWords(layout.shown_heading[i]);
        SCOPED_TRACE(table->name + ": \"" + cell + "\" under \"" + words + "\"");
        Shows shows = Shows::kWord;
        if (!WhatWordsName(words, &shows)) {
          ADD_FAILURE() << "the heading's words name nothing the list shows";
          continue;
        }
        const bool is_stake = std::find(stakes.begin(), stakes.end(), cell) != stakes.end();
        switch (shows) {
          case Shows::kName: EXPECT_EQ(cell, table->name); break;
          case Shows::kStake: EXPECT_TRUE(is_stake); break;
          case Shows::kLimit: EXPECT_EQ(column, layout.limit_column); break;
          case Shows::kPlayers:
            EXPECT_EQ(column, layout.players_column);
            EXPECT_TRUE(AllDigits(cell));
            break;
          case Shows::kCount: EXPECT_TRUE(AllDigits(cell)); break;
          case Shows::kAmount: EXPECT_TRUE(cell.size() > 1 && cell[0] == '$' && !is_stake); break;
          case Shows::kPercent:
            EXPECT_TRUE(cell.size() > 1 && cell.back() == '%' && AllDigits(cell.substr(0, cell.size() - 1)));
            break;
          case Shows::kWord:
            EXPECT_TRUE(!cell.empty() && std::isalpha(static_cast<unsigned char>(cell[0])) != 0);
            break;
        }
      }
    }
  }
}

// Four tables at a time, as the client opens them: each sits the player and deals them a hand
// (a player who is to post a blind posts it).
TEST_F(DemoDealerTest, every_listed_table_deals_a_hand_to_a_seated_player) {
  SignIn(1, "alice");
  const std::vector<ListedTable> listed = Listed(1);
  ASSERT_GE(listed.size(), 20u);
  // Every table of the registry is on one of the lists read above, so a game whose list is not
  // read here (and whose tables would go untried) fails instead of passing unseen.
  std::set<uint32_t> listed_ids;
  for (const ListedTable& table : listed) listed_ids.insert(table.table_id);
  for (const demo::DealtTable& table : demo::DealtTables()) {
    EXPECT_EQ(listed_ids.count(table.table_id), 1u)
        << table.name << " (list " << table.list_code << ") is in the registry but on no list read here";
  }
  for (size_t first = 0; first < listed.size(); first += 4) {
    std::map<uint32_t, int> game_of;  // table id to game type, of this group
    const size_t group_from = sent_.size();  // a dealer may ask for the player's word as they sit
    for (size_t i = first; i < listed.size() && i < first + 4; ++i) {
      const ListedTable& table = listed[i];
      SCOPED_TRACE(table.table_id);
      const std::vector<uint8_t> join = Join(1, table.table_id);
      ASSERT_GT(join.size(), 4u + 96) << "a listed table answers its join";
      ASSERT_EQ(join[4], 0) << "joined";
      const JoinedTable joined = ReadJoin(join);
      EXPECT_EQ(joined.seats, table.seats) << "the list and the table agree on the seats";
      EXPECT_EQ(static_cast<int>(joined.taken.size()), table.players) << "and on who sits there";
      int seat = 0;
      while (joined.taken.count(seat) != 0) ++seat;
      ASSERT_LT(seat, joined.seats) << "a listed table has a free seat";
      ASSERT_EQ(Sit(1, table.table_id, static_cast<uint8_t>(seat), joined.minimum), 0) << "seated";
      for (const ListShape& shape : kListShapes) {
        if (table.code == shape.code) game_of[table.table_id] = shape.game_type;
      }
    }
    const size_t from = sent_.size();
    std::set<uint32_t> dealt;
    const auto all_dealt = [&] {
      for (size_t i = from; i < sent_.size(); ++i) {
        const Sent& sent = sent_[i];
        if (sent.payload.size() < 4) continue;
        const uint32_t table_id = U32At(sent.payload, 0);
        const auto game = game_of.find(table_id);
        if (game != game_of.end() && DealsThePlayerCards(game->second, seat_at_[table_id], sent.type, sent.payload)) {
          dealt.insert(table_id);
        }
      }
      return dealt.size() == game_of.size();
    };
    EXPECT_TRUE(RunFor(5 * 60 * 1000, [&] {
      PostBlindsAsked(group_from);
      return all_dealt();
    })) << dealt.size() << " of " << game_of.size() << " tables from " << listed[first].table_id << " dealt";
    for (const auto& [table_id, game] : game_of) Deliver(1, kLeaveRequest, U32(table_id));
  }
}

// The lobby's lists and details, and the player's balance, follow the player from table to table.
TEST_F(DemoDealerTest, the_lobby_follows_who_sits_where_and_the_wallet_follows_buy_ins) {
  SignIn(1, "alice");
  const uint32_t start = RealBalance(1);
  ASSERT_GT(start, 5000u);
  const ListedTable before = Listed(1).front();
  const std::vector<uint8_t> join = Join(1, before.table_id);
  const JoinedTable joined = ReadJoin(join);
  int seat = 0;
  while (joined.taken.count(seat) != 0) ++seat;

  // The buy-in dialog's balance is the wallet's.
  size_t from = sent_.size();
  Deliver(1, kBalanceRequest, U32(before.table_id));
  ASSERT_EQ(SentOf(1, kBalanceResponse, from).size(), 1u);
  EXPECT_EQ(U32At(SentOf(1, kBalanceResponse, from)[0], 5), start);

  ASSERT_EQ(Sit(1, before.table_id, static_cast<uint8_t>(seat), joined.minimum), 0);
  EXPECT_EQ(RealBalance(1), start - joined.minimum);
  EXPECT_EQ(Listed(1).front().players, before.players + 1);
  from = sent_.size();
  Deliver(1, kTableDetailRequest, U32(before.table_id));
  const auto details = SentOf(1, kTableDetail, from);
  ASSERT_EQ(details.size(), 1u);
  // Table id, player count, then 32-byte names: the player is the last.
  ASSERT_EQ(U32At(details[0], 4), static_cast<uint32_t>(before.players + 1));
  EXPECT_STREQ(reinterpret_cast<const char*>(&details[0][8 + 32 * before.players]), "alice");

  // Another player's lobby counts alice too; leaving gives the chips back to the wallet.
  SignIn(2, "bob");
  EXPECT_EQ(Listed(2).front().players, before.players + 1);
  Deliver(1, kLeaveRequest, U32(before.table_id));
  EXPECT_EQ(RealBalance(1), start);
  EXPECT_EQ(Listed(2).front().players, before.players);

  // So does a connection that ends while the player sits.
  Join(1, before.table_id);
  ASSERT_EQ(Sit(1, before.table_id, static_cast<uint8_t>(seat), joined.minimum), 0);
  room_->CloseConnection(Sink(), 1);
  SignIn(1, "Alice");
  EXPECT_EQ(RealBalance(1), start) << "the wallet is the name's, in any letter case";
}

TEST_F(DemoDealerTest, a_seat_is_refused_when_taken_or_beyond_the_table_or_the_money_is_wrong) {
  SignIn(1, "alice");
  const ListedTable table = Listed(1).front();
  const JoinedTable joined = ReadJoin(Join(1, table.table_id));
  int free_seat = 0;
  while (joined.taken.count(free_seat) != 0) ++free_seat;
  const int taken = *joined.taken.begin();
  const uint32_t wallet = RealBalance(1);
  const struct {
    const char* name;
    int seat;
    uint32_t cents;
    uint8_t result;
  } rows[] = {
      {"a robot's seat", taken, joined.minimum, 1},
      {"beyond the table's seats", joined.seats, joined.minimum, 1},
      {"below the minimum buy-in", free_seat, joined.minimum - 1, 2},
      {"more than the wallet holds", free_seat, wallet + 1, 2},
      {"a free seat", free_seat, joined.minimum, 0},
      {"a second seat for the same player", free_seat == 0 ? 9 : 0, joined.minimum, 1},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Sit(1, table.table_id, static_cast<uint8_t>(row.seat), row.cents), row.result) << row.name;
  }
  EXPECT_EQ(RealBalance(1), wallet - joined.minimum) << "only the seat taken cost money";
}

// Whoever sits at a listed table is counted in its list row, as the table's own seats show them:
// a connection that never signed in has no account and gets no seat; a signed-in player does and
// counts (Blackjack Ace here, two robots and five seats).
TEST_F(DemoDealerTest, the_list_counts_every_seated_player_as_the_table_does) {
  constexpr uint32_t kBlackjackAce = 5001;
  const auto listed_players = [&](int connection) {
    for (const ListedTable& table : Listed(connection)) {
      if (table.table_id == kBlackjackAce) return table.players;
    }
    return -1;
  };
  const auto seated_at_join = [&](int connection) {
    return static_cast<int>(ReadJoin(Join(connection, kBlackjackAce)).taken.size());
  };
  const int robots = listed_players(2);
  ASSERT_EQ(robots, 2);
  const JoinedTable joined = ReadJoin(Join(2, kBlackjackAce));
  int seat = 0;
  while (joined.taken.count(seat) != 0) ++seat;
  EXPECT_NE(Sit(2, kBlackjackAce, static_cast<uint8_t>(seat), joined.minimum), 0) << "nobody signed in";
  EXPECT_EQ(seated_at_join(2), listed_players(2));

  SignIn(1, "alice");
  ASSERT_EQ(ReadJoin(Join(1, kBlackjackAce)).taken.size(), 2u);
  ASSERT_EQ(Sit(1, kBlackjackAce, static_cast<uint8_t>(seat), joined.minimum), 0);
  EXPECT_EQ(seated_at_join(1), robots + 1);
  EXPECT_EQ(listed_players(1), robots + 1);
  EXPECT_EQ(listed_players(2), robots + 1);
}

// Chat at a dealt table comes back under the player's own name.
TEST_F(DemoDealerTest, chat_at_a_dealt_table_shows_under_the_players_name) {
  SignIn(1, "alice");
  const ListedTable table = Listed(1).front();
  Join(1, table.table_id);
  const size_t from = sent_.size();
  std::vector<uint8_t> chat = U32(table.table_id);
  for (char c : std::string("good luck")) chat.push_back(static_cast<uint8_t>(c));
  chat.push_back(0);
  Deliver(1, kChat, chat);
  const auto messages = SentOf(1, kPlayerMessage, from);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(&messages[0][4]), "alice>good luck");
}

// A player who lets the turn's clock run out is acted for once the table's clock and a few
// seconds of grace have passed, not before.
TEST_F(DemoDealerTest, the_turn_clock_acts_for_a_player_only_after_it_runs_out) {
  SignIn(1, "alice");
  const uint32_t aberdeen = 1001;  // Hold'em, a 20-second clock
  const JoinedTable joined = ReadJoin(Join(1, aberdeen));
  int seat = 0;
  while (joined.taken.count(seat) != 0) ++seat;
  ASSERT_EQ(Sit(1, aberdeen, static_cast<uint8_t>(seat), joined.minimum), 0);
  // The player's turn: a game state (table id first) whose next player (at 4 + 147) is the player.
  const auto turn_of = [&](const std::vector<uint8_t>& state) { return state.size() > 4 + 147 ? state[4 + 147] : 255; };
  ASSERT_TRUE(RunFor(5 * 60 * 1000, [&] {
    const auto states = SentOf(1, 2402);
    return !states.empty() && turn_of(states.back()) == seat;
  }));
  const size_t states = SentOf(1, 2402).size();
  // Still the player's turn just before the clock and its grace are out (ticks come 100 ms apart,
  // so the turn began up to 100 ms before it was seen).
  RunFor(24800, [] { return false; });
  EXPECT_EQ(SentOf(1, 2402).size(), states);
  RunFor(400, [] { return false; });
  const auto after = SentOf(1, 2402);
  ASSERT_GT(after.size(), states) << "acted for";
  EXPECT_EQ(after[states][4 + 137], seat) << "the move reported is the player's";
}

}  // namespace
