// The left panel of the number fall and the bubbles: a frame over columns
// 1-17 of the whole screen height, the game's name at its top, its counters
// below, and the way out at its foot. Each game writes its own name and
// labels; the frame, the foot and the way the counters are written are
// shared.
#pragma once

#include "state/program.h"

namespace tiklari {

// Clears the screen to blue (blanks in `blankForeground`) and draws the
// frame and "► Esc - Pois".
void DrawGamePanel(Program& p, int blankForeground);

// A counter as the panel shows it: the number with a blank before it (or
// its minus) and one after, then `blanks` blanks to clear what was longer.
void ShowPanelNumber(Program& p, int row, int col, long value, int blanks);

// The score at (row, col), with blanks enough to clear a five-digit one.
void ShowPanelScore(Program& p, int row, int col, long score);

}  // namespace tiklari
