/*
 * Draws the pop-up windows, the status rows and the background they lie on. OpenWindow works out
 * the width from the texts, then the place, and paints header, text rows, bottom row and shadow in
 * turn on page 1 before one copy shows the result. A frame of width w fills w + 4 columns on each
 * row from the header to the bottom row; the helpers pad to that sum separately, so a change to
 * one must be matched in the others. CloseWindows relies on page 3, which DrawBaseScreen fills as
 * its last step.
 */
#include "ui/screens/windows.h"

#include <algorithm>
#include <string_view>

#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/program_exit.h"
#include "state/startup_state.h"
#include "text/colour.h"
#include "text/trim_and_pad.h"
#include "ui/screens/keyboard.h"

namespace tiklari {

namespace {

constexpr uint8_t kFullBlock = 219, kMiddleDot = 250, kInvisibleBlank = 255;
constexpr auto kEmptyStatus = "···"_cp;  // an empty text with the marker on

int Length(std::string_view text) { return static_cast<int>(text.size()); }

// Where a window lies and how it is drawn.
struct Frame {
  int x, y, n, w, style;
  bool wideHeader() const { return style <= 2; }  // styles 1 and 2: title bar and help hint
};

// Draws on page 1 meanwhile and shows the result on page 0 at the end; the
// drawing page goes back to 0 even when a cell off the screen stops the drawing.
class HiddenPage {
 public:
  // Starts from a copy of page 0, so what lies around the window is still there when the page is
  // shown.
  explicit HiddenPage(Video& video) : video_(video) {
    video_.CopyPage(0, 1);
    video_.SetDrawingPage(1);
  }
  ~HiddenPage() { video_.SetDrawingPage(0); }
  void Show() {
    video_.SetDrawingPage(0);
    video_.CopyPage(1, 0);
  }
  HiddenPage(const HiddenPage&) = delete;
  HiddenPage& operator=(const HiddenPage&) = delete;

 private:
  Video& video_;
};

// The 11 and the 8 are the columns the header needs besides the title, so the blanks counted in
// DrawTitleBar and DrawBoxHeader cannot go below zero. A 10-letter title in style 1 makes w at
// least 21.
int WindowWidth(const WindowTexts& text, int n, int style) {
  int w = Length(text[1]) + (style <= 2 ? 11 : 8);
  for (int k = 2; k <= n; ++k) w = std::max(w, Length(text[k]));
  return style >= 4 ? w + 1 : w;
}

// Halves are rounded down: w 30 and n 10 in style 1 give column 40 - 15 = 25 and row 12 - 5 = 7.
void PlaceWindow(Frame& f, int col, int row) {
  if (f.style == 5) {
    f.x = f.y = 3;
    return;
  }
  int centre = (f.style == 2 || f.style == 4) ? 39 : 40;
  f.x = col <= 1 ? centre - f.w / 2 : col;
  f.y = row <= 1 ? 12 - f.n / 2 : row;
}

void DrawTitleBar(Program& p, const Frame& f, std::string& title, Colour titleFg, Colour bg) {
  Video& v = p.video;
  title = TrimBlanks(title);
  int len = Length(title);
  if (f.style == 1) v.Print(f.y - 1, f.x - 1, "█"_cp + Repeat("▀"_cp, len + 4) + "█"_cp, kDarkGrey, bg);
  v.Print(f.y, f.x, "  " + title + Blanks(f.w - len - 11), titleFg, bg);
  int col = f.x + f.w - 9;
  if (p.win.helpOffered) {
    v.Print(f.y, col, " ?", kYellow, kMagenta);
    v.Print(f.y, col + 2, " F1 - Apua ", kBlack, kLightGrey);
  } else {
    // The nine blanks and two pairs cover the same 13 columns as the help hint, so the bar ends at
    // the same place either way.
    v.Print(f.y, col, Blanks(9), titleFg, bg);
    v.Print(f.y, col + 9, "  ", kYellow, kMagenta);
    v.Print(f.y, col + 11, "  ", kBlack, kLightGrey);
  }
  v.Print(f.y + 1, f.x, Blanks(f.w + 4), kLightGrey, p.win.windowBody);
}

void DrawBoxHeader(Program& p, const Frame& f, const std::string& title, Colour bg) {
  Video& v = p.video;
  int len = Length(title);
  std::string top = " ┌"_cp + Repeat("─"_cp, f.w - 8);
  v.Print(f.y, f.x, top + "─"_cp, kDarkGrey, kLightGrey);
  v.Print(f.y, f.x + Length(top) + 1, "▄▄▄▄▄▄▄  "_cp, bg, kLightGrey);
  v.Print(f.y + 1, f.x, " │ "_cp, kDarkGrey, kLightGrey);
  v.Print(f.y + 1, f.x + 3, title + Blanks(f.w - len - 8), kBlue, kLightGrey);
  int col = f.x + f.w - 5;
  v.Print(f.y + 1, col, "▀▀▀▀▀▀"_cp, bg, kLightGrey);
  v.Print(f.y + 1, col + 6, " !", kYellow, kMagenta);
  v.Print(f.y + 1, col + 8, " ", kMagenta, kLightGrey);
}

void DrawTextLine(Program& p, const Frame& f, int row, const std::string& line) {
  Video& v = p.video;
  Colour body = p.win.windowBody, fg = p.win.windowText;
  int col = f.x;
  auto put = [&](std::string_view text, Colour colour) {
    v.Print(row, col, text, colour, body);
    col += Length(text);
  };
  put(f.wideHeader() ? "  " : "   ", fg);
  std::string_view rest = line;
  // Only the marker's colour differs; it still counts in Length(line), so the padding below comes
  // out right.
  if (static_cast<uint8_t>(line[0]) == 16) {
    put(rest.substr(0, 1), kDarkGrey);
    rest.remove_prefix(1);
  }
  put(rest, fg);
  put(Blanks(f.w - Length(line) + 1 + (f.wideHeader() ? 1 : 0)), fg);
}

void DrawSeparator(Program& p, const Frame& f, int row) {
  // The fraction is dropped: w 25 gives 7 dots, then 22 blanks in a wide-header style, 29 columns
  // in all.
  int dots = static_cast<int>(0.3 * f.w);
  std::string line = (f.wideHeader() ? "" : " ") + std::string(dots, char(kMiddleDot)) +
                     Blanks(f.w + 3 - dots + (f.wideHeader() ? 1 : 0));
  p.video.Print(row, f.x, line, kBlack, p.win.windowBody);
}

void DrawBottomRow(Program& p, const Frame& f) {
  std::string row = f.wideHeader() ? Blanks(f.w + 1) + "▄▄▄"_cp : "▄▄▄"_cp + Blanks(f.w + 1);
  p.video.Print(f.y + f.n + 1, f.x, row, kMagenta, f.wideHeader() ? p.win.windowBody : kLightGrey);
}

// Each half-block cell shows shadowColour in one half and black in the other; the black halves,
// joined by the black cells down the side, form the shadow.
void DrawSolidShadow(Program& p, const Frame& f) {
  Video& v = p.video;
  uint8_t attr = MakeAttr(p.win.shadowColour, kBlack);
  int right = f.x + f.w + 4, bottom = f.y + f.n + 2;
  // The first cell is not tested: a solid shadow must fit on the screen.
  v.Put(f.y, right, 223, attr);
  if (right <= kCols)
    for (int r = 1; r <= f.n + 1; ++r) v.Put(f.y + r, right, kInvisibleBlank, attr);
  if (bottom <= kRows)
    for (int t = 1; t <= f.w + 4 && f.x + t <= kCols; ++t) v.Put(bottom, f.x + t, 220, attr);
}

// Darkens one cell, keeping the character beneath unless ShadowBlank is set;
// block graphics go black so that no block shows through.
void DarkenCell(Program& p, int row, int col) {
  if (col > kCols) return;
  // Page 1 holds the copied screen while a HiddenPage lives, so this reads what the shadow falls
  // on; without one it would read whatever was left there.
  uint8_t ch = p.video.At(1, row, col).ch;
  bool block = ch >= 219 && ch <= 223;
  if (p.settings.shadowBlank) ch = ' ';
  p.video.Put(row, col, ch, MakeAttr(block ? kBlack : kDarkGrey, kBlack));
}

// The side is two columns wide and starts one row down; the bottom starts two columns in. Columns
// past the right edge are dropped in DarkenCell, while the bottom row needs its own test.
void DrawSeeThroughShadow(Program& p, const Frame& f) {
  int right = f.x + f.w + 4, bottom = f.y + f.n + 2;
  for (int r = 1; r <= f.n + 1; ++r) {
    DarkenCell(p, f.y + r, right);
    DarkenCell(p, f.y + r, right + 1);
  }
  if (bottom <= kRows)
    for (int t = 2; t <= f.w + 5; ++t) DarkenCell(p, bottom, f.x + t);
}

}  // namespace

void StatusLine(Program& p, int row, Colour fg, Colour bg, std::string_view text, StatusMark mark) {
  if (mark == StatusMark::kFirstCharacter) {
    // substr(1) throws on an empty text, so the dots stand in before the text is split: one is
    // marked, two follow.
    if (text.empty()) text = kEmptyStatus;
    p.video.Print(row, 1, " " + std::string(text.substr(0, 1)), kYellow, kMagenta);
    p.video.Print(row, 3, PaddedOrCut(text.substr(1), kCols - 2), fg, bg);
  } else {
    p.video.Print(row, 1, PaddedOrCut("  " + std::string(text), kCols), fg, bg);
  }
}

void DrawBaseScreen(Program& p, Colour fill) {
  std::string blocks(kCols, char(kFullBlock));
  for (int row = 2; row < kRows; ++row) p.video.Print(row, 1, blocks, fill, kBlue);
  StatusLine(p, 1, kWhite, kBlue, "Tiklari " + std::string(kVersion).substr(0, 3), StatusMark::kPlain);
  PromptBar(p, "");
  // Last, so that the stored background includes both bars.
  p.video.CopyPage(0, 3);
}

void PromptBar(Program& p, std::string_view text) {
  StatusLine(p, kRows, kWhite, kBlue, text, StatusMark::kFirstCharacter);
}

WindowPlace OpenWindow(Program& p, WindowTexts& text, const WindowSpec& window) {
  const int n = window.lines;
  const int style = window.style < 2 || window.style > 5 ? 1 : window.style;

  HiddenPage hidden(p.video);
  Frame f{0, 0, n, WindowWidth(text, n, style), style};
  PlaceWindow(f, window.col, window.row);
  if (f.wideHeader())
    DrawTitleBar(p, f, text[1], window.titleFg, window.titleBg);
  else
    DrawBoxHeader(p, f, text[1], window.titleBg);
  // Slot k lands on row f.y + k; an empty slot becomes the dotted separator, not a blank row.
  for (int k = 2; k <= n; ++k) {
    if (text[k].empty())
      DrawSeparator(p, f, f.y + k);
    else
      DrawTextLine(p, f, f.y + k, text[k]);
  }
  DrawBottomRow(p, f);
  // Styles 2, 4 and 5 get the see-through shadow whatever the setting; shadowStyleAll gives it to
  // 1 and 3 as well.
  if ((style == 1 || style == 3) && !p.settings.shadowStyleAll)
    DrawSolidShadow(p, f);
  else
    DrawSeeThroughShadow(p, f);
  hidden.Show();
  return {f.x, f.y};
}

void OpenCentredWindow(Program& p, int lines, Colour titleFg, Colour titleBg, int style) {
  WindowState& win = p.win;
  win.winLines = lines;
  // Column and row keep their default of 1, which PlaceWindow reads as centred; style 5 ignores
  // them.
  const WindowPlace place =
      OpenWindow(p, win.winText, {.lines = lines, .titleFg = titleFg, .titleBg = titleBg, .style = style});
  win.winCol = place.col;
  win.winRow = place.row;
}

void ClearTexts(WindowTexts& text) {
  for (auto& slot : text) slot.clear();
}

void CloseWindows(Program& p) { p.video.CopyPage(3, 0); }

void CheckDisplay(Program& p) {
  try {
    // Copying page 3 onto itself changes no cell, yet fails where the display cannot copy that
    // page.
    p.video.CopyPage(3, 3);
  } catch (const DosError&) {
    // The message goes through the console calls, not p.video, whose page copy has just failed.
    p.machine.ConsoleClear();
    p.machine.ConsolePrint("kirvo: Display failure! ");
    p.machine.ConsolePrint("          (this version requires a CGA/EGA/VGA compatible display!)");
    p.machine.ConsolePrint(" --> Get a better monitor or turn on possible emulation!");
    p.machine.ConsolePrint("");
    p.machine.ConsolePrint("[press ENTER]");
    WaitRawKey(p);
    throw ProgramExit{1};
  }
}

void SetVgaPalette(Program& p) {
  if (p.settings.displayType != 1 && p.settings.displayType != 3) return;
  p.At("VGA-palette");
  p.video.SetPaletteRegister(0x08, 0x18);
  p.video.SetPaletteRegister(0x01, 0x21);
  p.video.SetPaletteRegister(0x05, 0x0C);
}

}  // namespace tiklari
