// The way into the typing test: the duration menu, the text list with its
// catalogue entries, the offer to go on with an unfinished text, the data
// path taken when the text path has no text, and the typing-test step with
// the command-line values.
#include "typingtest/screens/text_selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/scrambling.h"
#include "shell/screens/main_menu.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::TempDir;
using testing::TestProgram;

const RawKey kEnter = "\r", kEsc = "\x1b", kDown = Extended(scan::kDown);

// One catalogue record. The list prints title and label, with dots between them, and the
// description goes to row 25 while the entry is the marked one.
struct Entry {
  std::string file, title, label, description;
};

// Builds the catalogue as the program reads it: a plain heading line, then four lines for an entry
// in the order file, title, label, description. A field is converted to code page 437 first and
// scrambled afterwards; the line ends stay outside the scrambling so that the lines can still be
// told apart.
std::string Catalogue(const std::vector<Entry>& entries) {
  std::string bytes = "TIKLA catalogue\r\n";
  for (const Entry& e : entries)
    for (const std::string* field : {&e.file, &e.title, &e.label, &e.description})
      bytes += Scramble(Utf8ToCp437(*field)) + "\r\n";
  return bytes;
}

// Two lines, so a run broken off on the second one leaves the mark 2. The command-line test types
// these words, so a change here has to be made in its script too.
const std::string kShortText = "Kissa istuu puussa.\r\nKoira haukkuu.\r\n";

// Tests call the selection several times on one program, so settings, profile and the switched
// text path carry over from one call to the next within a test.
class TextSelectionTest : public ::testing::Test {
 protected:
  // The texts get a folder of their own, apart from the data path, so that a test can tell which
  // of the two was used. The catalogue names two texts that do not exist yet; an entry is listed
  // once Text() has made its file.
  TextSelectionTest() {
    p.settings.textPath = (dir.path() / "texts").string();
    p.settings.dataPath = dir.path().string();
    std::filesystem::create_directory(dir.path() / "texts");
    dir.Write("exams.ORV", Catalogue({{"ARKI1.EXM", "Lauantaiaamu", "Helppo", "Arkinen kertomus lauantaista"},
                                      {"PITKA.EXM", "Kesäpäivä Helsingin satamassa", "Vaikea",
                                       "Kuvaus satamasta kesällä"}}));
    DrawBaseScreen(p, p.win.shadowColour);
  }
  void Text(const std::string& name) const { dir.Write("texts/" + name, kShortText); }
  // The path as SelectText returns it: the text path as it was set, then a backslash even though
  // the rest has slashes, for example .../texts\TEXT13.EXM.
  std::string InTexts(const std::string& name) const { return p.settings.textPath + "\\" + name; }

  // Runs the selection; false when it waits for a key the script lacks.
  bool Select(TextChoice& choice) {
    try {
      choice = SelectText(p);
    } catch (const ScriptEnded&) {
      // The throw comes before the assignment, so the choice keeps its earlier value. The menu
      // stays on the scripted screen, where Shows and Row can read it.
      return false;
    }
    return true;
  }
  bool Shows(std::string_view utf8) const { return t.machine.ScreenContains(utf8); }

  // Destroyed in reverse order: the directory outlives the program that works in it. The
  // references p and m bind into t, so t has to be declared before them.
  TempDir dir{true};
  TestProgram t;
  Program& p = t.program;
  ScriptedMachine& m = t.machine;
};

TEST_F(TextSelectionTest, DurationMenu) {
  // With no key in the script the menu is drawn and then waits, which leaves it on the screen for
  // the checks below.
  EXPECT_THROW(Koe_Aika(p), ScriptEnded);
  EXPECT_EQ(p.errors.currentLocation, "SelectWin sub");
  EXPECT_TRUE(m.Row(25).starts_with(" Valitse kirjoitusaika tekstinkirjoitukselle "));
  ExpectScreen(m, "duration_menu", true);

  // The answer is text with two digits, so item 2 gives "05" and not "5". Esc is an ordinary
  // answer, the word ESC, and not an exception.
  const struct {
    RawKey key;
    std::string answer;
  } cases[] = {{"1", "02"}, {"2", "05"}, {"3", "10"}, {"4", "20"}, {"5", "30"}, {kEsc, "ESC"}};
  for (const auto& c : cases) {
    m.Press(c.key);
    EXPECT_EQ(Koe_Aika(p), c.answer);
  }
}

TEST_F(TextSelectionTest, TwentyTextsListFourteen) {
  // The leading zero makes the order of the names the order of the numbers. With the catalogued
  // text as item 1, item n is TEXT(n-1); of the 21 files TEXT14 to TEXT20 find no place.
  for (int k = 1; k <= 20; ++k) Text((k < 10 ? "TEXT0" : "TEXT") + std::to_string(k) + ".EXM");
  Text("ARKI1.EXM");
  TextChoice choice;
  ASSERT_FALSE(Select(choice));
  // Titles padded with dots to 38 characters, then the label.
  EXPECT_TRUE(Shows("1  Lauantaiaamu" + std::string(26, '.') + "Helppo "));
  EXPECT_TRUE(Shows("2  TEXT01.EXM" + std::string(28, '.') + "(User text) "));
  // Items 10 on have no number, and their text stays in line with the rest.
  EXPECT_TRUE(Shows("       TEXT13.EXM" + std::string(28, '.') + "(User text) "));
  // Item 2 stands on row 8, so item 14 stands twelve rows lower, on row 20.
  EXPECT_EQ(m.Row(20).find("TEXT13.EXM"), m.Row(8).find("TEXT01.EXM"));
  EXPECT_FALSE(Shows("14  TEXT13"));
  EXPECT_FALSE(Shows("TEXT14.EXM"));
  EXPECT_TRUE(m.Row(25).starts_with(" Arkinen kertomus lauantaista "));
  ExpectScreen(m, "text_list_fourteen");

  // Item 14 has no digit: the arrows reach it.
  for (int k = 1; k < 14; ++k) m.Press(kDown);
  // Thirteen steps down from item 1 end on item 14, which is TEXT13.
  m.Press(kEnter);
  ASSERT_TRUE(Select(choice));
  EXPECT_EQ(choice.path, InTexts("TEXT13.EXM"));
  EXPECT_EQ(choice.file, "TEXT13.EXM");
  EXPECT_EQ(choice.resumeLine, 0);

  m.Press(kEsc);
  ASSERT_TRUE(Select(choice));
  EXPECT_EQ(choice.path, "ESC");
}

TEST_F(TextSelectionTest, CataloguedTextsComeFirstInTheCataloguesOrder) {
  // The files are made in an order that is neither the catalogue's nor the alphabet's. Sorted by
  // name alone AAA.EXM would be first; the catalogue puts ARKI1 and PITKA ahead of it, and the
  // other three follow by name.
  for (const char* name : {"AAA.EXM", "PITKA.EXM", "ZZZ.EXM", "ARKI1.EXM", "MUU.EXM"}) Text(name);
  TextChoice choice;
  ASSERT_FALSE(Select(choice));
  const char* const listed[] = {"1  Lauantaiaamu", "2  Kesäpäivä", "3  AAA.EXM", "4  MUU.EXM", "5  ZZZ.EXM"};
  for (const char* item : listed) EXPECT_TRUE(Shows(item)) << item;
  m.Press("3");
  ASSERT_TRUE(Select(choice));
  EXPECT_EQ(choice.file, "AAA.EXM");
}

TEST_F(TextSelectionTest, TheOfferToGoOnSplitsALongTitle) {
  Text("PITKA.EXM");
  Text("ARKI1.EXM");
  // The mark is the file name, blanks and the line to go on from; the 12 comes back as resumeLine.
  p.user.profile.piste3 = "PITKA.EXM  12";
  TextChoice choice;
  ASSERT_FALSE(Select(choice));
  EXPECT_TRUE(Shows("Viime kerralla et päässyt loppuun"));
  // The title breaks at a blank: the opening quote stands on the first line, the closing quote and
  // the full stop on the second.
  EXPECT_TRUE(Shows("'Kesäpäivä Helsingin"));
  EXPECT_TRUE(Shows("satamassa'."));
  EXPECT_TRUE(m.Row(25).starts_with(" Kuvaus satamasta kesällä "));
  ExpectScreen(m, "resume_offer", true);

  m.Press("1");
  ASSERT_TRUE(Select(choice));
  EXPECT_EQ(choice.path, InTexts("PITKA.EXM"));
  EXPECT_EQ(choice.resumeLine, 12);
  EXPECT_EQ(choice.file, "PITKA.EXM");

  // Item 2 declines the offer and opens the list, where ARKI1 comes first by the catalogue. The
  // line number must not be left over from the mark, hence the check for 0.
  m.Press("2").WaitFor("► Valitse kirjoitettava teksti").Press("1");
  ASSERT_TRUE(Select(choice));
  EXPECT_EQ(choice.file, "ARKI1.EXM");
  EXPECT_EQ(choice.resumeLine, 0);

  // A single Esc has to be enough: if the list opened after it, the script would run out and
  // Select would return false.
  m.Press(kEsc);
  ASSERT_TRUE(Select(choice));
  EXPECT_EQ(choice.path, "ESC");
}

TEST_F(TextSelectionTest, AShortTitleStaysOnOneLine) {
  Text("ARKI1.EXM");
  p.user.profile.piste3 = "ARKI1.EXM  3";
  TextChoice choice;
  ASSERT_FALSE(Select(choice));
  EXPECT_TRUE(Shows("'Lauantaiaamu'."));
  // The line after it shows blank but keeps the items apart from the text.
  EXPECT_TRUE(Shows("1  KYLLÄ, jatketaan"));
}

TEST_F(TextSelectionTest, AMarkForAVanishedTextLeadsToTheList) {
  Text("ARKI1.EXM");
  // Two marks name a file that is gone, with and without a line number, and two name no file. For
  // the first kind the script answers one window before it picks from the list; for the second the
  // same key 1 already picks the text.
  for (const char* piste3 : {"POISTUNUT.EXM  4", "EI TIETOA", "", "POISTUNUT.EXM"}) {
    SCOPED_TRACE(piste3);
    p.user.profile.piste3 = piste3;
    m.Press("1");
    if (std::string(piste3).starts_with("POISTUNUT")) m.WaitFor("► Valitse kirjoitettava teksti").Press("1");
    TextChoice choice;
    ASSERT_TRUE(Select(choice));
    EXPECT_EQ(choice.file, "ARKI1.EXM");
    EXPECT_EQ(choice.resumeLine, 0);
  }
}

TEST_F(TextSelectionTest, WithoutTextsTheDataPathIsTakenAfterTheError) {
  dir.Write("OMA.EXM", kShortText);
  TextChoice choice;
  ASSERT_TRUE(Select(choice));
  EXPECT_EQ(choice.path, "NONE") << "the student is told the text path has no texts";
  EXPECT_EQ(p.settings.textPath, p.settings.dataPath);
  EXPECT_EQ(std::filesystem::current_path(), dir.path());

  m.Press("1");
  ASSERT_TRUE(Select(choice));
  EXPECT_EQ(choice.file, "OMA.EXM");

  // Both paths are now the same folder and it has no text left, so there is nothing further to
  // fall back on and the answer is NONE again.
  std::filesystem::remove(dir.path() / "OMA.EXM");
  ASSERT_TRUE(Select(choice));
  EXPECT_EQ(choice.path, "NONE");
}

TEST_F(TextSelectionTest, CommandLineValuesStandInForTheMenusOnce) {
  Text("TEXT5.EXM");
  Text("ARKI1.EXM");
  // One student's record of eight lines. The last line is where the resume mark is stored, as the
  // check on the end of the file shows.
  dir.Write("users.ORV", "Matti\r\n 0\r\nEI TIETOA\r\n 1\r\n 0\r\n1-\r\nEI TIETOA\r\nEI TIETOA\r\n");
  dir.Write("KeyIndex.ORV", std::string(279 * 2, '\0'));
  p.user.name = "Matti";
  p.user.number = 1;
  p.startup.examOption = "TEXT5";  // the command line arrives in capitals
  p.startup.timeOption = "10";
  // The test starts at once; Esc on the second line leaves a resume mark.
  m.WaitFor("10:00").Type("Kissa istuu puussa. ").Press(kEsc).WaitFor("Kirjoitus keskeytetty").Press(kEnter);
  // The step takes both values from the command line and empties them, so the call further down
  // has to ask with its menus.
  EXPECT_NO_THROW(TypingTestStep(p));
  EXPECT_TRUE(m.scriptDone());
  EXPECT_TRUE(p.startup.examOption.empty());
  EXPECT_TRUE(p.startup.timeOption.empty());
  EXPECT_EQ(p.user.profile.piste3, "TEXT5.EXM  2");
  EXPECT_TRUE(dir.Read("users.ORV").ends_with("\r\nTEXT5.EXM  2\r\n"));

  // The next test shows both menus; the offer goes on with the text.
  m.WaitFor("AIKA").Press("1").WaitFor("Viime kerralla").Press("1").WaitFor("02:00");
  m.Type("Koira ").Press(kEsc).WaitFor("Kirjoitus keskeytetty").Press(kEnter);
  EXPECT_NO_THROW(TypingTestStep(p));
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(p.user.profile.piste3, "TEXT5.EXM  2");
}

TEST_F(TextSelectionTest, AMissingCommandLineTextFailsOnlyTheFirstTest) {
  Text("ARKI1.EXM");
  p.startup.examOption = "NOPE";
  p.startup.timeOption = "01";
  // Both values have to be cleared before the error leaves the step. Otherwise a second call would
  // look for NOPE again instead of showing the duration menu.
  EXPECT_THROW(TypingTestStep(p), DosError);
  EXPECT_TRUE(p.startup.examOption.empty()) << "continuing after the error must not fail again";
  EXPECT_TRUE(p.startup.timeOption.empty());
  m.WaitFor("AIKA").Press(kEsc);
  EXPECT_NO_THROW(TypingTestStep(p));
  EXPECT_TRUE(m.scriptDone());
}

TEST_F(TextSelectionTest, EscFromTheTextMenuGoesBackToTheDuration) {
  Text("ARKI1.EXM");
  // The first Esc leads from the list back to the duration menu, the second one ends the step
  // there without an error.
  m.Press("2").WaitFor("► Valitse kirjoitettava teksti").Press(kEsc).WaitFor("AIKA").Press(kEsc);
  EXPECT_NO_THROW(TypingTestStep(p));
  EXPECT_TRUE(m.scriptDone());

  // Without a duration menu (/TIME:) Esc there ends the step.
  p.startup.timeOption = "05";
  m.WaitFor("► Valitse kirjoitettava teksti").Press(kEsc);
  EXPECT_NO_THROW(TypingTestStep(p));
  // The value counts as used although no test was typed.
  EXPECT_TRUE(p.startup.timeOption.empty());
}

TEST_F(TextSelectionTest, KoeHetiStartsWithTheTypingTest) {
  Text("ARKI1.EXM");
  p.settings.testAtOnce = true;
  // The last wait has no key after it: the script is done once the main menu shows, and the menu's
  // own wait for a key then throws ScriptEnded.
  m.WaitFor("AIKA").Press(kEsc).WaitFor("PÄÄVALIKKO");
  EXPECT_THROW(MainMenuFromLogin(p), ScriptEnded);
  EXPECT_TRUE(m.scriptDone());
}

TEST_F(TextSelectionTest, ATextPathWithoutTextsIsError202NamingIt) {
  const std::string missing = (dir.path() / "missing").string();
  p.settings.textPath = missing;
  // The first test names the text path; the next one, with the data path
  // as the text path and no text there either, names the data path.
  for (const std::string& named : {missing, p.settings.dataPath}) {
    // Picks a duration, because the texts are looked for after that menu.
    m.Press("1");
    try {
      TypingTestStep(p);
      FAIL() << "no error";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number(), 202);
      EXPECT_EQ(p.errors.currentLocation, named + "\\*.EXM not found");
    }
  }
}

}  // namespace
}  // namespace tiklari
