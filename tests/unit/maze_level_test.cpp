// Mr Ravera's level files: the conversion and centring of their lines, the
// faults that stop a level, and the eight shipped mazes read by the game's
// own reader.
#include "games/maze/core/maze_level.h"

#include <gtest/gtest.h>

#include <set>

#include "games/maze/core/maze_moves.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::DosErrorNumber;
using testing::TempDir;
using testing::TestProgram;

// Level file text from UTF-8 lines, in code page 437 with CR LF.
std::string LevelText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += Utf8ToCp437(line) + "\r\n";
  return text;
}

std::string Blanks(size_t n) { return std::string(n, ' '); }
std::string Blocks(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += "█";
  return s;
}

std::string ScreenRow(const Maze& maze, int row) { return Cp437ToUtf8(maze.Row(row)); }

TEST(MazeLevelTest, LinesAreConvertedAndCentred) {
  struct Case {
    std::vector<std::string> lines;
    int row;
    std::string expected;
  } cases[] = {
      // A 61-character line fills columns 18-80; an "X" corridor stays.
      {{"X" + Blanks(59) + "█"}, 1, Blocks(17) + "▌X▐" + Blocks(57) + "▌ ▐"},
      // A single wall between two corridors shows its right half.
      {{"█ █"}, 1, Blocks(46) + "▌ ▐ ▐" + Blocks(29)},
      // An odd column left over goes to the left.
      {{"██"}, 1, Blocks(47) + "▌  ▐" + Blocks(29)},
      // Other characters stay and are not halved; trailing blanks go.
      {{"a█   "}, 1, Blocks(47) + "█a ▐" + Blocks(29)},
      // Rows the file does not give are wall.
      {{"█"}, 2, Blocks(80)},
      // The longest line places every line: a short one sits at its left.
      {{"█", "█" + Blanks(59) + "█"}, 1, Blocks(17) + "▌ ▐" + Blocks(60)},
      // A teacher's wider maze reaches under the panel and is cut at column 80.
      {{"█" + Blanks(68) + "█"}, 1, Blocks(13) + "▌ ▐" + Blocks(64)},
      {{Blocks(85)}, 1, Blocks(5) + "▌" + Blanks(74)},
  };
  for (const Case& c : cases) {
    Maze maze = MazeFromLevelText(LevelText(c.lines));
    EXPECT_EQ(ScreenRow(maze, c.row), c.expected) << c.lines[0];
    for (int row = 1; row <= kRows; ++row) EXPECT_EQ(maze.Row(row).size(), size_t{kCols});
  }
}

// A level 1 maze that fits the table: the start (5, 33) and home (21, 65) on
// one corridor each (screen column c is file column c - 18).
std::vector<std::string> FittingLevel1() {
  std::vector<std::string> lines(25);
  lines[4] = Blanks(14) + Blocks(3);
  lines[20] = Blanks(46) + Blocks(3);
  lines[24] = Blanks(60) + "█";
  return lines;
}

TEST(MazeLevelTest, UnfitFilesAreRefusedWithTheirFault) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    const char* location;
  } cases[] = {
      {"empty", {}, "'klevel1.dat' is empty."},
      {"short", {"█", "█", "█"}, "'klevel1.dat' ends at line 3, above the figure's start on row 5."},
      {"no start", {"", "", "", "", Blanks(20) + "█", Blanks(60) + "█"},
       "'klevel1.dat' has no corridor at the figure's start (row 5, column 33)."},
      {"no home", {"", "", "", "", Blanks(14) + "█", Blanks(60) + "█"},
       "'klevel1.dat' ends at line 6, above the monsters' home on row 21."},
  };
  TempDir dir(true);
  for (const Case& c : cases) {
    TestProgram t;
    dir.Write("klevel1.dat", LevelText(c.lines));
    EXPECT_EQ(DosErrorNumber([&] { ReadMazeLevel(t.program, MazeLevelTable(1)); }), err::kFileInvalid) << c.what;
    EXPECT_EQ(t.program.errors.currentLocation, c.location) << c.what;
  }
  TestProgram t;
  std::filesystem::remove(dir.path() / "klevel1.dat");
  dir.Write("KLEVEL1.DAT", LevelText(FittingLevel1()));
  Maze maze = ReadMazeLevel(t.program, MazeLevelTable(1));
  EXPECT_EQ(maze.At({21, 65}), ' ') << "the file is found in any letter case";
}

// A level saved in UTF-8 by a teacher's editor, all of it or only the lines
// it touched, is the same maze as in code page 437.
TEST(MazeLevelTest, AMazeSavedInUtf8ReadsAsInCodePage437) {
  std::vector<std::string> lines = FittingLevel1();
  const std::string cp437 = LevelText(lines);
  std::string utf8, mixed;
  for (size_t i = 0; i < lines.size(); ++i) {
    utf8 += lines[i] + "\r\n";
    mixed += (i % 2 ? lines[i] : Utf8ToCp437(lines[i])) + "\r\n";
  }
  TempDir dir(true);
  for (const std::string& text : {utf8, mixed}) {
    TestProgram t;
    dir.Write("klevel1.dat", text);
    Maze maze = ReadMazeLevel(t.program, MazeLevelTable(1));
    for (int row = 1; row <= kRows; ++row) EXPECT_EQ(maze.Row(row), MazeFromLevelText(cp437).Row(row)) << row;
  }
}

TEST(MazeLevelTest, AMissingFileIsError202) {
  TempDir dir(true);
  TestProgram t;
  EXPECT_EQ(DosErrorNumber([&] { ReadMazeLevel(t.program, MazeLevelTable(4)); }), err::kFileMissing);
  EXPECT_EQ(t.program.errors.currentLocation, "'klevel4.dat' not found.");
}

TEST(MazeLevelTest, BubblesOnEveryCorridorButTheStart) {
  std::vector<std::string> lines = FittingLevel1();
  lines[0] = "X";         // row 1 is out of reach: the "X" stays
  lines[5] = "X█a";       // row 6: no bubble on an "X" nor on another character
  Maze maze = MazeFromLevelText(LevelText(lines));
  Video video;
  EXPECT_EQ(PlaceBubbles(maze, MazeLevelTable(1).start, video), 2 + 3 + 1);
  EXPECT_EQ(maze.At({5, 33}), ' ') << "the start";
  EXPECT_EQ(maze.At({5, 34}), kBubble);
  EXPECT_EQ(maze.At({1, 19}), 'X');
  EXPECT_EQ(Cp437ToUtf8(maze.Row(6).substr(17, 4)), "▌ ♦a");
  EXPECT_EQ(video.At(0, 6, 19), (Cell{' ', MakeAttr(3, 0)}));
  EXPECT_EQ(video.At(0, 6, 20), (Cell{kBubble, MakeAttr(3, 0)}));
  EXPECT_EQ(video.At(0, 6, 21), Cell{}) << "only the changed cells are drawn";
}

// The shipped levels: the table's cells are corridors, every corridor can be
// reached from the start, and the level set-up counts a bubble for every
// "█" of rows 2-24 but the start.
TEST(MazeLevelTest, ShippedLevelsFitTheTable) {
  DataDir dir;
  for (int level = 1; level <= kMazeLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const MazeLevelSettings& settings = MazeLevelTable(level);
    TestProgram t;
    Maze maze = ReadMazeLevel(t.program, settings);

    std::string text = ReadWholeFile(settings.file);
    size_t pos = 0;
    int marked = 0, lineNumber = 0;
    for (std::string line; TakeLine(text, pos, line);) {
      ++lineNumber;
      EXPECT_LE(line.size(), kMazeLineLimit);
      if (lineNumber >= 2 && lineNumber <= 24) marked += static_cast<int>(std::count(line.begin(), line.end(), '\xdb'));
    }
    Video video;
    EXPECT_EQ(PlaceBubbles(maze, settings.start, video), marked - 1) << "the start carries none";
    EXPECT_EQ(maze.At(settings.start), ' ');
    EXPECT_TRUE(IsPassable(maze.At(settings.home)));

    std::set<std::pair<int, int>> reached{{settings.start.row, settings.start.col}};
    std::vector<MazeCell> todo{settings.start};
    while (!todo.empty()) {
      MazeCell cell = todo.back();
      todo.pop_back();
      DirectionFlags open = OpenDirections(maze, cell);
      for (int d = kLeft; d <= kDown; ++d) {
        MazeCell next = Neighbour(cell, d);
        if (open[d] && reached.insert({next.row, next.col}).second) todo.push_back(next);
      }
    }
    EXPECT_TRUE(reached.count({settings.home.row, settings.home.col}));
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col)
        if (IsPassable(maze.At({row, col}))) {
          EXPECT_TRUE(reached.count({row, col})) << "corridor at row " << row << ", column " << col;
        }
  }
}

}  // namespace
}  // namespace tiklari
