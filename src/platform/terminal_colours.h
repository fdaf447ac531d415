// Colours of the EGA palette on terminals.
//
// A palette register holds one of 64 EGA colours as rgbRGB bits (the small
// letters a third of full strength, the capitals two thirds). Terminals
// offer either the 256-colour set of xterm (16 themed colours, a 6x6x6 cube
// and a grey ramp) or only the 8 ANSI colours, whose order swaps red and
// blue against the PC's. These functions choose the nearest terminal colour;
// they know nothing of ncurses.
#pragma once

#include <cstdint>

namespace tiklari {

struct Rgb {
  int r, g, b;
};

Rgb EgaToRgb(int ega);
// The nearest colour of the cube and the grey ramp (16-255), which, unlike
// colours 0-15, do not depend on the user's theme.
int Nearest256(int ega);
// The nearest of the 16 colours of the standard text palette, as a PC
// colour number 0-15.
int NearestStandard(int ega);
// The ANSI colour number (0-7) of PC colour number 0-7.
constexpr int AnsiColour(int pcColour) { return (pcColour & 2) | ((pcColour & 1) << 2) | ((pcColour & 4) >> 2); }

}  // namespace tiklari
