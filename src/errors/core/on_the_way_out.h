// The last work of a program that is ending in the middle of something (Esc
// on the size notice, a signal, a terminal gone): what the run leaves is
// saved as leaving it with Esc would have saved it, but without a window or
// a key, as the terminal is being given back.
#pragma once

#include <functional>

#include "platform/program_exit.h"
#include "state/program.h"

namespace tiklari {

// Runs `work` with the files the run had open let go unchanged, within the
// lock's longest wait and a second for the write (WorkOnTheWayOut). A file
// error is passed over: the program is ending. `work` neither draws nor
// waits for a key.
void SaveOnTheWayOut(Program& p, const std::function<void()>& work);

// Runs `step` and gives back what it gives; when the program ends within
// it, `keep` (which saves through SaveOnTheWayOut) runs first and the end
// goes on.
template <class Step, class Keep>
decltype(auto) KeepingOnExit(Step&& step, Keep&& keep) {
  try {
    return step();
  } catch (const ProgramExit&) {
    keep();
    throw;
  }
}

}  // namespace tiklari
