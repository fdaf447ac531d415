// The number fall's built-in levels and the rules that judge a level.
#include "games/number_fall/core/number_fall_levels.h"

#include <gtest/gtest.h>

namespace tiklari {
namespace {

// Numbers in each level, the right ones it needs (seven tenths, an exact
// half down: 10.5 -> 10), and the centring offsets worked out from the
// gates' reach: offset = floor((L - R + 66) / 2) + 14 - L.
TEST(NumberFallLevelsTest, PassCountsAndOffsets) {
  const int numbers[] = {8, 15, 18, 20, 20, 20, 25, 30, 35};
  const int needed[] = {6, 10, 13, 14, 14, 14, 17, 21, 24};
  const int offsets[] = {36, 29, 29, 29, 25, 29, 25, 24, 22};
  for (int level = 1; level <= kNumberFallLevels; ++level) {
    const NumberFallLevel& l = LevelTable()[static_cast<size_t>(level - 1)];
    SCOPED_TRACE(level);
    EXPECT_EQ(NumbersInLevel(l), numbers[level - 1]);
    EXPECT_EQ(PassCount(NumbersInLevel(l)), needed[level - 1]);
    EXPECT_EQ(CentringOffset(l), offsets[level - 1]);
  }
}

// Every path of every level ends in a barrel: each source stands above a
// gate's letter, each arm end above a gate's letter or a barrel.
TEST(NumberFallLevelsTest, EveryPathEndsInABarrel) {
  for (int level = 1; level <= kNumberFallLevels; ++level) {
    const NumberFallLevel l = CentredLevel(level);
    auto below = [&](int column, int row, bool barrels) {
      for (const NumberFallGate& g : l.gates)
        if (g.column == column && g.row > row) return true;
      if (barrels)
        for (const NumberFallBarrel& b : l.barrels)
          if (b.column == column && b.row > row) return true;
      return false;
    };
    SCOPED_TRACE(level);
    for (const NumberFallSource& s : l.sources) EXPECT_TRUE(below(s.column, s.row, false));
    for (const NumberFallGate& g : l.gates) {
      EXPECT_TRUE(below(g.column - g.leftArm, g.row, true));
      EXPECT_TRUE(below(g.column + g.rightArm, g.row, true));
    }
  }
}

// Level 1 as played: the gate letter at row 10, column 47, the barrels at
// row 16, columns 40 and 54, where the guide points.
TEST(NumberFallLevelsTest, LevelOneCentred) {
  const NumberFallLevel l = CentredLevel(1);
  EXPECT_EQ(l.gates[0].column, 47);
  EXPECT_EQ(l.gates[0].row, 10);
  EXPECT_EQ(l.barrels[0].column, 40);
  EXPECT_EQ(l.barrels[1].column, 54);
  EXPECT_EQ(l.barrels[1].row, 16);
}

TEST(NumberFallLevelsTest, TrafficLight) {
  struct Case {
    int correct, arrived, numbers;
    LightState state;
  } cases[] = {
      {0, 0, 8, LightState::kNone},   // nothing arrived yet
      {3, 5, 15, LightState::kOk},    // 3.5 rounds down to 3
      {2, 5, 15, LightState::kOops},  // 2 >= 0.875 x (5 - 3)
      {1, 5, 15, LightState::kArgh},  // 1 < 1.75
      {6, 8, 8, LightState::kOk},     // level 1's pass count
      {5, 8, 8, LightState::kArgh},   // 5 < 0.875 x (8 - 1.6) = 5.6
      {7, 12, 20, LightState::kOops}, // 7 = 0.875 x (12 - 4), just
      {6, 12, 20, LightState::kArgh},
      {0, 1, 35, LightState::kOops},  // early on, a miss is only "Oops.."
      {14, 20, 20, LightState::kOk},  // 14 = 0.7 x 20
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.correct << " of " << c.arrived << " in " << c.numbers);
    EXPECT_EQ(NumberFallLight(c.correct, c.arrived, c.numbers), c.state);
  }
}

}  // namespace
}  // namespace tiklari
