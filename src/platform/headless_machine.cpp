/*
 * Carries out timed key waits and tones as real sleeps of the calling thread, and refuses an
 * untimed key wait with an exception.
 */
#include "platform/headless_machine.h"

#include <stdexcept>
#include <thread>

namespace tiklari {

RawKey HeadlessMachine::WaitKey() { throw std::logic_error("a key was waited for without a keyboard"); }

RawKey HeadlessMachine::WaitKeyUntil(double until) {
  Sleep(until - TimeOfDay());
  return {};
}

void HeadlessMachine::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// At 18.2 ticks a second, 91 ticks sleep 5 seconds.
void HeadlessMachine::Tone(int, double ticks) { Sleep(ticks / 18.2); }

}  // namespace tiklari
