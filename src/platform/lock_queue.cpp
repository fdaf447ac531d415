#include "platform/lock_queue.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/kernel_lock.h"
#include "platform/signal_watch.h"

namespace tiklari {

namespace fs = std::filesystem;

namespace {

// The byte of the file named `name` in its folder's queue file: an FNV-1a
// hash of the name, below 2^47 so that every off_t holds it. Two names that
// met on one byte would only share a queue.
off_t ByteOf(const std::string& name) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 0x100000001b3u;
  }
  return static_cast<off_t>(hash & ((uint64_t{1} << 47) - 1));
}

// A new queue file gets the group and the permission bits of the shared
// file it was made for, as a replacement of that file would, so that every
// student who may write the file may queue for it; where the user does not
// belong to that group, it keeps what a plain creation gave it.
void TakeAccessOf(int shared, int fd) {
  struct stat like{};
  if (::fstat(shared, &like) != 0 || ::fchown(fd, static_cast<uid_t>(-1), like.st_gid) != 0) return;
  ::fchmod(fd, like.st_mode & 0666);
}

// The queue file of `folder`, open for `use`; none where it cannot be used.
// A link at its name is never followed (O_NOFOLLOW opens refuse it, O_EXCL
// creations do not pass it), nor a FIFO waited on.
OwnedFd OpenQueueFile(const fs::path& folder, int shared, LockQueue::Use use) {
  const fs::path name = folder.empty() ? fs::path(kQueueFileName) : folder / kQueueFileName;
  const int flags = (use == LockQueue::Use::kRead ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  OwnedFd fd(::open(name.c_str(), flags));
  if (!fd && errno == ENOENT && use == LockQueue::Use::kWrite) {
    fd.reset(::open(name.c_str(), flags | O_CREAT | O_EXCL, 0666));
    if (fd) TakeAccessOf(shared, fd.get());
  }
  if (!fd && errno == EEXIST) fd.reset(::open(name.c_str(), flags));  // made by another copy meanwhile
  struct stat info{};
  if (!fd || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) return {};
  return fd;
}

}  // namespace

void LockQueue::WaitTurn(const fs::path& file, int shared, Use use, double seconds) {
  if (fd_) return;
  OwnedFd fd = OpenQueueFile(file.parent_path(), shared, use);
  if (!fd) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const short type = use == Use::kRead ? F_RDLCK : F_WRLCK;
  const LockRange range{ByteOf(file.filename().string()), 1};
  bool held = SetLock(fd.get(), type, range) != 0;
  if (held && errno != EACCES && errno != EAGAIN) return;  // the lock service refuses it: no queue
  while (held) {
    const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) return;
    const int error = WaitForLock(fd.get(), type, range, left);
    StopIfEnding();
    if (error != 0 && error != EINTR) return;
    held = error != 0;
  }
  fd_ = std::move(fd);
  byte_ = range.start;
}

void LockQueue::Leave() {
  if (!fd_) return;
  SetLock(fd_.get(), F_UNLCK, {byte_, 1});
  fd_.reset();
}

}  // namespace tiklari
