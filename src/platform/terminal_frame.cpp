#include "platform/terminal_frame.h"

#include <utility>

namespace tiklari {

void TerminalFrame::ClearScreen(int fg, int bg) {
  SetColours(fg, bg, false);
  out_ += seq_.clearScreen;
  CursorAt(0, 0);
}

void TerminalFrame::Put(int row, int col, int fg, int bg, bool blink, std::string_view glyph) {
  MoveCursor(row, col);
  SetColours(fg, bg, blink);
  out_ += glyph;
  // Past the last column the terminal waits at the edge or wraps, as it
  // likes; no cell is at that column, so the next one places the cursor.
  CursorAt(row_, col_ + 1);
}

void TerminalFrame::Keep(int fg, int bg, bool blink, std::string_view glyph) {
  // Even a blank keeps its foreground: a terminal may draw the cursor in it.
  if (fg != fg_ || bg != bg_ || blink != blink_) return;
  kept_ += glyph;
  ++keptCells_;
}

void TerminalFrame::MoveCursor(int row, int col) {
  if (row == row_ && col == col_) return;
  std::string move = seq_.cursorTo(row, col);
  auto take = [&move](std::string other) {
    if (other.size() < move.size()) move = std::move(other);
  };
  if (row == row_ && col_ >= 0) {
    if (seq_.toColumn) take(seq_.toColumn(col));
    if (seq_.right && col > col_) take(seq_.right(col - col_));
    if (keptCells_ > 0 && col == col_ + keptCells_ && kept_.size() <= move.size()) move = kept_;
  }
  out_ += move;
  CursorAt(row, col);
}

void TerminalFrame::CursorAt(int row, int col) {
  row_ = row;
  col_ = col;
  kept_.clear();
  keptCells_ = 0;
}

void TerminalFrame::SetColours(int fg, int bg, bool blink) {
  if (blink_ && !blink) {
    // Only "all attributes off" ends blinking; the colours go with it.
    out_ += seq_.attributesOff;
    fg_ = bg_ = -1;
    blink_ = false;
  }
  if (blink && !blink_) {
    out_ += seq_.blink;
    blink_ = true;
  }
  if (fg != fg_ && bg != bg_) {
    out_ += seq_.bothColours(fg, bg);
  } else if (fg != fg_) {
    out_ += seq_.foreground(fg);
  } else if (bg != bg_) {
    out_ += seq_.background(bg);
  }
  fg_ = fg;
  bg_ = bg;
}

std::string TerminalFrame::Take() {
  if (fg_ != -1 || bg_ != -1 || blink_) out_ += seq_.attributesOff;
  fg_ = bg_ = -1;
  blink_ = false;
  // Others may write between frames (the curses library, the cursor's
  // shape): the next frame places the cursor afresh.
  CursorAt(-1, -1);
  return std::exchange(out_, {});
}

}  // namespace tiklari
