#include "platform/terminal_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tiklari {
namespace {

// Readable stand-ins for the terminal's sequences.
CursorSequences Moves() {
  return {
      [](int row, int col) { return "<" + std::to_string(row) + "," + std::to_string(col) + ">"; },
      [](int col) { return "<c" + std::to_string(col) + ">"; },
      [](int row) { return "<r" + std::to_string(row) + ">"; },
      [](int n) { return "<" + std::to_string(n) + "r>"; },
      [](int n) { return "<" + std::to_string(n) + "l>"; },
      [](int n) { return "<" + std::to_string(n) + "u>"; },
      [](int n) { return "<" + std::to_string(n) + "d>"; },
      "\b",
      "<u>",
      "\n",
      "\r",
  };
}

TerminalSequences Sequences(CursorSequences moves = Moves()) {
  return {
      std::move(moves),
      [](int colour) { return "<f" + std::to_string(colour) + ">"; },
      [](int colour) { return "<b" + std::to_string(colour) + ">"; },
      [](int fg, int bg) { return "<" + std::to_string(fg) + "/" + std::to_string(bg) + ">"; },
      "<off>",
      "<blink>",
      "<clear>",
      "{",
      "}",
  };
}

TerminalFrame Frame() { return TerminalFrame(Sequences()); }

struct Put {
  int row, col, fg, bg;
  bool blink = false;
  const char* glyph = "x";
};

void PutAll(TerminalFrame& frame, const std::vector<Put>& puts) {
  for (const Put& p : puts) frame.Put(p.row, p.col, p.fg, p.bg, p.blink, p.glyph);
}

// A frame on a cleared terminal of 25 x 80, white on black, the cursor at
// the top left.
TerminalFrame Cleared() {
  TerminalFrame frame = Frame();
  frame.ClearScreen(25, 80, 7, 0);
  frame.Take();
  return frame;
}

TEST(TerminalFrameTest, SendsEachColourOnceWithAllItsCells) {
  struct Case {
    const char* what;
    std::vector<Put> puts;
    const char* expected;
  };
  const Case cases[] = {
      {"a run of one colour: one colour, one place", {{3, 8, 231, 19}, {3, 9, 231, 19}}, "<231/19><3,8>xx"},
      {"a gap: the cursor moves over it, nothing is sent again", {{14, 26, 16, 248}, {14, 30, 16, 248}},
       "<16/248><14,26>x<3r>x"},
      {"back along the row: the shortest move", {{14, 26, 16, 248}, {14, 20, 16, 248}, {14, 19, 16, 248}},
       "<16/248><14,26>x<7l>x\b\bx"},
      {"the colours in use first; to the row's first column a carriage return", {{2, 5, 7, 0}, {2, 0, 7, 1}},
       "<2,5>x<b1>\rx"},
      {"another row: the shortest move", {{14, 26, 16, 248}, {15, 27, 16, 248}, {20, 50, 16, 248}},
       "<16/248><14,26>x\nx<20,50>x"},
      {"two colours on two rows: each colour once, its cells row by row",
       {{3, 8, 240, 248}, {3, 9, 227, 127}, {15, 30, 227, 127}, {24, 7, 240, 248}},
       "<240/248><3,8>x<24,7>x<227/127><3,9>x<15,30>x"},
      {"the order of fewest bytes in all, not the cheapest change of colour at each step",
       {{1, 1, 16, 248}, {1, 2, 37, 19}, {1, 3, 231, 19}}, "<16/248><1,1>x<37/19>x<f231>x"},
      {"more colours than are tried in every order: the cheapest change at each step",
       {{1, 1, 16, 248}, {1, 2, 37, 19}, {1, 3, 231, 19}, {1, 4, 231, 20}, {1, 5, 7, 19}, {1, 6, 7, 1}},
       "<b1><1,6>x<b19>\b\bx<f37><c2>x<f231>x<b20>x<16/248><c1>x"},
  };
  for (const Case& c : cases) {
    TerminalFrame frame = Cleared();
    PutAll(frame, c.puts);
    EXPECT_EQ(frame.Take(), c.expected) << c.what;
  }
}

// The terminal keeps the cursor's place (and the colours in use) and goes
// back to it, where the cursor is to end where it stood earlier in the
// frame and that is shorter than the move.
TEST(TerminalFrameTest, KeepsThePlaceTheCursorEndsAtWhereGoingBackIsShorter) {
  struct Case {
    const char* what;
    bool canKeep;
    std::vector<Put> puts;
    int cursorRow, cursorCol;
    const char* expected;
  };
  const Case cases[] = {
      {"back where the frame began", true, {{10, 40, 7, 0}}, 0, 0, "{<10,40>x}"},
      {"where it stood between two cells", true, {{10, 40, 7, 0}, {20, 10, 7, 0}}, 10, 41, "<10,40>x{<20,10>x}"},
      {"the colours kept come back with the place", true, {{10, 40, 7, 0}, {20, 10, 231, 19}}, 10, 41,
       "<10,40>x{<231/19><20,10>x}"},
      {"a move shorter than going back: the move", true, {{0, 1, 7, 0}}, 0, 0, " x\r"},
      {"a terminal that cannot keep the place: the move", false, {{10, 40, 7, 0}}, 0, 0, "<10,40>x<0,0>"},
  };
  for (const Case& c : cases) {
    TerminalSequences sequences = Sequences();
    if (!c.canKeep) sequences.saveCursor = sequences.restoreCursor = "";
    TerminalFrame frame(std::move(sequences));
    frame.ClearScreen(25, 80, 7, 0);
    frame.Take();
    PutAll(frame, c.puts);
    frame.MoveCursor(c.cursorRow, c.cursorCol);
    EXPECT_EQ(frame.Take(), c.expected) << c.what;
    // White on black is in use again (or still).
    frame.Put(5, 5, 7, 0, false, "y");
    frame.MoveCursor(5, 6);
    EXPECT_EQ(frame.Take(), "<5,5>y") << c.what;
  }
}

// Of two ways that cost about the same, the one that leaves the colours
// each of the last frames needed, as the next frame will likely need them.
TEST(TerminalFrameTest, LeavesTheColoursTheLastFramesNeededWhereThatCostsLittle) {
  for (bool needed : {false, true}) {
    TerminalFrame frame = Frame();
    frame.ClearScreen(25, 80, 231, 19);
    frame.Take();
    if (needed) {
      frame.Put(0, 0, 231, 19, false, "a");
      frame.MoveCursor(0, 0);
      EXPECT_EQ(frame.Take(), "a\r");
    }
    frame.Put(0, 1, 16, 248, false, "x");
    frame.MoveCursor(0, 0);
    EXPECT_EQ(frame.Take(), needed ? "{<16/248><c1>x}" : "<16/248><c1>x\r") << needed;
  }
}

TEST(TerminalFrameTest, OnlyAttributesOffEndBlinkingAndTheColoursGoWithIt) {
  TerminalFrame frame = Cleared();
  frame.Put(0, 0, 7, 1, true, "x");
  frame.Put(0, 1, 7, 1, false, "y");
  // Blue without blink is the cheaper change, so it comes first.
  EXPECT_EQ(frame.Take(), "<b1><c1>y<blink>\rx");
  frame.Put(0, 2, 7, 1, false, "z");
  EXPECT_EQ(frame.Take(), "<off><7/1>yz");
}

// A cleared frame knows what the terminal shows: a cell it already shows
// is not sent, and cells left as they were carry the cursor where that is
// shorter than a move.
TEST(TerminalFrameTest, CellsTheTerminalShowsAreSentOnlyWhereThatIsShorterThanAMove) {
  struct Case {
    const char* what;
    std::vector<Put> before, puts;
    const char* expected;
  };
  const Case cases[] = {
      {"a cell as it is already: nothing", {{3, 8, 231, 19}}, {{3, 8, 231, 19}}, ""},
      {"one cell in the colours in use: sent instead of a move", {{3, 9, 231, 19, false, "k"}},
       {{3, 8, 231, 19}, {3, 10, 231, 19, false, "y"}}, "<3,8>xky"},
      {"a cell in other colours: the move", {{3, 9, 16, 248, false, "k"}},
       {{3, 8, 231, 19}, {3, 10, 231, 19, false, "y"}}, "<3,8>x<1r>y"},
      {"a blank in another foreground, which a cursor on it may show: the move", {{3, 9, 16, 19, false, " "}},
       {{3, 8, 231, 19}, {3, 10, 231, 19, false, "y"}}, "<3,8>x<1r>y"},
      {"a cell still to be sent in other colours: the move", {},
       {{3, 8, 231, 19}, {3, 9, 16, 248}, {3, 10, 231, 19}}, "<3,8>x<1r>x<16/248>\b\bx"},
      {"more bytes than the move: the move", {{3, 9, 231, 19, false, "ää"}, {3, 10, 231, 19, false, "ää"}},
       {{3, 8, 231, 19}, {3, 11, 231, 19, false, "y"}}, "<3,8>x<2r>y"},
  };
  for (const Case& c : cases) {
    TerminalFrame frame = Frame();
    frame.ClearScreen(25, 80, 7, 0);
    PutAll(frame, c.before);
    frame.Put(24, 79, 231, 19, false, "z");  // leaves the colours at 231/19
    frame.Take();
    PutAll(frame, c.puts);
    EXPECT_EQ(frame.Take(), c.expected) << c.what;
  }
  // The cursor's own place at the end of a frame is reached the same way.
  TerminalFrame frame = Frame();
  frame.ClearScreen(25, 80, 231, 19);
  frame.Take();
  frame.Put(24, 7, 231, 19, false, "x");
  frame.MoveCursor(24, 9);
  EXPECT_EQ(frame.Take(), "<24,7>x ");
}

TEST(TerminalFrameTest, FramesGoOnFromEachOtherUntilReleased) {
  TerminalFrame frame = Frame();
  frame.Put(3, 8, 231, 19, false, "\u00e4");
  frame.MoveCursor(14, 30);
  EXPECT_EQ(frame.Take(), "<231/19><3,8>\u00e4<14,30>");
  // The same colours: no colour goes out again, and the cursor is where
  // the last frame left it.
  frame.Put(14, 30, 231, 19, false, "x");
  EXPECT_EQ(frame.Take(), "x");
  EXPECT_EQ(frame.Take(), "");
  EXPECT_EQ(frame.Release(), "<off>");
  EXPECT_EQ(frame.Release(), "");
  // After a release both are sent afresh.
  frame.Put(14, 31, 231, 19, false, "y");
  EXPECT_EQ(frame.Take(), "<231/19><14,31>y");
}

TEST(TerminalFrameTest, AClearTakesItsColoursAndWhatWasPutBeforeItGoesWithIt) {
  TerminalFrame frame = Frame();
  frame.Put(5, 5, 231, 19, true, "x");
  frame.ClearScreen(25, 80, 7, 0);
  frame.Put(0, 0, 7, 19, false, "y");
  frame.Put(0, 1, 7, 0, false, " ");  // blank as cleared: not sent
  frame.MoveCursor(0, 1);
  EXPECT_EQ(frame.Take(), "<7/0><clear><b19>y");
}

}  // namespace
}  // namespace tiklari
