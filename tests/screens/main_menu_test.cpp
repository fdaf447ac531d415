// The main menu and the quit screen: what they show and where each key leads.
#include "shell/screens/main_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/cp437_literal.h"
#include "platform/program_exit.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::TempDir;
using testing::TestProgram;

// Feeds scripted keys to the main menu's entry functions on a simulated machine, then checks the
// screen, the window state, the recorded help topics, the sounds and the exit status. Run queues
// the keys, calls the entry function and turns the way it ended into a number. A run that uses up
// its keys leaves the waiting menu on the screen, where the checks read it. A further Run in the
// same test starts the menu again on the same program.
const RawKey kEnter = "\r", kEsc = "\x1b", kF1 = Extended(scan::kF1);

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() {
    DrawBaseScreen(p, p.win.shadowColour);
    // Stands in for the real help viewer, so F1 records the topic set at that moment and the menu
    // goes straight on to the next key.
    p.keys.helpViewer = [this] { helpShown.push_back(p.keys.helpTopic); };
  }

  // Runs the menu with the keys until they run out (the menu then waits) or
  // the program ends; answers the exit status, or -1 while still waiting.
  int Run(const std::vector<RawKey>& keys, void (*entry)(Program&) = MainMenu) {
    for (const RawKey& key : keys) t.machine.Press(key);
    try {
      entry(p);
    } catch (const ScriptEnded&) {
      return -1;
    } catch (const ProgramExit& e) {
      return e.status;
    }
    // Marks an entry function that simply returned; the tests expect -1 or 0, so this fails them.
    return -2;
  }

  bool Shows(std::string_view utf8) const { return t.machine.ScreenContains(utf8); }
  Cell At(int row, int col) const { return t.machine.video().At(0, row, col); }

  TestProgram t;
  // Refers into t, so t has to stay declared before it.
  Program& p = t.program;
  std::vector<std::string> helpShown;
};

TEST_F(MainMenuTest, MenuScreen) {
  EXPECT_EQ(Run({}), -1);
  // w = 39 (the padded first item), so x = 40 - 19 and y = 12 - 5.
  EXPECT_EQ(p.win.winCol, 21);
  EXPECT_EQ(p.win.winRow, 7);
  // The tab starts one row above and one column left of the window's corner at row 7, column 21.
  EXPECT_EQ(At(6, 20).ch, 219);
  EXPECT_EQ(At(6, 21).ch, 223) << "the tab over the title";
  EXPECT_EQ(At(7, 51).attr, MakeAttr(14, 5)) << "the F1 hint at x + w - 9";
  EXPECT_EQ(At(7, 64).ch, 223) << "the shadow at x + w + 4";
  // Item numbers stand at winCol + 4 = 25, one column inside the highlight, which begins at 24;
  // items 1 to 4 take rows 12 to 15.
  EXPECT_EQ(At(12, 25).ch, '1');
  EXPECT_EQ(At(12, 24).attr, MakeAttr(14, 5)) << "item 1 highlighted";
  EXPECT_EQ(At(15, 25).ch, '4');
  EXPECT_EQ(p.errors.currentLocation, "SelectWin sub");
  ExpectScreen(t.machine, "main_menu", true);
  // Comes after the picture is compared, because this run draws the menu anew.
  EXPECT_EQ(Run({kF1}), -1);
  EXPECT_EQ(helpShown, std::vector<std::string>{"MAINMENU GENERAL"});
}

TEST_F(MainMenuTest, HelpLinesFollowTheHighlight) {
  const struct {
    int downs;
    std::string row25;
  } cases[] = {
      {1, " Pelejä, jotka kehittävät kirjoitusnopeuttasi sekä vaikeita näppäimiäsi"},
      {2, " Harjoittele todellista kirjoitusta; valitse teksti ja aika; tulosta raportti"},
      {3, " ···"},
  };
  // Each run begins on item 1 again, so 1, 2 and 3 downs reach items 2, 3 and 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.downs);
    std::vector<RawKey> keys(c.downs, Extended(scan::kDown));
    EXPECT_EQ(Run(keys), -1);
    std::string row = t.machine.Row(25);
    // Row answers UTF-8, where ä and · take several bytes, so the length comes from the expected
    // text in bytes, not columns; the rest of the row is not compared.
    EXPECT_EQ(row.substr(0, c.row25.size()), c.row25);
  }
}

TEST_F(MainMenuTest, F1ShowsTheMenuHelpAndTheMenuGoesOn) {
  // The 4 after F1 proves that the menu still reads keys once help has been shown.
  EXPECT_EQ(Run({kF1, "4"}), -1);
  EXPECT_EQ(helpShown, std::vector<std::string>{"MAINMENU GENERAL"});
  EXPECT_TRUE(Shows("LOPETUS"));
}

TEST_F(MainMenuTest, EntryFromLoginShowsTheMenu) {
  EXPECT_EQ(Run({}, MainMenuFromLogin), -1);
  EXPECT_TRUE(Shows("PÄÄVALIKKO"));
}

TEST_F(MainMenuTest, QuitScreen) {
  // Esc leads from the menu to the quit screen, so it is that screen which reads F1.
  EXPECT_EQ(Run({kEsc, kF1}), -1);
  EXPECT_EQ(p.errors.currentLocation, "SelectWin sub");
  EXPECT_FALSE(Shows("PÄÄVALIKKO")) << "the menu window was closed first";
  EXPECT_TRUE(helpShown.empty()) << "no F1 help on the quit screen";
  EXPECT_FALSE(p.keys.helpTrapOn);
  EXPECT_FALSE(p.win.helpOffered);
  // w = 4 + 35 (the padded second item), x = 40 - 19, y = 12 - 2.
  EXPECT_EQ(p.win.winCol, 21);
  EXPECT_EQ(p.win.winRow, 10);
  ExpectScreen(t.machine, "quit_screen", true);
}

TEST_F(MainMenuTest, WhereTheKeysLead) {
  const struct {
    const char* what;
    std::vector<RawKey> keys;
    const char* showing;
  } cases[] = {
      {"Esc in the quit screen returns to the menu", {kEsc, kEsc}, "PÄÄVALIKKO"},
      {"q there too", {"4", "q"}, "PÄÄVALIKKO"},
      {"2 there returns to the menu", {kEsc, "2"}, "PÄÄVALIKKO"},
      {"4 opens the quit screen", {"4"}, "LOPETUS"},
      {"games open the games menu", {"2"}, "PELIT"},
      {"its item 6 comes back to the menu", {"2", "6"}, "PÄÄVALIKKO"},
      {"and so does its Esc", {"2", kEsc}, "PÄÄVALIKKO"},
      {"the typing test comes back to the menu", {"3", kEsc}, "PÄÄVALIKKO"},
      {"the study comes back to the menu", {"1", "5"}, "PÄÄVALIKKO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Wipes what the case before left, so a title still on the screen cannot satisfy the check.
    DrawBaseScreen(p, kDarkGrey);
    EXPECT_EQ(Run(c.keys), -1);
    EXPECT_TRUE(t.machine.scriptDone());
    EXPECT_TRUE(Shows(c.showing));
    EXPECT_EQ(Shows("LOPETUS") && Shows("PÄÄVALIKKO"), false) << "one window at a time";
  }
}

TEST_F(MainMenuTest, QuittingEndsWithACleanConsole) {
  TempDir start;
  TempDir elsewhere(true);
  // Must be set before Run, since choosing 1 on the quit screen ends the program and the current
  // path is compared afterwards.
  p.startup.startDirectory = start.path().string();
  EXPECT_EQ(Run({"4", "1"}), 0);
  EXPECT_EQ(std::filesystem::current_path(), start.path()) << "back in the start directory";
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(t.machine.Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(At(12, 40).attr, MakeAttr(7, 0));
  EXPECT_EQ(t.machine.video().cursor().row, 1);
  EXPECT_EQ(t.machine.video().cursor().col, 1);
}

TEST_F(MainMenuTest, QuickExit) {
  EXPECT_EQ(Run({Extended(scan::kDown), "!"}), 0);
  EXPECT_EQ(t.machine.consoleLines(), std::vector<std::string>{"Quick Exit to DOS"});
}

TEST_F(MainMenuTest, GamesOffNoticeClosesOnlyOnEnter) {
  p.settings.games = false;
  p.settings.beeps = true;
  // 2 opens the notice; Esc, q and the blank leave it open, and F1 asks for the notice's own help
  // topic.
  EXPECT_EQ(Run({"2", kEsc, "q", " ", kF1}), -1);
  EXPECT_TRUE(Shows("Eivät ole käytössä"));
  EXPECT_FALSE(Shows("PÄÄVALIKKO"));
  // The topic is held in CP437, one byte for each Ä and Ö, so the expected text is converted too.
  EXPECT_EQ(helpShown, std::vector<std::string>{"PELITEIKÄYTÖSSÄ"_cp.str()});
  // One tone in all: the keys that were ignored add none.
  EXPECT_EQ(t.machine.sounds(), (std::vector<Sound>{{745, 4}}));
  // Style 3 with the prompt the widest line: w = 26, x = 40 - 13, y = 12 - 2.
  EXPECT_EQ(p.win.winCol, 27);
  EXPECT_EQ(p.win.winRow, 10);
  ExpectScreen(t.machine, "games_off", true);

  // A second program keeps its sounds and help topics apart from those above; Run drives the
  // fixture's program, so this one is called directly.
  TestProgram fresh;
  fresh.program.settings.games = false;
  DrawBaseScreen(fresh.program, kDarkGrey);
  std::vector<std::string> freshHelp;
  fresh.program.keys.helpViewer = [&] { freshHelp.push_back(fresh.program.keys.helpTopic); };
  // Esc is ignored, Enter closes the notice, and the F1 that follows is read by the menu.
  fresh.machine.Press("2").Press(kEsc).Press(kEnter).Press(kF1);
  EXPECT_THROW(MainMenu(fresh.program), ScriptEnded);
  EXPECT_TRUE(fresh.machine.ScreenContains("PÄÄVALIKKO"));
  EXPECT_FALSE(fresh.machine.ScreenContains("Eivät"));
  EXPECT_TRUE(fresh.machine.sounds().empty()) << "no tone without PC-PIIP=T";
  EXPECT_EQ(freshHelp, std::vector<std::string>{"MAINMENU GENERAL"}) << "the menu's own help again";
}

}  // namespace
}  // namespace tiklari
