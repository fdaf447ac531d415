/*
 * Asks the system afresh at each call, /proc for the available memory and getrlimit for the stack,
 * and keeps nothing between calls.
 */
#include "platform/system_memory.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace tiklari {

long FreeMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  std::string name, unit;
  long kilobytes = 0;
  while (meminfo >> name >> kilobytes >> unit)
    if (name == "MemAvailable:") return kilobytes * 1024;
  return 0;
}

long FreeStackBytes(uintptr_t stackBase) {
  constexpr long kUnlimited = 64L << 20;
  rlimit limit{};
  long size = kUnlimited;
  // The limit is capped while still an rlim_t, so a huge one cannot turn negative in the cast.
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    size = static_cast<long>(std::min<rlim_t>(limit.rlim_cur, kUnlimited));
  if (stackBase == 0) return size;
  char here = 0;
  auto herePos = reinterpret_cast<uintptr_t>(&here);
  auto used = static_cast<long>(stackBase > herePos ? stackBase - herePos : herePos - stackBase);
  return size - used;
}

}  // namespace tiklari
