// The bytes of one frame for a terminal with 256 colours: the cells that
// changed, each where it belongs, in as few bytes as the terminal allows.
//
// The frame keeps a copy of what the terminal shows. A cell goes out only
// when it differs from that copy; the cells of a frame are collected first
// and then sent one colour at a time, starting with the colours the
// terminal already uses, so that a colour sequence (some twenty bytes in
// 256 colours) goes out once for every cell that shares it, on whatever
// row. Within one colour the cells go out row by row, the cursor moving to
// each the shortest way the terminal knows: a carriage return, a backspace,
// a move along the row, a whole address, or the unchanged cells between
// sent again where they already show in the colours in use.
//
// The colours and the cursor's place carry over from one frame to the next:
// nothing else writes cells between frames. Before the curses library
// writes to the terminal itself (a clear, the size notice, the end), the
// caller takes Release(), which turns the attributes off, as the library
// assumes they are.
//
// The sequences come from the caller (the terminal's own strings), so the
// writer knows nothing of any particular terminal.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
  // One column left and the first column of the row, where the terminal
  // has them (else empty).
  std::string left;
  std::string toFirstColumn;
};

class TerminalFrame {
 public:
  explicit TerminalFrame(TerminalSequences sequences) : seq_(std::move(sequences)) {}

  // Every cell of a terminal of rows x cols blank in these colours.
  void ClearScreen(int rows, int cols, int fg, int bg);
  // One cell of one column; glyph is its character in UTF-8. Sent at Take
  // unless the terminal shows it so already.
  void Put(int row, int col, int fg, int bg, bool blink, std::string_view glyph);
  // Where the cursor is to be left at the end of the frame.
  void MoveCursor(int row, int col);
  // The frame's bytes; the next frame goes on from the state they leave.
  std::string Take();
  // Attributes off and the cursor's place forgotten, before someone else
  // writes to the terminal; empty when the attributes are off already.
  std::string Release();

 private:
  struct Shown {
    int fg = -1, bg = -1;
    bool blink = false;
    std::string glyph;
    bool operator==(const Shown&) const = default;
  };
  struct Colours {
    int fg, bg;
    bool blink;
    bool operator==(const Colours&) const = default;
  };

  // The terminal's state while a frame's cells are laid out, so that two
  // orders of sending can be compared.
  struct Sending {
    Colours colours;
    int row, col;
    std::vector<bool> sent;  // per cell of cells_
    std::string bytes;
  };
  struct Group {
    Colours colours;
    std::vector<size_t> cells;  // into cells_, row by row
  };

  std::vector<Group> Groups() const;
  std::vector<size_t> Order(const std::vector<Group>& groups, Colours from, size_t last) const;
  Sending Send(const std::vector<Group>& groups, const std::vector<size_t>& order) const;
  std::string ColourChange(const Colours& from, const Colours& to) const;
  void GoTo(Sending& s, int row, int col) const;
  std::string Bridge(const Sending& s, int row, int col) const;
  void CursorAt(int row, int col);
  int PendingAt(int row, int col) const;
  const Shown* ShownAt(int row, int col) const;

  TerminalSequences seq_;
  std::string out_;
  int rows_ = 0, cols_ = 0;
  std::vector<Shown> shown_;      // what the terminal shows, once cleared
  std::vector<int> pending_;      // per cell of shown_: its place in cells_, or -1
  struct Waiting {
    int row, col;
    Shown cell;
  };
  std::vector<Waiting> cells_;    // this frame's changed cells, row by row
  int cursorRow_ = -1, cursorCol_ = -1;  // where the frame leaves the cursor; -1: anywhere
  int row_ = -1, col_ = -1;  // where the terminal's cursor is; -1: not known
  Colours colours_{-1, -1, false};  // in use; -1: the terminal's own
};

}  // namespace tiklari
