// One play of the reaction game or the ABC game: the game window with its
// picture, the countdown, and the characters one at a time until the time
// is over (reaction game), the last letter is typed (ABC game) or the
// player presses Esc.
//
// A character counts only when the key typed is exactly that character,
// letter case included; other keys are ignored. Every hit goes into the
// ReactionTimes and to the speed bar. The play waits for its next moment
// (the gauge's next unit, the time over, the speed bar's next drop) or a
// key in one blocking wait, so it uses no processor in between.
#pragma once

#include <string>

#include "games/reaction/core/reaction_times.h"
#include "state/program.h"

namespace tiklari {

struct ReactionRules {
  std::string characters;  // never empty; the alphabet in the ABC game
  bool abc = false;        // the letters in order, timed as a whole
  int durationSeconds = 0;  // the reaction game's play time
};

struct PlayOutcome {
  int hits = 0;
  bool brokenOff = false;  // Esc in the countdown or during the characters
  double seconds = 0;      // from the first character to the last hit of the ABC game
};

PlayOutcome PlayReaction(Program& p, const ReactionRules& rules, ReactionTimes& times);

}  // namespace tiklari
