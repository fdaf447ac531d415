// The reaction game's results: the shown form, the average and what a
// best or record takes.
#include "games/reaction/core/reaction_scores.h"

#include <gtest/gtest.h>

namespace tiklari {
namespace {

TEST(ReactionScores, SecondsInTheTwoDecimalForm) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {
      {0.75f, "0.75"}, {15, "15"},      {1.5f, "1.5"},     {2, "2"},       {0.85f, "0.85"}, {999, "999"},
      {0.054f, "0.05"}, {0.056f, "0.06"}, {1.875f, "1.88"}, {0.999f, "1"}, {0.1f, "0.1"},   {0, "0"},
      {30.0f / 41, "0.73"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReactionSecondsText(c.seconds), c.text) << c.seconds;
}

TEST(ReactionScores, AverageIsTheDurationOverTheHits) {
  EXPECT_EQ(ReactionSecondsText(ReactionAverage(30, 40)), "0.75");
  EXPECT_EQ(ReactionSecondsText(ReactionAverage(15, 0)), "15") << "no hit counts as one";
  EXPECT_EQ(ReactionSecondsText(ReactionAverage(60, 7)), "8.57");
}

TEST(ReactionScores, KeepIfLower) {
  struct Case {
    float kept, result;
    bool taken;
    float after;
  } cases[] = {
      {0, 1.5f, true, 1.5f},      // nothing kept yet
      {0, kBrokenOff, true, kBrokenOff},
      {999, 1.5f, true, 1.5f},    // a record of 999 is none
      {1.5f, 1.4f, true, 1.4f},
      {1.5f, 1.5f, false, 1.5f},  // equal is not better
      {1.5f, kBrokenOff, false, 1.5f},
      {kBrokenOff, kBrokenOff, false, kBrokenOff},
  };
  for (const Case& c : cases) {
    float kept = c.kept;
    EXPECT_EQ(KeepIfLower(c.result, kept), c.taken) << c.kept << " " << c.result;
    EXPECT_EQ(kept, c.after) << c.kept << " " << c.result;
  }
}

}  // namespace
}  // namespace tiklari
