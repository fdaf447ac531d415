// The bubbles' level values, kinds, points and performance light.
#include "games/bubbles/core/bubbles_levels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tiklari {
namespace {

// Each value on its line from level 1 to level 9, level 9's new-bubble
// interval and rise replaced (0.25 and 0.15 instead of 0.15 and 0.13).
TEST(BubblesLevelsTest, LevelValues) {
  const int bubbles[] = {20, 30, 40, 50, 60, 70, 80, 90, 100};
  // Every eighth of the way: 1.7 - 0.19375 (L - 1) and 0.55 - 0.0525 (L - 1).
  const double newIntervals[] = {1.7, 1.50625, 1.3125, 1.11875, 0.925, 0.73125, 0.5375, 0.34375, 0.25};
  const double rises[] = {0.55, 0.4975, 0.445, 0.3925, 0.34, 0.2875, 0.235, 0.1825, 0.15};
  for (int level = 1; level <= kBubblesLevels; ++level) {
    SCOPED_TRACE(level);
    BubblesLevel l = BubblesLevelValues(level);
    EXPECT_EQ(l.bubbles, bubbles[level - 1]);
    EXPECT_NEAR(l.newInterval, newIntervals[level - 1], 1e-6);
    EXPECT_NEAR(l.riseInterval, rises[level - 1], 1e-6);
  }
  EXPECT_FLOAT_EQ(BubblesLevelValues(1).dotInterval, 0.5f);
  EXPECT_FLOAT_EQ(BubblesLevelValues(9).dotInterval, 0.2f);
}

// Full points at the starting row 23, about seven tenths at the top.
TEST(BubblesLevelsTest, BurstPoints) {
  struct Case {
    int kind, row, points;
  } cases[] = {
      {1, 23, 10}, {2, 23, 20}, {3, 23, 50},  // just appeared
      {1, 1, 7},   {2, 1, 14},  {3, 1, 35},   // escaping at the top
      {1, 2, 7},   {2, 2, 14},  {3, 2, 35},   // the last rising row
      {3, 12, 42},                            // 50 x (0.7 + 0.3 x 10.7 / 21.7) = 42.4
  };
  for (const Case& c : cases) EXPECT_EQ(BurstPoints(c.kind, c.row), c.points) << c.kind << " at row " << c.row;
}

// The kinds' share of the draws 1-100 and their rise intervals.
TEST(BubblesLevelsTest, Kinds) {
  int count[4] = {};
  for (int r = 1; r <= 100; ++r) ++count[KindForDraw(r)];
  EXPECT_EQ(count[1], 60);
  EXPECT_EQ(count[2], 25);
  EXPECT_EQ(count[3], 15);
  EXPECT_FLOAT_EQ(RiseInterval(1, 0.5f, 0.5f), 0.525f);
  EXPECT_FLOAT_EQ(RiseInterval(2, 0.5f, 0), 0.325f);
  EXPECT_FLOAT_EQ(RiseInterval(3, 0.5f, 0.9f), 0.2f);
}

TEST(BubblesLevelsTest, PerformanceLight) {
  struct Case {
    int burst, escaped, bubbles;
    LightState state;
  } cases[] = {
      {0, 0, 20, LightState::kNone},
      {16, 4, 20, LightState::kOk},     // level 1 passed
      {15, 5, 20, LightState::kArgh},   // 15 < 16/17 x (20 - 3) = 16
      {1, 1, 20, LightState::kOops},    // 1 < round(1.6), 1 >= 16/17 x (2 - 3)
      {4, 1, 20, LightState::kOk},      // 4 = 0.8 x 5
      {3, 3, 20, LightState::kOops},    // 3 = 16/17 x (6 - 3) = 2.8...
      {2, 4, 20, LightState::kArgh},    // 2 < 2.8
      {80, 20, 100, LightState::kOk},   // level 9 passed
      {79, 21, 100, LightState::kArgh}, // 79 < 16/17 x 85 = 80
      {16, 16, 100, LightState::kOops}, // 16 = 16/17 x (32 - 15), just
      {15, 17, 100, LightState::kArgh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.burst << " burst, " << c.escaped << " escaped of " << c.bubbles);
    EXPECT_EQ(BubblesLight(c.burst, c.escaped, c.bubbles), c.state);
  }
}

}  // namespace
}  // namespace tiklari
