/*
 * Plans a wave's digits in advance and then carries the numbers through the level step by step.
 * The caller must run Move, Draw and Release in that order: Draw clears the moved marks that Move
 * sets, and Release lets out numbers for the next step. Positions are tested against the board's
 * level and gates, and results go into a tally owned by the caller. A number that has ended stays
 * in the list with digit -1.
 */
#include "games/number_fall/core/number_fall_numbers.h"

#include "platform/cp437_literal.h"
#include "text/colour.h"

namespace tiklari {

namespace {

// A number below this row has left the field.
constexpr int kLastRow = 23;

void Sound(Program& p, bool on, int frequency, double ticks) {
  if (on) p.machine.Tone(frequency, ticks);
}

}  // namespace

// On level 2 the patterns "112" and "233" join to "112233"; position 3 is then a 2 from source 1.
// Each position is equally likely, so a longer pattern also makes its source busier.
std::vector<NumberOrigin> ChooseDigits(Machine& m, const NumberFallLevel& level, int count) {
  std::string all;
  std::vector<int> sourceOf;
  for (size_t s = 0; s < level.sources.size(); ++s) {
    all += level.sources[s].pattern;
    sourceOf.insert(sourceOf.end(), level.sources[s].pattern.size(), static_cast<int>(s));
  }
  const int longestRun = level.barrels.size() > 2 ? 1 : 2;
  // Zero is no digit of a pattern, so a source's first draw is never a repeat.
  std::vector<int> last(level.sources.size(), 0);
  std::vector<NumberOrigin> out;
  int run = 1;
  // Ends only if a source can give a different digit, so a lone source needs at least two
  // different ones in its pattern.
  while (static_cast<int>(out.size()) < count) {
    size_t r = static_cast<size_t>(m.Random() * static_cast<double>(all.size()));
    int source = sourceOf[r];
    int digit = all[r] - '0';
    // The run is one counter for all sources. That suffices where no repeat is allowed, and on the
    // two-barrel level because it has a single source.
    run = digit == last[static_cast<size_t>(source)] ? run + 1 : 1;
    if (run > longestRun) continue;
    last[static_cast<size_t>(source)] = digit;
    out.push_back({source, digit});
  }
  return out;
}

NumberFallNumbers::NumberFallNumbers(Program& p, const NumberFallBoard& board, const NumberFallWave& wave,
                                     long points, bool sound, NumberFallTally& tally)
    : p_(p), board_(board), points_(points), sound_(sound), tally_(tally) {
  const auto origins = ChooseDigits(p.machine, board.level(), wave.count);
  for (size_t i = 0; i < origins.size(); ++i) {
    const NumberFallSource& s = board.level().sources[static_cast<size_t>(origins[i].source)];
    FallingNumber n;
    n.column = s.column;
    // One row above the source, so that the first move brings the number onto it.
    n.row = s.row - 1;
    // With a gap of 6 the countdowns are 0, 6, 12 and so on. The first number falls in the very
    // first Move; the second is let out by the sixth Release and moves in the seventh step.
    n.countdown = static_cast<int>(i) * wave.gap;
    n.digit = origins[i].digit;
    numbers_.push_back(n);
  }
}

void NumberFallNumbers::Move() {
  // Each pass moves what it can; a number held up by one that has yet to
  // move asks for another. Every pass settles at least one number, so this
  // many passes always end the step.
  for (size_t pass = 0; pass <= numbers_.size() && MovePass(); ++pass) {
  }
}

bool NumberFallNumbers::MovePass() {
  bool again = false;
  for (FallingNumber& n : numbers_) {
    if (!n.falling() || n.moved) continue;
    const FallingNumber before = n;
    Step(n);
    // A number that ended in this step takes up no cell and leaves its old one to those behind it.
    if (!n.falling()) continue;
    n.moved = true;
    // Taking back the position and the steps undoes a gate jump as well, since Step changes
    // nothing else in a number that is still falling.
    if (const FallingNumber* other = Occupant(n)) {
      n.column = before.column;
      n.row = before.row;
      n.steps = before.steps;
      // If the other has already moved, its cell stays taken and this number waits until the next
      // step.
      if (!other->moved) {
        n.moved = false;
        again = true;
      }
    }
  }
  return again;
}

void NumberFallNumbers::Step(FallingNumber& n) {
  if (n.steps > 0) {
    ++n.column;
    --n.steps;
  } else if (n.steps < 0) {
    --n.column;
    ++n.steps;
  } else {
    ++n.row;
  }
  // Comes before the barrel test, so a number that falls off is finished but not counted as
  // arrived.
  if (n.row > kLastRow) {
    End(n, false);
    return;
  }
  const auto& barrels = board_.level().barrels;
  for (size_t b = 0; b < barrels.size(); ++b)
    if (barrels[b].row == n.row && barrels[b].column == n.column) {
      ++tally_.arrived;
      End(n, n.digit == static_cast<int>(b) + 1);
      return;
    }
  int gate = board_.GateAt(n.row, n.column);
  if (gate < 0) return;
  const NumberFallGate& g = board_.level().gates[static_cast<size_t>(gate)];
  if (board_.PointsLeft(gate)) {
    // The jump skips the arrow's cell, and the remaining steps lead to the corner. An arm of 7
    // from column 47 to the right gives column 49 and 5 steps, ending at 54, where the number
    // falls again.
    n.column -= 2;
    n.steps = -(g.leftArm - 2);
  } else {
    n.column += 2;
    n.steps = g.rightArm - 2;
  }
}

// A number ends in a barrel or off the field; either way the wave counts it
// as finished.
void NumberFallNumbers::End(FallingNumber& n, bool right) {
  // Makes falling() false; the drawn position is kept so that Draw can still restore the pipe.
  n.digit = -1;
  ++finished_;
  if (right) {
    ++tally_.correct;
    tally_.score += points_;
    Sound(p_, sound_, 300, 0.3);
  } else {
    Sound(p_, sound_, 100, 1.2);
  }
}

// Numbers waiting for release do not count, so they can share the cell above a source.
const FallingNumber* NumberFallNumbers::Occupant(const FallingNumber& n) const {
  for (const FallingNumber& o : numbers_)
    if (&o != &n && o.falling() && o.column == n.column && o.row == n.row) return &o;
  return nullptr;
}

// Every old cell is restored before any number is drawn; otherwise one number could save another's
// digit as the pipe beneath it and leave it behind.
void NumberFallNumbers::Draw() {
  Video& v = p_.video;
  const uint8_t pipe = MakeAttr(kLightGrey, kBlue);
  for (FallingNumber& n : numbers_) {
    if (n.drawnRow == 0) continue;
    v.Put(n.drawnRow, n.drawnColumn, n.covered, pipe);
    // An ended number gives its cell back once.
    if (n.digit < 0) n.drawnRow = 0;
  }
  // The source opens while a number is on it. This must precede the drawing of numbers, which
  // would be overwritten.
  for (const NumberFallSource& s : board_.level().sources) {
    bool held = false;
    for (const FallingNumber& n : numbers_)
      if (n.falling() && n.column == s.column && n.row == s.row) held = true;
    v.Print(s.row, s.column - 1, held ? std::string_view("│  "_cp) : std::string_view("───"_cp), kLightGrey, kBlue);
  }
  for (FallingNumber& n : numbers_) {
    if (!n.falling()) continue;
    n.covered = v.At(v.drawingPage(), n.row, n.column).ch;
    n.drawnRow = n.row;
    n.drawnColumn = n.column;
    v.Put(n.row, n.column, static_cast<uint8_t>('0' + n.digit), DigitAttr(n.digit));
    n.moved = false;
  }
}

void NumberFallNumbers::Release() {
  for (FallingNumber& n : numbers_) {
    if (n.countdown > 0) --n.countdown;
    // Not an else: a countdown that has just reached 0 is counted in the same call, and -1 keeps
    // it from being counted again.
    if (n.countdown == 0) {
      ++tally_.released;
      n.countdown = -1;
    }
  }
}

}  // namespace tiklari
