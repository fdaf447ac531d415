// ChooseCharacters: the menu of character sets before the number-fall,
// bubbles and maze games (every letter, the studied keys, the hardest keys).
// Only a logged-in student sees it; with nobody logged in the game gets
// every letter at once.
#pragma once

#include <optional>
#include <string>

#include "state/program.h"

namespace tiklari {

// What differs between the games' menus.
struct CharacterMenu {
  std::string hardestItem;  // item 3
  std::string lastLine;     // below the items, how to go back
  std::string allHelp;      // the help lines of items 1 and 3
  std::string hardestHelp;
};

// The game's character set, or nothing after Esc. The window is closed
// before it returns.
std::optional<std::string> ChooseCharacters(Program& p, const CharacterMenu& menu);

}  // namespace tiklari
