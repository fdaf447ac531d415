#include "teacher/core/key_changes.h"

#include <algorithm>

#include "users/core/key_index.h"
#include "users/core/results_history.h"

namespace tiklari {

namespace {

// A change smaller than this is no change.
constexpr float kNoticeable = 0.5f;

}  // namespace

KeyChanges ChangesSince(const std::vector<DifficultKey>& first, const KeyIndexTable& now) {
  KeyChanges changes;
  for (const DifficultKey& key : first) {
    const float index = RankedDifficulty(now, static_cast<unsigned char>(key.key));
    if (index < 0) continue;  // too few presses now to say
    if (index < key.difficulty - kNoticeable) changes.better.push_back({key.key, key.difficulty, index});
    if (index > key.difficulty + kNoticeable) changes.worse.push_back({key.key, key.difficulty, index});
  }
  // A key that was not listed then was at most as hard as the least hard
  // one listed, or not above 0 when the list was not full.
  const float bound = first.size() >= kHistoryHardestKeys ? first.back().difficulty : 0;
  for (const DifficultKey& key : HardestKeys(now, kHistoryHardestKeys)) {
    const bool listed = std::any_of(first.begin(), first.end(), [&](const DifficultKey& k) { return k.key == key.key; });
    if (!listed && key.difficulty > bound + kNoticeable) changes.worse.push_back({key.key, std::nullopt, key.difficulty});
  }
  return changes;
}

}  // namespace tiklari
