// Files that several copies of the program share: whole-file locks and a
// replacement that never shows a half-written file.
//
// TryLockWholeFile takes one fcntl lock over a whole file (an open-file-
// description lock where the kernel has them, so that two opens inside one
// process exclude each other too, else a process lock) and tells "held by
// another" apart from a failure of the lock service (DosError 73 and the
// like).
//
// A SharedFile is one open shared file with its content in memory: read at
// Load(), changed by the line and record calls, and put back by Commit().
// Commit writes the new content beside the file under a temporary name,
// flushes it to the disk, locks it when the old one was locked, and renames
// it over the old name, so the file at the name is always either the whole
// old content or the whole new one, whatever happens to the process or the
// disk on the way. The new file keeps the old one's permission bits, its
// group and, where the process may give it, its owner. A name that is a
// symbolic link stays one: the file it leads to is replaced, from beside
// it, where platform/file_creation.h lets the link be followed. A copy that was waiting for the lock on the replaced file notices
// (TryLock answers kReplaced) and opens the name again instead of reading
// the stale content; the copy that gets the lock removes the temporary files
// that a copy killed before its rename left. Destroying a SharedFile unlocks
// and closes it and drops changes not committed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/lock_queue.h"
#include "platform/owned_fd.h"

namespace tiklari {

enum class LockAttempt { kLocked, kHeld, kReplaced };

// One attempt at a lock over the whole file open on fd: shared when the file
// is open for reading only, exclusive otherwise. True when obtained, false
// when another holds a conflicting lock; other failures throw DosError.
bool TryLockWholeFile(int fd);
void UnlockWholeFile(int fd);

class SharedFile {
 public:
  enum class Access { kRead, kReadWrite };
  // Opens the file, which must be a regular one (dos_files.h); kReadWrite
  // creates a missing one. Errors throw DosError.
  SharedFile(std::filesystem::path path, Access access);
  ~SharedFile();
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  // One lock attempt. kReplaced: the locked file was renamed away while
  // waiting; the name has been opened again, unlocked, to be tried anew.
  LockAttempt TryLock();
  // Takes the lock, waiting for it in the kernel for at most `seconds` of
  // real time, first for the file's turn in its folder's queue
  // (platform/lock_queue.h), held until the lock is let go, then for the
  // lock itself: so the copies that waited longest are not overtaken by
  // newcomers, even though each save replaces the file. False when another
  // copy held it all that time. A file replaced meanwhile is opened again
  // and waited for in the time left. An ending signal ends the wait as
  // signal_watch.h says.
  bool WaitLock(double seconds);
  // Reads the content from the disk (after locking, in a shared setting);
  // more than `limit` bytes is error 203.
  void Load(size_t limit);

  const std::string& content() const { return content_; }
  void Replace(std::string content);
  void Append(std::string_view bytes);
  void WriteLine(std::string_view line);  // adds CR LF
  // Sequential reading of the content: false at its end; NextLine throws
  // error 62 there.
  bool ReadLine(std::string& line);
  std::string NextLine();
  bool AtEnd() const { return readPos_ >= content_.size(); }

  // 2-byte little-endian signed records, numbered from 1. A record beyond
  // the end reads as 0; writing one extends the content with zeros.
  int64_t RecordCount() const { return static_cast<int64_t>(content_.size() / 2); }
  int16_t ReadRecord(int64_t number) const;
  void WriteRecord(int64_t number, int16_t value);

  // Puts a changed content in place (see above); nothing when unchanged.
  void Commit();
  bool locked() const { return locked_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  void Open();
  void CloseFd();
  std::filesystem::path QueuedFile() const;
  OwnedFd WriteReplacement();

  std::filesystem::path path_;
  std::filesystem::path target_;  // the file at path_, links followed
  Access access_;
  OwnedFd fd_;
  bool locked_ = false;
  bool changed_ = false;
  std::string content_;
  size_t readPos_ = 0;
  LockQueue queue_;  // left after the file's lock, when destroyed
};

// Creates the shared file `path` holding `bytes`, whole or not at all: the
// bytes are written beside it under a replacement's temporary name, flushed
// and renamed to the name only while none is there, so that a copy killed
// on the way never leaves a file at the name (a temporary at most, removed
// like a replacement's). The file gets what a plain creation gives it (mode
// 0666 less the umask). False when the name was taken first, by another
// copy or anything else; the bytes are then dropped. Errors throw DosError.
bool CreateWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Moves a file out of its name's way to the first free one of NAME.bak,
// NAME.1.bak ... NAME.9.bak beside it, never over another file. The name
// it took, or an empty path when none was free or the move failed.
std::filesystem::path SetAside(const std::filesystem::path& path);

}  // namespace tiklari
