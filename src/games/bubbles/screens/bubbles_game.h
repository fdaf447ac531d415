// Bubbles, bursting the flying bubbles by typing their characters; sound
// is -1 when the speaker is on, else 0.
#pragma once

#include <string>

#include "games/core/game_result.h"
#include "state/program.h"

namespace tiklari {

GameResult BubblesGame(Program& p, int level, const std::string& characters, int sound);

}  // namespace tiklari
