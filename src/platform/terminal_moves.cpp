/*
 * Builds every cursor move by elimination: Between starts from the whole address and lets a move
 * along the row, or a vertical move joined to one along the row, replace it only when strictly
 * shorter. An empty string means either that nothing needs doing or that the terminal has no such
 * move, so callers compare positions before trusting it. Strings come through Worked, which keeps
 * Make's results in kept_. Even const calls change that array, so threads sharing one object need
 * a lock.
 */
#include "platform/terminal_moves.h"

#include <cstdlib>
#include <utility>

namespace tiklari {
namespace {

void TakeShorter(std::string& move, const std::string& other) {
  if (!other.empty() && (move.empty() || other.size() < move.size())) move = other;
}

// n times one step, where that is shorter than `than` (empty: any length).
std::string Repeated(const std::string& step, int n, const std::string& than) {
  // A tie returns nothing: a one-byte step beats a four-byte move at n = 3, but not at n = 4.
  if (step.empty() || (!than.empty() && static_cast<size_t>(n) * step.size() >= than.size())) return {};
  std::string steps;
  for (int i = 0; i < n; ++i) steps += step;
  return steps;
}

}  // namespace

std::string CursorMoves::Between(int fromRow, int fromCol, int row, int col, int cols) const {
  if (row == fromRow && col == fromCol) return {};
  std::string move = Worked(Kind::kTo, row, col);
  if (fromRow < 0) return move;
  bool known = fromCol >= 0 && fromCol < cols;
  if (row == fromRow) {
    TakeShorter(move, AlongRow(fromCol, col, known));
    return move;
  }
  if (!known) return move;
  std::string vertical = UpOrDown(fromRow, row);
  std::string along = AlongRow(fromCol, col, true);
  // An empty `along` is fine only when the column already matches; otherwise the pair would stop
  // in the wrong column.
  if (vertical.empty() || (col != fromCol && along.empty())) return move;
  if (vertical.size() + along.size() < move.size()) move = vertical + along;
  return move;
}

// Empty where the cursor is there already or the terminal has no move.
std::string CursorMoves::AlongRow(int fromCol, int col, bool known) const {
  std::string move;
  if (col == fromCol && known) return move;
  TakeShorter(move, Worked(Kind::kToColumn, col));
  if (col == 0) TakeShorter(move, seq_.toFirstColumn);
  if (!known) return move;
  if (col > fromCol) TakeShorter(move, Worked(Kind::kRight, col - fromCol));
  if (col < fromCol) {
    TakeShorter(move, Worked(Kind::kLeft, fromCol - col));
    TakeShorter(move, Repeated(seq_.leftOne, fromCol - col, move));
  }
  return move;
}

// The column kept; empty where the terminal has no such move.
std::string CursorMoves::UpOrDown(int fromRow, int row) const {
  std::string move = Worked(Kind::kToRow, row);
  int n = std::abs(row - fromRow);
  TakeShorter(move, Worked(row < fromRow ? Kind::kUp : Kind::kDown, n));
  TakeShorter(move, Repeated(row < fromRow ? seq_.upOne : seq_.downOne, n, move));
  return move;
}

const std::string& CursorMoves::Worked(Kind kind, int a, int b) const {
  // Keys stay distinct while a and b lie between 0 and 2^24 - 1.
  uint64_t key = static_cast<uint64_t>(kind) << 48 | static_cast<uint64_t>(static_cast<uint32_t>(a)) << 24 |
                 static_cast<uint32_t>(b);
  // The product's top eight bits pick one of 256 slots. A colliding key overwrites the slot, so
  // callers copy the returned text.
  Slot& slot = kept_[(key * 0x9e3779b97f4a7c15u) >> 56];
  if (slot.key != key) {
    slot.key = key;
    slot.text = Make(kind, a, b);
  }
  return slot.text;
}

std::string CursorMoves::Make(Kind kind, int a, int b) const {
  // Calling an empty std::function would throw, so an absent move becomes an empty string.
  auto with = [](const std::function<std::string(int)>& f, int n) { return f ? f(n) : std::string(); };
  switch (kind) {
    case Kind::kTo: return seq_.to(a, b);
    case Kind::kToColumn: return with(seq_.toColumn, a);
    case Kind::kToRow: return with(seq_.toRow, a);
    case Kind::kRight: return with(seq_.right, a);
    case Kind::kLeft: return with(seq_.left, a);
    case Kind::kUp: return with(seq_.up, a);
    case Kind::kDown: return with(seq_.down, a);
  }
  return {};
}

}  // namespace tiklari
