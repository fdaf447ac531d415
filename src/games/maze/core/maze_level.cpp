/*
 * Turns a level file's text into the maze that the game tests and redraws. LevelLines splits the
 * text, ConvertedLine gives each line its walls, and MazeFromLevelText centres the lines as one
 * block. ReadMazeLevel lets MazeLevelFault check the start and home cells on a maze built the same
 * way before it returns one. PlaceBubbles must come after that and run once per maze, since the
 * check knows corridors only as blanks or "X".
 */
#include "games/maze/core/maze_level.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "text/colour.h"
#include "text/trim_and_pad.h"

namespace tiklari {

namespace {

constexpr uint8_t kFileCorridor = 219;  // "█" in the file
constexpr uint8_t kNoBubble = 'X';
// The same code as kFileCorridor: 219 is a corridor in the file but a wall in the finished maze.
// ConvertedLine tells them apart by position, as a 219 ahead of j is still file text and one
// behind j is a wall it made.
constexpr uint8_t kWall = 219;
constexpr uint8_t kLeftHalf = 221;   // "▌", a wall just left of a corridor
constexpr uint8_t kRightHalf = 222;  // "▐", a wall just right of one
// The panel takes 17 columns; the maze is centred in the 63 beside it.
constexpr int kPanelWidth = 17;
constexpr int kMaxLines = kRows;

constexpr MazeLevelSettings kLevels[kMazeLevels] = {
    {"klevel1.dat", 150, 2, 7, 2, 0.2, {5, 33}, {21, 65}},
    {"klevel2.dat", 150, 2, 6, 2, 0.17, {6, 33}, {14, 49}},
    {"klevel3.dat", 150, 3, 6, 2, 0.3, {5, 24}, {11, 74}},
    {"klevel4.dat", 150, 3, 7, 2, 0.1, {4, 29}, {19, 49}},
    {"klevel5.dat", 150, 3, 6, 2, 0.1, {5, 32}, {12, 49}},
    {"klevel6.dat", 200, 4, 6, 2, 0.2, {3, 23}, {11, 49}},
    {"klevel7.dat", 200, 5, 5, 2, 0.4, {3, 24}, {13, 49}},
    {"klevel8.dat", 200, 3, 4, 2, 0.13, {3, 26}, {11, 49}},
};

bool IsFileCorridor(uint8_t ch) { return ch == kFileCorridor || ch == kNoBubble; }

// A line with its walls added at both ends, corridors emptied, the walls
// beside them halved and the blanks turned into walls. Each position sees
// what the positions before it made.
std::string ConvertedLine(std::string_view line) {
  // The added blanks become the outer walls. A line of 219 and "X" is first blank, 219, "X", blank
  // and ends as 221, blank, "X", 222. A single wall between two corridors gets 222 from the left
  // one; the right one then leaves it alone because it is no longer 219.
  std::string row = " " + std::string(WithoutTrailingBlanks(line)) + " ";
  for (size_t j = 0; j < row.size(); ++j) {
    auto ch = static_cast<uint8_t>(row[j]);
    if (IsFileCorridor(ch)) {
      if (ch == kFileCorridor) row[j] = ' ';
      if (j > 0 && static_cast<uint8_t>(row[j - 1]) == kWall) row[j - 1] = static_cast<char>(kLeftHalf);
      if (j + 1 < row.size() && j + 1 < kCols && row[j + 1] == ' ') row[j + 1] = static_cast<char>(kRightHalf);
    } else if (ch == ' ') {
      row[j] = static_cast<char>(kWall);
    }
  }
  return row;
}

std::vector<std::string> LevelLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (std::string line; lines.size() < kMaxLines && TakeLine(text, pos, line);)
    lines.push_back(EditedLineToCp437(line));
  return lines;
}

bool IsCorridor(const Maze& maze, MazeCell cell) {
  uint8_t ch = maze.At(cell);
  return ch == ' ' || ch == kNoBubble;
}

std::string Quoted(const char* file) { return "'" + std::string(file) + "'"; }

std::string CellText(MazeCell cell) {
  return "(row " + std::to_string(cell.row) + ", column " + std::to_string(cell.col) + ")";
}

std::optional<std::string> CellFault(const MazeLevelSettings& level, const Maze& maze, size_t lines, MazeCell cell,
                                     const char* what) {
  if (lines == 0) return Quoted(level.file) + " is empty.";
  // Rows past the last line are wall, so the corridor test below would fail as well; this gives
  // the more exact text.
  if (static_cast<size_t>(cell.row) > lines)
    return Quoted(level.file) + " ends at line " + std::to_string(lines) + ", above " + what + " on row " +
           std::to_string(cell.row) + ".";
  if (!IsCorridor(maze, cell)) return Quoted(level.file) + " has no corridor at " + what + " " + CellText(cell) + ".";
  return std::nullopt;
}

}  // namespace

const MazeLevelSettings& MazeLevelTable(int level) { return kLevels[std::clamp(level, 1, kMazeLevels) - 1]; }

Maze::Maze() { rows_.fill(std::string(kCols, static_cast<char>(kWall))); }

Maze MazeFromLevelText(std::string_view text) {
  std::vector<std::string> rows;
  int narrowest = kCols;  // the fewest columns a line leaves free
  for (const std::string& line : LevelLines(text)) {
    rows.push_back(ConvertedLine(line));
    narrowest = std::min(narrowest, kCols - static_cast<int>(rows.back().size()));
  }
  // Centred in the columns right of the panel, an odd column left over going left.
  int leftover = narrowest - (kPanelWidth - 1);
  // The halving rounds down for negative values too, where plain integer division would round
  // towards zero. A widest row of 61 leaves 19 columns, so leftover is 3 and offset 17 + 1 = 18:
  // the row fills columns 19 to 79. At 70, leftover is -6 and offset 14.
  int offset = std::max(0, kPanelWidth + (leftover >= 0 ? leftover / 2 : (leftover - 1) / 2));
  Maze maze;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The added walls make the row long enough for substr to give exactly kCols characters, which
    // At and Set rely on.
    std::string row = std::string(offset, static_cast<char>(kWall)) + rows[i] + std::string(kCols, static_cast<char>(kWall));
    maze.Row(static_cast<int>(i) + 1) = row.substr(0, kCols);
  }
  return maze;
}

std::optional<std::string> MazeLevelFault(const MazeLevelSettings& level, std::string_view text) {
  std::vector<std::string> lines = LevelLines(text);
  Maze maze = MazeFromLevelText(text);
  if (auto fault = CellFault(level, maze, lines.size(), level.start, "the figure's start")) return fault;
  return CellFault(level, maze, lines.size(), level.home, "the monsters' home");
}

Maze ReadMazeLevel(Program& p, const MazeLevelSettings& level) {
  if (!FileExists(level.file)) {
    p.At(Quoted(level.file) + " not found.");
    RaiseError(err::kFileMissing);
  }
  std::string text = ReadWholeFile(level.file);
  if (auto fault = MazeLevelFault(level, text)) {
    p.At(*fault);
    RaiseError(err::kFileInvalid);
  }
  return MazeFromLevelText(text);
}

int PlaceBubbles(Maze& maze, MazeCell start, Video& video) {
  constexpr uint8_t kBubbleAttr = MakeAttr(kCyan, kBlack);
  int bubbles = 0;
  for (int row = 2; row <= kRows - 1; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      MazeCell cell{row, col};
      uint8_t ch = maze.At(cell);
      // The start cell gets no bubble and is not counted, so the total stays equal to what the
      // figure has to eat after leaving it.
      if (ch == ' ' && cell != start) {
        maze.Set(cell, kBubble);
        ++bubbles;
      } else if (ch == kNoBubble) {
        maze.Set(cell, ' ');
      } else {
        continue;
      }
      video.Put(row, col, maze.At(cell), kBubbleAttr);
    }
  }
  return bubbles;
}

}  // namespace tiklari
