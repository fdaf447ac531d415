#include "games/core/clock_tick.h"

#include <cmath>

namespace tiklari {

double NextClockTick(double time) {
  double tick = std::ceil(time * kClockTicksPerSecond);
  double at = tick / kClockTicksPerSecond;
  // The division may land a hair before `time`; the next tick never does.
  return at >= time ? at : (tick + 1) / kClockTicksPerSecond;
}

}  // namespace tiklari
