// Records of the help file as the builder writes them, for fixtures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "help/core/help_file.h"
#include "text/trim_and_pad.h"

namespace tiklari::testing {

inline std::string HelpRecord(std::string_view key, std::string_view title, const std::vector<std::string>& lines) {
  std::string record =
      PaddedOrCut(key, kHelpKeyBytes) + PaddedOrCut("", kHelpLineBytes) + PaddedOrCut(title, kHelpLineBytes);
  for (size_t k = 0; k < kHelpBodyLines; ++k) record += PaddedOrCut(k < lines.size() ? lines[k] : "", kHelpLineBytes);
  return record;
}

}  // namespace tiklari::testing
