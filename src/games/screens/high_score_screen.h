// The high-score list after a game: the score entered where it qualifies,
// the list shown, the player's name typed into a new entry, the list saved.
//
// The list and the name field are shown whether or not lists are saved
// (HIGHSCORE=F only keeps the file as it is). A name left empty or given up
// with Esc is stored as "Anonyymi". A list file that stays locked is error
// 212 and a damaged one its reading error, both for the error window; the
// game's location text tells which list it was.
#pragma once

#include "games/core/game_result.h"
#include "games/core/high_scores.h"
#include "state/program.h"

namespace tiklari {

// A game that was played is also written to the results history.
void ShowHighScores(Program& p, HighScoreGame game, const GameResult& result);

}  // namespace tiklari
