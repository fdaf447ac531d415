// Mr Ravera's levels: the built-in table of the eight levels, and a level
// file turned into the maze as the screen shows it.
//
// A level file (klevel1.dat ... klevel8.dat, code page 437, CR LF) draws the
// maze line by line, line i for screen row i (each line code page 437 or,
// when a teacher's editor saved it so, UTF-8): "█" is a corridor that will
// carry a bubble, "X" a corridor without one, a blank a wall; any other
// character stays, drawn as a wall and passable when its code is 160 or
// less. The reader pads each line with a wall at both ends, shows the walls
// beside corridors as half blocks and centres the maze in the 63 columns
// right of the side panel; rows the file does not give are wall. A maze
// wider than that reaches under the panel and is cut at column 80.
//
// The maze is the game's only picture of the screen's maze: the figure and
// the monsters test it, eating a bubble changes it, and a cell they leave is
// redrawn from it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/video.h"
#include "state/program.h"

namespace tiklari {

struct MazeCell {
  int row = 0;
  int col = 0;
  bool operator==(const MazeCell&) const = default;
};

struct MazeLevelSettings {
  const char* file;
  int timeLimit;     // seconds
  int monsters;
  int monsterStep;   // twentieths of a second
  int figureStep;    // twentieths of a second
  double wanderChance;
  MazeCell start;    // the figure's
  MazeCell home;     // the monsters'
};

inline constexpr int kMazeLevels = 8;
// The longest line a shipped level has: with the walls added at both ends
// it fills the 63 columns beside the side panel. A longer one is read too.
inline constexpr size_t kMazeLineLimit = 61;

// Level 1 to kMazeLevels.
const MazeLevelSettings& MazeLevelTable(int level);

// The 25 rows of the screen, each exactly 80 characters.
class Maze {
 public:
  Maze();
  uint8_t At(MazeCell cell) const { return static_cast<uint8_t>(rows_[cell.row - 1][cell.col - 1]); }
  void Set(MazeCell cell, uint8_t ch) { rows_[cell.row - 1][cell.col - 1] = static_cast<char>(ch); }
  const std::string& Row(int row) const { return rows_[row - 1]; }
  std::string& Row(int row) { return rows_[row - 1]; }

 private:
  std::array<std::string, kRows> rows_;
};

inline constexpr uint8_t kBubble = 4;

// The maze a level file's text makes: lines converted, centred and put in
// their rows (at most 25 lines are read; a longer line would be cut).
Maze MazeFromLevelText(std::string_view text);

// What makes the file unfit for its level, as a text for the error window
// ("'klevel3.dat' has no corridor at the figure's start (row 5, column
// 33)."), or nothing.
std::optional<std::string> MazeLevelFault(const MazeLevelSettings& level, std::string_view text);

// Reads the level's file from the current directory. A missing file is
// error 202 with the location "'klevel1.dat' not found."; an unfit one
// error 203 with the fault as the location.
Maze ReadMazeLevel(Program& p, const MazeLevelSettings& level);

// Puts a bubble on every empty corridor cell of rows 2-24 but the figure's
// start and empties the corridors marked "X", drawing each changed cell in
// the bubbles' colour; the number of bubbles.
int PlaceBubbles(Maze& maze, MazeCell start, Video& video);

}  // namespace tiklari
