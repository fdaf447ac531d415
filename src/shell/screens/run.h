// The program from its start to its end.
#pragma once

#include <string>
#include <vector>

#include "state/program.h"

namespace tiklari {

// Runs the whole program on the given machine with the command-line words;
// returns the exit status. Used by main and by the flow tests.
int RunProgram(Program& program, const std::vector<std::string>& args);

// main: opens the real terminal and runs the program on it.
int RunOnTerminal(int argc, char** argv);

}  // namespace tiklari
