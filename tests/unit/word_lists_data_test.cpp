// The shipped word lists, read from the built data directory with the
// program's own reader: every word the lists give for a key holds the key
// and only letters the student has learned, the common letters have words
// enough for a game, the words fit the positions and the game's shaft, and
// no word of them or of the shipped vocabularies holds a stem of the block
// list (data/words/blocked_stems.txt) or an offensive word.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "games/word_fall/core/vocabulary.h"
#include "games/core/word_lists.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "support/blocked_words.h"
#include "support/test_program.h"
#include "text/trim_and_pad.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::TestProgram;

constexpr size_t kWordRoom = 30;     // what the word-fall game asks for
constexpr size_t kLongestWord = 20;  // the shaft's width
constexpr size_t kReachableBytes = 32767;

std::vector<std::string> ListedWords() {
  std::vector<std::string> words;
  std::string list = ReadWholeFile("WordList.Dat");
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find('\r', at);
    if (end == std::string::npos) end = list.size();
    words.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// The block list's stems and the offensive words, in code page 437.
std::vector<std::string> Blocked() {
  std::vector<std::string> blocked;
  std::ifstream in(std::string(TIKLARI_SOURCE_DIR) + "/data/words/blocked_stems.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') blocked.push_back(Utf8ToCp437(line));
  for (const std::string& word : testing::kBlockedWords) blocked.push_back(Utf8ToCp437(word));
  return blocked;
}

// The letter sets of the key records, as the course teaches them, smallest
// first.
std::vector<std::string> LetterSets() {
  std::string keys = ReadWholeFile("WKeyIndx.Dat");
  std::set<std::string> sets;
  for (size_t at = 0; at + 45 <= keys.size(); at += 45) sets.insert(TrimBlanks(keys.substr(at + 1, 40)));
  std::vector<std::string> bySize(sets.begin(), sets.end());
  std::sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  return bySize;
}

TEST(WordListsData, WordsHoldTheKeyAndOnlyLearnedLetters) {
  DataDir data;
  TestProgram t;
  std::vector<std::string> sets = LetterSets();
  ASSERT_GE(sets.size(), 10u);
  EXPECT_EQ(sets.front(), "fjdk") << "the letters of the first exercise";
  for (const std::string& learned : sets) {
    t.program.user.profile.kirjaimet = learned;
    for (char letter : learned) {
      std::string key(1, letter);
      std::vector<std::string> table(kWordRoom);
      int count = WordsForKey(t.program, key, static_cast<int>(kWordRoom), table);
      for (int i = 0; i < count; ++i) {
        const std::string& word = table[static_cast<size_t>(i)];
        EXPECT_NE(word.find(letter), std::string::npos) << Cp437ToUtf8(word);
        EXPECT_EQ(word.find_first_not_of(learned), std::string::npos)
            << Cp437ToUtf8(word) << " for " << Cp437ToUtf8(learned);
      }
    }
  }
}

TEST(WordListsData, CommonLettersHaveAGamesWorthOfWords) {
  DataDir data;
  TestProgram t;
  t.program.user.profile.kirjaimet = LetterSets().back();
  for (char letter : Utf8ToCp437("aeiouyäöntslkmvprhjdg")) {
    std::string key(1, letter);
    std::vector<std::string> table(kWordRoom);
    EXPECT_EQ(WordsForKey(t.program, key, static_cast<int>(kWordRoom), table), static_cast<int>(kWordRoom))
        << Cp437ToUtf8(key);
  }
  std::string key = "A";
  std::vector<std::string> table(kWordRoom);
  ASSERT_GT(WordsForKey(t.program, key, static_cast<int>(kWordRoom), table), 0);
  EXPECT_NE(table[0].find('A'), std::string::npos);
}

TEST(WordListsData, WordsFit) {
  DataDir data;
  EXPECT_LE(ReadWholeFile("WordList.Dat").size(), kReachableBytes);
  EXPECT_LE(ReadWholeFile("WordIndx.Dat").size() / 2, kReachableBytes);
  std::vector<std::string> words = ListedWords();
  EXPECT_GT(words.size(), 1000u);
  for (const std::string& word : words) {
    EXPECT_FALSE(word.empty());
    EXPECT_LE(word.size(), kLongestWord) << Cp437ToUtf8(word);
  }
}

TEST(WordListsData, NoShippedWordHoldsABlockedStem) {
  DataDir data;
  TestProgram t;
  const std::vector<std::string> blocked = Blocked();
  ASSERT_GT(blocked.size(), 200u) << "the block list is read";
  std::vector<std::pair<std::string, std::vector<std::string>>> lists{{"WordList.Dat", ListedWords()}};
  std::vector<std::string> vocabularies = VocabularyFiles();
  EXPECT_FALSE(vocabularies.empty());
  for (const std::string& file : vocabularies) lists.emplace_back(file, ReadVocabulary(t.program, file));
  for (const auto& [file, words] : lists)
    for (const std::string& word : words)
      for (const std::string& stem : blocked)
        EXPECT_EQ(word.find(stem), std::string::npos) << Cp437ToUtf8(word) << " in " << file << " holds "
                                                      << Cp437ToUtf8(stem);
}

}  // namespace
}  // namespace tiklari
