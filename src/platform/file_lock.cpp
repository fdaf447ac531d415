#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/file_creation.h"
#include "platform/kernel_lock.h"
#include "platform/signal_watch.h"

namespace tiklari {

namespace fs = std::filesystem;

namespace {

short LockType(int fd) {
  int mode = ::fcntl(fd, F_GETFL);
  if (mode < 0) RaiseError(DosErrorFromErrno(errno));
  return (mode & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
}

// Blocks until the lock is obtained (true) or about `seconds` have passed
// or a signal came (false).
bool BlockForLock(int fd, double seconds) {
  int error = WaitForLock(fd, LockType(fd), kWholeFile, seconds);
  if (error == 0) return true;
  if (error == EINTR) return false;
  if (error == EDEADLK) {
    // Two process locks waiting for each other, where the kernel has no
    // open-file-description locks: step back a moment.
    ::usleep(10000);
    return false;
  }
  RaiseError(LockError(error));
}

// The share of a lock's wait that its place in the queue may take. The rest
// is for the file's own lock alone: a queue held up by a copy stopped
// halfway (a debugger, a SIGSTOP) leaves the copies behind it that long to
// find the file free, as they would without a queue.
constexpr double kQueueShare = 0.8;

bool SameFile(int fd, const fs::path& path) {
  struct stat open{}, named{};
  if (::fstat(fd, &open) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Replacements of `file` are written under this prefix and six random
// characters (mkostemp's), hidden beside it.
std::string ReplacementPrefix(const fs::path& file) { return "." + file.filename().string() + "-"; }
constexpr size_t kRandomPart = 6;

// Replacements that a copy killed on its way left beside `file`. Called by
// a holder of the file's lock: a copy writing a replacement holds that lock
// until its rename, so no other copy is writing one now.
// Once a run for each file: the folder is read whole for it, which in a
// folder of many files is slow, and a replacement left behind by a later
// crash is for the next run to remove.
void RemoveLeftovers(const fs::path& file) {
  static std::set<std::string> cleaned;
  std::error_code error;
  fs::path whole = fs::absolute(file, error);
  if (!cleaned.insert((error ? file : whole).string()).second) return;
  fs::path folder = file.parent_path();
  std::string prefix = ReplacementPrefix(file);
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.size() == prefix.size() + kRandomPart && name.starts_with(prefix)) leftovers.push_back(it->path());
  }
  for (const fs::path& leftover : leftovers) fs::remove(leftover, error);  // another may have been first
}

constexpr uid_t kKeepOwner = static_cast<uid_t>(-1);

bool GiveTo(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group) == 0; }

// The replacement gets the old file's owner and group, where the process
// may give them (the owner takes the right to give files away, the group
// only membership), and then its permission bits, which a change of owner
// can clear: everyone the old file let in still gets in.
void TakeOverAccess(int from, int to) {
  struct stat old{};
  if (::fstat(from, &old) != 0) {
    ::fchmod(to, 0644);
    return;
  }
  // A writer outside the group leaves the file in its own group.
  if (!GiveTo(to, old.st_uid, old.st_gid)) GiveTo(to, kKeepOwner, old.st_gid);
  ::fchmod(to, old.st_mode & 07777);
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // a folder that cannot be flushed still has the rename
  ::close(fd);
}

}  // namespace

bool TryLockWholeFile(int fd) {
  if (SetLock(fd, LockType(fd), kWholeFile) == 0) return true;
  int error = LockError(errno);
  if (error == dos::kAccessDenied) return false;
  RaiseError(error);
}

void UnlockWholeFile(int fd) { SetLock(fd, F_UNLCK, kWholeFile); }

SharedFile::SharedFile(fs::path path, Access access) : path_(std::move(path)), access_(access) { Open(); }

SharedFile::~SharedFile() { CloseFd(); }

void SharedFile::Open() {
  if (access_ == Access::kReadWrite) {
    fd_ = OpenToWrite(path_, O_RDWR | O_CREAT, &target_);
  } else {
    OwnedFd fd(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) RaiseError(DosErrorForPath(path_, errno));
    target_ = path_;
    fd_ = std::move(fd);
  }
  RequireRegularFile(fd_.get(), path_);
}

void SharedFile::CloseFd() {
  if (!fd_) return;
  if (locked_) UnlockWholeFile(fd_.get());
  fd_.reset();
  locked_ = false;
}

LockAttempt SharedFile::TryLock() {
  if (!TryLockWholeFile(fd_.get())) return LockAttempt::kHeld;
  locked_ = true;
  if (SameFile(fd_.get(), path_)) {
    RemoveLeftovers(target_);
    return LockAttempt::kLocked;
  }
  CloseFd();
  Open();
  return LockAttempt::kReplaced;
}

// The file whose queue a copy joins: the file at the name, its links
// followed (a writer's as far as Open let it follow them).
fs::path SharedFile::QueuedFile() const {
  if (access_ == Access::kReadWrite) return target_;
  std::error_code error;
  fs::path file = fs::canonical(path_, error);
  return error ? path_ : file;
}

bool SharedFile::WaitLock(double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  queue_.WaitTurn(QueuedFile(), fd_.get(), access_ == Access::kRead ? LockQueue::Use::kRead : LockQueue::Use::kWrite,
                  seconds * kQueueShare);
  for (;;) {
    switch (TryLock()) {
      case LockAttempt::kLocked: return true;
      case LockAttempt::kReplaced: continue;
      case LockAttempt::kHeld: break;
    }
    double left = std::chrono::duration<double>(deadline - Clock::now()).count();
    if (left <= 0) {
      queue_.Leave();
      return false;
    }
    // Once obtained, the next TryLock holds it already and checks the name.
    BlockForLock(fd_.get(), left);
    StopIfEnding();
  }
}

void SharedFile::Load(size_t limit) {
  if (::lseek(fd_.get(), 0, SEEK_SET) < 0) RaiseError(DosErrorFromErrno(errno));
  content_ = ReadAllBytes(fd_.get(), limit, path_);
  readPos_ = 0;
  changed_ = false;
}

void SharedFile::Replace(std::string content) {
  content_ = std::move(content);
  readPos_ = 0;
  changed_ = true;
}

void SharedFile::Append(std::string_view bytes) {
  content_.append(bytes);
  changed_ = true;
}

void SharedFile::WriteLine(std::string_view line) {
  Append(line);
  Append("\r\n");
}

bool SharedFile::ReadLine(std::string& line) { return TakeLine(content_, readPos_, line); }

std::string SharedFile::NextLine() {
  std::string line;
  if (!ReadLine(line)) RaiseError(dos::kInputPastEnd);
  return line;
}

int16_t SharedFile::ReadRecord(int64_t number) const {
  if (number < 1 || number > RecordCount()) return 0;
  size_t at = static_cast<size_t>(number - 1) * 2;
  auto low = static_cast<uint8_t>(content_[at]);
  auto high = static_cast<uint8_t>(content_[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
}

void SharedFile::WriteRecord(int64_t number, int16_t value) {
  if (number < 1) RaiseError(dos::kBadRecordNumber);
  size_t at = static_cast<size_t>(number - 1) * 2;
  if (content_.size() < at + 2) content_.resize(at + 2, '\0');
  auto bits = static_cast<uint16_t>(value);
  content_[at] = static_cast<char>(bits & 0xFF);
  content_[at + 1] = static_cast<char>(bits >> 8);
  changed_ = true;
}

// The new content in a flushed file beside the target (the file at the
// path, links followed), locked like the old one and renamed over it.
OwnedFd SharedFile::WriteReplacement() {
  TemporaryFile temporary(target_.parent_path(), ReplacementPrefix(target_));
  TakeOverAccess(fd_.get(), temporary.fd());
  WriteAllBytes(temporary.fd(), content_);
  temporary.Sync();
  if (locked_ && !TryLockWholeFile(temporary.fd())) RaiseError(dos::kAccessDenied);
  temporary.RenameOver(target_);
  return temporary.TakeFd();
}

void SharedFile::Commit() {
  if (!changed_) return;
  OwnedFd fd = WriteReplacement();
  bool wasLocked = locked_;
  CloseFd();
  fd_ = std::move(fd);
  locked_ = wasLocked;
  access_ = Access::kReadWrite;
  changed_ = false;
  SyncFolder(target_.parent_path());
}

namespace {

mode_t PlainCreationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool CreateWholeFile(const fs::path& path, std::string_view bytes) {
  TemporaryFile temporary(path.parent_path(), ReplacementPrefix(path));
  ::fchmod(temporary.fd(), PlainCreationMode());
  WriteAllBytes(temporary.fd(), bytes);
  temporary.Sync();
  // A name taken by anything, a link included, is taken.
  if (!temporary.RenameIfFree(path)) return false;
  SyncFolder(path.parent_path());
  return true;
}

fs::path SetAside(const fs::path& path) {
  const std::string name = path.filename().string();
  for (int n = 0; n < 10; ++n) {
    fs::path backup = path.parent_path() / (n == 0 ? name + ".bak" : name + "." + std::to_string(n) + ".bak");
    if (RenameIfFree(path, backup)) {
      SyncFolder(path.parent_path());
      return backup;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace tiklari
