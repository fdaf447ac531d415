/*
 * Runs one game from menus to high-score list. Esc in the word menu leads back to the level menu,
 * and Esc there leaves without playing.
 */
#include "games/word_fall/screens/word_fall_game.h"

#include "games/screens/high_score_screen.h"
#include "games/word_fall/screens/word_fall_menus.h"
#include "games/word_fall/screens/word_fall_play.h"

namespace tiklari {

void WordFallGame(Program& p, bool beep) {
  for (;;) {
    p.At("Ruvurozo sub");
    const int level = ChooseWordFallLevel(p);
    if (level == 0) return;
    auto words = ChooseWordFallWords(p);
    if (!words) continue;
    // The words are moved out, as the loop ends after this game.
    const GameResult result = PlayWordFall(p, level, std::move(*words), beep);
    ShowHighScores(p, HighScoreGame::kWordFall, result);
    return;
  }
}

}  // namespace tiklari
