// The in-turn clock's face and hurry warning, and a turn that runs out on the frame's clock.
#include "cclient/games/kit/turn_clock.h"

#include <gtest/gtest.h>

namespace {

// The rect is 115 wide (19 to 134), and each side moves in by the elapsed share of half that
// width, truncated. At 15 of 30 s, 115 × 0.5 / 2 = 28.75 gives 28, so the bar runs from 47 to 106.
// Run out, each side moves 57, leaving a one-pixel bar from 76 to 77.
TEST(TurnClockTest, clock_shows_minutes_and_a_bar_shrinking_from_both_sides) {
  const platform::RECT clock{19, 501, 134, 513};
  struct Case {
    const char* name;
    double length, remaining;
    const char* text;
    bool has_bar;
    int32_t left, right;
  } cases[] = {
      {"full", 30, 30, "0:30", true, 19, 134},
      {"half", 30, 15, "0:15", true, 47, 106},
      {"minutes", 90, 75.9, "1:15", true, 28, 125},
      {"run out", 30, 0, "0:00", true, 76, 77},
      {"long", 600, 600, "10:00", true, 19, 134},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text drops the fraction of a second, so 75.9 s reads 1:15. That bar loses 115 × (14.1 /
    // 90) / 2 ≈ 9.0 a side, giving 28 to 125.
    const TurnClockFace face = TurnClock_Face(clock, c.length, c.remaining);
    EXPECT_STREQ(face.text, c.text);
    EXPECT_EQ(face.has_bar, c.has_bar);
    EXPECT_EQ(face.bar.left, c.left);
    EXPECT_EQ(face.bar.right, c.right);
  }
  // An even width closes the bar completely.
  EXPECT_FALSE(TurnClock_Face(platform::RECT{0, 0, 100, 10}, 30, 0).has_bar);
}

// The default threshold is ten seconds inclusive. A false first argument or a true third argument
// keeps the warning from coming due.
TEST(TurnClockTest, hurry_warning_is_due_once_at_ten_seconds) {
  EXPECT_FALSE(TurnClock_HurryDue(true, 10.01, false));
  EXPECT_TRUE(TurnClock_HurryDue(true, 10.0, false));
  EXPECT_FALSE(TurnClock_HurryDue(true, 5.0, true));
  EXPECT_FALSE(TurnClock_HurryDue(false, 5.0, false));
}

TEST(TurnClockTest, a_game_with_a_shorter_hurry_time_is_warned_only_then) {
  EXPECT_FALSE(TurnClock_HurryDue(true, 5.01, false, 5.0));
  EXPECT_TRUE(TurnClock_HurryDue(true, 5.0, false, 5.0));

  // The third argument lowers this clock's hurry time to five seconds; the turn is 12 s long with
  // the warning armed.
  TurnClock clock(1, platform::RECT{19, 501, 134, 513}, 5.0);
  ASSERT_TRUE(clock.Start(12, true, nullptr));
  EXPECT_TRUE(clock.WarningArmed());
  for (int i = 0; i < 24; ++i) EXPECT_FALSE(clock.Countdown(0.25));  // 6 s left
  EXPECT_FALSE(clock.TakeHurryWarning()) << "10 s is not yet this game's hurry time";
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(clock.Countdown(0.25));  // 5 s left
  EXPECT_TRUE(clock.TakeHurryWarning());
  EXPECT_FALSE(clock.WarningArmed());
  EXPECT_FALSE(clock.TakeHurryWarning());
}

TEST(TurnClockTest, a_turn_runs_out_once_warns_once_and_erases_its_face_once) {
  TurnClock clock(1, platform::RECT{19, 501, 134, 513});
  EXPECT_FALSE(clock.Start(-1, true, nullptr));
  ASSERT_TRUE(clock.Start(12, true, nullptr));
  EXPECT_FALSE(clock.Start(5, true, nullptr)) << "a running turn refuses a second start";
  EXPECT_FALSE(clock.TakeHurryWarning());
  // Eight quarter-second ticks take 12 s down to 10 s, where the default warning comes due once.
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(clock.Countdown(0.25));  // 10 s left
  EXPECT_TRUE(clock.TakeHurryWarning());
  EXPECT_FALSE(clock.TakeHurryWarning());
  int ran_out = 0;
  // Sixty ticks cover 15 s against the 10 s left, yet Countdown reports running out on one tick
  // only, and the timer ends free.
  for (int i = 0; i < 60; ++i) ran_out += clock.Countdown(0.25) ? 1 : 0;
  EXPECT_EQ(ran_out, 1);
  EXPECT_TRUE(clock.Timer().IsFree());

  // A turn whose warning is not armed never warns.
  ASSERT_TRUE(clock.Start(5, false, nullptr));
  EXPECT_FALSE(clock.TakeHurryWarning());
}

}  // namespace
