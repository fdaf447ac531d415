// The reaction game and the ABC game, with their own character menu.
#pragma once

#include "state/program.h"

namespace tiklari {

void ReactionGameFlow(Program& p);

}  // namespace tiklari
