// The orderly end of the program, after the quit screen: the console is
// cleared, the start directory is current again and ProgramExit{0} is thrown
// so that every open file is closed on the way out to main.
#pragma once

#include "state/program.h"

namespace tiklari {

[[noreturn]] void ProgramEnd(Program& p);

}  // namespace tiklari
