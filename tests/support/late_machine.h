// A scripted machine that is held up once, as a loaded machine, a slow
// terminal or a stopped process (kill -STOP) holds the program up: the
// first wait that begins `delay` seconds or more after a text shows on the
// screen starts only `seconds` later, so that the program wakes up past the
// moments it waited for, with any key the script let through meanwhile.
#pragma once

#include <string>
#include <utility>

#include "support/stopping_machine.h"

namespace tiklari::testing {

class LateMachine : public StoppingMachine {
 public:
  void HoldUpOnce(std::string text, double delay, double seconds) {
    text_ = std::move(text);
    delay_ = delay;
    seconds_ = seconds;
    armed_ = true;
  }
  bool heldUp() const { return heldUp_; }

  RawKey WaitKeyUntil(double until) override {
    if (armed_ && seenAt_ < 0 && ScreenContains(text_)) seenAt_ = TimeOfDay();
    if (armed_ && seenAt_ >= 0 && TimeOfDay() >= seenAt_ + delay_) {
      armed_ = false;
      heldUp_ = true;
      Sleep(seconds_);
    }
    return StoppingMachine::WaitKeyUntil(until);
  }

 private:
  std::string text_;
  double delay_ = 0, seconds_ = 0, seenAt_ = -1;
  bool armed_ = false, heldUp_ = false;
};

}  // namespace tiklari::testing
