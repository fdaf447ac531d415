// `tiklari --luokka [--csv]` and `tiklari --edistyminen NAME`: the teacher's
// reports, printed on the standard output from the files of the directory
// the configuration names, found as when the program starts. Nothing is
// shown on the screen and no key is waited for; the files are read under
// their locks as a running copy reads them.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tiklari {

// The exit status when the arguments ask for a report (0, or 1 with the
// reason on `err`), else nothing.
std::optional<int> RunTeacherOption(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

int PrintClassOverview(bool csv, std::FILE* out, std::FILE* err);
int PrintProgress(const std::string& utf8Name, std::FILE* out, std::FILE* err);

}  // namespace tiklari
