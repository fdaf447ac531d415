/*
 * Adds up reaction times per character code and turns them into a sorted list of averages on
 * request. Add takes every code, but SlowestFirst reads only rows 33 to 170; it sorts a separate
 * list, so the totals stay as they are and more hits can follow.
 */
#include "games/reaction/core/reaction_times.h"

#include <cmath>
#include <utility>

namespace tiklari {

namespace {

constexpr int kFirstCode = 33, kLastCode = 170;  // the rows the analysis looks at

}  // namespace

void ReactionTimes::Add(uint8_t code, double seconds) {
  Row& row = rows_[code];
  row.total += static_cast<int32_t>(std::floor(seconds * 100));
  ++row.hits;
}

std::vector<CharacterAverage> ReactionTimes::SlowestFirst() const {
  std::vector<CharacterAverage> rows;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const Row& row = rows_[static_cast<size_t>(code)];
    int32_t average = 0;
    // A row without hits keeps average 0, which avoids dividing by zero and marks it for the cut
    // below.
    if (row.hits > 0)
      average = static_cast<int32_t>(std::floor(static_cast<double>(row.total) / row.hits + 0.5));
    rows.push_back({static_cast<uint8_t>(code), average});
  }
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    for (size_t j = i + 1; j < rows.size(); ++j)
      if (rows[j].hundredths > rows[i].hundredths) std::swap(rows[i], rows[j]);
  // Descending order puts the zeros behind the positive averages, so cutting at the first zero
  // drops the unhit rows.
  size_t count = 0;
  while (count < rows.size() && rows[count].hundredths != 0) ++count;
  rows.resize(count);
  return rows;
}

}  // namespace tiklari
