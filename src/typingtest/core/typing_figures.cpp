/*
 * Turns a run's counters into rates, percentages and a grade by plain arithmetic, keeping nothing
 * between calls.
 */
#include "typingtest/core/typing_figures.h"

#include <algorithm>
#include <cmath>

#include "platform/cp437_literal.h"

namespace tiklari {

namespace {

constexpr float kFullEfficiencyRate = 2.7f;  // model characters a minute / 100

}  // namespace

// Score 1 loses 46.5, rounded to 46, and earns 54 % of the length; score 37 loses 100 and earns
// nothing, and higher scores earn less than nothing.
float WordCredit(int score, int length) {
  double lost = std::nearbyint((score + 30) * 1.5);  // the default rounding mode: halves to even
  return static_cast<float>((100 - lost) * length / 100);
}

int PerMinute(double count, double elapsedSeconds) {
  return static_cast<int>(std::floor(count / elapsedSeconds * 60 + 0.5));
}

// Needs modelRate set beforehand: 90 credited of 100 at rate 135 gives accuracy 90, halved to
// efficiency 45.
void AccuracyFigures(float credited, long modelChars, LiveFigures& f) {
  f.accuracy = std::max(credited / static_cast<float>(modelChars) * 100, 0.0f);
  f.errorPercent = static_cast<int>(std::floor(100 - f.accuracy + 0.5f));
  float speedFactor = std::clamp(static_cast<float>(f.modelRate) / kFullEfficiencyRate, 0.0f, 100.0f);
  f.efficiency = static_cast<int>(std::floor(f.accuracy * speedFactor / 100 + 0.5f));
}

std::string Grade(int efficiency) {
  if (efficiency >= 93) return "Erinomaista!";
  if (efficiency >= 75) return "Hienoa";
  if (efficiency >= 55) return "Hyvä"_cp;
  if (efficiency >= 30) return "Kelpo";
  return "Heikko";
}

}  // namespace tiklari
