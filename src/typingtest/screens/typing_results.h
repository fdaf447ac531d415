// The end of every typing run: the result box with its grade, and then
// either a plain window (a guided exercise, or a test broken off with Esc)
// or the results menu of a completed test, from which the student goes back
// or prints the typing report as often as wanted.
//
// The nine box lines are 36 characters wide with a single-line frame; they
// are kept in WinText2 slots 1-9 for the report. The efficiency line holds
// 34 characters inside the frame; "100 %" with "Erinomaista!" needs 35,
// so a line that long gives up one of the two blanks before the grade and
// the frame stays whole.
//
// After a completed test with KOE_POIS=T, when the test was started at once
// (KOE_HETI=T or the command line), leaving the menu ends the program.
#pragma once

#include <array>
#include <string>

#include "state/program.h"

namespace tiklari {

// The figures of a run as the results show them: texts without leading
// blanks, "-" for a figure never worked out.
struct TypingFigures {
  std::string typed = "-    ";  // T, left-aligned in 5 characters
  std::string speed = "-";
  std::string efficiency = "-";
  std::string errorPercent = "-";
  int minutes = 0;  // the duration chosen, not the time typed
  bool exercise = false;
  bool brokenOff = false;
};

using ResultBoxLines = std::array<std::string, 9>;

ResultBoxLines ResultBox(const TypingFigures& figures);

void TypingResults(Program& p, const TypingFigures& figures);

}  // namespace tiklari
