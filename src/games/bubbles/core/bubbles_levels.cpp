/*
 * Works out the game's numbers without keeping state. BubblesLevelValues is read as a level
 * begins, and its riseInterval goes into RiseInterval for each new bubble, with the kind that
 * KindForDraw picked.
 */
#include "games/bubbles/core/bubbles_levels.h"

#include <cmath>

namespace tiklari {

namespace {

// Level 5 lies halfway: 20 to 100 bubbles gives 60.
float Line(float first, float last, int level) {
  return first + (last - first) * static_cast<float>(level - 1) / 8.0f;
}

constexpr BubbleKind kKinds[] = {{kCyan, 10}, {kGreen, 20}, {kMagenta, 50}};

}  // namespace

BubblesLevel BubblesLevelValues(int level) {
  BubblesLevel l;
  l.bubbles = static_cast<int>(std::lround(Line(20, 100, level)));
  l.newInterval = Line(1.7f, 0.15f, level);
  l.dotInterval = Line(0.5f, 0.2f, level);
  l.riseInterval = Line(0.55f, 0.13f, level);
  if (level == kBubblesLevels) {
    l.newInterval = 0.25f;
    l.riseInterval = 0.15f;
  }
  return l;
}

// `kind` must be 1 to 3; it is not checked.
const BubbleKind& KindOf(int kind) { return kKinds[kind - 1]; }

int KindForDraw(int r) { return r <= 15 ? 3 : r <= 40 ? 2 : 1; }

float RiseInterval(int kind, float t, float random) {
  switch (kind) {
    case 1: return t * (1 + random / 10);
    case 2: return 0.65f * t * (1 + random / 10);
    default: return 0.4f * t;
  }
}

int BurstPoints(int kind, int row) {
  // Row 23 gives exactly 1; row 1 gives about 0.696, so 50 points become 35.
  float f = 0.7f + 0.3f * (static_cast<float>(row) - 1.3f) / 21.7f;
  return static_cast<int>(std::lround(static_cast<float>(KindOf(kind).points) * f));
}

// With 10 of 20 bubbles finished, 8 bursts give kOk, 7 kOops (2380 against 2240) and 6 kArgh
// (2040).
LightState BubblesLight(int burst, int escaped, int bubbles) {
  const int done = burst + escaped;
  if (done == 0) return LightState::kNone;
  // Four fifths of `done` is never an exact half.
  if (burst >= static_cast<int>(std::lround(0.8 * done))) return LightState::kOk;
  // burst >= 16/17 x (done - 0.15 x bubbles), in whole numbers.
  if (340 * burst >= 320 * done - 48 * bubbles) return LightState::kOops;
  return LightState::kArgh;
}

}  // namespace tiklari
