// The configuration file: choosing it, reading it into Program::settings,
// and the window colours that follow from its colour mapping.
//
// The file is plain text, one "KEY=value" per line, read once at start-up
// before the data directory is entered. Keys are compared in capitals with
// the start of the trimmed line, every key is tried on every line and the
// last line that sets a value wins; lines that match nothing are ignored, so
// any bytes at all can be read. Each line is read as UTF-8 or as code page
// 437, whichever it is (EditedLineToCp437), so a file partly edited in a
// UTF-8 editor still reads right. A missing file ends the program after a
// message on the DOS console; one that is no regular file (a device, a
// FIFO) is error 75 and one larger than kConfigurationSizeLimit error 203,
// as for any file read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "state/program.h"
#include "state/settings.h"

namespace tiklari {

// The name of the default configuration file.
inline constexpr std::string_view kConfigurationName = "kirvo.CFG";
// 1 MB, where the shipped file takes a few kilobytes.
inline constexpr size_t kConfigurationSizeLimit = size_t{1} << 20;

// The file named by the KRV environment value: the value itself when it ends
// in "CFG" (any case), otherwise that directory's kirvo.CFG, in capitals.
std::string ConfigurationNameFromKrv(std::string_view krv);

// Handles one line of the file as read (code page 437, no line end).
void ApplyConfigurationLine(Settings& settings, std::string_view rawLine);

// Chooses the file (KRV, then cfgName when not empty), sets every setting to
// its start value and reads the file. Ends the program with ProgramExit{1}
// after a message and a key press when the file is missing.
void ReadConfiguration(Program& p, const std::string& cfgName);

// ShadowColour, WindowText and WindowBody from mapped colours 8, 1 and 7.
void DeriveWindowColours(Program& p);

}  // namespace tiklari
