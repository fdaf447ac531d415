// The key monitor (tiklari --keys): a diagnostic screen that shows each key
// press as the program receives it, to check a terminal's keys.
//
// Each press adds a line: the raw key (the character code, or 0 and the
// scan code), a short English description and the shift flags reported
// with it. The newest line is at the bottom. Esc pressed twice in a row ends
// the monitor.
#pragma once

#include <string>

#include "platform/machine.h"

namespace tiklari {

// Runs the monitor until Esc Esc; returns the exit status (0).
// `notice` (code page 437), when given, is shown under the instructions.
int RunKeyMonitor(Machine& machine, const std::string& notice = "");

// One line of the monitor, in code page 437, e.g. "0,72    Up   shift: -";
// a paste shows its text: "paste    'abc'".
std::string DescribeKeyPress(const RawKey& raw, uint8_t shiftFlags);

}  // namespace tiklari
