// The tolerant word comparison: scores, the aligned pairs it hands back and
// the key statistics drawn from them.
#include "typingtest/core/word_difference.h"

#include <gtest/gtest.h>

#include "platform/cp437_literal.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

struct Case {
  const char* model;
  const char* typed;
  int score;
  const char* alignedModel;  // "¿" written as "?"
  const char* alignedTyped;
};

std::string Shown(std::string text) {
  for (char& c : text)
    if (c == kGapMark) c = '?';
  return text;
}

TEST(WordDifference, ScoresAndAlignments) {
  const Case cases[] = {
      {"talo", "talo", 0, "talo", "talo"},
      {"talo", "Talo", 1, "talo", "Talo"},       // case costs nothing, but is not perfect
      {"talo", "tlao", 25, "talo", "tlao"},      // swapped
      {"talo", "tallo", 25, "tal?o ", "tallo "}, // an extra "l"
      {"talo", "", 100, "talo", ""},
      {"", "talo", 100, "", "talo"},
      {"talo", "tao", 25, "talo ", "ta?o "},       // a letter left out
      {"talo", "talk", 25, "talo", "talk"},      // one wrong letter
      {"talo,", "talo;", 1, "talo,", "talo;"},   // the near punctuation pairs
      {"no.", "No:", 1, "no.", "No:"},
      {"kissa", "kssa", 20, "kissa ", "k?ssa "},
      {"kissa", "kiiissa", 40, "ki??ssa  ", "kiiissa  "},  // two extra letters at once
      {"koira", "xyzzy", 80, "koira", "xyzzy"},   // gives up past 60 %
      {"a", "b", 100, "a", "b"},
  };
  for (const Case& c : cases) {
    std::string model = c.model, typed = c.typed;
    EXPECT_EQ(WordDifference(model, typed), c.score) << c.model << " / " << c.typed;
    EXPECT_EQ(Shown(model), c.alignedModel) << c.model << " / " << c.typed;
    EXPECT_EQ(Shown(typed), c.alignedTyped) << c.model << " / " << c.typed;
  }
}

TEST(WordDifference, FinnishLettersAreNotFoldedByCase) {
  std::string model = "äiti"_cp, typed = "Äiti"_cp;
  EXPECT_EQ(WordDifference(model, typed), 25);
  EXPECT_EQ(MatchOf('a', 'A'), CharacterMatch::kNear);
  EXPECT_EQ(MatchOf('1', '!'), CharacterMatch::kDifferent);
}

TEST(WordDifference, ShortWordsStayWithin100) {
  // One wrong character (50 %) and then a double gap: 150 % by the count.
  std::string model = "/\x01", typed("\x01\0%", 3);
  EXPECT_EQ(WordDifference(model, typed), 100);
}

TEST(WordDifference, LongJunkStaysBounded) {
  std::string model(300, 'a'), typed(3000, 'b');
  EXPECT_GT(WordDifference(model, typed), 60);
}

class RecordWordKeysTest : public ::testing::Test {
 protected:
  KeyCount Count(char c) const { return p.user.keyCounts[static_cast<uint8_t>(c)]; }
  void Record(const char* model, const char* typed) {
    std::string a = model, b = typed;
    WordDifference(a, b);
    RecordWordKeys(p, a, b);
  }
  testing::TestProgram t;
  Program& p = t.program;
};

TEST_F(RecordWordKeysTest, ExtraLetterChargesTheModelLetterAfterTheGap) {
  Record("talo", "tallo");  // tal¿o / tallo
  EXPECT_EQ(Count('t').presses, 1);
  EXPECT_EQ(Count('l').presses, 1);
  EXPECT_EQ(Count('l').misses, 0);
  EXPECT_EQ(Count('o').presses, 2) << "once for the gap, once typed";
  EXPECT_EQ(Count('o').misses, 1);
}

TEST_F(RecordWordKeysTest, SwapChargesBothLettersAndCaseCountsAsAMiss) {
  Record("talo", "Tlao");
  EXPECT_EQ(Count('t').misses, 1) << "near: level 3";
  EXPECT_EQ(Count('a').misses, 1);
  EXPECT_EQ(Count('l').misses, 1);
  EXPECT_EQ(Count('o').presses, 1);
  EXPECT_EQ(Count('o').misses, 0);
}

TEST_F(RecordWordKeysTest, LeftOutLetterAndWrongLetter) {
  Record("talo", "tao");  // talo / ta¿o
  EXPECT_EQ(Count('l').misses, 1);
  Record("pupu", "pepu");
  EXPECT_EQ(Count('u').presses, 2);
  EXPECT_EQ(Count('u').misses, 1);
  EXPECT_EQ(Count(' ').presses, 0);
}

}  // namespace
}  // namespace tiklari
