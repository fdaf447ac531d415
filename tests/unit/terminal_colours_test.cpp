#include "platform/terminal_colours.h"

#include <gtest/gtest.h>

namespace tiklari {
namespace {

TEST(TerminalColoursTest, TheStandardPaletteLooksLikeVga) {
  const int standard[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  const int expected256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(Nearest256(standard[c]), expected256[c]) << "colour " << c;
    EXPECT_EQ(NearestStandard(standard[c]), c) << "colour " << c;
  }
  // Blue and red trade places in the ANSI order; green, cyan's green and white stay.
  const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(AnsiColour(c), ansi[c]);
}

TEST(TerminalColoursTest, ChangedRegistersGiveTheirOwnColour) {
  // 0x18: a dark teal (green and blue at a third); 0x3F: white.
  EXPECT_EQ(Nearest256(0x18), 23);
  EXPECT_EQ(NearestStandard(0x3F), 15);
  EXPECT_EQ(NearestStandard(0x38), 8);  // all three at a third: dark grey
}

}  // namespace
}  // namespace tiklari
