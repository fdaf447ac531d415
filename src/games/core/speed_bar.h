// The speed bar: a one-row gauge of "■" cells showing how fast the player
// hits targets, shared by the typing test and the games.
//
// The caller places the bar with its own SpeedBarSettings (SetUp), reports
// each hit with the seconds since the previous one (Hit) and ticks it from
// its main loop (Tick). Hits push the level towards a target worked out from
// the mean rate of the last few hits; without hits the bar holds for a while
// and then drops one cell per decay interval. Cells light red, then yellow,
// then green from the left. The rates and factors are single precision, as
// the stepping depends on it: a growth factor of 0.7 is slightly below 0.7,
// and its product with the distance is rounded exactly, so a distance of 5
// cells climbs 3, not 4.
//
// Only the cells that change are redrawn. Every time is a time of day from
// the program's machine, so the bar runs on the virtual clock in tests.
#pragma once

#include <cstdint>
#include <vector>

#include "state/program.h"
#include "text/colour.h"

namespace tiklari {

struct SpeedBarSettings {
  int16_t row = 1;
  int16_t column = 1;
  int16_t cells = 13;
  int16_t redCells = 2;
  int16_t yellowCells = 3;
  int16_t emptyForeground = 1;
  int16_t background = 7;
  float slowestInterval = 1.5f;  // seconds between hits that still count as the slowest speed
  float fastestInterval = 0.15f;  // seconds between hits that fill the whole bar
  int16_t samples = 1;            // recent hits averaged
  float decayInterval = 0.4f;     // seconds between single-cell drops once the bar decays
  float updateInterval = 0.1f;    // least time between two level changes by hits
  float growthFactor = 0.5f;      // share of the distance to the target climbed at one update
  float holdFactor = 1.0f;        // scales how long the bar holds after a hit
  int16_t maximumStep = 1;        // most cells gained at one update

  // The same bar with its left end at row, column.
  constexpr SpeedBarSettings At(int atRow, int atColumn) const {
    SpeedBarSettings placed = *this;
    placed.row = static_cast<int16_t>(atRow);
    placed.column = static_cast<int16_t>(atColumn);
    return placed;
  }
};

class SpeedBar {
 public:
  explicit SpeedBar(Program& p) : p_(p) {}

  // Takes the settings and draws the empty bar.
  void SetUp(const SpeedBarSettings& settings);
  // A hit, `seconds` after the previous one (0 or less: as fast as the bar counts).
  void Hit(float seconds);
  // Lets the bar decay once its hold time has run out.
  void Tick();

  int level() const { return level_; }
  double decayDeadline() const { return decayDeadline_; }

 private:
  Colour CellColour(int cell) const;
  float MeanRate() const;
  void Draw();

  Program& p_;
  SpeedBarSettings s_;
  std::vector<float> ring_;
  size_t position_ = 0;
  float fastRate_ = 0, slowRate_ = 0;  // R1 and R0, hits per second
  float rateStep_ = 0, intervalStep_ = 0;
  int level_ = 0, shown_ = 0;
  double lastUpdate_ = -1e9;
  double decayDeadline_ = 0;
};

}  // namespace tiklari
