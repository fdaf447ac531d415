// How hard the shipped mazes are: the time a greedy walk needs to eat every
// bubble of a level, as a share of the level's time limit, grows from level
// 1 to level 8. The walk goes to the nearest bubble each time (by the
// shortest corridor way, eating whatever it passes) at the figure's speed,
// 0.1 s a cell, and counts 0.7 s for each stop, where a player has to steer
// anew: the first move and every turn. Monsters are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <vector>

#include "games/maze/core/maze_level.h"
#include "games/maze/core/maze_moves.h"
#include "platform/video.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

constexpr double kStepSeconds = 0.1, kStopSeconds = 0.7;

// The directions from `from` to the nearest bubble, shortest way first found.
std::vector<int> WayToNearestBubble(const Maze& maze, MazeCell from) {
  std::map<std::pair<int, int>, std::pair<MazeCell, int>> cameFrom;  // cell: (previous, direction)
  std::deque<MazeCell> todo{from};
  cameFrom[{from.row, from.col}] = {from, 0};
  while (!todo.empty()) {
    MazeCell cell = todo.front();
    todo.pop_front();
    if (maze.At(cell) == kBubble) {
      std::vector<int> way;
      for (MazeCell c = cell; c != from;) {
        auto [previous, direction] = cameFrom[{c.row, c.col}];
        way.push_back(direction);
        c = previous;
      }
      std::reverse(way.begin(), way.end());
      return way;
    }
    DirectionFlags open = OpenDirections(maze, cell);
    for (int d = kLeft; d <= kDown; ++d) {
      MazeCell next = Neighbour(cell, d);
      if (open[d] && cameFrom.emplace(std::pair{next.row, next.col}, std::pair{cell, d}).second) todo.push_back(next);
    }
  }
  return {};
}

// Seconds the greedy walk needs to eat every bubble of the level.
double GreedyWalkSeconds(int level) {
  const MazeLevelSettings& settings = MazeLevelTable(level);
  testing::TestProgram t;
  Maze maze = ReadMazeLevel(t.program, settings);
  Video video;
  int left = PlaceBubbles(maze, settings.start, video);
  MazeCell at = settings.start;
  int travelling = 0;
  double seconds = 0;
  while (left > 0) {
    std::vector<int> way = WayToNearestBubble(maze, at);
    EXPECT_FALSE(way.empty()) << "level " << level << ": a bubble out of reach";
    if (way.empty()) break;
    for (int direction : way) {
      if (direction != travelling) seconds += kStopSeconds;
      travelling = direction;
      at = Neighbour(at, direction);
      seconds += kStepSeconds;
      if (maze.At(at) == kBubble) {
        maze.Set(at, ' ');
        --left;
      }
    }
  }
  return seconds;
}

TEST(MazeDifficulty, TheNeededShareOfTheTimeRisesFromLevelToLevel) {
  testing::DataDir dir;
  double before = 0;
  for (int level = 1; level <= kMazeLevels; ++level) {
    const double seconds = GreedyWalkSeconds(level);
    const double share = seconds / MazeLevelTable(level).timeLimit;
    std::printf("level %d: %.1f s of %d s, %.0f %%\n", level, seconds, MazeLevelTable(level).timeLimit, 100 * share);
    EXPECT_GT(share, before) << "level " << level;
    EXPECT_LT(share, 1.0) << "level " << level << " can be cleared in its time";
    before = share;
  }
}

}  // namespace
}  // namespace tiklari
