// What the reaction and ABC games show between and after the plays: the
// results menu at the end of each play, with the play's result, the best
// play since the game was chosen and (reaction game) the student's record;
// and the reaction analysis when the player leaves.
#pragma once

#include <string>

#include "games/reaction/core/reaction_times.h"
#include "games/reaction/screens/reaction_play.h"
#include "state/program.h"

namespace tiklari {

// Shows the outcome of a play and asks whether to play again: "1" for
// another play, "2" or "esc" to leave. `best` (0: none yet) and, in the
// reaction game, the record p.user.profile.piste2 take the play's result
// when it is lower; a broken-off play counts 999 and is never a record.
std::string ShowPlayResults(Program& p, const ReactionRules& rules, const PlayOutcome& outcome, float& best);

// The bar chart of the characters' average reaction times, until Enter or Esc.
void ShowReactionAnalysis(Program& p, const ReactionTimes& times);

}  // namespace tiklari
