#include "shell/screens/run.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "errors/screens/error_handler.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/key_monitor.h"
#include "platform/program_exit.h"
#include "platform/real_machine.h"
#include "shell/core/command_line.h"
#include "shell/core/linux_options.h"
#include "shell/core/shipped_data.h"
#include "shell/screens/startup.h"
#include "teacher/core/teacher_reports.h"
#include "users/core/user_register.h"

namespace tiklari {

namespace {

// A failure that reached the top: what it was and where the program was.
struct Uncaught {
  std::string what;
  std::string location;  // UTF-8
  bool logged = false;
};

// Writes the failure into the error log, where a teacher finds the reports
// of the error window too. A DosError keeps its number; anything else is a
// call the program should not have made.
Uncaught Report(Program& p, std::exception_ptr failure) {
  Uncaught uncaught{"unknown exception", Cp437ToUtf8(p.errors.currentLocation)};
  int number = dos::kIllegalFunctionCall;
  try {
    std::rethrow_exception(failure);
  } catch (const DosError& e) {
    uncaught.what = e.what();
    number = e.number();
  } catch (const std::exception& e) {
    uncaught.what = e.what();
  } catch (...) {
  }
  try {
    AppendErrorReport(p, number);
    uncaught.logged = true;
  } catch (...) {
  }
  return uncaught;
}

// How a run ended: its status, and the failure that ended it, if one did.
struct Ending {
  int status = 0;
  std::optional<Uncaught> uncaught;
};

Ending RunReported(Program& program, const std::vector<std::string>& args, const ProgramBody& body) {
  try {
    return {body(program, args), std::nullopt};
  } catch (const ProgramExit& exit) {
    return {exit.status, std::nullopt};
  } catch (...) {
    return {1, Report(program, std::current_exception())};
  }
}

int RunKeyMonitorBody(Program& program, const std::vector<std::string>&) {
  return RunKeyMonitor(program.machine, program.startup.terminalNotice);
}

void PrintUncaught(const Uncaught& u) {
  std::fprintf(stderr, "tiklari: unexpected failure (%s) at %s%s\n", u.what.c_str(), u.location.c_str(),
               u.logged ? "; reported in kverror.txt" : "");
}

}  // namespace

int RunProgram(Program& program, const std::vector<std::string>& args) {
  // Arguments come from a UTF-8 shell; inside, every text is code page 437.
  std::string joined = JoinArguments(args);
  if (LooksLikeUtf8(joined)) joined = Utf8ToCp437(joined);
  try {
    RunStartup(program, joined);
  } catch (const ProgramExit& exit) {
    // A signal or a hang-up in the middle of a run: its key statistics are
    // kept before the terminal is given back.
    SaveKeyStatisticsOnTheWayOut(program);
    return exit.status;
  }
  return 0;
}

int RunOnTerminal(int argc, char** argv, const ProgramBody& body) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (std::optional<int> status = RunLinuxOption(args, stdout, stderr)) return *status;
  if (std::optional<int> status = RunTeacherOption(args, stdout, stderr)) return *status;
  if (std::optional<std::string> error = TimeSwitchError(JoinArguments(args))) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 2;
  }
  std::unique_ptr<RealMachine> machine = RealMachine::Open();
  if (!machine) return 1;
  const bool keys = !args.empty() && args[0] == "--keys";
  Ending ending;
  std::vector<std::string> notices;
  {
    Program program(*machine);
    program.startup.shippedData = ShippedDataDirectory().value_or(std::filesystem::path());
    if (const std::string notice = machine->LocaleNotice(); !notice.empty()) {
      program.startup.terminalNotice = Utf8ToCp437(notice);
      program.startup.notices.push_back(program.startup.terminalNotice);
    }
    char stackMarker = 0;  // the free-stack figure of the error log counts from here
    program.errors.stackBase = reinterpret_cast<uintptr_t>(&stackMarker);
    ending = RunReported(program, args, keys ? ProgramBody(RunKeyMonitorBody) : body);
    notices = program.startup.notices;
  }
  machine.reset();  // the terminal back before anything is printed
  for (const std::string& line : notices) std::printf("%s\n", Cp437ToUtf8(line).c_str());
  if (ending.uncaught) PrintUncaught(*ending.uncaught);
  return ending.status;
}

}  // namespace tiklari
