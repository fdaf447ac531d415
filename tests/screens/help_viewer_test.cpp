// The help viewer: F1 on a screen that offers help shows the topic's pages
// one after another and puts the screen back as it was.
#include "help/screens/help_viewer.h"

#include <gtest/gtest.h>

#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "shell/screens/main_menu.h"
#include "support/help_records.h"
#include "support/test_program.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::HelpRecord;
using testing::TempDir;
using testing::TestProgram;

const RawKey kEnter = "\r", kEsc = "\x1b", kF1 = Extended(scan::kF1);

// Record order matters: OHJE comes first, so it is the page shown for a name the file lacks.
// MAINMENU has a blank line inside its text, and SHORT has a title plus eight lines, enough to see
// where a page ends. Titles with ä go through _cp because the file holds code page 437 bytes.
const std::string kHelpFile =
    HelpRecord("OHJE", "Yleiset ohjeet", {"Tälle näytölle ei ole omaa sivua."_cp}) +
    HelpRecord("MAINMENU", "Päävalikko"_cp, {"Valitse, mitä haluat tehdä."_cp, "", "  1  Opiskele"}) +
    HelpRecord("GENERAL", "Näppäimet"_cp, {"Esc palaa takaisin."}) +
    HelpRecord("SHORT", "Lyhyt sivu", {"rivi 2", "rivi 3", "rivi 4", "rivi 5", "rivi 6", "rivi 7", "rivi 8", "rivi 9"});

// A test queues keys on m, runs a screen or a bare key wait through RunUntilWaiting, and compares
// the screen. The viewer is entered from inside the key wait, so no test calls it directly.
class HelpViewerTest : public ::testing::Test {
 protected:
  HelpViewerTest() {
    dir.Write("kirvo.hlp", kHelpFile);
    InstallHelpViewer(p);
    DrawBaseScreen(p, p.win.shadowColour);
  }

  // Runs `screen` until the script runs out and it waits for a key.
  void RunUntilWaiting(void (*screen)(Program&)) {
    // ScriptEnded is the normal way out here: it leaves the screen's drawing in place for the
    // checks that follow. scriptDone then shows that the scripted keys and waits were used up, so
    // the stop is at the last one and not earlier.
    EXPECT_THROW(screen(p), ScriptEnded);
    EXPECT_TRUE(m.scriptDone());
  }

  struct Picture {
    std::string text, attrs;
    Cursor cursor;
  };
  // Attributes of all 25 rows are joined into one string, so a colour left behind by the help
  // window shows up even where the text is right again.
  Picture Now() const {
    std::string attrs;
    for (int row = 1; row <= 25; ++row) attrs += m.AttrRow(row);
    return {m.ScreenText(), attrs, m.video().cursor()};
  }
  void ExpectUnchanged(const Picture& before) const {
    Picture now = Now();
    EXPECT_EQ(now.text, before.text);
    EXPECT_EQ(now.attrs, before.attrs);
    EXPECT_EQ(now.cursor.row, before.cursor.row);
    EXPECT_EQ(now.cursor.col, before.cursor.col);
    EXPECT_EQ(now.cursor.visible, before.cursor.visible);
  }
  bool Shows(std::string_view utf8) const { return m.ScreenContains(utf8); }

  // A key wait on a screen offering `topic`.
  void OfferHelp(std::string topic) {
    // The topic is a blank-separated list of record names, shown in that order. The trap must be
    // on as well, or F1 comes back from GetKey as an ordinary key. The visible cursor at 12, 40
    // gives ExpectUnchanged a definite state to find restored.
    p.keys.helpTopic = std::move(topic);
    p.keys.helpTrapOn = true;
    p.video.SetCursor(12, 40);
    p.video.ShowCursor(true);
  }
  static void WaitForAKey(Program& p) {
    std::string key;
    GetKey(p, key);
  }

  // Declaration order counts: dir is built before the program and destroyed after it, and the
  // references p and m need t to exist first.
  TempDir dir{true};
  TestProgram t;
  Program& p = t.program;
  ScriptedMachine& m = t.machine;
};

TEST_F(HelpViewerTest, MainMenuShowsItsPageThenTheGeneralOneAndStillWaits) {
  RunUntilWaiting(MainMenu);
  const Picture menu = Now();

  // Two pages follow from the menu's own topic. The first prompt offers the next page; on the last
  // one Enter reads as "Takaisin" and leaves the help.
  m.Press(kF1).WaitFor("Päävalikko").WaitFor("► Enter - Seuraava sivu").WaitFor("► Esc - Takaisin");
  m.Press(kEnter).WaitFor("Näppäimet").WaitFor("► Enter - Takaisin").Press(kEnter);
  // F1 works again in the menu, once it shows again (a key pressed before
  // that goes with the held Enter presses).
  m.WaitFor("PÄÄVALIKKO").Press(kF1).WaitFor("Päävalikko").Press(kEsc);
  RunUntilWaiting(MainMenu);
  ExpectUnchanged(menu);
}

TEST_F(HelpViewerTest, ThePageWindow) {
  m.Press(kF1);
  RunUntilWaiting(MainMenu);
  ExpectScreen(m, "help_first_of_two", true);
}

TEST_F(HelpViewerTest, EscOnTheFirstPageReturnsAtOnce) {
  OfferHelp("MAINMENU GENERAL");
  const Picture before = Now();
  // Two topics are offered but Esc on the first skips the second: the wait resumes with the old
  // picture and cursor.
  m.Press(kF1).WaitFor("Päävalikko").Press(kEsc);
  RunUntilWaiting(WaitForAKey);
  ExpectUnchanged(before);
}

TEST_F(HelpViewerTest, APageEndsAfterItsLastLineThatIsNotBlank) {
  OfferHelp("SHORT");
  m.Press(kF1);
  RunUntilWaiting(WaitForAKey);
  // Title on row 4, the blank under it, body lines 2-9 on rows 6-13, then
  // the dotted line and the prompt.
  EXPECT_NE(m.Row(13).find("rivi 9"), std::string::npos);
  EXPECT_NE(m.Row(14).find("···"), std::string::npos);
  EXPECT_NE(m.Row(15).find("► Enter - Takaisin"), std::string::npos);
  EXPECT_EQ(m.Row(17).find("Takaisin"), std::string::npos);
}

TEST_F(HelpViewerTest, HeldEnterDoesNotRunThroughThePages) {
  OfferHelp("MAINMENU GENERAL OHJE");
  // The three presses are queued with no WaitFor between them, as a held key would give. The first
  // turns the page and the other two must be dropped, or the viewer would run on through GENERAL
  // and OHJE.
  m.Press(kF1).WaitFor("Päävalikko").Press(kEnter).Press(kEnter).Press(kEnter);
  RunUntilWaiting(WaitForAKey);
  EXPECT_TRUE(Shows("Näppäimet")) << "the second page waits; the held presses are gone";
  EXPECT_TRUE(Shows("► Enter - Seuraava sivu"));
}

TEST_F(HelpViewerTest, AnUnknownPageShowsTheFirstRecord) {
  OfferHelp("NOSUCHPAGE");
  m.Press(kF1);
  RunUntilWaiting(WaitForAKey);
  EXPECT_TRUE(Shows("Yleiset ohjeet"));
  EXPECT_TRUE(Shows("► Enter - Takaisin"));
}

TEST_F(HelpViewerTest, F1WithTheTrapOffIsAKeyLikeAnyOther) {
  OfferHelp("MAINMENU");
  p.keys.helpTrapOn = false;
  const Picture before = Now();
  m.Press(kF1);
  std::string key;
  GetKey(p, key);
  EXPECT_EQ(key, " 1");
  ExpectUnchanged(before);
}

TEST_F(HelpViewerTest, AMissingOrDamagedHelpFileIsAnError) {
  const struct {
    bool exists;
    std::string file;
    int error;
  } cases[] = {
      {false, "", 202},
      {true, "", 203},
      {true, kHelpFile.substr(0, 1000), 203},  // not one whole record
      {true, "MAINMENU\r\nPäävalikko\r\n", 203},
  };
  // The file is replaced after InstallHelpViewer has run, and the error still follows the new
  // contents, so the viewer reads the file when F1 is pressed. A missing file gives 202, and a
  // file without whole records gives 203.
  for (const auto& c : cases) {
    std::filesystem::remove(dir.path() / "kirvo.hlp");
    if (c.exists) dir.Write("kirvo.hlp", c.file);
    OfferHelp("MAINMENU");
    m.Press(kF1);
    try {
      WaitForAKey(p);
      ADD_FAILURE() << "no error for " << c.file.size() << " bytes";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number(), c.error);
      EXPECT_EQ(p.errors.currentLocation, "kirvo.HLP onlinehelp");
    }
  }
}

}  // namespace
}  // namespace tiklari
