// The high-score list after a game: the score entered where it qualifies,
// the list shown, the player's name typed into a new entry, the list saved.
//
// The list and the name field are shown whether or not lists are saved
// (HIGHSCORE=F only keeps the file as it is). A name left empty or given up
// with Esc is stored as "Anonyymi". A list file that stays locked is error
// 212 and a damaged one its reading error, both for the error window; the
// game's location text tells which list it was.
#pragma once

#include "errors/core/on_the_way_out.h"
#include "games/core/game_result.h"
#include "games/core/high_scores.h"
#include "state/program.h"

namespace tiklari {

// A game that was played is also written to the results history. A
// program that ends while the list shows (ProgramExit) saves the new entry
// first, as SaveScoreOnTheWayOut does.
void ShowHighScores(Program& p, HighScoreGame game, const GameResult& result);

// The end of a game for a program that ends in the middle of it: what
// ShowHighScores would save, with no window and no key (SaveOnTheWayOut).
// The results row of a game played, and the score entered where it
// qualifies under the name the name field would offer ("Anonyymi" when
// nobody is logged in). A damaged list is reported in the error log and set
// aside as ever, and the score goes into a default list instead.
void SaveScoreOnTheWayOut(Program& p, HighScoreGame game, const GameResult& result);

// Plays `game` (an object with Play() and SoFar(), both giving a
// GameResult); a program that ends in the middle of the play saves the
// result so far on its way out.
template <class Game>
GameResult PlayKeepingScore(Program& p, HighScoreGame list, Game& game) {
  return KeepingOnExit([&game] { return game.Play(); },
                       [&p, list, &game] { SaveScoreOnTheWayOut(p, list, game.SoFar()); });
}

}  // namespace tiklari
