// The figures of the difficult-key screen: the student's keys ranked by
// their difficulty index, the scale the bars are drawn against, one text
// row per key with its grade and bar, the average index and the share of
// misses, and the texts shown when there is nothing to rank.
//
// The keys are ",", ".", the digits and the letters a..z, A..Z (no Finnish
// letters), in that order; a key takes part once it has weighted presses
// (p > 0). A key pressed fewer than 20 times has no index worth showing
// (-1): it ranks last and stays out of the average and the miss rate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/user_state.h"
#include "state/window_state.h"
#include "users/core/key_ranking.h"

namespace tiklari {

struct KeyRanking {
  std::vector<DifficultKey> keys;  // hardest first
  // Over the keys with an index (difficulty >= 0):
  int32_t presses = 0;  // sum of p
  int32_t misses = 0;   // sum of e
  double difficultySum = 0;
  int measured = 0;
  bool reset = false;  // some key's figures were cleared by the format check
};

KeyRanking RankDifficultKeys(const KeyIndexTable& table);

// The next multiple of 10 above the hardest index; 0 without one.
int BarScale(const KeyRanking& ranking);

// The window's slots 1..19: the title, the figures (or why there are none)
// in slots 2..15, and the two menu items. `hasUser`: a student is logged in.
void FillDifficultKeyTexts(WindowTexts& text, const KeyRanking& ranking, bool hasUser);

// The first `count` keys of the ranking, hardest first: the keys to drill.
std::string HardestRankedKeys(const KeyRanking& ranking, size_t count);

}  // namespace tiklari
