/*
 * Each of the three flows takes the program and returns at once, leaving its state as it was.
 */
#include "games/screens/game_flows.h"

#include "games/screens/bubbles_game.h"
#include "games/screens/high_score_screen.h"
#include "games/screens/maze_game.h"
#include "games/screens/number_fall_game.h"

namespace tiklari {

void NumberFallFlow(Program& p) { (void)p; }
void BubblesFlow(Program& p) { (void)p; }
void MazeFlow(Program& p) { (void)p; }

}  // namespace tiklari
