// The reaction analysis shown when the player leaves the reaction game: a
// bar chart of every character's average reaction time, slowest first, on a
// scale of whole seconds.
//
// The chart is window text: the scale's labels at the left of slots 3-11,
// one column per character (alternately "█" and "▓", so that neighbours
// stay apart), the characters under their columns in slot 12.
#pragma once

#include <string>
#include <vector>

#include "games/reaction/core/reaction_times.h"
#include "state/window_state.h"

namespace tiklari {

struct AnalysisScale {
  int hundredths = 100;  // the top of the chart: the next whole second above the slowest average
  std::string top;       // its label, right-aligned in 4
  std::string middle;    // half of it, likewise
};

AnalysisScale AnalysisScaleFor(int slowestHundredths);

// Fills slots 1-14 of `text` with the analysis of `slowestFirst`.
void FillReactionAnalysis(const std::vector<CharacterAverage>& slowestFirst, WindowTexts& text);

}  // namespace tiklari
