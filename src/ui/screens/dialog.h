// The message dialog: a centred window with the caller's text and an Enter
// prompt, shown until the user presses Enter or Esc; the screen is then as it
// was before.
#pragma once

#include "state/program.h"
#include "state/window_state.h"

namespace tiklari {

// Shows slots 1..n of `text` (slot 1 the title). Appends an empty slot and
// the Enter prompt, so n grows by two; n + 2 must stay within slot 24.
void Dialog(Program& p, WindowTexts& text, int& n);

}  // namespace tiklari
