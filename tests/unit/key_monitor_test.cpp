/*
 * Runs the key monitor on scripted key presses and looks for the line it shows for each: the code,
 * the key's name and the shift state.
 */
#include "platform/key_monitor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted_machine.h"

namespace tiklari {
namespace {

// Only two Esc presses in a row end the monitor. The first one is followed by Shift+F10, so it is
// shown as a key and the loop goes on.
TEST(KeyMonitorTest, ShowsEachKeyAndEndsOnEscEsc) {
  ScriptedMachine machine;
  machine.PressExtended(72).PressExtended(115, shift::kCtrl).PressExtended(75, shift::kLeftShift);
  machine.Type("ä").Press("\x1b").PressExtended(93, shift::kLeftShift).Press("\x1b").Press("\x1b");
  EXPECT_EQ(RunKeyMonitor(machine), 0);
  // No scripted key may be left over, so the monitor didn't stop early.
  EXPECT_TRUE(machine.scriptDone());
  std::string screen = machine.ScreenText();
  for (const char* line : {"0,72     Up                 shift: -", "0,115    Ctrl+Left          shift: Ctrl",
                           "0,75     Left               shift: Shift", "132      'ä'                shift: -",
                           "27       Esc", "0,93     Shift+F10"})
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
}

TEST(KeyMonitorTest, DescribesAltAndControlKeys) {
  // The code takes the first 9 columns, so the name starts at 9.
  EXPECT_EQ(DescribeKeyPress(Extended(30), shift::kAlt).substr(9, 8), "Alt+A   ");
  EXPECT_EQ(DescribeKeyPress(Extended(120), shift::kAlt).substr(9, 8), "Alt+1   ");
  EXPECT_EQ(DescribeKeyPress("\x03", 0).substr(0, 16), "3        Ctrl+C ");
  EXPECT_EQ(DescribeKeyPress("\b", 0).substr(9, 9), "Backspace");
}

}  // namespace
}  // namespace tiklari
