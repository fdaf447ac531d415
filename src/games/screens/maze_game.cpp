/*
 * Gives back a score of 0 at the level asked for.
 */
#include "games/screens/maze_game.h"

namespace tiklari {

GameResult MazeGame(Program& p, int level, const std::string& characters) {
  (void)p, (void)characters;
  return {0, level};
}

}  // namespace tiklari
