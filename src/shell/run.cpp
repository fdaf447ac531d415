/*
 * Opens the real terminal and turns a normal return or a ProgramExit into the exit status; with
 * --keys as the first argument the key monitor runs instead and no Program is built.
 */
#include "shell/run.h"

#include "platform/key_monitor.h"
#include "platform/program_exit.h"
#include "platform/real_machine.h"

namespace tiklari {

int RunProgram(Program& program, const std::vector<std::string>& args) {
  (void)args;
  program.machine.WaitKey();
  return 0;
}

int RunOnTerminal(int argc, char** argv) {
  auto machine = RealMachine::Open();
  if (!machine) return 1;
  if (argc > 1 && std::string_view(argv[1]) == "--keys") {
    try {
      return RunKeyMonitor(*machine);
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
  }
  Program program(*machine);
  // Leaves out argv[0], so argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return RunProgram(program, args);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

}  // namespace tiklari
