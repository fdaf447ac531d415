// The flows around the level-based games: the level menu and the character
// set, the game, its end and the high-score list. Esc in a menu goes one
// step back (number fall and bubbles: from the characters to the levels,
// from the levels out; the maze: from the levels to the characters, when
// there is a student to choose them, and from the characters out). Each
// menu window is closed before the next step. A program that ends during a
// game, at its game-over message or at its list keeps the game's score
// (SaveScoreOnTheWayOut).
#pragma once

#include "state/program.h"

namespace tiklari {

void NumberFallFlow(Program& p);
void BubblesFlow(Program& p);
void MazeFlow(Program& p);

}  // namespace tiklari
