// Mr Ravera's monsters: where they start, the way each takes at a junction
// and their step.
//
// All monsters of a level start on its home cell in a random direction;
// monster k waits 10 x k monster steps before its first move. In a corridor
// without side openings a monster goes straight on. Elsewhere it prefers a
// way that leads towards the figure, but takes another with the level's
// wander chance when it has both kinds; it turns back only when nothing else
// is open, and stands still for a step (a negative direction, kept for the
// next step) when walls and other monsters close every way. A monster never
// steps onto another one.
#pragma once

#include <vector>

#include "games/maze/core/maze_keys.h"
#include "games/maze/core/maze_level.h"
#include "games/maze/core/maze_moves.h"

namespace tiklari {

struct Monster {
  MazeCell at;
  MazeCell drawn;  // where it was last drawn
  int direction;   // 1-4; negative while it stands still
  int delay;       // monster steps still to wait
};

std::vector<Monster> MonstersAtHome(const MazeLevelSettings& level, const RandomSource& random);

// The direction a monster travelling in `direction` (1-4) takes from
// `monster` with the open directions `open`: an open one, or -direction.
int MonsterChoice(int direction, const DirectionFlags& open, MazeCell monster, MazeCell figure, double wanderChance,
                  const RandomSource& random);

// Moves every monster that no longer waits by one cell, in order. True when
// one of them steps onto the figure; the monsters after it stay where they
// are.
bool StepMonsters(std::vector<Monster>& monsters, const Maze& maze, MazeCell figure, double wanderChance,
                  const RandomSource& random);

}  // namespace tiklari
