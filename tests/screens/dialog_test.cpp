// The message dialog and the scrolling list.
#include "ui/screens/dialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cp437_literal.h"
#include "support/test_program.h"
#include "ui/screens/scroll_list.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::TestProgram;

// Drives Dialog and ScrollList on a scripted machine and compares the cells they leave on video
// page 0. Queued key presses stand for the user, and ScriptEnded is thrown when the code waits for
// a key the queue lacks, which lets a test look at a box that is still open. Dialog is tested
// through the text array and the line count it extends, ScrollList through one command per call.
// Between those calls the selection and the first shown line stay in p.win, so the order of
// commands within a test matters.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    DrawBaseScreen(p, kDarkGrey);
    text[1] = "VIESTI";
    text[2] = "Ensimmäinen rivi"_cp;
    text[3] = "Toinen";
  }

  TestProgram t;
  Program& p = t.program;
  WindowTexts text;
  int n = 3;
};

TEST_F(DialogTest, ShowsTheTextWithAnEnterPrompt) {
  EXPECT_THROW(Dialog(p, text, n), ScriptEnded);
  // Dialog adds a blank line and the prompt to the caller's array and raises n from 3 to 5 to
  // match.
  EXPECT_EQ(n, 5);
  EXPECT_EQ(text[4], "");
  EXPECT_EQ(text[5], "► Paina Enter jatkaaksesi"_cp.str());
  // Style 4: w = 25 + 1 for the prompt, x = 39 - 13, y = 12 - 2.
  EXPECT_EQ(p.win.winCol, 26);
  EXPECT_EQ(p.win.winRow, 10);
  EXPECT_EQ(p.errors.currentLocation, "Dialog sub");
  ExpectScreen(t.machine, "dialog", true);
}

TEST_F(DialogTest, EnterOrEscRestoresTheScreen) {
  for (RawKey closing : {"\r", "\x1b"}) {
    SCOPED_TRACE(closing == "\r" ? "Enter" : "Esc");
    Page before = t.machine.video().page(0);
    // Neither the letter nor the arrow key may close the box. scriptDone below proves that the
    // wait went on until the third key.
    t.machine.Press("x").PressExtended(scan::kDown).Press(closing);
    // Without this reset the second round would start from the 5 lines left by the first.
    n = 3;
    Dialog(p, text, n);
    EXPECT_TRUE(t.machine.scriptDone());
    for (int row = 1; row <= 24; ++row)
      for (int col = 1; col <= 80; ++col)
        ASSERT_EQ(t.machine.video().At(0, row, col), before[(row - 1) * 80 + col - 1]) << row << "," << col;
    // Row 25 is left out of the comparison above because closing the box blanks the prompt line
    // there instead of restoring it.
    EXPECT_EQ(t.machine.Row(25), std::string(80, ' '));
    EXPECT_EQ(t.machine.video().At(0, 25, 2).attr, MakeAttr(14, 5)) << "the marker cell of a blank prompt";
  }
}

constexpr ListEnds kStop = ListEnds::kStop, kWrap = ListEnds::kWrap;

// A list of 30 items in lines 1-30, with blank lines around them.
class ScrollListTest : public ::testing::Test {
 protected:
  ScrollListTest() {
    // The blank line at index 0 makes the index of each item equal to its number, so a returned
    // selection of 17 means "Kohta 17".
    lines.push_back("");
    for (int k = 1; k <= 30; ++k) lines.push_back(" Kohta " + std::to_string(k));
    lines.push_back("   ");
    lines.push_back(std::string(3, '\0'));
    styles.assign(lines.size(), 1);
  }

  // Runs one command on the rectangle of rows 5-20, columns 17-66.
  int Run(const std::string& command, ListEnds ends = ListEnds::kStop) {
    return ScrollList(p, kArea, lines, styles, command, ends);
  }
  // Both ends are inclusive: 16 rows of 50 columns. The 15 and 50 in the checks below come from
  // this size.
  static constexpr ListArea kArea{.top = 5, .left = 17, .bottom = 20, .right = 66};

  std::string Shown(int row) const { return t.machine.Row(row).substr(16, 50); }
  uint8_t AttrAt(int row) const { return t.machine.video().At(0, row, 17).attr; }
  std::string Line(int k) const {
    std::string line = " Kohta " + std::to_string(k);
    return line + std::string(50 - line.size(), ' ');
  }

  TestProgram t;
  Program& p = t.program;
  std::vector<std::string> lines;
  std::vector<int> styles;
};

TEST_F(ScrollListTest, CommandsMoveAndScroll) {
  // Each step starts from the state the previous one left. A page is 16 lines: pgdown from 1 gives
  // 17, and the top moves just far enough to show it, 17 - 15 = 2. Pgup from 30 gives 14, which
  // becomes the top line itself.
  const struct {
    std::string command;
    ListEnds ends;
    int sel, top;
  } steps[] = {
      {"home", kStop, 1, 1},    {"up", kStop, 1, 1},     {"up", kWrap, 30, 15},  {"down", kWrap, 1, 1},
      {"pgdown", kWrap, 17, 2}, {"pgup", kStop, 1, 1},   {"END", kStop, 30, 15}, {"down", kStop, 30, 15},
      {"pgdown", kWrap, 1, 1},  {"redraw", kStop, 1, 1}, {"end", kStop, 30, 15}, {"pgup", kStop, 14, 14},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.command + (s.ends == kWrap ? " wrapping" : " stopping"));
    EXPECT_EQ(Run(s.command, s.ends), s.sel);
    EXPECT_EQ(p.win.listSel, s.sel);
    EXPECT_EQ(p.win.listTop, s.top);
    EXPECT_EQ(Shown(5), Line(s.top));
    EXPECT_EQ(Shown(20), Line(s.top + 15));
    EXPECT_EQ(AttrAt(5 + s.sel - s.top), MakeAttr(7, 1)) << "the selected item";
  }
}

TEST_F(ScrollListTest, EndShowsTheLastSixteen) {
  EXPECT_EQ(Run("End"), 30) << "a command in either case";
  for (int row = 5; row <= 20; ++row) {
    EXPECT_EQ(Shown(row), Line(row + 10));
    EXPECT_EQ(AttrAt(row), row == 20 ? MakeAttr(7, 1) : MakeAttr(1, 7)) << row;
  }
  EXPECT_EQ(t.machine.video().At(0, 21, 17).attr, MakeAttr(7, 0)) << "nothing below the rectangle";
}

// Indexes 2 to 5 form the list. The blank line at 4 lies between items and can be selected, as the
// last step shows; those at 0, 1, 6 and 7 cannot.
TEST_F(ScrollListTest, BlankLinesAroundAreNeverItems) {
  lines = {"", "  ", "a", "b", "", "c", " ", std::string(2, '\0')};
  styles = {0, 0, 1, 1, 0, 1, 0, 0};
  const struct {
    std::string command;
    ListEnds ends;
    int sel;
  } steps[] = {{"home", kStop, 2}, {"up", kStop, 2}, {"up", kWrap, 5}, {"down", kStop, 5},
               {"down", kWrap, 2}, {"end", kStop, 5}, {"up", kStop, 4}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.command);
    EXPECT_EQ(Run(s.command, s.ends), s.sel);
  }
  // Four item rows only: the list is shorter than the rectangle.
  EXPECT_EQ(p.win.listTop, 2);
  EXPECT_EQ(Shown(5), "a" + std::string(49, ' '));
  EXPECT_EQ(AttrAt(5), MakeAttr(1, 7));
  EXPECT_EQ(AttrAt(7), MakeAttr(1, 7)) << "the selected plain line";
  EXPECT_EQ(AttrAt(8), MakeAttr(1, 7));
  EXPECT_EQ(t.machine.Row(9).substr(16, 50), std::string(50, ' '));
  EXPECT_EQ(AttrAt(9), MakeAttr(7, 0)) << "row 5 of the rectangle is not drawn";
}

TEST_F(ScrollListTest, ColoursOfPlainLines) {
  lines = {"x", "y", "z"};
  styles = {0, 1, 0};
  Run("home");
  EXPECT_EQ(AttrAt(5), MakeAttr(1, 7)) << "selected plain line";
  EXPECT_EQ(AttrAt(6), MakeAttr(1, 7)) << "item line";
  EXPECT_EQ(Shown(7)[0], 'z');
  EXPECT_EQ(AttrAt(7), MakeAttr(7, 0)) << "plain line";
  Run("down");
  EXPECT_EQ(AttrAt(6), MakeAttr(7, 1)) << "selected item line";
  EXPECT_EQ(AttrAt(5), MakeAttr(7, 0));
}

TEST_F(ScrollListTest, ShownLinesAreCutToTheWidth) {
  lines[1] = std::string(60, 'x');
  Run("home");
  // The cut is made in the caller's own vector, not just on the screen: 60 characters go in and 50
  // remain.
  EXPECT_EQ(lines[1], std::string(50, 'x'));
  EXPECT_EQ(t.machine.video().At(0, 5, 67).ch, ' ');
}

TEST_F(ScrollListTest, AllBlankListSelectsNothing) {
  lines = {"", "  "};
  Page before = t.machine.video().page(0);
  // With nothing to select the result is -1, which a caller must not use as an index, and the page
  // stays untouched.
  EXPECT_EQ(Run("home"), -1);
  EXPECT_EQ(t.machine.video().page(0), before);
}

}  // namespace
}  // namespace tiklari
