// The Stud player's choices as pure rules: the automatic action of a pre-turn option against
// what the turn offers, the command of an action-bar click, the money texts, and the statistics
// window's texts.
#include <gtest/gtest.h>

#include <string>

#include "cclient/games/stud/stud.h"
#include "cclient/games/stud/stud_statistics.h"

namespace {

// The amounts default to 200, 400 and 800, and the expected amounts in the rows below repeat them:
// bets 200, raises and completes 400, doubles 800.
StudOffer Offer(int32_t mask, int32_t bet = 200, int32_t raise = 400, int32_t dbl = 800) {
  StudOffer offer;
  offer.next = Stud_DecodeMask(mask, false);
  offer.bet_amount = bet;
  offer.raise_amount = raise;
  offer.double_amount = dbl;
  return offer;
}

// Mask bits as the rows combine them; bit 7 appears only as a literal in the bring-in click row.
constexpr int32_t kCheck = 1 << 0, kBet = 1 << 1, kCall = 1 << 2, kRaise = 1 << 3, kReRaise = 1 << 4, kCap = 1 << 5,
                  kFold = 1 << 6, kFirstComplete = 1 << 8, kCompleteTo = 1 << 16, kBetDouble = 1 << 17,
                  kRaiseDouble = 1 << 18, kCompleteDouble = 1 << 19;

}  // namespace

// Each row gives an option code, its amount, the units and the mask, then the expected command,
// amount and whether to ask first; command 0 means nothing is sent.
TEST(StudAutoActionTest, options_act_on_what_the_turn_offers) {
  const struct {
    const char* name;
    int32_t option;
    int32_t option_amount;
    int32_t units;
    int32_t mask;
    int32_t command;
    int32_t amount;
    bool confirm;
  } kRows[] = {
      {"fold with check offered only asks", 32, 0, 1, kFold | kCheck, 26, 0, true},
      {"fold without check folds", 32, 0, 1, kFold | kCall, 26, 0, false},
      {"check", 33, 0, 1, kCheck | kBet, 15, 0, false},
      {"check when only a call is offered does nothing", 33, 0, 1, kCall | kFold, 0, 0, false},
      {"check/fold checks", 34, 0, 1, kCheck | kFold, 15, 0, false},
      {"check/fold folds to a bet", 34, 0, 1, kCall | kFold, 26, 0, false},
      {"check/call any calls", 35, 0, 1, kCall | kFold, 18, 200, false},
      {"check/call any checks when it may", 35, 0, 1, kCall | kCheck, 15, 0, false},
      {"bet 200 matches 200", 36, 200, 1, kBet | kCheck, 16, 200, false},
      {"bet 200 does not match 300", 36, 300, 1, kBet | kCheck, 0, 0, false},
      {"whole units: 5 matches 5", 36, 500, 100, kBet | kCheck, 16, 5, false},
      {"bet amount takes the double bet", 36, 800, 1, kBetDouble | kCheck, 17, 800, false},
      {"raise to amount prefers raise double", 39, 800, 1, kRaise | kRaiseDouble, 20, 800, false},
      {"raise to amount re-raises", 39, 400, 1, kReRaise | kCall, 21, 400, false},
      {"raise any caps", 40, 0, 1, kCap | kCall, 22, 400, false},
      {"raise any raises", 40, 0, 1, kRaise | kCall, 19, 400, false},
      {"bet or raise any bets", 41, 0, 1, kBet | kCheck, 16, 200, false},
      {"bet or raise any raises without a bet", 41, 0, 1, kRaise | kCall, 19, 400, false},
      {"bet or raise any bets double", 41, 0, 1, kBetDouble | kCheck, 17, 800, false},
      {"bet or raise any bets double before it raises", 41, 0, 1, kBetDouble | kRaise | kCall, 17, 800, false},
      {"bet or raise any raises double without a double bet", 41, 0, 1, kRaiseDouble | kRaise, 20, 800, false},
      {"bet or raise any with nothing to bet or raise does nothing", 41, 0, 1, kCall | kFold, 0, 0, false},
      {"complete to", 42, 400, 1, kCompleteTo | kCall, 25, 400, false},
      {"complete to (long label)", 48, 400, 1, kCompleteTo | kCompleteDouble, 25, 400, false},
      {"call amount", 43, 200, 1, kCall | kFold, 18, 200, false},
      {"call amount of another size", 43, 100, 1, kCall | kFold, 0, 0, false},
      {"call any", 44, 0, 1, kCall | kFold, 18, 200, false},
      {"bet double", 46, 800, 1, kBetDouble, 17, 800, false},
      {"raise double", 47, 800, 1, kRaiseDouble, 20, 800, false},
      {"complete double", 49, 800, 1, kCompleteDouble, 31, 800, false},
      {"bet all-in sends nothing", 37, 200, 1, kBet, 0, 0, false},
      {"bring-in amount sends nothing", 38, 200, 1, kBet, 0, 0, false},
      {"call all-in sends nothing", 45, 200, 1, kCall, 0, 0, false},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // With 100 units the offered bet is 5: the option amount 500 divided by 100 gives 5, which
    // matches, so command 16 goes out with amount 5.
    const StudChoice choice = Stud_AutoActionChoice(row.option, row.option_amount, row.units,
                                                    Offer(row.mask, row.units == 100 ? 5 : 200));
    EXPECT_EQ(choice.command, row.command);
    EXPECT_EQ(choice.amount, row.amount);
    EXPECT_EQ(choice.confirm, row.confirm);
  }
}

// The raise button, id 19, sends re-raise (21) or cap (22) when the mask offers those instead of a
// raise.
TEST(StudClickTest, action_bar_clicks_send_their_commands) {
  const struct {
    const char* name;
    int32_t id;
    int32_t mask;
    bool check_shown;
    int32_t command;
    int32_t amount;
    bool confirm;
  } kRows[] = {
      {"bet", 16, kBet, false, 16, 200, false},
      {"call", 18, kCall, false, 18, 200, false},
      {"bet double", 17, kBetDouble, false, 17, 800, false},
      {"raise double", 20, kRaiseDouble, false, 20, 800, false},
      {"complete double", 31, kCompleteDouble, false, 31, 800, false},
      {"raise", 19, kRaise, false, 19, 400, false},
      {"raise button as re-raise", 19, kReRaise, false, 21, 400, false},
      {"raise button as cap", 19, kCap, false, 22, 400, false},
      {"fold beside check asks", 26, kFold | kCheck, true, 0, 0, true},
      {"fold", 26, kFold | kCall, false, 26, 0, false},
      {"complete as first complete", 25, kFirstComplete, false, 24, 400, false},
      {"complete to", 25, kCompleteTo, false, 25, 400, false},
      {"complete beside complete double", 30, kCompleteTo | kCompleteDouble, false, 25, 400, false},
      {"check", 15, kCheck, false, 15, 0, false},
      {"bring-in", 23, 1 << 7, false, 23, 0, false},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.name);
    // check_shown decides whether a fold click asks first: with check shown it sends nothing and
    // asks.
    const StudChoice choice = Stud_ClickChoice(row.id, Offer(row.mask), row.check_shown);
    EXPECT_EQ(choice.command, row.command);
    EXPECT_EQ(choice.amount, row.amount);
    EXPECT_EQ(choice.confirm, row.confirm);
  }
}

// Amounts are cents unless whole: 50 gives "$.50", 1234 gives "$12.34" and 200 drops zero cents to
// "$2". Zero stays "$.00", and a whole 5 prints as "$5".
TEST(StudMoneyTextTest, three_forms_and_whole_units) {
  const struct {
    const char* prefix;
    int64_t amount;
    bool whole;
    const char* text;
  } kRows[] = {{"", 50, false, "$.50"},           {"", 5, false, "$.05"},          {"", 200, false, "$2"},
               {"Bet ", 250, false, "Bet $2.50"}, {"Call ", 1234, false, "Call $12.34"},
               {"Raise To ", 5, true, "Raise To $5"}, {"", 0, false, "$.00"}};
  for (const auto& row : kRows) {
    char text[48];
    Stud_MoneyText(text, sizeof text, row.prefix, row.amount, row.whole);
    EXPECT_STREQ(text, row.text);
  }
}

// With no hands every count and percentage shows zero, so no division by zero reaches the text.
TEST(StudStatisticsTest, texts_show_zeros_without_hands_and_rounded_percentages) {
  StudStatistics stats;
  char summary[128], pots[64], folds[128];
  StudStatistics_Texts(stats, "Stud 1", summary, sizeof summary, pots, sizeof pots, folds, sizeof folds);
  EXPECT_STREQ(summary, "Stud 1\nSession Hands Dealt to You: 0");
  EXPECT_STREQ(pots, "\n\n\n0   \n\n0   ");
  EXPECT_STREQ(folds, "\n\n\n0%  \n0%  \n0%  \n0%  \n0%  \n0%  ");
  // Three hands: a fold on third street, a showdown win without a fold, a win with all folded.
  stats.MarkFold(3);
  // The first hand ends with a fold on third street.
  stats.EndHand();
  // Works on a copy and assigns it back; each hand's marks are cleared first so one hand's marks
  // do not carry into the next.
  stats = [&] {
    StudStatistics s = stats;
    for (uint8_t& mark : s.marks) mark = 0;
    s.marks[StudStatistics::NO_FOLD] = 1;
    s.marks[StudStatistics::WON_SHOWDOWN] = 1;
    s.EndHand();
    for (uint8_t& mark : s.marks) mark = 0;
    s.marks[StudStatistics::NO_FOLD] = 1;
    s.marks[StudStatistics::WON_ALL_FOLDED] = 1;
    // A street number of 9 is ignored, so this hand still counts as one without a fold.
    s.MarkFold(9);  // not a street: not counted
    s.EndHand();
    return s;
  }();
  StudStatistics_Texts(stats, "Stud 1", summary, sizeof summary, pots, sizeof pots, folds, sizeof folds);
  EXPECT_STREQ(summary, "Stud 1\nSession Hands Dealt to You: 3");
  EXPECT_STREQ(pots, "\n\n\n1   \n\n1   ");
  // One fold in three hands gives 33 %, and two hands without a fold give 67 %; the two won pots
  // each count once.
  EXPECT_STREQ(folds, "\n\n\n33%  \n0%  \n0%  \n0%  \n0%  \n67%  ");
}
