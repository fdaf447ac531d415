#include "platform/terminal_display.h"

#include <curses.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/terminal_cells.h"
#include "platform/terminal_colours.h"

namespace tiklari {
namespace {

// With 256 colours: one pair per pair of attribute colours, 1 + fg * 16 + bg
// (backgrounds 8-15 are the fills of solid cells).
short ManyPair(int fg, int bg) { return static_cast<short>(1 + fg * 16 + bg); }
// With 8 colours the pairs must fit in 64, and white on black must be pair 0.
short EightPair(int fgAnsi, int bgAnsi) { return static_cast<short>((bgAnsi * 8 + fgAnsi) ^ 7); }

}  // namespace

TerminalDisplay::TerminalDisplay(const TerminalModes& modes) : modes_(modes) {
  colours_ = Colours::kNone;
  if (has_colors() && start_color() == OK) {
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    if (COLORS >= 256 && COLOR_PAIRS > 256) {
      colours_ = Colours::kMany;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      colours_ = Colours::kEight;
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 8; ++fg)
          if (EightPair(fg, bg) != 0) init_pair(EightPair(fg, bg), static_cast<short>(fg), static_cast<short>(bg));
    }
  }
  Resized();
}

void TerminalDisplay::Resized() {
  tooSmall_ = LINES < kRows || COLS < kCols;
  top_ = tooSmall_ ? 0 : (LINES - kRows) / 2;
  left_ = tooSmall_ ? 0 : (COLS - kCols) / 2;
  fullRedraw_ = true;
  cursorMode_ = -1;
  wattrset(stdscr, A_NORMAL);
  werase(stdscr);
  clearok(curscr, TRUE);
  if (tooSmall_) ShowSizeNotice();
}

void TerminalDisplay::ShowSizeNotice() {
  const std::wstring lines[] = {
      L"Ikkuna on liian pieni: tarvitaan 80\u00d725 merkki\u00e4.",
      L"Please enlarge the window to 80\u00d725.",
      L"(nyt / now " + std::to_wstring(COLS) + L"\u00d7" + std::to_wstring(LINES) + L")",
      L"Esc lopettaa. / Esc quits.",
  };
  int row = 0;
  for (const std::wstring& line : lines) {
    if (row >= LINES) break;
    mvaddnwstr(row++, 0, line.c_str(), COLS);
  }
  curs_set(0);
  leaveok(stdscr, TRUE);
  wrefresh(stdscr);
}

void TerminalDisplay::SetUpColours(const Video& video) {
  for (int c = 0; c < 16; ++c) {
    palette_[c] = static_cast<uint8_t>(video.paletteRegister(c));
    if (colours_ == Colours::kMany) {
      terminalColour_[c] = static_cast<short>(Nearest256(palette_[c]));
    } else {
      int standard = NearestStandard(palette_[c]);
      terminalColour_[c] = static_cast<short>(AnsiColour(standard & 7));
      bright_[c] = standard >= 8;
    }
  }
  if (colours_ == Colours::kMany)
    for (int fg = 0; fg < 16; ++fg)
      for (int bg = 0; bg < 16; ++bg) init_pair(ManyPair(fg, bg), terminalColour_[fg], terminalColour_[bg]);
  // Cells already on the terminal change colour too.
  if (paletteKnown_) clearok(curscr, TRUE);
  paletteKnown_ = true;
  fullRedraw_ = true;
}

bool TerminalDisplay::Present(const Video& video) {
  if (tooSmall_) return false;
  if (!fullRedraw_ && video.generation() == shownGeneration_) return true;
  bool paletteChanged = !paletteKnown_;
  for (int c = 0; c < 16 && !paletteChanged; ++c) paletteChanged = palette_[c] != video.paletteRegister(c);
  if (paletteChanged) SetUpColours(video);

  const Page& page = video.page(0);
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      const Cell& cell = page[row * kCols + col];
      Cell& shown = shown_[row * kCols + col];
      if (!fullRedraw_ && cell == shown) continue;
      shown = cell;
      TerminalCell out = CellForTerminal(cell, [this](int colour) { return ShowsAsBackground(colour); });
      int fg = out.fg, bg = out.bg;
      attr_t attrs = out.blink ? A_BLINK : A_NORMAL;
      short pair = 0;
      switch (colours_) {
        case Colours::kMany: pair = ManyPair(fg, bg); break;
        case Colours::kEight:
          pair = EightPair(terminalColour_[fg], terminalColour_[bg]);
          if (bright_[fg]) attrs |= A_BOLD;
          break;
        case Colours::kNone:
          if (bg != 0) attrs |= A_REVERSE;
          if (fg >= 8) attrs |= A_BOLD;
          break;
      }
      wchar_t text[2] = {out.glyph, L'\0'};
      cchar_t sent;
      setcchar(&sent, text, attrs, pair, nullptr);
      mvwadd_wch(stdscr, top_ + row, left_ + col, &sent);
    }
  PlaceCursor(video.cursor());
  wrefresh(stdscr);
  fullRedraw_ = false;
  shownGeneration_ = video.generation();
  return true;
}

bool TerminalDisplay::ShowsAsBackground(int colour) const {
  switch (colours_) {
    case Colours::kMany: return true;
    case Colours::kEight: return !bright_[colour];
    case Colours::kNone: return false;
  }
  return false;
}

void TerminalDisplay::PlaceCursor(const Cursor& cursor) {
  int mode = cursor.visible ? (cursor.block ? 2 : 1) : 0;
  if (mode != cursorMode_) {
    curs_set(mode);
    if (mode != 0) SendToTerminal(modes_.CursorShape(mode == 2));
    leaveok(stdscr, mode == 0 ? TRUE : FALSE);
    cursorMode_ = mode;
  }
  if (mode != 0)
    wmove(stdscr, top_ + std::clamp(cursor.row, 1, kRows) - 1, left_ + std::clamp(cursor.col, 1, kCols) - 1);
}

}  // namespace tiklari
