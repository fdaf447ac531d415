// The time of day of a machine that runs in real time (machine.h's
// TimeOfDay): the wall clock's time at start-up, moved on by the monotonic
// clock, so that it never jumps back at midnight or when the system clock
// is set.
#pragma once

#include <chrono>

namespace tiklari {

class DayClock {
 public:
  DayClock();
  // Seconds since the midnight before start-up.
  double Now() const;

 private:
  std::chrono::steady_clock::time_point started_;
  double startTime_;
};

}  // namespace tiklari
