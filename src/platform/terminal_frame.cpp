#include "platform/terminal_frame.h"

#include <utility>

namespace tiklari {
namespace {

// No cursor address of a screen this size is longer: cells sent again
// instead of a move never add up to more.
constexpr size_t kLongestMove = 12;
constexpr size_t kNone = static_cast<size_t>(-1);

void TakeShorter(std::string& move, std::string other) {
  if (!other.empty() && other.size() < move.size()) move = std::move(other);
}

}  // namespace

void TerminalFrame::ClearScreen(int rows, int cols, int fg, int bg) {
  out_ += ColourChange(colours_, {fg, bg, false});
  colours_ = {fg, bg, false};
  out_ += seq_.clearScreen;
  CursorAt(0, 0);
  rows_ = rows;
  cols_ = cols;
  shown_.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), Shown{fg, bg, false, " "});
  pending_.assign(shown_.size(), -1);
  // What was put before the clear is gone with it.
  cells_.clear();
}

void TerminalFrame::Put(int row, int col, int fg, int bg, bool blink, std::string_view glyph) {
  Shown cell{fg, bg, blink, std::string(glyph)};
  const Shown* shown = ShownAt(row, col);
  if (shown == nullptr) {
    cells_.push_back({row, col, std::move(cell)});
    return;
  }
  size_t at = static_cast<size_t>(shown - shown_.data());
  if (pending_[at] >= 0) {
    cells_[static_cast<size_t>(pending_[at])].cell = cell;
  } else if (*shown != cell) {
    pending_[at] = static_cast<int>(cells_.size());
    cells_.push_back({row, col, cell});
  }
  shown_[at] = std::move(cell);
}

void TerminalFrame::MoveCursor(int row, int col) {
  cursorRow_ = row;
  cursorCol_ = col;
}

// Each colour once, in the order that changes colour most cheaply; or, when
// the cursor is to end on a cell of this frame, with that cell's colour
// last, so that the cursor is nearly there already, where that is fewer
// bytes in all.
std::string TerminalFrame::Take() {
  std::vector<Group> groups = Groups();
  Sending best = Send(groups, Order(groups, colours_, kNone));
  int atCursor = cursorRow_ >= 0 ? PendingAt(cursorRow_, cursorCol_) : -1;
  if (atCursor >= 0 && groups.size() > 1) {
    const Shown& cell = cells_[static_cast<size_t>(atCursor)].cell;
    size_t last = 0;
    while (groups[last].colours != Colours{cell.fg, cell.bg, cell.blink}) ++last;
    Sending other = Send(groups, Order(groups, colours_, last));
    if (other.bytes.size() < best.bytes.size()) best = std::move(other);
  }
  out_ += best.bytes;
  colours_ = best.colours;
  CursorAt(best.row, best.col);
  for (const Waiting& w : cells_)
    if (const Shown* shown = ShownAt(w.row, w.col)) pending_[static_cast<size_t>(shown - shown_.data())] = -1;
  cells_.clear();
  cursorRow_ = cursorCol_ = -1;
  return std::exchange(out_, {});
}

std::string TerminalFrame::Release() {
  std::string bytes = std::exchange(out_, {});
  if (colours_ != Colours{-1, -1, false}) bytes += seq_.attributesOff;
  colours_ = {-1, -1, false};
  CursorAt(-1, -1);
  return bytes;
}

std::vector<TerminalFrame::Group> TerminalFrame::Groups() const {
  std::vector<Group> groups;
  for (size_t i = 0; i < cells_.size(); ++i) {
    Colours c{cells_[i].cell.fg, cells_[i].cell.bg, cells_[i].cell.blink};
    size_t g = 0;
    while (g < groups.size() && groups[g].colours != c) ++g;
    if (g == groups.size()) groups.push_back({c, {}});
    groups[g].cells.push_back(i);
  }
  return groups;
}

// Always the colours cheapest to change to next, the first needed in the
// frame among equals; the group `last` (if any) at the end.
std::vector<size_t> TerminalFrame::Order(const std::vector<Group>& groups, Colours from, size_t last) const {
  std::vector<size_t> order;
  std::vector<bool> taken(groups.size(), false);
  size_t wanted = last == kNone ? groups.size() : groups.size() - 1;
  while (order.size() < wanted) {
    size_t best = kNone, bestCost = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
      if (taken[g] || g == last) continue;
      size_t cost = ColourChange(from, groups[g].colours).size();
      if (best == kNone || cost < bestCost) {
        best = g;
        bestCost = cost;
      }
    }
    taken[best] = true;
    order.push_back(best);
    from = groups[best].colours;
  }
  if (last != kNone) order.push_back(last);
  return order;
}

TerminalFrame::Sending TerminalFrame::Send(const std::vector<Group>& groups, const std::vector<size_t>& order) const {
  Sending s{colours_, row_, col_, std::vector<bool>(cells_.size(), false), {}};
  for (size_t g : order) {
    s.bytes += ColourChange(s.colours, groups[g].colours);
    s.colours = groups[g].colours;
    for (size_t i : groups[g].cells) {
      const Waiting& w = cells_[i];
      GoTo(s, w.row, w.col);
      s.bytes += w.cell.glyph;
      s.sent[i] = true;
      // Past the last column the terminal waits at the edge or wraps, as
      // it likes; no cell is at that column, so the next one places the
      // cursor.
      ++s.col;
    }
  }
  if (cursorRow_ >= 0) GoTo(s, cursorRow_, cursorCol_);
  return s;
}

std::string TerminalFrame::ColourChange(const Colours& from, const Colours& to) const {
  std::string bytes;
  Colours now = from;
  if (now.blink && !to.blink) {
    // Only "all attributes off" ends blinking; the colours go with it.
    bytes += seq_.attributesOff;
    now = {-1, -1, false};
  }
  if (to.blink && !now.blink) bytes += seq_.blink;
  if (to.fg != now.fg && to.bg != now.bg) {
    bytes += seq_.bothColours(to.fg, to.bg);
  } else if (to.fg != now.fg) {
    bytes += seq_.foreground(to.fg);
  } else if (to.bg != now.bg) {
    bytes += seq_.background(to.bg);
  }
  return bytes;
}

void TerminalFrame::GoTo(Sending& s, int row, int col) const {
  if (row == s.row && col == s.col) return;
  std::string move = seq_.cursorTo(row, col);
  if (row == s.row && s.col >= 0) {
    if (seq_.toColumn) TakeShorter(move, seq_.toColumn(col));
    if (seq_.right && col > s.col) TakeShorter(move, seq_.right(col - s.col));
    if (col == 0) TakeShorter(move, seq_.toFirstColumn);
    bool inRow = cols_ > 0 && s.col < cols_;
    if (!seq_.left.empty() && inRow && col < s.col &&
        static_cast<size_t>(s.col - col) * seq_.left.size() < move.size()) {
      std::string back;
      for (int n = col; n < s.col; ++n) back += seq_.left;
      TakeShorter(move, back);
    }
    if (col > s.col) {
      std::string cells = Bridge(s, row, col);
      if (!cells.empty() && cells.size() <= move.size()) move = cells;
    }
  }
  s.bytes += move;
  s.row = row;
  s.col = col;
}

// The cells from the cursor up to col, where each is on the terminal as it
// is to stay and in the colours in use (even a blank: a terminal may draw
// the cursor in its foreground); else nothing.
std::string TerminalFrame::Bridge(const Sending& s, int row, int col) const {
  if (cols_ == 0 || s.col >= cols_) return {};
  std::string cells;
  for (int c = s.col; c < col; ++c) {
    const Shown* shown = ShownAt(row, c);
    if (shown == nullptr) return {};
    int pending = PendingAt(row, c);
    if (pending >= 0 && !s.sent[static_cast<size_t>(pending)]) return {};
    if (Colours{shown->fg, shown->bg, shown->blink} != s.colours) return {};
    cells += shown->glyph;
    if (cells.size() > kLongestMove) return {};
  }
  return cells;
}

void TerminalFrame::CursorAt(int row, int col) {
  row_ = row;
  col_ = col;
}

int TerminalFrame::PendingAt(int row, int col) const {
  const Shown* shown = ShownAt(row, col);
  return shown == nullptr ? -1 : pending_[static_cast<size_t>(shown - shown_.data())];
}

const TerminalFrame::Shown* TerminalFrame::ShownAt(int row, int col) const {
  if (row < 0 || col < 0 || row >= rows_ || col >= cols_) return nullptr;
  return &shown_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
}

}  // namespace tiklari
