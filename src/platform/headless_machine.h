// The machine of a run without a terminal, as the teacher's reports make:
// the real clock and real waits, so that a file another copy holds locked
// is waited for as long as on a terminal, and no keyboard. Nothing is ever
// pressed; waiting for a key without a time limit would wait for ever, so
// it is refused as the caller's mistake. The screen is kept in memory and
// shown nowhere; the speaker is silent but takes its time.
#pragma once

#include "platform/day_clock.h"
#include "platform/machine.h"

namespace tiklari {

class HeadlessMachine : public Machine {
 public:
  RawKey PollKey() override { return {}; }
  RawKey WaitKey() override;
  RawKey WaitKeyUntil(double until) override;
  uint8_t ShiftFlags() const override { return 0; }
  double TimeOfDay() override { return clock_.Now(); }
  void Sleep(double seconds) override;
  bool WaitsInRealTime() const override { return true; }
  void Beep() override {}
  void Tone(int frequency, double ticks) override;
  void Present() override {}

 private:
  DayClock clock_;
};

}  // namespace tiklari
