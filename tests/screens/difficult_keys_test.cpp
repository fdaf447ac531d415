// The difficult-key screen on fixture key indexes: the ranking with its
// scale, grades, ditto marks and bars, the keys without enough presses, the
// average and the miss rate, the three texts for nothing to rank, and the
// drill of the hardest keys with the save afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "help/screens/help_viewer.h"
#include "lessons/screens/key_revision.h"
#include "platform/cp437.h"
#include "screens/lesson_screens.h"
#include "screens/revision_script.h"
#include "support/test_program.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"
#include "users/core/key_index.h"
#include "users/screens/difficult_keys.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::ExpectedRevision;
using testing::ExpectScreen;
using testing::TestProgram;
using testing::TypeLines;

// Runs DifficultKeys for a made-up student and reads the result off the screen, the key index file
// and the program's state. Student writes the register and index files and loads the index, keys
// are queued on the scripted machine, and Returns then runs the screen until it is left or wants a
// key that is not queued. In the second case the picture stays up for Shows and ExpectScreen. The
// drill tests also work out the practice lines beforehand with ExpectedRevision, which relies on
// the random seed set in the fixture.
const RawKey kEnter = "\r", kEsc = "\x1b", kF1 = Extended(scan::kF1);
const std::string kLearned = Utf8ToCp437("fjdkslaöghrueiwoqptyvmbnc");
constexpr const char* kRecord = "Matti\r\n-1\r\nfjdkslaghrueiwoqptyvmbnc\r\n 30\r\n 0\r\n1-\r\nEI TIETOA\r\nEI TIETOA\r\n";

// A key pressed 120 times with weighted presses 2000: at 120 presses 5 %
// misses are expected, so its index is e / 10.
KeyFigures Figures(int16_t e) { return {120, e, 2000}; }

// One block of the key index file, as the program stores it.
std::string IndexFile(KeyIndexTable table) {
  // The table is a copy, so the mark goes into the file image and not into the caller's table.
  PutFormatMark(table);
  std::string bytes(static_cast<size_t>(kKeyIndexBlock) * 2, '\0');
  // Records count from 1 and hold 16 bits, low byte first: 2000 is stored as the bytes 0xD0 0x07.
  auto put = [&](int record, int16_t value) {
    bytes[static_cast<size_t>(record - 1) * 2] = static_cast<char>(value & 0xff);
    bytes[static_cast<size_t>(record - 1) * 2 + 1] = static_cast<char>((value >> 8) & 0xff);
  };
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) {
    // Three records in a row belong to a key, in the order n, e, p. For 'k', code 107, j is 75 and
    // the records are 223 to 225.
    int j = code - 32;
    const KeyFigures& f = table[static_cast<size_t>(code)];
    put(3 * j - 2, f.n);
    put(3 * j - 1, f.e);
    put(3 * j, f.p);
  }
  return bytes;
}

class DifficultKeysTest : public ::testing::Test {
 protected:
  DifficultKeysTest() {
    testing::LoadShippedLayouts(p);
    p.settings.keyboardPicture = "NAPPIS.BSV";
    InstallRevisionDrill(p);
    // The drill draws its lines at random. The fixed seed makes them the ones ExpectedRevision
    // foretells.
    m.SeedRandom(testing::kRevisionSeed);
    DrawBaseScreen(p, p.win.shadowColour);
  }
  void Student(const KeyIndexTable& table) {
    data.Write("users.ORV", kRecord);
    // The figures go through the file and LoadKeyIndex instead of straight into p.user, so loading
    // is tested as well, and the file exists when a drill saves to it.
    data.Write("KeyIndex.ORV", IndexFile(table));
    p.user.name = "Matti";
    p.user.number = 1;
    p.user.profile.kirjaimet = kLearned;
    LoadKeyIndex(p, 1);
  }
  // Runs the screen until it returns (true) or waits for a key the script lacks.
  bool Returns() {
    try {
      DifficultKeys(p);
    } catch (const ScriptEnded&) {
      // This is the usual result in these tests: the screen is drawn and waiting, and can be
      // inspected.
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

TEST_F(DifficultKeysTest, TheHardestKeysWithGradesAndBars) {
  KeyIndexTable table{};
  table['k'] = Figures(234);  // 23.4: scale 30, half 15
  table['j'] = Figures(120);  // 12: a bar of 10 cells
  table['a'] = Figures(73);   // three of one grade
  table['s'] = Figures(61);
  table['d'] = Figures(55);
  table['f'] = Figures(20);
  table['l'] = {10, 2, 10};  // fewer than 20 presses
  Student(table);
  ASSERT_FALSE(Returns());
  ExpectScreen(m, "difficult_keys", true);
  EXPECT_TRUE(Shows("Merk. Vaikeusindeksi       0          15          30"));
  // A bar has 25 cells for the whole scale: 23.4 / 30 * 25 = 19.5 fills 20 of them, and 7.3 gives
  // 6.08 and fills 6. The fill character alternates from row to row.
  EXPECT_TRUE(Shows(" k    23.4 (Ongelmia..)    ▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓░░░░░ "));
  EXPECT_TRUE(Shows(" j    12   (Vaikea)        ██████████░░░░░░░░░░░░░░░ "));
  EXPECT_TRUE(Shows(" a     7.3 (Tyydyttävä)    ▓▓▓▓▓▓░░░░░░░░░░░░░░░░░░░ "));
  EXPECT_TRUE(Shows(" s     6.1     ''          █████░░░░░░░░░░░░░░░░░░░░ "));
  EXPECT_TRUE(Shows(" d     5.5     ''          "));
  EXPECT_TRUE(Shows(" f     2   (Erinomainen)   "));
  // This key is listed but counts in neither figure below. With its 2 misses and 10 weighted
  // presses the rate would be 565 / 12010, about 4.70 % instead of 4.69 %.
  EXPECT_TRUE(Shows(" l    Ei tarpeeksi tietoa! ░░░░░░░░░░░░░░░░░░░░░░░░░ "));
  // (23.4 + 12 + 7.3 + 6.1 + 5.5 + 2) / 6 and 563 misses in 12000 presses.
  EXPECT_TRUE(Shows("Indeksin keskiarvo: 9.3    Virhelyöntejä: 4.69%"));
  EXPECT_TRUE(Shows("Yllä ovat sinulle kaikkein vaikeimmiksi osoittautuneet näppäimet"));
}

TEST_F(DifficultKeysTest, ScalesAndFigures) {
  // The scale ends at the next ten above the highest index, and at 10 for an index of 0: 9.9 gives
  // 10 and 157.5 gives 160. Figures are cut to their field, not rounded, so 157.5 appears as
  // "157." and 1 miss in 2000 + 1 presses, 0.04998 %, as 0.04. Key '5' sits exactly on the limit
  // of 20 presses.
  struct Case {
    std::vector<std::pair<char, KeyFigures>> keys;
    const char* shown[2];
  } cases[] = {
      {{{'k', Figures(99)}}, {"Merk. Vaikeusindeksi       0           5          10", " k     9.9 (Tyydyttävä)    "}},
      // The sum is a double of single indexes: 9.9 in single precision is 9.8999996.
      {{{'k', Figures(99)}}, {"Indeksin keskiarvo: 9.8    Virhelyöntejä: 4.95%", "(Tyydyttävä)"}},
      {{{'k', Figures(0)}}, {"0           5          10", "Virhelyöntejä: 0%"}},
      {{{'.', Figures(1)}, {'5', {20, 0, 1}}}, {"Virhelyöntejä: 0.04%", " .     .1  (Erinomainen) "}},
      {{{'A', Figures(1575)}}, {" A    157. (Ongelmia..)", "0          80          160"}},
  };
  for (const Case& c : cases) {
    KeyIndexTable table{};
    for (const auto& [key, figures] : c.keys) table[static_cast<uint8_t>(key)] = figures;
    Student(table);
    ASSERT_FALSE(Returns());
    for (const char* text : c.shown) EXPECT_TRUE(Shows(text)) << text << "\n" << m.ScreenText();
  }
}

TEST_F(DifficultKeysTest, OnlyTheTenHardestAreListedButAllCount) {
  KeyIndexTable table{};
  const std::string keys = "abcdefghijkl";
  // The indexes run from 1 for 'a' to 12 for 'l', so the ten hardest are 'l' down to 'c', and 'b'
  // is the first one left out.
  for (size_t i = 0; i < keys.size(); ++i) table[static_cast<uint8_t>(keys[i])] = Figures(static_cast<int16_t>(10 * (i + 1)));
  Student(table);
  ASSERT_FALSE(Returns());
  EXPECT_TRUE(Shows(" l    12   "));
  EXPECT_TRUE(Shows(" c     3   "));
  EXPECT_FALSE(Shows(" b     2   "));
  // All twelve: 780 misses in 24000 presses, (1 + 2 + ... + 12) / 12 = 6.5
  // (cut from 6.4999...); the ten shown alone would give 3.75 % and 7.5.
  EXPECT_TRUE(Shows("Indeksin keskiarvo: 6.4    Virhelyöntejä: 3.25%"));
}

TEST_F(DifficultKeysTest, NothingToRank) {
  // The missing name is reported ahead of missing figures. In the third case 40 presses would be
  // enough to rank the key, but the mark in place of its weighted presses rules it out.
  struct Case {
    const char* name;
    KeyFigures figures;
    const char* lines[2];
  } cases[] = {
      {"", {}, {"  Käyttäjän nimeä ei annettu ohjelman alussa!", "  (Henkilökohtainen opiskelutieto ei käytössä!)"}},
      {"Matti", {}, {"  Ei tarpeeksi opiskeluinformaatiota!", "  (Opiskele vähän lisää)"}},
      {"Matti", {40, 0, kResetMark}, {"  Päivitetään tietoja edellisestä versiosta!", "  (Opiskele vähän lisää)"}},
  };
  for (const Case& c : cases) {
    KeyIndexTable table{};
    table['k'] = c.figures;
    p.user.keyIndex = table;
    p.user.name = c.name;
    ASSERT_FALSE(Returns());
    for (const char* line : c.lines) EXPECT_TRUE(Shows(line)) << line;
    EXPECT_FALSE(Shows("Merk."));
    if (*c.name == '\0') ExpectScreen(m, "difficult_keys_no_user");
    // The first run had no keys and stopped at the drawn screen. In this second run 1 opens the
    // box saying there is nothing to drill, Enter returns to the screen and 2 leaves it.
    m.Press("1").WaitFor("Ei ole merkkejä,").Press(kEnter).WaitFor(c.lines[0]).Press("2");
    ASSERT_TRUE(Returns());
    EXPECT_TRUE(m.scriptDone());
  }
}

TEST_F(DifficultKeysTest, OneKeyIsDrilledAsAPairThenTwiceAlone) {
  KeyIndexTable table{};
  table['k'] = Figures(99);
  Student(table);
  // A single hard key is doubled to "kk" for the first three lines, which are typed as groups. The
  // other six drill "k" alone.
  std::vector<testing::RevisionLine> lines = ExpectedRevision("kk", kLearned, 3, 3);
  ASSERT_EQ(lines.size(), 9u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].keys, i < 3 ? "kk" : "k");
    EXPECT_EQ(lines[i].groups, i < 3);
    if (i < 3) {
      EXPECT_EQ(lines[i].text.find_first_not_of("kj "), std::string::npos) << lines[i].text;
    }
  }
  // Read before the drill, so that the comparison afterwards shows that the index was written back
  // to disk.
  std::string before = data.Read("KeyIndex.ORV");
  m.Press("1").WaitFor("Korostetut näppäimet tullaan").Press(kEnter);
  TypeLines(m, lines);
  m.WaitFor("VAIKEAT NÄPPÄIMET");
  ASSERT_FALSE(Returns());
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(p.lessons.revisionKeys, "k");
  EXPECT_NE(data.Read("KeyIndex.ORV"), before);
  EXPECT_GT(p.user.keyIndex['k'].n, 120);
  EXPECT_EQ(p.user.keyCounts['k'].presses, 0);  // folded into the index
}

TEST_F(DifficultKeysTest, TheDrillOpensOnItsKeysFramed) {
  KeyIndexTable table{};
  table['k'] = Figures(99);
  table['f'] = Figures(30);
  Student(table);
  // Nothing is queued after the 1, so the run stops at the box that announces the drill, with the
  // keys framed behind it.
  m.Press("1");
  ASSERT_FALSE(Returns());
  EXPECT_TRUE(Shows("kertaamaan tässä harjoituksessa"));
  ExpectScreen(m, "difficult_keys_drill_start", true);
}

TEST_F(DifficultKeysTest, EscInTheFirstLineEndsTheDrillAndSaves) {
  KeyIndexTable table{};
  table['k'] = Figures(99);
  table['f'] = Figures(30);
  Student(table);
  std::vector<testing::RevisionLine> lines = ExpectedRevision("kf", kLearned, 3, 3);
  // Four characters leave the first line unfinished. They are in code page 437 and are converted
  // because Type takes UTF-8.
  std::string typed = lines[0].text.substr(0, 4);
  m.Press("1").WaitFor("Korostetut näppäimet tullaan").Press(kEnter).WaitFor("Lopeta kertaus");
  m.Type(Cp437ToUtf8(typed)).Press(kEsc).WaitFor("VAIKEAT NÄPPÄIMET");
  ASSERT_FALSE(Returns());
  EXPECT_TRUE(m.scriptDone());
  // The harder key comes first: 'k' has the index 9.9 and 'f' has 3.
  EXPECT_EQ(p.lessons.revisionKeys, "kf");
  // Presses from an unfinished line count too: each 'k' among the four typed characters adds one
  // to the 120 loaded.
  EXPECT_EQ(p.user.keyIndex['k'].n, 120 + std::count(typed.begin(), typed.end(), 'k'));
  EXPECT_EQ(p.user.keyCounts['k'].presses, 0);
}

// The two message boxes offer F1 in their title: it shows the screen's
// help and leaves the box waiting, instead of acting as the key that closes
// it or starts the drill.
TEST_F(DifficultKeysTest, F1InAMessageBoxShowsTheHelp) {
  InstallHelpViewer(p);
  const struct {
    const char* name;
    bool keys;
    const char* box;
    const char* after;
  } cases[] = {
      {"nothing to drill", false, "Ei ole merkkejä,", "VAIKEAT NÄPPÄIMET"},
      {"the drill's start", true, "Korostetut näppäimet tullaan", "Lopeta kertaus"},
  };
  for (const auto& c : cases) {
    KeyIndexTable table{};
    if (c.keys) table['k'] = Figures(99);
    Student(table);
    m.Press("1").WaitFor(c.box).Press(kF1).WaitFor("Vaikeat näppäimet").WaitFor("► Enter - Takaisin");
    // The first Enter closes the help and must leave the box open. The second one answers the box.
    m.Press(kEnter).WaitFor(c.box).Press(kEnter).WaitFor(c.after);
    // The second case is now inside the drill and has to leave it with Esc before 2 can close the
    // ranking.
    if (c.keys) m.Press(kEsc).WaitFor("VAIKEAT NÄPPÄIMET");
    m.Press("2");
    EXPECT_TRUE(Returns()) << c.name;
    EXPECT_TRUE(m.scriptDone()) << c.name;
  }
}

}  // namespace
}  // namespace tiklari
