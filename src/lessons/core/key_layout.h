// Reading a key layout file (the KEYFILE= file, NUMBER.KEY): its lines go
// into slots 1-10 of a table; lines past the tenth are not kept.
#pragma once

#include <string>

#include "state/startup_state.h"

namespace tiklari {

template <typename LineReader>
void ReadLayoutTable(LineReader& file, LayoutTable& table) {
  table = {};
  std::string line;
  for (int slot = 1; file.ReadLine(line); ++slot)
    if (slot < static_cast<int>(table.size())) table[slot] = line;
}

}  // namespace tiklari
