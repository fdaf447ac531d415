/*
 * Turns one page cell into a glyph and colours: solid cells are caught first, the rest go through
 * the glyph table.
 */
#include "platform/terminal_cells.h"

#include "platform/cp437.h"

namespace tiklari {
namespace {

constexpr uint8_t kFullBlock = 0xDB, kLowerHalf = 0xDC, kUpperHalf = 0xDF;

wchar_t Glyph(uint8_t ch) { return ch == 0 ? L' ' : static_cast<wchar_t>(kCp437ToUnicode[ch]); }

}  // namespace

TerminalCell CellForTerminal(Cell cell, const std::function<bool(int colour)>& showsAsBackground) {
  int fg = AttrFg(cell.attr), bg = AttrBg(cell.attr);
  bool blink = AttrBlink(cell.attr);
  if (!blink) {
    if (cell.ch == kFullBlock && showsAsBackground(fg)) return {L' ', fg, fg, false};
    // The blank keeps the background the cell already has, so showsAsBackground is not asked.
    if ((cell.ch == kUpperHalf || cell.ch == kLowerHalf) && fg == bg) return {L' ', fg, bg, false};
  }
  return {Glyph(cell.ch), fg, bg, blink};
}

}  // namespace tiklari
