#include "shell/screens/run.h"

#include "platform/cp437.h"
#include "platform/key_monitor.h"
#include "platform/program_exit.h"
#include "platform/real_machine.h"
#include "shell/core/command_line.h"
#include "shell/screens/startup.h"

namespace tiklari {

int RunProgram(Program& program, const std::vector<std::string>& args) {
  // Arguments come from a UTF-8 shell; inside, every text is code page 437.
  std::string joined = JoinArguments(args);
  if (LooksLikeUtf8(joined)) joined = Utf8ToCp437(joined);
  try {
    RunStartup(program, joined);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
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
  char stackMarker = 0;  // the free-stack figure of the error log counts from here
  program.errors.stackBase = reinterpret_cast<uintptr_t>(&stackMarker);
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunProgram(program, args);
}

}  // namespace tiklari
