// Every game against the table host's chat: the chat box wraps each line with the font of the
// game's back buffer when the line arrives (the join's lines come before the first frame) and
// draws the lines with it, so the game's table font must be selected there from the moment the
// game is made, between frames and after a new background.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cclient/table/table.h"
#include "cclient/table/table_game.h"
#include "tests/games/kit/game_harness.h"

namespace {

struct GameCase {
  const char* name;
  int32_t game_type;
  const char* background;  // the picture the game's table is made from
};

const GameCase kGames[] = {
    {"holdem", GAMETYPE_HOLDEM, "10table.a"},  {"omaha", GAMETYPE_OMAHA, "10table.a"},
    {"stud", GAMETYPE_SEVEN_CARD_STUD, "8table.a"},       {"guts", GAMETYPE_GUTS, "gutstabl.a"},
    {"blackjack", GAMETYPE_BLACKJACK, "bjtable.a"}, {"big2", GAMETYPE_BIG2, "b2table.a"},
    {"cpoker", GAMETYPE_CHINESE_POKER, "cpokertb.a"},  {"pan", GAMETYPE_PAN, "pantable.a"},
};

void PrintTo(const GameCase& game, std::ostream* out) { *out << game.name; }

class TableFontTest : public GameModuleHarness, public ::testing::WithParamInterface<GameCase> {
 protected:
  void SetUp() override {
    GameModuleHarness::SetUp();
    WriteFelt(GetParam().background, 40, 112, 48);
  }
};

// Fits one line of the chat box in the table font; the window's default font wraps it.
constexpr const char* kLine = "To play, click SIT at an open seat.";

TEST_P(TableFontTest, chat_lines_wrap_in_the_table_font_from_the_join_on) {
  ASSERT_NE(OpenGame(GetParam().game_type, {{0, "robbie", 50000}}), nullptr);
  ASSERT_NE(table_->Game(), nullptr);
  table_->AddDealerSummary(kLine);
  EXPECT_STREQ(table_->Chat()->LineFromNewest(0), kLine) << "before the first frame";
  for (int i = 0; i < 10; ++i) Frame();
  table_->AddDealerSummary(kLine);
  EXPECT_STREQ(table_->Chat()->LineFromNewest(0), kLine) << "between frames";
  ASSERT_TRUE(table_->Game()->ReloadBackground());
  table_->AddDealerSummary(kLine);
  EXPECT_STREQ(table_->Chat()->LineFromNewest(0), kLine) << "after a new background";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, TableFontTest, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

}  // namespace
