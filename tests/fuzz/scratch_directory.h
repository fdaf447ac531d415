// The private directory a fuzz target writes its input files into: made
// under the system's temporary folder on the first call and entered, so the
// runs of one target neither litter the build tree nor meet another target's
// files. It is removed when the run ends normally; a run that stops at a
// crash leaves it as the crash found it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// Enters "tiklari-fuzz-NAME-XXXXXX" once per process; its path.
inline const std::string& ScratchDirectory(const char* name) {
  struct Scratch {
    std::string path;
    ~Scratch() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Scratch directory{[name] {
    std::string pattern = (std::filesystem::temp_directory_path() / ("tiklari-fuzz-" + std::string(name) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) abort();
    return pattern;
  }()};
  return directory.path;
}
