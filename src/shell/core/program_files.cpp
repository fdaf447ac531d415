/*
 * Lists the program's own files as DOS wildcard patterns and tests a name against that list, which
 * is rebuilt from the current settings at each call.
 */
#include "shell/core/program_files.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "users/core/results_history.h"

namespace tiklari {

namespace {

constexpr const char* kDataDirectoryKinds[] = {"*.ORV", "*.DAT", "*.KEY", "*.BSV", "*.HLP",
                                                "*.VCB", "*.EXM", "*.CFG", "kverror.txt"};

// An empty folder must give the bare pattern: "\*.EXM" would name the root directory instead of
// the current one. With "TEKSTIT" the result is "TEKSTIT\*.EXM".
std::string InFolder(const std::string& folder, const std::string& pattern) {
  return folder.empty() ? pattern : folder + "\\" + pattern;
}

}  // namespace

std::vector<std::string> ProgramFilePatterns(const Program& p) {
  std::vector<std::string> patterns(std::begin(kDataDirectoryKinds), std::end(kDataDirectoryKinds));
  // Either setting may be empty, and an empty name is no pattern to compare.
  for (const std::string& named : {p.settings.keyFile, p.settings.keyboardPicture})
    if (!named.empty()) patterns.push_back(named);
  patterns.push_back(InFolder(p.settings.textPath, "*.EXM"));
  patterns.push_back(p.settings.logPath + "*.ORV");  // the log path ends in "\" unless empty
  patterns.push_back(HistoryFile(p));
  if (!p.startup.configurationFile.empty()) patterns.push_back(p.startup.configurationFile);
  return patterns;
}

bool IsProgramFile(const Program& p, std::string_view dosName) {
  std::vector<std::string> patterns = ProgramFilePatterns(p);
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& pattern) { return ReachesMatch(dosName, pattern); });
}

}  // namespace tiklari
