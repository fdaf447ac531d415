// The bytes of one frame for a terminal with 256 colours: the cells that
// changed, each where it belongs, in as few bytes as the terminal allows.
//
// The frame keeps a copy of what the terminal shows. A cell goes out only
// when it differs from that copy; the cells of a frame are collected first
// and then sent one colour at a time, so that a colour sequence (some
// twenty bytes in 256 colours) goes out once for every cell that shares
// it, on whatever row; the colours in the order that costs fewest bytes,
// the change from the colours a frame leaves to those the last frames each
// needed counted in (the next frame will likely need them too). Within one colour the cells go out row by row, the cursor moving to
// each the shortest way the terminal knows (terminal_moves.h), or over the
// unchanged cells between, sent again where they already show in the
// colours in use. Where the cursor is to end where it stood earlier in the
// frame, the terminal may keep that place and go back to it, the colours
// of that moment with it, where that is shorter than the move.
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

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/terminal_moves.h"

namespace tiklari {

struct TerminalSequences {
  CursorSequences cursor;
  std::function<std::string(int colour)> foreground;
  std::function<std::string(int colour)> background;
  std::function<std::string(int fg, int bg)> bothColours;
  std::string attributesOff;  // also the colours back to the terminal's own
  std::string blink;
  std::string clearScreen;    // in the colours in use; the cursor to the top left
  // Keeping the cursor's place and going back to it, where the terminal
  // has them (else empty). Going back brings back the colours in use when
  // the place was kept.
  std::string saveCursor;
  std::string restoreCursor;
};

class TerminalFrame {
 public:
  explicit TerminalFrame(TerminalSequences sequences) : seq_(std::move(sequences)), moves_(seq_.cursor) {}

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
    std::string bytes;
    // The last moment the cursor stood where the frame is to leave it: the
    // bytes sent until then and the colours in use; kNone: never.
    size_t kept = static_cast<size_t>(-1);
    Colours keptColours{-1, -1, false};
  };
  // Cells side by side on a row in the same colours, sent in one go.
  struct Run {
    int row, col, length;
    size_t first;  // into cells_
    std::string glyphs;
  };
  struct Group {
    Colours colours;
    std::vector<Run> runs;  // row by row
  };

  std::vector<Group> Groups() const;
  Sending Searched(const std::vector<Group>& groups) const;
  Sending Greedy(const std::vector<Group>& groups) const;
  size_t Cost(size_t bytes, const Colours& left) const;
  size_t LeavingCost(const Colours& left) const;
  void NoteColoursNeeded(const std::vector<Group>& groups);
  std::vector<size_t> Order(const std::vector<Group>& groups, Colours from, size_t last) const;
  // A search through the orders of a frame's colours.
  struct Search {
    const std::vector<Group>& groups;
    std::vector<size_t> least;  // per group: the fewest bytes it can add
    std::vector<bool> used;
    Sending best;
    size_t bound;  // the cost of best
  };
  void Extend(Search& search, Sending& s, size_t left, size_t rest) const;
  Sending Send(const std::vector<Group>& groups, const std::vector<size_t>& order) const;
  Sending Started() const;
  void SendGroup(Sending& s, const Group& group) const;
  const std::string& ColourChange(const Colours& from, const Colours& to) const;
  std::string MakeColourChange(const Colours& from, const Colours& to) const;
  void GoTo(Sending& s, int row, int col) const;
  std::string Move(const Sending& s, int row, int col) const;
  std::string Bridge(const Sending& s, int row, int col, size_t most) const;
  void NoteCursorPlace(Sending& s) const;
  void NoteCursorPlace(Sending& s, const Run& run) const;
  // How a frame ends: the move to the cursor's place, or (keep) the place
  // kept earlier and gone back to.
  struct Ending {
    bool keep = false;
    std::string move;
  };
  Ending EndingOf(const Sending& s) const;
  size_t EndedCost(const Sending& s, const Ending& ending) const;
  void End(Sending& s, const Ending& ending) const;
  void CursorAt(int row, int col);
  int PendingAt(int row, int col) const;
  const Shown* ShownAt(int row, int col) const;

  TerminalSequences seq_;
  CursorMoves moves_;
  mutable std::unordered_map<uint64_t, std::string> changes_;  // colour changes worked out, by from and to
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
  std::deque<std::vector<Colours>> lastNeeded_;  // the colours of each of the last frames
  std::vector<Colours> steady_;                  // those that each of them needed
};

}  // namespace tiklari
