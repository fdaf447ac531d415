/*
 * Works out from the maze which of the four directions are open at a cell, and orders them
 * relative to a direction of travel.
 */
#include "games/maze/core/maze_moves.h"

namespace tiklari {

namespace {

constexpr uint8_t kLastPassable = 160;

bool WithinBounds(MazeCell cell, int direction) {
  switch (direction) {
    case kLeft: return cell.col > 1;
    case kRight: return cell.col < kCols - 1;
    case kUp: return cell.row > 2;
    case kDown: return cell.row < kRows - 1;
  }
  return false;
}

}  // namespace

// side1 is the turn to the walker's left hand and side2 the one to the right: travelling right,
// they are up and down.
DirectionOrder OrderOf(int direction) {
  switch (direction) {
    case kLeft: return {kLeft, kDown, kUp, kRight};
    case kRight: return {kRight, kUp, kDown, kLeft};
    case kUp: return {kUp, kLeft, kRight, kDown};
    default: return {kDown, kRight, kLeft, kUp};
  }
}

MazeCell Neighbour(MazeCell cell, int direction) {
  switch (direction) {
    case kLeft: return {cell.row, cell.col - 1};
    case kRight: return {cell.row, cell.col + 1};
    case kUp: return {cell.row - 1, cell.col};
    case kDown: return {cell.row + 1, cell.col};
  }
  return cell;
}

bool IsPassable(uint8_t ch) { return ch <= kLastPassable; }

DirectionFlags OpenDirections(const Maze& maze, MazeCell cell) {
  DirectionFlags open{};
  // The bounds come first, since Neighbour can otherwise name a cell outside the maze, which At
  // would index unchecked.
  for (int d = kLeft; d <= kDown; ++d) open[d] = WithinBounds(cell, d) && IsPassable(maze.At(Neighbour(cell, d)));
  return open;
}

}  // namespace tiklari
