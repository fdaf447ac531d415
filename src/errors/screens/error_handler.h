// The error window: where every failure of a step ends up.
//
// ErrorHandler shows the red window with the error number, its text and the
// program version, appends a report to the error log "kverror.txt" in the
// current directory, closes every file and answers with what the program
// does next: continue after the failing step (C), end (Esc) or restart at the
// title stage (any other key). On kEnd the screen has been cleared, "Exiting.."
// printed and the start directory entered again; the caller throws
// ProgramExit. A failure while the window itself runs (the log cannot be
// written, say) prints one line naming the error and ends the program with
// ProgramExit{1}.
//
// With EROFF on the command line the window is never shown:
// ReportUnhandledError prints the one-line message instead.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

enum class ErrorOutcome { kContinue, kRestart, kEnd };

ErrorOutcome ErrorHandler(Program& p, int number);

// The text the window shows for an error number ("" for an own number
// without one, "System error" for an unknown system number).
std::string ErrorText(int number);

// Appends the report of error `number` at the current location to the error
// log "kverror.txt" in the current directory, as the window does.
void AppendErrorReport(Program& p, int number);

// The one-line message of an error that no window handles, for example
// "Error 202 at course1.Key not found", printed on the console.
void ReportUnhandledError(Program& p, int number);

}  // namespace tiklari
