// The lesson interpreters on small lessons: the share still to go, repeated
// blocks, messages, the header, the "$" exit, scrambled files, interruption
// and the continued run, and lessons that break the limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/core/lesson_file.h"
#include "lessons/screens/lesson_interpreter.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/scrambling.h"
#include "screens/lesson_screens.h"
#include "shell/screens/main_menu.h"
#include "support/test_program.h"
#include "ui/core/screen_image.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::TestProgram;

// Runs small lessons through Tulkki and NumTulkki with scripted keys and checks the screen, key
// counts and lesson state they leave. A test queues keys on the ScriptedMachine, then the lesson
// is written as a code page 437 file and the interpreter started. When the interpreter wants a key
// and the script is empty, ScriptEnded stops it with the screen as it stood, so a test can look at
// an open window. The Program lives for the whole test, so key counts, revision keys and the
// resume line carry over from one run to the next.
std::string PlainFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += Utf8ToCp437(line) + "\r\n";
  return bytes;
}

// The first line "TIKLA" stays readable; after it each line is scrambled by itself and its line
// end added unscrambled.
std::string ScrambledFile(const std::vector<std::string>& lines) {
  std::string bytes = "TIKLA\r\n";
  for (const std::string& line : lines) bytes += Scramble(Utf8ToCp437(line)) + "\r\n";
  return bytes;
}

class InterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::LoadShippedLayouts(p);
    LoadScreenImage(p, "NAPPIS.BSV", 0);
  }
  // Writes the lesson and runs it; true when the run waits for a key the script lacks.
  bool Run(const std::vector<std::string>& lines, LessonStart start = LessonStart::kTop) {
    data.Write("test.dat", PlainFile(lines));
    return RunFile("test.dat", start);
  }
  bool RunFile(std::string name, LessonStart start = LessonStart::kTop) {
    // The interpreter gets the member, not a temporary, because it can change the name: after
    // "!K$course5.dat" the test reads the next lesson's name from f.
    f = std::move(name);
    try {
      Tulkki(p, f, start);
    } catch (const ScriptEnded&) {
      // Only the end of the script is caught here; a DosError passes through to the test, which
      // LessonsBeyondTheLimits needs.
      return true;
    }
    return false;
  }
  // Counts bytes, not characters: "ä" takes two bytes in UTF-8, so the 11 characters of "Vielä  14
  // %" fill 12 bytes.
  std::string Share() const { return m.Row(2).substr(53, 12); }
  int Presses(char ch) const { return p.user.keyCounts[static_cast<uint8_t>(ch)].presses; }

  DataDir data;
  TestProgram t;
  // p and m refer into t, so t must stay declared before them.
  Program& p = t.program;
  ScriptedMachine& m = t.machine;
  std::string f;
};

TEST_F(InterpreterTest, ShareStillToGoBeforeEachLine) {
  m.WaitFor("Vielä 100 %").Type("f").WaitFor("Vielä  75 %").Type("j");
  m.WaitFor("Vielä  50 %").Type("d").WaitFor("Vielä  25 %").Type("k");
  // Four lines are typed, so each takes 25 % off the share. The comment, the empty line and the
  // unknown command "!X" ask for no key and do not count.
  EXPECT_FALSE(Run({"!N01 Perusrivi", "f", "' a comment", "j", "", "d", "!X", "k"}));
  EXPECT_TRUE(m.scriptDone());
  EXPECT_FALSE(p.lessons.interrupted);
  EXPECT_EQ(m.Row(2).substr(6, 12), "HARJOITUS 01");
  EXPECT_EQ(p.lessons.exerciseName, "01 Perusrivi");
}

TEST_F(InterpreterTest, RepeatedBlocks) {
  struct Case {
    std::string repeat;
    int passes;
    // The share shown before "k", the last line. Three passes reach 2 * 3 + 1 = 7 lines, and 1/7
    // gives 14 %; one pass reaches 3 lines, and 1/3 gives 33 %. A missing count and 0 both mean
    // one pass.
    std::string lastShare;
  };
  // Two lines repeated, then one more: the share counts every line reached.
  for (const Case& c : {Case{"!L3", 3, "Vielä  14 %"}, Case{"!L1", 1, "Vielä  33 %"},
                        Case{"!L", 1, "Vielä  33 %"}, Case{"!L0", 1, "Vielä  33 %"}}) {
    SCOPED_TRACE(c.repeat);
    // The counts add up over runs, so each case has to start from zero.
    p.user.keyCounts = {};
    for (int i = 0; i < c.passes; ++i) m.Type("fj");
    m.Type("k");
    EXPECT_FALSE(Run({c.repeat, "f", "j", "!E", "k"}));
    EXPECT_TRUE(m.scriptDone());
    EXPECT_EQ(Presses('f'), c.passes);
    EXPECT_EQ(Presses('j'), c.passes);
    EXPECT_EQ(Presses('k'), 1);
    EXPECT_EQ(Share(), c.lastShare);
  }
}

TEST_F(InterpreterTest, MessageWindowWithTitleSentenceAndPrompt) {
  // No key is queued, so the run stops at "!P" with the window still open for the checks below.
  ASSERT_TRUE(Run({"!CTervetuloa", "!CAseta sormet perusriville.", "!P", "f"}));
  EXPECT_TRUE(m.ScreenContains("│ Tervetuloa "));
  EXPECT_TRUE(m.ScreenContains("Aseta sormet perusriville."));
  EXPECT_TRUE(m.ScreenContains("► Paina Enter jatkaaksesi"));
  testing::ExpectScreen(m, "lesson_message", true);

  // The key closes the window and the lesson goes on.
  m.Press("\r").Type("f");
  EXPECT_FALSE(Run({"!CTervetuloa", "!CAseta sormet perusriville.", "!P", "f"}));
  EXPECT_EQ(Presses('f'), 1);
}

TEST_F(InterpreterTest, PromptAloneAndOverlongMessages) {
  ASSERT_TRUE(Run({"!P"}));
  EXPECT_TRUE(m.ScreenContains("► Paina Enter jatkaaksesi"));
  EXPECT_FALSE(m.ScreenContains("Tervetuloa"));

  // 30 lines of 10,000 characters: the window keeps what it can show.
  std::vector<std::string> lesson;
  for (int i = 0; i < 30; ++i) lesson.push_back("!C" + std::string(10000, 'a' + i % 26));
  lesson.push_back("!P");
  ASSERT_TRUE(Run(lesson));
  EXPECT_TRUE(m.ScreenContains("► Paina Enter jatkaaksesi"));
  EXPECT_TRUE(m.ScreenContains(std::string(65, 'a')));
}

TEST_F(InterpreterTest, GuidedMessagesOnlyInTheGuidedStudy) {
  for (bool freeRun : {false, true}) {
    SCOPED_TRACE(freeRun);
    p.lessons.freeRun = freeRun;
    // Paints over the window that the guided pass left open; otherwise the free run would still
    // find its text on the screen.
    LoadScreenImage(p, "NAPPIS.BSV", 0);
    bool waits = Run({"!COhjattu viesti", "!G"});
    EXPECT_EQ(waits, !freeRun);
    EXPECT_EQ(m.ScreenContains("Ohjattu viesti"), !freeRun);
  }
}

TEST_F(InterpreterTest, DollarKeysEndTheExerciseAtOnce) {
  // Set beforehand to show that the "$" exit clears it, although no line was typed.
  p.lessons.interrupted = true;
  EXPECT_FALSE(Run({"!K$course5.dat", "f", "j"}));
  EXPECT_EQ(f, "course5.dat");
  EXPECT_FALSE(p.lessons.interrupted);
  EXPECT_EQ(p.lessons.revisionKeys, "$course5.dat");
}

TEST_F(InterpreterTest, HeaderFramesTheNewKeysAndEndsAtTheName) {
  m.Type("f");
  p.user.profile.kirjaimet = "a";  // LearnedKeys
  EXPECT_FALSE(Run({"!Kfj", "!N02 Etusormet", "f"}));
  EXPECT_EQ(p.lessons.revisionKeys, "fj");
  // AttrRow gives two hex digits a cell, so offset 28 * 2 is column 29.
  EXPECT_EQ(m.AttrRow(14).substr(28 * 2, 2), "1f") << "f framed as new";
  EXPECT_EQ(m.AttrRow(14).substr(16 * 2, 2), "13") << "a framed as learned";

  // With keys of an earlier exercise still set, the header ends at "!N".
  m.Type("f");
  // "fj" is left from the run above, so "!Kgh" after the name is not taken. Once the keys are
  // cleared below, the same lesson gives "gh".
  EXPECT_FALSE(Run({"!N03 Toinen", "!Kgh", "f"}));
  EXPECT_EQ(p.lessons.revisionKeys, "fj");
  EXPECT_EQ(p.lessons.exerciseName, "03 Toinen");

  p.lessons.revisionKeys.clear();
  m.Type("f");
  EXPECT_FALSE(Run({"!N03 Toinen", "!Kgh", "f"}));
  EXPECT_EQ(p.lessons.revisionKeys, "gh");
}

TEST_F(InterpreterTest, ScrambledAndPlainCopiesRunAlike) {
  std::vector<std::string> lesson = {"!N04 Sekoitettu", "' kommentti", "!CViesti", "!P", "fäj", "!L2", "dk", "!E"};
  std::vector<std::string> screens;
  for (const std::string& bytes : {PlainFile(lesson), ScrambledFile(lesson)}) {
    data.Write("copy.dat", bytes);
    m.Press("\r").Type("fäjdkdk");
    LoadScreenImage(p, "NAPPIS.BSV", 0);
    EXPECT_FALSE(RunFile("copy.dat"));
    EXPECT_TRUE(m.scriptDone());
    screens.push_back(m.ScreenText());
  }
  EXPECT_EQ(screens[0], screens[1]);
  // Two passes of "dk" in each of the two copies; the counts are not reset between them.
  EXPECT_EQ(Presses('d'), 4);
}

TEST_F(InterpreterTest, EscOnTheThirdLineAndTheContinuedRun) {
  std::vector<std::string> lesson = {"!N05 Jatko", "ff", "!CVälissä viesti", "jj", "' kolmas rivi:", "dd", "kk"};
  // The message between the lines has no "!P", so it takes no key from the script. Esc comes after
  // one "d" of "dd".
  m.Type("ffjjd").Press("\x1b");
  EXPECT_FALSE(Run(lesson));
  EXPECT_TRUE(p.lessons.interrupted);
  EXPECT_EQ(p.lessons.resumeLine, 5) << "the run goes on with line 6, the third text line";

  // The continued run starts with that line, without the header.
  p.user.keyCounts = {};
  // The share still divides by all four text lines but counts from the resumed one: 100 %, then 75
  // %. The interrupted line is typed again from its first character.
  m.WaitFor("Vielä 100 %").Type("dd").WaitFor("Vielä  75 %").Type("kk");
  EXPECT_FALSE(Run(lesson, LessonStart::kResumeLine));
  EXPECT_TRUE(m.scriptDone());
  EXPECT_FALSE(p.lessons.interrupted);
  EXPECT_EQ(Presses('f') + Presses('j'), 0);
  EXPECT_EQ(Presses('d'), 2);
}

TEST_F(InterpreterTest, FreeRunsStoreNoResumeLine) {
  p.lessons.freeRun = true;
  p.lessons.resumeLine = 3;
  m.Type("f").Press("\x1b");
  EXPECT_FALSE(Run({"f", "j", "d", "k"}));
  EXPECT_TRUE(p.lessons.interrupted);
  EXPECT_EQ(p.lessons.resumeLine, 3);
  EXPECT_EQ(Presses('f'), 1) << "started from the top";
}

TEST_F(InterpreterTest, MissingLessonIsReported) {
  p.lessons.interrupted = true;
  EXPECT_TRUE(RunFile("puuttuu.dat"));
  EXPECT_EQ(m.Row(25).substr(0, 52), " File 'puuttuu.dat' not found, press Enter to return");
  m.Press("\r");
  EXPECT_FALSE(RunFile("puuttuu.dat"));
  // A lesson that cannot be opened leaves the flag as it was, unlike the "$" exit.
  EXPECT_TRUE(p.lessons.interrupted);
}

TEST_F(InterpreterTest, LessonsBeyondTheLimits) {
  // 1,000 lines: a clear error, nothing run.
  std::vector<std::string> lesson(1000, "f");
  int number = 0;
  try {
    Run(lesson);
  } catch (const DosError& e) {
    number = e.number();
  }
  EXPECT_EQ(number, 203);
  EXPECT_EQ(p.errors.currentLocation, "test.dat has more than 300 lines");

  // Long lines of every kind.
  p.settings.drillSpace = false;
  // A line of 10,000 characters is cut for typing: 65 keys finish it, and a longer drill would run
  // out of script and return true.
  m.Type(std::string(65, 'j'));
  EXPECT_FALSE(Run({"!N" + std::string(10000, 'n'), "!K" + std::string(10000, 'j'), std::string(10000, 'j')}));
  EXPECT_FALSE(p.lessons.interrupted);
}

TEST_F(InterpreterTest, ScrambledJunkDoesNoHarm) {
  std::string junk = "TIKLA\r\n";
  // 37 is odd, so the bytes pass through all 256 values before they repeat, line ends and control
  // characters among them.
  for (int i = 0; i < 2000; ++i) junk += static_cast<char>((i * 37 + 11) % 256);
  data.Write("junk.dat", junk);
  p.lessons.freeRun = true;
  // Esc leaves a drill and Enter answers a prompt, so the run gets on whichever the junk leads to.
  // How it ends is not checked, only that no DosError comes.
  for (int i = 0; i < 200; ++i) m.Press("\x1b").Press("\r");
  try {
    RunFile("junk.dat");
  } catch (const DosError& e) {
    ADD_FAILURE() << "error " << e.number() << " at " << p.errors.currentLocation;
  }
}

TEST_F(InterpreterTest, ShippedIntroductionRunsToItsEnd) {
  // Every message answered and every line typed, blanks with the space bar.
  p.settings.drillSpace = true;
  p.lessons.freeRun = true;
  int messages = 0;
  // The script is built from the lesson itself: Enter for each "!P" and the text of each line to
  // type. "!G" gets no key because a free run skips those messages.
  for (const std::string& line : ReadContentLines("lesson0.dat", LineRule::kLesson).lines) {
    if (IsCommand(line, 'P')) {
      m.Press("\r");
      ++messages;
    } else if (KindOf(line) == LineKind::kText) {
      m.Type(Cp437ToUtf8(line));
    }
  }
  EXPECT_GE(messages, 5);
  EXPECT_FALSE(RunFile("lesson0.dat"));
  EXPECT_TRUE(m.scriptDone());
  EXPECT_FALSE(p.lessons.interrupted);
  EXPECT_EQ(p.lessons.exerciseName, "00 Johdanto");
  EXPECT_EQ(Presses('f'), 8);
}

TEST_F(InterpreterTest, MainMenuItemOneRunsTheIntroductionAndComesBack) {
  p.settings.keyboardPicture = "NAPPIS.BSV";
  p.user.profile.kurssilla = 0;  // not started: the guided study opens with the introduction
  m.Press("1").WaitFor("OPISKELU").Press("1").WaitFor("Tervetuloa Tiklariin!").Press("\r").WaitFor("Näin istut oikein");
  m.Press("\r").Press("\r").Press("\r").WaitFor("fff jjj").Press("\x1b");
  // After Esc the menu is back and waits for a key the script lacks, so ScriptEnded is the
  // expected way out.
  EXPECT_THROW(MainMenu(p), ScriptEnded);
  EXPECT_TRUE(m.scriptDone());
  EXPECT_TRUE(p.lessons.interrupted);
  EXPECT_EQ(p.lessons.resumeLine, 0) << "the introduction stores no resume line";
  EXPECT_TRUE(m.ScreenContains("OPISKELU"));
}

class NumInterpreterTest : public InterpreterTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it loads the letter keyboard picture, which the keypad
    // picture must replace.
    InterpreterTest::SetUp();
    LoadScreenImage(p, "NUMERO.BSV", 0);
  }
  bool RunKeypad(const std::vector<std::string>& lines, LessonStart start = LessonStart::kTop) {
    data.Write("num.dat", PlainFile(lines));
    f = "num.dat";
    try {
      NumTulkki(p, f, start);
    } catch (const ScriptEnded&) {
      return true;
    }
    return false;
  }
};

TEST_F(NumInterpreterTest, NameOnTheTitleBarMessagesInADialog) {
  p.settings.drillSpace = true;
  // The "!G" has no message before it and asks for no key; the run stops only at "!P".
  ASSERT_TRUE(RunKeypad({"!N20 Numerot", "!G", "!CNumeronäppäimistö", "!C", "!COikea käsi.", "!P", "456_"}));
  EXPECT_EQ(m.Row(1).substr(0, 14), "  20 Numerot  ");
  EXPECT_TRUE(m.ScreenContains("Numeronäppäimistö"));
  EXPECT_TRUE(m.ScreenContains("Oikea käsi."));
  EXPECT_TRUE(m.ScreenContains("► Paina Enter jatkaaksesi"));

  // With drillSpace on, the "_" that ends "456_" is answered with Enter.
  m.Press("\r").Type("456").Press("\r");
  EXPECT_FALSE(RunKeypad({"!N20 Numerot", "!CViesti", "!P", "456_"}));
  EXPECT_TRUE(m.scriptDone());
  EXPECT_FALSE(p.lessons.interrupted);
}

TEST_F(NumInterpreterTest, InterruptionRedrawsTheTitle) {
  m.Type("4").Press("\x1b");
  EXPECT_FALSE(RunKeypad({"!N21 Numerot " + std::string(200, 'x'), "456"}));
  EXPECT_TRUE(p.lessons.interrupted);
  // One line, the name, comes before the interrupted one.
  EXPECT_EQ(p.lessons.resumeLine, 1);
  EXPECT_EQ(m.Row(1).substr(0, 14), " 21 Numerot xx");

  p.lessons.resumeLine = 0;
  ASSERT_TRUE(RunKeypad({"!P"})) << "a prompt alone";
  EXPECT_TRUE(m.ScreenContains("► Paina Enter jatkaaksesi"));
}

}  // namespace
}  // namespace tiklari
