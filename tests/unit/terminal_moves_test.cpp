/*
 * Checks that CursorMoves picks the shortest string of terminal moves from one place on the screen
 * to another. CursorMoves takes a CursorSequences when it is built, and Between then chooses among
 * that terminal's moves. The moves here are readable text, so byte counts can be worked out from
 * the table: five backspaces take 5 bytes and "<5l>" takes 4. One set has all the moves, the other
 * only the address and the column.
 */
#include "platform/terminal_moves.h"

#include <gtest/gtest.h>

#include <string>

namespace tiklari {
namespace {

std::string Numbered(const char* before, int n, const char* after) {
  return before + std::to_string(n) + after;
}

// Readable stand-ins for the terminal's moves, each as long as it reads.
CursorSequences AllMoves() {
  // The values go in by position: address, column, row, right, left, up, down, then the fixed
  // strings for one left, one up, one down and the first column.
  return {
      [](int row, int col) { return "<" + std::to_string(row) + "," + std::to_string(col) + ">"; },
      [](int col) { return Numbered("<c", col, ">"); },
      [](int row) { return Numbered("<r", row, ">"); },
      [](int n) { return Numbered("<", n, "r>"); },
      [](int n) { return Numbered("<", n, "l>"); },
      [](int n) { return Numbered("<", n, "u>"); },
      [](int n) { return Numbered("<", n, "d>"); },
      "\b",
      "<u>",
      "\n",
      "\r",
  };
}

// A terminal with an address and a column of its own alone (a line feed
// the tty would turn into two characters is left out like this too).
CursorSequences AddressAndColumn() {
  CursorSequences moves = AllMoves();
  // A null function or an empty string marks a move this terminal lacks, and Between must then do
  // without it.
  moves.toRow = moves.right = moves.left = moves.up = moves.down = nullptr;
  moves.leftOne = moves.upOne = moves.downOne = moves.toFirstColumn = "";
  return moves;
}

TEST(CursorMovesTest, TakesTheShortestWayTheTerminalHas) {
  struct Case {
    const char* what;
    bool all;
    int fromRow, fromCol, row, col;
    const char* expected;
  };
  // Column 80 equals the width given to Between, so the cursor stands past the last column and may
  // already have wrapped. Relative moves can't be relied on from there: "\n\r" would be shorter
  // than "<4,0>" but is not used.
  const Case cases[] = {
      {"there already", true, 3, 8, 3, 8, ""},
      {"from a place not known: the address", true, -1, -1, 3, 8, "<3,8>"},
      {"right along the row", true, 3, 8, 3, 11, "<3r>"},
      {"left: backspaces", true, 3, 8, 3, 6, "\b\b"},
      {"left: fewer bytes as a count than as backspaces", true, 3, 30, 3, 25, "<5l>"},
      {"the first column: a carriage return", true, 3, 30, 3, 0, "\r"},
      {"down the column: line feeds", true, 3, 8, 6, 8, "\n\n\n"},
      {"up one row", true, 4, 8, 3, 8, "<u>"},
      {"to a row of its own where no shorter", true, 3, 8, 13, 8, "<r13>"},
      {"down and to the first column", true, 3, 8, 4, 0, "\n\r"},
      {"up and left", true, 12, 10, 11, 9, "<u>\b"},
      {"far: the address", true, 3, 8, 20, 50, "<20,50>"},
      {"waiting at the row's edge: a column of the row", true, 3, 80, 3, 5, "<c5>"},
      {"waiting at the row's edge: no move from where it may have wrapped", true, 3, 80, 4, 0, "<4,0>"},
      {"without the moves: the column", false, 3, 8, 3, 11, "<c11>"},
      {"without the moves: the address to another row", false, 3, 8, 4, 0, "<4,0>"},
      {"without the moves: the address down the column", false, 3, 8, 4, 8, "<4,8>"},
  };
  CursorMoves all(AllMoves()), few(AddressAndColumn());
  for (const Case& c : cases) {
    const CursorMoves& moves = c.all ? all : few;
    EXPECT_EQ(moves.Between(c.fromRow, c.fromCol, c.row, c.col, 80), c.expected) << c.what;
    // Kept strings give the same answer the second time.
    EXPECT_EQ(moves.Between(c.fromRow, c.fromCol, c.row, c.col, 80), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace tiklari
