// Mr Ravera on the virtual clock, on small mazes of the tests' own: the
// figure walking and stopping, the monsters' first moves, being caught, the
// last bubble and the level's end with its bonus, Esc.
#include "games/maze/screens/maze_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "games/maze/core/maze_level.h"
#include "games/maze/core/maze_moves.h"
#include "platform/cp437.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::TempDir;

const RawKey kEsc = "\x1b";
constexpr uint8_t kFace = 2, kMonsterFace = 234;

// A machine on which the test plays: at moments of the game's clock it
// looks at the screen and types, as a player would.
class PlayingMachine : public ScriptedMachine {
 public:
  using Action = std::function<void()>;
  // `action` runs at the game's first wait `seconds` or more after the start.
  void At(double seconds, Action action) { actions_.emplace(start_ + seconds, std::move(action)); }
  double start() const { return start_; }

  RawKey WaitKeyUntil(double until) override {
    while (!actions_.empty() && TimeOfDay() >= actions_.begin()->first) {
      Action action = std::move(actions_.begin()->second);
      actions_.erase(actions_.begin());
      action();
    }
    if (!actions_.empty()) until = std::min(until, actions_.begin()->first);
    return ScriptedMachine::WaitKeyUntil(until);
  }

 private:
  double start_ = 8 * 3600.0;
  std::multimap<double, Action> actions_;
};

// A level file drawn on screen columns: each corridor runs along a row
// from one column to another, or down a column between two rows. A corridor
// out of reach on row 25 makes the file 61 columns wide, so that screen
// column c is file column c - 18.
struct Corridor {
  int row1, col1, row2, col2;
  char mark = '\xdb';  // "█" carries bubbles, "X" none
};
std::string LevelFile(std::initializer_list<Corridor> corridors) {
  std::vector<std::string> lines(25);
  lines[24] = std::string(60, ' ') + "\xdb";
  for (const Corridor& c : corridors)
    for (int row = c.row1; row <= c.row2; ++row)
      for (int col = c.col1; col <= c.col2; ++col) {
        std::string& line = lines[row - 1];
        if (line.size() < static_cast<size_t>(col - 18)) line.resize(col - 18, ' ');
        line[col - 19] = c.mark;
      }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The time left as the panel shows it.
std::string TimeShown(const ScriptedMachine& machine) {
  std::string bytes;
  for (int col = 7; col < 12; ++col) bytes.push_back(static_cast<char>(machine.video().At(0, 7, col).ch));
  return bytes;
}

class MazeGameTest : public ::testing::Test {
 protected:
  GameResult Play(int level) { return MazeGame(p, level, "abcdefgh"); }

  MazeCell Figure() const {
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col)
        if (Ch({row, col}) == kFace) return {row, col};
    return {};
  }
  uint8_t Ch(MazeCell cell) const { return m.video().At(0, cell.row, cell.col).ch; }
  // Types the character shown beside the figure in `direction`.
  void Go(int direction) {
    uint8_t shown = Ch(Neighbour(Figure(), direction));
    ASSERT_TRUE(shown >= 'a' && shown <= 'h') << "no key shown in direction " << direction;
    m.Press(RawKey(1, static_cast<char>(shown)));
  }
  std::vector<int> MonsterColumns(int row) const {
    std::vector<int> cols;
    for (int col = 1; col <= kCols; ++col)
      if (Ch({row, col}) == kMonsterFace) cols.push_back(col);
    return cols;
  }
  std::string Text(int row, int col, int length) const { return Cp437ToUtf8(Bytes(row, col, length)); }
  std::string Bytes(int row, int col, int length) const {
    std::string bytes;
    for (int i = 0; i < length; ++i) bytes.push_back(static_cast<char>(Ch({row, col + i})));
    return bytes;
  }

  TempDir dir{true};
  PlayingMachine m;
  Program p{m};
};

// The level's screen in its colours: the side panel, the maze with its
// half walls, the bubbles, the monsters at home, the figure and its keys.
TEST_F(MazeGameTest, TheLevelStartsOnAScreenOfItsOwn) {
  dir.Write("klevel1.dat", LevelFile({{5, 25, 5, 45}, {3, 40, 9, 40}, {9, 30, 9, 70}, {9, 70, 21, 70},
                                      {21, 60, 21, 70}, {7, 50, 7, 60, 'X'}}));
  m.At(0.5, [&] { m.Press(kEsc); });
  Play(1);
  testing::ExpectScreen(m, "maze_level_start", true);
}

// Level 1: the figure starts at (5, 33), the two monsters at (21, 65).
// Row 5 runs from 30 to 45 with a way down at 40; the monsters' corridor is
// out of reach.
TEST_F(MazeGameTest, TheFigureWalksToTheNextJunctionAndStops) {
  dir.Write("klevel1.dat", LevelFile({{5, 30, 5, 45}, {5, 40, 9, 40}, {21, 60, 21, 70}}));
  std::string shownLeft, shownRight;
  m.At(0.5, [&] {
    EXPECT_EQ(Text(2, 2, 14), "Mr R a v e r a");
    EXPECT_EQ(Text(5, 3, 6), "Taso 1");
    EXPECT_EQ(Text(7, 3, 9), "Aika 150 ");
    EXPECT_EQ(Text(9, 3, 9), "Pisteet 0");
    shownRight = Bytes(5, 34, 1);
    shownLeft = Bytes(5, 32, 1);
    EXPECT_NE(shownLeft, shownRight) << "a different character each way";
    // A capital and a character shown nowhere do nothing.
    m.Press(RawKey(1, static_cast<char>(shownRight[0] - 'a' + 'A'))).Press("z");
  });
  m.At(1.0, [&] {
    EXPECT_EQ(Figure(), (MazeCell{5, 33})) << "still standing";
    Go(kRight);
  });
  m.At(1.25, [&] {
    EXPECT_EQ(Figure(), (MazeCell{5, 36})) << "a step at once, then one every 0.1 s";
    EXPECT_EQ(Ch({5, 37}), kBubble) << "no key the way it walks";
    EXPECT_EQ(Bytes(5, 35, 1), shownLeft) << "the way back keeps its key";
  });
  m.At(3.0, [&] {
    EXPECT_EQ(Figure(), (MazeCell{5, 40})) << "stopped where the way down opens";
    std::string keys = Bytes(5, 39, 1) + Bytes(5, 41, 1) + Bytes(6, 40, 1);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::unique(keys.begin(), keys.end()), keys.end()) << "three different keys: " << keys;
    EXPECT_EQ(Bytes(5, 39, 1), shownLeft) << "a key kept while its way stayed open";
    EXPECT_EQ(Text(9, 3, 9), "Pisteet 7");
    m.Press(kEsc);
  });
  GameResult result = Play(1);
  EXPECT_EQ(result.score, 7);
  EXPECT_EQ(result.level, 1);
  EXPECT_EQ(Ch({5, 34}), ' ') << "the eaten bubbles are gone";
}

// The program held up 1.2 s while the figure walks: the late wake-up moves
// it one cell, drawn there and eating the bubble there, and the monsters
// one step each; every piece then goes on from the wake-up, not in a rush
// of the steps it missed.
TEST_F(MazeGameTest, ALateWakeUpMovesEachPieceOnce) {
  dir.Write("klevel1.dat", LevelFile({{5, 30, 5, 75}, {21, 60, 21, 70}}));
  MazeCell before;
  m.At(1.0, [&] { Go(kRight); });
  m.At(1.45, [&] {
    before = Figure();
    m.Sleep(1.2);
  });
  m.At(2.66, [&] {
    MazeCell now = Figure();
    EXPECT_EQ(now, (MazeCell{5, before.col + 1})) << "one cell, not the twelve it missed";
    int faces = 0;
    for (int col = 1; col <= kCols; ++col) faces += Ch({5, col}) == kFace;
    EXPECT_EQ(faces, 1);
    for (int col = 34; col < now.col - 1; ++col) EXPECT_EQ(Ch({5, col}), ' ') << "eaten at column " << col;
    EXPECT_EQ(Ch({5, now.col + 1}), kBubble) << "nothing eaten ahead";
    EXPECT_EQ(Text(9, 3, 9), "Pisteet " + std::to_string(now.col - 33)) << "a bubble for each cell walked";
  });
  m.At(2.74, [&] {
    EXPECT_EQ(Figure(), (MazeCell{5, before.col + 1})) << "its next step 0.1 s after the wake-up";
  });
  m.At(2.80, [&] {
    EXPECT_EQ(Figure(), (MazeCell{5, before.col + 2}));
    m.Press(kEsc);
  });
  Play(1);
}

TEST_F(MazeGameTest, MonstersMoveOnTheirEleventhAndTwentyFirstSteps) {
  dir.Write("klevel1.dat", LevelFile({{5, 30, 5, 36}, {21, 60, 21, 70}}));
  // Monster steps every 0.35 s, the first at the start: step k at 0.35 (k - 1).
  m.At(9 * 0.35 + 0.1, [&] { EXPECT_EQ(MonsterColumns(21), std::vector<int>{65}) << "after step 10"; });
  m.At(10 * 0.35 + 0.1, [&] {
    std::vector<int> cols = MonsterColumns(21);
    ASSERT_EQ(cols.size(), 2u) << "after step 11";
    EXPECT_EQ(std::count(cols.begin(), cols.end(), 65), 1);
    EXPECT_TRUE(cols[0] == 64 || cols[1] == 66);
  });
  m.At(19 * 0.35 + 0.1, [&] {
    std::vector<int> cols = MonsterColumns(21);
    EXPECT_EQ(std::count(cols.begin(), cols.end(), 65), 1) << "after step 20, the second still at home";
  });
  m.At(20 * 0.35 + 0.1, [&] {
    EXPECT_EQ(MonsterColumns(21).size(), 2u);
    EXPECT_EQ(Ch({21, 65}), kBubble) << "after step 21 both have left the bubble of their home";
    m.Press(kEsc);
  });
  EXPECT_EQ(Play(1).level, 1);
}

// The way from the home to the start: up column 65 to row 5, then left.
TEST_F(MazeGameTest, AMonsterCatchesTheFigure) {
  dir.Write("klevel1.dat", LevelFile({{5, 33, 5, 65}, {5, 65, 21, 65}}));
  m.At(60, [&] { m.Press(kEsc); });
  GameResult result = Play(1);
  EXPECT_EQ(result.score, 0);
  EXPECT_EQ(result.level, 1);
  // 48 cells, the first on the 11th monster step: caught on the 58th.
  EXPECT_NEAR(m.TimeOfDay() - m.start(), 57 * 0.35, 1e-6);
  EXPECT_EQ(Ch({5, 33}), kFace) << "the screen stays as it was";
  EXPECT_EQ(Ch({5, 34}), kMonsterFace);
  EXPECT_EQ(Text(7, 7, 5), " 131 ");
}

TEST_F(MazeGameTest, TheFigureWalkingIntoAMonsterIsCaught) {
  dir.Write("klevel1.dat", LevelFile({{5, 33, 5, 65}, {5, 65, 21, 65}}));
  m.At(12, [&] { Go(kRight); });
  m.At(60, [&] { m.Press(kEsc); });
  GameResult result = Play(1);
  int monster = MonsterColumns(5).front();
  EXPECT_EQ(Figure(), (MazeCell{5, monster - 1})) << "they cannot pass each other";
  EXPECT_EQ(result.score, monster - 1 - 33) << "a bubble on every cell walked";
  EXPECT_LT(m.TimeOfDay() - m.start(), 15);
}

// Level 8: the figure at (3, 26) beside the level's one bubble; the
// monsters' home (11, 49) out of reach. The bonus is counted for the time
// shown when the bubble is eaten.
TEST_F(MazeGameTest, TheLastBubbleEndsTheLevelWithItsTimeBonus) {
  struct Case {
    double eatenAfter;  // seconds
    const char* shown;
    long bonus;
  } cases[] = {{105.5, " 95  ", 9 * 3 * 8}, {99.5, " 101 ", 10 * 3 * 8}, {190.5, " 10  ", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TempDir level(true);
    level.Write("klevel8.dat", LevelFile({{3, 26, 3, 27}, {11, 45, 11, 53, 'X'}}));
    PlayingMachine machine;
    Program program{machine};
    program.settings.beeps = true;
    std::string monstersBefore;
    machine.At(c.eatenAfter - 0.05, [&] {
      monstersBefore = machine.Row(11);
      EXPECT_EQ(TimeShown(machine), c.shown);
      machine.Press(RawKey(1, static_cast<char>(machine.video().At(0, 3, 27).ch)));
    });
    GameResult result = MazeGame(program, 8, "abcdefgh");
    EXPECT_EQ(result.level, 9) << "after level 8";
    EXPECT_EQ(result.score, 8 + c.bonus);
    EXPECT_EQ(machine.Row(11), monstersBefore) << "no monster step after the last bubble";
    EXPECT_EQ(TimeShown(machine), " 0   ");
    EXPECT_EQ(machine.sounds(), std::vector<Sound>(c.bonus / 24, Sound{300, 1}));
  }
}

TEST_F(MazeGameTest, TheNextLevelStartsAfreshAndEscEndsItThere) {
  dir.Write("klevel7.dat", LevelFile({{3, 24, 3, 25}, {13, 45, 13, 53, 'X'}}));
  dir.Write("klevel8.dat", LevelFile({{3, 20, 3, 30}, {11, 45, 11, 53, 'X'}}));
  m.At(1, [&] { Go(kRight); });
  // The level end: 1 s, the count-down without a speaker, 2 s.
  m.At(4.5, [&] {
    EXPECT_EQ(Text(5, 3, 6), "Taso 8");
    EXPECT_EQ(Text(7, 7, 5), " 200 ");
    EXPECT_EQ(Text(9, 3, 11), "Pisteet 406") << "7 for the bubble, 19 x 3 x 7 for 200 seconds";
    EXPECT_EQ(Figure(), (MazeCell{3, 26}));
    EXPECT_EQ(MonsterColumns(11), std::vector<int>{49});
    EXPECT_EQ(Ch({3, 24}), kBubble) << "a new maze";
    m.Press(kEsc);
  });
  GameResult result = Play(7);
  EXPECT_EQ(result.score, 406);
  EXPECT_EQ(result.level, 8);
}

TEST_F(MazeGameTest, TheTimeRunsOut) {
  dir.Write("klevel1.dat", LevelFile({{5, 30, 5, 36}, {21, 60, 21, 70}}));
  GameResult result = Play(1);
  EXPECT_EQ(result.level, 1);
  EXPECT_EQ(Text(7, 7, 5), " 0   ");
  // Over at the first display that finds more than 150 s gone.
  double played = m.TimeOfDay() - m.start();
  EXPECT_GT(played, 150);
  EXPECT_LE(played, 150.4 + 1e-6);
  // One wake-up for each monster step and each time display, no polling.
  EXPECT_LE(m.wakeUps(), static_cast<int>(played / 0.35 + played / 0.4) + 2);
}

}  // namespace
}  // namespace tiklari
