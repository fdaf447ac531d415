// Ranking keys by their difficulty index, the one way every list of hard
// keys is made (the difficult-key screen, the games' hardest characters,
// the results history).
#pragma once

#include <vector>

#include "state/user_state.h"

namespace tiklari {

// A key pressed fewer than this many times has no index worth ranking.
inline constexpr int kTrustedPresses = 20;
inline constexpr float kNotEnoughPresses = -1;

struct DifficultKey {
  char key = 0;
  float difficulty = 0;  // KeyDifficulty, or kNotEnoughPresses
  bool operator==(const DifficultKey&) const = default;
};

// The key's KeyDifficulty, or kNotEnoughPresses below kTrustedPresses.
float RankedDifficulty(const KeyIndexTable& table, int code);

// Hardest first, by the exchange sort whose order of equal indexes the
// screens show: for each place, a later key strictly harder takes it.
void SortHardestFirst(std::vector<DifficultKey>& keys);

}  // namespace tiklari
