/*
 * Checks how the falling-word game gets its words. VocabularyFiles lists the .vcb files,
 * ReadVocabulary reads one by name, and VocabularyWords turns raw bytes into a bounded list of
 * lower-case words in code page 437. DifficultKeyVocabulary instead picks words from the program's
 * own data for the student's hardest keys.
 */
#include "games/word_fall/core/vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::DosErrorNumber;
using testing::TempDir;
using testing::TestProgram;

using Words = std::vector<std::string>;

// Length is counted after blanks are trimmed, and a line over 20 characters is dropped, not cut.
// Encoding is judged line by line, so UTF-8 and code page 437 can mix in a file. The glyphs ♪ and
// ◙ stand for CR and LF in that code page and must not end up inside a word. A tab is not trimmed,
// so alone on a line it is a word.
TEST(VocabularyTest, WordsOfAFile) {
  struct Case {
    const char* name;
    std::string bytes;
    Words words;
  } cases[] = {
      {"blanks and capitals", "  Kissa \r\nKOIRA\r\n", {"kissa", "koira"}},
      {"Finnish capitals", "ÄYRÄS\r\n"_cp, {"äyräs"_cp}},
      {"a phrase", "iso talo\r\n", {"iso talo"}},
      {"empty lines left out", "\r\n   \r\nkala\r\n\r\n", {"kala"}},
      {"20 characters and no more", std::string(20, 'a') + "\r\n" + std::string(21, 'b') + "\r\n" + "  " + std::string(20, 'c') + "  ",
       {std::string(20, 'a'), std::string(20, 'c')}},
      {"any line end", "yksi\ntwo\rkolme", {"yksi", "two", "kolme"}},
      {"a line of UTF-8", std::string("jäätelö\r\n") + "p\x84\x84ryn\x84\r\n", {"jäätelö"_cp, "päärynä"_cp}},
      {"a line end drawn as a glyph", "jää\xE2\x99\xAAtelö\xE2\x97\x99\r\n", {"jäätelö"_cp}},
      {"nothing", "", {}},
      {"only blanks", "\r\n \r\n\t\r\n", {"\t"}},
  };
  for (const Case& c : cases) EXPECT_EQ(VocabularyWords(c.bytes), c.words) << c.name;
}

TEST(VocabularyTest, LongAndDamagedFiles) {
  std::string lines;
  for (int i = 0; i < 10000; ++i) lines += "sana" + std::to_string(i) + "\r\n";
  Words words = VocabularyWords(lines);
  ASSERT_EQ(words.size(), kVocabularyWords) << "the first 200 words";
  EXPECT_EQ(words.front(), "sana0");
  EXPECT_EQ(words.back(), "sana199");

  std::string junk;
  // 7919 is odd, so every 256 steps in a row produce each byte value once, and the junk is the
  // same on every run.
  for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 7919) % 256));
  words = VocabularyWords(junk);
  EXPECT_LE(words.size(), kVocabularyWords);
  for (const std::string& w : words) {
    EXPECT_FALSE(w.empty());
    EXPECT_LE(w.size(), kVocabularyWordLength);
  }
}

TEST(VocabularyTest, FilesOfTheDirectory) {
  TempDir dir(true);
  TestProgram t;
  EXPECT_TRUE(VocabularyFiles().empty());
  // With the file below this makes 21 vocabularies, so the list also has to stop at its limit.
  for (int i = 0; i < 20; ++i) dir.Write("v" + std::to_string(100 + i) + ".vcb", "sana\r\n");
  dir.Write("muu.txt", "sana\r\n");
  dir.Write("Eläimet.VCB", "karhu\r\n");
  Words files = VocabularyFiles();
  ASSERT_EQ(files.size(), kVocabularyFiles);
  EXPECT_EQ(files[0], "Eläimet.VCB"_cp) << "by name, in any letter case";
  EXPECT_EQ(files[1], "v100.vcb");
  EXPECT_EQ(VocabularyName(files[0]), "Eläimet"_cp);
  EXPECT_EQ(ReadVocabulary(t.program, files[0]), Words{"karhu"});
  // The location is there after a successful read too, ready for a failure while reading. A
  // missing file gets a different text.
  EXPECT_EQ(t.program.errors.currentLocation, "Eläimet.VCB invalid or disk error"_cp);

  EXPECT_EQ(DosErrorNumber([&] { ReadVocabulary(t.program, "poissa.vcb"); }), err::kFileMissing);
  EXPECT_EQ(t.program.errors.currentLocation, "Sanasto$");
}

TEST(VocabularyTest, DifficultKeys) {
  // No statistics: the keys are a, s, d and f.
  DataDir data;
  TestProgram t;
  // The letters are in the order learned, and the first four are the keys expected below.
  t.program.user.profile.kirjaimet = "asdfjklöghrueiwoqpty";
  Words words = DifficultKeyVocabulary(t.program);
  ASSERT_FALSE(words.empty());
  // Four keys give at most kWordsPerDifficultKey words each. Phrases with a blank, which a
  // vocabulary file may hold, are left out here.
  EXPECT_LE(words.size(), 4u * kWordsPerDifficultKey);
  for (const std::string& w : words) {
    EXPECT_LE(w.size(), kVocabularyWordLength) << w;
    EXPECT_NE(w.find_first_of("asdf"), std::string::npos) << w;
    EXPECT_EQ(w.find(' '), std::string::npos) << w;
  }
}

}  // namespace
}  // namespace tiklari
