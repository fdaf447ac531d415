// The key revision's lines on the shipped Finnish layout: the fingers and
// home keys the partners come from, the ten group patterns, group lines of
// 8 groups, word lines that stay within 50 characters and end when the
// words run out, and the characters a revision can drill.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lessons/core/revision_layout.h"
#include "lessons/core/revision_lines.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "screens/lesson_screens.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::DosErrorNumber;
using testing::ReadLayoutFile;
using testing::TestProgram;

std::string Cp(const std::string& utf8) { return Utf8ToCp437(utf8); }

// Answers the numbers given, then the last one for ever.
RandomSource Sequence(std::vector<double> values) {
  return [values, i = size_t{0}]() mutable { return values[std::min(i++, values.size() - 1)]; };
}

std::vector<std::string> Groups(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> groups;
  for (std::string g; in >> g;) groups.push_back(g);
  return groups;
}

class RevisionLinesTest : public ::testing::Test {
 protected:
  DataDir data;
  LayoutTable layout = ReadLayoutFile("course1.Key");
};

TEST_F(RevisionLinesTest, FingersAndHomeKeys) {
  EXPECT_EQ(FingerOfKey(layout, "k"), 6);
  EXPECT_EQ(FingerOfKey(layout, "K"), 6);  // a capital is found on its key
  EXPECT_EQ(FingerOfKey(layout, "1"), 1);
  EXPECT_EQ(FingerOfKey(layout, "?"), -1);  // shifted lines are not searched
  EXPECT_TRUE(IsHomeKey(layout, "f"));
  EXPECT_TRUE(IsHomeKey(layout, Cp("ö")));
  EXPECT_FALSE(IsHomeKey(layout, "g"));  // positions 5 and 6 are reaches
  EXPECT_FALSE(IsHomeKey(layout, "h"));
  EXPECT_FALSE(IsHomeKey(layout, "r"));
  const char* homes[] = {"", "a", "s", "d", "f", "j", "k", "l", "l", ""};
  for (int finger = 0; finger <= 9; ++finger) EXPECT_EQ(HomeKeyOfFinger(layout, finger), homes[finger]) << finger;
}

TEST_F(RevisionLinesTest, PartnersOnTheFinnishHomeRow) {
  struct Case {
    const char* key;
    const char* partner;
  } cases[] = {
      // Home keys: the neighbouring finger's home key.
      {"a", "s"}, {"s", "d"}, {"d", "f"}, {"f", "d"}, {"j", "k"}, {"k", "j"}, {"l", "k"}, {"ö", "l"},
      // Above, below and beside the home row: the home key of the key's own finger.
      {"r", "f"}, {"e", "d"}, {"u", "j"}, {"i", "k"}, {"g", "f"}, {"h", "j"}, {"1", "a"}, {",", "k"},
      // Finger 8 away from home: position 9, not its own home key at 10.
      {"p", "l"}, {"-", "l"}, {"ä", "l"}, {"å", "l"},
      {"K", "j"}, {"Å", ""},  // a capital is its key; a Finnish capital is not on lines 1-4
  };
  for (const Case& c : cases) EXPECT_EQ(PartnerKey(layout, Cp(c.key)), Cp(c.partner)) << c.key;
}

TEST_F(RevisionLinesTest, TheTenPatterns) {
  const char* groups[] = {"ffdf", "ffdd", "fdfd", "dfdf", "fddf", "dffd", "fdff", "ddff", "ddfd", "dfdd"};
  for (int u = 1; u <= 10; ++u)
    EXPECT_EQ(Groups(KeyGroupLine(layout, "f", Sequence({(u - 1) / 10.0 + 0.05})))[0], groups[u - 1]) << u;
}

TEST_F(RevisionLinesTest, AGroupLineHasEightGroupsTakingTheKeysInTurn) {
  TestProgram t;
  for (const char* keys : {"kk", "fj", "pr"}) {
    std::string line = KeyGroupLine(layout, keys, [&] { return t.machine.Random(); });
    ASSERT_EQ(line.size(), 40u) << keys;
    EXPECT_EQ(line.substr(1).size(), 39u);
    std::vector<std::string> groups = Groups(line);
    ASSERT_EQ(groups.size(), 8u);
    for (size_t g = 0; g < groups.size(); ++g) {
      std::string key(1, keys[g % 2]);
      std::string partner = PartnerKey(layout, key);
      EXPECT_EQ(groups[g].find_first_not_of(key + partner), std::string::npos) << keys << " " << groups[g];
    }
  }
  EXPECT_EQ(Groups(KeyGroupLine(layout, Cp("Å"), Sequence({0}))), std::vector<std::string>(8, Cp("ÅÅÅ")));
}

TEST_F(RevisionLinesTest, WordLines) {
  TestProgram t;
  RandomSource random = [&] { return t.machine.Random(); };
  std::vector<std::string> many;
  for (const char* w : {"kala", "kukka", "kaikki", "kirkko", "koski", "kuka", "akka", "kakku", "kokki", "sika",
                        "kissa", "kello", "kuusi", "kolme", "kivi", "kylki", "kyky", "kerros", "kaksi", "kukko"})
    many.push_back(w);
  for (int run = 0; run < 50; ++run) {
    std::string line = WordLine(many, random);
    ASSERT_EQ(line.front(), ' ');
    EXPECT_LE(line.size() - 1, kWordLineLength) << line;
    EXPECT_GT(line.size() - 1, kWordLineLength - 7) << line;  // the next word would not have fitted
  }
  // Few words: each once, and the line ends there.
  std::string few = WordLine({"kala", "kukka"}, random);
  EXPECT_TRUE(few == " kala kukka" || few == " kukka kala") << few;
  EXPECT_EQ(WordLine({"kukka"}, random), " kukka");
  EXPECT_EQ(WordLine({std::string(51, 'k')}, random), "");
  EXPECT_EQ(WordLine({}, random), "");
}

TEST_F(RevisionLinesTest, OnlyDrillableCharactersAreKept) {
  EXPECT_EQ(RevisionCharacters("??"), "");
  EXPECT_EQ(RevisionCharacters(Cp("a?Ö,.9-å Z")), Cp("aÖ,.9åZ"));
}

TEST_F(RevisionLinesTest, TheRevisionLayoutIsTheKeyFile) {
  TestProgram t;
  t.program.settings.keyFile = "course1.Key";
  LoadRevisionLayout(t.program);
  EXPECT_EQ(t.program.lessons.revisionLayout, layout);
  t.program.settings.keyFile = "missing.Key";
  EXPECT_EQ(DosErrorNumber([&] { LoadRevisionLayout(t.program); }), err::kFileMissing);
  EXPECT_EQ(t.program.errors.currentLocation, "missing.Key");
}

}  // namespace
}  // namespace tiklari
