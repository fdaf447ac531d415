// The games menu and the flows around the level-based games on the scripted
// machine (the games themselves as they are built): what each menu shows,
// where Esc leads from each step, the character sets the menu hands out and
// the game-over message.
#include "games/menu/games_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "games/menu/game_flows.h"
#include "games/screens/choose_characters.h"
#include "games/screens/game_over_message.h"
#include "platform/cp437_literal.h"
#include "platform/dos_files.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"
#include "users/core/results_history.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::TestProgram;

// Queues key presses on a scripted machine, runs the real menu flows against it and reads the text
// screen back. A flow that asks for a key when the script is used up is cut off by ScriptEnded,
// which leaves the window it was waiting in on the screen to be examined; a normal return means
// the flow ended by itself. The fixture's tests share one program between their runs, while the
// two table-driven flow tests build a fresh one for each case.
const RawKey kEnter = "\r", kEsc = "\x1b";
const char kGamesTitle[] = "PELIT";
const char kNumberFallLevels[] = "VAIKEUSTASO";
const char kCharacters[] = "OHJAUSTAPA";
const char kGameOver[] = "Peli on päättynyt,";

class GamesMenuTest : public ::testing::Test {
 protected:
  GamesMenuTest() { DrawBaseScreen(p, p.win.shadowColour); }

  // Runs `entry` with the keys; true when it returned before they ran out.
  bool Run(const std::vector<RawKey>& keys, void (*entry)(Program&) = GamesMenu) {
    // The whole script is queued before the flow starts. The same program serves each call, so a
    // later run in a test starts from the state the earlier one left.
    for (const RawKey& key : keys) t.machine.Press(key);
    try {
      entry(p);
      return true;
    } catch (const ScriptEnded&) {
      // This is the expected end when a test stops at an open window. Any other exception passes
      // through and fails the test.
      return false;
    }
  }
  bool Shows(std::string_view utf8) const { return t.machine.ScreenContains(utf8); }
  bool PromptIs(std::string_view utf8) const {
    // The two spaces after the text keep a longer prompt that merely begins with the expected
    // words from matching.
    return t.machine.Row(25).starts_with(" " + std::string(utf8) + "  ");
  }

  // Declaration order matters: the directory is set up before the program that uses it and
  // outlives it, and p, a reference into t, has to come after t.
  testing::DataDir dir;  // the maze's levels among the shipped files
  TestProgram t;
  Program& p = t.program;
};

TEST_F(GamesMenuTest, MenuScreen) {
  EXPECT_FALSE(Run({}));
  EXPECT_EQ(p.errors.currentLocation, "SelectWin sub");
  ExpectScreen(t.machine, "games_menu", true);
  // GamesMenu is entered anew, so one Down takes the highlight from the first item to the second,
  // the bubbles, without choosing it.
  EXPECT_FALSE(Run({Extended(scan::kDown)}));
  EXPECT_TRUE(PromptIs("Puhkaise lentävät kuplat ennen kuin ne ehtivät pakoon"));
}

TEST_F(GamesMenuTest, LevelAndCharacterMenus) {
  // The name decides the path: with a student, a level leads on to the character menu; with an
  // empty name the game starts right after the level.
  p.user.name = "Matti Virtanen";
  EXPECT_FALSE(Run({"3"}));
  EXPECT_FALSE(Shows(kGamesTitle)) << "the games menu was closed first";
  EXPECT_TRUE(PromptIs("Valitse vaikeustaso Numeroputous-pelille"));
  ExpectScreen(t.machine, "number_fall_levels", true);
  EXPECT_FALSE(Run({"3", "5"}));
  EXPECT_FALSE(Shows(kNumberFallLevels)) << "the level menu was closed first";
  EXPECT_TRUE(PromptIs("Pelaa kaikilla merkeillä"));
  ExpectScreen(t.machine, "number_fall_characters", true);
}

// A key, pressed once `after` shows when it is given: the windows at a game's
// end throw away the keys typed before they were drawn.
struct Step {
  // This overload lets a bare "3" stand in a key list. Going from a literal to RawKey and then to
  // Step would take two user-defined conversions, and the language applies only one implicitly.
  Step(const char* k, const char* a = nullptr) : key(k), after(a) {}
  Step(RawKey k, const char* a = nullptr) : key(std::move(k)), after(a) {}
  RawKey key;
  const char* after;
};

TEST_F(GamesMenuTest, WhereEachStepLeads) {
  const char kNumberFallList[] = "Numeroputous - 10 parasta pelaajaa";
  const char kMazeList[] = "MR RAVERA - 10 parasta pelaajaa";
  const struct {
    const char* what;
    const char* student;
    // A bare key is ready at once, and a braced pair holds it back until its text shows. In
    // "number fall: the list", 3, 9 and 3 choose the game, a level and a character set, Esc leaves
    // the game, and Enter waits for the game-over message before closing it, which brings the
    // list.
    std::vector<Step> keys;
    const char* showing;  // the only window on the screen
  } cases[] = {
      {"number fall: Esc among the levels", "Matti", {"3", kEsc}, kGamesTitle},
      {"number fall: Esc among the characters", "Matti", {"3", "1", kEsc}, kNumberFallLevels},
      {"number fall: the game, then its end", "Matti", {"3", "1", "1"}, kGameOver},
      {"number fall: the list", "Matti", {{"3"}, {"9"}, {"3"}, {kEsc}, {kEnter, kGameOver}}, kNumberFallList},
      {"number fall: back in the menu", "Matti", {{"3"}, {"1"}, {"2"}, {kEsc}, {kEsc, kGameOver}, {kEnter, kNumberFallList}}, kGamesTitle},
      {"number fall without a student", "", {"3", "1"}, kGameOver},
      {"bubbles: Esc among the levels", "Matti", {"2", kEsc}, kGamesTitle},
      {"bubbles: Esc among the characters", "Matti", {"2", "1", kEsc}, "Valitse vaikeustaso Kuplat-pelille"},
      {"bubbles: the list with no message first", "Matti", {"2", "9", "1", kEsc}, "Kuplat - 10 parasta pelaajaa"},
      {"bubbles: back in the menu", "Matti", {{"2"}, {"1"}, {"1"}, {kEsc}, {kEnter, "Kuplat - 10 parasta pelaajaa"}}, kGamesTitle},
      {"bubbles without a student", "", {"2", "1", kEsc}, "Kuplat - 10 parasta pelaajaa"},
      {"maze: Esc among the characters", "Matti", {"4", kEsc}, kGamesTitle},
      {"maze: Esc among the levels", "Matti", {"4", "1", kEsc}, kCharacters},
      {"maze: the game, then its end", "Matti", {"4", "3", "8"}, kGameOver},
      {"maze: the list", "Matti", {{"4"}, {"1"}, {"1"}, {kEsc}, {kEsc, kGameOver}}, kMazeList},
      {"maze: back in the menu", "Matti", {{"4"}, {"1"}, {"1"}, {kEsc}, {kEnter, kGameOver}, {kEnter, kMazeList}}, kGamesTitle},
      {"maze without a student: the levels first", "", {"4"}, "Valitse vaikeustaso Mr Ravera-pelille"},
      {"maze without a student: Esc goes out", "", {"4", kEsc}, kGamesTitle},
      {"item 6 leaves", "Matti", {"6", "3"}, nullptr},
      {"and so does Esc", "Matti", {kEsc, "3"}, nullptr},
  };
  // The last entry is the common ending of the three high-score titles, so it covers the list of
  // each game.
  const char* windows[] = {kGamesTitle, kNumberFallLevels, kCharacters, kGameOver, "10 parasta pelaajaa"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram fresh;
    Program& q = fresh.program;
    DrawBaseScreen(q, q.win.shadowColour);
    q.user.name = c.student;
    for (const Step& step : c.keys) {
      if (step.after) fresh.machine.WaitFor(step.after);
      fresh.machine.Press(step.key);
    }
    bool returned = false;
    try {
      GamesMenu(q);
      returned = true;
    } catch (const ScriptEnded&) {
    }
    if (!c.showing) {
      EXPECT_TRUE(returned);
      // Keys such as "6", "3" must leave the "3" unread, which shows that the first key alone
      // ended the menu.
      EXPECT_FALSE(fresh.machine.scriptDone()) << "the menu returned at once";
      continue;
    }
    EXPECT_FALSE(returned);
    // With the keys used up and the flow still waiting, the screen is the one after the last key
    // and not an earlier stage.
    EXPECT_TRUE(fresh.machine.scriptDone());
    const std::string screen = fresh.machine.ScreenText();
    EXPECT_NE(screen.find(c.showing), std::string::npos);
    // Titles that contain one another are not compared: the maze's list title includes "10 parasta
    // pelaajaa", which would otherwise count as a second window left open.
    for (const char* other : windows)
      if (std::string_view(c.showing).find(other) == std::string::npos &&
          std::string_view(other).find(c.showing) == std::string::npos) {
        EXPECT_EQ(screen.find(other), std::string::npos) << other << " is still on the screen";
      }
  }
}

// A game left at its first level's notice was not played: the high-score
// list comes as ever, but the teacher's history gets no row of score 0.
TEST_F(GamesMenuTest, OnlyAGamePlayedWritesAResultsRow) {
  const struct {
    const char* what;
    const char* game;
    double beforeEsc;  // seconds of the game before Esc
    bool row;
  } cases[] = {
      {"number fall left at its notice", "3", 0, false},
      {"number fall left while numbers fall", "3", 6, true},
      {"bubbles left at its notice", "2", 0, false},
      {"bubbles left while bubbles rise", "2", 6, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs its own directory: the second case writes a history file, and the third
    // would find it and fail.
    testing::DataDir data;
    TestProgram fresh;
    Program& q = fresh.program;
    DrawBaseScreen(q, q.win.shadowColour);
    q.user.name = "Matti";
    fresh.machine.Press(c.game).Press("1").Press("1").Pause(c.beforeEsc).Press(kEsc);
    // Only number fall shows the message before its list here. Waiting for it in the bubbles cases
    // would hold the script back, because their list follows Esc directly.
    if (std::string(c.game) == "3") fresh.machine.WaitFor(kGameOver).Press(kEnter);
    fresh.machine.WaitFor("10 parasta pelaajaa").Press(kEnter);
    try {
      GamesMenu(q);
    } catch (const ScriptEnded&) {
    }
    EXPECT_TRUE(fresh.machine.scriptDone());
    EXPECT_TRUE(fresh.machine.ScreenContains(kGamesTitle));
    EXPECT_EQ(std::filesystem::exists(ResolvePath(HistoryFile(q))), c.row);
  }
}

TEST_F(GamesMenuTest, TheMazeHasEightLevels) {
  // The fixture sets no student, so "4" opens the levels without the character menu in between.
  EXPECT_FALSE(Run({"4"}));
  EXPECT_TRUE(Shows("8  Taso 8  vaikea"));
  EXPECT_FALSE(Shows("Taso 9"));
  EXPECT_TRUE(Shows("► Esc - Takaisin"));
}

TEST_F(GamesMenuTest, CharacterSetsOfTheMenu) {
  p.user.name = "Matti";
  p.user.profile.kirjaimet = "asd";
  const CharacterMenu menu{"3  Vaikeat merkit        ", "► Esc - Peruuta"_cp, "kaikki", "vaikeat"};
  const struct {
    RawKey key;
    std::optional<std::string> set;
  } cases[] = {
      {"1", "qwertyuiopasdfghjklzxcvbnm"},
      {"2", "asdfjkl"},  // fewer than 4 studied
      {"3", "asdfjkl"},  // no statistics
      {kEsc, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    t.machine.Press(c.key);
    std::optional<std::string> set = ChooseCharacters(p, menu);
    EXPECT_EQ(set, c.set);
    EXPECT_FALSE(Shows(kCharacters)) << "the window is closed";
  }
  // Eight studied letters are enough, so they come back unchanged and in order, unlike "asd"
  // above. The literal is converted to CP437, where ö is one byte.
  p.user.profile.kirjaimet = "asdfjklö"_cp;
  t.machine.Press("2");
  EXPECT_EQ(ChooseCharacters(p, menu), "asdfjklö"_cp.str());

  p.user.name.clear();
  p.settings.keyFile = "COURSEN.KEY";
  // No key is queued, so a menu here would throw ScriptEnded out of the test. With this key file
  // the set also ends in åäö, which the first case above lacks.
  EXPECT_EQ(ChooseCharacters(p, menu), "qwertyuiopasdfghjklzxcvbnmåäö"_cp.str()) << "no menu, no key read";
  EXPECT_TRUE(t.machine.scriptDone());
}

TEST_F(GamesMenuTest, GameOverMessage) {
  p.settings.beeps = true;
  EXPECT_FALSE(Run({"q", " "}, [](Program& q) { GameOverMessage(q, "  " + ScoreLine(12)); }));
  EXPECT_EQ(t.machine.sounds(), (std::vector<Sound>{{745, 4}}));
  EXPECT_TRUE(Shows(kGameOver));
  EXPECT_TRUE(Shows("  sait 12 pistettä."));
  EXPECT_TRUE(Shows("► Paina Enter jatkaaksesi"));
  EXPECT_FALSE(t.machine.video().cursor().visible);
  EXPECT_EQ(t.machine.video().cursor().row, 15);
  EXPECT_EQ(t.machine.video().cursor().col, 30);
  // The cut-off run left its window open, and its old text would satisfy the WaitFor below before
  // the new message was drawn.
  CloseWindows(p);
  for (const RawKey& key : {kEnter, kEsc}) {
    t.machine.WaitFor(kGameOver);
    // "x" is read first and must not close the message; Enter or Esc after it does.
    EXPECT_TRUE(Run({"x", key}, [](Program& q) { GameOverMessage(q, ScoreLine(-3)); }));
    EXPECT_FALSE(Shows(kGameOver));
  }
  // Keys typed on at the game's end, before the message, do not close it.
  EXPECT_FALSE(Run({"x", kEnter}, [](Program& q) { GameOverMessage(q, ScoreLine(-3)); }));
  EXPECT_TRUE(Shows(kGameOver));
  CloseWindows(p);
  // The number carries a sign position: 12 gives "sait 12" and -3 gives "sait-3".
  EXPECT_EQ(ScoreLine(-3), "sait-3 pistettä. "_cp.str());

  p.settings.beeps = false;
  t.machine.WaitFor(kGameOver);
  EXPECT_TRUE(Run({kEnter}, [](Program& q) { GameOverMessage(q, ScoreLine(0)); }));
  // One tone came from the first message, two from the loop and one from the typed-ahead run, so
  // the count stays at 4 when beeps are off.
  EXPECT_EQ(t.machine.sounds().size(), 4u) << "no tone without PC-PIIP=T";
}

TEST(MazeFlow, TheRandomGeneratorIsSeededFromTheClock) {
  auto firstRandomAfterMaze = [](double startTime) {
    testing::DataDir dir;
    ScriptedMachine m(startTime);
    Program p{m};
    DrawBaseScreen(p, p.win.shadowColour);
    // No student: level 1, Esc, the end, the list.
    m.Press("1").Press(kEsc).WaitFor(kGameOver).Press(kEnter).WaitFor("MR RAVERA - 10 parasta pelaajaa").Press(kEnter);
    // The script must bring the flow to its own return. ScriptEnded is not caught here, so a
    // missing key would end the test with an exception.
    MazeFlow(p);
    return m.Random();
  };
  ScriptedMachine unseeded;
  const double first = unseeded.Random();
  EXPECT_NE(firstRandomAfterMaze(8 * 3600.0), first);
  EXPECT_NE(firstRandomAfterMaze(8 * 3600.0), firstRandomAfterMaze(9 * 3600.0));
  // Equal start times and equal keys give an equal next number, so the difference between 8 and 9
  // o'clock comes from the clock alone.
  EXPECT_EQ(firstRandomAfterMaze(8 * 3600.0), firstRandomAfterMaze(8 * 3600.0));
}

}  // namespace
}  // namespace tiklari
