// fcntl record locks, the kernel's own: one request at a time over a range
// of an open file, an open-file-description lock where the kernel has them
// (so that two opens inside one process exclude each other too), else a
// process lock. A request that waits is queued by the kernel behind the
// requests that came before it, and bounded here by a timer.
#pragma once

#include <sys/types.h>

namespace tiklari {

// The bytes a lock covers; a length of 0 runs to the end of the file,
// however long it grows.
struct LockRange {
  off_t start = 0;
  off_t length = 0;
};
inline constexpr LockRange kWholeFile{};

// One request for `type` (F_RDLCK, F_WRLCK, F_UNLCK): F_SETLK-style, or
// F_SETLKW-style with `wait`. 0, or -1 with errno set.
int SetLock(int fd, short type, LockRange range, bool wait = false);

// Waits in the kernel's queue until the lock is obtained (0) or about
// `seconds` have passed or a signal came (EINTR); any other errno value
// where the request failed. The timer goes on ticking every few
// milliseconds after its first expiry, in case that one came just before
// the request began to block.
int WaitForLock(int fd, short type, LockRange range, double seconds);

// The DOS error for a refused or failed lock request's errno: 70 for a lock
// held by another, 73 for a failure of the lock service.
int LockError(int error);

}  // namespace tiklari
