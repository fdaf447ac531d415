#include "platform/terminal_frame.h"

#include <algorithm>
#include <utility>

namespace tiklari {
namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
// A frame of up to this many colours is sent in the best of all orders of
// its colours (120 orders); a larger one (a whole screen) in a greedy order.
constexpr size_t kSearchedGroups = 5;
// The colours each of this many last frames needed are taken as those the
// next frame will need too.
constexpr size_t kSteadyFrames = 4;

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

// Each colour once, in the order that costs fewest bytes: every order
// where the frame has few colours, else the one that changes colour most
// cheaply at each step, or that order with the colour of the cursor's cell
// last (the cursor is nearly there then). The colours a frame leaves in use
// count at the price of changing from them to the colours the next frame
// is likely to need.
std::string TerminalFrame::Take() {
  std::vector<Group> groups = Groups();
  Sending best = groups.size() <= kSearchedGroups ? Searched(groups) : Greedy(groups);
  out_ += best.bytes;
  colours_ = best.colours;
  CursorAt(best.row, best.col);
  for (const Waiting& w : cells_)
    if (const Shown* shown = ShownAt(w.row, w.col)) pending_[static_cast<size_t>(shown - shown_.data())] = -1;
  cells_.clear();
  cursorRow_ = cursorCol_ = -1;
  NoteColoursNeeded(groups);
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
    const Waiting& w = cells_[i];
    Colours c{w.cell.fg, w.cell.bg, w.cell.blink};
    size_t g = 0;
    while (g < groups.size() && groups[g].colours != c) ++g;
    if (g == groups.size()) groups.push_back({c, {}});
    std::vector<Run>& runs = groups[g].runs;
    if (runs.empty() || runs.back().row != w.row || runs.back().col + runs.back().length != w.col)
      runs.push_back({w.row, w.col, 0, i, {}});
    ++runs.back().length;
    runs.back().glyphs += w.cell.glyph;
  }
  return groups;
}

// Every order, each prefix sent once and given up as soon as it cannot
// cost less than the best whole order found so far (the greedy one to
// begin with): each colour still to come adds at least its glyphs and the
// cheapest change of colour into it.
TerminalFrame::Sending TerminalFrame::Searched(const std::vector<Group>& groups) const {
  Search search{groups, {}, std::vector<bool>(groups.size(), false), Greedy(groups), 0};
  search.bound = Cost(search.best.bytes.size(), search.best.colours);
  size_t rest = 0;
  for (const Group& g : groups) {
    size_t least = ColourChange(colours_, g.colours).size();
    for (const Group& from : groups)
      if (&from != &g) least = std::min(least, ColourChange(from.colours, g.colours).size());
    for (const Run& run : g.runs) least += run.glyphs.size();
    search.least.push_back(least);
    rest += least;
  }
  Sending s = Started();
  Extend(search, s, groups.size(), rest);
  return std::move(search.best);
}

// Sends each colour not used yet after s, and what may follow it, and
// takes s back to where it was; `rest`: the least the colours left add.
void TerminalFrame::Extend(Search& search, Sending& s, size_t left, size_t rest) const {
  if (left == 0) {
    Ending ending = EndingOf(s);
    size_t cost = EndedCost(s, ending);
    if (cost < search.bound) {
      search.best = s;
      End(search.best, ending);
      search.bound = cost;
    }
    return;
  }
  for (size_t g = 0; g < search.groups.size(); ++g) {
    if (search.used[g]) continue;
    const Sending before{s.colours, s.row, s.col, {}, s.kept, s.keptColours};
    size_t sent = s.bytes.size();
    SendGroup(s, search.groups[g]);
    size_t restAfter = rest - search.least[g];
    if ((s.bytes.size() + restAfter) * kSteadyFrames < search.bound) {
      search.used[g] = true;
      Extend(search, s, left - 1, restAfter);
      search.used[g] = false;
    }
    s.bytes.resize(sent);
    s.colours = before.colours;
    s.row = before.row;
    s.col = before.col;
    s.kept = before.kept;
    s.keptColours = before.keptColours;
  }
}

TerminalFrame::Sending TerminalFrame::Greedy(const std::vector<Group>& groups) const {
  Sending best = Send(groups, Order(groups, colours_, kNone));
  int atCursor = cursorRow_ >= 0 ? PendingAt(cursorRow_, cursorCol_) : -1;
  if (atCursor >= 0 && groups.size() > 1) {
    const Shown& cell = cells_[static_cast<size_t>(atCursor)].cell;
    size_t last = 0;
    while (groups[last].colours != Colours{cell.fg, cell.bg, cell.blink}) ++last;
    Sending other = Send(groups, Order(groups, colours_, last));
    if (Cost(other.bytes.size(), other.colours) < Cost(best.bytes.size(), best.colours)) best = std::move(other);
  }
  return best;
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

// The frame's bytes, in units of a kSteadyFrames-th of a byte, and what it
// likely costs the next frame to change from the colours this one leaves:
// the change to the nearest colours each of the last frames needed, as
// often as the last frames did not need the colours left.
size_t TerminalFrame::Cost(size_t bytes, const Colours& left) const {
  return bytes * kSteadyFrames + LeavingCost(left);
}

size_t TerminalFrame::LeavingCost(const Colours& left) const {
  if (steady_.empty()) return 0;
  size_t cheapest = kNone;
  for (const Colours& c : steady_) cheapest = std::min(cheapest, ColourChange(left, c).size());
  size_t needing = static_cast<size_t>(std::count_if(lastNeeded_.begin(), lastNeeded_.end(), [&left](const auto& frame) {
    return std::find(frame.begin(), frame.end(), left) != frame.end();
  }));
  return cheapest * (kSteadyFrames - needing);
}

void TerminalFrame::NoteColoursNeeded(const std::vector<Group>& groups) {
  if (groups.empty()) return;
  std::vector<Colours> needed;
  for (const Group& g : groups) needed.push_back(g.colours);
  lastNeeded_.push_back(std::move(needed));
  if (lastNeeded_.size() > kSteadyFrames) lastNeeded_.pop_front();
  steady_ = lastNeeded_.front();
  for (const std::vector<Colours>& frame : lastNeeded_)
    std::erase_if(steady_, [&frame](const Colours& c) { return std::find(frame.begin(), frame.end(), c) == frame.end(); });
}

TerminalFrame::Sending TerminalFrame::Send(const std::vector<Group>& groups, const std::vector<size_t>& order) const {
  Sending s = Started();
  for (size_t g : order) SendGroup(s, groups[g]);
  End(s, EndingOf(s));
  return s;
}

TerminalFrame::Sending TerminalFrame::Started() const {
  Sending s{colours_, row_, col_, {}};
  NoteCursorPlace(s);
  return s;
}

void TerminalFrame::SendGroup(Sending& s, const Group& group) const {
  s.bytes += ColourChange(s.colours, group.colours);
  s.colours = group.colours;
  for (const Run& run : group.runs) {
    GoTo(s, run.row, run.col);
    NoteCursorPlace(s, run);
    s.bytes += run.glyphs;
    // Past the last column the terminal waits at the edge or wraps, as it
    // likes; no cell is at that column, so the next one places the cursor.
    s.col += run.length;
  }
}

void TerminalFrame::NoteCursorPlace(Sending& s) const {
  if (cursorRow_ < 0 || s.row != cursorRow_ || s.col != cursorCol_) return;
  s.kept = s.bytes.size();
  s.keptColours = s.colours;
}

// Where the cursor passes the place it is to be left at while it sends the
// run (before one of its cells or after the last).
void TerminalFrame::NoteCursorPlace(Sending& s, const Run& run) const {
  if (cursorRow_ != run.row || cursorCol_ < run.col || cursorCol_ > run.col + run.length) return;
  s.kept = s.bytes.size();
  for (size_t i = run.first; i < run.first + static_cast<size_t>(cursorCol_ - run.col); ++i)
    s.kept += cells_[i].cell.glyph.size();
  s.keptColours = s.colours;
}

// The cursor to its place: moved there, or kept where it stood there last
// and brought back, its colours of that moment with it, whichever costs less.
TerminalFrame::Ending TerminalFrame::EndingOf(const Sending& s) const {
  Ending ending;
  if (cursorRow_ < 0) return ending;
  ending.move = Move(s, cursorRow_, cursorCol_);
  bool canKeep = s.kept != kNone && !seq_.saveCursor.empty() && !seq_.restoreCursor.empty();
  size_t keeping = s.bytes.size() + seq_.saveCursor.size() + seq_.restoreCursor.size();
  ending.keep = canKeep && Cost(keeping, s.keptColours) < Cost(s.bytes.size() + ending.move.size(), s.colours);
  return ending;
}

size_t TerminalFrame::EndedCost(const Sending& s, const Ending& ending) const {
  if (ending.keep) return Cost(s.bytes.size() + seq_.saveCursor.size() + seq_.restoreCursor.size(), s.keptColours);
  return Cost(s.bytes.size() + ending.move.size(), s.colours);
}

void TerminalFrame::End(Sending& s, const Ending& ending) const {
  if (cursorRow_ < 0) return;
  if (ending.keep) {
    s.bytes.insert(s.kept, seq_.saveCursor);
    s.bytes += seq_.restoreCursor;
    s.colours = s.keptColours;
  } else {
    s.bytes += ending.move;
  }
  s.row = cursorRow_;
  s.col = cursorCol_;
}

// Each change worked out once: the orders a frame compares ask for the same
// few again and again.
const std::string& TerminalFrame::ColourChange(const Colours& from, const Colours& to) const {
  auto key = [](const Colours& c) {
    return static_cast<uint64_t>(c.fg + 1) | static_cast<uint64_t>(c.bg + 1) << 12 | static_cast<uint64_t>(c.blink) << 24;
  };
  auto found = changes_.try_emplace(key(from) << 32 | key(to));
  if (found.second) found.first->second = MakeColourChange(from, to);
  return found.first->second;
}

std::string TerminalFrame::MakeColourChange(const Colours& from, const Colours& to) const {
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
  s.bytes += Move(s, row, col);
  s.row = row;
  s.col = col;
}

std::string TerminalFrame::Move(const Sending& s, int row, int col) const {
  std::string move = moves_.Between(s.row, s.col, row, col, cols_);
  if (row == s.row && col > s.col) {
    std::string cells = Bridge(s, row, col, move.size());
    if (!cells.empty() && cells.size() <= move.size()) move = std::move(cells);
  }
  return move;
}

// The cells from the cursor up to col, where each is on the terminal as it
// is to stay and in the colours in use (even a blank: a terminal may draw
// the cursor in its foreground) and they take no more than `most` bytes;
// else nothing.
std::string TerminalFrame::Bridge(const Sending& s, int row, int col, size_t most) const {
  if (cols_ == 0 || s.col >= cols_) return {};
  std::string cells;
  for (int c = s.col; c < col; ++c) {
    const Shown* shown = ShownAt(row, c);
    if (shown == nullptr) return {};
    // A cell still to be sent shows in the colours of its group; one in
    // the colours in use is of this group and sent already, as the cells
    // of a group go out in order.
    if (Colours{shown->fg, shown->bg, shown->blink} != s.colours) return {};
    cells += shown->glyph;
    if (cells.size() > most) return {};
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
