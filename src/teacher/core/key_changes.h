// The keys that got better and worse over a report's period: the hardest
// keys in the first history line of the period that has them, against the
// student's key index now.
#pragma once

#include <optional>
#include <vector>

#include "state/user_state.h"
#include "users/core/key_ranking.h"

namespace tiklari {

struct KeyChange {
  char key = 0;
  // The index at the start; nothing for a key that was not among the
  // hardest then (its index was below the least of them, or not above 0).
  std::optional<float> before;
  float now = 0;
};

struct KeyChanges {
  std::vector<KeyChange> better, worse;
};

// A key counts as changed only when its index moved by more than half a
// point, and as worse only when its index rose.
KeyChanges ChangesSince(const std::vector<DifficultKey>& first, const KeyIndexTable& now);

}  // namespace tiklari
