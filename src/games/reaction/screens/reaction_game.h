// The reaction game and the ABC game, started from item 1 of the games
// menu through their own character menu.
//
// The reaction game shows characters of the chosen set one at a time for
// 15 s to a minute and scores a play as the average time per character; the
// ABC game times the whole alphabet. A student chooses the set (every
// letter, the studied ones, the hardest ones) or the ABC game; without a
// student the reaction game runs on the alphabet. Plays are repeated until
// the player leaves; then the record (piste2) is stored in the user
// register and the reaction analysis shows every character's average
// reaction time.
#pragma once

#include "state/program.h"

namespace tiklari {

void ReactionGameFlow(Program& p);

}  // namespace tiklari
