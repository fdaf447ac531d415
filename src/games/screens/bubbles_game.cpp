/*
 * Gives back a score of 0 and the level it was called with.
 */
#include "games/screens/bubbles_game.h"

namespace tiklari {

GameResult BubblesGame(Program& p, int level, const std::string& characters, int sound) {
  (void)p, (void)characters, (void)sound;
  return {0, level};
}

}  // namespace tiklari
