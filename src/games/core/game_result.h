#pragma once

namespace tiklari {

// What a level-based game hands back to the flow around it: the points it
// scored and the level it reached.
struct GameResult {
  long score = 0;
  long level = 0;
};

}  // namespace tiklari
