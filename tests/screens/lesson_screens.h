// What the lesson screens need before a drill: the key layout tables as the
// start-up reads them, from the shipped files in the current directory.
#pragma once

#include <string_view>

#include "platform/dos_files.h"
#include "state/program.h"

namespace tiklari::testing {

inline LayoutTable ReadLayoutFile(std::string_view dosName) {
  LayoutTable table{};
  TextFile file(dosName, TextFile::Mode::kInput);
  std::string line;
  for (size_t slot = 1; slot < table.size() && file.ReadLine(line); ++slot) table[slot] = line;
  return table;
}

inline void LoadShippedLayouts(Program& p) {
  p.startup.keyLayout = ReadLayoutFile("course1.Key");
  p.startup.numberLayout = ReadLayoutFile("NUMBER.KEY");
}

}  // namespace tiklari::testing
