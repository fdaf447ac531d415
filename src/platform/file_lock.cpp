#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_error.h"
#include "platform/dos_files.h"

namespace tiklari {

namespace fs = std::filesystem;

namespace {

int LockError(int error) {
  switch (error) {
    case EACCES:
    case EAGAIN: return dos::kAccessDenied;
    case EINTR: return dos::kAccessDenied;
    default: return dos::kSharingUnavailable;  // ENOLCK, EINVAL, EOPNOTSUPP...
  }
}

// F_SETLK-style request with an open-file-description lock where the kernel
// knows them; the process lock otherwise.
int SetLock(int fd, short type) {
  struct flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however long the file grows
#ifdef F_OFD_SETLK
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
  if (errno != EINVAL) return -1;
#endif
  return ::fcntl(fd, F_SETLK, &lock);
}

bool SameFile(int fd, const fs::path& path) {
  struct stat open{}, named{};
  if (::fstat(fd, &open) != 0 || ::stat(path.c_str(), &named) != 0) return false;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // a folder that cannot be flushed still has the rename
  ::close(fd);
}

}  // namespace

bool TryLockWholeFile(int fd) {
  int mode = ::fcntl(fd, F_GETFL);
  if (mode < 0) RaiseError(DosErrorFromErrno(errno));
  short type = (mode & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  if (SetLock(fd, type) == 0) return true;
  int error = LockError(errno);
  if (error == dos::kAccessDenied) return false;
  RaiseError(error);
}

void UnlockWholeFile(int fd) { SetLock(fd, F_UNLCK); }

SharedFile::SharedFile(fs::path path, Access access) : path_(std::move(path)), access_(access) { Open(); }

SharedFile::~SharedFile() { CloseFd(); }

void SharedFile::Open() {
  int flags = access_ == Access::kRead ? O_RDONLY : O_RDWR | O_CREAT;
  int fd = ::open(path_.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) RaiseError(DosErrorForPath(path_, errno));
  RequireRegularFile(fd, path_);
  fd_ = fd;
}

void SharedFile::CloseFd() {
  if (fd_ < 0) return;
  if (locked_) UnlockWholeFile(fd_);
  ::close(fd_);
  fd_ = -1;
  locked_ = false;
}

LockAttempt SharedFile::TryLock() {
  if (!TryLockWholeFile(fd_)) return LockAttempt::kHeld;
  locked_ = true;
  if (SameFile(fd_, path_)) return LockAttempt::kLocked;
  CloseFd();
  Open();
  return LockAttempt::kReplaced;
}

void SharedFile::Load(size_t limit) {
  if (::lseek(fd_, 0, SEEK_SET) < 0) RaiseError(DosErrorFromErrno(errno));
  content_ = ReadAllBytes(fd_, limit, path_);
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
  if (number < 1) RaiseError(63);  // bad record number
  size_t at = static_cast<size_t>(number - 1) * 2;
  if (content_.size() < at + 2) content_.resize(at + 2, '\0');
  auto bits = static_cast<uint16_t>(value);
  content_[at] = static_cast<char>(bits & 0xFF);
  content_[at + 1] = static_cast<char>(bits >> 8);
  changed_ = true;
}

// The new content in a flushed file beside the old one, locked like it.
int SharedFile::WriteReplacement() {
  fs::path folder = path_.parent_path();
  std::string pattern = (folder / ("." + path_.filename().string() + "-XXXXXX")).string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) RaiseError(DosErrorForPath(pattern, errno));
  try {
    struct stat old{};
    mode_t mode = ::fstat(fd_, &old) == 0 ? old.st_mode & 07777 : 0644;
    ::fchmod(fd, mode);  // the others sharing the file keep their access
    WriteAllBytes(fd, content_);
    if (::fsync(fd) != 0) RaiseError(DosErrorFromErrno(errno));
    if (locked_ && !TryLockWholeFile(fd)) RaiseError(dos::kAccessDenied);
    if (::rename(pattern.c_str(), path_.c_str()) != 0) RaiseError(DosErrorForPath(path_, errno));
  } catch (...) {
    ::close(fd);
    ::unlink(pattern.c_str());
    throw;
  }
  return fd;
}

void SharedFile::Commit() {
  if (!changed_) return;
  int fd = WriteReplacement();
  bool wasLocked = locked_;
  CloseFd();
  fd_ = fd;
  locked_ = wasLocked;
  access_ = Access::kReadWrite;
  changed_ = false;
  SyncFolder(path_.parent_path());
}

}  // namespace tiklari
