// Word credits, the live figures and the grades of a typing run.
#include "typingtest/core/typing_figures.h"

#include <gtest/gtest.h>

#include "platform/cp437_literal.h"

namespace tiklari {
namespace {

TEST(TypingFigures, WordCredit) {
  const struct {
    int score, length;
    float credit;
  } cases[] = {
      {25, 100, 18},   // 100 - nearest(82.5) = 100 - 82
      {40, 100, -5},   // 100 - 105
      {1, 10, 5.4f},   // nearest(46.5) = 46
      {36, 100, 1},    // 100 - 99: the last positive credit
      {37, 100, 0},    // nearest(100.5) = 100
      {38, 100, -2},
      {100, 4, -3.8f}, // -95 % of 4
  };
  for (const auto& c : cases) EXPECT_NEAR(WordCredit(c.score, c.length), c.credit, 1e-4) << c.score;
}

TEST(TypingFigures, LiveFigures) {
  EXPECT_EQ(PerMinute(600, 180), 200);
  EXPECT_EQ(PerMinute(540, 180), 180);
  LiveFigures f;
  f.modelRate = 180;
  AccuracyFigures(513, 540, f);
  EXPECT_NEAR(f.accuracy, 95, 1e-3);
  EXPECT_EQ(f.efficiency, 63);
  EXPECT_EQ(f.errorPercent, 5);

  f.modelRate = 400;  // faster than 270 a minute: efficiency = accuracy
  AccuracyFigures(513, 540, f);
  EXPECT_EQ(f.efficiency, 95);

  AccuracyFigures(-20, 540, f);  // more lost than earned
  EXPECT_EQ(f.accuracy, 0);
  EXPECT_EQ(f.efficiency, 0);
  EXPECT_EQ(f.errorPercent, 100);
}

TEST(TypingFigures, Grades) {
  EXPECT_EQ(Grade(100), "Erinomaista!");
  EXPECT_EQ(Grade(93), "Erinomaista!");
  EXPECT_EQ(Grade(92), "Hienoa");
  EXPECT_EQ(Grade(75), "Hienoa");
  EXPECT_EQ(Grade(74), "Hyvä"_cp);
  EXPECT_EQ(Grade(55), "Hyvä"_cp);
  EXPECT_EQ(Grade(30), "Kelpo");
  EXPECT_EQ(Grade(29), "Heikko");
  EXPECT_EQ(Grade(0), "Heikko");
}

}  // namespace
}  // namespace tiklari
