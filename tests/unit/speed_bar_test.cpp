// The speed bar on the virtual clock, with the bubbles game's settings.
#include "games/core/speed_bar.h"

#include <gtest/gtest.h>

#include "support/test_program.h"

namespace tiklari {
namespace {

// The cells share the range of intervals evenly: (0.5 - 3.5) / (13 - 1) = -0.25 s from one cell to
// the next.
constexpr SpeedBarSettings kBubbles{.row = 21,
                                    .column = 3,
                                    .cells = 13,
                                    .redCells = 2,
                                    .yellowCells = 2,
                                    .emptyForeground = 9,
                                    .background = 1,
                                    .slowestInterval = 3.5f,
                                    .fastestInterval = 0.5f,
                                    .samples = 3,
                                    .decayInterval = 0.16f,
                                    .updateInterval = 0.1f,
                                    .growthFactor = 0.7f,
                                    .holdFactor = 0.35f,
                                    .maximumStep = 4};

class SpeedBarTest : public ::testing::Test {
 protected:
  SpeedBarTest() { bar.SetUp(kBubbles); }

  // The clock moves by the same time that is reported to Hit, so the bar's own timing and the
  // given interval agree.
  void HitsApart(double seconds, int count) {
    for (int i = 0; i < count; ++i) {
      t.machine.Sleep(seconds);
      bar.Hit(static_cast<float>(seconds));
    }
  }
  // The lit cells on the screen, counted from the left.
  int LitCells() const {
    // Unlit cells keep the empty foreground 9. Counting stops at the first of them, so a gap in
    // the bar would show as a low count.
    int lit = 0;
    while (lit < 13 && AttrFg(Cell(lit + 1).attr) != 9) ++lit;
    return lit;
  }
  // Cells count from 1 and the bar starts at column 3, so cell 1 is at 2 + 1 and cell 13 at column
  // 15.
  tiklari::Cell Cell(int i) const { return t.machine.video().At(0, 21, 2 + i); }

  testing::TestProgram t;
  SpeedBar bar{t.program};
};

TEST_F(SpeedBarTest, SetUpDrawsTheEmptyBar) {
  for (int i = 1; i <= 13; ++i) {
    EXPECT_EQ(Cell(i).ch, 254);
    EXPECT_EQ(Cell(i).attr, MakeAttr(9, 1));
  }
  EXPECT_EQ(t.machine.video().At(0, 21, 16).ch, ' ') << "nothing past the last cell";
}

TEST_F(SpeedBarTest, FastHitsFillTheBarInItsColours) {
  HitsApart(0.5, 10);
  EXPECT_EQ(bar.level(), 13);
  EXPECT_EQ(LitCells(), 13);
  // Two red cells, two yellow ones, and green for the nine that remain.
  const int colours[] = {12, 12, 14, 14, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(Cell(i).attr, MakeAttr(colours[i - 1], 1)) << "cell " << i;
}

TEST_F(SpeedBarTest, SlowHitsLeaveOneCell) {
  HitsApart(3.5, 1);
  EXPECT_EQ(bar.level(), 1) << "the first hit lights a cell although the ring is still empty";
  HitsApart(3.5, 5);
  EXPECT_EQ(bar.level(), 1);
  // Slower than the slowest interval still leaves one cell: hits alone never empty the bar here,
  // only the decay does.
  HitsApart(5, 3);
  EXPECT_EQ(LitCells(), 1);
}

TEST_F(SpeedBarTest, FullBarHoldsThenDecaysCellByCell) {
  HitsApart(0.5, 10);
  const double lastHit = t.machine.TimeOfDay();
  // Hold: (3.5 + 12 x -0.25) x 0.35 = 0.175 s.
  EXPECT_NEAR(bar.decayDeadline() - lastHit, 0.175, 1e-4);
  // 0.17 s is just short of the 0.175 s hold, and the next 0.01 s passes it.
  t.machine.Sleep(0.17);
  bar.Tick();
  EXPECT_EQ(bar.level(), 13);
  t.machine.Sleep(0.01);
  bar.Tick();
  EXPECT_EQ(bar.level(), 12);
  // Now 0.33 s after the last hit. Even counted from the deadline at 0.175 s, the next cell has
  // until 0.335 s.
  t.machine.Sleep(0.15);
  bar.Tick();
  EXPECT_EQ(bar.level(), 12) << "the next cell goes 0.16 s later";
  t.machine.Sleep(0.01);
  bar.Tick();
  EXPECT_EQ(bar.level(), 11);
  EXPECT_EQ(LitCells(), 11);
  // More ticks than the 11 cells left, to show that the level stops at 0.
  for (int i = 0; i < 20; ++i) {
    t.machine.Sleep(0.16);
    bar.Tick();
  }
  EXPECT_EQ(bar.level(), 0);
  EXPECT_EQ(LitCells(), 0);
}

TEST_F(SpeedBarTest, ZeroSecondsCountsAsTheFastestRate) {
  t.machine.Sleep(1);
  bar.Hit(0);
  // A second program has its own clock and bar, so both bars get exactly one hit from the same
  // starting state.
  testing::TestProgram other;
  SpeedBar fastest(other.program);
  fastest.SetUp(kBubbles);
  other.machine.Sleep(1);
  fastest.Hit(0.5f);
  EXPECT_EQ(bar.level(), fastest.level());
  EXPECT_EQ(bar.level(), 2) << "target 3: nearest(3 x 0.7) = 2 cells";
}

TEST_F(SpeedBarTest, GrowthFactorIsHeldInSinglePrecision) {
  // One sample, and a rate whose target is 5 cells: 5 x 0.7f is just under
  // 3.5, so the bar climbs 3 cells, not 4; then 1 (2 x 0.7f) of the 2 left.
  SpeedBarSettings s = kBubbles;
  s.samples = 1;
  // Setting up again replaces the settings the fixture gave.
  bar.SetUp(s);
  t.machine.Sleep(1);
  bar.Hit(1.0769f);
  EXPECT_EQ(bar.level(), 3);
  t.machine.Sleep(1);
  bar.Hit(1.0769f);
  EXPECT_EQ(bar.level(), 4);
}

TEST_F(SpeedBarTest, HitsWithinTheUpdateIntervalDoNotMoveTheLevel) {
  HitsApart(0.5, 1);
  int level = bar.level();
  // 0.05 s is under the update interval of 0.1 s.
  t.machine.Sleep(0.05);
  bar.Hit(0.05f);
  EXPECT_EQ(bar.level(), level);
}

TEST_F(SpeedBarTest, OneCellBarDoesNotDivideByZero) {
  SpeedBarSettings s = kBubbles;
  // The spacing between cells divides by the cell count less one, which is 0 here.
  s.cells = 1;
  bar.SetUp(s);
  HitsApart(0.5, 3);
  EXPECT_EQ(bar.level(), 1);
}

}  // namespace
}  // namespace tiklari
