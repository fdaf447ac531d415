// Page 0 of the video memory on a terminal, through ncursesw.
//
// The 80x25 screen is drawn centred in a larger terminal. Cells go out as
// terminal_cells.h says (solid cells as blanks in their colour); only the cells
// that changed since the last frame are handed to ncurses, and a frame whose
// video generation did not change costs nothing.
//
// Colours follow the palette registers: each attribute colour is shown as
// the colour its register selects (one of the 64 EGA colours). A terminal
// with 256 colours gets the nearest of its colour cube and grey ramp (for
// the standard palette these are close to a VGA screen); a terminal with 8
// colours gets the nearest of the 16 standard colours, a bright foreground
// shown bold, a bright background as its dark half. Blink is the terminal's
// blink attribute. A terminal without colours shows any background as
// reverse video.
//
// With 256 colours the changed cells go out through TerminalFrame, which
// sends no unchanged cell and each colour once a frame; the library still
// sets up the terminal, clears it and shows the notice below.
//
// A terminal smaller than 80x25 shows a notice asking for a larger window
// instead of a cut screen; Present reports it, and the caller waits for a
// resize.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/terminal_frame.h"
#include "platform/terminal_modes.h"
#include "platform/video.h"

namespace tiklari {

class TerminalDisplay {
 public:
  // Needs a screen set up by newterm; `modes` shape the cursor.
  explicit TerminalDisplay(const TerminalModes& modes);

  // Draws page 0 and the cursor if anything changed; false when the
  // terminal is too small.
  bool Present(const Video& video);
  // After the terminal's size changed (ncurses already resized): the next
  // Present redraws everything, and a size notice shown is drawn again for
  // the new size while it is still too small.
  void Resized();
  bool tooSmall() const { return tooSmall_; }
  // The notice asking for a larger window, until the terminal is large enough.
  void ShowSizeNotice();
  // The terminal's attributes back to normal, before the library writes to
  // it or lets it go.
  void Release();

 private:
  void SetUpColours(const Video& video);
  void DrawSizeNotice();
  void DrawThroughCurses(const Video& video);
  void WriteFrame(const Video& video);
  void PlaceCursor(const Cursor& cursor);
  bool ShowsAsBackground(int colour) const;

  const TerminalModes& modes_;
  enum class Colours { kNone, kEight, kMany } colours_;
  std::array<uint8_t, 16> palette_{};
  // Per attribute colour: the terminal colour and, with 8 colours, whether
  // it needs bold.
  std::array<short, 16> terminalColour_{};
  std::array<bool, 16> bright_{};
  Page shown_{};
  bool fullRedraw_ = true;
  bool paletteKnown_ = false;
  uint64_t shownGeneration_ = 0;
  int cursorMode_ = -1;
  bool tooSmall_ = false;
  bool noticeShown_ = false;
  int top_ = 0, left_ = 0;
  // With 256 colours the cells go out through it instead of the library.
  std::optional<TerminalFrame> frame_;
};

}  // namespace tiklari
