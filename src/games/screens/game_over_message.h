// The end of the number-fall and maze games: the warning tone (with
// PC-PIIP=T), then "Peli on päättynyt," with the score until Enter or Esc.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

// "sait 12 pistettä. ", the score line as the maze game shows it; number
// fall shows it two blanks further in.
std::string ScoreLine(long score);

void GameOverMessage(Program& p, const std::string& scoreLine);

}  // namespace tiklari
