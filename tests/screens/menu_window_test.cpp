// The menu window: which keys choose what, how items are numbered and
// highlighted, the help line on row 25, and what the call leaves behind.
#include "ui/screens/menu_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/program_exit.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::TestProgram;

// Runs SelectWin with scripted keys on window texts made up here, and checks its answer, the cells
// it draws and what it changes in the texts and the program. The texts and their count n are set
// before each Select, by FillMenu or by hand, because the call rewrites the texts it is given.
// Select is for menus that finish with an answer or an exception of their own; SelectUntilWaiting
// is for looking at a menu that is still open.
const RawKey kUp = Extended(scan::kUp), kDown = Extended(scan::kDown), kEnter = "\r", kEsc = "\x1b";

class MenuWindowTest : public ::testing::Test {
 protected:
  MenuWindowTest() { DrawBaseScreen(p, kDarkGrey); }

  // Title, a prompt, an empty slot, the items, an empty slot, a closing line.
  // Items past 9 get no number, so their placeholder prefix is blank.
  void FillMenu(int items) {
    text = {};
    text[1] = "VALIKKO";
    text[2] = "► Valitse"_cp;
    for (int k = 1; k <= items; ++k) text[3 + k] = (k < 10 ? std::to_string(k) : " ") + "  Kohta " + std::to_string(k);
    // A blank rather than an empty text, since empty slots mark where the items begin and end.
    // With 3 items the items are in 4 to 6, slot 7 is empty, this is slot 8 and n is 8.
    text[4 + items + 1] = " ";
    n = 4 + items + 1;
  }

  std::string Select(const std::vector<RawKey>& keys, WindowSpec window = {}) {
    for (const RawKey& key : keys) t.machine.Press(key);
    // Overrides any line count in the spec; window is a copy, so the caller's spec stays as it
    // was.
    window.lines = n;
    return SelectWin(p, text, window);
  }

  // Runs the menu until the keys run out; the screen then shows the menu waiting.
  void SelectUntilWaiting(const std::vector<RawKey>& keys) { EXPECT_THROW(Select(keys), ScriptEnded); }

  Cell At(int row, int col) const { return t.machine.video().At(0, row, col); }
  // The characters as raw CP437 bytes, one for each cell, so positions in the string match
  // columns.
  std::string Cells(int row, int col, int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(At(row, col + i).ch);
    return out;
  }
  // Text slot j is drawn on row winRow + j, and item k is in slot 3 + k.
  int ItemRow(int k) const { return p.win.winRow + 3 + k; }

  TestProgram t;
  Program& p = t.program;
  WindowTexts text;
  int n = 0;
};

// Each case begins on item 1. With 12 items two ups go from 1 to 12 to 11; with 4 items the digits
// 5 and 0 change nothing, so one down and Enter give 2.
TEST_F(MenuWindowTest, KeysChooseItems) {
  const struct {
    const char* what;
    int items;
    std::vector<RawKey> keys;
    std::string result;
  } cases[] = {
      {"a digit chooses without Enter", 4, {"3"}, "3"},
      {"Enter chooses the highlighted item", 4, {kDown, kDown, kEnter}, "3"},
      {"up on the first item wraps to the last", 4, {kUp, kEnter}, "4"},
      {"down on the last item wraps to the first", 4, {kUp, kDown, kEnter}, "1"},
      {"a digit above the count is ignored", 4, {"5", "0", kDown, kEnter}, "2"},
      {"a digit does not move the highlight first", 4, {kDown, "4"}, "4"},
      {"other keys are ignored", 4, {"x", Extended(scan::kLeft), "\t", kEnter}, "1"},
      {"q", 4, {kDown, "q"}, "esc"},
      {"Q", 4, {"Q"}, "esc"},
      {"Esc", 4, {kEsc}, "esc"},
      {"items past 9 only by the arrows", 12, {kUp, kUp, kEnter}, "11"},
      {"digits still choose among 12 items", 12, {"9"}, "9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled anew for each case, because the call before cut the numbers off the items.
    FillMenu(c.items);
    EXPECT_EQ(Select(c.keys), c.result);
    EXPECT_TRUE(t.machine.scriptDone());
  }
}

TEST_F(MenuWindowTest, ItemsPastNineHaveNoNumber) {
  FillMenu(12);
  SelectUntilWaiting({kUp, kUp});
  // First column of the highlight; the item's number is drawn one column further right.
  int col = p.win.winCol + 3;
  EXPECT_EQ(At(ItemRow(9), col + 1).ch, '9');
  EXPECT_EQ(At(ItemRow(10), col + 1).ch, ' ');
  EXPECT_EQ(At(ItemRow(10), col + 1).attr, MakeAttr(1, 7)) << "no number drawn";
  EXPECT_EQ(At(ItemRow(11), col).attr, MakeAttr(14, 5)) << "item 11 highlighted";
  EXPECT_EQ(At(ItemRow(11), col + 1).ch, ' ');
  ExpectScreen(t.machine, "menu_twelve_items", true);
}

TEST_F(MenuWindowTest, HighlightBarAndPosition) {
  FillMenu(3);
  SelectUntilWaiting({kDown});
  // The title gives w = 7 + 11 = 18, wider than "  1  Kohta 1  ": x = 40 - 9, y = 12 - 8 / 2.
  EXPECT_EQ(p.win.winCol, 31);
  EXPECT_EQ(p.win.winRow, 8);
  int col = p.win.winCol + 3;
  // Three cells for the number, a blank, the seven characters of "Kohta 2" and a blank make a bar
  // of 12 cells; the last three cells read here lie beyond it.
  EXPECT_EQ(Cells(ItemRow(2), col, 15), " 2  Kohta 2    ");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(At(ItemRow(2), col + i).attr, MakeAttr(14, 5));
  for (int i = 3; i < 12; ++i) EXPECT_EQ(At(ItemRow(2), col + i).attr, MakeAttr(15, 1)) << i;
  EXPECT_EQ(At(ItemRow(2), col + 12).attr, MakeAttr(1, 7)) << "the bar ends one blank after the text";
  EXPECT_EQ(At(ItemRow(1), col).attr, MakeAttr(0, 7));
  EXPECT_EQ(At(ItemRow(1), col + 4).attr, MakeAttr(1, 7));
}

TEST_F(MenuWindowTest, TheWindowsStyleAndPlace) {
  const struct {
    const char* what;
    WindowSpec window;
    int x, y;
  } cases[] = {
      {"centred, style 1", {}, 31, 8},
      {"centred, style 2", {.style = 2}, 30, 8},
      {"style 2 at column 8, row 5", {.col = 8, .row = 5, .style = 2}, 8, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the window of the case before, whose tab could otherwise be taken for this one's.
    DrawBaseScreen(p, kDarkGrey);
    FillMenu(3);
    Select({kEnter}, c.window);
    EXPECT_EQ(p.win.winCol, c.x);
    EXPECT_EQ(p.win.winRow, c.y);
    // The tab is known by two cells on the row above the window: the colours left of the corner
    // and the half block over it.
    bool tab = At(c.y - 1, c.x - 1).attr == MakeAttr(8, 1) && At(c.y - 1, c.x).ch == 223;
    EXPECT_EQ(tab, c.window.style == 1) << "style 1 has the tab, style 2 none";
  }
}

TEST_F(MenuWindowTest, HelpLineOnRow25) {
  FillMenu(3);
  p.win.winHelp[1] = "Ensimmäinen"_cp;
  p.win.winHelp[2] = "   ";
  p.win.winHelp[3] = "Kolmas";
  SelectUntilWaiting({});
  // One blank, 11 letters and 68 blanks fill the 80 columns.
  EXPECT_EQ(t.machine.Row(25), " Ensimmäinen" + std::string(68, ' '));

  // Help slot 2 still holds the three blanks set above, so moving to item 2 selects a help line
  // with nothing to read; slot 1 is filled again because a call can empty it.
  FillMenu(3);
  p.win.winHelp[1] = "Ensimmäinen"_cp;
  SelectUntilWaiting({kDown});
  EXPECT_EQ(t.machine.Row(25), " ···" + std::string(76, ' ')) << "a blank help line shows the dots";
  EXPECT_EQ(p.win.winHelp[2], "   ");
}

TEST_F(MenuWindowTest, Row25UntouchedWithoutHelpLines) {
  std::string bar = "Oma rivi";
  StatusLine(p, 25, kYellow, kGreen, bar, StatusMark::kPlain);
  std::string before = t.machine.AttrRow(25) + t.machine.Row(25);
  FillMenu(3);
  // The highlight is moved as well, since that is when a help line would be redrawn.
  SelectUntilWaiting({kDown});
  EXPECT_EQ(t.machine.AttrRow(25) + t.machine.Row(25), before);
}

TEST_F(MenuWindowTest, WhatTheCallLeavesBehind) {
  // Leaves slots 4 and 9 empty, so the items are the texts in 5 to 8 and slot 3 counts as free
  // text.
  text = {};
  text[1] = "PÄÄVALIKKO "_cp;
  text[2] = "► Valitse"_cp;
  text[3] = "  ja paina Enter";
  text[5] = "1  Opiskele kymmensormijärjestelmää"_cp;
  text[6] = "2  Pelaa";
  text[7] = "3  Harjoittele   ";
  text[8] = "4    Lopeta ohjelma";
  text[10] = " ";
  n = 10;
  p.win.winHelp[1] = "eka";
  p.win.winHelp[2] = "toka";
  EXPECT_EQ(Select({"3"}), "3");
  // The first two characters of an item are cut, the number and one blank: "4    Lopeta ohjelma"
  // keeps three of its four blanks.
  EXPECT_EQ(text[5], " Opiskele kymmensormijärjestelmää"_cp.str());
  EXPECT_EQ(text[7], " Harjoittele") << "trailing blanks removed";
  EXPECT_EQ(text[8], "   Lopeta ohjelma");
  EXPECT_EQ(text[1], "PÄÄVALIKKO"_cp.str());
  EXPECT_EQ(text[3], "  ja paina Enter") << "free text untouched";
  EXPECT_EQ(p.win.winHelp[1], "");
  EXPECT_EQ(p.win.winHelp[2], "toka");
  EXPECT_EQ(p.errors.currentLocation, "SelectWin sub");
  EXPECT_FALSE(t.machine.video().cursor().visible);
}

TEST_F(MenuWindowTest, QuickExit) {
  p.settings.colourMap[7] = 2;
  p.settings.colourMap[0] = 4;
  FillMenu(3);
  // Caught by hand so that the exit status can be checked; a menu that returns is reported as a
  // failure.
  try {
    Select({kDown, "!"});
    ADD_FAILURE() << "the menu returned";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_EQ(t.machine.consoleLines(), std::vector<std::string>{"Quick Exit to DOS"});
  EXPECT_EQ(t.machine.Row(1), "Quick Exit to DOS" + std::string(63, ' '));
  EXPECT_EQ(At(1, 1).attr, MakeAttr(2, 4)) << "mapped colours 7 on 0";
  // The last cell of the screen has the mapped colours too, not just the row with the message.
  EXPECT_EQ(At(25, 80).attr, MakeAttr(2, 4));
}

TEST_F(MenuWindowTest, MalformedWindowTextIsError205) {
  const struct {
    const char* what;
    int emptySlot1, emptySlot2;  // 0: none
  } cases[] = {
      {"no empty slot at all", 0, 0},
      {"no empty slot after the items", 3, 0},
      {"no item between the empty slots", 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fills all 24 slots again, which undoes the slots cleared by the case before and leaves no
    // empty text beyond n that could pass for the end of the items.
    for (int k = 1; k <= 24; ++k) text[k] = "x";
    if (c.emptySlot1) text[c.emptySlot1].clear();
    if (c.emptySlot2) text[c.emptySlot2].clear();
    n = 5;
    try {
      Select({kEnter});
      ADD_FAILURE() << "no error";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number(), err::kCommandError);
    }
    // The location is already set when the error is raised, so an error handler can tell where it
    // happened.
    EXPECT_EQ(p.errors.currentLocation, "SelectWin sub");
  }
}

}  // namespace
}  // namespace tiklari
