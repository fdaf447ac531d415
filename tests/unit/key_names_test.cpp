// The two key-name vocabularies, the shift test, the F1 help trap and the
// Finnish case conversions, driven through the scripted keyboard.
#include <gtest/gtest.h>

#include <optional>

#include "platform/cp437_literal.h"
#include "support/test_program.h"
#include "text/finnish_case.h"
#include "ui/screens/keyboard.h"

namespace tiklari {
namespace {

using namespace std::string_literals;
using testing::TestProgram;

// A key that is a single character. The count and character form also works for bytes such as
// '\xff'.
RawKey Ch(char c) { return RawKey(1, c); }

// One key press and what each of the two reading functions calls it. The vocabularies clash: "up"
// is Page Up to GetKey but the up arrow to KeyName, and "down" differs in the same way.
struct KeyRow {
  RawKey raw;
  std::string getKey;
  std::optional<std::string> keyName;  // none: KeyName drops the key
};

// Both tables side by side: raw key -> GetKey name -> KeyName name.
std::vector<KeyRow> KeyTable() {
  // Keys without a name of their own come from GetKey as ":" and the raw bytes, with a to z
  // raised. The raising reaches scan codes too, so Ctrl+Left and Del give the same name, as do
  // Ctrl+PgDn and Shift+F3. The s suffix keeps the NUL of an extended key inside the string; a
  // plain literal would end there.
  std::vector<KeyRow> rows = {
      {Extended(scan::kUp), "y", "up"},
      {Extended(scan::kLeft), "v", "left"},
      {Extended(scan::kRight), "o", "right"},
      {Extended(scan::kDown), "a", "down"},
      {Extended(scan::kEnd), "end", "end"},
      {Extended(scan::kHome), "home", "home"},
      {Extended(scan::kPgUp), "up", "pgup"},
      {Extended(scan::kPgDn), "down", "pgdown"},
      {Ch('\r'), "enter", "enter"},
      {Ch('\x1b'), "esc", "esc"},
      {Ch('\b'), ":\b", "bs"},
      {Ch('\t'), ":\t", "tab"},
      {Ch(' '), ": ", " "},
      {Ch('!'), ":!", "!"},
      {Ch('a'), ":A", "a"},
      {Ch('A'), ":A", "A"},
      {Ch('q'), ":Q", "q"},
      {Ch('c'), ":C", "c"},
      {Ch('z'), ":Z", "z"},
      {"ä"_cp, ":ä"_cp, "ä"_cp},
      {"Ö"_cp, ":Ö"_cp, "Ö"_cp},
      {Ch('\xff'), ":\xff", "\xff"},
      {Extended(scan::kIns), ":\0R"s, "ins"},
      {Extended(scan::kDel), ":\0S"s, "del"},
      {Extended(scan::kCtrlLeft), ":\0S"s, "ctrl+left"},  // the scan code 's' is raised like a letter
      {Extended(scan::kCtrlRight), ":\0T"s, "ctrl+right"},
      {Extended(scan::kCtrlDown), ":\0\x91"s, "ctrl+down"},
      {Extended(scan::kCtrlUp), ":\0\x8d"s, "ctrl+up"},
      {Extended(scan::kCtrlHome), ":\0W"s, "ctrl+home"},
      {Extended(scan::kCtrlEnd), ":\0U"s, "ctrl+end"},
      {Extended(scan::kCtrlPgUp), ":\0\x84"s, "ctrl+pgup"},
      {Extended(scan::kCtrlPgDn), ":\0V"s, "ctrl+pgdown"},
      {Extended(scan::kCtrlIns), ":\0\x92"s, "ctrl+ins"},
      {Extended(scan::kCtrlDel), ":\0\x93"s, "ctrl+del"},
      {Extended(scan::kShiftTab), ":\0\x0f"s, "shift+tab"},
      {Ch('\x01'), ":\x01", std::nullopt},                      // Ctrl+A
      {Extended(30), ":\0\x1e"s, std::nullopt},                 // Alt+A
      {Extended(scan::kAltF1), ":\0H"s, std::nullopt},          // Alt+F1
      {Extended(scan::kShiftF1 + 2), ":\0V"s, std::nullopt},    // Shift+F3
      {Extended(scan::kF11), ":\0\x85"s, std::nullopt},
  };
  // The scan codes of F1 to F10 follow one another, so n = 10 gives kF1 + 9, named " 10" by GetKey
  // and "f10" by KeyName. F11 lies outside this run and has its own row above.
  for (int n = 1; n <= 10; ++n)
    rows.push_back({Extended(static_cast<uint8_t>(scan::kF1 + n - 1)), " " + std::to_string(n), "f" + std::to_string(n)});
  return rows;
}

std::string Printable(const std::string& key) {
  std::string out;
  // Bytes outside 33 to 126 are shown as numbers, so a blank becomes "<32>". Reading them as
  // unsigned char makes '\xff' 255 and not a negative number.
  for (unsigned char c : key) out += (c >= 33 && c < 127) ? std::string(1, static_cast<char>(c)) : "<" + std::to_string(c) + ">";
  return out;
}

TEST(KeyNamesTest, GetKeyNamesEveryRow) {
  for (const KeyRow& row : KeyTable()) {
    SCOPED_TRACE(Printable(row.raw));
    TestProgram t;
    t.machine.Press(row.raw);
    std::string name;
    GetKey(t.program, name);
    EXPECT_EQ(name, row.getKey);
  }
}

TEST(KeyNamesTest, KeyNameNamesEveryRowAndWaitsOnAfterOthers) {
  for (const KeyRow& row : KeyTable()) {
    SCOPED_TRACE(Printable(row.raw));
    TestProgram t;
    // The "z" gives KeyName something to return when it drops the first key; without it a dropped
    // key would leave the script empty. For a named key it simply stays unread.
    t.machine.Press(row.raw).Press("z");
    EXPECT_EQ(KeyName(t.program), row.keyName.value_or("z"));
  }
}

TEST(KeyNamesTest, ScreensReadingOtherKeysWaitForTheNextOne) {
  TestProgram t;
  // The control character and Alt+F1 have no KeyName name and are skipped in one call, which then
  // returns the third key.
  t.machine.Press("\x01").PressExtended(scan::kAltF1).Press("\x7f").Press("b");
  EXPECT_EQ(KeyName(t.program), "\x7f");  // 127 is a character like any other from 33 up
  EXPECT_EQ(KeyName(t.program), "b");
}

TEST(KeyNamesTest, HelpTrapTakesF1AndTheReadGoesOn) {
  TestProgram t;
  int viewerRuns = 0;
  t.program.keys.helpViewer = [&] { ++viewerRuns; };
  t.program.keys.helpTrapOn = true;
  // GetKey meets the first F1, runs the viewer and goes on to "q". KeyName does the same with the
  // second F1 and returns F2, so the viewer has run twice.
  t.machine.PressExtended(scan::kF1).Press("q").PressExtended(scan::kF1).PressExtended(scan::kF1 + 1);
  std::string name;
  GetKey(t.program, name);
  EXPECT_EQ(name, ":Q");
  EXPECT_EQ(KeyName(t.program), "f2");
  EXPECT_EQ(viewerRuns, 2);

  t.machine.PressExtended(scan::kF1);
  // PollKey does not wait: it runs the viewer for F1 and then reports that there is no key.
  EXPECT_EQ(PollKey(t.program), "");
  EXPECT_EQ(viewerRuns, 3);

  t.program.keys.helpTrapOn = false;
  t.machine.PressExtended(scan::kF1);
  GetKey(t.program, name);
  // With the trap off F1 is an ordinary key again and the viewer count stays at 3.
  EXPECT_EQ(name, " 1");
  EXPECT_EQ(viewerRuns, 3);
}

TEST(KeyNamesTest, ShiftDownTestsOneBitOfTheLastKey) {
  TestProgram t;
  // All three keys are queued at once, yet the shift state follows the key last read, so each
  // KeyName call below moves the test on to the next state.
  t.machine.Press("A", shift::kLeftShift).Press("a", 0xff).Press("b");
  KeyName(t.program);
  EXPECT_TRUE(ShiftDown(t.program, 1));
  EXPECT_FALSE(ShiftDown(t.program, 0));
  KeyName(t.program);
  for (int bit = 0; bit <= 7; ++bit) EXPECT_TRUE(ShiftDown(t.program, bit)) << bit;
  // Only bits 0 to 7 exist. Numbers outside them answer false even when all eight bits are set.
  EXPECT_FALSE(ShiftDown(t.program, 8));
  EXPECT_FALSE(ShiftDown(t.program, 9));
  EXPECT_FALSE(ShiftDown(t.program, -1));
  KeyName(t.program);
  EXPECT_FALSE(ShiftDown(t.program, 1));
}

TEST(KeyNamesTest, FlushKeysDropsTenKeys) {
  TestProgram t;
  // Twelve keys are typed and ten dropped, a to j, so k is next: the flush has a limit and does
  // not empty a longer queue.
  t.machine.Type("abcdefghijkl");
  FlushKeys(t.program);
  EXPECT_EQ(KeyName(t.program), "k");
}

TEST(FinnishCaseTest, ConvertsFinnishLettersAndLeavesTheInput) {
  const std::string word = "äiti"_cp;
  EXPECT_EQ(FinnishUpper(word), "ÄITI"_cp.str());
  EXPECT_EQ(word, "äiti"_cp.str());
  // Only a to z and å, ä, ö change case; é stays as it is although code page 437 also has a
  // capital for it.
  EXPECT_EQ(FinnishUpper("öljy åland ÄÖÅ é 1-z"_cp), "ÖLJY ÅLAND ÄÖÅ é 1-Z"_cp.str());
  EXPECT_EQ(FinnishLower("ÖLJY ÅLAND äöå É 1-Z"_cp), "öljy åland äöå É 1-z"_cp.str());
}

TEST(FinnishCaseTest, DiffersOnlyInCase) {
  EXPECT_TRUE(DiffersOnlyInCase("ÄITI"_cp, "äiti"_cp));
  EXPECT_TRUE(DiffersOnlyInCase("sÅKKI"_cp, "Såkki"_cp));
  EXPECT_FALSE(DiffersOnlyInCase("äiti"_cp, "äiti"_cp)) << "the same text";
  EXPECT_FALSE(DiffersOnlyInCase("ÄITI"_cp, "aiti")) << "another letter";
  EXPECT_FALSE(DiffersOnlyInCase("É"_cp, "é"_cp)) << "outside the Finnish letters";
  // The codes of "1" and "!" differ by 32, just as a capital and its small letter do, but neither
  // is a letter.
  EXPECT_FALSE(DiffersOnlyInCase("1", "!"));
}

}  // namespace
}  // namespace tiklari
