// The program from its start to its end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "state/program.h"

namespace tiklari {

// Runs the whole program on the given machine with the command-line words;
// returns the exit status. Used by main and by the flow tests.
int RunProgram(Program& program, const std::vector<std::string>& args);

using ProgramBody = std::function<int(Program&, const std::vector<std::string>&)>;

// main: opens the real terminal and runs the program (`body`) on it. A
// failure that no error window took (an exception other than ProgramExit)
// is the last thing caught here: it is reported in the error log as the
// window reports an error, the terminal is put back, one line naming it goes
// to stderr, and the status is 1.
int RunOnTerminal(int argc, char** argv, const ProgramBody& body = RunProgram);

}  // namespace tiklari
