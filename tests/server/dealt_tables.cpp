#include "tests/server/dealt_tables.h"

#include <cstdlib>
#include <utility>

#include "tests/server/dealer/big2/big2_dealer.h"
#include "tests/server/dealer/blackjack/blackjack_dealer.h"
#include "tests/server/dealer/guts/guts_dealer.h"
#include "tests/server/dealer/chinese_poker/chinese_poker_dealer.h"
#include "tests/server/dealer/dealer.h"
#include "tests/server/dealer/stud/stud_dealer.h"
#include "tests/server/dealer/pan/pan_dealer.h"

namespace demo {

namespace {

struct RobotInBlinds {
  uint8_t seat;
  const char* name;
  uint32_t big_blinds;  // chips, in big blinds of the table
};

// Cents of a money text such as "$0.50" or "$2".
uint32_t CentsOf(const std::string& text) {
  const size_t dollar = text.find('$');
  if (dollar == std::string::npos) return 0;
  return static_cast<uint32_t>(std::strtod(text.c_str() + dollar + 1, nullptr) * 100.0 + 0.5);
}

// A Hold'em or Omaha table whose blinds come from its stakes text, so the two never disagree:
// "$1/$2" is a fixed limit of $1 and $2 bets with blinds of $0.50 and $1, "N/L $1/$2" (or "P/L")
// has blinds of $1 and $2. The buy-in runs from 20 to 200 big blinds.
DealtTable RingGame(uint32_t table_id, const char* name, int game_type, const char* stakes_text, int seats,
                    bool real_money, std::initializer_list<RobotInBlinds> robots,
                    std::vector<std::string> list_figures) {
  DealtTable table;
  table.table_id = table_id;
  table.name = name;
  table.game_type = game_type;
  table.list_code = game_type == kOmaha ? "OM" : "HO";
  table.stakes_text = stakes_text;
  table.real_money = real_money;
  table.seats = seats;
  const std::string text = stakes_text;
  const size_t slash = text.find('/', text.find('$'));
  const uint32_t low = CentsOf(text.substr(0, slash));
  const uint32_t high = CentsOf(text.substr(slash + 1));
  if (text.rfind("N/L", 0) == 0 || text.rfind("P/L", 0) == 0) {
    table.stakes = {low, high, 0, text[0] == 'N' ? dealer::Limit::kNoLimit : dealer::Limit::kPotLimit};
  } else {
    table.stakes = {low / 2, low, 0, dealer::Limit::kFixed};
  }
  table.minimum_buy_in = 20 * table.stakes.big_cents;
  table.maximum_buy_in = 200 * table.stakes.big_cents;
  for (const RobotInBlinds& robot : robots) {
    table.robots.push_back({robot.seat, robot.name, robot.big_blinds * table.stakes.big_cents});
  }
  table.make = game_type == kOmaha ? dealer::MakeOmahaTableDealer : dealer::MakeHoldemTableDealer;
  table.list_figures = std::move(list_figures);
  return table;
}

// A play money Black Jack table of five seats betting from `low` to `high` cents (the stakes' small
// and big cents, as the Black Jack dealer reads them); the client's lobby lists Black Jack under
// play money only. Its list shows the two bets and, after the player count, the waiting count and
// the average bet.
DealtTable BlackJackTable(uint32_t table_id, const char* name, uint32_t low, uint32_t high,
                          std::vector<Robot> robots, std::vector<std::string> list_figures) {
  const auto money = [](uint32_t cents) {
    return cents % 100 == 0 ? "$" + std::to_string(cents / 100) : "$" + std::to_string(cents / 100.0).substr(0, 4);
  };
  DealtTable table;
  table.table_id = table_id;
  table.name = name;
  table.game_type = kBlackJack;
  table.list_code = "BJ";
  table.stakes_text = money(low) + "-" + money(high);
  table.real_money = false;
  table.seats = 5;
  table.stakes = {low, high, 0, dealer::Limit::kFixed};
  table.minimum_buy_in = 20 * low;
  table.maximum_buy_in = 5 * high;
  table.robots = std::move(robots);
  table.make = blackjack::MakeBlackJackTableDealer;
  table.list_figures = std::move(list_figures);
  table.list_stakes = {money(low), money(high)};
  return table;
}

// A Seven Card Stud table of eight seats at a fixed limit: "$1/$2" bets $1 on third and fourth
// street and $2 later, with an ante of a quarter of the small bet. Its list shows, after the
// player count, the average pot, the players who see fourth street, hands per hour and waiting.
DealtTable StudTable(uint32_t table_id, const char* name, const char* stakes_text, uint32_t small_bet,
                     bool real_money, std::vector<Robot> robots, std::vector<std::string> list_figures) {
  DealtTable table;
  table.table_id = table_id;
  table.name = name;
  table.game_type = kSevenCardStud;
  table.list_code = "P7";
  table.stakes_text = stakes_text;
  table.real_money = real_money;
  table.seats = 8;
  table.stakes = {small_bet, 2 * small_bet, small_bet / 4, dealer::Limit::kFixed};
  table.minimum_buy_in = 20 * small_bet;
  table.maximum_buy_in = 200 * small_bet;
  table.robots = std::move(robots);
  table.make = stud::MakeStudTableDealer;
  table.list_figures = std::move(list_figures);
  return table;
}

// A play money Pan table of seven seats whose kondition (and ante) is `kondition` cents. Its list
// shows the kondition and, after the player count, the waiting count, hands per hour (not shown)
// and the average win.
DealtTable PanTable(uint32_t table_id, const char* name, uint32_t kondition, std::vector<Robot> robots,
                    std::vector<std::string> list_figures) {
  DealtTable table;
  table.table_id = table_id;
  table.name = name;
  table.game_type = kPan;
  table.list_code = "PA";
  table.stakes_text = kondition % 100 == 0 ? "$" + std::to_string(kondition / 100)
                                           : "$" + std::to_string(kondition / 100) + "." +
                                                 (kondition % 100 < 10 ? "0" : "") + std::to_string(kondition % 100);
  table.real_money = false;
  table.seats = 7;
  table.stakes = {0, 0, kondition, dealer::Limit::kFixed};
  table.minimum_buy_in = 40 * kondition;
  table.maximum_buy_in = 400 * kondition;
  table.robots = std::move(robots);
  table.make = pan::MakePanTableDealer;
  table.list_figures = std::move(list_figures);
  // A turn of plucking, melding and discarding takes longer than a bet.
  table.turn_seconds = 45;
  return table;
}

// A Guts table of ten seats with an ante of `ante` cents (the stakes' ante cents, as the Guts dealer
// reads them). Its list carries, after the player count, the waiting count, the hands per hour
// (not shown) and the average pot.
DealtTable GutsTable(uint32_t table_id, const char* name, uint32_t ante, bool real_money, std::vector<Robot> robots,
                     std::vector<std::string> list_figures) {
  DealtTable table;
  table.table_id = table_id;
  table.name = name;
  table.game_type = kGuts;
  table.list_code = "MC";
  table.stakes_text = ante % 100 == 0 ? "$" + std::to_string(ante / 100) + " Ante"
                                      : "$" + std::to_string(ante / 100.0).substr(0, 4) + " Ante";
  table.real_money = real_money;
  table.seats = 10;
  table.stakes = {0, 0, ante, dealer::Limit::kFixed};
  table.minimum_buy_in = 20 * ante;
  table.maximum_buy_in = 200 * ante;
  table.robots = std::move(robots);
  table.make = guts::MakeGutsTableDealer;
  table.list_figures = std::move(list_figures);
  return table;
}

std::vector<DealtTable> GutsTables() {
  return {
      GutsTable(3001, "Guts Anvil", 100, true, {{0, "Ann", 5000}, {4, "Bertie", 4000}, {7, "Cleo", 6000}},
                {"0", "70", "$4"}),
      GutsTable(3002, "Guts Bellows", 500, false, {{1, "Esme", 20000}, {5, "Farid", 15000}}, {"0", "66", "$18"}),
  };
}

// The Pan tables, a block of their own.
std::vector<DealtTable> PanTables() {
  return {
      PanTable(7001, "Pan Monterey", 25, {{0, "Dora", 5000}, {3, "Hal", 4000}, {5, "Kit", 6000}},
               {"0", "40", "$4"}),
      PanTable(7002, "Pan Sonora", 100, {{1, "Vera", 20000}, {4, "Wes", 15000}}, {"0", "35", "$12"}),
  };
}

// A four-seat Big 2 table paying `cents_per_card` for each card left in a loser's hand (the stakes'
// ante cents, as the Big 2 dealer reads them). With `ante` the table asks for an ante instead of a
// ready (the join result's option bit 0). Its list carries, after the player count, the waiting
// count, hands per hour (not shown) and the average win.
DealtTable Big2Table(uint32_t table_id, const char* name, uint32_t cents_per_card, bool real_money, bool ante,
                     std::vector<Robot> robots, std::vector<std::string> list_figures) {
  DealtTable table;
  table.table_id = table_id;
  table.name = name;
  table.game_type = kBig2;
  table.list_code = "B2";
  table.stakes_text = "$" + std::to_string(cents_per_card / 100) + "." +
                      (cents_per_card % 100 < 10 ? "0" : "") + std::to_string(cents_per_card % 100) + " a card";
  table.real_money = real_money;
  table.seats = 4;
  table.stakes = {0, 0, cents_per_card, dealer::Limit::kFixed};
  table.minimum_buy_in = 40 * cents_per_card;
  table.maximum_buy_in = 400 * cents_per_card;
  table.robots = std::move(robots);
  table.make = big2::MakeBig2TableDealer;
  table.list_figures = std::move(list_figures);
  table.table_flags = ante ? 1u : 0u;
  return table;
}

// The Big 2 tables, on the "B2" list.
std::vector<DealtTable> Big2Tables() {
  return {
      Big2Table(8001, "Big 2 Lantern", 25, true, false, {{0, "Mei", 4000}, {2, "Jun", 6000}, {3, "Lin", 5000}},
                {"0", "60", "$3"}),
      Big2Table(8002, "Big 2 Dragon", 100, false, true, {{1, "Tao", 20000}, {3, "Bao", 15000}}, {"0", "48", "$12"}),
  };
}

// A four-seat Chinese Poker table played for `unit_cents` a point (the list's and the title's
// stakes text), with a buy-in of 20 to 200 points. Its list shows, after the player count, the
// waiting count, an unshown column, the average win and the table's type.
DealtTable ChinesePokerTable(uint32_t table_id, const char* name, const char* stakes_text, uint32_t unit_cents,
                             bool real_money, std::vector<Robot> robots, std::vector<std::string> list_figures) {
  DealtTable table;
  table.table_id = table_id;
  table.name = name;
  table.game_type = kChinesePoker;
  table.list_code = "CP";
  table.stakes_text = stakes_text;
  table.real_money = real_money;
  table.seats = 4;
  table.stakes = {0, 0, unit_cents, dealer::Limit::kFixed};
  table.minimum_buy_in = 20 * unit_cents;
  table.maximum_buy_in = 200 * unit_cents;
  table.robots = std::move(robots);
  table.make = chinese_poker::MakeChinesePokerTableDealer;
  table.list_figures = std::move(list_figures);
  // Thirteen cards take a while to lay out; the same clock asks for the next hand's ready.
  table.turn_seconds = 60;
  return table;
}

std::vector<DealtTable> MakeChinesePokerTables() {
  return {
      ChinesePokerTable(4001, "Canton", "$1", 100, true, {{0, "Lin", 8000}, {2, "Mei", 12000}},
                        {"0", "0", "$4", "Open"}),
      ChinesePokerTable(4002, "Macau", "$.25", 25, true, {{1, "Bo", 3000}, {3, "Jun", 2500}},
                        {"0", "0", "$1", "Open"}),
      ChinesePokerTable(4003, "Harbin", "$5", 500, false, {{0, "Tao", 60000}, {1, "Yan", 45000}, {2, "Qiu", 80000}},
                        {"0", "0", "$22", "Open"}),
  };
}

std::vector<DealtTable> MakeDealtTables() {
  // The list's figures after the player count: waiting, hands per hour (not shown), average pot,
  // players per flop, and a column the list does not show.
  std::vector<DealtTable> tables = {
      RingGame(1001, "Aberdeen", kHoldem, "$1/$2", 10, true, {{1, "Dora", 150}, {6, "Hal", 88}, {8, "Kit", 120}},
               {"0", "64", "$18", "32%", "0"}),
      RingGame(1002, "Bristol", kHoldem, "$2/$4", 10, true,
               {{0, "Ann", 90}, {3, "Bertie", 140}, {5, "Cleo", 75}, {8, "Dmitri", 110}},
               {"0", "58", "$41", "28%", "0"}),
      RingGame(1003, "Cardiff", kHoldem, "N/L $0.50/$1", 6, true,
               {{0, "Esme", 100}, {2, "Farid", 160}, {4, "Greta", 85}}, {"0", "71", "$36", "24%", "0"}),
      RingGame(1004, "Dundee", kHoldem, "$5/$10", 10, true, {{2, "Hamish", 80}, {5, "Ines", 120}, {7, "Jonas", 95}},
               {"0", "52", "$120", "21%", "0"}),
      RingGame(1005, "Exeter", kHoldem, "$10/$20", 10, true,
               {{0, "Kofi", 60}, {2, "Lena", 140}, {4, "Marek", 90}, {6, "Nadia", 110}, {8, "Otto", 75}},
               {"0", "49", "$310", "27%", "0"}),
      RingGame(1006, "Falkirk", kHoldem, "P/L $1/$2", 6, true,
               {{0, "Priya", 100}, {1, "Quinn", 70}, {3, "Rosa", 130}, {4, "Sven", 90}},
               {"0", "77", "$52", "35%", "0"}),
      RingGame(1007, "Glasgow", kHoldem, "$1/$2", 10, true, {{3, "Tomas", 100}, {7, "Uma", 120}},
               {"0", "66", "$11", "44%", "0"}),
      RingGame(1008, "Hull", kHoldem, "N/L $1/$2", 10, true, {{1, "Dora", 75}, {6, "Hal", 44}, {8, "Kit", 60}},
               {"0", "55", "$95", "30%", "0"}),
      RingGame(1009, "Inverness", kHoldem, "$3/$6", 2, true, {{0, "Vera", 100}}, {"0", "140", "$22", "90%", "0"}),
      RingGame(1010, "Kendal", kHoldem, "$0.25/$0.50", 10, true,
               {{0, "Wes", 120}, {2, "Ann", 80}, {4, "Cleo", 150}, {6, "Esme", 95}, {9, "Greta", 70}},
               {"0", "70", "$4", "38%", "0"}),
      RingGame(1011, "Leeds", kHoldem, "$15/$30", 10, true,
               {{1, "Ines", 60}, {4, "Kofi", 85}, {6, "Marek", 70}, {9, "Otto", 100}},
               {"0", "48", "$460", "25%", "0"}),
      RingGame(1012, "Morecambe", kHoldem, "N/L $2/$5", 6, true, {{1, "Quinn", 100}, {3, "Sven", 140}, {5, "Uma", 80}},
               {"0", "68", "$210", "26%", "0"}),
      RingGame(1013, "Newport", kHoldem, "$1/$2", 10, false,
               {{0, "Bertie", 200}, {2, "Dmitri", 150}, {3, "Farid", 90}, {5, "Hamish", 120}, {7, "Jonas", 100},
                {9, "Lena", 180}},
               {"0", "60", "$30", "40%", "0"}),
      RingGame(1014, "Oxford", kHoldem, "$10/$20", 10, false,
               {{1, "Nadia", 100}, {4, "Priya", 130}, {6, "Rosa", 70}, {8, "Tomas", 90}},
               {"0", "50", "$150", "33%", "0"}),
      RingGame(1015, "Perth", kHoldem, "$2/$4", 10, true, {{2, "Vera", 110}, {7, "Wes", 90}},
               {"0", "62", "$15", "41%", "0"}),
      RingGame(1016, "Ripon", kHoldem, "$1/$2", 10, true,
               {{0, "Cleo", 100}, {3, "Esme", 60}, {5, "Greta", 140}, {8, "Ines", 90}},
               {"0", "61", "$19", "36%", "0"}),
      RingGame(1017, "Salford", kHoldem, "$5/$10", 6, true,
               {{0, "Kofi", 90}, {1, "Marek", 120}, {3, "Otto", 75}, {5, "Quinn", 100}},
               {"0", "74", "$98", "31%", "0"}),
      RingGame(1018, "Truro", kHoldem, "N/L $5/$10", 10, true,
               {{0, "Sven", 100}, {1, "Uma", 80}, {3, "Wes", 150}, {5, "Bertie", 60}, {7, "Dmitri", 120},
                {9, "Farid", 95}},
               {"0", "51", "$880", "22%", "0"}),
      RingGame(1019, "Wells", kHoldem, "$1/$2", 10, true, {{4, "Hamish", 70}, {9, "Jonas", 130}},
               {"0", "20", "$3", "100%", "0"}),
      RingGame(1020, "York", kHoldem, "$3/$6", 10, true,
               {{0, "Lena", 100}, {1, "Nadia", 80}, {2, "Priya", 140}, {4, "Rosa", 90}, {6, "Tomas", 110},
                {7, "Vera", 70}, {9, "Ann", 120}},
               {"0", "57", "$66", "29%", "0"}),
      RingGame(2001, "Omaha Ash", kOmaha, "$1/$2", 10, true, {{1, "Dora", 150}, {6, "Hal", 88}, {8, "Kit", 120}},
               {"0", "60", "$40", "45%", "0"}),
      RingGame(2002, "Omaha Birch", kOmaha, "P/L $2/$5", 10, true,
               {{0, "Cleo", 100}, {2, "Esme", 80}, {4, "Greta", 120}, {6, "Ines", 90}, {8, "Kofi", 140}},
               {"0", "55", "$260", "50%", "0"}),
      RingGame(2003, "Omaha Cedar", kOmaha, "$5/$10", 6, true, {{1, "Marek", 100}, {3, "Otto", 70}, {5, "Quinn", 130}},
               {"0", "70", "$190", "48%", "0"}),
      RingGame(2004, "Omaha Elm", kOmaha, "P/L $0.50/$1", 10, true,
               {{0, "Sven", 90}, {1, "Uma", 120}, {3, "Wes", 70}, {5, "Bertie", 100}, {7, "Dmitri", 150},
                {9, "Farid", 80}},
               {"0", "62", "$55", "52%", "0"}),
      RingGame(2005, "Omaha Oak", kOmaha, "$1/$2", 10, false,
               {{0, "Hamish", 100}, {3, "Jonas", 140}, {6, "Lena", 90}, {8, "Nadia", 110}},
               {"0", "58", "$33", "47%", "0"}),
      BlackJackTable(5001, "Blackjack Ace", 100, 10000, {{0, "Dora", 20000}, {4, "Hal", 15000}}, {"0", "$6"}),
      BlackJackTable(5002, "Blackjack King", 500, 50000, {{1, "Kit", 60000}, {3, "Vera", 45000}}, {"0", "$31"}),
      BlackJackTable(5003, "Blackjack Queen", 100, 10000, {{0, "Wes", 20000}}, {"0", "$4"}),
      StudTable(6001, "Stud Plum", "$1/$2", 100, true, {{0, "Ann", 10000}, {3, "Bertie", 8000}, {5, "Cleo", 12000}},
                {"0", "55%", "$14", "42"}),
      StudTable(6002, "Stud Quince", "$0.50/$1", 50, false, {{1, "Dora", 4000}, {6, "Hal", 6000}},
                {"0", "60%", "$6", "48"}),
  };
  for (DealtTable& table : MakeChinesePokerTables()) tables.push_back(std::move(table));
  return tables;
}

}  // namespace

const std::vector<DealtTable>& DealtTables() {
  static const std::vector<DealtTable> tables = [] {
    std::vector<DealtTable> all = MakeDealtTables();
    for (DealtTable& guts_table : GutsTables()) all.push_back(std::move(guts_table));
    for (DealtTable& pan_table : PanTables()) all.push_back(std::move(pan_table));
    for (DealtTable& table : Big2Tables()) all.push_back(std::move(table));
    return all;
  }();
  return tables;
}

const DealtTable* FindDealtTable(uint32_t table_id) {
  for (const DealtTable& table : DealtTables()) {
    if (table.table_id == table_id) return &table;
  }
  return nullptr;
}

}  // namespace demo
