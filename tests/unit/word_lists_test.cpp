/*
 * Checks WordsForKey against small hand-built copies of its three data files. The lookup runs from
 * the key records to a range of index entries, from those to byte positions in the word list, and
 * the words found there are ranked into the caller's table. The fixture writes a good set of files
 * before its tests, and a test needing other contents overwrites them before calling. The key
 * string is both input and output.
 */
#include "games/core/word_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::DosErrorNumber;
using testing::TempDir;
using testing::TestProgram;

// Low byte first, so 17 becomes 11 00 in hex. A negative value keeps its two's complement bits: -5
// becomes FB FF.
std::string Bytes16(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  return bytes;
}

// One byte of key, 40 of letters padded with blanks and two 16-bit numbers make 45 bytes.
std::string KeyRecord(char key, std::string letters, int low, int high) {
  letters.resize(40, ' ');
  return key + letters + Bytes16({low, high});
}

// Four words: sala (position 1), jakaa (6), taas (12), katto (17). Key a
// has them all in records 1..4, by the letters they need; key k has jakaa
// and katto in records 5 and 6.
class WordListsTest : public ::testing::Test {
 protected:
  WordListsTest() {
    dir_.Write("WordList.Dat", "sala\rjakaa\rtaas\rkatto");
    // Positions count from 1 and include the carriage returns: sala fills 1 to 4, its end mark is
    // 5, so jakaa starts at 6.
    dir_.Write("WordIndx.Dat", Bytes16({1, 6, 12, 17, 6, 17}));
    // Low is the number of index entries to skip and high the last one used: 4, 6 means records 5
    // and 6.
    dir_.Write("WKeyIndx.Dat", KeyRecord('a', "fjdksla", 0, 2) + KeyRecord('a', "fjdkslat", 0, 3) +
                                   KeyRecord('a', "fjdkslato", 0, 4) + KeyRecord('k', "fjdksla", 4, 5) +
                                   KeyRecord('k', "fjdkslato", 4, 6));
  }

  // The call may change the caller's key, which is why it comes by reference. A negative count is
  // raised to 0, because the cast to size_t would turn it into a huge size.
  std::vector<std::string> Words(std::string learned, std::string& key, int maximum = 30, size_t room = 30) {
    t_.program.user.profile.kirjaimet = std::move(learned);
    std::vector<std::string> table(room);
    int count = WordsForKey(t_.program, key, maximum, table);
    table.resize(static_cast<size_t>(std::max(count, 0)));
    return table;
  }

  TempDir dir_{true};
  TestProgram t_;
};

TEST_F(WordListsTest, WordsByKeyAndLearnedLetters) {
  struct Case {
    const char* name;
    const char* learned;
    const char* key;
    std::vector<std::string> words;
    const char* keyAfter;
  } cases[] = {
      {"the second record needs an unlearned t", "fjdksla", "a", {"jakaa", "sala"}, "a"},
      {"learned in any order", "alskdjf", "a", {"jakaa", "sala"}, "a"},
      // Scores: jakaa 15, taas 8, sala 8, katto 5; equal scores stay in the
      // order they were read from the top.
      {"t learned", "fjdkslat", "a", {"jakaa", "taas", "sala"}, "a"},
      {"everything learned", "otaslkdjf", "a", {"jakaa", "taas", "sala", "katto"}, "a"},
      {"the first record is not checked", "", "a", {"jakaa", "sala"}, "a"},
      {"a capital key", "fjdksla", "A", {"jAkAA", "sAlA"}, "a"},
      {"a capital ranks by its letter", "otaslkdjf", "K", {"Katto", "jaKaa"}, "k"},
      {"a comma stands for a learned letter", "k,1", ",", {"jakaa,"}, "k"},
      {"a full stop without a learned letter", ",.1", ".", {"jakaa.", "sala."}, "a"},
      {"a key without records", "fjdksla", "x", {}, "x"},
      {"another key's first record", "", "k", {"jakaa"}, "k"},
      {"no key", "fjdksla", "", {}, ""},
  };
  for (const Case& c : cases) {
    // A fresh copy, since the call can replace the key: a capital comes back small and a comma
    // comes back as the letter drawn.
    std::string key = c.key;
    EXPECT_EQ(Words(c.learned, key), c.words) << c.name;
    EXPECT_EQ(key, c.keyAfter) << c.name;
  }
  EXPECT_EQ(t_.program.errors.currentLocation, "WKEYINDX.DAT load");
}

// The cut follows the ranking. Reading from the top meets katto and taas first, yet a maximum of 2
// gives jakaa and taas.
TEST_F(WordListsTest, AtMostTheMaximumAndTheRoomOfTheTable) {
  std::string key = "a";
  EXPECT_EQ(Words("otaslkdjf", key, 2), (std::vector<std::string>{"jakaa", "taas"}));
  EXPECT_EQ(Words("otaslkdjf", key, 30, 1), (std::vector<std::string>{"jakaa"}));
  EXPECT_EQ(Words("otaslkdjf", key, 0), (std::vector<std::string>{}));
}

// Either letter may be drawn, so the checks accept both and depend on no particular seed.
TEST_F(WordListsTest, ADrawnLetterIsASmallLetterOfTheLearnedKeys) {
  for (int seed = 1; seed <= 20; ++seed) {
    t_.machine.SeedRandom(static_cast<uint64_t>(seed));
    std::string key = ",";
    std::vector<std::string> words = Words("K.a,", key);  // k and a, the capital as its small letter
    EXPECT_TRUE(key == "k" || key == "a") << key;
    for (const std::string& word : words) EXPECT_TRUE(word.ends_with(",")) << word;
  }
}

TEST_F(WordListsTest, AtMost100WordsFromTheTop) {
  std::string list, index;
  for (int i = 1; i <= 150; ++i) {
    // The position is taken before the word is appended, so it is the 1-based place of the word's
    // first byte.
    index += Bytes16({static_cast<int>(list.size()) + 1});
    list += "b" + std::to_string(i) + "\r";
  }
  dir_.Write("WordList.Dat", list);
  dir_.Write("WordIndx.Dat", index);
  dir_.Write("WKeyIndx.Dat", KeyRecord('b', "b", 0, 150));
  std::string key = "b";
  std::vector<std::string> words = Words("b", key, 200, 200);
  ASSERT_EQ(words.size(), 100u);
  // Entries 150 down to 51 make the hundred, so b51 is the last one read and b50 is left out.
  EXPECT_EQ(std::count(words.begin(), words.end(), "b51"), 1);
  EXPECT_EQ(std::count(words.begin(), words.end(), "b50"), 0);
  EXPECT_EQ(words[0].size(), 4u) << "longer words first";
}

// Swapping a place with any later higher score turns b, bc, cb, bcd into bcd, b, cb, bc, then bcd,
// cb, b, bc, and last bcd, cb, bc, b. A stable sort would keep bc before cb and fail here.
TEST_F(WordListsTest, EqualScoresTakeTheOrderOfTheExchangeSort) {
  // Read from the top: b (score 1), bc (2), cb (2), bcd (3).
  dir_.Write("WordList.Dat", "bcd\rcb\rbc\rb\r");
  dir_.Write("WordIndx.Dat", Bytes16({1, 5, 8, 11}));
  dir_.Write("WKeyIndx.Dat", KeyRecord('b', "bcd", 0, 4));
  std::string key = "b";
  EXPECT_EQ(Words("bcd", key), (std::vector<std::string>{"bcd", "cb", "bc", "b"}));
}

TEST_F(WordListsTest, DamagedLists) {
  struct Case {
    const char* name;
    std::string keys, index, list;
    int error;
    size_t words;
  } cases[] = {
      {"a key index cut inside its first record", KeyRecord('a', "a", 0, 2).substr(0, 44), Bytes16({1, 6}),
       "sala\rjakaa", 0, 0},
      {"a record of 45 zero bytes ends the key's run",
       KeyRecord('a', "fjdksla", 0, 2) + std::string(45, '\0') + KeyRecord('a', "fjdkslat", 0, 3), Bytes16({1, 6, 12}),
       "sala\rjakaa\rtaas", 0, 2},
      {"only zero records", std::string(90, '\0'), Bytes16({1}), "sala", 0, 0},
      {"high past the end of WordIndx.Dat", KeyRecord('a', "a", 0, 9), Bytes16({1, 6}), "sala\rjakaa",
       err::kFileInvalid, 0},
      {"a position past the end of WordList.Dat", KeyRecord('a', "a", 0, 2), Bytes16({1, 60}), "sala\rjakaa",
       err::kFileInvalid, 0},
      {"a position of 0", KeyRecord('a', "a", 0, 1), Bytes16({0}), "sala", err::kFileInvalid, 0},
      {"a negative high", KeyRecord('a', "a", 0, -5), Bytes16({1}), "sala", 0, 0},
      {"low above high", KeyRecord('a', "a", 7, 1), Bytes16({1}), "sala", 0, 0},
      {"a word at the very end", KeyRecord('a', "a", 0, 1), Bytes16({4}), "sala", 0, 1},
      {"empty files", "", "", "", 0, 0},
  };
  for (const Case& c : cases) {
    dir_.Write("WKeyIndx.Dat", c.keys);
    dir_.Write("WordIndx.Dat", c.index);
    dir_.Write("WordList.Dat", c.list);
    std::string key = "a";
    // A count no case expects, so a result that was never assigned cannot pass for a real one. It
    // is compared only where no error is expected.
    size_t found = 99;
    EXPECT_EQ(DosErrorNumber([&] { found = Words("fjdkslat", key).size(); }), c.error) << c.name;
    if (!c.error) {
      EXPECT_EQ(found, c.words) << c.name;
    }
  }
}

// Uses no fixture, because the fixture's constructor would write the files. Absent files are an
// error, while empty ones just give no words.
TEST(WordLists, MissingFilesAreNotFound) {
  TempDir dir(true);
  TestProgram t;
  std::string key = "a";
  std::vector<std::string> table(30);
  EXPECT_EQ(DosErrorNumber([&] { WordsForKey(t.program, key, 30, table); }), dos::kFileNotFound);
}

}  // namespace
}  // namespace tiklari
