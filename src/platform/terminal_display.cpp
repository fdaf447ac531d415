#include "platform/terminal_display.h"

#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal_cells.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_frame.h"

namespace tiklari {
namespace {

// With 256 colours: one pair per pair of attribute colours, 1 + fg * 16 + bg
// (backgrounds 8-15 are the fills of solid cells).
short ManyPair(int fg, int bg) { return static_cast<short>(1 + fg * 16 + bg); }
// With 8 colours the pairs must fit in 64, and white on black must be pair 0.
short EightPair(int fgAnsi, int bgAnsi) { return static_cast<short>((bgAnsi * 8 + fgAnsi) ^ 7); }

const char* Capability(const char* name) {
  const char* text = tigetstr(name);
  return text == reinterpret_cast<char*>(-1) ? nullptr : text;
}

// Both colours in one sequence where both are "select graphic rendition"
// (ESC [ ... m), whose parameters may be joined; else one after the other.
std::string BothColours(const std::string& fg, const std::string& bg) {
  auto isSgr = [](const std::string& s) {
    return s.size() > 3 && s.compare(0, 2, "\x1b[") == 0 && s.find_first_not_of("0123456789;", 2) == s.size() - 1 &&
           s.back() == 'm';
  };
  if (!isSgr(fg) || !isSgr(bg)) return fg + bg;
  return fg.substr(0, fg.size() - 1) + ";" + bg.substr(2);
}

// A string capability, or empty where the terminal lacks it.
std::string Text(const char* name) {
  const char* text = Capability(name);
  return text ? text : "";
}

// A capability with one number, or nothing where the terminal lacks it.
std::function<std::string(int)> WithNumber(const char* name) {
  const char* text = Capability(name);
  if (!text) return nullptr;
  return [text](int n) { return std::string(tiparm(text, n)); };
}

// A one-character move the tty sends as it is: with output processing on,
// it may turn a line feed into a carriage return and a line feed (and a
// carriage return into a line feed).
std::string UnlessTranslated(std::string move) {
  termios modes{};
  if (move.size() != 1 || tcgetattr(STDOUT_FILENO, &modes) != 0) return move;
  bool processed = (modes.c_oflag & OPOST) != 0;
  if (processed && move == "\n" && (modes.c_oflag & ONLCR) != 0) return {};
  if (processed && move == "\r" && (modes.c_oflag & OCRNL) != 0) return {};
  return move;
}

CursorSequences CursorMovesOf(const char* cup) {
  return {
      [cup](int row, int col) { return std::string(tiparm(cup, row, col)); },
      WithNumber("hpa"),
      WithNumber("vpa"),
      WithNumber("cuf"),
      WithNumber("cub"),
      WithNumber("cuu"),
      WithNumber("cud"),
      UnlessTranslated(Text("cub1")),
      UnlessTranslated(Text("cuu1")),
      UnlessTranslated(Text("cud1")),
      UnlessTranslated(Text("cr")),
  };
}

// Keeping the cursor's place and going back to it, where the terminal's
// strings for them are the DEC ones (ESC 7, ESC 8): those bring back the
// attributes with the place, as the frame writer counts on (the ANSI
// ESC [ s and ESC [ u keep the place alone).
std::pair<std::string, std::string> KeepingThePlace() {
  std::string save = Text("sc"), restore = Text("rc");
  if (save != "\x1b" "7" || restore != "\x1b" "8") return {};
  return {save, restore};
}

// The terminal's own strings for the frame writer, when it has them all. A
// terminal that scrolls as soon as its last cell is written keeps the
// library's care for that cell.
std::optional<TerminalSequences> FrameSequences() {
  const char *cup = Capability("cup"), *setaf = Capability("setaf"), *setab = Capability("setab");
  const char *sgr0 = Capability("sgr0"), *clear = Capability("clear");
  bool scrollsAtLastCell = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  if (!cup || !setaf || !setab || !sgr0 || !clear || scrollsAtLastCell) return std::nullopt;
  auto foreground = [setaf](int colour) { return std::string(tiparm(setaf, colour)); };
  auto background = [setab](int colour) { return std::string(tiparm(setab, colour)); };
  auto [save, restore] = KeepingThePlace();
  return TerminalSequences{
      CursorMovesOf(cup),
      foreground,
      background,
      [foreground, background](int fg, int bg) { return BothColours(foreground(fg), background(bg)); },
      sgr0,
      Text("blink"),
      clear,
      save,
      restore,
  };
}

}  // namespace

TerminalDisplay::TerminalDisplay(const TerminalModes& modes) : modes_(modes) {
  colours_ = Colours::kNone;
  if (has_colors() && start_color() == OK) {
    if (COLORS >= 256 && COLOR_PAIRS > 256) {
      colours_ = Colours::kMany;
      if (std::optional<TerminalSequences> sequences = FrameSequences()) {
        frame_.emplace(std::move(*sequences));
        leaveok(stdscr, TRUE);
      }
    }
    // Pair 0 is white on black; under the frame writer it is the terminal's
    // own colours, the state each frame leaves behind, so that the library
    // knows the terminal's colours when it writes (the size notice).
    if (frame_) {
      assume_default_colors(-1, -1);
    } else {
      assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    }
    if (colours_ == Colours::kNone && COLORS >= 8 && COLOR_PAIRS >= 64) {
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
  noticeShown_ = noticeShown_ && tooSmall_;
  if (noticeShown_) DrawSizeNotice();
}

void TerminalDisplay::ShowSizeNotice() {
  noticeShown_ = true;
  DrawSizeNotice();
}

void TerminalDisplay::DrawSizeNotice() {
  Release();
  std::vector<std::wstring> lines = {
      L"Ikkuna on liian pieni: tarvitaan 80\u00d725 merkki\u00e4.",
      L"Please enlarge the window to 80\u00d725.",
      L"(nyt / now " + std::to_wstring(COLS) + L"\u00d7" + std::to_wstring(LINES) + L")",
  };
  // One row short is the default of most terminals.
  if (LINES == kRows - 1 && COLS >= kCols)
    lines.push_back(L"Ved\u00e4 ikkunan alareunaa rivin verran alemmas. / Drag its lower edge down a row.");
  lines.push_back(L"Esc lopettaa. / Esc quits.");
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

  if (frame_) {
    WriteFrame(video);
  } else {
    DrawThroughCurses(video);
  }
  fullRedraw_ = false;
  shownGeneration_ = video.generation();
  return true;
}

void TerminalDisplay::DrawThroughCurses(const Video& video) {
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
}

// The library writes cells with no regard to what a change of colour
// costs: between two changed cells up to a cursor address apart it sends
// the unchanged ones again, each with its colours. The frame writer sends
// the changed cells alone.
void TerminalDisplay::WriteFrame(const Video& video) {
  if (fullRedraw_) {
    // The library first settles what it holds back (the clear after a
    // resize or a change of palette) so that it has nothing left to send
    // over these cells later. Otherwise it holds nothing, and its refresh
    // would cost four system calls a frame for nothing.
    Release();
    wrefresh(stdscr);
    // Around a screen smaller than the terminal: white on black.
    frame_->ClearScreen(LINES, COLS, COLOR_WHITE, COLOR_BLACK);
  }
  const Page& page = video.page(0);
  std::string glyph;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      const Cell& cell = page[row * kCols + col];
      Cell& shown = shown_[row * kCols + col];
      if (!fullRedraw_ && cell == shown) continue;
      shown = cell;
      TerminalCell out = CellForTerminal(cell, [this](int colour) { return ShowsAsBackground(colour); });
      glyph.clear();
      AppendUtf8(glyph, static_cast<char32_t>(out.glyph));
      frame_->Put(top_ + row, left_ + col, terminalColour_[out.fg], terminalColour_[out.bg], out.blink, glyph);
    }
  PlaceCursor(video.cursor());
  std::string bytes = frame_->Take();
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void TerminalDisplay::Release() {
  if (!frame_) return;
  std::string bytes = frame_->Release();
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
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
    // With the frame writer the library never places the cursor.
    leaveok(stdscr, mode == 0 || frame_ ? TRUE : FALSE);
    cursorMode_ = mode;
  }
  if (mode == 0) return;
  int row = top_ + std::clamp(cursor.row, 1, kRows) - 1, col = left_ + std::clamp(cursor.col, 1, kCols) - 1;
  if (frame_) {
    frame_->MoveCursor(row, col);
  } else {
    wmove(stdscr, row, col);
  }
}

}  // namespace tiklari
