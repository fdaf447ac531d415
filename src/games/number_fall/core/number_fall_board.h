// The number-fall screen of one level: the panel, the pipes from the
// sources, the gates with their arrows and letters, and the barrels; and the
// gates' state, which way each points and which key turns it.
//
// A board lives for a whole game. Its gates keep their keys from one level
// to the next: a gate not yet drawn on a new level still holds the key it
// had, and that key counts as taken when keys are to be distinct. Keys are
// distinct only when the character set is longer than the level has gates;
// otherwise a letter may show on several gates and turns them all.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "games/number_fall/core/number_fall_levels.h"
#include "state/program.h"

namespace tiklari {

class NumberFallBoard {
 public:
  NumberFallBoard(Program& p, std::string characters) : p_(p), characters_(std::move(characters)) {}

  // Sets up level 1-9 and draws its screen; `hintLine` adds the line that
  // tells how to play, for a game that did not start with level 1's guide.
  void SetUp(int number, bool hintLine);
  const NumberFallLevel& level() const { return level_; }

  // The gate whose letter is at (row, column), or -1.
  int GateAt(int row, int column) const;
  bool PointsLeft(int gate) const { return left_[static_cast<size_t>(gate)]; }
  uint8_t Key(int gate) const { return keys_[static_cast<size_t>(gate)]; }

  // Turns every gate that shows `c` and gives each a new key. A key that is
  // not in the character set changes nothing.
  void TurnGates(uint8_t c);

 private:
  void DrawTitle();
  void DrawSource(const NumberFallSource& s);
  void DrawGate(int gate);
  void DrawArrow(int gate);
  void DrawKey(int gate);
  void DrawDrop(int column, int fromRow, bool toBarrels);
  void DrawBarrels();
  void DrawGuide();
  void ChooseKey(int gate);
  char CellChar(int row, int column) const;

  Program& p_;
  const std::string characters_;
  NumberFallLevel level_;
  int number_ = 0;
  std::array<uint8_t, 10> keys_{};
  std::array<bool, 10> left_{};
};

// The colours of digit d (1-7), of its numbers, barrel and label.
uint8_t DigitAttr(int digit);

}  // namespace tiklari
