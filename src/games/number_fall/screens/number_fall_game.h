// Number fall, steering the falling numbers into their barrels.
#pragma once

#include <string>

#include "games/core/game_result.h"
#include "state/program.h"

namespace tiklari {

GameResult NumberFallGame(Program& p, int level, const std::string& characters);

}  // namespace tiklari
