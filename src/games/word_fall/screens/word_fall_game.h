// Ruvurozo, the word-fall game: the level and vocabulary menus, the game
// and the high-score list.
#pragma once

#include "state/program.h"

namespace tiklari {

// `beep`: the start of each level sounds.
void WordFallGame(Program& p, bool beep);

}  // namespace tiklari
