// The packet ring: order, wrap-around, overflow, one dump per record, and the step kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cclient/games/kit/game_log.h"
#include "cclient/games/kit/packet_ring.h"
#include "cclient/games/kit/soft_timer.h"

namespace {

// Keeps a live count through alive, so the tests can see that the ring frees each record it pops,
// clears or refuses.
struct Numbered : GameRecord {
  explicit Numbered(int n, int* alive) : n(n), alive(alive) { ++*alive; }
  ~Numbered() override { --*alive; }
  int n;
  int* alive;
};

TEST(PacketRingTest, records_come_out_in_order_across_the_wrap_and_the_65th_is_dropped) {
  GameLog log;
  std::vector<std::string> lines;
  // The echo collects each log line the ring writes.
  log.SetEcho([](void* out, const char* line) { static_cast<std::vector<std::string>*>(out)->push_back(line); },
              &lines);
  PacketRing ring(&log);
  int alive = 0;
  // Forty records go in with types 2400 to 2423, thirty come out, and 54 more fill the ring to 64
  // while the 30 freed slots lie at the front, so the later pushes wrap.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(ring.Push(2400 + i % 24, std::make_unique<Numbered>(i, &alive)));
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(ring.Pop());
  for (int i = 40; i < 94; ++i) ASSERT_TRUE(ring.Push(2400, std::make_unique<Numbered>(i, &alive)));
  EXPECT_EQ(ring.Count(), 64);
  // A full ring refuses the 65th record and frees it: the live count stays 64.
  EXPECT_FALSE(ring.Push(2401, std::make_unique<Numbered>(999, &alive)));
  EXPECT_EQ(alive, 64);  // the dropped record was freed
  for (int expected = 30; expected < 94; ++expected) {
    ASSERT_EQ(ring.HeadAs<Numbered>()->n, expected);
    ASSERT_TRUE(ring.Pop());
  }
  EXPECT_FALSE(ring.Pop());
  EXPECT_EQ(alive, 0);
  // Each push and pop writes its packet type; the first record pushed and the last one popped were
  // both of type 2400.
  EXPECT_EQ(lines.front(), "!!!!push packet = 2400");
  EXPECT_EQ(lines.back(), "!!!!pop packet = 2400");
  // Pushing onto an empty ring starts again at slot 0.
  ASSERT_TRUE(ring.Push(2402, std::make_unique<Numbered>(1, &alive)));
  EXPECT_EQ(ring.Head(), 0);
  ring.Clear();
  EXPECT_EQ(alive, 0);
}

TEST(PacketRingTest, a_record_is_visited_first_once_and_keeps_its_step_afterwards) {
  PacketRing ring;
  int alive = 0;
  ASSERT_TRUE(ring.Push(2402, std::make_unique<Numbered>(1, &alive)));
  ASSERT_TRUE(ring.Push(2403, std::make_unique<Numbered>(2, &alive)));
  // FirstVisit answers true only on the first call for a given head, setting step to -1; later
  // calls keep whatever step holds until a Pop brings a new head.
  ring.step = 7;
  EXPECT_TRUE(ring.FirstVisit());
  EXPECT_EQ(ring.step, -1);
  ring.step = 2;
  EXPECT_FALSE(ring.FirstVisit());
  EXPECT_EQ(ring.step, 2);
  ring.Pop();
  EXPECT_TRUE(ring.FirstVisit());
  EXPECT_EQ(ring.step, -1);
  ring.Clear();
}

TEST(SoftTimerTest, a_running_timer_refuses_a_start_and_posts_when_it_reaches_zero) {
  GameLog log;
  std::vector<std::string> lines;
  log.SetEcho([](void* out, const char* line) { static_cast<std::vector<std::string>*>(out)->push_back(line); },
              &lines);
  SoftTimer timer(0, "delay timer is in use");
  // A timer that was never started does not post.
  EXPECT_FALSE(timer.Countdown(1.0));
  ASSERT_TRUE(timer.Start(0.1, &log));
  // A second Start while running is refused and logs the timer's line once.
  EXPECT_FALSE(timer.Start(5.0, &log));
  EXPECT_EQ(lines, std::vector<std::string>{"delay timer is in use"});
  // 0.1 s counted in 0.04 s steps leaves 0.06, then 0.02, and the third step passes zero, where
  // Remaining stops at 0.
  EXPECT_FALSE(timer.Countdown(0.04));
  EXPECT_FALSE(timer.Countdown(0.04));
  EXPECT_TRUE(timer.Countdown(0.04));
  EXPECT_EQ(timer.Remaining(), 0.0);
  EXPECT_TRUE(timer.Countdown(0.04));  // posts at every frame until its handler frees it
  timer.Stop();
  SoftTimer instant(8, "instant timer is in use");
  // A zero-length timer posts at its first countdown.
  ASSERT_TRUE(instant.Start(0.0, &log));
  EXPECT_TRUE(instant.Countdown(0.04));
}

TEST(SoftTimerTest, a_timer_set_to_take_a_restarts_time_answers_false_and_runs_on_with_the_new_time) {
  GameLog log;
  std::vector<std::string> lines;
  log.SetEcho([](void* out, const char* line) { static_cast<std::vector<std::string>*>(out)->push_back(line); },
              &lines);
  SoftTimer timer(3, "in turn timer is in use");
  timer.SetRestartTakesTime(true);
  // After 1 s of 10 s, the second Start replaces the 9 s left with 0.05 s, which one 0.08 s
  // countdown uses up.
  ASSERT_TRUE(timer.Start(10.0, &log));
  EXPECT_FALSE(timer.Countdown(1.0));
  EXPECT_FALSE(timer.Start(0.05, &log));
  EXPECT_TRUE(timer.IsRunning());
  EXPECT_DOUBLE_EQ(timer.Remaining(), 0.05);
  EXPECT_DOUBLE_EQ(timer.Length(), 10.0) << "the full time stays";
  EXPECT_TRUE(lines.empty()) << "taking the time is no refusal";
  EXPECT_TRUE(timer.Countdown(0.04 + 0.04));
}

}  // namespace
