// The scrolling list: a rectangle of text lines with one highlighted item,
// moved by a command (normally the name of the key just pressed); the caller
// owns the key loop.
//
// Lines are numbered by their index in the caller's vectors. The items are
// the lines from the first to the last non-blank one; blank lines around them
// are never items. A style of 1 or more marks an item line, 0 or less a plain
// line; the two are drawn in different colours. The selected line and the
// first line shown (WindowState listSel, listTop) survive between calls, so a
// list keeps its place while its owner loops; a new list starts with "home".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"

namespace tiklari {

// The rectangle a list is drawn in: rows top..bottom, columns left..right.
struct ListArea {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// What a move past the first or the last item does: stop there, or come
// round to the other end.
enum class ListEnds { kStop, kWrap };

// Applies `command` ("home", "end", "up", "down", "pgup", "pgdown", in
// either case; anything else only redraws) and draws the list in `area`.
// The shown lines are cut to the area's width in `lines` too. Answers the
// selected line's index, or -1 when every line is blank.
int ScrollList(Program& p, const ListArea& area, std::vector<std::string>& lines, const std::vector<int>& styles,
               std::string_view command, ListEnds ends = ListEnds::kStop);

}  // namespace tiklari
