// The shared files open on their channels (see errors/shared_file.h).
//
// A channel holds at most one file; an empty slot is a closed channel.
// Dropping a slot unlocks and closes its file without writing anything, which
// is how every file is closed after an error.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_lock.h"

namespace tiklari {

inline constexpr int kChannelCount = 16;  // channels 1..15

struct FileState {
  std::array<std::unique_ptr<SharedFile>, kChannelCount> channels;
  // Lines of the results history that could not be written yet (a lock
  // kept by another copy, a full disk): the next append writes them first.
  std::vector<std::string> unsavedHistory;
};

}  // namespace tiklari
