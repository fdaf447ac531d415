/*
 * Holds the level table and the arithmetic that places and judges a level. CentredLevel copies an
 * entry and shifts it to screen coordinates, which the board and the numbers then use alike.
 * PassCount serves both the final verdict and the light, so the two agree once every number has
 * arrived.
 */
#include "games/number_fall/core/number_fall_levels.h"

#include <algorithm>
#include <climits>

namespace tiklari {

namespace {

// The field right of the panel that the gates are centred in.
constexpr int kFieldWidth = 66, kFieldLeft = 14;

// Wraps the single wave of a table entry in the list that NumberFallLevel keeps.
NumberFallLevel Level(NumberFallWave wave, std::vector<NumberFallSource> sources,
                      std::vector<NumberFallGate> gates, std::vector<NumberFallBarrel> barrels) {
  return {{wave}, std::move(sources), std::move(gates), std::move(barrels)};
}

// Arms are lengths from the gate's letter, and their ends must meet something below: level 1's
// gate at column 11 with arms of 7 ends at 4 and 18, where its barrels stand. Its wave gives 8
// numbers, one every 6 steps of 0.75 seconds, or 4.5 seconds apart. A repeated digit in a pattern
// is drawn more often. The board has room for 10 gates.
std::array<NumberFallLevel, kNumberFallLevels> BuildTable() {
  return {
      Level({8, 7.5f, 6}, {{11, 3, "12"}}, {{11, 9, 7, 7}}, {{4, 15}, {18, 15}}),
      Level({15, 7.5f, 5}, {{11, 3, "112"}, {25, 3, "233"}}, {{11, 9, 6, 7}, {25, 9, 7, 6}},
            {{5, 17}, {18, 17}, {31, 17}}),
      Level({18, 7.0f, 6}, {{11, 3, "1123"}, {25, 3, "2344"}}, {{11, 9, 6, 7}, {25, 9, 7, 6}, {18, 13, 4, 4}},
            {{5, 17}, {14, 17}, {22, 17}, {31, 17}}),
      Level({20, 7.0f, 6}, {{13, 3, "1123"}, {27, 3, "2344"}},
            {{13, 9, 6, 6}, {7, 14, 6, 6}, {19, 14, 6, 6}, {27, 9, 8, 8}}, {{1, 19}, {13, 19}, {25, 19}, {35, 19}}),
      Level({20, 6.5f, 5}, {{15, 3, "1122344"}, {29, 3, "33455"}},
            {{15, 9, 8, 8}, {7, 15, 5, 4}, {23, 15, 5, 5}, {29, 9, 6, 6}, {35, 15, 7, 6}},
            {{2, 20}, {11, 20}, {18, 20}, {28, 20}, {41, 20}}),
      Level({20, 6.2f, 7}, {{15, 2, "12345"}},
            {{15, 9, 10, 11}, {26, 13, 5, 5}, {5, 17, 5, 5}, {21, 19, 5, 5}, {31, 19, 5, 5}},
            {{0, 22}, {10, 22}, {16, 22}, {26, 22}, {36, 22}}),
      Level({25, 5.9f, 6}, {{12, 3, "11234"}, {28, 3, "2345566"}},
            {{12, 9, 7, 7}, {28, 9, 9, 9}, {19, 13, 6, 6}, {37, 13, 6, 6}, {5, 18, 4, 4}, {13, 18, 4, 4}},
            {{1, 22}, {9, 22}, {17, 22}, {25, 22}, {31, 22}, {43, 22}}),
      Level({30, 5.5f, 5}, {{12, 3, "112234"}, {28, 3, "34556677"}},
            {{12, 9, 7, 7}, {28, 9, 9, 9}, {5, 13, 6, 6}, {37, 13, 6, 6}, {11, 18, 4, 4}, {19, 18, 4, 4},
             {43, 18, 4, 4}},
            {{-1, 22}, {7, 22}, {15, 22}, {23, 22}, {31, 22}, {39, 22}, {47, 22}}),
      Level({35, 5.0f, 5}, {{12, 3, "1112334"}, {25, 3, "2234566"}, {38, 3, "4556777"}},
            {{12, 9, 7, 7}, {25, 9, 6, 6}, {38, 9, 7, 7}, {19, 13, 6, 6}, {31, 13, 6, 6}, {5, 18, 4, 4},
             {13, 18, 4, 4}, {37, 18, 4, 4}, {45, 18, 4, 4}},
            {{1, 22}, {9, 22}, {17, 22}, {25, 22}, {33, 22}, {41, 22}, {49, 22}}),
  };
}

// Floor division, for a reach that may run left of column 0.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

}  // namespace

// Built on the first call and kept, so the reference stays valid until the program ends.
const std::array<NumberFallLevel, kNumberFallLevels>& LevelTable() {
  static const auto table = BuildTable();
  return table;
}

// Level 1 reaches from 4 to 18: half of 4 - 18 + 66 is 26, and 14 - 4 adds 10, so it moves 36
// columns and its gate lands at column 47. The level must have a gate, or the starting extremes
// would overflow in the subtraction.
int CentringOffset(const NumberFallLevel& level) {
  int left = INT_MAX, right = INT_MIN;
  for (const NumberFallGate& g : level.gates) {
    left = std::min(left, g.column - g.leftArm);
    right = std::max(right, g.column + g.rightArm);
  }
  return FloorHalf(left - right + kFieldWidth) + (kFieldLeft - left);
}

NumberFallLevel CentredLevel(int level) {
  // Works on a copy, so the table keeps its own coordinates. A level outside 1 to 9 makes at()
  // throw.
  NumberFallLevel l = LevelTable().at(static_cast<size_t>(level - 1));
  int offset = CentringOffset(l);
  // Arm lengths are relative to the letter and need no shift.
  auto move = [offset](auto& things) {
    for (auto& t : things) {
      t.column += offset;
      t.row += 1;
    }
  };
  move(l.sources);
  move(l.gates);
  move(l.barrels);
  return l;
}

int NumbersInLevel(const NumberFallLevel& level) {
  int sum = 0;
  for (const NumberFallWave& w : level.waves) sum += w.count;
  return sum;
}

// Adding 4 before the division rounds an exact half down: 8 gives 60 / 10 = 6, and 15 gives 109 /
// 10 = 10 for 10.5.
int PassCount(int count) { return (7 * count + 4) / 10; }

// On level 1, with 8 numbers, one wrong arrival gives 0 >= 35 - 56 and so "Oops.."; a second gives
// 0 >= 70 - 56, which fails, and so "Argh!".
LightState NumberFallLight(int correct, int arrived, int numbers) {
  if (arrived == 0) return LightState::kNone;
  if (correct >= PassCount(arrived)) return LightState::kOk;
  // correct >= 0.875 * (arrived - 0.2 * numbers), in whole numbers.
  if (40 * correct >= 35 * arrived - 7 * numbers) return LightState::kOops;
  return LightState::kArgh;
}

}  // namespace tiklari
