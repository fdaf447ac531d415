// The keyboard heat map of `tiklari --edistyminen` in the terminal: the
// Finnish keyboard's character rows, each key with its difficulty index,
// coloured by the index's band in as many colours as the terminal has. The
// figures are always there, so a map without colours still says it all.
#pragma once

#include <string>
#include <string_view>

#include "state/user_state.h"

namespace tiklari {

enum class TerminalColours { kNone, kEight, k256 };

// What the standard output can show: none when it is not a terminal, when
// NO_COLOR is set or TERM is empty or "dumb"; 256 for a TERM naming 256
// colours or a COLORTERM of "truecolor" or "24bit"; 8 otherwise.
TerminalColours ColoursFor(bool isTerminal, std::string_view term, std::string_view colorTerm, bool noColor);
// The same for this process's standard output and environment.
TerminalColours StandardOutputColours();

// Rows of at most 78 characters: a title, the four key rows and a key to
// the bands.
std::string TerminalHeatMap(const KeyIndexTable& table, TerminalColours colours);

}  // namespace tiklari
