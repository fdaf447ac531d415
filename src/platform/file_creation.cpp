/*
 * Opens and replaces files for writing while controlling which symbolic links are followed on the
 * way. A path is first walked part by part to the file it really names, and both the direct open
 * and the whole-file replacement then work on that result. The direct open checks the descriptor
 * it got and retries when the name changes in between. Replacement fills a temporary file beside
 * the target and renames it into place, so readers see either the old content or the new.
 */
#include "platform/file_creation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <utility>

#include "platform/dos_error.h"
#include "platform/dos_files.h"

namespace tiklari {

namespace fs = std::filesystem;

namespace {

constexpr int kLinkHops = 40;  // as many as the kernel follows
// Attempts at an open whose file is swapped for a link meanwhile.
constexpr int kOpenAttempts = 8;

fs::path Entry(const fs::path& folder, const std::string& part) { return folder.empty() ? fs::path(part) : folder / part; }

// A failed stat gives the uid -1, which matches no real user, so the comparisons made with it
// fail.
uid_t OwnerOf(const fs::path& folder) {
  struct stat info{};
  if (::stat(folder.empty() ? "." : folder.c_str(), &info) != 0) return static_cast<uid_t>(-1);
  return info.st_uid;
}

// Follows a link owned by the effective user, root or the owner of the folder holding it.
bool Trusted(const struct stat& link, const fs::path& folder) {
  return link.st_uid == ::geteuid() || link.st_uid == 0 || link.st_uid == OwnerOf(folder);
}

[[noreturn]] void RefuseLink(const fs::path& link) {
  throw DosError(dos::kAccessDenied, "Link " + ShownPath(link) + " belongs to another user: not followed");
}

// The link's text, read between two looks at the same link, so that a link
// swapped for another meanwhile is not taken for the one checked.
std::string LinkText(const fs::path& link, const struct stat& seen) {
  std::string text(PATH_MAX, '\0');
  ssize_t n = ::readlink(link.c_str(), text.data(), text.size());
  struct stat again{};
  if (n < 0 || ::lstat(link.c_str(), &again) != 0 || again.st_ino != seen.st_ino || again.st_dev != seen.st_dev ||
      again.st_uid != seen.st_uid)
    RefuseLink(link);
  // readlink adds no terminating zero; its count alone tells where the text ends.
  text.resize(static_cast<size_t>(n));
  return text;
}

// The root and empty parts (from a trailing slash) drop out, but ".." stays for the kernel to
// resolve after links are followed.
std::deque<std::string> Parts(const fs::path& path) {
  std::deque<std::string> parts;
  for (const fs::path& part : path.relative_path()) {
    if (!part.empty()) parts.push_back(part.string());
  }
  return parts;
}

// A file with several hard links may also be known elsewhere, so it is accepted only in a folder
// the effective user owns.
bool SoleLinkOrOwnFolder(const struct stat& file, const fs::path& target) {
  return file.st_nlink <= 1 || OwnerOf(target.parent_path()) == ::geteuid();
}

}  // namespace

fs::path WritableTarget(const fs::path& path) {
  fs::path reached = path.is_absolute() ? fs::path("/") : fs::path();
  std::deque<std::string> rest = Parts(path);
  int hops = 0;
  while (!rest.empty()) {
    const fs::path next = Entry(reached, rest.front());
    rest.pop_front();
    struct stat info{};
    if (::lstat(next.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      reached = next;  // a folder, a file, or a name still to be made
      continue;
    }
    if (++hops > kLinkHops) RaiseError(DosErrorFromErrno(ELOOP));
    if (!Trusted(info, reached)) RefuseLink(next);
    const fs::path text = LinkText(next, info);
    std::deque<std::string> followed = Parts(text);
    // The link's parts go before what is left, and reached stays at the link's folder. With a/l
    // leading to ../b, the path a/l/f goes on as "..", "b", "f" from a and ends as a/../b/f.
    rest.insert(rest.begin(), followed.begin(), followed.end());
    if (text.is_absolute()) reached = "/";
  }
  return reached;
}

OwnedFd OpenToWrite(const fs::path& path, int flags, fs::path* target) {
  // Without waiting: a FIFO planted under the name is refused, not waited on.
  const int base = (flags & ~(O_CREAT | O_EXCL | O_TRUNC)) | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    const fs::path file = WritableTarget(path);
    OwnedFd fd(::open(file.c_str(), base));
    // O_EXCL makes this succeed only for a new file; a name taken since the first open gives
    // EEXIST and another attempt.
    if (!fd && errno == ENOENT && (flags & O_CREAT)) fd.reset(::open(file.c_str(), base | O_CREAT | O_EXCL, 0666));
    // Another copy made it meanwhile, or a link took its place: look again.
    if (!fd && (errno == EEXIST || errno == ELOOP)) continue;
    if (!fd) throw DosError(DosErrorForPath(file, errno), ShownPath(file));
    struct stat info{};
    if (::fstat(fd.get(), &info) != 0) RaiseError(DosErrorFromErrno(errno));
    if (S_ISDIR(info.st_mode)) throw DosError(dos::kPathFileAccess, ShownPath(file));
    if (S_ISREG(info.st_mode) && !SoleLinkOrOwnFolder(info, file))
      throw DosError(dos::kAccessDenied, "File " + ShownPath(file) + " has other links: not written");
    // Emptying waits until the checks have passed, so a refused file keeps its content.
    if (S_ISREG(info.st_mode) && (flags & O_TRUNC) && ::ftruncate(fd.get(), 0) != 0)
      RaiseError(DosErrorFromErrno(errno));
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (target) *target = file;
    return fd;
  }
  RefuseLink(path);
}

TemporaryFile::TemporaryFile(const fs::path& folder, std::string_view prefix) {
  std::string pattern = Entry(folder, std::string(prefix) + "XXXXXX").string();
  fd_.reset(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!fd_) throw DosError(DosErrorForPath(pattern, errno), ShownPath(pattern));
  path_ = pattern;
}

TemporaryFile::~TemporaryFile() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

// Emptying the source's path leaves one object to unlink the file.
TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::move(other.fd_)), path_(std::exchange(other.path_, {})) {}

void TemporaryFile::Sync() const {
  if (::fsync(fd_.get()) != 0) RaiseError(DosErrorFromErrno(errno));
}

void TemporaryFile::RenameOver(const fs::path& target) {
  if (::rename(path_.c_str(), target.c_str()) != 0)
    throw DosError(DosErrorForPath(target, errno), ShownPath(target));
  path_.clear();
}

bool TemporaryFile::RenameIfFree(const fs::path& target) {
  if (tiklari::RenameIfFree(path_, target)) {
    path_.clear();
    return true;
  }
  // On false the temporary file keeps its name, so the caller can try another target.
  if (errno != EEXIST && errno != ENOENT) throw DosError(DosErrorForPath(target, errno), ShownPath(target));
  return false;
}

bool RenameIfFree(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Where the flag is unsupported, link gives the same guarantee, since it fails on an existing
  // name. On failure errno stays set for the member function to read.
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

void WriteFileWhole(const fs::path& path, std::string_view bytes, mode_t mode) {
  const fs::path target = WritableTarget(path);
  // Rename cannot cross file systems, hence the target's own folder.
  TemporaryFile temporary(target.parent_path(), "." + target.filename().string() + "-");
  // mkostemp creates the file with mode 0600, and fchmod is not subject to the umask.
  if (::fchmod(temporary.fd(), mode) != 0) RaiseError(DosErrorFromErrno(errno));
  WriteAllBytes(temporary.fd(), bytes);
  // Synced before the rename, so that after a crash the name does not lead to unwritten data.
  temporary.Sync();
  temporary.RenameOver(target);
}

}  // namespace tiklari
