// The flows around the level-based games: level menu, character set, the
// game, the game-over message and the high-score list.
#pragma once

#include "state/program.h"

namespace tiklari {

void NumberFallFlow(Program& p);
void BubblesFlow(Program& p);
void MazeFlow(Program& p);

}  // namespace tiklari
