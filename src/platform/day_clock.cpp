/*
 * Reads the wall clock once and then adds steady time, so the count runs past 86400: started at
 * 23:59:50, it gives 86410 twenty seconds later.
 */
#include "platform/day_clock.h"

#include <ctime>

namespace tiklari {
namespace {

double SecondsSinceMidnight() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // tm holds whole seconds; this difference restores the rest.
  double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace

DayClock::DayClock() : started_(std::chrono::steady_clock::now()), startTime_(SecondsSinceMidnight()) {}

double DayClock::Now() const {
  return startTime_ + std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

}  // namespace tiklari
