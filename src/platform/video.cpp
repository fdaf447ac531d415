/*
 * Keeps the text pages, the cursor and the palette in memory and counts changes to what is shown.
 * Put compares the cell first and the cursor setters compare their old value, while page 0 writes
 * through writable and palette writes count even when nothing differs. Arguments are checked
 * before anything is stored, so a rejected call changes nothing; Print is the exception, since it
 * stores character by character.
 */
#include "platform/video.h"

#include "platform/dos_error.h"

namespace tiklari {

namespace {
// Attribute colour 6 starts as 20, binary 010100, so in rgbRGB order it sets g and R and shows
// brown.
constexpr std::array<uint8_t, 16> kStandardPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
}

void CheckPosition(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) RaiseError(dos::kIllegalFunctionCall);
}

Video::Video() : palette_(kStandardPalette) {}

void Video::SetDrawingPage(int page) {
  if (page < 0 || page >= kPages) RaiseError(dos::kIllegalFunctionCall);
  drawing_ = page;
}

Page& Video::writable(int page) {
  if (page < 0 || page >= kPages) RaiseError(dos::kIllegalFunctionCall);
  // Counted when the page is handed out, before the caller writes, so Clear and CopyPage need no
  // count of their own.
  if (page == 0) ++generation_;
  return pages_[page];
}

const Page& Video::page(int index) const {
  if (index < 0 || index >= kPages) RaiseError(dos::kIllegalFunctionCall);
  return pages_[index];
}

void Video::Put(int row, int col, uint8_t ch, uint8_t attr) {
  CheckPosition(row, col);
  // Screens rewrite their clocks and counters on every round; a cell that
  // keeps its look is not a change the display has to look at.
  Cell& cell = pages_[drawing_][(row - 1) * kCols + (col - 1)];
  Cell next{ch, attr};
  if (cell == next) return;
  if (drawing_ == 0) ++generation_;
  cell = next;
}

void Video::Print(int row, int col, std::string_view text, int fg, int bg) {
  uint8_t attr = MakeAttr(fg, bg);
  // With col 79 and three characters, the first two are stored before the third fails at column
  // 81.
  for (char c : text) Put(row, col++, static_cast<uint8_t>(c), attr);
}

void Video::Clear(int fg, int bg) { writable(drawing_).fill(Cell{' ', MakeAttr(fg, bg)}); }

Cell Video::At(int page, int row, int col) const {
  CheckPosition(row, col);
  return this->page(page)[(row - 1) * kCols + (col - 1)];
}

void Video::CopyPage(int from, int to) {
  const Page& source = page(from);
  // Copying a page onto itself still checks the index but does not count as a change.
  if (from != to) writable(to) = source;
}

void Video::SetCursor(int row, int col) {
  CheckPosition(row, col);
  if (cursor_.row == row && cursor_.col == col) return;
  cursor_.row = row;
  cursor_.col = col;
  ++generation_;
}

void Video::ShowCursor(bool visible) {
  if (cursor_.visible == visible) return;
  cursor_.visible = visible;
  ++generation_;
}

void Video::SetCursorBlock(bool block) {
  if (cursor_.block == block) return;
  cursor_.block = block;
  ++generation_;
}

void Video::SetPaletteRegister(int reg, int value) {
  if (reg < 0 || reg > 15 || value < 0 || value > 63) RaiseError(dos::kIllegalFunctionCall);
  palette_[reg] = static_cast<uint8_t>(value);
  ++generation_;
}

int Video::paletteRegister(int reg) const {
  if (reg < 0 || reg > 15) RaiseError(dos::kIllegalFunctionCall);
  return palette_[reg];
}

}  // namespace tiklari
