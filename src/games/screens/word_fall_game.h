// Ruvurozo, the word-fall game, with its own menus.
#pragma once

#include "state/program.h"

namespace tiklari {

void WordFallGame(Program& p, bool beep);

}  // namespace tiklari
