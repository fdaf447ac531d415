// The reaction game's time gauge: which cells its units fill.
#include "games/reaction/core/reaction_picture.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

// The gauge is looked for relative to this corner: rows 2 to 8 below it and columns 22 to 24 to
// its right.
constexpr int kX = 28, kY = 8;

// The gauge column's seven rows, top first, as text.
std::vector<std::string> GaugeAfter(int units) {
  testing::TestProgram t;
  ReactionPicture picture(t.program, kX, kY);
  picture.Draw();
  // Units are drawn one after the other from 1, because a call adds its own unit to what the
  // earlier calls left.
  for (int u = 1; u <= units; ++u) picture.DrawGaugeUnit(u);
  std::vector<std::string> rows;
  for (int row = kY + 2; row <= kY + 8; ++row) {
    std::string cells;
    for (int col = kX + 22; col < kX + 25; ++col) cells.push_back(static_cast<char>(t.machine.video().At(0, row, col).ch));
    rows.push_back(Cp437ToUtf8(cells));
  }
  return rows;
}

// Units 1 to 3 only recolour the bottom row, so 0 and 2 give the same text. Each row above takes
// six, three lower halves and then three upper halves: unit 4 starts a row, 7 completes its first
// cell, and 3 + 6 x 6 = 39 fills the gauge.
TEST(ReactionGauge, UnitsFillFromTheBottom) {
  const std::string e = "   ", lower1 = "▄  ", lower3 = "▄▄▄", full1 = "█▄▄", full = "███";
  struct Case {
    int units;
    std::vector<std::string> rows;  // top first
  } cases[] = {
      {0, {e, e, e, e, e, e, "▀▀▀"}},  // the empty gauge: its bottom row in blue
      {2, {e, e, e, e, e, e, "▀▀▀"}},
      {4, {e, e, e, e, e, lower1, "▀▀▀"}},
      {6, {e, e, e, e, e, lower3, "▀▀▀"}},
      {7, {e, e, e, e, e, full1, "▀▀▀"}},
      {10, {e, e, e, e, lower1, full, "▀▀▀"}},
      {39, {full, full, full, full, full, full, "▀▀▀"}},
  };
  for (const Case& c : cases) EXPECT_EQ(GaugeAfter(c.units), c.rows) << c.units;
}

// The text form above cannot show units 1 to 3, so their colour attributes are compared here.
TEST(ReactionGauge, TheBottomRowTurnsMagentaUnitByUnit) {
  testing::TestProgram t;
  ReactionPicture picture(t.program, kX, kY);
  picture.Draw();
  picture.DrawGaugeUnit(1);
  picture.DrawGaugeUnit(2);
  const Video& v = t.machine.video();
  EXPECT_EQ(v.At(0, kY + 8, kX + 22).attr, MakeAttr(5, 7));
  EXPECT_EQ(v.At(0, kY + 8, kX + 23).attr, MakeAttr(5, 7));
  EXPECT_EQ(v.At(0, kY + 8, kX + 24).attr, MakeAttr(1, 7)) << "unit 3 not yet";
}

}  // namespace
}  // namespace tiklari
