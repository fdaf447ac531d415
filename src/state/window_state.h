// The window texts and geometry that every pop-up is made from, and the
// colours and flags the window code reads.
#pragma once

#include <array>
#include <string>

#include "text/colour.h"

namespace tiklari {

using WindowTexts = std::array<std::string, 25>;  // slots 0-24; slot 1 the title
using HelpTexts = std::array<std::string, 21>;    // slots 0-20; slot k the help of item k

struct WindowState {
  WindowTexts winText;   // WinText
  WindowTexts winText2;  // WinText2
  HelpTexts winHelp;     // WinHelp
  int winLines = 0;      // WinLines
  int winCol = 1;        // WinCol
  int winRow = 1;        // WinRow
  bool helpOffered = false;  // HelpOff = 0: this screen offers help
  // Derived from the colour mapping once the configuration has been read.
  Colour shadowColour = kDarkGrey;  // ShadowColour
  Colour windowText = kBlue;        // WindowText
  Colour windowBody = kLightGrey;   // WindowBody
  // Text-field colours.
  Colour fieldFg = kWhite, fieldBg = kBlack, selectionBg = kBlue;
  // The scrolling list's position, kept between calls.
  int listSel = 0;  // ListSel
  int listTop = 0;  // ListTop
};

}  // namespace tiklari
