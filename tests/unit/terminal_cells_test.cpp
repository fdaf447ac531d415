/*
 * Checks how a screen cell is turned into what a terminal is sent, given a function that tells
 * which colours the terminal can show as a background. The table pairs solid, half and ordinary
 * characters with terminals of differing abilities.
 */
#include "platform/terminal_cells.h"

#include <gtest/gtest.h>

namespace tiklari {
namespace {

constexpr uint8_t kFull = 0xDB, kLower = 0xDC, kUpper = 0xDF;

// Terminals by the colours they can show as a background.
bool Many(int) { return true; }
// Colours 8 to 15 are the bright ones, refused as backgrounds here.
bool Eight(int colour) { return colour < 8; }
bool None(int) { return false; }

struct CellCase {
  const char* what;
  Cell cell;
  bool (*terminal)(int);
  // Character, foreground, background and blinking, in that order.
  TerminalCell sent;
};

// A full block becomes a blank if its foreground can serve as background: colour 8 works on Many,
// but on Eight the block character stays. A half block over its own colour needs no new
// background, so it is a blank even on None.
TEST(TerminalCellsTest, SolidCellsGoOutAsBlanksInTheirColour) {
  const CellCase cases[] = {
      {"the base screen's grey block on blue", {kFull, MakeAttr(8, 1)}, Many, {L' ', 8, 8, false}},
      {"a dark block with eight colours", {kFull, MakeAttr(7, 1)}, Eight, {L' ', 7, 7, false}},
      {"a bright block with eight colours", {kFull, MakeAttr(8, 1)}, Eight, {L'\u2588', 8, 1, false}},
      {"a block without colours", {kFull, MakeAttr(7, 0)}, None, {L'\u2588', 7, 0, false}},
      {"a blinking block blinks", {kFull, MakeAttr(7, 1, true)}, Many, {L'\u2588', 7, 1, true}},
      {"an upper half over its own colour", {kUpper, MakeAttr(4, 4)}, None, {L' ', 4, 4, false}},
      {"a lower half over its own colour", {kLower, MakeAttr(2, 2)}, Eight, {L' ', 2, 2, false}},
      {"an upper half over another colour", {kUpper, MakeAttr(0, 7)}, Many, {L'\u2580', 0, 7, false}},
      {"a lower half over the bright form of its colour", {kLower, MakeAttr(9, 1)}, Many, {L'\u2584', 9, 1, false}},
      {"a shaded block is no solid", {0xB2, MakeAttr(7, 1)}, Many, {L'\u2593', 7, 1, false}},
      {"a letter", {0x84, MakeAttr(15, 1)}, Many, {L'\u00e4', 15, 1, false}},
      {"byte 0", {0, MakeAttr(7, 3)}, Many, {L' ', 7, 3, false}},
  };
  for (const CellCase& c : cases) EXPECT_EQ(CellForTerminal(c.cell, c.terminal), c.sent) << c.what;
}

}  // namespace
}  // namespace tiklari
