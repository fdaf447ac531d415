// Mr Ravera, eating the bubbles of the maze before the monsters catch him.
//
// The game runs the levels from `level` to 8 in the screen's maze; typing
// the character shown beside the figure sets it walking that way until the
// next junction, corner or dead end. Eating every bubble of a level before
// its time runs out ends the level with a bonus for the time left; being
// caught, running out of time or Esc ends the game, the screen left as it
// was. The result is the score and the level played at the end (9 after
// level 8).
//
// `characters` must hold at least four different characters. Steps and the
// clock are the machine's: the game waits for its next step or a key in
// one blocking wait and never polls.
#pragma once

#include <string>

#include "games/core/game_result.h"
#include "state/program.h"

namespace tiklari {

GameResult MazeGame(Program& p, int level, const std::string& characters);

}  // namespace tiklari
