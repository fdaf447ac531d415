// The progress of one student for `tiklari --edistyminen NAME`: the
// typing-test speed and efficiency over time as block-character charts with
// the dates on the axis, and the keys that got better and worse since the
// first measurement in the results history.
#pragma once

#include <string>
#include <vector>

#include "state/user_state.h"
#include "users/core/results_history.h"

namespace tiklari {

// At most this many tests are drawn, the latest ones.
inline constexpr size_t kChartColumns = 60;

// `student` in UTF-8; `history` every line (the student's are picked);
// `keyIndex` the student's figures now.
std::string ProgressReport(const std::string& student, const std::vector<ResultLine>& history,
                           const KeyIndexTable& keyIndex);

}  // namespace tiklari
