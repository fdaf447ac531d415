#pragma once

namespace tiklari {

// What a level-based game hands back to the flow around it: the points it
// scored, the level it reached, and whether it was played at all (a game
// left at its first level's notice was not, and leaves no results row).
struct GameResult {
  long score = 0;
  long level = 0;
  bool played = true;
};

}  // namespace tiklari
