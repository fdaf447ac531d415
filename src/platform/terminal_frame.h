// The bytes of one frame for a terminal with 256 colours: the cells that
// changed, each where it belongs, in as few bytes as the terminal allows.
//
// A cell is sent only when it changed; the cursor moves to it unless the
// previous cell left it there, the shortest way the terminal knows, or by
// sending the unchanged cells between again where they are in the colours
// in use and cost fewer bytes than a move. A colour goes out only when it
// differs from the one the terminal already uses (the foreground alone, the background
// alone, or both), and blink only when it switches. A frame ends with the
// attributes off, so that the terminal is in its normal state between
// frames, as the curses library assumes, and the next frame places the
// cursor afresh.
//
// The sequences come from the caller (the terminal's own strings), so the
// writer knows nothing of any particular terminal.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tiklari {

struct TerminalSequences {
  std::function<std::string(int row, int col)> cursorTo;  // 0-based
  // Moves along the row, where the terminal has them (else empty): to a
  // column, and n columns right. The shortest way is taken.
  std::function<std::string(int col)> toColumn;
  std::function<std::string(int n)> right;
  std::function<std::string(int colour)> foreground;
  std::function<std::string(int colour)> background;
  std::function<std::string(int fg, int bg)> bothColours;
  std::string attributesOff;  // also the colours back to the terminal's own
  std::string blink;
  std::string clearScreen;    // in the colours in use; the cursor to the top left
};

class TerminalFrame {
 public:
  explicit TerminalFrame(TerminalSequences sequences) : seq_(std::move(sequences)) {}

  // Every cell blank in these colours.
  void ClearScreen(int fg, int bg);
  // One cell of one column; glyph is its character in UTF-8.
  void Put(int row, int col, int fg, int bg, bool blink, std::string_view glyph);
  // Whether a cell left as it was could carry the cursor on to the next
  // cell sent; only then is it worth a Keep.
  bool MayKeep(int row, int col) const {
    return row == row_ && col == col_ + keptCells_ && kept_.size() < kLongestMove;
  }
  // A cell on the terminal already, as given, just right of the cursor or
  // of the cells kept before it.
  void Keep(int fg, int bg, bool blink, std::string_view glyph);
  void MoveCursor(int row, int col);
  // The frame's bytes, attributes off at the end; the next frame starts
  // from there.
  std::string Take();

 private:
  void SetColours(int fg, int bg, bool blink);
  void CursorAt(int row, int col);

  // No cursor address of a screen this size is longer.
  static constexpr size_t kLongestMove = 12;

  TerminalSequences seq_;
  std::string out_;
  int row_ = -1, col_ = -1;  // where the terminal's cursor is; -1: not known
  // The kept cells right of the cursor, that would take it further along
  // its row; a cell that cannot be sent again as it is ends them.
  std::string kept_;
  int keptCells_ = 0;
  int fg_ = -1, bg_ = -1;    // the colours in use; -1: the terminal's own
  bool blink_ = false;
};

}  // namespace tiklari
