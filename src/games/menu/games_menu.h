// The games menu of main-menu item 2 and the way to each game.
#pragma once

#include "state/program.h"

namespace tiklari {

// Runs until the player leaves it with item 6 or Esc.
void GamesMenu(Program& p);

}  // namespace tiklari
