/*
 * Returns at once with a score of 0 and the level it was given.
 */
#include "games/screens/number_fall_game.h"

namespace tiklari {

GameResult NumberFallGame(Program& p, int level, const std::string& characters) {
  (void)p, (void)characters;
  return {0, level};
}

}  // namespace tiklari
