// `tiklari --luokka [--csv | --html FILE]` and `tiklari --edistyminen NAME
// [--html FILE]`, each with `--alkaen PVM` and `--asti PVM` for a period:
// the teacher's reports, printed on the standard output (or written as a
// web page) from the files of the directory the configuration names, found
// as when the program starts. Nothing is shown on the screen and no key is
// waited for; the files are read under their locks as a running copy reads
// them, and never written.
//
// A damaged record spoils only its own student: the report goes on with
// the others and marks that student with what is wrong and in which file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "teacher/core/report_period.h"

namespace tiklari {

enum class ReportForm { kTable, kCsv, kHtml };

struct ReportRequest {
  ReportForm form = ReportForm::kTable;
  std::string page;  // the web page's file, for kHtml
  ReportPeriod period;
};

// The exit status when the arguments ask for a report (0, or 1 with the
// reason on `err`, 2 for arguments it cannot use), else nothing.
std::optional<int> RunTeacherOption(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

int PrintClassOverview(const ReportRequest& request, std::FILE* out, std::FILE* err);
int PrintProgress(const std::string& utf8Name, const ReportRequest& request, std::FILE* out, std::FILE* err);

}  // namespace tiklari
