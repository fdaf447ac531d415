// The signals the program watches: INT, TERM, HUP and QUIT end it, WINCH
// says that the terminal changed its size.
//
// While a SignalWatch is installed the handlers only note what arrived and
// make wakeFd() readable, so a wait for a key wakes up. The program then
// ends at its next key poll or wait, or at the next StopIfEnding that a long
// piece of work (reading a file, laying out a text) passes: ProgramExit is
// thrown with status 128 + the signal, so files are closed and the terminal
// put back on the way out.
//
// A program that has not ended kForcedEndSeconds after an ending signal, or
// that gets a second one meanwhile, is ended from the handler itself: it
// writes the reset text noted by NoteTerminalRestore, gives the terminal its
// noted modes back and exits at once with the same status. Nothing is lost
// by that: shared files are replaced whole by a rename, and their locks end
// with the process.
#pragma once

#include <termios.h>

#include <string_view>

namespace tiklari {

inline constexpr unsigned kForcedEndSeconds = 3;

class SignalWatch {
 public:
  SignalWatch() = default;
  ~SignalWatch();  // the previous handlers again; a pending forced end is called off
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Installs the handlers (one watch at a time); false, with errno set,
  // when the wake pipe cannot be made.
  bool Install();
  int wakeFd() const { return wakeRead_; }
  void DrainWake() const;
  // True once after each change of the terminal's size.
  bool TakeResize();
  // What a forced end does to the terminal: writes `resetText` (at most 256
  // bytes are kept) to standard output and sets `modes` (when not null) on
  // standard input.
  static void NoteTerminalRestore(std::string_view resetText, const termios* modes);

 private:
  int wakeRead_ = -1;
};

// The last work of a program that is ending (saving what a run leaves, as
// Esc would have): while one is alive StopIfEnding and the machine's waits
// let the work go on, and a forced end already on its way comes `seconds`
// from the start of the work instead. A further ending signal still ends
// the program at once.
class WorkOnTheWayOut {
 public:
  explicit WorkOnTheWayOut(unsigned seconds);
  ~WorkOnTheWayOut();
  WorkOnTheWayOut(const WorkOnTheWayOut&) = delete;
  WorkOnTheWayOut& operator=(const WorkOnTheWayOut&) = delete;
};

// Throws ProgramExit once an ending signal has arrived; does nothing without
// an installed watch or during WorkOnTheWayOut. Long loops call it now and
// then.
void StopIfEnding();

}  // namespace tiklari
