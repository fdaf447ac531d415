// `tiklari --asenna [DIR]`: a working directory made from the shipped data,
// where the program writes what a student's work leaves (the register, the
// key statistics, the high scores, the logs, the reports).
//
// The configuration is copied, so a teacher may edit it; every other shipped
// file is a symbolic link to the read-only shipped one, so an update of the
// program reaches the directory. A class directory is its group's alone
// (mode 2770): readable and writable by the group, closed to everyone else,
// and with the set-group-ID bit, so that what one student's copy creates
// there stays the class's. A personal directory is its owner's alone (0700).
// The configuration is written through a temporary file of mkstemp's, so a
// name planted in an existing directory is never written through.
//
// Run again on a directory that has its configuration, it mends it: the
// shipped files it lacks (removed, or new in an update) are linked in, a
// link that leads nowhere is linked anew, or removed when its file is no
// longer shipped; every other file stays as it is, so what the program
// wrote there and what the teacher edited (the configuration first) is kept.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tiklari {

enum class WorkingDirectoryKind { kPersonal, kClass };

struct SetUpOutcome {
  bool done = false;    // made or mended; false when it could not be
  std::string message;  // UTF-8 lines for the terminal
};

// The symbolic links of `folder` that lead to a file of their own name that
// is not there: what an installation that was removed leaves behind.
std::vector<std::filesystem::path> LinksToRemovedFiles(const std::filesystem::path& folder);

SetUpOutcome SetUpWorkingDirectory(const std::filesystem::path& shipped, const std::filesystem::path& target,
                                   WorkingDirectoryKind kind);

}  // namespace tiklari
