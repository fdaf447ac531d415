// Mr Ravera's rules without a screen: the direction order, the characters
// beside the figure and the monsters' choice of way, with the random
// numbers given by the test.
#include <gtest/gtest.h>

#include <deque>

#include "games/maze/core/maze_keys.h"
#include "games/maze/core/maze_monsters.h"
#include "games/maze/core/maze_moves.h"

namespace tiklari {
namespace {

// Hands out the given numbers in turn; running out is a test failure.
class Numbers {
 public:
  explicit Numbers(std::initializer_list<double> values) : values_(values) {}
  RandomSource Source() {
    return [this] {
      if (values_.empty()) {
        ADD_FAILURE() << "a random number more than expected";
        return 0.0;
      }
      double v = values_.front();
      values_.pop_front();
      return v;
    };
  }
  size_t left() const { return values_.size(); }

 private:
  std::deque<double> values_;
};

DirectionFlags Open(std::initializer_list<int> directions) {
  DirectionFlags open{};
  for (int d : directions) open[d] = true;
  return open;
}

TEST(MazeRulesTest, DirectionOrder) {
  struct Case {
    int travelling;
    DirectionOrder order;
  } cases[] = {
      {kLeft, {kLeft, kDown, kUp, kRight}},
      {kRight, {kRight, kUp, kDown, kLeft}},
      {kUp, {kUp, kLeft, kRight, kDown}},
      {kDown, {kDown, kRight, kLeft, kUp}},
  };
  for (const Case& c : cases) EXPECT_EQ(OrderOf(c.travelling), c.order) << c.travelling;
}

TEST(MazeRulesTest, OpenDirectionsStayInsideRows2To24AndColumns1To79) {
  Maze maze;
  for (int row = 1; row <= kRows; ++row) maze.Row(row) = std::string(kCols, ' ');
  maze.Set({10, 41}, 219);
  maze.Set({10, 39}, 4);    // a bubble is passable
  maze.Set({11, 40}, 160);  // the last passable code
  maze.Set({9, 40}, 161);
  struct Case {
    MazeCell cell;
    DirectionFlags open;
  } cases[] = {
      {{10, 40}, Open({kLeft, kDown})},
      {{2, 1}, Open({kRight, kDown})},
      {{24, 79}, Open({kLeft, kUp})},
      {{13, 78}, Open({kLeft, kRight, kUp, kDown})},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenDirections(maze, c.cell), c.open) << c.cell.row << "," << c.cell.col;
}

TEST(MazeRulesTest, KeysDifferAndAreNotShownForTheWayTravelled) {
  FigureKeys keys;
  // 0.0 draws "a" each time until a character free for its direction comes.
  Numbers n{0.0, 0.0, 0.3, 0.0, 0.3, 0.6, 0.0, 0.3, 0.6, 0.9};
  AssignKeys(keys, Open({kLeft, kRight, kUp, kDown}), 0, "abcd", n.Source());
  EXPECT_EQ(keys.shown, (std::array<char, 5>{0, 'a', 'b', 'c', 'd'}));
  EXPECT_EQ(n.left(), 0u);

  Numbers none{};
  AssignKeys(keys, Open({kLeft, kRight, kUp, kDown}), kRight, "abcd", none.Source());
  EXPECT_EQ(keys.shown, (std::array<char, 5>{0, 'a', 0, 'c', 'd'})) << "kept keys stay, none for the way walked";
}

TEST(MazeRulesTest, AClosedDirectionLosesItsKeyAndDrawsANewOneWhenOpen) {
  FigureKeys keys;
  Numbers first{0.0, 0.5};
  AssignKeys(keys, Open({kLeft, kRight}), 0, "abcd", first.Source());
  EXPECT_EQ(keys.shown, (std::array<char, 5>{0, 'a', 'c', 0, 0}));
  DropClosedKeys(keys, Open({kRight, kUp}));
  EXPECT_EQ(keys.shown, (std::array<char, 5>{0, 0, 'c', 0, 0}));
  // Left draws anew (its own old value is no obstacle); up then draws
  // until it finds one that neither left nor right has.
  Numbers second{0.0, 0.0, 0.5, 0.25};
  AssignKeys(keys, Open({kLeft, kRight, kUp}), 0, "abcd", second.Source());
  EXPECT_EQ(keys.shown, (std::array<char, 5>{0, 'a', 'c', 'b', 0}));
  EXPECT_EQ(second.left(), 0u);
}

TEST(MazeRulesTest, ATypedKeyMatchesOnlyItsShownCharacter) {
  FigureKeys keys;
  keys.shown = {0, 'a', 0, 'k', 0};
  struct Case {
    RawKey key;
    int direction;
  } cases[] = {{"a", kLeft}, {"k", kUp}, {"K", 0}, {"x", 0}, {std::string(1, '\0'), 0}, {Extended('k'), 0},
               {Pasted("a"), 0}};
  for (const Case& c : cases) EXPECT_EQ(DirectionOfKey(keys, c.key), c.direction) << c.key;
}

TEST(MazeRulesTest, MonsterChoice) {
  // The monster travels left at (10, 40); the figure is up and to the left
  // of it, so up and left lead towards the figure, down does not.
  const MazeCell monster{10, 40}, figure{5, 20};
  struct Case {
    const char* what;
    DirectionFlags open;
    std::initializer_list<double> random;
    int chosen;
  } cases[] = {
      {"a corridor goes straight on, nothing drawn", Open({kLeft, kRight}), {}, kLeft},
      {"towards the figure unless it wanders", Open({kLeft, kDown, kRight}), {0.21, 0.0}, kLeft},
      {"wandering takes the other way", Open({kLeft, kDown, kRight}), {0.2, 0.0}, kDown},
      {"no other way: towards, without the wander draw", Open({kUp, kLeft, kRight}), {0.99}, kLeft},
      {"two ways towards, one drawn", Open({kUp, kLeft, kRight}), {0.0}, kUp},
      {"only away from the figure", Open({kDown, kRight}), {0.7}, kDown},
      {"a dead end turns back", Open({kRight}), {}, kRight},
      {"closed all round, it stands", Open({}), {}, -kLeft},
  };
  for (const Case& c : cases) {
    Numbers n(c.random);
    EXPECT_EQ(MonsterChoice(kLeft, c.open, monster, figure, 0.2, n.Source()), c.chosen) << c.what;
    EXPECT_EQ(n.left(), 0u) << c.what;
  }
}

// A plus-shaped crossing at (10, 40) with arms of three cells.
Maze Crossing() {
  Maze maze;
  for (int i = -3; i <= 3; ++i) {
    maze.Set({10, 40 + i}, ' ');
    maze.Set({10 + i, 40}, ' ');
  }
  return maze;
}

TEST(MazeRulesTest, MonstersWaitTheirTurnAndNeverShareACell) {
  MazeLevelSettings level = MazeLevelTable(1);
  level.home = {10, 40};
  Numbers directions{0.0, 0.9};  // left, down
  std::vector<Monster> monsters = MonstersAtHome(level, directions.Source());
  ASSERT_EQ(monsters.size(), 2u);
  EXPECT_EQ(monsters[0].direction, kLeft);
  EXPECT_EQ(monsters[1].direction, kDown);
  EXPECT_EQ(monsters[0].delay, 10);
  EXPECT_EQ(monsters[1].delay, 20);

  Maze maze = Crossing();
  const MazeCell figure{13, 40};  // at the end of the lower arm
  Numbers n{0.5, 0.0};  // at the crossing, the wander draw and the way towards
  for (int step = 1; step <= 10; ++step) EXPECT_FALSE(StepMonsters(monsters, maze, figure, 0.2, n.Source()));
  EXPECT_EQ(monsters[0].at, level.home) << "ten steps of waiting";
  EXPECT_FALSE(StepMonsters(monsters, maze, figure, 0.2, n.Source()));
  EXPECT_EQ(monsters[0].at, (MazeCell{11, 40})) << "the 11th step: down, towards the figure";
  EXPECT_EQ(monsters[1].at, level.home);
  EXPECT_FALSE(StepMonsters(monsters, maze, figure, 0.2, n.Source()));
  EXPECT_TRUE(StepMonsters(monsters, maze, figure, 0.2, n.Source())) << "the 13th step reaches the figure";
  EXPECT_EQ(monsters[0].at, figure);
}

TEST(MazeRulesTest, AMonsterBlockedByAnotherTurnsOrStands) {
  Maze maze = Crossing();
  std::vector<Monster> monsters = {{{10, 38}, {10, 38}, kRight, 0}, {{10, 39}, {10, 39}, kLeft, 0}};
  // The first cannot go on into the second: it turns back. The second, with
  // the first moved away, goes on left.
  Numbers none{};
  EXPECT_FALSE(StepMonsters(monsters, maze, {2, 2}, 0.2, none.Source()));
  EXPECT_EQ(monsters[0].at, (MazeCell{10, 37}));
  EXPECT_EQ(monsters[0].direction, kLeft);
  EXPECT_EQ(monsters[1].at, (MazeCell{10, 38}));

  // Two in a dead end of one cell each way: the inner one stands.
  std::vector<Monster> stuck = {{{10, 43}, {10, 43}, kRight, 0}, {{10, 42}, {10, 42}, kRight, 0}};
  maze.Set({10, 41}, 219);
  StepMonsters(stuck, maze, {2, 2}, 0.2, none.Source());
  EXPECT_EQ(stuck[0].direction, -kRight);
  EXPECT_EQ(stuck[1].direction, -kRight);
  StepMonsters(stuck, maze, {2, 2}, 0.2, none.Source());
  EXPECT_EQ(stuck[0].direction, -kRight) << "a standing monster takes up its old direction";
}

}  // namespace
}  // namespace tiklari
