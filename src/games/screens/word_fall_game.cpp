/*
 * Returns at once and leaves the program state and the screen alone.
 */
#include "games/screens/word_fall_game.h"

namespace tiklari {

void WordFallGame(Program& p, bool beep) { (void)p, (void)beep; }

}  // namespace tiklari
