// The memory figures the program reports (the version screen, the error
// log): what the system has free, and how much of the stack is left.
#pragma once

#include <cstdint>

namespace tiklari {

// Memory available to programs (MemAvailable of /proc/meminfo) in bytes;
// 0 when it cannot be read.
long FreeMemoryBytes();

// The stack limit (an unlimited one counted as 64 MiB) less the distance
// from `stackBase`, an address main took on its own frame, to the caller's
// frame. Without a base, the whole limit.
long FreeStackBytes(uintptr_t stackBase);

}  // namespace tiklari
