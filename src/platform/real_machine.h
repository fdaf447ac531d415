// The machine on a real terminal: ncursesw for the screen and the keys, the
// monotonic clock, the terminal bell.
//
// One RealMachine owns the terminal for its lifetime: Open sets it up (with
// the cursor shapes and bracketed paste of terminal_modes.h, where the
// terminal has them), the destructor puts it back (and leaves the DOS console
// lines on the normal screen). Pasted text arrives as one Pasted key. INT, TERM, HUP and QUIT are watched as signal_watch.h says: the
// next poll notices one and throws ProgramExit, so files are closed and the
// terminal restored on every way out, and a program busy for too long is
// ended with the terminal restored all the same. A terminal that goes away
// ends the program like a signal.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"

namespace tiklari {

class RealMachine : public Machine {
 public:
  // Sets up the terminal. When standard input or output is not a terminal,
  // writes a one-line message to stderr and returns null.
  static std::unique_ptr<RealMachine> Open();
  ~RealMachine() override;

  RawKey PollKey() override;
  RawKey WaitKey() override;
  RawKey WaitKeyUntil(double until) override;
  uint8_t ShiftFlags() const override;
  double TimeOfDay() override;
  void Sleep(double seconds) override;
  bool WaitsInRealTime() const override { return true; }
  void Beep() override;
  void Tone(int frequency, double ticks) override;
  void Present() override;

  // One line (UTF-8) telling the student that the locale's code set is not
  // UTF-8, which the screen is drawn in; empty when it is.
  std::string LocaleNotice() const;

  struct Impl;

 private:
  explicit RealMachine(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tiklari
