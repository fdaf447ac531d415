// How the figure and the monsters of Mr Ravera move in the maze: the four
// directions, which of them are open from a cell, and for a direction of
// travel its straight, side and back directions.
//
// Directions are 1 left, 2 right, 3 up, 4 down; 0 is standing. A cell is
// passable when its character code is 160 or less (an empty corridor or a
// bubble); everything above is wall. Nothing leaves rows 2-24 and columns
// 1-79.
#pragma once

#include <array>

#include "games/maze/core/maze_level.h"

namespace tiklari {

inline constexpr int kLeft = 1, kRight = 2, kUp = 3, kDown = 4;

struct DirectionOrder {
  int straight, side1, side2, back;
  bool operator==(const DirectionOrder&) const = default;
};

// Travelling 1-4.
DirectionOrder OrderOf(int direction);

MazeCell Neighbour(MazeCell cell, int direction);
bool IsPassable(uint8_t ch);

// Flags for directions 1-4 (index 0 unused).
using DirectionFlags = std::array<bool, 5>;
DirectionFlags OpenDirections(const Maze& maze, MazeCell cell);

}  // namespace tiklari
