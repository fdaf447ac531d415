// The screen behind every pop-up: the base screen, the status bars of rows 1
// and 25, the framed window with its shadow, and the display set-up.
//
// Pages: page 0 is what the user sees; OpenWindow composes a window on page 1
// and shows it in one copy, so a half-drawn window is never seen; page 3
// holds the background (stored by DrawBaseScreen and by the screens that
// draw their own), which CloseWindows brings back as a whole. Windows are not
// stacked.
//
// Colours: named colours are fixed text-mode colours; the window body and its
// text follow the configured mapping through WindowState (windowBody,
// windowText, shadowColour).
//
// A window that puts a cell off the screen is the caller's fault and fails
// with error 5 from the video layer: style 1 needs x >= 2 and y >= 2, and the
// bottom row y+n+1 must stay on row 24 at most.
#pragma once

#include <string>
#include <string_view>

#include "state/program.h"
#include "state/window_state.h"
#include "text/colour.h"

namespace tiklari {

// Rows 2-24 of full blocks in `fill` on blue, the title bar, the dotted
// prompt bar; then stores the screen as the background (page 3).
void DrawBaseScreen(Program& p, Colour fill);

// How a status line shows its text: as it is, or with its first character
// in yellow on magenta and an empty text shown as "···" (the prompt bar's
// way).
enum class StatusMark { kPlain, kFirstCharacter };

// Rewrites all 80 columns of `row` in fg on bg.
void StatusLine(Program& p, int row, Colour fg, Colour bg, std::string_view text, StatusMark mark);

// The prompt bar, the screen's last row: `text` in white on blue, its first
// character marked.
void PromptBar(Program& p, std::string_view text);

// A window to draw: slots 1 (the title) to `lines` of its texts, its
// top-left corner (a column or row of 1 or less centres it that way; style
// 5 always stands at column 3, row 3), the title's colours and the frame
// style 1-5 (any other value is style 1).
struct WindowSpec {
  int lines = 0;
  int col = 1;
  int row = 1;
  Colour titleFg = kWhite;
  Colour titleBg = kBlue;
  int style = 1;
};

// Where a window was drawn: its top-left corner.
struct WindowPlace {
  int col = 0;
  int row = 0;
};

// Draws the window given from `text`. Styles 1 and 2 store the title
// back trimmed of blanks.
WindowPlace OpenWindow(Program& p, WindowTexts& text, const WindowSpec& window);

// OpenWindow on WinText, centred on the screen, with WinLines = lines and
// WinCol, WinRow set to where it was drawn.
void OpenCentredWindow(Program& p, int lines, Colour titleFg, Colour titleBg, int style);

// Empties every slot of a window's texts, the title included.
void ClearTexts(WindowTexts& text);

// Brings back the background stored on page 3, removing every window.
void CloseWindows(Program& p);

// Ends the program with a message when the display cannot copy its page 3.
void CheckDisplay(Program& p);

// Adjusts three palette registers when the display is configured as VGA.
void SetVgaPalette(Program& p);

}  // namespace tiklari
