// The shortest way to move a terminal's cursor from one cell to another,
// out of the moves the terminal has: a whole address; a column or a row
// of its own; a number of cells or rows either way; one cell or one row at
// a time (a backspace, a line feed); a carriage return; and a move up or
// down followed by one along the row.
//
// The strings come from the caller (the terminal's own), so this knows
// nothing of any particular terminal. The strings worked out lately are
// kept: a frame compares the same few moves again and again.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <functional>
#include <string>

namespace tiklari {

struct CursorSequences {
  std::function<std::string(int row, int col)> to;  // 0-based; every terminal has it
  // The rest where the terminal has them, else empty: to a column, to a
  // row (the column kept), and n cells or rows that way.
  std::function<std::string(int col)> toColumn;
  std::function<std::string(int row)> toRow;
  std::function<std::string(int n)> right, left, up, down;
  // One cell left, one row up or down (the column kept), the row's first
  // column.
  std::string leftOne, upOne, downOne, toFirstColumn;
};

class CursorMoves {
 public:
  explicit CursorMoves(CursorSequences sequences) : seq_(std::move(sequences)) {}

  // From (fromRow, fromCol) to (row, col) of a terminal `cols` wide.
  // fromRow is -1 where the cursor's place is not known; fromCol is cols
  // where the cursor waits at the row's edge after its last cell (the
  // terminal may have wrapped it, so only moves to a column of the row or
  // the whole address are sure to land).
  std::string Between(int fromRow, int fromCol, int row, int col, int cols) const;

 private:
  enum class Kind : uint8_t { kTo, kToColumn, kToRow, kRight, kLeft, kUp, kDown };

  std::string AlongRow(int fromCol, int col, bool known) const;
  std::string UpOrDown(int fromRow, int row) const;
  const std::string& Worked(Kind kind, int a, int b = 0) const;
  std::string Make(Kind kind, int a, int b) const;

  CursorSequences seq_;
  // The strings worked out lately, each in the slot its kind and numbers
  // pick (a few hundred bytes in all, whatever the terminal's size).
  struct Slot {
    uint64_t key = ~uint64_t{0};
    std::string text;
  };
  mutable std::array<Slot, 256> kept_;
};

}  // namespace tiklari
