// The printed typing report: one page with the time, the student's name,
// the test's duration and the result box kept in WinText2 slots 1-9.
//
// PRINTER=0 prints to a file whose name the student gives (PRINTOUT.TXT
// offered, in a class directory a name of the student's own; a relative
// name is in the data directory, the current one). The
// file is for reading on this system, so it is written in UTF-8. Any other
// PRINTER= value prints to the PRINTERPORT= device (platform/printer.h),
// which gets the code page 437 bytes a DOS-era printer expects, after the
// PRN_ALUSTUS= set-up text. Either way the lines end in CR LF and the page
// ends with a form feed (docs/typing-report.md).
//
// A failure while the set-up text is sent, the destination opened or its
// first line written is handled here: a beep, then the file-name window
// again, or a window saying that the printer does not answer (Enter tries
// again, Esc gives up). A failure in the report lines after that goes to the
// error window, located at the destination + " #3.koe".
#pragma once

#include <string>
#include <vector>

#include "state/program.h"

namespace tiklari {

// The report lines (code page 437) after the first, empty one: 35 when
// every course is completed, 34 otherwise; `clock` is the
// "(HH:MM) MM-DD-YYYY" stamp of line 1.
std::vector<std::string> ReportLines(const Program& p, int minutes, const std::string& clock);

// The stamp for now: the time of day from the machine's clock, the date
// from the system.
std::string ReportClock(Program& p);

// Asks for the destination and prints; returns to the results screen.
void PrintTypingReport(Program& p, int minutes);

}  // namespace tiklari
