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
#include "ui/screens/windows.h"

namespace tiklari {

// SelectWin's error number for a window text without an empty slot before
// and after a non-empty run of items.

// The menu in the window given (see OpenWindow); the window's position
// is written into WinCol and WinRow. Answers the choice.
std::string SelectWin(Program& p, WindowTexts& text, const WindowSpec& window);

}  // namespace tiklari
