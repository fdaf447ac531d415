/*
 * Moves the monsters cell by cell towards the figure, with some wandering. MonstersAtHome makes
 * the list; StepMonsters goes through it once per monster step and gives MonsterChoice the open
 * ways of each monster whose delay has run out. The new direction is stored in the monster, as the
 * next choice depends on it.
 */
#include "games/maze/core/maze_monsters.h"

#include <cstdlib>

namespace tiklari {

namespace {

constexpr int kDelayPerMonster = 10;

int Pick(const std::vector<int>& ways, const RandomSource& random) {
  return ways[static_cast<size_t>(random() * static_cast<double>(ways.size()))];
}

DirectionFlags TowardsFigure(MazeCell monster, MazeCell figure) {
  DirectionFlags towards{};
  towards[kDown] = monster.row < figure.row;
  towards[kUp] = monster.row > figure.row;
  towards[kRight] = monster.col < figure.col;
  towards[kLeft] = monster.col > figure.col;
  return towards;
}

bool HoldsMonster(const std::vector<Monster>& monsters, MazeCell cell) {
  for (const Monster& m : monsters)
    if (m.at == cell) return true;
  return false;
}

}  // namespace

std::vector<Monster> MonstersAtHome(const MazeLevelSettings& level, const RandomSource& random) {
  std::vector<Monster> monsters;
  for (int k = 1; k <= level.monsters; ++k) {
    int direction = static_cast<int>(random() * 4) + 1;
    // Monster 1 starts with delay 10: ten steps count it down to 0 and the eleventh moves it.
    monsters.push_back({level.home, level.home, direction, kDelayPerMonster * k});
  }
  return monsters;
}

int MonsterChoice(int direction, const DirectionFlags& open, MazeCell monster, MazeCell figure, double wanderChance,
                  const RandomSource& random) {
  DirectionOrder order = OrderOf(direction);
  if (!open[order.side1] && !open[order.side2] && open[order.straight]) return direction;
  DirectionFlags towards = TowardsFigure(monster, figure);
  std::vector<int> towardsWays, otherWays;
  for (int d : {order.side1, order.side2, order.straight})
    if (open[d]) (towards[d] ? towardsWays : otherWays).push_back(d);
  // random() is above a wander chance of 0.2 about four times in five. With no other way open the
  // chance is not drawn at all.
  if (!towardsWays.empty() && (otherWays.empty() || random() > wanderChance)) return Pick(towardsWays, random);
  if (!otherWays.empty()) return Pick(otherWays, random);
  if (open[order.back]) return order.back;
  return -direction;
}

bool StepMonsters(std::vector<Monster>& monsters, const Maze& maze, MazeCell figure, double wanderChance,
                  const RandomSource& random) {
  for (Monster& m : monsters) {
    if (m.delay > 0) {
      --m.delay;
      continue;
    }
    // A monster that stood still has a negative direction, and OrderOf needs 1-4.
    int direction = std::abs(m.direction);
    DirectionFlags open = OpenDirections(maze, m.at);
    // Monsters earlier in the list have already moved, so their new cells count. Only neighbouring
    // cells are tested, so monsters sharing the home cell do not keep each other from leaving it.
    for (int d = kLeft; d <= kDown; ++d)
      if (open[d] && HoldsMonster(monsters, Neighbour(m.at, d))) open[d] = false;
    m.direction = MonsterChoice(direction, open, m.at, figure, wanderChance, random);
    if (m.direction > 0) m.at = Neighbour(m.at, m.direction);
    if (m.at == figure) return true;
  }
  return false;
}

}  // namespace tiklari
