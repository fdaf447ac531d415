// The menu window: every choice from a list is a call of SelectWin.
//
// The caller fills the window texts: slot 1 the title, free text lines, an
// empty slot, the items (each with a two-character placeholder prefix such
// as "1 "), an empty slot, more free text. The menu draws its own numbers
// (items 1-9; 10 and above have none), a highlight bar and, when any item
// has one, the item's help line (WinHelp slot k) on row 25. It answers the
// chosen item's number as text ("3") or "esc".
//
// Afterwards the window stays on the screen, the item slots hold the item
// texts without their prefixes (refill before the next call) and WinHelp
// slot 1 is empty. "!" ends the program at once (the quick exit).
#pragma once

#include <string>

#include "state/program.h"
#include "state/window_state.h"
#include "text/colour.h"

namespace tiklari {

// SelectWin's error number for a window text without an empty slot before
// and after a non-empty run of items.

// mode -2: a centred window of style 2; -3: style 2 at column 8, row 5;
// anything else: a centred window of style 1. The window's position is
// written back into WinCol and WinRow, bg as OpenWindow writes it.
void SelectWin(Program& p, int& n, WindowTexts& text, Colour titleFg, int& bg, int mode, std::string& result);

}  // namespace tiklari
