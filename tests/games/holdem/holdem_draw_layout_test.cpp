/*
 * Checks the seat texts of the Hold'em drawing helpers. Money is written into a caller's buffer as
 * a bet total or a chip count. A status code gives a word, which gives way when the chips under
 * the mouse are shown.
 */
#include "cclient/games/holdem/holdem_draw_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(HoldemDrawLayoutTest, money_texts_of_the_seats) {
  char text[32];
  struct Case {
    uint64_t amount;
    bool whole;
    const char* bet_total;
  } totals[] = {{50, false, "$.50"}, {300, false, "$3"}, {250, false, "$2.50"}, {7, true, "$7"}};
  for (const Case& c : totals) {
    HoldemDraw_BetTotalText(text, sizeof text, c.amount, c.whole);
    EXPECT_STREQ(text, c.bet_total);
  }
  // Chip counts keep two decimals (5 gives "$0.05"); whole prints the count as it stands.
  HoldemDraw_ChipsText(text, sizeof text, 1200, false);
  EXPECT_STREQ(text, "$12.00");
  HoldemDraw_ChipsText(text, sizeof text, 5, false);
  EXPECT_STREQ(text, "$0.05");
  HoldemDraw_ChipsText(text, sizeof text, 1200, true);
  EXPECT_STREQ(text, "$1200");
}

TEST(HoldemDrawLayoutTest, status_texts_give_way_to_the_chips_under_the_mouse) {
  EXPECT_STREQ(HoldemDraw_StatusText(30, false), "Sitting Out");
  EXPECT_STREQ(HoldemDraw_StatusText(20, false), "Leaving");
  EXPECT_STREQ(HoldemDraw_StatusText(60, false), "All-In");
  EXPECT_EQ(HoldemDraw_StatusText(60, true), nullptr);
  EXPECT_EQ(HoldemDraw_StatusText(70, false), nullptr);
}

}  // namespace
