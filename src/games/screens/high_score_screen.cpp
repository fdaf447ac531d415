#include "games/screens/high_score_screen.h"

namespace tiklari {

void ShowHighScores(Program& p, HighScoreGame game, long score, long level) {
  (void)p, (void)game, (void)score, (void)level;
}

}  // namespace tiklari
