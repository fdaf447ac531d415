// The high-score list after a game: enter, show, name, save.
#pragma once

#include "games/core/high_scores.h"
#include "state/program.h"

namespace tiklari {

void ShowHighScores(Program& p, HighScoreGame game, long score, long level);

}  // namespace tiklari
