#include "games/word_fall/core/word_fall_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/cp437_literal.h"
#include "platform/scripted_machine.h"

namespace tiklari {
namespace {

TEST(WordFallRulesTest, FallSpeedPerLevel) {
  // Seconds per row of a word of 8 characters, (8 + 4) / 12 = 1 times the
  // level's factor: 1.3 falling by 0.175 a level to 0.25, then 0.18 and 0.1.
  const double perLevel[] = {1.3, 1.125, 0.95, 0.775, 0.6, 0.425, 0.25, 0.18, 0.1};
  for (int level = 1; level <= 9; ++level)
    EXPECT_NEAR(SecondsPerRow(level, 8), perLevel[level - 1], 1e-9) << "level " << level;

  // A three-letter word: a row every 0.758 s at level 1, the floor (12 rows,
  // the first at once) after 9.1 s; at level 9 after 0.7 s.
  EXPECT_NEAR(SecondsPerRow(1, 3), 0.758, 0.001);
  EXPECT_NEAR(SecondsPerRow(1, 3) * kShaftRows, 9.1, 0.001);
  EXPECT_NEAR(SecondsPerRow(9, 3) * kShaftRows, 0.7, 0.001);
  EXPECT_GT(SecondsPerRow(5, 12), SecondsPerRow(5, 4)) << "long words fall more slowly";
}

TEST(WordFallRulesTest, Points) {
  // A five-letter word at level 3 after falling 4 rows: 5 x 3 for the
  // letters, 12 + 6 - 4 for the word.
  EXPECT_EQ(5 * LetterPoints(3) + WordPoints(3, 4), 15 + 14);
  EXPECT_EQ(AfterWrongKey(5, 4), 0) << "never below 0";
  EXPECT_EQ(AfterWrongKey(20, 4), 12);
  EXPECT_EQ(AfterWrongKey(8, 4), 0);
  EXPECT_EQ(WordsPerLevel(1), 10);
  EXPECT_EQ(WordsPerLevel(9), 18);
}

TEST(WordFallRulesTest, TypingAWord) {
  struct Case {
    std::string word;
    std::string keys;
    size_t typed;  // how far the word is typed afterwards
    int wrong;     // keys refused
  } cases[] = {
      {"talo", "talo", 4, 0},
      {"talo", "TALO", 4, 0},                  // a capital is its small letter
      {"talo", "tx", 1, 1},
      {"iso talo", "isotalo", 8, 0},           // the letter after a blank passes over it
      {"iso talo", "iso talo", 8, 0},          // so does the blank itself
      {"iso talo", "isoT", 3, 1},              // passing over takes the letter as typed
      {"jäätelö"_cp, "JÄÄTELÖ"_cp, 7, 0},
      {"ab", "abc", 2, 1},                     // nothing more to take
  };
  for (const Case& c : cases) {
    TypedWord word{c.word};
    int wrong = 0;
    for (char key : c.keys) wrong += word.Take(key) ? 0 : 1;
    EXPECT_EQ(word.typed(), c.typed) << c.word << " <- " << c.keys;
    EXPECT_EQ(wrong, c.wrong) << c.word << " <- " << c.keys;
    EXPECT_EQ(word.complete(), c.typed == word.text().size()) << c.word;
  }
  EXPECT_EQ(TypedWord("talo").indent(), 8);
  EXPECT_EQ(TypedWord("kissa").indent(), 7);
  EXPECT_EQ(TypedWord(std::string(20, 'a')).indent(), 0);
}

TEST(WordFallRulesTest, ShuffleKeepsEveryWord) {
  ScriptedMachine machine;
  std::vector<std::string> words = {"a", "b", "c", "d", "e", "f", "g", "h"};
  std::vector<std::string> shuffled = words;
  Shuffle(shuffled, machine);
  EXPECT_NE(shuffled, words);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, words);
  std::vector<std::string> none;
  Shuffle(none, machine);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace tiklari
