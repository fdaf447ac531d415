// The rules of the bubbles that need no screen: the values of each level,
// the three kinds of bubble, the points of a burst and the state of the
// performance light.
//
// Every level value runs in a straight line from its level-1 to its level-9
// value (in single precision, as the timings were tuned on it); level 9
// itself has a slower new-bubble interval and rise than the line gives.
#pragma once

#include "games/core/traffic_light.h"
#include "text/colour.h"

namespace tiklari {

inline constexpr int kBubblesLevels = 9;

struct BubblesLevel {
  int bubbles = 0;           // B(L)
  float newInterval = 0;     // seconds between new bubbles
  float dotInterval = 0;     // seconds between background dots
  float riseInterval = 0;    // T(L), of a kind-1 bubble
};

BubblesLevel BubblesLevelValues(int level);

struct BubbleKind {
  Colour colour;
  int points;
};

// Kinds 1-3: cyan 10 points, green 20, magenta 50.
const BubbleKind& KindOf(int kind);
// Kind 3 in 15 % of the draws (r 1-15), kind 2 in 25 % (16-40), else kind 1.
int KindForDraw(int r);
// The seconds between two rises of a bubble of the kind; `random` in
// [0, 1) makes kinds 1 and 2 up to a tenth slower, kind 3 always rises at
// 0.4 T. A bubble's appearing frames come at its kind's interval with
// random 0.
float RiseInterval(int kind, float t, float random);

// A burst's points: the kind's points from a bubble that has just appeared
// (top row 23), falling in a line to seven tenths at the top of the screen.
int BurstPoints(int kind, int row);

// "OK!" while at least four fifths of the finished bubbles burst; "Oops.."
// while the bursts keep up with 16/17 of the finished less 15 % of the
// level; "Argh!" below. Unlit until a bubble has burst or escaped.
LightState BubblesLight(int burst, int escaped, int bubbles);

}  // namespace tiklari
