#include "games/core/high_scores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos_error.h"
#include "platform/file_lock.h"
#include "support/test_program.h"
#include "text/number_text.h"

namespace tiklari {
namespace {

using testing::CrLfLines;
using testing::DosErrorNumber;
using testing::TempDir;
using testing::TestProgram;

// A fixed date, month first, handed to every call that needs one, so that no result depends on the
// clock.
constexpr char kToday[] = "12-24-2026";

// A list file of ten entries named after their place, scores `best`,
// `best` - 10 ... `best` - 90.
std::string TenEntries(int best = 100) {
  std::string text;
  // With `best` 100 the first entry gets 100 + 10 - 10 = 100 and the tenth 100 + 10 - 100 = 10.
  // The fields have one leading blank and no padding, unlike those a save writes, so a rewritten
  // list can be told from an untouched one.
  for (int i = 1; i <= 10; ++i)
    text += "Pelaaja " + std::to_string(i) + "\r\n " + std::to_string(best + 10 - 10 * i) + "\r\n 1\r\n 01-02-2025\r\n";
  return text;
}

// Three of the four lists are opened by bare file name, so the temporary directory has to be the
// current one while a test runs. p_ refers into t_ and must stay declared after it.
class HighScoresTest : public ::testing::Test {
 protected:
  TempDir dir_{true};
  TestProgram t_;
  Program& p_ = t_.program;
};

TEST_F(HighScoresTest, DefaultsOfEachList) {
  struct Case {
    HighScoreGame game;
    const char* name;
    const char* first;  // score and level of entries 1, 2 and 10
    const char* second;
    const char* last;
  } cases[] = {
      {HighScoreGame::kNumberFall, "Tietokone", " 50 10", " 45 9", " 5 1"},
      {HighScoreGame::kBubbles, "Computer", " 1000 9", " 900 9", " 100 1"},
      {HighScoreGame::kMaze, "Computer", " 1000 10", " 900 9", " 100 1"},
      {HighScoreGame::kWordFall, "Tietokone", " 1000 10", " 900 9", " 100 1"},
  };
  for (const Case& c : cases) {
    // No list file exists here, so the load answers with the defaults, dated with the day it was
    // given.
    HighScoreTable table = LoadHighScores(p_, c.game, kToday);
    for (const HighScoreEntry& entry : table) {
      EXPECT_EQ(entry.name, c.name);
      EXPECT_EQ(entry.date, kToday);
    }
    // Score and level each carry a leading blank, so " 50" and " 10" join to " 50 10" and one
    // comparison covers both fields.
    EXPECT_EQ(table[0].score + table[0].level, c.first);
    EXPECT_EQ(table[1].score + table[1].level, c.second);
    EXPECT_EQ(table[9].score + table[9].level, c.last);
    EXPECT_FALSE(std::filesystem::exists(HighScoreFile(p_, c.game))) << "nothing is written by a load";
  }
}

// Place 0 means the score did not enter. In the maze list an equal score goes above the one it
// equals; in the other three it goes below. The defaults run 1000, 900, 800, so 800 takes place 3
// in the maze list but place 4 in the bubbles list, and equalling the last score enters only the
// maze list.
TEST_F(HighScoresTest, WhereANewScoreEnters) {
  struct Case {
    const char* name;
    HighScoreGame game;
    long score;
    int place;
  } cases[] = {
      {"number fall: the last score does not enter", HighScoreGame::kNumberFall, 5, 0},
      {"number fall: one more enters at 10", HighScoreGame::kNumberFall, 6, 10},
      {"number fall: equal to the best goes below it", HighScoreGame::kNumberFall, 50, 2},
      {"number fall: above the best", HighScoreGame::kNumberFall, 51, 1},
      {"maze: equal to place 3 enters at 3", HighScoreGame::kMaze, 800, 3},
      {"maze: equal to the last enters at 10", HighScoreGame::kMaze, 100, 10},
      {"maze: below the last", HighScoreGame::kMaze, 99, 0},
      {"bubbles: equal to place 3 goes below it", HighScoreGame::kBubbles, 800, 4},
      {"word fall: equal to the last", HighScoreGame::kWordFall, 100, 0},
      {"word fall: a negative score", HighScoreGame::kWordFall, -5, 0},
  };
  for (const Case& c : cases) {
    // The defaults get another date than kToday, so the new entry's own date can be told from
    // those of the entries it pushes down.
    HighScoreTable table = DefaultHighScores(c.game, "01-01-2026");
    const HighScoreTable before = table;
    EXPECT_EQ(EnterScore(table, c.game, c.score, 7, kToday), c.place) << c.name;
    if (c.place == 0) {
      EXPECT_EQ(table, before) << c.name;
      continue;
    }
    // Places count from 1 and the table from 0. Entries above the new one stay put, those below it
    // move down by one, and the former tenth drops out.
    size_t at = static_cast<size_t>(c.place - 1);
    EXPECT_EQ(table[at], (HighScoreEntry{"???", " " + std::to_string(c.score), " 7", kToday})) << c.name;
    for (size_t i = 0; i < at; ++i) EXPECT_EQ(table[i], before[i]) << c.name;
    for (size_t i = at + 1; i < table.size(); ++i) EXPECT_EQ(table[i], before[i - 1]) << c.name;
  }
}

TEST_F(HighScoresTest, AScoreThatIsNoNumberComparesAsZero) {
  std::string text = TenEntries();
  // The search includes both line ends, so it matches the score line " 10" and not " 100". The + 2
  // steps over the first line end, and the 3 characters replaced are the blank and the two digits.
  text.replace(text.rfind("\r\n 10\r\n") + 2, 3, "kolme");  // entry 10's score
  dir_.Write("trishigh.ORV", text);
  HighScoreTable table = LoadHighScores(p_, HighScoreGame::kWordFall, kToday);
  // Score 1 beats the unreadable score, which counts as 0. The next call then meets a tenth entry
  // of 1, and 0 stays out.
  EXPECT_EQ(EnterScore(table, HighScoreGame::kWordFall, 1, 1, kToday), 10);
  EXPECT_EQ(EnterScore(table, HighScoreGame::kWordFall, 0, 1, kToday), 0);
}

TEST_F(HighScoresTest, ASavedListIsStoredPaddedWithTheTypedNameAsTyped) {
  // Only the number fall list follows dataPath, so it has to point at the temporary directory
  // before the first load.
  p_.settings.dataPath = dir_.path().string();
  HighScoreTable shown = LoadHighScores(p_, HighScoreGame::kNumberFall, kToday);
  // 47 lies between the defaults 50 and 45, hence place 2.
  ASSERT_EQ(EnterScore(shown, HighScoreGame::kNumberFall, 47, 3, kToday), 2);
  HighScoreEntry entry = shown[1];
  entry.name = "Matti ";  // the suggested first name keeps its blank
  SaveHighScores(p_, HighScoreGame::kNumberFall, &entry, kToday);

  std::vector<std::string> lines = CrLfLines(dir_.Read("numbfall.ORV"));
  // Ten entries of four lines each. Names are padded on the right to 12 characters, scores on the
  // left to 7 and levels to 3; only the entry just typed keeps its name unpadded.
  ASSERT_EQ(lines.size(), 40u);
  std::vector<std::string> first(lines.begin(), lines.begin() + 12);
  EXPECT_EQ(first, (std::vector<std::string>{"Tietokone   ", "     50", " 10", " 12-24-2026",  //
                                             "Matti ", "     47", "  3", " 12-24-2026",        //
                                             "Tietokone   ", "     45", "  9", " 12-24-2026"}));
  EXPECT_EQ(lines[36], "Tietokone   ");
  EXPECT_EQ(lines[37], "     10") << "the last default dropped out";

  // Read back: the typed name is shown padded from now on.
  HighScoreTable again = LoadHighScores(p_, HighScoreGame::kNumberFall, kToday);
  PadEntries(again);
  EXPECT_EQ(again[1].name, "Matti       ");
  // Apart from the padding of the typed name, the table gives back the saved file byte for byte.
  EXPECT_EQ(HighScoreText(again),
            dir_.Read("numbfall.ORV").replace(dir_.Read("numbfall.ORV").find("Matti "), 6, "Matti       "));
}

TEST_F(HighScoresTest, NamesAreCutTo12WhenRead) {
  std::string text = TenEntries();
  // The 9 characters of "Pelaaja 1" give way to 19, of which the load keeps "Pelaaja Kaks": 7
  // letters, a blank and 4 more.
  text.replace(0, 9, "Pelaaja Kaksitoista");
  dir_.Write("Keymhigh.ORV", text);
  HighScoreTable table = LoadHighScores(p_, HighScoreGame::kMaze, kToday);
  EXPECT_EQ(table[0], (HighScoreEntry{"Pelaaja Kaks", " 100", " 1", " 01-02-2025"}));
}

TEST_F(HighScoresTest, TwoPlayersFinishingAtOnceBothKeepTheirEntries) {
  dir_.Write("trishigh.ORV", TenEntries());
  // Both load the list before either saves.
  HighScoreTable first = LoadHighScores(p_, HighScoreGame::kWordFall, kToday);
  // The copy must be taken before either score enters, so that both tables show the same old list.
  HighScoreTable second = first;
  ASSERT_EQ(EnterScore(first, HighScoreGame::kWordFall, 75, 4, kToday), 4);
  ASSERT_EQ(EnterScore(second, HighScoreGame::kWordFall, 95, 5, kToday), 2);
  first[3].name = "Eka";
  second[1].name = "Toka";
  SaveHighScores(p_, HighScoreGame::kWordFall, &first[3], kToday);
  // This save finds 75 already in the file and puts 95 above it. Eka moves from place 4 to 5 and
  // is now padded, Toka is still as typed, and the last two of the old entries have dropped out.
  SaveHighScores(p_, HighScoreGame::kWordFall, &second[1], kToday);

  HighScoreTable saved = LoadHighScores(p_, HighScoreGame::kWordFall, kToday);
  std::vector<std::string> names;
  for (const HighScoreEntry& entry : saved) names.push_back(entry.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Pelaaja 1   ", "Toka", "Pelaaja 2   ", "Pelaaja 3   ", "Eka         ",
                                      "Pelaaja 4   ", "Pelaaja 5   ", "Pelaaja 6   ", "Pelaaja 7   ", "Pelaaja 8   "}));
}

TEST_F(HighScoresTest, AnEntryThatNoLongerQualifiesIsLeftOut) {
  // Another copy filled the list with better scores since this one loaded.
  HighScoreTable shown = LoadHighScores(p_, HighScoreGame::kWordFall, kToday);
  // The word fall defaults end 200, 100, so 150 takes place 10. The list written next ends at 910,
  // where 150 has no place.
  ASSERT_EQ(EnterScore(shown, HighScoreGame::kWordFall, 150, 2, kToday), 10);
  dir_.Write("trishigh.ORV", TenEntries(1000));
  SaveHighScores(p_, HighScoreGame::kWordFall, &shown[9], kToday);
  EXPECT_EQ(dir_.Read("trishigh.ORV").find("???"), std::string::npos);
  // The score comes back 7 characters wide, which shows that the list was rewritten, padded, even
  // though the entry was left out.
  EXPECT_EQ(LoadHighScores(p_, HighScoreGame::kWordFall, kToday)[9].score, "    910");
}

TEST_F(HighScoresTest, WithoutAnEntryTheListIsWrittenAsItIs) {
  SaveHighScores(p_, HighScoreGame::kBubbles, nullptr, kToday);
  HighScoreTable defaults = DefaultHighScores(HighScoreGame::kBubbles, kToday);
  PadEntries(defaults);
  EXPECT_EQ(dir_.Read("bubbles.ORV"), HighScoreText(defaults));
}

TEST_F(HighScoresTest, HighScoreOffWritesNothing) {
  p_.settings.highScores = false;
  HighScoreEntry entry{"Matti", " 5000", " 9", kToday};
  SaveHighScores(p_, HighScoreGame::kMaze, &entry, kToday);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "Keymhigh.ORV"));
  dir_.Write("Keymhigh.ORV", TenEntries());
  SaveHighScores(p_, HighScoreGame::kMaze, &entry, kToday);
  // Unchanged bytes prove that no save took place, since a save would have padded the fields.
  EXPECT_EQ(dir_.Read("Keymhigh.ORV"), TenEntries());
}

// A damaged list raises its error once and is kept as NAME.bak: the next
// read starts from the defaults and the next save writes a whole list.
TEST_F(HighScoresTest, ADamagedListIsSetAsideForADefaultOne) {
  std::string ten = TenEntries();
  std::string longFields;
  for (int i = 0; i < 40; ++i) longFields += std::string(70, 'x') + "\r\n";
  std::string midway = ten;
  midway.replace(midway.find(" 1\r\n"), 2, std::string("\0\x1b[2J", 5));  // a level holding control codes
  struct Case {
    const char* name;
    std::string bytes;
    int error;
  } cases[] = {
      {"39 lines", ten.substr(0, ten.size() - 13), dos::kInputPastEnd},
      {"binary junk", std::string("\0\xff\x1a\r\x80\n\n\r\r\x01", 10) + std::string(300, '\xdb'), err::kFileInvalid},
      {"40 lines of long junk", longFields, err::kFileInvalid},
      {"control codes in a level", midway, err::kFileInvalid},
      {"past the size limit", std::string(kHighScoreSizeLimit + 1, '\n'), err::kFileInvalid},
  };
  const HighScoreEntry entry{"Matti", " 5000", " 9", kToday};
  // A save reads the list too, so it must meet the same damage, report it and set the file aside
  // just as a load does.
  for (bool whileSaving : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (whileSaving ? ", met by the save" : ", met by the read"));
      dir_.Write("trishigh.ORV", c.bytes);
      int error = whileSaving ? DosErrorNumber([&] { SaveHighScores(p_, HighScoreGame::kWordFall, &entry, kToday); })
                              : DosErrorNumber([&] { LoadHighScores(p_, HighScoreGame::kWordFall, kToday); });
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(p_.errors.currentLocation, "TrisHighscore 1");
      // Comparing inside EXPECT_TRUE keeps a failure from printing the raw bytes.
      EXPECT_TRUE(dir_.Read("trishigh.ORV.bak") == c.bytes) << "the damaged list is kept";
      EXPECT_FALSE(std::filesystem::exists(dir_.path() / "trishigh.ORV"));
      EXPECT_EQ(LoadHighScores(p_, HighScoreGame::kWordFall, kToday), DefaultHighScores(HighScoreGame::kWordFall, kToday));
      SaveHighScores(p_, HighScoreGame::kWordFall, &entry, kToday);
      HighScoreTable saved = LoadHighScores(p_, HighScoreGame::kWordFall, kToday);
      EXPECT_EQ(saved[0].name, "Matti");
      EXPECT_EQ(saved[1].name, "Tietokone   ");
      // Without this the next case would find the backup name taken and its copy would go to a
      // numbered one.
      std::filesystem::remove(dir_.path() / "trishigh.ORV.bak");
    }
  }
}

TEST_F(HighScoresTest, AnOlderBackupIsNeverOverwritten) {
  dir_.Write("bubbles.ORV.bak", "the first damaged list");
  dir_.Write("bubbles.ORV.1.bak", "the second");
  dir_.Write("bubbles.ORV", "the third");
  // A single line is too short for a list, so the file is set aside. The names .bak and .1.bak are
  // taken, and the first free number is 2.
  EXPECT_EQ(DosErrorNumber([&] { LoadHighScores(p_, HighScoreGame::kBubbles, kToday); }), dos::kInputPastEnd);
  EXPECT_EQ(dir_.Read("bubbles.ORV.bak"), "the first damaged list");
  EXPECT_EQ(dir_.Read("bubbles.ORV.1.bak"), "the second");
  EXPECT_EQ(dir_.Read("bubbles.ORV.2.bak"), "the third");
}

// Odd files that must load without an error or a backup. An empty file counts as no list and gives
// the defaults, bare line feeds end a line as well, and whatever follows the fortieth line is
// ignored.
TEST_F(HighScoresTest, ListsThatHoldNoDamage) {
  std::string ten = TenEntries();
  struct Case {
    const char* name;
    std::string bytes;
    const char* firstName;
  } cases[] = {
      // What a copy killed between creating a list and renaming its content
      // over it left, before lists were created whole.
      {"an empty file", "", "Tietokone"},
      {"40 empty lines", std::string(40, '\n'), ""},
      {"more than 40 lines", ten + ten, "Pelaaja 1"},
      {"fields padded wider", "Pelaaja 1   \r\n   100   \r\n  1 \r\n 01-02-2025 \r\n" + ten.substr(ten.find("Pelaaja 2")),
       "Pelaaja 1   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("trishigh.ORV", c.bytes);
    EXPECT_EQ(LoadHighScores(p_, HighScoreGame::kWordFall, kToday)[0].name, c.firstName);
    HighScoreEntry entry{"Matti", " 5000", " 9", kToday};
    SaveHighScores(p_, HighScoreGame::kWordFall, &entry, kToday);
    EXPECT_EQ(LoadHighScores(p_, HighScoreGame::kWordFall, kToday)[0].name, "Matti");
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "trishigh.ORV.bak"));
  }
}

// A score wider than its field is written whole and read back as it is,
// not taken for damage.
TEST_F(HighScoresTest, AScoreWiderThanItsFieldIsReadBack) {
  // The score has 13 digits where the field holds 7 characters, and it does not fit 32 bits
  // either.
  HighScoreEntry entry{"Matti", " 1099511627776", " 5", kToday};
  SaveHighScores(p_, HighScoreGame::kBubbles, &entry, kToday);
  HighScoreTable table = LoadHighScores(p_, HighScoreGame::kBubbles, kToday);
  EXPECT_EQ(table[0].name, "Matti");
  EXPECT_EQ(ReadNumber(table[0].score), 1099511627776);
}

// The first save makes the file whole, holding the defaults, before it enters
// the score under the file's lock: the name never holds an empty list.
TEST_F(HighScoresTest, TheFirstSaveCreatesTheListWhole) {
  p_.startup.networkMode = true;
  HighScoreEntry entry{"Matti", " 5000", " 9", kToday};
  SaveHighScores(p_, HighScoreGame::kMaze, &entry, kToday);
  std::vector<std::string> lines = CrLfLines(dir_.Read("Keymhigh.ORV"));
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[0], "Matti");
  EXPECT_EQ(lines[4], "Computer    ");
  std::vector<std::string> names;
  // The list must be the only file left in the directory, so neither a temporary file nor a backup
  // may remain.
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"Keymhigh.ORV"}) << "no temporary file is left";
}

TEST_F(HighScoresTest, AListLockedByAnotherCopyIsError212) {
  p_.startup.networkMode = true;
  dir_.Write("bubbles.ORV", TenEntries());
  // The holder of this lock and the calls below run in one process, so the test relies on the lock
  // belonging to the opened file. `held` has to stay in scope until the last call.
  SharedFile held(dir_.path() / "bubbles.ORV", SharedFile::Access::kReadWrite);
  ASSERT_EQ(held.TryLock(), LockAttempt::kLocked);
  EXPECT_EQ(DosErrorNumber([&] { LoadHighScores(p_, HighScoreGame::kBubbles, kToday); }), err::kSharedLockFailed);
  EXPECT_EQ(DosErrorNumber([&] { SaveHighScores(p_, HighScoreGame::kBubbles, nullptr, kToday); }),
            err::kSharedLockFailed);
  EXPECT_EQ(p_.errors.currentLocation, "BubbleHighscore");
}

TEST(HighScoreFiles, TheNumberFallListLivesInTheDataDirectory) {
  TestProgram t;
  t.program.settings.dataPath = "D:\\KIRVO";
  // The data path is joined with a backslash. The other lists ignore dataPath and stay bare names
  // in the current directory.
  EXPECT_EQ(HighScoreFile(t.program, HighScoreGame::kNumberFall), "D:\\KIRVO\\numbfall.ORV");
  EXPECT_EQ(HighScoreFile(t.program, HighScoreGame::kBubbles), "bubbles.ORV");
  EXPECT_EQ(HighScoreFile(t.program, HighScoreGame::kMaze), "Keymhigh.ORV");
  EXPECT_EQ(HighScoreFile(t.program, HighScoreGame::kWordFall), "trishigh.ORV");
}

TEST(HighScoreFiles, TodayIsMonthDayYear) {
  std::string today = TodayDate();
  // Only the shape can be checked, as the value changes from day to day.
  ASSERT_EQ(today.size(), 10u);
  EXPECT_EQ(today[2], '-');
  EXPECT_EQ(today[5], '-');
}

}  // namespace
}  // namespace tiklari
