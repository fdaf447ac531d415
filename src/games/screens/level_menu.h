// The difficulty-level menu before a level-based game: "Taso 1  helppo" to
// the hardest level, under the game's title and over its prompt bar.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

// What differs between the games' level menus.
struct LevelMenu {
  std::string title;
  int levels;            // the last level, the one marked "vaikea"
  std::string lastLine;  // below the items, how to go back
  std::string prompt;    // the prompt bar on row 25
};

// The level chosen (1 to menu.levels), or 0 after Esc. The window is closed
// before it returns.
int ChooseLevel(Program& p, const LevelMenu& menu);

}  // namespace tiklari
