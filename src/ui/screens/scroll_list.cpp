/*
 * Turns one command into a new selection, scrolls until that selection is in view and prints the
 * visible rows. The span of items is found first, because the move, the stop or wrap at the ends
 * and the scroll limits are all measured from it. Nothing is remembered here between calls except
 * through listSel and listTop in p.win.
 */
#include "ui/screens/scroll_list.h"

#include <algorithm>

#include "text/colour.h"
#include "text/trim_and_pad.h"
#include "ui/screens/line_editor.h"

namespace tiklari {

namespace {

// With no item both ends stay -1 and count() gives 1, so first must be tested before the span is
// used.
struct Span {
  int first = -1;
  int last = -1;
  int count() const { return last - first + 1; }
};

Span FindItems(const std::vector<std::string>& lines) {
  Span items;
  for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
    if (TrimNul(lines[k]).empty()) continue;
    if (items.first < 0) items.first = k;
    items.last = k;
  }
  return items;
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lowered;
}

int Moved(int sel, const std::string& command, Span items, int h) {
  if (command == "down") return sel + 1;
  if (command == "up") return sel - 1;
  if (command == "home") return items.first;
  if (command == "end") return items.last;
  if (command == "pgup") return sel - h;
  if (command == "pgdown") return sel + h;
  return sel;
}

// Brings back what Moved let run past the ends; a page move that overshoots wraps just as a single
// step does.
int Kept(int sel, Span items, bool wrap) {
  if (sel > items.last) return wrap ? items.first : items.last;
  if (sel < items.first) return wrap ? items.last : items.first;
  return sel;
}

// The first clamp brings sel into view, the second keeps the rows inside the items; h may not
// exceed items.count(), or the second clamp's bounds cross. Items 2..11 with h 4, listTop 2 and
// sel 7 give 4, showing 4..7.
int Scrolled(int listTop, int sel, Span items, int h) {
  listTop = std::clamp(listTop, sel - h + 1, sel);
  return std::clamp(listTop, items.first, items.last - h + 1);
}

bool IsItemLine(const std::vector<int>& styles, int k) {
  return k < static_cast<int>(styles.size()) && styles[k] >= 1;
}

}  // namespace

int ScrollList(Program& p, const ListArea& area, std::vector<std::string>& lines, const std::vector<int>& styles,
               std::string_view command, ListEnds ends) {
  Span items = FindItems(lines);
  if (items.first < 0) return -1;
  int h = std::max(1, std::min(area.bottom - area.top + 1, items.count()));
  int w = area.right - area.left + 1;

  WindowState& win = p.win;
  win.listSel = Kept(Moved(win.listSel, Lowered(command), items, h), items, ends == ListEnds::kWrap);
  win.listTop = Scrolled(win.listTop, win.listSel, items, h);

  for (int r = 0; r < h; ++r) {
    int k = win.listTop + r;
    std::string& line = lines[k];
    if (static_cast<int>(line.size()) > w) line.resize(w);
    std::string shown = PaddedOrCut(line, w);
    bool item = IsItemLine(styles, k);
    if (k == win.listSel)
      p.video.Print(area.top + r, area.left, shown, item ? kLightGrey : kBlue, item ? kBlue : kLightGrey);
    else
      p.video.Print(area.top + r, area.left, shown, item ? kBlue : kLightGrey, item ? kLightGrey : kBlack);
  }
  return win.listSel;
}

}  // namespace tiklari
