// Records of the help file as the builder writes them, for fixtures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/core/help_file.h"

namespace tiklari::testing {

inline std::string HelpRecord(std::string_view key, std::string_view title, const std::vector<std::string>& lines) {
  auto padded = [](std::string_view text, size_t width) {
    std::string out(text);
    out.resize(width, ' ');
    return out;
  };
  std::string record = padded(key, kHelpKeyBytes) + padded("", kHelpLineBytes) + padded(title, kHelpLineBytes);
  for (size_t k = 0; k < kHelpBodyLines; ++k) record += padded(k < lines.size() ? lines[k] : "", kHelpLineBytes);
  return record;
}

}  // namespace tiklari::testing
