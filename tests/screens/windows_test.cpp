// The base screen, the status bars and the framed window: where a window
// lands, how wide it is, what each style draws and how its shadow falls.
#include "ui/screens/windows.h"

#include <gtest/gtest.h>

#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "support/test_program.h"
#include "text/trim_and_pad.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::TestProgram;

// Each case draws a screen and has it stored on page 3, fills the texts, opens a window and then
// reads single cells of page 0 or compares the whole screen with a stored one. The place and the
// texts are shared state that a call changes: x and y come back as the place where the window was
// drawn, and some styles write a trimmed title back into text[1]. A case that opens a second
// window therefore sets the position, and where it matters the texts, again first. Most expected
// cells follow from x, y, the text width w and the line count n: the body covers columns x to
// x+w+3 and ends at row y+n+1.
class WindowsTest : public ::testing::Test {
 protected:
  Program& p = t.program;

  Cell At(int row, int col) const { return t.machine.video().At(0, row, col); }

  // A screen of letters with some block characters among them, stored as the
  // background: shows what a see-through shadow lets through.
  void DrawLetterScreen() {
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col) {
        // Every seventh column holds one of the codes 219 to 223, chosen by the row, so row 16,
        // column 28 gets 219 + 1 = 220. The letters shift by one per row and column, so a
        // character taken from a neighbouring cell shows up as wrong.
        uint8_t ch = col % 7 == 0 ? static_cast<uint8_t>(219 + row % 5) : static_cast<uint8_t>('a' + (row + col) % 26);
        p.video.Put(row, col, ch, MakeAttr(7, 0));
      }
    // Page 3 is what the shadows and CloseWindows are compared with, so the copy has to be made
    // before a window is drawn.
    p.video.CopyPage(0, 3);
  }

  // A title with blanks around it, a ► line, a separator and a long line.
  void FillSample() {
    text[1] = "  OTSIKKO  ";
    text[2] = "► Rivi yksi"_cp;
    text[3] = "";
    // These 32 characters are the longest line and set w in the cases that use the sample.
    text[4] = "Toinen rivi on pidempi kuin muut";
  }

  // Opens the window of n lines at x, y and keeps where it was drawn in x, y.
  void Open(int style, Colour titleBg = kBlue) {
    const WindowPlace place = OpenWindow(p, text, {.lines = n, .col = x, .row = y, .titleBg = titleBg, .style = style});
    x = place.col;
    y = place.row;
  }

  TestProgram t;
  WindowTexts text;
  // n counts the title too, so 4 means text[1] to text[4]. A position of 1, 1 asks for the style's
  // own placing.
  int n = 4, x = 1, y = 1;
};

TEST_F(WindowsTest, StatusLineFillsTheWholeRow) {
  PromptBar(p, "");
  EXPECT_EQ(t.machine.Row(25), " ···" + std::string(76, ' '));
  // Each cell is a hex pair, background first: 5e is colour 14 on 5. The 2 + 78 cells make up the
  // full row of 80.
  EXPECT_EQ(t.machine.AttrRow(25), "5e5e" + Repeat("1f", 78));

  std::string prompt = "► Paina Enter jatkaaksesi"_cp;
  PromptBar(p, prompt);
  EXPECT_EQ(At(25, 1).attr, MakeAttr(14, 5));
  EXPECT_EQ(At(25, 2).ch, 16);
  EXPECT_EQ(At(25, 2).attr, MakeAttr(14, 5));
  EXPECT_EQ(At(25, 3).attr, MakeAttr(15, 1));
  EXPECT_EQ(At(25, 80).attr, MakeAttr(15, 1));

  std::string longText(100, 'x');
  StatusLine(p, 1, kWhite, kBlue, longText, StatusMark::kPlain);
  EXPECT_EQ(t.machine.Row(1), "  " + std::string(78, 'x')) << "cut at column 80";
  EXPECT_EQ(longText.size(), 100u) << "the text itself is left alone";
  std::string title = "Tiklari";
  StatusLine(p, 1, kWhite, kBlue, title, StatusMark::kPlain);
  // The row still holds the x's of the call before, so the 71 blanks show that a short text clears
  // the rest of it.
  EXPECT_EQ(t.machine.Row(1), "  Tiklari" + std::string(71, ' '));
  EXPECT_EQ(t.machine.AttrRow(1), Repeat("1f", 80));
}

TEST_F(WindowsTest, BaseScreenIsStoredAsTheBackground) {
  DrawBaseScreen(p, kDarkGrey);
  ExpectScreen(t.machine, "base_screen", true);
  EXPECT_EQ(t.machine.video().page(3), t.machine.video().page(0));
  EXPECT_EQ(t.machine.Row(1).substr(0, 13), "  Tiklari 3.2");
}

TEST_F(WindowsTest, CloseWindowsBringsBackTheBackground) {
  DrawBaseScreen(p, kDarkGrey);
  FillSample();
  Open(1);
  n = 4;
  // Open left the first window's place here; without the reset it would be passed on as a given
  // position.
  x = y = 1;
  Open(5);
  // Two windows are open by now, and this one call has to remove both.
  CloseWindows(p);
  EXPECT_EQ(t.machine.video().page(0), t.machine.video().page(3));
  EXPECT_EQ(t.machine.video().drawingPage(), 0);
}

struct PlaceCase {
  const char* what;
  int style;
  std::vector<std::string> lines;  // slots 2..n
  int xIn, yIn;
  int x, y, w;
};

TEST_F(WindowsTest, WindowPositionAndWidth) {
  // Centring is x = centre - w / 2 and y = 12 - n / 2 in whole numbers. Style 1 with w = 13 gives
  // 40 - 6 = 34, and n = 2 gives row 11; with five lines it is 12 - 2 = 10. "AB" with 8 added
  // gives style 3 its width of 10.
  const PlaceCase cases[] = {
      {"style 1 centres on column 40", 1, {"x"}, 1, 1, 34, 11, 13},
      {"style 2 centres on column 39", 2, {"x"}, 0, -3, 33, 11, 13},
      {"style 3 takes title + 8", 3, {"x"}, 1, 1, 35, 11, 10},
      {"style 4 adds one", 4, {"x"}, 1, 1, 34, 11, 11},
      {"style 5 always at 3,3", 5, {"x"}, 20, 20, 3, 3, 11},
      {"an unknown style is style 1", 9, {"x"}, 1, 1, 34, 11, 13},
      {"a given position is kept", 1, {"x"}, 10, 6, 10, 6, 13},
      {"a long line widens the window", 1, {std::string(30, 'y')}, 1, 1, 25, 11, 30},
      {"five lines", 3, {"a", "", "b", "c"}, 1, 1, 35, 10, 10},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    DrawBaseScreen(p, kDarkGrey);
    text = {};
    text[1] = "AB";
    // Slot 1 is the title, so the case's lines start at slot 2 and n is one more than their count.
    for (size_t i = 0; i < c.lines.size(); ++i) text[i + 2] = c.lines[i];
    n = static_cast<int>(c.lines.size()) + 1;
    x = c.xIn;
    y = c.yIn;
    Open(c.style);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    // The first line is window body from x to x+w+3 and nothing more.
    for (int col = c.x; col <= c.x + c.w + 3; ++col) EXPECT_EQ(AttrBg(At(c.y + 2, col).attr), 7) << col;
    // The cells just outside both edges must not have the body's background, which pins the width
    // exactly; a window too wide would pass the loop above.
    EXPECT_NE(AttrBg(At(c.y + 2, c.x - 1).attr), 7);
    EXPECT_NE(AttrBg(At(c.y + 2, c.x + c.w + 4).attr), 7);
    EXPECT_EQ(AttrBg(At(c.y + n + 1, c.x).attr), 7) << "bottom row y+n+1";
    EXPECT_NE(AttrBg(At(c.y + n + 2, c.x + 1).attr), 7);
  }
}

TEST_F(WindowsTest, TitleColourAndTheTitleStoredBack) {
  const struct {
    int style;
    Colour titleBg;
    const char* title;
  } cases[] = {
      {1, kBlue, "OTSIKKO"}, {2, kMagenta, "OTSIKKO"}, {3, kBlue, "  OTSIKKO  "}, {4, kGreen, "  OTSIKKO  "},
      {5, kMagenta, "  OTSIKKO  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    DrawBaseScreen(p, kDarkGrey);
    // The texts are filled anew for each case because styles 1 and 2 store the trimmed title;
    // style 3 would otherwise start without the blanks it is expected to keep.
    FillSample();
    x = y = 1;
    Open(c.style, c.titleBg);
    EXPECT_EQ(text[1], c.title);
    // Styles 1 and 2 draw a title bar in the colour, the others a box header
    // whose half blocks (▀) after the title take it.
    if (c.style <= 2) {
      EXPECT_EQ(AttrBg(At(y, x).attr), c.titleBg);
    } else {
      // The search stops at kCols if there is no half block, and the message then names that
      // column.
      int col = x + 3;
      while (col < kCols && At(y + 1, col).ch != 223) ++col;
      EXPECT_EQ(AttrFg(At(y + 1, col).attr), c.titleBg) << "column " << col;
    }
  }
}

TEST_F(WindowsTest, StyleOneWithTabAndSolidShadow) {
  DrawBaseScreen(p, kDarkGrey);
  FillSample();
  Open(1);
  // w = 32 (the long line), so x = 40 - 16 and y = 12 - 2.
  ASSERT_EQ(x, 24);
  ASSERT_EQ(y, 10);
  EXPECT_EQ(At(9, 23).ch, 219);
  EXPECT_EQ(At(9, 35).ch, 219) << "the tab is title length + 6 wide";
  EXPECT_EQ(At(9, 34).ch, 223);
  EXPECT_EQ(At(9, 23).attr, MakeAttr(8, 1));
  // 0.3 * 32 = 9.6 is cut to 9, so the dots take columns 24 to 32 and column 33 is blank. The
  // separator is text[3], drawn on row y + 3 = 13.
  EXPECT_EQ(At(13, 24 + 8).ch, 250) << "0.3 * w = 9 dots";
  EXPECT_EQ(At(13, 24 + 9).ch, ' ');
  EXPECT_EQ(At(12, 26).attr, MakeAttr(8, 7)) << "the ► marker is dark grey";
  EXPECT_EQ(At(12, 28).attr, MakeAttr(1, 7));
  // Solid shadow: one column at x+w+4 = 60 and one row below.
  EXPECT_EQ(At(10, 60).ch, 223);
  for (int row = 11; row <= 15; ++row) EXPECT_EQ(At(row, 60).ch, 255) << row;
  EXPECT_EQ(At(16, 24).attr, MakeAttr(8, 1)) << "the bottom shadow starts at x+1";
  EXPECT_EQ(At(16, 25).ch, 220);
  EXPECT_EQ(At(16, 60).ch, 220);
  EXPECT_EQ(At(16, 61).ch, 219);
  EXPECT_EQ(At(16, 60).attr, MakeAttr(8, 0));
  ExpectScreen(t.machine, "window_style1", true);
}

TEST_F(WindowsTest, StylesTwoToFive) {
  for (int style = 2; style <= 5; ++style) {
    SCOPED_TRACE(style);
    DrawBaseScreen(p, kDarkGrey);
    FillSample();
    x = y = 1;
    // Set on every pass, so that the offer of help made for style 2 does not carry over to styles
    // 3 to 5.
    p.win.helpOffered = style == 2;
    Open(style);
    ExpectScreen(t.machine, "window_style" + std::to_string(style), true);
  }
}

TEST_F(WindowsTest, SeeThroughShadowShowsTheCharactersBeneath) {
  DrawLetterScreen();
  FillSample();
  Open(2);
  // w = 32, x = 39 - 16 = 23: the shadow columns are 59 and 60, the row 16.
  ASSERT_EQ(x, 23);
  Cell beneath = t.machine.video().At(3, 12, 59);
  EXPECT_EQ(At(12, 59).ch, beneath.ch);
  EXPECT_EQ(At(12, 59).attr, MakeAttr(8, 0));
  EXPECT_EQ(At(12, 61).attr, MakeAttr(7, 0));
  EXPECT_EQ(At(16, 24).attr, MakeAttr(7, 0)) << "the bottom shadow starts at x+2";
  EXPECT_EQ(At(16, 25).attr, MakeAttr(8, 0));
  // Column 28 is a multiple of 7, so DrawLetterScreen put a block there and not a letter.
  EXPECT_EQ(At(16, 28).ch, 219 + 16 % 5) << "a block character beneath is kept";
  EXPECT_EQ(At(16, 28).attr, MakeAttr(0, 0)) << "but drawn black on black";
  ExpectScreen(t.machine, "window_see_through", true);
}

TEST_F(WindowsTest, ShadowStyleAllGivesStyleOneTheSeeThroughShadow) {
  p.settings.shadowStyleAll = true;
  DrawLetterScreen();
  FillSample();
  Open(1);
  // The side shadow starts one row below the top of the window, so on row 10 column 60 still has
  // the background's character, where the solid shadow has a half block.
  EXPECT_EQ(At(10, 60).ch, t.machine.video().At(3, 10, 60).ch) << "no solid corner";
  EXPECT_EQ(At(11, 61).attr, MakeAttr(8, 0)) << "two columns";
  ExpectScreen(t.machine, "window_varjo1", true);
}

TEST_F(WindowsTest, ShadowBlankShowsBlanks) {
  p.settings.shadowBlank = true;
  DrawLetterScreen();
  FillSample();
  Open(4);
  // w = 33, x = 39 - 16 = 23: shadow columns 60 and 61.
  ASSERT_EQ(x, 23);
  for (int row = 11; row <= 15; ++row) {
    EXPECT_EQ(At(row, 60).ch, ' ');
    EXPECT_EQ(At(row, 61).ch, ' ');
  }
  EXPECT_EQ(At(16, 61).ch, ' ');
  // Column 62 is the first one past the shadow and keeps its character.
  EXPECT_EQ(At(16, 62).ch, t.machine.video().At(3, 16, 62).ch);
}

TEST_F(WindowsTest, ShadowsAreCutAtTheScreenEdge) {
  DrawLetterScreen();
  FillSample();
  // A see-through shadow reaching past column 80: w = 32, x + w + 4 = 80.
  x = 44;
  y = 4;
  // The shadow's second column would be 81; it is dropped without an error while column 80 is
  // still drawn.
  Open(2);
  EXPECT_EQ(At(6, 80).attr, MakeAttr(8, 0));
  EXPECT_EQ(At(10, 80).attr, MakeAttr(8, 0)) << "bottom row y+n+2";
  // A solid shadow whose bottom row would be row 26.
  FillSample();
  n = 4;
  x = 2;
  y = 20;
  // The body ends on row 20 + 4 + 1 = 25 and just fits; only the shadow's row is lost. Its column
  // is 2 + 32 + 4 = 38.
  Open(3);
  for (int row = 21; row <= 25; ++row) EXPECT_EQ(At(row, 38).ch, 255) << row;
  ExpectScreen(t.machine, "window_shadow_edge", true);
}

TEST_F(WindowsTest, CellsOffTheScreenFailWithError5) {
  DrawBaseScreen(p, kDarkGrey);
  // Unlike a shadow that merely runs over the edge, these cells raise the error. In the second
  // case w is 10, so the body ends at column 80 and the shadow would start at 67 + 10 + 4 = 81; in
  // the third the body's own last row is 21 + 4 + 1 = 26.
  const struct {
    const char* what;
    int style, n, x, y;
  } cases[] = {
      {"24 lines put the tab row on row 0", 1, 24, 1, 1},
      {"a solid shadow must start on the screen", 3, 2, 67, 5},
      {"the bottom row on row 26", 2, 4, 2, 21},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    text = {};
    text[1] = "AB";
    for (int k = 2; k <= c.n; ++k) text[k] = "x";
    n = c.n;
    x = c.x;
    y = c.y;
    Page before = t.machine.video().page(0);
    // Caught by hand because the error's number is checked as well as its type; the line after
    // Open is reached only if nothing was thrown.
    try {
      Open(c.style);
      ADD_FAILURE() << "no error";
    } catch (const DosError& e) {
      EXPECT_EQ(e.number(), dos::kIllegalFunctionCall);
    }
    EXPECT_EQ(t.machine.video().drawingPage(), 0);
    EXPECT_EQ(t.machine.video().page(0), before) << "nothing half-drawn shows";
  }
}

TEST_F(WindowsTest, DisplayCheckPassesOnFourPages) {
  CheckDisplay(p);
  EXPECT_TRUE(t.machine.consoleLines().empty());
}

TEST_F(WindowsTest, VgaPaletteOnlyForDisplayTypesOneAndThree) {
  for (int type : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(type);
    // A new program for each type, so that registers and the location set for type 1 cannot be
    // seen when type 2 is checked.
    TestProgram fresh;
    fresh.program.settings.displayType = type;
    SetVgaPalette(fresh.program);
    Video& v = fresh.program.video;
    bool vga = type == 1 || type == 3;
    // 56, 1 and 5 are the usual text-mode defaults of these registers, expected for the types that
    // get no VGA palette.
    EXPECT_EQ(v.paletteRegister(8), vga ? 0x18 : 56);
    EXPECT_EQ(v.paletteRegister(1), vga ? 0x21 : 1);
    EXPECT_EQ(v.paletteRegister(5), vga ? 0x0C : 5);
    EXPECT_EQ(fresh.program.errors.currentLocation, vga ? "VGA-palette" : "");
  }
}

}  // namespace
}  // namespace tiklari
