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
#include <vector>

#include "state/program.h"

namespace tiklari {

// Applies `command` ("home", "end", "up", "down", "pgup", "pgdown"; anything
// else only redraws; turned into small letters in the caller's variable) and
// draws the list in rows top..bottom, columns left..right. mode 1 stops the
// highlight at the ends, 0 wraps it around; mode is 1 afterwards. The shown
// lines are cut to the rectangle's width in `lines` too. `sel` receives the
// selected line's index, or -1 when every line is blank.
void ScrollList(Program& p, int top, int left, int bottom, int right, std::vector<std::string>& lines,
                std::vector<int>& styles, int& mode, int& sel, std::string& command);

}  // namespace tiklari
