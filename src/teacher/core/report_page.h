// The teacher's reports as one self-contained web page (`--luokka --html`,
// `--edistyminen NAME --html`): UTF-8, its style and its one small script
// inside it, nothing fetched from anywhere (the page's own policy forbids
// it), so it works opened from a USB stick and prints one student to an A4
// page.
//
// The class table is plain HTML that reads without the script; the script
// only lets a heading sort the rows (by the numbers in data-jarjestys, empty
// cells last). Each student's section holds the course position, the
// practice time, the test charts, the keyboard heat map with its key and the
// keys that got better and worse. Every text from the data is escaped.
#pragma once

#include <string>
#include <vector>

#include "teacher/core/class_overview.h"
#include "users/core/results_history.h"

namespace tiklari {

// `lines`: the period's lines of the history; `period`: its PeriodText.
std::string ClassPage(const std::vector<StudentFiles>& students, const std::vector<ResultLine>& lines,
                      const std::string& period);
std::string StudentPage(const StudentFiles& student, const std::vector<ResultLine>& lines,
                        const std::string& period);

}  // namespace tiklari
