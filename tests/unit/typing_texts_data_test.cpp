// The shipped typing-test texts, read from the built data directory with the
// program's own readers: how many there are, how long they last and how
// demanding they are. The figures behind each text's label are printed, so
// that whoever edits a text sees where it now stands.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "lessons/core/exams_catalogue.h"
#include "lessons/core/lesson_file.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "support/test_program.h"
#include "typingtest/screens/text_selection.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::TestProgram;

// Two places of the text menu stay free for a teacher's own texts.
constexpr size_t kShippedTexts = kListedTexts - 2;
// A 15-minute test at 300 mrk/min, and a 30-minute one at 270.
constexpr size_t kFifteenMinutes = 4500;
constexpr size_t kThirtyMinutes = 8100;
constexpr size_t kLongTextsWanted = 6;
// Far more than anyone types in the longest test: a text built wrong.
constexpr size_t kMaxCharacters = 16000;

bool IsCapital(unsigned char c) { return (c >= 'A' && c <= 'Z') || c == 0x8E || c == 0x99 || c == 0x8F || c == 0x90; }
bool IsLetter(unsigned char c) {
  return IsCapital(c) || (c >= 'a' && c <= 'z') || c == 0x84 || c == 0x94 || c == 0x86 || c == 0x82;
}

// What makes a text demanding to copy, measured.
struct Measure {
  size_t characters = 0;
  double wordLength = 0;  // letters per word
  double longWords = 0;   // % of words of 10 letters or more
  double marks = 0;       // capitals and signs per 100 characters

  // The three together: a word longer by a letter weighs as much as five
  // per cent more long words or five more marks per 100 characters.
  double Points() const { return wordLength + longWords / 5 + marks / 5; }
};

Measure Measured(const std::vector<std::string>& lines) {
  Measure m;
  size_t words = 0, letters = 0, longWords = 0, marks = 0;
  for (const std::string& line : lines) {
    m.characters += line.size();
    size_t run = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
      unsigned char c = i < line.size() ? static_cast<unsigned char>(line[i]) : ' ';
      if (IsLetter(c)) {
        ++run;
        if (IsCapital(c)) ++marks;
        continue;
      }
      if (c != ' ') ++marks;
      if (run > 0) {
        ++words;
        letters += run;
        if (run >= 10) ++longWords;
      }
      run = 0;
    }
  }
  if (words == 0 || m.characters == 0) return m;
  m.wordLength = static_cast<double>(letters) / static_cast<double>(words);
  m.longWords = 100.0 * static_cast<double>(longWords) / static_cast<double>(words);
  m.marks = 100.0 * static_cast<double>(marks) / static_cast<double>(m.characters);
  return m;
}

std::string LabelFor(const Measure& m) {
  if (m.Points() < 9.5) return "Helppo";
  if (m.Points() < 10.5) return "Keskitaso";
  return "Vaativa";
}

class TypingTextsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& name : FindFiles("*.EXM")) {
      std::vector<std::string> kept;
      for (std::string& line : ReadContentLines(name, LineRule::kText).lines)
        if (!line.starts_with('!')) kept.push_back(std::move(line));
      texts[name] = std::move(kept);
    }
  }

  DataDir data;
  TestProgram t;
  std::map<std::string, std::vector<std::string>> texts;
};

TEST_F(TypingTextsDataTest, TwoMenuPlacesStayFree) {
  EXPECT_EQ(texts.size(), kShippedTexts);
}

TEST_F(TypingTextsDataTest, EveryTextLastsAFifteenMinuteTestAndSixAThirtyMinuteOne) {
  size_t longTexts = 0;
  for (const auto& [name, lines] : texts) {
    size_t characters = Measured(lines).characters;
    EXPECT_GE(characters, kFifteenMinutes) << name;
    EXPECT_LE(characters, kMaxCharacters) << name;
    if (characters >= kThirtyMinutes) ++longTexts;
  }
  EXPECT_GE(longTexts, kLongTextsWanted);
}

TEST_F(TypingTextsDataTest, EveryTextOpensWithItsTitleLine) {
  for (const auto& [name, lines] : texts) {
    ASSERT_GE(lines.size(), 3u) << name;
    EXPECT_FALSE(lines[0].empty()) << name;
    EXPECT_LE(lines[0].size(), 40u) << name << ": " << Cp437ToUtf8(lines[0]);
    EXPECT_NE(lines[0].back(), '.') << name << ": a title, not a sentence";
    EXPECT_TRUE(lines[1].empty()) << name << ": a blank line after the title";
  }
}

// The label of each text follows from its figures, and the menu, which lists
// the texts in the catalogue's order, goes from easy to demanding.
TEST_F(TypingTextsDataTest, LabelsFollowTheMeasuredDifficulty) {
  const std::map<std::string, int> rank{{"Helppo", 0}, {"Keskitaso", 1}, {"Vaativa", 2}};
  std::vector<std::string> records = ReadContentLines("exams.ORV", LineRule::kCatalogue).lines;
  ASSERT_EQ(records.size() % 4, 0u);
  t.program.settings.dataPath = data.path().string();
  std::printf("%-13s %6s %7s %7s %7s %7s  %s\n", "text", "chars", "letters", "10+ %", "marks", "points", "label");
  int lastRank = 0;
  for (size_t at = 0; at < records.size(); at += 4) {
    const std::string& name = records[at];
    ASSERT_TRUE(texts.contains(name)) << name;
    Measure m = Measured(texts[name]);
    std::string label, description;
    ExamsLookup(t.program, name, label, description);
    std::printf("%-13s %6zu %7.2f %7.1f %7.2f %7.2f  %s\n", name.c_str(), m.characters, m.wordLength, m.longWords,
                m.marks, m.Points(), label.c_str());
    EXPECT_EQ(label, LabelFor(m)) << name;
    ASSERT_TRUE(rank.contains(label)) << name;
    EXPECT_GE(rank.at(label), lastRank) << name << " comes after a harder text";
    lastRank = rank.at(label);
  }
}

TEST(TypingTextsMeasure, CountsWordsLongWordsAndMarks) {
  // 4 words of 26 letters, one of them of 10+; K - , ! are the marks.
  Measure m = Measured({Utf8ToCp437("Kissa - kirjoituskone, äiti!"), "talo"});
  EXPECT_EQ(m.characters, 32u);
  EXPECT_DOUBLE_EQ(m.wordLength, 26.0 / 4);
  EXPECT_DOUBLE_EQ(m.longWords, 25.0);
  EXPECT_DOUBLE_EQ(m.marks, 100.0 * 4 / 32);
}

}  // namespace
}  // namespace tiklari
