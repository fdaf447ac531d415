// The high-score list after a game on the scripted machine: the first list
// of a game, a score entered with the name typed into it, the names that
// become "Anonyymi", a score that enters nowhere, lists that are not saved
// and damaged list files.
#include "games/screens/high_score_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "shell/screens/run.h"
#include "support/test_program.h"
#include "text/number_text.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::CrLfLines;
using testing::DosErrorNumber;
using testing::ExpectScreen;
using testing::TempDir;
using testing::TestProgram;

const RawKey kEnter = "\r", kEsc = "\x1b";
constexpr char kNumberFallFile[] = "numbfall.ORV";
constexpr char kNumberFallTitle[] = "Numeroputous - 10 parasta pelaajaa";

// The characters of page 0 from (row, col) on, as UTF-8.
std::string PageCells(const Video& video, int row, int col, int length) {
  std::string bytes;
  // One byte is taken per cell and the whole run is converted at the end, so length counts screen
  // cells and not UTF-8 bytes.
  for (int i = 0; i < length; ++i) bytes.push_back(static_cast<char>(video.At(0, row, col + i).ch));
  return Cp437ToUtf8(bytes);
}

// Tests script the keys on t.machine, call Show with a score, then look either at the screen (Show
// gave false and the list is still open) or at the saved file (Show gave true).
class HighScoreScreenTest : public ::testing::Test {
 protected:
  HighScoreScreenTest() { DrawBaseScreen(p, p.win.shadowColour); }

  // Shows the list; true when it was closed before the script ran out.
  bool Show(HighScoreGame game, long score, long level = 3) {
    // On ScriptEnded the list's window stays open, which lets a test inspect it. A test that shows
    // another list afterwards must call CloseWindows first.
    try {
      ShowHighScores(p, game, {score, level});
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  // An entry takes four lines: name, score, level and date. Ten entries make 40 lines, and place n
  // starts at index 4 * (n - 1): place 3 at 8, place 10 at 36.
  std::vector<std::string> SavedLines(const char* file = kNumberFallFile) const { return CrLfLines(dir.Read(file)); }
  std::string Cells(int row, int col, int length) const { return PageCells(t.machine.video(), row, col, length); }
  // The "<" stands just after the twelve cells of the name field, so finding it on the screen
  // tells that a name is being asked for.
  bool FieldShown() const { return t.machine.ScreenContains("<"); }

  TempDir dir{true};
  TestProgram t;
  Program& p = t.program;
};

// The list shows today's date; the golden screen has it as MM-DD-YYYY.
void MaskToday(Video& video) {
  const std::string today = TodayDate();
  const int length = static_cast<int>(today.size());
  // The end bound keeps the compared run on the row: a ten-character date can start no further
  // right than column 71. Every match is masked, so the new entry and the default ones look alike
  // on any day.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col + length - 1 <= 80; ++col)
      if (PageCells(video, row, col, length) == today) {
        // The colours are read before printing and used again, since the golden comparison would
        // otherwise fail on the masked cells.
        const uint8_t attr = video.At(0, row, col).attr;
        video.Print(row, col, "MM-DD-YYYY", AttrFg(attr), AttrBg(attr));
      }
}

TEST_F(HighScoreScreenTest, FirstNumberFallListAndAScoreThatEntersNowhere) {
  // The tenth default score is 5, so a score of 5 is a tie. Ties go below the older entry, which
  // here means off the list, and no name is asked for.
  EXPECT_FALSE(Show(HighScoreGame::kNumberFall, 5));
  EXPECT_EQ(p.errors.currentLocation, "NFHighscore 1");
  // 17 lines: one row lower than with the name field.
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(Cells(k + 8, 21, 12), "Tietokone   ") << "entry " << k;
  EXPECT_EQ(Cells(18, 36, 7), "      5") << "an equal score goes below";
  EXPECT_FALSE(FieldShown());
  EXPECT_TRUE(t.machine.Row(25).starts_with(" Tässä on lista Numeroputouksen parhaista pelaajista   "));
  EXPECT_FALSE(std::filesystem::exists(kNumberFallFile)) << "nothing saved before the key";
  MaskToday(t.machine.video());
  ExpectScreen(t.machine, "high_scores_first_number_fall", true);

  // The first Show was left by the exception with its window open. It is closed here so that the
  // second run starts from the base screen.
  CloseWindows(p);
  // The key is held back until the title is up, because keys that arrive before the list is drawn
  // are discarded. Without a name field, a plain "x" closes the list.
  t.machine.WaitFor(kNumberFallTitle).Press("x");
  EXPECT_TRUE(Show(HighScoreGame::kNumberFall, 5));
  std::vector<std::string> lines = SavedLines();
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[0], "Tietokone   ");
  EXPECT_EQ(lines[1], "     50");
  EXPECT_EQ(lines[2], " 10");
  EXPECT_EQ(lines[3], " " + TodayDate());
  // Index 37 is 4 * 9 + 1, the score line of place 10: the default 5 is still there and the
  // player's equal score was not stored.
  EXPECT_EQ(lines[37], "      5");
}

TEST_F(HighScoreScreenTest, TheTypedNameIsSavedAsTyped) {
  p.user.name = "Matti Virtanen";
  // The field opens with the first name "Matti" in it, and the first typed letter replaces the
  // whole offer. The file therefore gets "Ville" without the padding that the default names carry.
  t.machine.WaitFor("Matti").Type("Ville").Press(kEnter);
  EXPECT_TRUE(Show(HighScoreGame::kNumberFall, 42, 4));
  std::vector<std::string> lines = SavedLines();
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[8], "Ville") << "place 3, above the 40";
  EXPECT_EQ(lines[9], "     42");
  EXPECT_EQ(lines[10], "  4");
  EXPECT_EQ(lines[11], " " + TodayDate());
  EXPECT_EQ(lines[12], "Tietokone   ");
  EXPECT_EQ(lines[13], "     40");
  EXPECT_EQ(lines[36], "Tietokone   ");
  EXPECT_EQ(lines[37], "     10") << "the 5 dropped out";
}

TEST_F(HighScoreScreenTest, TheNameFieldOnTheNewEntry) {
  p.user.name = "Matti Virtanen";
  // A 6 beats only the tenth default of 5, so the entry lands on the last row. With the name field
  // the list sits one row higher than without it: place 10 is on row 17 instead of 18.
  EXPECT_FALSE(Show(HighScoreGame::kNumberFall, 6));
  EXPECT_EQ(p.win.winCol, 17);
  EXPECT_EQ(p.win.winRow, 3);
  EXPECT_EQ(Cells(17, 21, 13), "Matti       <") << "place 10, the first name offered";
  EXPECT_EQ(t.machine.video().cursor().row, 17);
  EXPECT_EQ(Cells(17, 36, 7), "      6");
  EXPECT_EQ(Cells(16, 21, 12), "Tietokone   ");
  EXPECT_TRUE(t.machine.ScreenContains("► Kirjoita nimesi listalle,"));
  EXPECT_TRUE(t.machine.ScreenContains("  ja paina Enter"));
  EXPECT_TRUE(t.machine.Row(25).starts_with(" Tässä on lista Numeroputouksen parhaista pelaajista (joista olet yksi!)"));
}

TEST_F(HighScoreScreenTest, NamesThatAreStoredAsAnonyymi) {
  // The score of 100 used below beats the top default of 50, so the new entry is place 1 and its
  // name is the first saved line. In the blanked case the first space replaces the offered
  // "Matti", leaving a name of blanks only.
  const struct {
    const char* what;
    const char* student;
    std::vector<RawKey> keys;
    const char* stored;
  } cases[] = {
      {"Esc in the field", "Matti Virtanen", {kEsc}, "Anonyymi"},
      {"nobody logged in, Enter", "", {kEnter}, "Anonyymi"},
      {"the name blanked", "Matti", {" ", " ", kEnter}, "Anonyymi"},
      {"a whole name is offered whole", "Matti", {kEnter}, "Matti"},
      {"a typed trailing blank stays", "Matti", {"V", "i", "l", "l", "e", " ", kEnter}, "Ville "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The file saved by the case before must go, or its 100 would be tied and the new entry would
    // land below it instead of at the first line.
    std::filesystem::remove(kNumberFallFile);
    p.user.name = c.student;
    t.machine.WaitFor(kNumberFallTitle);
    for (const RawKey& key : c.keys) t.machine.Press(key);
    EXPECT_TRUE(Show(HighScoreGame::kNumberFall, 100));
    EXPECT_EQ(SavedLines()[0], c.stored);
  }
}

TEST_F(HighScoreScreenTest, KeysTypedOnAfterTheGameAreThrownAway) {
  // Typed before the list was drawn: neither closes it nor goes into the name.
  for (const char* student : {"", "Matti"}) {
    SCOPED_TRACE(student);
    p.user.name = student;
    // There is no WaitFor before these keys, so they are already waiting when the list opens. A
    // score of 5 with no student tests the plain list, which a leftover key would close; 100 with
    // "Matti" tests the name field, where the letters would show up.
    t.machine.Type("kala").Press(kEnter);
    EXPECT_FALSE(Show(HighScoreGame::kNumberFall, student[0] ? 100 : 5));
    EXPECT_TRUE(t.machine.ScreenContains(kNumberFallTitle));
    EXPECT_EQ(t.machine.ScreenContains("kala"), false);
    CloseWindows(p);
  }
}

TEST_F(HighScoreScreenTest, EachListsTextsAndRule) {
  // The scores sit on both sides of each list's limit: 100 is not enough for the bubbles and
  // word-fall lists and 101 is, while the maze list takes 100 and refuses 99.
  const struct {
    HighScoreGame game;
    long score;
    const char* title;
    const char* prompt;
    const char* file;
    bool entered;
  } cases[] = {
      {HighScoreGame::kBubbles, 100, "Kuplat - 10 parasta pelaajaa", "Tässä ovat Kuplat-pelin parhaat pelaajat",
       "bubbles.ORV", false},
      {HighScoreGame::kBubbles, 101, "Kuplat - 10 parasta pelaajaa",
       "Tässä ovat Kuplat-pelin parhaat pelaajat sinä mukaan lukien", "bubbles.ORV", true},
      {HighScoreGame::kMaze, 100, "MR RAVERA - 10 parasta pelaajaa",
       "Tässä ovat Ravera-pelin parhaat pelaajat (sinä mukaan luettuna!)", "Keymhigh.ORV", true},
      {HighScoreGame::kMaze, 99, "MR RAVERA - 10 parasta pelaajaa", "Tässä ovat Ravera-pelin parhaat pelaajat",
       "Keymhigh.ORV", false},
      {HighScoreGame::kWordFall, 100, "RUVUROZO - 10 parasta pelaajaa", "Tässä ovat Ruvurozon parhaat pelaajat",
       "trishigh.ORV", false},
      {HighScoreGame::kWordFall, 101, "RUVUROZO - 10 parasta pelaajaa",
       "Tässä ovat Ruvurozon parhaat pelaajat (esim. SINÄ!)", "trishigh.ORV", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    EXPECT_FALSE(Show(c.game, c.score));
    EXPECT_TRUE(t.machine.ScreenContains(c.title));
    // The two trailing blanks matter: the shorter prompt is the beginning of the longer one, which
    // goes on after a single blank, so without them the wrong prompt could match.
    EXPECT_TRUE(t.machine.Row(25).starts_with(std::string(" ") + c.prompt + "  "));
    EXPECT_EQ(FieldShown(), c.entered);
    CloseWindows(p);
    t.machine.WaitFor(c.title).Press(kEnter);
    EXPECT_TRUE(Show(c.game, c.score));
    EXPECT_TRUE(std::filesystem::exists(c.file));
    // Removing the saved list gives the next case of the same game the default scores again, on
    // which its limit depends.
    std::filesystem::remove(c.file);
  }
}

TEST_F(HighScoreScreenTest, ListsThatAreNotSavedStillAskForTheName) {
  p.settings.highScores = false;
  p.user.name = "Matti";
  EXPECT_FALSE(Show(HighScoreGame::kNumberFall, 20));
  EXPECT_TRUE(FieldShown());
  EXPECT_TRUE(t.machine.ScreenContains(kNumberFallTitle));
  CloseWindows(p);
  t.machine.WaitFor(kNumberFallTitle).Press(kEnter);
  EXPECT_TRUE(Show(HighScoreGame::kNumberFall, 20));
  EXPECT_FALSE(std::filesystem::exists(kNumberFallFile));

  // The ten old scores run from 1 to 10, so the player's 20 beats them all. Had saving been on,
  // the file would have been rewritten; it must come through byte for byte.
  std::string old;
  for (int i = 1; i <= 10; ++i) old += "Vanha\r\n " + std::to_string(i) + "\r\n 1\r\n 01-02-2025\r\n";
  dir.Write(kNumberFallFile, old);
  t.machine.WaitFor("Matti").Press(kEnter);
  EXPECT_TRUE(Show(HighScoreGame::kNumberFall, 20));
  EXPECT_TRUE(dir.Read(kNumberFallFile) == old) << "an old list stays as it was";
}

// A damaged list: its error, the file kept as numbfall.ORV.bak, and the next
// list the defaults, shown and saved whole.
TEST_F(HighScoreScreenTest, ADamagedListEndsInADefaultListAndABackup) {
  std::string junk;
  // As 37 is odd, the first 256 steps give every byte value once, line ends and control characters
  // included: 0, 37, 74 and so on, wrapping at i = 7 to 3.
  for (int i = 0; i < 300; ++i) junk.push_back(static_cast<char>(i * 37 % 256));
  std::string short39, longFields;
  // These are 39 lines where a whole list has 40, so reading runs past the end. The other string
  // has the right number of lines, but with 75 characters in each it must be refused for its
  // contents.
  for (int i = 0; i < 39; ++i) short39 += " 7\r\n";
  for (int i = 0; i < 40; ++i) longFields += std::string(75, '#') + "\r\n";
  const struct {
    const char* what;
    std::string bytes;
    int error;
  } cases[] = {
      {"39 lines", short39, dos::kInputPastEnd},
      {"binary junk", junk, err::kFileInvalid},
      {"40 lines of long junk, wider than the window", longFields, err::kFileInvalid},
      {"past the size limit", std::string(kHighScoreSizeLimit + 1, 'x'), err::kFileInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write(kNumberFallFile, c.bytes);
    // The damaged file ends the call with the error, yet by then it has been copied or moved to
    // the .bak name. The next Show therefore meets no damaged list and builds the defaults.
    EXPECT_EQ(DosErrorNumber([&] { Show(HighScoreGame::kNumberFall, 10); }), c.error);
    EXPECT_EQ(p.errors.currentLocation, "NFHighscore 1");
    EXPECT_TRUE(dir.Read("numbfall.ORV.bak") == c.bytes) << "the damaged list is kept";
    CloseWindows(p);
    t.machine.WaitFor(kNumberFallTitle).Type("Ville").Press(kEnter);
    EXPECT_TRUE(Show(HighScoreGame::kNumberFall, 10));
    std::vector<std::string> saved = SavedLines();
    ASSERT_EQ(saved.size(), 40u);
    EXPECT_EQ(saved[0], "Tietokone   ");
    // The defaults end in 10 and 5. A new 10 goes below the old 10 and above the 5, which makes it
    // place 10, at index 4 * 9 = 36.
    EXPECT_EQ(saved[36], "Ville") << "entered at place 10";
    // A backup left here would be found by the next case's check even if no new one had been made.
    std::filesystem::remove(dir.path() / "numbfall.ORV.bak");
    std::filesystem::remove(dir.path() / kNumberFallFile);
  }
}

// The same damage met in a whole run, after a number-fall game: the error
// window names the list, C goes on to the main menu, and the next game
// shows a default list.
TEST(HighScoreDamage, AWholeRunShowsTheErrorWindowOnce) {
  std::string junk;
  for (int i = 0; i < 300; ++i) junk.push_back(static_cast<char>(i * 37 % 256));
  for (auto [bytes, error] : {std::pair{std::string(" 7\r\n7\r\n"), dos::kInputPastEnd}, std::pair{junk, err::kFileInvalid}}) {
    // The directory, machine and program are new for each kind of damage, so the error log read
    // below holds this run only. The damaged list is in place before the program is built.
    testing::DataDir data;
    data.Write(kNumberFallFile, bytes);
    ScriptedMachine m;
    Program p{m};
    m.WaitFor("► Paina Enter jatkaaksesi").Press(kEnter);
    // Esc skips the login, and the notice that nothing was typed has to be acknowledged before the
    // main menu appears.
    m.WaitFor("KIRJAUTUMINEN").Press(kEsc).WaitFor("Et kirjoittanut").Press(kEnter);
    m.WaitFor("PÄÄVALIKKO").Press("2").WaitFor("PELIT").Press("3").WaitFor("VAIKEUSTASO").Press("1");
    // The first game's list raises the error window and "c" continues to the menu. The same game
    // is then played again, and the script stops at its list, which shows that the error does not
    // come back.
    m.WaitFor("Peli on päättynyt,").Press(kEnter).WaitFor("OHJELMAVIRHE").Press("c");
    m.WaitFor("PÄÄVALIKKO").Press("2").WaitFor("PELIT").Press("3").WaitFor("VAIKEUSTASO").Press("1");
    m.WaitFor("Peli on päättynyt,").Press(kEnter).WaitFor("Numeroputous - 10 parasta pelaajaa");
    EXPECT_THROW(RunProgram(p, {}), ScriptEnded) << "the run waits at the list";
    EXPECT_TRUE(m.ScreenContains("Tietokone"));
    std::string log = data.Read("kverror.txt");
    EXPECT_NE(log.find("Location: NFHighscore 1 at "), std::string::npos) << log;
    // The opening bracket after the number keeps a longer number that begins with the same digits
    // from matching.
    EXPECT_NE(log.find("Code:   " + SignedNumberText(error) + " ("), std::string::npos) << log;
    EXPECT_TRUE(data.Read("numbfall.ORV.bak") == bytes);
  }
}

}  // namespace
}  // namespace tiklari
