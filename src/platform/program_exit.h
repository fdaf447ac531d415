// Ending the program from anywhere: the quick exit of a menu, the end chosen
// in the error window, a signal, a terminal that went away. Thrown, so that
// every file still open is closed on the way out, and caught once in main,
// where the terminal is put back before anything is printed.
#pragma once

namespace tiklari {

struct ProgramExit {
  int status = 0;
};

}  // namespace tiklari
