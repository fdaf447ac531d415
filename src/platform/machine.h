// The machine the program runs on: the services of the PC it was written
// for, provided on Linux.
//
// The application talks only to this interface. RealMachine (a terminal
// through ncursesw, the system clock, the bell), HeadlessMachine (the system
// clock without a terminal, for the teacher's reports) and ScriptedMachine
// (keys from a script, a virtual clock, the screen kept in memory for tests)
// are its implementations; files, paths and locks are the same for all and
// live in dos_files.h.
//
// Presenting: the visible page reaches the terminal whenever the program
// polls the keyboard, waits for a key or sleeps, so the screen is current
// whenever the student has to react.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raw_keys.h"
#include "platform/video.h"

namespace tiklari {

class Machine {
 public:
  virtual ~Machine() = default;

  Video& video() { return video_; }
  const Video& video() const { return video_; }

  // Keyboard. PollKey presents the screen and returns the raw key waiting, or
  // an empty key at once. WaitKey presents and blocks until a key arrives;
  // WaitKeyUntil does the same but gives up with an empty key at the time of
  // day `until`: a loop that watches the clock passes the next moment it has
  // something to do, and does not wake up at all in between.
  virtual RawKey PollKey() = 0;
  virtual RawKey WaitKey() = 0;
  virtual RawKey WaitKeyUntil(double until) = 0;
  // The shift flags (see raw_keys.h) as they were for the last key read: a
  // terminal reports Shift only as part of a key.
  virtual uint8_t ShiftFlags() const = 0;

  // Time of day in seconds since midnight, advancing steadily from the
  // start-up time: taken from a monotonic clock, it never jumps back at
  // midnight or when the system clock is set. It stands still while a
  // terminal too small for the screen shows its notice instead, so that
  // every clock the program keeps (a game's, a test's) stops there and
  // resumes where it was.
  virtual double TimeOfDay() = 0;
  // Waits (presenting first). Key presses during the wait stay queued.
  virtual void Sleep(double seconds) = 0;
  // Whether the clock is the real one, so that a lock another copy holds
  // is waited for in the kernel (SharedFile::WaitLock) rather than by
  // trying again after each Sleep.
  virtual bool WaitsInRealTime() const { return false; }

  // Speaker: a short beep, and a tone of a frequency for a number of clock
  // ticks (18.2 ticks a second).
  virtual void Beep() = 0;
  virtual void Tone(int frequency, double ticks) = 0;

  // Sends the visible page to the display if it changed.
  virtual void Present() = 0;

  // Random numbers uniform in [0, 1).
  void SeedRandom(uint64_t seed) { random_.seed(seed); }
  double Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

  // The DOS console: text printed line by line on page 0 from the cursor
  // (ConsoleClear clears the page and shows the cursor at row 1, column 1),
  // scrolling at the bottom, as the start-up messages and the version screen
  // are. The lines since the last ConsoleClear are kept, so the real machine
  // can leave them on the terminal after the program ends.
  void ConsoleClear(int fg = 7, int bg = 0);
  void ConsolePrint(std::string_view cp437Line);
  const std::vector<std::string>& consoleLines() const { return console_; }

 private:
  Video video_;
  std::mt19937_64 random_{1};
  std::vector<std::string> console_;
  uint8_t consoleAttr_ = 0x07;
};

}  // namespace tiklari
