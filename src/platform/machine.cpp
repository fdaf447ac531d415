/*
 * Prints text on page 0 in the manner of a DOS console, wrapping at the right edge and scrolling
 * at the bottom. ConsoleClear sets the colours that later ConsolePrint calls use, and the video
 * cursor carries the row from one call to the next.
 */
#include "platform/machine.h"

namespace tiklari {

void Machine::ConsoleClear(int fg, int bg) {
  video_.SetDrawingPage(0);
  video_.Clear(fg, bg);
  video_.SetCursor(1, 1);
  video_.ShowCursor(true);  // the DOS prompt's cursor; screens that draw hide it again
  consoleAttr_ = MakeAttr(fg, bg);
  console_.clear();
}

void Machine::ConsolePrint(std::string_view line) {
  console_.emplace_back(line);
  int row = video_.cursor().row;
  int previous = video_.drawingPage();
  video_.SetDrawingPage(0);
  if (row > kRows) row = kRows;
  size_t pos = 0;
  // The body runs at least once, so an empty line still takes up a row. A line of exactly kCols
  // characters takes one row, not two.
  do {
    std::string_view part = line.substr(pos, kCols);
    for (int col = 1; col <= kCols; ++col) {
      uint8_t ch = col <= static_cast<int>(part.size()) ? static_cast<uint8_t>(part[col - 1]) : ' ';
      video_.Put(row, col, ch, consoleAttr_);
    }
    pos += kCols;
    if (row == kRows) {
      // Scroll page 0 up by one row.
      for (int r = 1; r < kRows; ++r)
        for (int c = 1; c <= kCols; ++c) {
          // Rows are copied from the top down, so each is read before it is overwritten.
          Cell below = video_.At(0, r + 1, c);
          video_.Put(r, c, below.ch, below.attr);
        }
      for (int c = 1; c <= kCols; ++c) video_.Put(kRows, c, ' ', consoleAttr_);
    } else {
      ++row;
    }
  } while (pos < line.size());
  video_.SetCursor(row, 1);
  video_.SetDrawingPage(previous);
}

}  // namespace tiklari
