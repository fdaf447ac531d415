// The keyboard drill on the shipped picture and layouts: what the student
// sees while a key is waited for, what a wrong key costs, the space bar and
// the Enter key, Esc, KeyFrames, and the keypad variant.
#include <gtest/gtest.h>

#include <numeric>

#include "lessons/screens/keyboard_drill.h"
#include "platform/cp437.h"
#include "screens/lesson_screens.h"
#include "support/test_program.h"
#include "ui/core/screen_image.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::TestProgram;

// Two hex digits per cell, background first, as AttrRow gives them.
std::string Attr(const ScriptedMachine& m, int row, int col, int cells = 1) {
  // Columns count from 1 and take two digits each: column 9 starts at offset 16, and two cells
  // give four digits such as "5e70".
  return m.AttrRow(row).substr(static_cast<size_t>((col - 1) * 2), static_cast<size_t>(cells * 2));
}

std::string Text(const ScriptedMachine& m, int row, int col, int cells) {
  std::string cp;
  for (int i = 0; i < cells; ++i) cp += static_cast<char>(m.video().At(0, row, col + i).ch);
  return Cp437ToUtf8(cp);
}

// Presses and misses are summed over all counted codes, so a result of 0 proves that nothing at
// all was recorded, whichever key it might have been charged to.
int CountedPresses(const Program& p) {
  return std::accumulate(p.user.keyCounts.begin(), p.user.keyCounts.end(), 0,
                         [](int sum, const KeyCount& c) { return sum + c.presses + c.misses; });
}

class DrillTest : public ::testing::Test {
 protected:
  // The layouts and the keyboard picture come first because the drill lights keys on that picture
  // and later restores them. Space is on by default here; tests that want blanks skipped turn it
  // off.
  void SetUp() override {
    testing::LoadShippedLayouts(p);
    LoadScreenImage(p, "NAPPIS.BSV", 0);
    p.settings.drillSpace = true;
  }
  // Runs the drill until it ends or waits for a key the script lacks.
  bool DrillWaits(const std::string& utf8Text, DrillMode mode = DrillMode::kGuided) {
    // True means the drill is still waiting, with its hint and lit key on the screen. Tests that
    // script all the keys call Naputa directly, where an unexpected wait throws and fails the
    // test.
    try {
      Naputa(p, Utf8ToCp437(utf8Text), mode);
    } catch (const ScriptEnded&) {
      return true;
    }
    return false;
  }
  // The cast keeps codes above 127 from turning into a negative index where char is signed.
  const KeyCount& Counts(char ch) { return p.user.keyCounts[static_cast<uint8_t>(ch)]; }

  DataDir data;
  TestProgram t;
  Program& p = t.program;
  ScriptedMachine& m = t.machine;
};

TEST_F(DrillTest, CapitalLetterLightsItsKeyAndTheShiftOfTheOtherHand) {
  ASSERT_TRUE(DrillWaits("Aa"));
  // A is on the home row (row 15), key 0 of a line starting at 22: column 19,
  // drawn one cell to the left as a shifted character.
  EXPECT_EQ(Text(m, 15, 18, 1), "A");
  EXPECT_EQ(Attr(m, 15, 18), "70");
  EXPECT_TRUE(m.video().cursor().visible);
  EXPECT_EQ(m.video().cursor().row, 15);
  EXPECT_EQ(m.video().cursor().col, 18);
  EXPECT_EQ(Text(m, 4, 9, 2), "Aa");
  // The model line starts at column 9. The character being waited for has the attribute 5e, one
  // still to come 70, and one already typed 78.
  EXPECT_EQ(Attr(m, 4, 9, 2), "5e70");
  EXPECT_EQ(m.Row(25), " Paina Shift ja sitten 'A' vasemmalla pikkusormella    ► Esc - Harjoitusvalikko ");
  EXPECT_EQ(Attr(m, 18, 61, 7), "70707070707070") << "right Shift lit";
  EXPECT_EQ(Attr(m, 18, 12), "13") << "left Shift not lit";
  testing::ExpectScreen(m, "drill_shift_a", true);
}

TEST_F(DrillTest, F1OpensTheKeyboardHelpWithoutCountingAMiss) {
  std::string topic;
  p.keys.helpViewer = [&] { topic = p.keys.helpTopic; };
  m.PressExtended(scan::kF1).Type("f");
  Naputa(p, "f", DrillMode::kGuided);
  EXPECT_EQ(topic, "KEYBOARD");
  EXPECT_EQ(Counts('f').misses, 0);
  EXPECT_EQ(Counts('f').presses, 1);
  EXPECT_FALSE(p.keys.helpTrapOn);
}

TEST_F(DrillTest, RightHandCapitalLightsTheLeftShiftAndModeTwoOffersToEnd) {
  ASSERT_TRUE(DrillWaits("J", DrillMode::kFree));
  EXPECT_EQ(Attr(m, 18, 12), "70");
  EXPECT_EQ(Attr(m, 18, 61, 7), "13131313131313");
  EXPECT_EQ(m.Row(25), " Paina Shift ja sitten 'J' oikealla etusormella          ► Esc - Lopeta kertaus ");
}

TEST_F(DrillTest, WrongKeysCountOneMissAndBeepEachTime) {
  for (bool beeps : {true, false}) {
    SCOPED_TRACE(beeps);
    p.user.keyCounts = {};
    p.settings.beeps = beeps;
    size_t soundsBefore = m.sounds().size();
    // Typed ahead all at once: none is thrown away after the wrong ones.
    m.Type("xyzf");
    Naputa(p, "f", DrillMode::kGuided);
    EXPECT_TRUE(m.scriptDone());
    EXPECT_EQ(Counts('f').misses, 1);
    EXPECT_EQ(Counts('f').presses, 1);
    EXPECT_EQ(Counts('x').presses + Counts('y').presses + Counts('z').presses, 0);
    EXPECT_EQ(m.sounds().size() - soundsBefore, beeps ? 3u : 0u);
    if (beeps) {
      EXPECT_EQ(m.sounds().back(), (Sound{745, 4}));
    }
    EXPECT_FALSE(p.lessons.interrupted);
    EXPECT_FALSE(p.keys.helpTrapOn);
  }
}

TEST_F(DrillTest, TheWantedLetterInTheOtherCaseTellsOfCapsLock) {
  const std::string kCapsBar = " Caps Lock näyttää olevan päällä                       ► Esc - Harjoitusvalikko ";
  struct Case {
    const char* wanted;
    const char* pressed;
    bool capsLock;
  };
  // Only a letter in its other case points to Caps Lock, in either direction and for ä and ö too.
  // A shifted digit or sign, such as "!" for "1", is an ordinary wrong key.
  const Case cases[] = {
      {"f", "F", true}, {"J", "j", true}, {"ä", "Ä", true}, {"Ö", "ö", true},
      {"f", "g", false}, {"1", "!", false}, {",", ";", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted + std::string(" pressed as ") + c.pressed);
    p.user.keyCounts = {};
    m.Type(c.pressed);
    ASSERT_TRUE(DrillWaits(c.wanted)) << "the other key is refused";
    EXPECT_EQ(m.Row(25) == kCapsBar, c.capsLock) << m.Row(25);
  }
  // The refusal is as for any wrong key, and the next character's hint replaces the notice.
  p.settings.beeps = true;
  p.user.keyCounts = {};
  size_t soundsBefore = m.sounds().size();
  // F is refused with one miss and one beep, then f and j are accepted. The drill stops at k,
  // whose hint must have taken the place of the Caps Lock notice.
  m.Type("Ffj").Pause(1);
  ASSERT_TRUE(DrillWaits("fjk"));
  EXPECT_EQ(Counts('f').misses, 1);
  EXPECT_EQ(m.sounds().size() - soundsBefore, 1u);
  EXPECT_EQ(m.Row(25), " Paina 'k' oikealla keskisormella                      ► Esc - Harjoitusvalikko ");
}

TEST_F(DrillTest, PastedTextIsIgnoredWithANote) {
  p.settings.beeps = true;
  // Even a paste of exactly the wanted letters types none of them.
  m.Paste("fj").Pause(1);
  // The paste contains the right answer, yet the drill still waits at f, with no press, miss or
  // beep recorded; only the bottom row tells of it.
  ASSERT_TRUE(DrillWaits("fj"));
  EXPECT_EQ(CountedPresses(p), 0);
  EXPECT_TRUE(m.sounds().empty());
  EXPECT_EQ(m.Row(25), " Liittäminen ei käy: kirjoita itse                     ► Esc - Harjoitusvalikko ");

  // f is still the key to press.
  m.Type("fj");
  Naputa(p, "fj", DrillMode::kGuided);
  EXPECT_EQ(Counts('f').presses, 1);
  EXPECT_EQ(Counts('f').misses, 0);
}

TEST_F(DrillTest, TypedKeyIsGreyedAndItsCapRestored) {
  p.lessons.revisionKeys = "j";
  m.Type("fj");
  Naputa(p, "fj", DrillMode::kGuided);
  EXPECT_EQ(Attr(m, 4, 9, 2), "7878");
  // Home-row keys lie four columns apart from column 19: f is key 3, at 19 + 12 = 31, and j is key
  // 6, at 19 + 24 = 43.
  EXPECT_EQ(Attr(m, 15, 31), "13") << "f rests in cyan";
  EXPECT_EQ(Attr(m, 15, 43), "1f") << "j, being practised, rests in white";
  EXPECT_FALSE(m.video().cursor().visible);
}

TEST_F(DrillTest, SpaceBarWaitsOnlyWithSpaceOn) {
  p.settings.drillSpace = false;
  m.Type("fj");
  // With space off the blank asks for no key, so two letters finish a line of three characters.
  // With it on, the same line stops at the space bar after f.
  Naputa(p, "f j", DrillMode::kGuided);
  EXPECT_TRUE(m.scriptDone());
  EXPECT_FALSE(p.lessons.interrupted);

  p.settings.drillSpace = true;
  m.Type("f");
  ASSERT_TRUE(DrillWaits("f j"));
  EXPECT_EQ(Text(m, 25, 8, 47), "Välilyönti peukalolla                          ");
  EXPECT_EQ(Attr(m, 21, 35, 9), "707070707070707070");
  EXPECT_EQ(m.video().cursor().row, 21);
  EXPECT_EQ(m.video().cursor().col, 35);
}

TEST_F(DrillTest, EnterMarkerWaitsForEnterUnlessCutOff) {
  p.settings.drillEnter = true;
  m.Type("fj");
  ASSERT_TRUE(DrillWaits("fj"));
  // The marker follows the text directly: two letters from column 9 put it in column 11. It has to
  // be answered with Enter like a character of its own.
  EXPECT_EQ(Text(m, 4, 11, 1), "←");
  EXPECT_EQ(Text(m, 25, 8, 28), "Enter oikealla pikkusormella");
  EXPECT_EQ(Attr(m, 12, 65, 5), "7070707070");
  EXPECT_EQ(m.video().cursor().row, 12);

  m.Type("fj").Press("\r");
  Naputa(p, "fj", DrillMode::kGuided);
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(Attr(m, 12, 65, 5), "1313131313");
  EXPECT_EQ(Attr(m, 4, 11), "78");

  // 65 characters fill the model line: the marker is cut off.
  std::string full(65, 'f');
  m.Type(full);
  // No Enter is scripted here. A return without ScriptEnded therefore shows that the drill did not
  // wait for the marker that had no room.
  Naputa(p, full, DrillMode::kGuided);
  EXPECT_TRUE(m.scriptDone());
  EXPECT_FALSE(p.lessons.interrupted);
}

TEST_F(DrillTest, EscEndsTheDrillAndRestoresTheKey) {
  m.Type("f").Press("\x1b");
  Naputa(p, "fjk", DrillMode::kGuided);
  EXPECT_TRUE(p.lessons.interrupted);
  // After f was typed, j was the lit key. Esc must give it back its resting colours, clear the
  // hint, and turn off the cursor and the help trap.
  EXPECT_EQ(Attr(m, 15, 43), "13");
  EXPECT_EQ(Text(m, 25, 1, 4), " ···");
  EXPECT_FALSE(p.keys.helpTrapOn);
  EXPECT_FALSE(m.video().cursor().visible);

  // Esc at the space bar ends it too.
  m.Press("\x1b");
  Naputa(p, " f", DrillMode::kGuided);
  EXPECT_TRUE(p.lessons.interrupted);
}

TEST_F(DrillTest, ThingsThatAreNeverCounted) {
  // ä is drilled but lies outside the counted codes; an unlisted character
  // and a line of blanks ask for nothing.
  m.Type("x").Pause(1).Type("ä");
  // The wrong x is refused without a miss being recorded, since the wanted ä has no counter. The @
  // has no key in the layout and is passed over, so ä alone ends the line.
  Naputa(p, Utf8ToCp437("ä@"), DrillMode::kGuided);
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(CountedPresses(p), 0);
  // Space is on, yet a line of nothing but blanks returns with no key scripted, unlike " f" in the
  // Esc test, which waits at its leading blank.
  Naputa(p, "     ", DrillMode::kGuided);
  EXPECT_FALSE(p.lessons.interrupted);
}

TEST_F(DrillTest, LongLinesAreCutToTheModelLine) {
  p.settings.drillSpace = false;
  std::string line(10000, 'k');
  // Exactly 65 keys are scripted for 10000 characters: one more wait would throw, and one fewer
  // would leave the script unfinished.
  m.Type(std::string(65, 'k'));
  Naputa(p, line, DrillMode::kGuided);
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(Counts('k').presses, 65);
}

TEST_F(DrillTest, KeyFramesColours) {
  struct Case {
    Colour frame;
    std::string corner, topLeft, rightBottom;
  };
  // f: row 15, cap columns 29-32, character at 31.
  for (const Case& c : {Case{kLightCyan, "1f", "1b", "13"}, Case{kCyan, "13", "13", "13"}}) {
    SCOPED_TRACE(c.frame);
    LoadScreenImage(p, "NAPPIS.BSV", 0);
    KeyFrames(p, "fF", kWhite, c.frame);
    EXPECT_EQ(Text(m, 14, 29, 4), "┌──┐");
    EXPECT_EQ(Text(m, 15, 29, 4), "│Ff│");
    EXPECT_EQ(Text(m, 16, 29, 4), "└──┘");
    EXPECT_EQ(Attr(m, 14, 29, 4), c.corner + c.topLeft + c.topLeft + c.rightBottom);
    EXPECT_EQ(Attr(m, 15, 29), c.topLeft);
    EXPECT_EQ(Attr(m, 15, 32), c.rightBottom);
    EXPECT_EQ(Attr(m, 16, 29, 4), c.topLeft + c.rightBottom + c.rightBottom + c.rightBottom);
    EXPECT_EQ(Attr(m, 15, 30, 2), "1f1f");
    EXPECT_EQ(Attr(m, 15, 35), "13") << "g keeps its colours";
  }
}

class KeypadDrillTest : public DrillTest {
 protected:
  void SetUp() override {
    // The base set-up loads the layouts and the letter keyboard; the keypad picture then replaces
    // it, so the order of these two calls matters.
    DrillTest::SetUp();
    LoadScreenImage(p, "NUMERO.BSV", 0);
  }
  bool KeypadWaits(const std::string& text, DrillMode mode = DrillMode::kGuided) {
    try {
      NumNaputa(p, text, mode);
    } catch (const ScriptEnded&) {
      return true;
    }
    return false;
  }
};

TEST_F(KeypadDrillTest, HintFitsTheBarAndTheCommaCountsAsPoint) {
  ASSERT_TRUE(KeypadWaits("7.1"));
  EXPECT_EQ(m.Row(25), " Paina '7' sormella oikea etusormi                    ► Esc - Harjoitusvalikkoon");
  EXPECT_EQ(Attr(m, 8, 31), "71");
  // Centred model line: 3 characters from column 8 + 31.
  EXPECT_EQ(Text(m, 22, 39, 3), "7.1");
  testing::ExpectScreen(m, "keypad_drill", true);

  // The comma is accepted where the text has a point. The finished characters change colour, but
  // the keypad drill adds nothing to keyCounts.
  m.Type("7,1");
  NumNaputa(p, "7.1", DrillMode::kGuided);
  EXPECT_TRUE(m.scriptDone());
  EXPECT_FALSE(p.lessons.interrupted);
  EXPECT_EQ(CountedPresses(p), 0);
  EXPECT_EQ(Attr(m, 22, 39, 3), "131313");
}

TEST_F(KeypadDrillTest, PastedDigitsAreIgnoredWithANote) {
  p.settings.beeps = true;
  m.Paste("7").Pause(1);
  ASSERT_TRUE(KeypadWaits("7"));
  EXPECT_TRUE(m.sounds().empty());
  EXPECT_EQ(m.Row(25), " Liittäminen ei käy: kirjoita itse                    ► Esc - Harjoitusvalikkoon");
  EXPECT_EQ(Attr(m, 8, 31), "71") << "7 is still the key to press";
}

TEST_F(KeypadDrillTest, UnderscoreIsTheEnterKey) {
  m.Type("5");
  ASSERT_TRUE(KeypadWaits("5_"));
  // Two characters leave 63 / 2 = 31 with the half dropped, so the line starts in column 39 again.
  // The underscore is shown as the Enter arrow and answered with Enter.
  EXPECT_EQ(Text(m, 22, 39, 2), "5←");
  EXPECT_EQ(Text(m, 25, 8, 28), "Enter oikealla pikkusormella");
  EXPECT_EQ(m.video().cursor().row, 16);
  EXPECT_EQ(m.video().cursor().col, 49);

  // The x is wrong and gives the single beep, but no miss is recorded, as keypad keys are not
  // counted.
  m.Type("x5").Press("\r");
  p.settings.beeps = true;
  NumNaputa(p, "5_", DrillMode::kFree);
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(m.sounds().size(), 1u);
  EXPECT_EQ(CountedPresses(p), 0);
  EXPECT_EQ(Text(m, 16, 49, 1), " ") << "the arrow at the Enter key is gone once Enter is pressed";

  m.Press("\x1b");
  NumNaputa(p, "8", DrillMode::kGuided);
  EXPECT_TRUE(p.lessons.interrupted);
  EXPECT_EQ(Attr(m, 8, 37), "13");
}

}  // namespace
}  // namespace tiklari
