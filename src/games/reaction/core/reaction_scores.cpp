/*
 * Works out, formats and compares the results of plays, all in seconds, with functions that hold
 * no state.
 */
#include "games/reaction/core/reaction_scores.h"

#include <algorithm>
#include <cmath>

namespace tiklari {

std::string ReactionSecondsText(float seconds) {
  long hundredths = static_cast<long>(std::floor(seconds * 100.0f + 0.5f));
  std::string text = std::to_string(hundredths / 100);
  long fraction = hundredths % 100;
  if (fraction == 0) return text;
  // The tens digit is printed even when it is 0, so 5 hundredths give "0.05"; a final 0 is left
  // off, so 150 give "1.5".
  text += "." + std::to_string(fraction / 10);
  if (fraction % 10 != 0) text += std::to_string(fraction % 10);
  return text;
}

float ReactionAverage(int durationSeconds, int hits) {
  return static_cast<float>(durationSeconds) / static_cast<float>(std::max(hits, 1));
}

bool KeepIfLower(float result, float& kept) {
  // An equal result is refused, so matching a record does not count as a new one.
  if (result >= kept && kept != 0) return false;
  kept = result;
  return true;
}

}  // namespace tiklari
