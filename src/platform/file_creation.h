// Writing files in folders that others may write to as well.
//
// A class folder is writable by its whole group and not sticky, so any
// student can plant entries in it: a symbolic link named like one of the
// program's files (the register, the history, the report) that leads into
// a classmate's home, or a link under the name of a temporary file. Every
// file the program writes is opened here, and these rules hold for all of
// them:
//
// - A symbolic link on the way to the file, at its end or in a folder of its
//   path, is followed only when it belongs to the user running the program,
//   to root, or to the owner of the folder it sits in (the rule the kernel's
//   protected_symlinks applies in sticky folders). Any other is refused
//   with error 70, the location naming the link. The set-up's own links to
//   the shipped files (the folder owner's) and a student's links in a
//   folder of their own keep working.
// - The file itself is opened with O_NOFOLLOW once its links are followed,
//   and a file that is new is created with O_EXCL: a link planted between
//   the check and the open is never written through.
// - A file written in place (appended to or truncated) that has other hard
//   links is refused in a folder the user does not own: it may be a
//   classmate's file linked in.
// - A temporary file has a name of mkstemp's (O_EXCL), never a fixed one.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/owned_fd.h"

namespace tiklari {

// The file that writing to `path` reaches, links followed by the rule
// above (which need not exist yet). Refused links throw DosError 70.
std::filesystem::path WritableTarget(const std::filesystem::path& path);

// Opens `path` to be written: `flags` holds the access (O_WRONLY or O_RDWR)
// and any of O_CREAT, O_TRUNC, O_APPEND. Errors throw DosError with the
// location naming the file; a folder is error 75. `target`, when given,
// receives the file opened (links followed).
OwnedFd OpenToWrite(const std::filesystem::path& path, int flags, std::filesystem::path* target = nullptr);

// A new empty file in `folder` named a prefix and six random characters,
// open for reading and writing, that is removed again when it goes out of
// scope, unless it was renamed over its target first.
class TemporaryFile {
 public:
  TemporaryFile(const std::filesystem::path& folder, std::string_view prefix);
  ~TemporaryFile();
  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&&) = delete;

  int fd() const { return fd_.get(); }
  // Flushes the file to the disk.
  void Sync() const;
  // Puts the file in place of `target`; it is the target from then on.
  void RenameOver(const std::filesystem::path& target);
  // Puts the file at `target` only while nothing is there: false when the
  // name was taken first (the file stays temporary), or when the file was
  // removed meanwhile as a leftover by a copy that made the target first.
  bool RenameIfFree(const std::filesystem::path& target);
  // The open file, after the rename.
  OwnedFd TakeFd() { return std::move(fd_); }

 private:
  OwnedFd fd_;
  std::filesystem::path path_;  // empty once renamed
};

// Renames `from` to `to` unless `to` exists (RENAME_NOREPLACE; a file
// system that cannot refuse in the rename itself gets a hard link, which
// refuses the same way). False, errno telling why, when nothing moved.
bool RenameIfFree(const std::filesystem::path& from, const std::filesystem::path& to);

// Puts `bytes` at `path` whole: written to a temporary file beside the
// target, flushed, given `mode` and renamed over it, so that the name holds
// the old content or the new one, never a part.
void WriteFileWhole(const std::filesystem::path& path, std::string_view bytes, mode_t mode);

}  // namespace tiklari
