// The two menus before a Ruvurozo game: the level, then the words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/program.h"

namespace tiklari {

// The level chosen (1..9), or 0 for Esc.
int ChooseWordFallLevel(Program& p);

// The words of the vocabulary chosen: the student's difficult keys (item 1)
// or a vocabulary file of the current directory. Nothing for Esc. A
// vocabulary without a single word is refused with a notice, and the menu
// comes again.
std::optional<std::vector<std::string>> ChooseWordFallWords(Program& p);

}  // namespace tiklari
