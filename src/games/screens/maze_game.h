// Mr Ravera, eating the bubbles of the maze before the monsters catch him.
#pragma once

#include <string>

#include "games/core/game_result.h"
#include "state/program.h"

namespace tiklari {

GameResult MazeGame(Program& p, int level, const std::string& characters);

}  // namespace tiklari
