/*
 * Drives a TerminalFrame whose sequences are short readable marks and compares the complete string
 * that Take() returns. Put() sends a cell, MayKeep() followed by Keep() offers one that stays as
 * it is, and MoveCursor() and ClearScreen() add their own output. Take() closes a frame that has
 * output with <off> and starts the next one afresh. As whole strings are compared, the order of
 * moves, colours and glyphs is tested along with their presence.
 */
#include "platform/terminal_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tiklari {
namespace {

// Readable stand-ins for the terminal's sequences.
TerminalFrame Frame() {
  // The lengths of these strings matter too, since sending kept cells is weighed against a move in
  // bytes: <1r> and <2r> cost 4 each.
  return TerminalFrame({
      [](int row, int col) { return "<" + std::to_string(row) + "," + std::to_string(col) + ">"; },
      [](int col) { return "<c" + std::to_string(col) + ">"; },
      [](int n) { return "<" + std::to_string(n) + "r>"; },
      [](int colour) { return "<f" + std::to_string(colour) + ">"; },
      [](int colour) { return "<b" + std::to_string(colour) + ">"; },
      [](int fg, int bg) { return "<" + std::to_string(fg) + "/" + std::to_string(bg) + ">"; },
      "<off>",
      "<blink>",
      "<clear>",
  });
}

TEST(TerminalFrameTest, SendsEachChangeOnceWithTheColoursItNeeds) {
  struct Put {
    int row, col, fg, bg;
    bool blink;
  };
  struct Case {
    const char* what;
    std::vector<Put> puts;
    const char* expected;
  };
  // After a put at column 26 the cursor stands at 27, so reaching 30 takes <3r>. Blink has no end
  // sequence of its own here: <off> drops the colours as well, so <7/0> must follow it again.
  const Case cases[] = {
      {"a run of one colour: one place, one colour", {{3, 8, 231, 19, false}, {3, 9, 231, 19, false}},
       "<3,8><231/19>xx<off>"},
      {"a gap: the cursor moves over it, nothing is sent again",
       {{14, 26, 16, 248, false}, {14, 30, 231, 19, false}}, "<14,26><16/248>x<3r><231/19>x<off>"},
      {"back along the row: to the column", {{14, 26, 16, 248, false}, {14, 20, 16, 248, false}},
       "<14,26><16/248>x<c20>x<off>"},
      {"another row: the whole address", {{14, 26, 16, 248, false}, {15, 27, 16, 248, false}},
       "<14,26><16/248>x<15,27>x<off>"},
      {"only the foreground changes", {{24, 7, 231, 19, false}, {24, 8, 37, 19, false}},
       "<24,7><231/19>x<f37>x<off>"},
      {"only the background changes", {{1, 1, 15, 1, false}, {1, 2, 15, 4, false}}, "<1,1><15/1>x<b4>x<off>"},
      {"blink on, then off again: its colours are sent again",
       {{0, 0, 7, 0, true}, {0, 1, 7, 0, true}, {0, 2, 7, 0, false}},
       "<0,0><blink><7/0>xx<off><7/0>x<off>"},
  };
  for (const Case& c : cases) {
    TerminalFrame frame = Frame();
    for (const Put& p : c.puts) frame.Put(p.row, p.col, p.fg, p.bg, p.blink, "x");
    EXPECT_EQ(frame.Take(), c.expected) << c.what;
  }
}

// The display offers the cells it leaves as they are (where the frame asks
// for them); the frame sends them again only where that is shorter than a
// move over them.
TEST(TerminalFrameTest, CellsLeftAsTheyWereCarryTheCursorWhereThatIsShorter) {
  struct Step {
    bool kept;  // else sent
    int row, col, fg, bg;
    const char* glyph;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* expected;
  };
  // A kept "k" costs 1 byte against 4 for <1r>, so it is sent. Two cells of "ää" cost 8 bytes in
  // UTF-8 against 4 for <2r>, so the move wins.
  const Case cases[] = {
      {"one cell in the colours in use: sent instead of a move",
       {{false, 3, 8, 231, 19, "x"}, {true, 3, 9, 231, 19, "k"}, {false, 3, 10, 231, 19, "y"}},
       "<3,8><231/19>xky<off>"},
      {"a cell in other colours: the move",
       {{false, 3, 8, 231, 19, "x"}, {true, 3, 9, 16, 248, "k"}, {false, 3, 10, 231, 19, "y"}},
       "<3,8><231/19>x<1r>y<off>"},
      {"a blank in another foreground, which a cursor on it may show: the move",
       {{false, 3, 8, 231, 19, "x"}, {true, 3, 9, 16, 19, " "}, {false, 3, 10, 231, 19, "y"}},
       "<3,8><231/19>x<1r>y<off>"},
      {"a cell in other colours ends the run: the cells after it are not taken",
       {{false, 3, 8, 231, 19, "x"}, {true, 3, 9, 16, 248, "k"}, {true, 3, 10, 231, 19, "k"},
        {false, 3, 11, 231, 19, "y"}},
       "<3,8><231/19>x<2r>y<off>"},
      {"more bytes than the move: the move",
       {{false, 3, 8, 231, 19, "x"}, {true, 3, 9, 231, 19, "ää"}, {true, 3, 10, 231, 19, "ää"},
        {false, 3, 11, 231, 19, "y"}},
       "<3,8><231/19>x<2r>y<off>"},
      {"the next cell on another row: its address",
       {{false, 3, 8, 231, 19, "x"}, {true, 3, 9, 231, 19, "k"}, {false, 4, 0, 231, 19, "y"}},
       "<3,8><231/19>x<4,0>y<off>"},
  };
  for (const Case& c : cases) {
    TerminalFrame frame = Frame();
    for (const Step& s : c.steps) {
      if (!s.kept) {
        frame.Put(s.row, s.col, s.fg, s.bg, false, s.glyph);
      } else if (frame.MayKeep(s.row, s.col)) {
        frame.Keep(s.fg, s.bg, false, s.glyph);
      }
    }
    EXPECT_EQ(frame.Take(), c.expected) << c.what;
  }
  // The cursor's own place at the end of a frame is reached the same way.
  TerminalFrame frame = Frame();
  frame.Put(24, 7, 231, 19, false, "x");
  ASSERT_TRUE(frame.MayKeep(24, 8));
  frame.Keep(231, 19, false, "k");
  // No put follows the kept cell; it is this request for column 9 that brings out the k, in place
  // of <1r>.
  frame.MoveCursor(24, 9);
  EXPECT_EQ(frame.Take(), "<24,7><231/19>xk<off>");
}

TEST(TerminalFrameTest, EachFrameStartsFromTheTerminalsNormalState) {
  TerminalFrame frame = Frame();
  frame.Put(3, 8, 231, 19, false, "\u00e4");
  frame.MoveCursor(14, 30);
  EXPECT_EQ(frame.Take(), "<3,8><231/19>\u00e4<14,30><off>");
  // The same colours and the very next cell: both are sent again, since
  // anything may have happened to the terminal in between.
  frame.Put(3, 9, 231, 19, false, "x");
  EXPECT_EQ(frame.Take(), "<3,9><231/19>x<off>");
  // Nothing was added since the last Take(), so not even <off> is sent.
  EXPECT_EQ(frame.Take(), "");
}

TEST(TerminalFrameTest, AClearTakesItsColoursAndLeavesTheCursorAtTheTopLeft) {
  TerminalFrame frame = Frame();
  frame.Put(5, 5, 231, 19, true, "x");
  // Blink is still on from the put before, so <off> and <7/0> come ahead of <clear>. The put at
  // (0,0) then needs no address, and with foreground 7 already set just <b19>. It leaves the
  // cursor at column 1, so MoveCursor(0, 1) adds nothing.
  frame.ClearScreen(7, 0);
  frame.Put(0, 0, 7, 19, false, "y");
  frame.MoveCursor(0, 1);
  EXPECT_EQ(frame.Take(), "<5,5><blink><231/19>x<off><7/0><clear><b19>y<off>");
}

}  // namespace
}  // namespace tiklari
