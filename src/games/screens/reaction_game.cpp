/*
 * Returns at once and leaves the program's state alone.
 */
#include "games/screens/reaction_game.h"

namespace tiklari {

void ReactionGameFlow(Program& p) { (void)p; }

}  // namespace tiklari
