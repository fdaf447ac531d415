// A bubble's frames and when it can be burst, on the virtual clock.
#include "games/bubbles/core/bubbles_slots.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_program.h"

namespace tiklari {
namespace {

class BubbleSlotsTest : public ::testing::Test {
 protected:
  // Steps every 0.125 s (the bubbles here move every 0.1 s) until the bubble
  // in slot 0 is in `state`.
  void StepUntil(int state) {
    for (int i = 0; i < 100 && slots.bubbles()[0].state != state; ++i) Step("");
    ASSERT_EQ(slots.bubbles()[0].state, state);
  }
  BubblesStep Step(const RawKey& key) {
    t += 0.125;
    return slots.Step(key, t);
  }

  testing::TestProgram tp;
  BubbleSlots slots{tp.program};
  double t = 1000;
};

// The character shows with the second appearing frame; from then on until
// the first escaping frame has been drawn, typing it bursts the bubble.
TEST_F(BubbleSlotsTest, WhenABubbleCanBeBurst) {
  struct Case {
    int state;  // before the key
    bool bursts;
  } cases[] = {{31, false}, {32, true}, {1, true}, {10, true}, {11, true}, {12, false}, {13, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    slots.Start(0, 1, 'a', 0.1f, 0.1f);
    slots.Step("", t);  // the first frame comes at once
    StepUntil(c.state);
    BubblesStep step = Step("a");
    EXPECT_EQ(step.burst, c.bursts ? 1 : 0);
    StepUntil(0);
  }
}

// One key bursts every bubble that shows its character; the points count
// for each, the character once.
TEST_F(BubbleSlotsTest, OneKeyTwoBubbles) {
  slots.Start(0, 1, 'a', 0.1f, 0.1f);
  slots.Start(3, 3, 'a', 0.1f, 0.1f);
  slots.Start(5, 2, 'b', 0.1f, 0.1f);
  StepUntil(1);
  BubblesStep step = Step("a");
  EXPECT_EQ(step.burst, 2);
  EXPECT_EQ(step.points, 10 + 50);  // both at the starting row
  EXPECT_EQ(step.hitCharacters, 1);
  EXPECT_EQ(slots.bubbles()[5].state, 1) << "the other character's bubble rises on";
}

// A bubble rises from row 23 to the top and escapes in three frames; a
// burst one frees its slot after its frames and a hold of 0.3 s.
TEST_F(BubbleSlotsTest, EscapesAndBursts) {
  slots.Start(0, 1, 'a', 0.1f, 0.1f);
  int escaped = 0;
  for (int i = 0; i < 60; ++i) escaped += Step("").escaped;
  EXPECT_EQ(escaped, 1);
  EXPECT_EQ(slots.FreeSlots().size(), 10u);
  EXPECT_EQ(tp.machine.Row(1).substr(19, 5), "     ") << "nothing left at the top";

  slots.Start(0, 1, 'a', 0.1f, 0.1f);
  StepUntil(1);
  Step("a");
  StepUntil(25);  // frames 20-24
  Step("");
  Step("");
  EXPECT_EQ(slots.bubbles()[0].state, 25) << "the empty place is held for 0.3 s";
  StepUntil(0);
  EXPECT_EQ(tp.machine.Row(24).substr(19, 5), "     ");
}

// The game loop wakes at most 36.4 times a second; a bubble rising every
// 0.06 s (kind 3 at level 9) still rises every 0.06 s on average, each rise
// at the first wake-up after its own due time, not an interval after the
// wake-up that drew the last one (which made it one every 0.082 s).
TEST(BubbleRise, EachRiseComesAtTheFirstWakeUpAfterItsOwnTime) {
  testing::TestProgram tp;
  BubbleSlots slots{tp.program};
  constexpr double kRound = 1 / 36.4;
  const float rise = 0.06f;
  slots.Start(0, 3, 'a', rise, rise);
  std::vector<double> rises;
  int row = kBubbleStartRow;
  for (double t = 1000; rises.size() < 20; t += kRound) {
    slots.Step("", t);
    if (slots.bubbles()[0].row != row) {
      row = slots.bubbles()[0].row;
      rises.push_back(t);
    }
  }
  for (size_t i = 1; i < rises.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(rises[i] - rises[0], rise * static_cast<double>(i), kRound) << "no drift";
  }
  EXPECT_NEAR((rises.back() - rises.front()) / 19, rise, kRound / 19);
}

// A wake-up long past a bubble's time (the program held up for 1.2 s) moves
// it one row, drawn, and its next rise comes an interval after that.
TEST(BubbleRise, ALateWakeUpMovesABubbleOnce) {
  testing::TestProgram tp;
  BubbleSlots slots{tp.program};
  slots.Start(0, 1, 'q', 0.5f, 0.1f);
  double t = 1000;
  for (; slots.bubbles()[0].state != 1; t += 0.1) slots.Step("", t);
  slots.Step("", t += 0.5);
  const int before = slots.bubbles()[0].row;
  slots.Step("", t += 1.2);
  EXPECT_EQ(slots.bubbles()[0].row, before - 1);
  const Video& v = tp.machine.video();
  EXPECT_EQ(v.At(0, before, 22).ch, 'q') << "drawn where it is";
  EXPECT_EQ(v.At(0, before + 2, 22).ch, ' ') << "not left where it was";
  EXPECT_DOUBLE_EQ(slots.NextDue(), t + 0.5);
  slots.Step("", t + 0.49);
  EXPECT_EQ(slots.bubbles()[0].row, before - 1);
}

}  // namespace
}  // namespace tiklari
