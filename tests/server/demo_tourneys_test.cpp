// The demo room's tournaments, driven without a network: four distinct lists whose rows carry
// what the lobby's tournament columns show, each row opening its own tournament, and
// registration paid from the player's wallet.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/server/demo_room_driver.h"

namespace {

constexpr uint16_t kListRequest = 1044;
constexpr uint16_t kList = 1045;
constexpr uint16_t kJoinResult = 1053;
constexpr uint16_t kUnjoinRequest = 1054;
constexpr uint16_t kUnjoinResult = 1055;
constexpr uint16_t kCostRequest = 1063;
constexpr uint16_t kCostResult = 1064;
constexpr uint16_t kJoinRequest = 1065;
constexpr uint16_t kUserBalancesRequest = 1066;
constexpr uint16_t kUserBalances = 1067;
constexpr uint16_t kDetailsRequest = 1097;
constexpr uint16_t kDetails = 1099;

// A tournament list row's columns after the server and tourney id, as the lobby shows them:
// enrolled, name, type, buy-in, starts, status, ID.
enum Column { kEnrolled = 2, kName, kType, kBuyIn, kStarts, kStatus, kNumber };

// The general part of a details packet, read field by field by its mask.
struct General {
  std::map<int, std::string> texts;
  std::map<int, uint32_t> numbers;
  std::string code;
};

// Reads the details packet's registered count and general part (the first part, when present).
bool ReadDetails(const std::vector<uint8_t>& details, uint32_t* registered, uint8_t* parts, General* general) {
  if (details.size() < 9) return false;
  *registered = DemoU32At(details, 4);
  *parts = details[8];
  if ((*parts & 1) == 0) return true;
  size_t at = 9;
  const uint32_t fields = DemoU32At(details, at);
  at += 4;
  // Texts: 0, 1, 3-6, 8-12, 14, 15; numbers: 2, 7, 13, 16, 18-22, 24; 17 a byte; 23 four bytes.
  const std::set<int> texts = {0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 14, 15};
  for (int bit = 0; bit <= 24; ++bit) {
    if ((fields & (1u << bit)) == 0) continue;
    if (texts.count(bit) != 0) {
      const std::string text(reinterpret_cast<const char*>(&details[at]));
      general->texts[bit] = text;
      at += text.size() + 1;
    } else if (bit == 17) {
      general->numbers[bit] = details[at++];
    } else if (bit == 23) {
      general->code = std::string(reinterpret_cast<const char*>(&details[at]), 3);
      at += 4;
    } else {
      general->numbers[bit] = DemoU32At(details, at);
      at += 4;
    }
    if (at > details.size()) return false;
  }
  return true;
}

// The digits of a money text ("$20+2" and "$20 + $2" both give "202").
std::string DigitsOf(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) digits += c;
  }
  return digits;
}

// The cents of a window's buy-in text: "$20 + $2" is 2200, "$5 + $0.50" is 550.
uint32_t CentsOf(const std::string& text) {
  uint32_t cents = 0;
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 1)) {
    cents += static_cast<uint32_t>(std::stod(text.substr(at + 1)) * 100 + 0.5);
  }
  return cents;
}

class DemoTourneysTest : public DemoRoomDriver {
 protected:
  std::vector<std::vector<std::string>> List(uint32_t selector) {
    return DemoListRows(Ask(1, kListRequest, DemoU32(selector), kList), {1, 4}, 7);
  }
  std::vector<uint8_t> Details(uint32_t id) {
    std::vector<uint8_t> request = DemoU32(id);
    request.push_back(1);  // everything
    for (int i = 0; i < 5; ++i) request.push_back(0);
    return Ask(1, kDetailsRequest, request, kDetails);
  }
  static uint32_t IdOf(const std::vector<std::string>& row) {
    return DemoU32At(std::vector<uint8_t>(row[1].begin(), row[1].end()), 0);
  }
};

TEST_F(DemoTourneysTest, four_distinct_lists_whose_rows_open_their_own_tournament) {
  SignIn(1, "alice");
  // Each list and the states its rows may be in, with the state byte of each status word.
  const struct {
    uint32_t selector;
    std::map<std::string, uint32_t> states;
  } lists[] = {
      {100, {{"Soon", 1}}},
      {101, {{"Open", 2}, {"Full", 4}}},
      {102, {{"Running", 5}}},
      {103, {{"Ended", 6}}},
  };
  std::set<uint32_t> seen;
  for (const auto& list : lists) {
    SCOPED_TRACE(list.selector);
    const auto rows = List(list.selector);
    EXPECT_GE(rows.size(), 2u);
    for (const auto& row : rows) {
      const uint32_t id = IdOf(row);
      SCOPED_TRACE(row[kName]);
      EXPECT_TRUE(seen.insert(id).second) << "a tournament on two lists";
      ASSERT_EQ(list.states.count(row[kStatus]), 1u) << row[kStatus];
      EXPECT_EQ(row[kNumber], std::to_string(id));
      EXPECT_TRUE(row[kType] == "Hold'em" || row[kType] == "Pan") << row[kType];
      EXPECT_TRUE(row[kBuyIn].rfind('$', 0) == 0 || row[kBuyIn] == "Free") << row[kBuyIn];
      const size_t blank = row[kStarts].find(' ');
      ASSERT_NE(blank, std::string::npos) << row[kStarts];

      uint32_t registered = 0;
      uint8_t parts = 0;
      General general;
      ASSERT_TRUE(ReadDetails(Details(id), &registered, &parts, &general));
      ASSERT_NE(parts & 1, 0) << "the general part";
      EXPECT_EQ(general.texts[0], row[kName]);
      EXPECT_EQ(general.texts[4], row[kType]);
      EXPECT_EQ(general.texts[6], row[kStarts].substr(0, blank)) << "the start time";
      EXPECT_EQ(DigitsOf(general.texts[8]), DigitsOf(row[kBuyIn])) << general.texts[8];
      EXPECT_EQ(general.numbers[17], list.states.at(row[kStatus]));
      EXPECT_EQ(std::to_string(registered), row[kEnrolled]);
      EXPECT_EQ(general.code, row[kType] == "Pan" ? "TPA" : "THE");
      EXPECT_LE(registered, general.numbers[18]) << "no more entries than the maximum";
    }
  }
  // An id no list holds is a tournament that is gone: no entries, a complete copy, no part.
  const std::vector<uint8_t> gone = Details(4242);
  uint32_t registered = 1;
  uint8_t parts = 0;
  General general;
  ASSERT_TRUE(ReadDetails(gone, &registered, &parts, &general));
  EXPECT_EQ(registered, 0u);
  EXPECT_EQ(parts, 0x40);
}

// Registering takes the real-money entry from the wallet, adds the player under the signed-in
// name, and unregistering gives it back; a tournament that is not registering refuses.
TEST_F(DemoTourneysTest, registration_pays_from_the_wallet_and_adds_the_player) {
  SignIn(1, "alice");
  const uint32_t start = RealBalance(1);
  uint32_t registering = 0;
  uint32_t announced = 0;
  for (const auto& row : List(101)) {
    if (row[kStatus] == "Open" && DigitsOf(row[kBuyIn]) != "0") registering = IdOf(row);
  }
  announced = IdOf(List(100).front());
  ASSERT_NE(registering, 0u);
  uint32_t registered = 0;
  uint8_t parts = 0;
  General general;
  ASSERT_TRUE(ReadDetails(Details(registering), &registered, &parts, &general));

  const std::vector<uint8_t> options = Ask(1, kCostRequest, DemoU32(registering), kCostResult);
  ASSERT_GT(options.size(), 7u);
  EXPECT_EQ(options[4], 3) << "three ways to pay";
  EXPECT_EQ(options[7] & 1, 1) << "the wallet can pay";

  std::vector<uint8_t> join = DemoU32(registering);
  join.push_back(0);  // from the real money
  const size_t from = sent_.size();
  const std::vector<uint8_t> joined = Ask(1, kJoinRequest, join, kJoinResult);
  ASSERT_EQ(joined.size(), 5u);
  EXPECT_EQ(joined[4], 0);
  EXPECT_EQ(start - RealBalance(1), CentsOf(general.texts[8])) << "the buy-in and the fee";
  bool named = false;
  for (const auto& change : SentOf(1, kDetails, from)) {
    const std::string bytes(change.begin(), change.end());
    named = named || bytes.find(std::string("alice\0", 6)) != std::string::npos;
  }
  EXPECT_TRUE(named) << "the new player is announced under the signed-in name";

  const std::vector<uint8_t> unjoined = Ask(1, kUnjoinRequest, DemoU32(registering), kUnjoinResult);
  ASSERT_EQ(unjoined.size(), 5u);
  EXPECT_EQ(unjoined[4], 0);
  EXPECT_EQ(RealBalance(1), start);

  join = DemoU32(announced);
  join.push_back(0);
  const std::vector<uint8_t> refused = Ask(1, kJoinRequest, join, kJoinResult);
  ASSERT_EQ(refused.size(), 5u);
  EXPECT_NE(refused[4], 0) << "registration is not open yet";
  EXPECT_EQ(RealBalance(1), start);
}

// The registration dialog's you-have texts say what the lobby's balances say: the real money in
// dollars and the player points (POP, which the balances give in hundredths) as points.
TEST_F(DemoTourneysTest, registration_says_the_balances_the_lobby_shows) {
  SignIn(1, "alice");
  const std::vector<uint8_t> balances = Ask(1, kUserBalancesRequest, {}, kUserBalances);
  ASSERT_EQ(balances.size(), 48u);
  const double dollars = DemoU32At(balances, 0) / 100.0;
  const double points = DemoU32At(balances, 12) / 100.0;
  uint32_t registering = 0;
  for (const auto& row : List(101)) {
    if (row[kStatus] == "Open") registering = IdOf(row);
  }
  ASSERT_NE(registering, 0u);
  const std::vector<uint8_t> options = Ask(1, kCostRequest, DemoU32(registering), kCostResult);
  ASSERT_GT(options.size(), 5u);
  // Per option: pay code, image type, flags, pay text, you-have text.
  std::map<int, std::string> you_have;  // by image type
  size_t at = 5;
  for (int option = 0; option < options[4] && at + 3 < options.size(); ++option) {
    const int image_type = options[at + 1];
    at += 3;
    const std::string pay(reinterpret_cast<const char*>(&options[at]));
    at += pay.size() + 1;
    you_have[image_type] = reinterpret_cast<const char*>(&options[at]);
    at += you_have[image_type].size() + 1;
  }
  ASSERT_LE(at, options.size());
  // The number in a you-have text, and the words around it.
  const auto number = [](const std::string& text, const std::string& before, const std::string& after) {
    if (text.rfind(before, 0) != 0 || text.size() < before.size() + after.size() ||
        text.compare(text.size() - after.size(), after.size(), after) != 0) {
      return -1.0;
    }
    return std::stod(text.substr(before.size(), text.size() - before.size() - after.size()));
  };
  ASSERT_EQ(you_have.count(3), 1u) << "real money";
  ASSERT_EQ(you_have.count(10), 1u) << "player points";
  EXPECT_DOUBLE_EQ(number(you_have[3], "You have $", ""), dollars) << you_have[3];
  EXPECT_DOUBLE_EQ(number(you_have[10], "You have ", " points"), points) << you_have[10];
}

}  // namespace
