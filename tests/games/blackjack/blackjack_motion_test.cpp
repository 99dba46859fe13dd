/*
 * Checks the card-motion helpers against worked numbers. It covers the order and clocks of a deal,
 * the flight time of an added card, and the slot kind chosen from turning, scaling and rotation.
 * It also covers the look of a card flying from the shoe, the look of a pile collected to the
 * tray, and the hole card's peek and reveal. The tests are table driven where possible, so each
 * row's expected values show the arithmetic.
 */
#include "cclient/games/blackjack/blackjack_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace blackjack_motion {
namespace {

// Each non-empty position gets one card per round, so the schedule holds two entries per filled
// position, and position 5, passed as the dealer, closes each round. Going downward from 2 with
// seats 1, 2 and 4 filled, the order runs 2, then 1, skips the empty seat 0 and wraps to 4. A
// start on the empty seat 1 moves on to the first filled seat, 3.
TEST(BlackJackMotion, the_deal_visits_seats_from_the_start_and_the_dealer_last_in_each_round) {
  const struct {
    const char* name;
    int32_t counts[6];
    int32_t start;
    bool reverse;
    std::vector<int32_t> order;  // positions, both rounds
  } rows[] = {
      {"three players upward from 2", {0, 2, 2, 0, 2, 2}, 2, false, {2, 4, 1, 5, 2, 4, 1, 5}},
      {"three players downward from 2", {0, 2, 2, 0, 2, 2}, 2, true, {2, 1, 4, 5, 2, 1, 4, 5}},
      {"five players from 0", {2, 2, 2, 2, 2, 2}, 0, false, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}},
      {"one player from an empty seat", {0, 0, 0, 2, 0, 2}, 1, false, {3, 5, 3, 5}},
  };
  for (const auto& row : rows) {
    const std::vector<ScheduledCard> schedule = DealSchedule(row.counts, 6, 5, row.start, row.reverse, 0.5, 0.2);
    ASSERT_EQ(schedule.size(), row.order.size()) << row.name;
    for (size_t i = 0; i < schedule.size(); ++i) {
      EXPECT_EQ(schedule[i].position, row.order[i]) << row.name << ", card " << i;
      EXPECT_EQ(schedule[i].card, i < schedule.size() / 2 ? 0 : 1) << row.name << ", card " << i;
      // A card leaves the shoe when its clock passes 0: 0.5 s, then every 0.2 s.
      EXPECT_NEAR(-schedule[i].clock, 0.5 + 0.2 * static_cast<double>(i), 1e-9) << row.name << ", card " << i;
    }
  }
}

// The result is the base 0.3 scaled by the first point's distance to the third over its distance
// to the second. So 100 over 50 gives 0.6 and 25 over 50 gives 0.15. When the first two points
// coincide, the base comes back unchanged.
TEST(BlackJackMotion, an_added_card_flies_for_a_time_in_proportion_to_its_distance) {
  EXPECT_DOUBLE_EQ(AddedCardFlightTime(0.3, {0, 0}, {30, 40}, {60, 80}), 0.6);
  EXPECT_DOUBLE_EQ(AddedCardFlightTime(0.3, {0, 0}, {30, 40}, {-15, -20}), 0.15);
  EXPECT_DOUBLE_EQ(AddedCardFlightTime(0.3, {10, 10}, {10, 10}, {60, 80}), 0.3) << "no first distance";
}

// Turning outranks rotation: a turning card never reports a rotated kind, so the rotated flag only
// matters while the card is not turning. Scaling adds the scaled variant either way.
TEST(BlackJackMotion, the_slot_kind_follows_turning_size_and_angle) {
  const struct {
    bool turning, scaled, rotated;
    SlotKind kind;
  } rows[] = {
      {false, false, false, kPlain},  {false, true, false, kScaled},      {false, false, true, kRotated},
      {false, true, true, kScaledRotated}, {true, false, false, kTurned}, {true, true, false, kScaledTurned},
      {true, false, true, kTurned},   {true, true, true, kScaledTurned},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(KindFor(row.turning, row.scaled, row.rotated), row.kind)
        << row.turning << row.scaled << row.rotated;
  }
}

// The part is p to the power 1.5 over 1000, so it reaches 1 at 100 percent. The size grows from
// 78.5 by 21.5 times the part, and width and height are 0.56 and 0.78 of the size. The angle
// unwinds as -57 times (1 - p/15), giving -19 at 10 and 0 by 20. A face-up card narrows to 0.75 by
// 30, shows its face at 0.25 width by 50, and is flat by 70. A face-down card never turns.
TEST(BlackJackMotion, a_card_leaves_the_shoe_small_and_turned_and_turns_its_face_up_on_the_way) {
  const FlightSettings settings;  // 15, 25, 40, 100
  const struct {
    double p;
    bool face_up;
    SlotKind kind;
    bool face;
    double size, angle, width_ratio, slant_ratio;
  } rows[] = {
      {0, true, kScaledRotated, false, 78.5, -57.0, 1, 0},
      {10, true, kScaledRotated, false, 78.5 + 21.5 * 10 * std::sqrt(10.0) / 1000, -19.0, 1, 0},
      {20, true, kScaled, false, 78.5 + 21.5 * 20 * std::sqrt(20.0) / 1000, 0, 1, 0},
      {30, true, kScaledTurned, false, 78.5 + 21.5 * 30 * std::sqrt(30.0) / 1000, 0, 0.75, -0.15},
      {50, true, kScaledTurned, true, 78.5 + 21.5 * 50 * std::sqrt(50.0) / 1000, 0, 0.25, 0.45},
      {50, false, kScaled, false, 78.5 + 21.5 * 50 * std::sqrt(50.0) / 1000, 0, 1, 0},
      {70, true, kScaled, true, 78.5 + 21.5 * 70 * std::sqrt(70.0) / 1000, 0, 1, 0},
      {100, true, kPlain, true, 100, 0, 1, 0},
  };
  for (const auto& row : rows) {
    const Look look = FlightLook(row.p, settings, 78.5, -57.0, row.face_up);
    EXPECT_EQ(look.kind, row.kind) << row.p;
    EXPECT_EQ(look.face, row.face) << row.p;
    EXPECT_NEAR(look.width, row.size * 0.56, 1e-9) << row.p;
    EXPECT_NEAR(look.height, row.size * 0.78, 1e-9) << row.p;
    EXPECT_NEAR(look.angle, row.angle, 1e-9) << row.p;
    EXPECT_NEAR(look.width_ratio, row.width_ratio, 1e-9) << row.p;
    EXPECT_NEAR(look.slant_ratio, row.slant_ratio, 1e-9) << row.p;
    EXPECT_NEAR(look.part, row.p * std::sqrt(row.p) / 1000, 1e-9) << row.p;
  }
}

// The pile shrinks linearly from 56 by 78 to the tray card's 35.06 by 48.84, so at 50 percent it
// is 56 - 20.94 * 0.5 = 45.53 wide. It goes face down between 20 and 50 percent, is flat again by
// 65, and is drawn as a warp from 70 on.
TEST(BlackJackMotion, a_collected_pile_shrinks_to_the_trays_card_and_warps_into_it) {
  const CollectSettings settings;
  EXPECT_NEAR(TrayCardHeight(settings.tray), 48.84, 0.005);
  EXPECT_NEAR(TrayCardWidth(settings.tray), 35.06, 0.005);
  const struct {
    double p;
    SlotKind kind;
    bool face;
    double width, height;
  } rows[] = {
      {0, kScaled, true, 56, 78},
      {5, kScaled, true, 56 - 20.94 * 0.05, 78 - 29.16 * 0.05},
      {20, kScaledTurned, true, 56 - 20.94 * 0.2, 78 - 29.16 * 0.2},
      {50, kScaledTurned, false, 56 - 20.94 * 0.5, 78 - 29.16 * 0.5},
      {65, kScaled, false, 56 - 20.94 * 0.65, 78 - 29.16 * 0.65},
      {70, kWarped, false, 56 - 20.94 * 0.7, 78 - 29.16 * 0.7},
      {100, kWarped, false, 35.06, 48.84},
  };
  for (const auto& row : rows) {
    const Look look = CollectLook(row.p, settings);
    EXPECT_EQ(look.kind, row.kind) << row.p;
    EXPECT_EQ(look.face, row.face) << row.p;
    EXPECT_NEAR(look.width, row.width, 0.01) << row.p;
    EXPECT_NEAR(look.height, row.height, 0.01) << row.p;
  }
  const Look turning = CollectLook(20, settings);
  EXPECT_NEAR(turning.width_ratio, 0.6, 1e-9);
  EXPECT_NEAR(turning.slant_ratio, 0.24, 1e-9);
  // The warp begins at the size of 70 percent and ends on the tray's quadrilateral.
  const Look start = CollectLook(70, settings);
  // At 70 percent the warp's width and height entries equal the pile's own size there, about 41.34
  // by 57.59, so the warp starts from the size the scaled pile had.
  EXPECT_NEAR(start.warp[0], 0, 1e-9);
  EXPECT_NEAR(start.warp[1], 56 - 20.94 * 0.7, 0.01);
  EXPECT_NEAR(start.warp[3], 56 - 20.94 * 0.7, 0.01);
  EXPECT_NEAR(start.warp[4], 78 - 29.16 * 0.7, 0.01);
  const Look end = CollectLook(100, settings);
  EXPECT_NEAR(end.warp[0], 9.0, 1e-9);
  EXPECT_NEAR(end.warp[1], 47.0, 1e-9);
  EXPECT_NEAR(end.warp[2], 0.0, 1e-9);
  EXPECT_NEAR(end.warp[3], 49.0, 1e-9);
  EXPECT_NEAR(end.warp[4], 48.0, 1e-9);
}

// PeekSeconds gives 2.9 for a 0.2 s rise and a 2.2 s hold. The rows fit a 0.3 s wait, a rise to
// 0.5 s, a hold to 2.7 s and a 0.2 s fall to 2.9 s, which puts 0.4 and 2.8 halfway at -11.
TEST(BlackJackMotion, the_hole_card_peeks_up_and_turns_over_on_a_reveal) {
  // The table's peek: 0.2 s up, 2.2 s held, 22 pixels.
  EXPECT_NEAR(PeekSeconds(0.2, 2.2), 2.9, 1e-9);
  const struct {
    double seconds;
    int32_t lift;
  } peeks[] = {{0.1, 0}, {0.3, 0}, {0.4, -11}, {0.55, -22}, {2.0, -22}, {2.8, -11}, {2.95, 0}};
  for (const auto& row : peeks) EXPECT_EQ(PeekLift(row.seconds, 0.2, 2.2, -22), row.lift) << row.seconds;

  // The reveal: 45 pixels over 0.5 s.
  const struct {
    double seconds;
    bool face;
    double width_ratio, slant_ratio;
    int32_t down;
  } reveals[] = {
      {0, false, 1, 0, 0},       {0.125, false, 0.5, 0.3, 23}, {0.25, true, 0, -0.6, 45},
      {0.375, true, 0.5, -0.3, 23}, {0.5, true, 1, 0, 0},
  };
  // The card dips and comes back: 45 pixels at the midpoint and 22.5, rounded to 23, at each
  // quarter. Meanwhile the width ratio falls to 0 and the face flips exactly at 0.25 s.
  for (const auto& row : reveals) {
    const RevealLook look = RevealAt(row.seconds, 0.5, 45);
    EXPECT_EQ(look.face, row.face) << row.seconds;
    EXPECT_NEAR(look.width_ratio, row.width_ratio, 1e-9) << row.seconds;
    EXPECT_NEAR(look.slant_ratio, row.slant_ratio, 1e-9) << row.seconds;
    EXPECT_EQ(look.down, row.down) << row.seconds;
  }
}

}  // namespace
}  // namespace blackjack_motion
