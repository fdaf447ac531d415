// The text field: what a run of keys does to a text, how the field looks,
// and the name and trimming helpers that go with typed text.
#include "ui/screens/line_editor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#include "platform/cp437_literal.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::TestProgram;

// Feeds scripted keys to the text field and compares the edited text, the drawn cells and the
// cursor; NameCase is checked on its own at the end. A test builds a list of keys, Script queues
// them with their shift flags, and GetString or EditField takes them one by one. EditField makes a
// single pass and reports the key that ended it, while GetString starts further passes until Enter
// or Esc. The clipboard belongs to the Program, so it lasts from one field to the next but not
// from one TestProgram to another.
struct Key {
  RawKey raw;
  uint8_t shift = 0;
};

// A typed character is a one-byte raw key; the keys made by Ext carry a scan code instead.
Key Char(char c) { return {RawKey(1, c)}; }
Key Ext(uint8_t scanCode, uint8_t shiftFlags = 0) { return {Extended(scanCode), shiftFlags}; }
Key Shifted(uint8_t scanCode) { return Ext(scanCode, shift::kLeftShift); }
// Text the terminal pasted (code page 437).
Key Paste(std::string_view text) { return {Pasted(text)}; }
const Key kEnter{"\r"}, kBackspace{"\b"}, kTab{"\t"}, kEsc{"\x1b"};

std::vector<Key> Typed(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Char(c));
  return keys;
}

// Takes the first list by value, so it can be extended and returned while the caller's list stays
// as it was.
std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void Script(ScriptedMachine& m, const std::vector<Key>& keys) {
  for (const Key& k : keys) m.Press(k.raw, k.shift);
}

// Runs GetString at row 5, column 10 over `text` with the keys.
std::string Edit(TestProgram& t, std::string text, int width, const std::vector<Key>& keys) {
  // The keys must be queued before the field opens, because GetString returns only after its
  // ending key and throws ScriptEnded when the script runs dry.
  Script(t.machine, keys);
  t.program.video.SetCursor(5, 10);
  GetString(t.program, text, width);
  return text;
}

// The description also becomes the test name, so two cases must still differ once CaseName has
// dropped blanks and punctuation.
struct EditCase {
  const char* what;
  std::string text;
  int width;
  std::vector<Key> keys;
  std::string expected;
};
// GoogleTest calls this to print a parameter; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

// "one letter replaces" -> "OneLetterReplaces", for readable test names.
std::string CaseName(std::string_view what) {
  std::string name;
  bool upper = true;
  for (char c : what) {
    // The cast is needed because isalnum and toupper are undefined for negative char values.
    // Characters that are not letters or digits are dropped and make the next letter a capital:
    // "Shift+Del cuts" gives "ShiftDelCuts".
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
      upper = false;
    } else {
      upper = true;
    }
  }
  return name;
}

class EditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTest, GivesTheEditedText) {
  const EditCase& c = GetParam();
  // A new program for each case, so no clipboard is left from another one.
  TestProgram t;
  EXPECT_EQ(Edit(t, c.text, c.width, c.keys), c.expected) << c.what;
  // Keys left over would mean that the field closed too early, even if the text happens to match.
  EXPECT_TRUE(t.machine.scriptDone()) << c.what;
}

using scan::kCtrlDel, scan::kCtrlIns, scan::kCtrlLeft, scan::kCtrlRight, scan::kDel, scan::kEnd, scan::kHome,
    scan::kIns, scan::kLeft, scan::kRight, scan::kUp;

// A pass opens with the whole text selected and the cursor behind it. For "abcde" in a field of 5,
// Left three times puts the cursor before "c", "x" makes "abxcde", and the cut to the width gives
// "abxcd". Shift+Ins leaves the cursor before the pasted text, a terminal paste behind it. Old
// text is cut before it is trimmed: "  abcdef" at width 4 becomes "  ab", then "ab". Esc discards
// the text and gives two characters, 0 and 27, which a caller can tell from typed text.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditTest,
    ::testing::Values(
        EditCase{"one letter replaces the selected old text", "matti", 20, {Char('x'), kEnter}, "x"},
        EditCase{"Left drops the selection: typing inserts before the last character", "matti", 20,
                 {Ext(kLeft), Char('x'), kEnter}, "mattxi"},
        EditCase{"a full field pushes its last character off", "abcde", 5,
                 {Ext(kLeft), Ext(kLeft), Ext(kLeft), Char('x'), kEnter}, "abxcd"},
        EditCase{"at the end of a full field nothing more goes in", "abc", 3,
                 {Ext(kEnd), Char('x'), Char('y'), Ext(kLeft), Char('z'), kEnter}, "abz"},
        EditCase{"Shift+Left twice from the end selects ef, Del removes it", "abcdef", 20,
                 {Ext(kEnd), Shifted(kLeft), Shifted(kLeft), Ext(kDel), kEnter}, "abcd"},
        EditCase{"a typed letter replaces a Shift selection", "abcdef", 20,
                 {Ext(kHome), Shifted(kRight), Shifted(kRight), Char('X'), kEnter}, "Xcdef"},
        EditCase{"Del without a selection removes the character at the cursor", "abc", 20,
                 {Ext(kHome), Ext(kDel), Ext(kEnd), Ext(kDel), kEnter}, "bc"},
        EditCase{"Backspace deletes before the cursor", "abc", 20, {Ext(kLeft), kBackspace, kEnter}, "ac"},
        EditCase{"Backspace at position 1 only drops the selection", "abc", 20,
                 {Ext(kEnd), Shifted(kHome), kBackspace, Char('x'), kEnter}, "xabc"},
        EditCase{"Tab ends a pass and the next one selects the whole text again", "abc", 20,
                 {Ext(kLeft), kTab, Char('z'), kEnter}, "z"},
        EditCase{"other ending keys start a new pass too", "abc", 20,
                 {Ext(kLeft), Ext(kUp), Ext(kIns), Char('z'), kEnter}, "z"},
        EditCase{"Ctrl+Left goes to the start of the word", "matti pekka virtanen", 30,
                 {Ext(kCtrlLeft), Char('X'), Ext(kCtrlLeft), Ext(kCtrlLeft), Char('Y'), kEnter},
                 "matti Ypekka Xvirtanen"},
        EditCase{"Ctrl+Left stops at position 1", "ab cd", 30,
                 {Ext(kCtrlLeft), Ext(kCtrlLeft), Ext(kCtrlLeft), Char('X'), kEnter}, "Xab cd"},
        EditCase{"Ctrl+Right goes just past the next blank", "matti pekka virtanen", 30,
                 {Ext(kHome), Ext(kCtrlRight), Char('X'), Ext(kCtrlRight), Ext(kCtrlRight), Char('Y'), kEnter},
                 "matti Xpekka virtanenY"},
        EditCase{"Shift+Del cuts, Shift+Ins pastes at the cursor", "abcdef", 20,
                 {Ext(kEnd), Shifted(kLeft), Shifted(kLeft), Shifted(kDel), Ext(kHome), Shifted(kIns), kEnter},
                 "efabcd"},
        EditCase{"Shift+Ins replaces a selection by the clipboard", "abc", 20,
                 {Ext(kCtrlIns), Ext(kEnd), Shifted(kLeft), Shifted(kIns), kEnter}, "ababc"},
        EditCase{"a paste is cut to the width", "abc", 5, {Ext(kCtrlIns), Ext(kEnd), Shifted(kIns), kEnter}, "abcab"},
        EditCase{"a terminal paste replaces the selection and leaves the cursor after it", "matti", 20,
                 {Paste("pekka"), Char('x'), kEnter}, "pekkax"},
        EditCase{"a terminal paste goes in at the cursor, cut to the width", "abc", 6,
                 {Ext(kHome), Paste("wxyz"), Char('!'), kEnter}, "wxyz!a"},
        EditCase{"a terminal paste leaves Shift+Ins its clipboard", "abc", 20,
                 {Ext(kCtrlIns), Paste("x"), Shifted(kIns), kEnter}, "xabc"},
        EditCase{"a terminal paste loses its trailing blanks, as Shift+Ins does", "", 20,
                 {Paste("ab   "), Char('c'), kEnter}, "abc"},
        EditCase{"Ctrl+Del without Shift deletes but keeps the clipboard", "abc", 20,
                 {Ext(kCtrlIns), Ext(kEnd), Ext(kLeft), Ext(kCtrlDel), Ext(kHome), Shifted(kIns), kEnter}, "abcab"},
        EditCase{"Enter gives the text exactly as typed, blanks included", "", 20, Typed("  ab  ") + std::vector{kEnter},
                 "  ab  "},
        EditCase{"Home goes to the first non-blank character", "", 20,
                 Typed("  ab  ") + std::vector{Ext(kHome), Char('x'), kEnter}, "  xab  "},
        EditCase{"Home stays when the first non-blank character is after the cursor", "", 20,
                 Typed("  ab") + std::vector{Ext(kLeft), Ext(kLeft), Ext(kLeft), Ext(kHome), Char('x'), kEnter},
                 " x ab"},
        EditCase{"End removes trailing blanks", "", 20, Typed("ab   ") + std::vector{Ext(kEnd), Char('x'), kEnter},
                 "abx"},
        EditCase{"Shift+End extends the selection to the end", "abcd", 20,
                 {Ext(kHome), Ext(kRight), Shifted(kEnd), Char('x'), kEnter}, "ax"},
        EditCase{"the old text is cut to the width, then trimmed", "  abcdef\0\0"_cp, 4, {kEnter}, "ab"},
        EditCase{"trailing 0 characters of the old text go", "abc\0\0"_cp, 10, {Ext(kEnd), Char('d'), kEnter}, "abcd"},
        EditCase{"Esc gives the characters 0 and 27", "abc", 20, {Char('x'), kEsc}, std::string{'\0', '\x1b'}}),
    [](const ::testing::TestParamInfo<EditCase>& instance) { return CaseName(instance.param.what); });

TEST(EditFieldTest, ReturnsTheKeyThatEndedThePass) {
  TestProgram t;
  // Left drops the selection and stands before "c", so "x" makes "abxc". PgDn ends the pass and
  // comes back by name, where GetString would have started another pass.
  Script(t.machine, {Ext(kLeft), Char('x'), Ext(scan::kPgDn)});
  std::string text = "abc", endKey;
  EditField(t.program, 3, 1, 10, text, endKey);
  EXPECT_EQ(text, "abxc");
  EXPECT_EQ(endKey, "pgdown");
}

TEST(EditFieldTest, ClipboardIsSharedByEveryField) {
  TestProgram t;
  // Ctrl+Ins copies the whole text because a new pass has all of it selected.
  EXPECT_EQ(Edit(t, "first", 20, {Ext(kCtrlIns), kEnter}), "first");
  EXPECT_EQ(t.program.keys.clipboard, "first");
  // The empty second field takes "first" from the clipboard. The cursor stays in front of it, so
  // "!" lands at the start.
  EXPECT_EQ(Edit(t, "", 20, {Shifted(kIns), Char('!'), kEnter}), "!first");
}

// The cells of row 5 from column 10 as attribute pairs, background first.
std::string FieldAttrs(const TestProgram& t, int cells) { return t.machine.AttrRow(5).substr(9 * 2, cells * 2); }

TEST(EditFieldTest, DrawsSelectionMarkerAndCursor) {
  TestProgram t;
  std::string text = "matti";
  t.program.video.SetCursor(5, 10);
  // With no key queued the field is drawn once and then abandoned, which leaves its opening look
  // for the checks.
  EXPECT_THROW(GetString(t.program, text, 8), ScriptEnded);  // waiting for the first key

  // Eight cells of text and blanks, then the marker "<" in the cell just past the width.
  EXPECT_EQ(t.machine.Row(5).substr(9, 9), "matti   <");
  // The selection colour covers the five letters only, not the three blanks behind them; the last
  // pair is the marker.
  EXPECT_EQ(FieldAttrs(t, 9), "1f1f1f1f1f0f0f0f5e");
  // Column 10 plus five letters: the cursor stands just behind the text.
  EXPECT_EQ(t.program.video.cursor().col, 15);
  EXPECT_TRUE(t.program.video.cursor().visible);
  EXPECT_EQ(t.program.errors.currentLocation, "GetString Sub");
}

TEST(EditFieldTest, ShiftSelectionIsDrawnWhereItIs) {
  TestProgram t;
  std::string text = "abcdef";
  Script(t.machine, {Ext(kEnd), Shifted(kLeft), Shifted(kLeft)});
  t.program.video.SetCursor(5, 10);
  EXPECT_THROW(GetString(t.program, text, 6), ScriptEnded);
  // Only "e" and "f" are marked. The cursor has moved back with the selection to "e", in column 10
  // + 4 = 14.
  EXPECT_EQ(FieldAttrs(t, 7), "0f0f0f0f1f1f5e");
  EXPECT_EQ(t.program.video.cursor().col, 14);
}

TEST(EditFieldTest, FinishedFieldHidesMarkerAndCursor) {
  TestProgram t;
  EXPECT_EQ(Edit(t, "matti", 8, {Ext(kLeft), kEnter}), "matti");
  // Enter replaces the marker by a blank with an attribute of its own, 77, and the letters go back
  // to the normal colour.
  EXPECT_EQ(t.machine.Row(5).substr(9, 9), "matti    ");
  EXPECT_EQ(FieldAttrs(t, 9), "0f0f0f0f0f0f0f0f77");
  EXPECT_FALSE(t.program.video.cursor().visible);
}

TEST(NameCaseTest, Examples) {
  // A capital starts the name and follows a blank, hyphen, comma or full stop; other letters
  // become small. A blank is added after a comma or full stop only when a letter follows directly,
  // so "virtanen, matti" gets no second one and "virtanen." none at the end. Double blanks inside
  // stay, while leading blanks and trailing 0 characters go.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"matti-pekka virtanen", "Matti-Pekka Virtanen"},
      {"virtanen,matti", "Virtanen, Matti"},
      {"j.doe", "J. Doe"},
      {"VIRTANEN,MATTI", "Virtanen, Matti"},
      {"m.virtanen", "M. Virtanen"},
      {"matti  virtanen", "Matti  Virtanen"},
      {"virtanen, matti", "Virtanen, Matti"},
      {"  äijä öljynen\0\0"_cp, "Äijä Öljynen"_cp},
      {"virtanen.", "Virtanen."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NameCase(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tiklari
