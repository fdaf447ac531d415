// The order in which copies of the program get a shared file's lock.
//
// Every save replaces a shared file by a rename, so the kernel's queue of
// the copies waiting for the file's own lock goes with the old file: each
// of them is woken, opens the name again and races the newcomers, and one
// unlucky copy can lose that race again and again. The queue is therefore
// kept on a file that is never replaced: kQueueFileName, one in each folder
// of shared files, holding nothing, in which each shared file has a byte of
// its own (chosen by its name). A copy waits in the kernel for that byte
// before it waits for the file's own lock, and holds it until it lets go of
// the file, so the copies reach the file one at a time in the order they
// came. The file's own lock still keeps them apart, and from copies that
// know nothing of the queue.
//
// The queue is a help, never a condition: where the queue file cannot be
// used, for whatever reason (a folder that cannot be written, a name that
// is a link or no regular file, another's file not open to this user, a
// lock service that refuses), a copy waits for the file's lock alone, as
// it would without the queue. The queue file is opened with O_NOFOLLOW and
// made with O_EXCL, only beside a file the copy itself may write, and never
// written to: the locks are all it is for. Removed while copies wait, it
// is made again by the next copy; those already waiting keep their places
// in the old one.
#pragma once

#include <sys/types.h>

#include <filesystem>

#include "platform/owned_fd.h"

namespace tiklari {

inline constexpr char kQueueFileName[] = "tiklari.lukko";

class LockQueue {
 public:
  LockQueue() = default;
  ~LockQueue() { Leave(); }
  LockQueue(const LockQueue&) = delete;
  LockQueue& operator=(const LockQueue&) = delete;

  enum class Use { kRead, kWrite };
  // Waits for the turn of `file` (its links followed; open on `shared`) in
  // the queue of its folder, for at most `seconds` of real time: shared
  // with other readers for kRead, alone for kWrite. A writer makes the
  // queue file where it is missing, with the file's group and permission
  // bits; a reader only uses one that is there. A queue that cannot be
  // used is no wait at all. Whether the turn came or not (hasTurn), the
  // caller then takes the file's own lock. An ending signal ends the wait
  // as signal_watch.h says.
  void WaitTurn(const std::filesystem::path& file, int shared, Use use, double seconds);
  // Gives the turn to the copy next in the queue.
  void Leave();
  bool hasTurn() const { return static_cast<bool>(fd_); }

 private:
  OwnedFd fd_;  // the queue file, open while the turn is held
  off_t byte_ = 0;
};

}  // namespace tiklari
