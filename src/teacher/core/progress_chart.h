// The progress of one student for `tiklari --edistyminen NAME`: where the
// student is in the course and for how long the student practised, the
// typing-test speed and efficiency over time as block-character charts with
// the dates on the axis, the keys that got better and worse since the
// period's start, and the keyboard heat map of the index now.
#pragma once

#include <string>
#include <vector>

#include "teacher/core/class_overview.h"
#include "teacher/core/terminal_heat_map.h"
#include "users/core/results_history.h"

namespace tiklari {

// At most this many tests are drawn, the latest ones.
inline constexpr size_t kChartColumns = 60;

// The student's typing tests among `lines`, in order.
std::vector<const ResultLine*> TestsOf(const std::string& student, const std::vector<ResultLine>& lines);
// The student's hardest keys in the first of `lines` that lists them
// (nothing when none does).
const std::vector<DifficultKey>* FirstMeasurement(const std::string& student, const std::vector<ResultLine>& lines);
// "Harjoitus 01B, kurssi kesken." + between + "Harjoitteluaika 1:05 (h:min),
// 3 päivää, 2 harjoitusta."
std::string PracticeText(const StudentOverview& row, const std::string& between);

// `lines` are the period's lines of the history (the student's are picked),
// `period` its PeriodText.
std::string ProgressReport(const StudentFiles& student, const std::vector<ResultLine>& lines,
                           const std::string& period, TerminalColours colours);

}  // namespace tiklari
