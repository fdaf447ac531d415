// The falling numbers of one number-fall wave: which digits come from which
// source, their release one by one, their way down the pipes and through
// the gates, and their drawing over the pipes they pass.
//
// A number falls one row per step, and on a gate's letter jumps two columns
// the way the gate points and walks along the arm to its corner, where it
// falls again. A number that would step onto another waits; if the other has
// not moved yet in this step, the first tries again after it. On a barrel
// the number ends, counted right when the barrel carries its digit.
#pragma once

#include <cstdint>
#include <vector>

#include "games/number_fall/core/number_fall_board.h"
#include "state/program.h"

namespace tiklari {

// What the numbers of the level played have done so far, and the score of
// the whole game.
struct NumberFallTally {
  int released = 0;
  int arrived = 0;  // in any barrel
  int correct = 0;  // in their own barrel
  long score = 0;
};

struct FallingNumber {
  int column = 0, row = 0;
  int steps = 0;  // along an arm: > 0 to the right, < 0 to the left; 0 falling
  uint8_t covered = ' ';
  int drawnRow = 0, drawnColumn = 0;  // 0 until drawn
  bool moved = false;
  int countdown = 0;  // steps to its release; -1 once released
  int digit = 0;      // 1-7; -1 once it has ended

  bool released() const { return countdown <= 0; }
  bool falling() const { return released() && digit > 0; }
};

// The source and digit of each number of a wave of `count`: a position in
// all the sources' patterns laid end to end, drawn again while the same
// source would repeat its last digit (on two barrels: give it a third time).
struct NumberOrigin {
  int source = 0;
  int digit = 0;
};
std::vector<NumberOrigin> ChooseDigits(Machine& m, const NumberFallLevel& level, int count);

class NumberFallNumbers {
 public:
  // The numbers of wave `wave` of the board's level; each right one scores
  // `points`; `sound` rings the landings.
  NumberFallNumbers(Program& p, const NumberFallBoard& board, const NumberFallWave& wave, long points, bool sound,
                    NumberFallTally& tally);

  // One step: every released number moves one cell; then they are drawn;
  // then the countdowns run.
  void Move();
  void Draw();
  void Release();
  bool Over() const { return finished_ == static_cast<int>(numbers_.size()); }
  const std::vector<FallingNumber>& numbers() const { return numbers_; }

 private:
  bool MovePass();
  void Step(FallingNumber& n);
  void End(FallingNumber& n, bool right);
  const FallingNumber* Occupant(const FallingNumber& n) const;

  Program& p_;
  const NumberFallBoard& board_;
  const long points_;
  const bool sound_;
  NumberFallTally& tally_;
  std::vector<FallingNumber> numbers_;
  int finished_ = 0;
};

}  // namespace tiklari
