#include "platform/terminal_modes.h"

#include <gtest/gtest.h>

namespace tiklari {
namespace {

// What xterm's entry holds.
ModeStrings Xterm() {
  return {"\x1b[%p1%d q", "\x1b[2 q", "\x1b[?2004h", "\x1b[?2004l", "\x1b[200~", "\x1b[201~"};
}

TEST(TerminalModesTest, AnXtermGetsTheCursorShapesAndBracketedPaste) {
  TerminalModes modes(Xterm());
  EXPECT_EQ(modes.CursorShape(false), "\x1b[3 q");  // a blinking underline
  EXPECT_EQ(modes.CursorShape(true), "\x1b[1 q");   // a blinking block
  EXPECT_EQ(modes.Start(), "\x1b[?2004h");
  EXPECT_EQ(modes.End(), "\x1b[2 q\x1b[?2004l");
  EXPECT_TRUE(modes.pasteMarked());
  EXPECT_EQ(modes.pasteStart(), "\x1b[200~");
  EXPECT_EQ(modes.pasteEnd(), "\x1b[201~");
}

TEST(TerminalModesTest, ATerminalWithoutTheStringsGetsNothing) {
  TerminalModes none(ModeStrings{});
  EXPECT_EQ(none.CursorShape(false), "");
  EXPECT_EQ(none.CursorShape(true), "");
  EXPECT_EQ(none.Start(), "");
  EXPECT_EQ(none.End(), "");
  EXPECT_FALSE(none.pasteMarked());
}

TEST(TerminalModesTest, HalfAPairIsNotUsed) {
  // A shape that could not be put back, and a paste mode that could not be
  // turned off, stay untouched.
  ModeStrings halves = Xterm();
  halves.cursorStyleReset.reset();
  halves.pasteOff.reset();
  TerminalModes modes(halves);
  EXPECT_EQ(modes.CursorShape(true), "");
  EXPECT_EQ(modes.Start(), "");
  EXPECT_EQ(modes.End(), "");
  EXPECT_FALSE(modes.pasteMarked());
}

TEST(TerminalModesTest, PasteMarksTheEntryLacksAreXterms) {
  ModeStrings strings = Xterm();
  strings.pasteStart.reset();
  strings.pasteEnd = "\x1b[299~";
  TerminalModes modes(strings);
  EXPECT_EQ(modes.pasteStart(), "\x1b[200~");
  EXPECT_EQ(modes.pasteEnd(), "\x1b[299~");
}

}  // namespace
}  // namespace tiklari
