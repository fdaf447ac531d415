// The colour text display: four pages of 80x25 cells, the cursor and the
// sixteen palette registers.
//
// A cell holds a code page 437 byte and an attribute (foreground 0-15 in the
// low nibble, background 0-7 in bits 4-6, blink in bit 7), exactly as the
// colour text memory of a PC did. Page 0 is the one the display shows.
// Positions are 1-based, row 1-25 and column 1-80; a write outside them
// fails with error 5 ("Illegal funct call") as the original machine did.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tiklari {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;
inline constexpr int kPages = 4;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

constexpr uint8_t MakeAttr(int fg, int bg, bool blink = false) {
  return static_cast<uint8_t>((fg & 15) | ((bg & 7) << 4) | (blink ? 0x80 : 0));
}
constexpr int AttrFg(uint8_t attr) { return attr & 15; }
constexpr int AttrBg(uint8_t attr) { return (attr >> 4) & 7; }
constexpr bool AttrBlink(uint8_t attr) { return attr & 0x80; }

using Page = std::array<Cell, kRows * kCols>;

struct Cursor {
  int row = 1;
  int col = 1;
  bool visible = false;
  bool block = false;  // a block-shaped cursor instead of the underline
};

class Video {
 public:
  Video();

  // The page that Print, Put and Clear write to (0 unless a window is being
  // composed on a hidden page).
  void SetDrawingPage(int page);
  int drawingPage() const { return drawing_; }

  // Writes one cell on the drawing page.
  void Put(int row, int col, uint8_t ch, uint8_t attr);
  // Writes text from (row, col) on the drawing page in one colour; running
  // past column 80 is an error, as is any position off the screen.
  void Print(int row, int col, std::string_view text, int fg, int bg);
  // Fills the drawing page with blanks in the given colour.
  void Clear(int fg, int bg);
  Cell At(int page, int row, int col) const;

  void CopyPage(int from, int to);
  const Page& page(int index) const;

  // The text cursor (shown on page 0 only).
  void SetCursor(int row, int col);
  void ShowCursor(bool visible);
  void SetCursorBlock(bool block);
  const Cursor& cursor() const { return cursor_; }

  // Palette registers: each maps one of the 16 attribute colours to one of
  // the 64 EGA colours (rgbRGB bits). Their start values are the standard
  // text-mode palette.
  void SetPaletteRegister(int reg, int value);
  int paletteRegister(int reg) const;

  // Incremented on every change of page 0, the cursor or the palette, so a
  // display can skip a frame that did not change.
  uint64_t generation() const { return generation_; }

 private:
  Page& writable(int page);
  std::array<Page, kPages> pages_{};
  std::array<uint8_t, 16> palette_{};
  Cursor cursor_;
  int drawing_ = 0;
  uint64_t generation_ = 0;
};

// Throws error 5 unless 1 <= row <= 25 and 1 <= col <= 80.
void CheckPosition(int row, int col);

}  // namespace tiklari
