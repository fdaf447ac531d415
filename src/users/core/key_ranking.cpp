/*
 * Gives keys an index that can be compared and orders them by it; little-practised keys get -1,
 * which sorts below any real index of 0 or more.
 */
#include "users/core/key_ranking.h"

#include <utility>

#include "users/core/key_index.h"

namespace tiklari {

float RankedDifficulty(const KeyIndexTable& table, int code) {
  return table[static_cast<size_t>(code)].n < kTrustedPresses ? kNotEnoughPresses : KeyDifficulty(table, code);
}

void SortHardestFirst(std::vector<DifficultKey>& keys) {
  // Equal indexes may change places: 5a, 5b, 9 becomes 9, 5b, 5a, so a stable sort would show
  // another order.
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j)
      if (keys[j].difficulty > keys[i].difficulty) std::swap(keys[i], keys[j]);
}

}  // namespace tiklari
