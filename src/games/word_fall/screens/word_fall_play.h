// One Ruvurozo game on its own window: the shaft, the falling words and the
// typing, level after level, up to the game's end screen.
//
// Everything runs on the machine clock: the loop of a word waits with one
// blocking wait for its next row, the speed bar's next drop or a key,
// whichever comes first.
#pragma once

#include <string>
#include <vector>

#include "games/core/game_result.h"
#include "state/program.h"

namespace tiklari {

// Plays from `level` with `words` (not empty) until the heap fills, level 9
// is cleared (the level is then 10) or the player presses Esc, and waits on
// the end screen for Enter or Esc. The window is closed afterwards.
GameResult PlayWordFall(Program& p, int level, std::vector<std::string> words, bool beep);

}  // namespace tiklari
