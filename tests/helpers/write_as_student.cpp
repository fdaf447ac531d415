// One student's copy writing one of the files the program writes in a
// class folder, as a process of its own, for the tests that run it as
// another user: the results history, the key index, a high-score list, the
// error log or a typing report (PRINTOUT.TXT), each through the program's
// own writer, in the current folder.
//
//   write_as_student history|key-index|high-scores|error-log|report
//
// The exit status is 0 when the file was written, else the DOS number of
// the failure (1 for a history line kept for later), whose location goes to
// the error output: the file the program refused.
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "errors/core/shared_file.h"
#include "errors/screens/error_handler.h"
#include "games/core/high_scores.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/printer.h"
#include "platform/scripted_machine.h"
#include "users/core/key_index.h"
#include "users/core/results_history.h"

namespace tiklari {
namespace {

int History(Program& p) {
  ResultLine line;
  line.kind = "koe";
  line.name = "ARKI1.EXM";
  AppendResult(p, line);
  if (p.files.unsavedHistory.empty()) return 0;
  // The line waits; what went wrong is in the error log.
  std::fprintf(stderr, "%s\n", ReadWholeFile("kverror.txt").c_str());
  return 1;
}

int KeyIndex(Program& p) {
  ClearKeyIndexBlock(p, 1);
  return 0;
}

int HighScores(Program& p) {
  const HighScoreEntry entry{"Aino", "900", "3", "31.12.2026"};
  SaveHighScores(p, HighScoreGame::kWordFall, &entry, "31.12.2026");
  return 0;
}

int ErrorLog(Program& p) {
  AppendErrorReport(p, dos::kDiskFull);
  return 0;
}

int Report(Program&) {
  PrinterOutput out("PRINTOUT.TXT");
  out.WriteLine("K I R J O I T U S  R A P O R T T I");
  out.Close();
  return 0;
}

const std::map<std::string, std::function<int(Program&)>> kWriters = {
    {"history", History}, {"key-index", KeyIndex}, {"high-scores", HighScores}, {"error-log", ErrorLog},
    {"report", Report}};

}  // namespace
}  // namespace tiklari

int main(int argc, char** argv) {
  using namespace tiklari;
  auto writer = argc == 2 ? kWriters.find(argv[1]) : kWriters.end();
  if (writer == kWriters.end()) {
    std::fprintf(stderr, "usage: %s history|key-index|high-scores|error-log|report\n", argv[0]);
    return 2;
  }
  try {
    ScriptedMachine machine;
    Program p{machine};
    p.startup.networkMode = true;
    p.settings.highScores = true;
    p.user.name = "Aino Aalto";
    return writer->second(p);
  } catch (const DosError& error) {
    std::fprintf(stderr, "%s\n", error.location().c_str());
    return error.number() % 256;
  }
}
