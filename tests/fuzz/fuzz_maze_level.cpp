// The maze level reader on arbitrary bytes: the level files lie in the
// working directory where anyone may replace them, so any file must either
// become a playable maze or be refused as damaged.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "games/maze/core/maze_level.h"
#include "games/maze/core/maze_moves.h"
#include "platform/dos_error.h"
#include "platform/scripted_machine.h"
#include "scratch_directory.h"
#include "state/program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tiklari;
  ScratchDirectory("maze");
  if (size == 0) return 0;
  // The first byte picks the level whose table the file must fit.
  const MazeLevelSettings& level = MazeLevelTable(data[0] % kMazeLevels + 1);
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::ofstream(level.file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

  ScriptedMachine machine;
  Program p(machine);
  try {
    Maze maze = ReadMazeLevel(p, level);
    for (int row = 1; row <= kRows; ++row)
      if (maze.Row(row).size() != static_cast<size_t>(kCols)) abort();
    int bubbles = PlaceBubbles(maze, level.start, machine.video());
    if (bubbles < 0 || maze.At(level.start) != ' ' || !IsPassable(maze.At(level.home))) abort();
  } catch (const DosError& e) {
    if (e.number() != err::kFileInvalid || p.errors.currentLocation.find(level.file) == std::string::npos) abort();
  }
  return 0;
}
