// What the terminal is sent for one cell of the text page.
//
// Most cells go out as their code page 437 glyph in Unicode (byte 0 as a
// blank) in the cell's colours. A cell that shows one colour all over goes
// out as a blank with that colour as its background instead, where the
// terminal can show the colour as a background: the block glyphs of many
// fonts do not fill the terminal's cell, and rows of full blocks, or a
// half block over its own colour, would show thin seams between them.
// A blinking cell keeps its glyph, which is what blinks.
#pragma once

#include <functional>

#include "platform/video.h"

namespace tiklari {

struct TerminalCell {
  wchar_t glyph;
  int fg, bg;  // attribute colours 0-15
  bool blink;
  bool operator==(const TerminalCell&) const = default;
};

// `showsAsBackground` says whether the terminal can show an attribute
// colour as a background.
TerminalCell CellForTerminal(Cell cell, const std::function<bool(int colour)>& showsAsBackground);

}  // namespace tiklari
