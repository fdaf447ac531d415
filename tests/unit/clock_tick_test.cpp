// The clock ticks a game loop wakes up on.
#include "games/core/clock_tick.h"

#include <gtest/gtest.h>

namespace tiklari {
namespace {

TEST(ClockTickTest, NextTick) {
  const double tick = 1 / kClockTicksPerSecond;
  const double morning = 8 * 3600.0;  // 524160 ticks exactly
  struct Case {
    double time, next;
  } cases[] = {
      {0, 0},
      {morning, morning},
      {morning + 1e-9, morning + tick},
      {morning + tick / 2, morning + tick},
      {morning + 10 * tick - 1e-9, morning + 10 * tick},
  };
  for (const Case& c : cases) EXPECT_NEAR(NextClockTick(c.time), c.next, 1e-7) << c.time - morning;
  // Never before the time asked for, even where the division rounds down.
  for (int i = 0; i < 100000; ++i) {
    double t = morning + i * tick;
    ASSERT_GE(NextClockTick(t), t);
    ASSERT_LT(NextClockTick(t), t + tick);
  }
}

}  // namespace
}  // namespace tiklari
