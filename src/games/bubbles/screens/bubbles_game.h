// Bubbles, bursting the flying bubbles by typing their characters, with
// the speaker on or off.
#pragma once

#include <string>

#include "games/core/game_result.h"
#include "state/program.h"

namespace tiklari {

GameResult BubblesGame(Program& p, int level, const std::string& characters, bool sound);

}  // namespace tiklari
