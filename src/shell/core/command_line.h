// The command line: the words the program is started with, turned into the
// start-up options of StartupState.
//
// The line is taken in capitals with its leading blanks removed, so options
// and their values are case-insensitive. Words that name no option are
// ignored; only the first ten words count. /NONET and EROFF work anywhere in
// the line, even inside another word; the version screen is asked for only
// by a line that is nothing but /R, /V or /S.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/error_state.h"
#include "state/startup_state.h"

namespace tiklari {

struct CommandLineRequest {
  bool help = false;     // /?, /H or ?
  bool version = false;  // the whole line /R, /V or /S
};

// The error of a /TIME: switch among the words that count whose value is no
// whole number of minutes from 1 to 999 (UTF-8, for the error output before
// any screen opens); nothing when every /TIME: is good.
std::optional<std::string> TimeSwitchError(const std::string& joined);

// The program's arguments as one line, separated by blanks.
std::string JoinArguments(const std::vector<std::string>& args);

// Stores the normalised line in startup.commandLine and fills in the options,
// the network mode and the command-line start flag; EROFF clears
// errors.handlerInstalled, and a line that is not empty sets the location.
CommandLineRequest ParseCommandLine(const std::string& joined, StartupState& startup, ErrorState& errors);

}  // namespace tiklari
