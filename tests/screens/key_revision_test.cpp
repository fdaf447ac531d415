// The own-choice key revision of the study menu on the shipped picture,
// layout and word lists: the entry window, the lines of two keys, an entry
// with nothing to drill, Esc in the entry and in a line, and a missing
// picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lessons/core/revision_layout.h"
#include "lessons/screens/key_revision.h"
#include "platform/cp437.h"
#include "screens/lesson_screens.h"
#include "screens/revision_script.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::ExpectedRevision;
using testing::ExpectScreen;
using testing::TestProgram;
using testing::TypeLines;

const RawKey kEnter = "\r", kEsc = "\x1b";
// The conversion makes ö a single byte, as key lists are handled in code page 437. The same string
// goes to the profile and to ExpectedRevision, and the two must agree for the predicted lines to
// fit.
const std::string kLearned = Utf8ToCp437("fjdkslaöghrueiwoqptyvmbnc");

class KeyRevisionTest : public ::testing::Test {
 protected:
  KeyRevisionTest() {
    testing::LoadShippedLayouts(p);
    p.settings.keyboardPicture = "NAPPIS.BSV";
    p.user.profile.kirjaimet = kLearned;
    // The revision draws its lines at random. With this fixed seed ExpectedRevision can work out
    // the same lines beforehand, so a test can type them.
    m.SeedRandom(testing::kRevisionSeed);
    DrawBaseScreen(p, p.win.shadowColour);
  }
  // Runs the revision until it returns (true) or waits for a key the script lacks.
  bool Returns() {
    // The exception is caught here so that a test can look at the screen the revision was waiting
    // on. The picture is left as it stood.
    try {
      KeyRevision(p);
    } catch (const ScriptEnded&) {
      return false;
    }
    return true;
  }
  bool Shows(std::string_view utf8) const { return m.ScreenContains(utf8); }

  DataDir data;
  TestProgram t;
  Program& p = t.program;
  ScriptedMachine& m = t.machine;
};

TEST_F(KeyRevisionTest, TheEntryWindow) {
  ASSERT_FALSE(Returns());
  ExpectScreen(m, "key_revision_entry", true);
}

TEST_F(KeyRevisionTest, TwoKeysGetThreeLinesOfGroupsThenThreeWordLinesEach) {
  // Three group lines for the keys together and three word lines for each of two keys make 3 + 2 *
  // 3 = 9. Indexes 0 to 2 are groups, 3 to 5 words with f, and 6 to 8 words with j.
  std::vector<testing::RevisionLine> lines = ExpectedRevision("fj", kLearned, 3, 3);
  ASSERT_EQ(lines.size(), 9u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const testing::RevisionLine& line = lines[i];
    EXPECT_EQ(line.groups, i < 3);
    if (line.groups) {
      EXPECT_EQ(line.text.size(), 39u) << line.text;
      EXPECT_EQ(line.text.find_first_not_of("fdjk "), std::string::npos) << line.text;
    } else {
      EXPECT_EQ(line.keys, i < 6 ? "f" : "j");
      EXPECT_NE(line.text.find(line.keys), std::string::npos) << line.text;
      EXPECT_LE(line.text.size(), kWordLineLength);
    }
  }
  m.Type("fj").Press(kEnter);
  TypeLines(m, lines);
  ASSERT_TRUE(Returns());
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(p.lessons.revisionKeys, "fj");
  EXPECT_FALSE(p.lessons.interrupted);
  EXPECT_EQ(p.user.keyCounts['f'].misses, 0);
  // Three group lines of eight groups give at least 24 presses of f; the word lines can only add
  // to that, hence a lower bound and not an exact count.
  EXPECT_GE(p.user.keyCounts['f'].presses, 3 * 8);  // a group has at least one key
}

TEST_F(KeyRevisionTest, TheDrillScreenFramesTheLearnedAndTheRevisedKeys) {
  m.Type("fj").Press(kEnter).WaitFor("Lopeta kertaus");
  ASSERT_FALSE(Returns());
  ExpectScreen(m, "key_revision_drill", true);
}

TEST_F(KeyRevisionTest, NothingToDrillEndsTheRevisionAtOnce) {
  m.Type("??").Press(kEnter);
  ASSERT_TRUE(Returns());
  EXPECT_EQ(p.lessons.revisionKeys, "??");
  EXPECT_FALSE(Shows("Lopeta kertaus"));
}

TEST_F(KeyRevisionTest, EscOrABlankEntryLeavesTheWindowAsItIs) {
  for (RawKey last : {kEsc, kEnter}) {
    // Esc is tried after real keys and Enter after blanks only. Both must leave revisionKeys
    // empty, so the typed "fj" is not taken over when the entry is cancelled.
    m.Type(last == kEsc ? "fj" : "   ").Press(last);
    ASSERT_TRUE(Returns());
    EXPECT_TRUE(Shows("► Kirjoita harjoitettavat merkit"));
    EXPECT_EQ(p.lessons.revisionKeys, "");
  }
}

TEST_F(KeyRevisionTest, EscInALineEndsTheRevision) {
  m.Type("k").Press(kEnter).WaitFor("Lopeta kertaus").Press(kEsc);
  ASSERT_TRUE(Returns());
  // Naputa sets interrupted when Esc ends a drill. The flag must be down again when the revision
  // returns, while the chosen key stays stored.
  EXPECT_FALSE(p.lessons.interrupted);
  EXPECT_EQ(p.lessons.revisionKeys, "k");
  EXPECT_TRUE(m.scriptDone());
}

TEST_F(KeyRevisionTest, AMissingPictureIsReportedOnTheBottomRow) {
  p.settings.keyboardPicture = "PUUTTUU.BSV";
  // The picture is looked for only after the keys are entered, so the message comes after "fj" and
  // Enter. It waits for an Enter of its own, and then the revision returns.
  m.Type("fj").Press(kEnter).WaitFor("NOT FOUND").Press(kEnter);
  ASSERT_TRUE(Returns());
  EXPECT_NE(m.Row(25).find("   FILE 'PUUTTUU.BSV' NOT FOUND. PRESS ENTER."), std::string::npos);
}

}  // namespace
}  // namespace tiklari
