// The nine built-in levels of the number fall and the rules that judge a
// level: how many numbers must reach their own barrel, and the state of the
// traffic light on the way.
//
// A level is stored in its own coordinates; CentredLevel moves it right so
// that its gates sit in the middle of the field right of the panel, and one
// row down. Barrel k collects digit k. Every arm end lies straight above
// another gate's letter or a barrel, and every source straight above a
// gate's letter, so every path ends in a barrel.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "games/core/traffic_light.h"

namespace tiklari {

inline constexpr int kNumberFallLevels = 9;

struct NumberFallWave {
  int count = 0;          // numbers in the wave
  float stepTenths = 0;   // the time step, in tenths of a second
  int gap = 0;            // steps between two releases
};

struct NumberFallSource {
  int column = 0, row = 0;
  std::string pattern;  // the digits it gives, each equally likely
};

struct NumberFallGate {
  int column = 0, row = 0;  // the gate's letter
  int leftArm = 0, rightArm = 0;
};

struct NumberFallBarrel {
  int column = 0, row = 0;
};

struct NumberFallLevel {
  std::vector<NumberFallWave> waves;
  std::vector<NumberFallSource> sources;
  std::vector<NumberFallGate> gates;
  std::vector<NumberFallBarrel> barrels;
};

// Levels 1-9 (index 0-8), in their own coordinates.
const std::array<NumberFallLevel, kNumberFallLevels>& LevelTable();

// How far right a level is moved: its gates' reach from the leftmost arm
// end to the rightmost is centred on the field.
int CentringOffset(const NumberFallLevel& level);
// Level 1-9 as it is played: moved right by its offset and down one row.
NumberFallLevel CentredLevel(int level);

int NumbersInLevel(const NumberFallLevel& level);
// Seven tenths of `count`, to the nearest whole number, an exact half down:
// the numbers that must reach their own barrel to pass a level of `count`.
int PassCount(int count);

// "OK!" while at least seven tenths of the arrived numbers went right;
// "Oops.." while the right ones keep up with 7/8 of the arrived less a fifth
// of the level; "Argh!" below that. Unlit until a number has arrived.
LightState NumberFallLight(int correct, int arrived, int numbers);

}  // namespace tiklari
