// The private directory a fuzz target writes its input files into: made
// under the system's temporary folder on the first call and entered, so the
// runs of one target neither litter the build tree nor meet another target's
// files.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Enters "tiklari-fuzz-NAME-XXXXXX" once per process; its path.
inline const std::string& ScratchDirectory(const char* name) {
  static const std::string directory = [name] {
    std::string pattern = (std::filesystem::temp_directory_path() / ("tiklari-fuzz-" + std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) abort();
    return pattern;
  }();
  return directory;
}
