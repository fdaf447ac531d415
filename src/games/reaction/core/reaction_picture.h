// The reaction game's picture: a small screen drawn inside the game window,
// with the character to type on its black display, the countdown over it,
// the speed bar along its foot and the time gauge in the blue column beside
// it.
//
// Every position is relative to the top-left corner (x, y) that OpenWindow
// wrote back for the game window of 8 lines and 24 columns: the display is
// rows y+3..y+7, columns x+3..x+17; the gauge column x+22..x+24, rows
// y+2..y+8.
#pragma once

#include "games/core/speed_bar.h"
#include "state/program.h"

namespace tiklari {

// The time gauge is full at this many units: 3 on its bottom row, 6 on each
// of the six rows above it.
inline constexpr int kGaugeUnits = 39;

class ReactionPicture {
 public:
  ReactionPicture(Program& p, int x, int y) : p_(p), x_(x), y_(y) {}

  // The screen with its empty display and the empty gauge column.
  void Draw();
  SpeedBarSettings BarSettings() const;

  // " 3 " in the middle of the display; Clear takes it away.
  void ShowCountdown(int count);
  void ClearCountdown();

  // The character at its four places: twice on the middle row, once above
  // and once below between them.
  void ShowCharacter(char c);
  void EraseCharacter();

  // Fills unit `unit` (1..kGaugeUnits) of the time gauge from the bottom.
  void DrawGaugeUnit(int unit);

 private:
  Program& p_;
  int x_, y_;
};

}  // namespace tiklari
