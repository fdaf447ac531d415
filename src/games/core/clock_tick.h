// The ticks of the PC's time-of-day clock, 18.2 a second. A game loop that
// has many things moving, each on its own interval, wakes up on these ticks
// only: everything due within one tick moves together, as it did when the
// clock itself advanced in ticks, and the program wakes at most 18 times a
// second however many things move.
#pragma once

namespace tiklari {

inline constexpr double kClockTicksPerSecond = 18.2;

// The first tick of the time of day at or after `time`.
double NextClockTick(double time);

}  // namespace tiklari
