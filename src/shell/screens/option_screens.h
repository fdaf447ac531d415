// The two screens the command line can ask for instead of a run: the option
// help (/?, /H, ?) and the version screen (/R, /V, /S). Each is printed on
// the DOS console, waits for a key and returns; the caller then ends the
// program.
#pragma once

#include "state/program.h"

namespace tiklari {

void PrintOptionHelp(Program& p);
void PrintVersionScreen(Program& p);

}  // namespace tiklari
