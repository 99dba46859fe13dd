// What the Black Jack packets do to the table: the chips a player just moved held back until they
// fly, and where the table's kind comes from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/games/blackjack/blackjack_table_fixture.h"

using namespace blackjack_table_test;

namespace {

constexpr uint32_t kHand = 60;

// A packet reporting the robot's move (seat 0): what its stacks show as the packet is taken (the
// chips it just moved are on their way from the seat) and once they have landed.
struct HoldBackCase {
  const char* name;
  uint8_t action;
  uint32_t bets[2];    // in the packet
  uint32_t insurance;  // in the packet
  int32_t shown[3];    // hand 0, hand 1, insurance as the packet is taken
  int32_t flying;      // the amount on its way
  int32_t landed[3];   // after the flight
};

const HoldBackCase kHoldBacks[] = {
    {"double", bw::kDouble, {1000, 0}, 0, {500, 0, 0}, 500, {1000, 0, 0}},
    {"split", bw::kSplit, {500, 500}, 0, {500, 0, 0}, 500, {500, 500, 0}},
    {"insurance", bw::kInsurance, {500, 0}, 250, {500, 0, 250}, 0, {500, 0, 250}},
    {"stand", bw::kStand, {500, 0}, 0, {500, 0, 0}, 0, {500, 0, 0}},
};

class BlackJackHoldBackTest : public BlackJackTableTest, public ::testing::WithParamInterface<HoldBackCase> {};

TEST_P(BlackJackHoldBackTest, the_chips_a_player_just_moved_show_only_once_they_have_flown) {
  const HoldBackCase& row = GetParam();
  OpenTable(false);
  BlackJackClass* game = BlackJack();
  FeedPacket(bw::Encode(NewGame(kHand)));
  bw::Action dealt = DealOf(kHand, {}, C(6));
  dealt.cards[kRobotSeat][0] = {C(8), S(8)};
  FeedPacket(bw::Encode(dealt));
  ASSERT_GE(RunUntilIdle(), 0);

  bw::Action move = ActionOf(kHand);
  move.dealer = dealt.dealer;
  move.cards = dealt.cards;
  move.previous_seat = kRobotSeat;
  move.previous_action = row.action;
  move.bets[kRobotSeat] = {row.bets[0], row.bets[1]};
  move.insurance[kRobotSeat] = row.insurance;
  const uint32_t in_play = row.bets[0] + row.bets[1] + row.insurance;
  move.balance[kRobotSeat] = kStartChips - in_play;
  if (row.action == bw::kSplit) move.cards[kRobotSeat] = {bw::Cards{C(8)}, bw::Cards{S(8)}};
  FeedPacket(bw::Encode(move));
  const BlackJackPosition& robot = game->Position(kRobotSeat);
  EXPECT_EQ(robot.bets[0].GetAmount(), row.shown[0]);
  EXPECT_EQ(robot.bets[1].GetAmount(), row.shown[1]);
  EXPECT_EQ(robot.insurance.GetAmount(), row.shown[2]);
  EXPECT_EQ(game->FlyingStack().GetAmount(), row.flying);
  EXPECT_EQ(game->Seat(kRobotSeat).balance, kStartChips - in_play) << "the chips left the seat";
  ASSERT_GE(RunUntilIdle(), 0);
  EXPECT_EQ(robot.bets[0].GetAmount(), row.landed[0]);
  EXPECT_EQ(robot.bets[1].GetAmount(), row.landed[1]);
  EXPECT_EQ(robot.insurance.GetAmount(), row.landed[2]);
  EXPECT_EQ(game->Seat(kRobotSeat).balance, kStartChips - in_play);
}

INSTANTIATE_TEST_SUITE_P(Moves, BlackJackHoldBackTest, ::testing::ValuesIn(kHoldBacks),
                         [](const ::testing::TestParamInfo<HoldBackCase>& info) { return std::string(info.param.name); });

// The table's kind: a tournament table (host flag 0x20) is kind 1 whatever the first new game
// says; otherwise the first new game's game type byte names it, once.
struct KindCase {
  const char* name;
  bool tournament;
  uint8_t game_type;
  uint8_t later_game_type;
  int32_t kind;
};

const KindCase kKinds[] = {
    {"tournament", true, 0, 0, 1},      {"game_type_0", false, 0, 3, 3}, {"game_type_1", false, 1, 0, 4},
    {"game_type_2", false, 2, 0, 2},    {"game_type_3", false, 3, 0, 1}, {"game_type_7_then_2", false, 7, 2, 2},
};

class BlackJackKindTest : public BlackJackTableTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(BlackJackKindTest, the_tables_kind_comes_from_the_host_flag_else_from_the_first_game_type) {
  const KindCase& row = GetParam();
  OpenTable(false, row.tournament ? kTableFlagTournament : 0);
  bw::PlayerStatus status = NewGame(kHand);
  status.game_type = row.game_type;
  FeedPacket(bw::Encode(status));
  status.hand = kHand + 1;
  status.game_type = row.later_game_type;
  FeedPacket(bw::Encode(status));
  RunUntilIdle();
  EXPECT_EQ(BlackJack()->TableKind(), row.kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlackJackKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// At a kind-1 table the dealer button flies to the button seat's bet; elsewhere it stays hidden.
class BlackJackButtonTest : public BlackJackTableTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BlackJackButtonTest, the_dealer_button_moves_only_at_a_kind_one_table) {
  const bool tournament = GetParam();
  OpenTable(false, tournament ? kTableFlagTournament : 0);
  bw::PlayerStatus status = NewGame(kHand);
  status.button = 3;
  FeedPacket(bw::Encode(status));
  Settle();
  EXPECT_EQ(BlackJack()->DealerButton(), 3);
  const SpriteClass& sprite = BlackJack()->DealerButtonSprite();
  EXPECT_EQ(sprite.IsShown(), tournament);
  if (tournament) {
    EXPECT_EQ(sprite.GetX(), 214);
    EXPECT_EQ(sprite.GetY(), 339);
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, BlackJackButtonTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "tournament" : "ring");
                         });

}  // namespace
