#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <tuple>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/file_creation.h"
#include "platform/signal_watch.h"

namespace tiklari {

namespace fs = std::filesystem;

namespace {

constexpr size_t kReadChunk = 16384;
constexpr size_t kWriteChunk = 16384;
constexpr char kDriveVariable[] = "TIKLARI_DRIVE_";
constexpr int kLinkHops = 40;  // as many as the kernel follows

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Case folding for names: ASCII and the accented letters the code page has
// in both cases.
unsigned char FoldCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x84: return 0x8E;  // ä
    case 0x94: return 0x99;  // ö
    case 0x86: return 0x8F;  // å
    case 0x81: return 0x9A;  // ü
    case 0x82: return 0x90;  // é
    case 0x91: return 0x92;  // æ
    case 0x87: return 0x80;  // ç
    case 0xA4: return 0xA5;  // ñ
    default: return c;
  }
}

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
  return folded;
}

// Both names are in code page 437, one byte to a character, so differing lengths already rule out
// a match.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Linux names are UTF-8 as a rule; a name in plain bytes is taken as code
// page 437 already.
std::string NameToCp437(std::string_view linuxName) {
  return LooksLikeUtf8(linuxName) ? Utf8ToCp437(linuxName) : std::string(linuxName);
}

std::string NameToLinux(std::string_view cp437Name) { return Cp437ToUtf8(cp437Name); }

// Runs of separators and separators at either end give no empty parts: "\A\\B\" yields "A" and
// "B".
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (IsSeparator(c)) {
      if (!part.empty()) parts.push_back(std::move(part));
      // A moved-from string has an unspecified value, so it is emptied explicitly before the next
      // component is collected.
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

// The root folder of a drive letter: C: is the root of the file system;
// another drive is the folder named by TIKLARI_DRIVE_<letter>, and a drive
// without one (or whose folder is gone) is not ready.
fs::path DriveRoot(char letter) {
  char upper = static_cast<char>(FoldCase(static_cast<unsigned char>(letter)));
  if (upper == 'C') return "/";
  std::string variable = std::string(kDriveVariable) + upper;
  const char* folder = std::getenv(variable.c_str());
  struct stat info{};
  // A variable set to nothing counts as no drive, the same as one that is unset.
  if (!folder || !*folder || ::stat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) RaiseError(dos::kDriveNotReady);
  return folder;
}

bool HasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// A folder's entry found by a name in another case, or no entry: kept for
// as long as the folder has not changed since, so that a folder of many
// files (on a network share, a round trip a read) is read once per name
// and not at every open.
struct FolderMatch {
  timespec folderChanged;
  std::string entry;  // empty: no entry matches
};

// The folder (device and inode, whatever the current folder) and the name.
using FolderMatchKey = std::tuple<dev_t, ino_t, std::string>;

std::map<FolderMatchKey, FolderMatch>& FolderMatches() {
  static std::map<FolderMatchKey, FolderMatch> matches;
  return matches;
}

// Whether a later change of the folder is sure to alter its change time:
// when that time is at least two seconds old, on a file system whose times
// may count whole seconds only.
bool Settled(const struct stat& folder) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec - folder.st_mtim.tv_sec >= 2;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

std::string ScanFolder(const char* folder, const std::string& component) {
  DIR* dir = ::opendir(folder);
  if (!dir) return {};
  std::string found;
  while (dirent* entry = ::readdir(dir)) {
    if (SameName(NameToCp437(entry->d_name), component)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// The entry of `folder` matching `component` without regard to case: the
// name itself where it exists, else the first in directory order; the
// component itself when none does.
std::string MatchEntry(const fs::path& folder, const std::string& component) {
  if (component == "." || component == "..") return component;
  std::string exact = NameToLinux(component);
  const char* folderName = folder.empty() ? "." : folder.c_str();
  struct stat info{};
  if (::lstat((fs::path(folderName) / exact).c_str(), &info) == 0) return exact;

  struct stat folderInfo{};
  if (::stat(folderName, &folderInfo) != 0) return exact;
  FolderMatchKey key{folderInfo.st_dev, folderInfo.st_ino, FoldedName(component)};
  bool settled = Settled(folderInfo);
  auto& matches = FolderMatches();
  auto known = matches.find(key);
  if (settled && known != matches.end() && SameTime(known->second.folderChanged, folderInfo.st_mtim))
    return known->second.entry.empty() ? exact : known->second.entry;

  std::string found = ScanFolder(folderName, component);
  if (settled) {
    matches[key] = {folderInfo.st_mtim, found};
  } else {
    matches.erase(key);
  }
  return found.empty() ? exact : found;
}

bool IsFolder(const fs::path& path) {
  struct stat info{};
  return ::stat(path.empty() ? "." : path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Opens a file: one to be read must be a regular file, one to be written
// is opened by the rules of platform/file_creation.h.
OwnedFd OpenOrRaise(const fs::path& path, int flags) {
  if ((flags & O_ACCMODE) != O_RDONLY) return OpenToWrite(path, flags);
  OwnedFd fd(::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK));
  if (!fd) RaiseError(DosErrorForPath(path, errno));
  RequireRegularFile(fd.get(), path);
  return fd;
}

// One name part (before or after the last dot) against its pattern: "*"
// takes the rest, "?" one character or none at the end of the part.
bool MatchPart(std::string_view pattern, std::string_view name) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '*') return true;
    if (c == '?') {
      if (i < name.size()) continue;
      return pattern.find_first_not_of("?*", i) == std::string_view::npos;
    }
    if (i >= name.size() || FoldCase(static_cast<unsigned char>(c)) != FoldCase(static_cast<unsigned char>(name[i])))
      return false;
  }
  // Without a "*" the pattern must use up the whole name: "AB" does not take "ABC".
  return i == name.size();
}

std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
  size_t dot = name.rfind('.');
  // A leading dot starts no extension: ".cfg" is all base name.
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  auto [patternBase, patternExtension] = SplitExtension(pattern);
  // A pattern without a dot is held against the whole name, so "*" takes "A.TXT". With a dot the
  // two parts are matched apart: "*.*" also takes "README", whose extension is empty, and "*."
  // takes just names without an extension.
  if (pattern.find('.') == std::string_view::npos) return MatchPart(pattern, name);
  auto [base, extension] = SplitExtension(name);
  return MatchPart(patternBase, base) && MatchPart(patternExtension, extension);
}

// A wildcard pattern's folder (as given, with its last separator; empty for
// the current folder) and its name part.
std::pair<std::string_view, std::string_view> SplitPattern(std::string_view pattern) {
  size_t cut = pattern.find_last_of("\\/");
  // With a drive but no separator the cut falls after the colon: "D:*.EXM" gives "D:" and "*.EXM".
  if (cut == std::string_view::npos && HasDrive(pattern)) cut = 1;
  if (cut == std::string_view::npos) return {{}, pattern};
  return {pattern.substr(0, cut + 1), pattern.substr(cut + 1)};
}

// Where ReadMissingFilesFrom sends the reads of missing files.
struct StandIn {
  fs::path shipped;
  fs::path working;
};
StandIn& ShippedStandIn() {
  static StandIn standIn;
  return standIn;
}

bool Exists(const fs::path& path) {
  struct stat info{};
  return ::stat(path.empty() ? "." : path.c_str(), &info) == 0;
}

bool IsWorkingFolder(const fs::path& folder) {
  const StandIn& standIn = ShippedStandIn();
  if (standIn.shipped.empty()) return false;
  struct stat a{}, b{};
  return ::stat(folder.c_str(), &a) == 0 && ::stat(standIn.working.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

fs::path FolderOf(std::string_view folderName) {
  fs::path folder = folderName.empty() ? fs::path(".") : ResolvePath(folderName);
  return folder.empty() ? fs::path(".") : folder;
}

bool SameEntry(const fs::path& a, const fs::path& b) {
  struct stat first{}, second{};
  // Device and inode together identify a file, and stat follows links, so two spellings of one
  // file compare equal. A path that cannot be examined equals nothing, not even itself.
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

}  // namespace

std::string ShownPath(const fs::path& path) {
  std::error_code error;
  fs::path whole = fs::absolute(path, error);
  return NameToCp437((error ? path : whole).string());
}

void RequireRegularFile(int fd, const fs::path& path) {
  struct stat info{};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return;
  throw DosError(dos::kPathFileAccess, "File " + ShownPath(path) + " is not a regular file");
}

std::string ReadAllBytes(int fd, size_t limit, const fs::path& path) {
  auto tooLarge = [&] {
    return DosError(err::kFileInvalid, "File " + ShownPath(path) + " is larger than " + std::to_string(limit) + " bytes");
  };
  struct stat info{};
  bool sized = ::fstat(fd, &info) == 0 && info.st_size >= 0;
  if (sized && static_cast<uintmax_t>(info.st_size) > limit) throw tooLarge();
  std::string bytes;
  // Room for the whole file at once: grown chunk by chunk, a string of
  // several megabytes would pass through copies of up to twice its size.
  if (sized) bytes.reserve(static_cast<size_t>(info.st_size));
  char chunk[kReadChunk];
  for (;;) {
    StopIfEnding();
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseError(DosErrorFromErrno(errno));
    if (n == 0) return bytes;
    // A file that grows while it is read stops at the limit all the same.
    if (static_cast<size_t>(n) > limit - bytes.size()) throw tooLarge();
    bytes.append(chunk, static_cast<size_t>(n));
  }
}

void WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseError(DosErrorFromErrno(errno));
    }
    // A write may take just part of the text: if 4096 of 16384 bytes went out, the next turn sends
    // the other 12288.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

fs::path ResolvePath(std::string_view dosName) {
  fs::path path;
  if (HasDrive(dosName)) {
    // There is no current folder per drive: "C:DATA" and "C:\DATA" both start at the root and give
    // the same path.
    path = DriveRoot(dosName[0]);
    dosName.remove_prefix(2);
  } else if (!dosName.empty() && IsSeparator(dosName[0])) {
    path = "/";
  }
  // The order matters, since each component is looked up in the folder the earlier ones led to. An
  // empty name has no components and gives an empty path.
  for (const std::string& component : SplitComponents(dosName)) path /= MatchEntry(path, component);
  return path;
}

fs::path FollowLinks(fs::path path) {
  for (int hop = 0; hop < kLinkHops; ++hop) {
    std::error_code notALink;
    fs::path target = fs::read_symlink(path, notALink);
    // Reading a link also fails where nothing exists, so a link to a file not yet created ends at
    // that file's path.
    if (notALink) return path;
    // A relative target counts from the folder of the link: "/a/x" leading to "../b/y" becomes
    // "/a/../b/y".
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;  // a loop of links, which any open of it reports
}

void ReadMissingFilesFrom(const fs::path& shipped, const fs::path& working) {
  std::error_code error;
  ShippedStandIn() = {shipped, shipped.empty() ? fs::path() : fs::absolute(working, error)};
}

fs::path ResolveForReading(std::string_view dosName) {
  fs::path path = ResolvePath(dosName);
  if (Exists(path) || !IsWorkingFolder(path.parent_path().empty() ? fs::path(".") : path.parent_path())) return path;
  const fs::path& shipped = ShippedStandIn().shipped;
  fs::path standIn = shipped / MatchEntry(shipped, NameToCp437(path.filename().string()));
  return Exists(standIn) ? standIn : path;
}

bool FileExists(std::string_view dosName) {
  try {
    struct stat info{};
    return ::stat(ResolveForReading(dosName).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
  } catch (const DosError&) {
    return false;
  }
}

std::string FullName(std::string_view dosName) {
  if (HasDrive(dosName) || (!dosName.empty() && IsSeparator(dosName[0]))) return std::string(dosName);
  return CurrentDirectory() + "/" + std::string(dosName);
}

bool ReachesMatch(std::string_view dosName, std::string_view pattern) {
  try {
    fs::path target = FollowLinks(ResolvePath(dosName));
    auto [folderName, namePattern] = SplitPattern(pattern);
    struct stat info{};
    // A target that cannot be examined has no inode to compare, so its folder and name decide
    // instead.
    if (::stat(target.c_str(), &info) != 0) {
      fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
      return SameEntry(folder, FolderOf(folderName)) &&
             MatchWildcard(namePattern, NameToCp437(target.filename().string()));
    }
    // Each matching file is compared by identity, not by name, which is what finds a hard link
    // under a name outside the pattern. The folder part still has its separator or colon, so the
    // name can simply be appended.
    for (const std::string& name : FindFiles(pattern))
      if (SameEntry(target, ResolvePath(std::string(folderName) + name))) return true;
    return false;
  } catch (const DosError&) {
    return false;
  }
}

namespace {

// The shipped files matching a pattern that the working folder lacks.
void AddShippedStandIns(std::string_view namePattern, std::vector<std::string>& names) {
  const fs::path& shipped = ShippedStandIn().shipped;
  DIR* dir = ::opendir(shipped.c_str());
  if (!dir) return;
  const size_t own = names.size();
  while (dirent* entry = ::readdir(dir)) {
    std::string name = NameToCp437(entry->d_name);
    if (name.starts_with('.') || !MatchWildcard(namePattern, name)) continue;
    struct stat info{};
    if (::stat((shipped / entry->d_name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    auto sameName = [&](const std::string& here) { return SameName(here, name); };
    if (std::none_of(names.begin(), names.begin() + own, sameName)) names.push_back(std::move(name));
  }
  ::closedir(dir);
}

}  // namespace

std::vector<std::string> FindFiles(std::string_view pattern) {
  auto [folderName, namePattern] = SplitPattern(pattern);
  fs::path folder = FolderOf(folderName);

  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    if (errno == ENOENT || errno == ENOTDIR) RaiseError(dos::kPathNotFound);
    RaiseError(DosErrorFromErrno(errno));
  }
  while (dirent* entry = ::readdir(dir)) {
    std::string name = NameToCp437(entry->d_name);
    if (name == "." || name == ".." || !MatchWildcard(namePattern, name)) continue;
    struct stat info{};
    if (::stat((folder / entry->d_name).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    names.push_back(std::move(name));
  }
  ::closedir(dir);
  if (IsWorkingFolder(folder)) AddShippedStandIns(namePattern, names);
  return names;
}

void ChangeDirectory(std::string_view dosPath) {
  fs::path path = ResolvePath(dosPath);
  if (path.empty()) return;
  if (::chdir(path.c_str()) != 0) {
    int error = errno;
    RaiseError(error == ENOENT ? dos::kPathNotFound : DosErrorFromErrno(error));
  }
}

bool InAGroupsFolder() {
  struct stat folder{};
  return ::stat(".", &folder) == 0 && (folder.st_mode & S_ISGID) != 0 && (folder.st_mode & S_IWGRP) != 0;
}

void ShareNewFilesInAGroupsFolder() {
  if (!InAGroupsFolder()) return;
  const mode_t mask = ::umask(0);
  ::umask(mask & ~(S_IRGRP | S_IWGRP));
}

std::string CurrentDirectory() {
  std::error_code error;
  fs::path current = fs::current_path(error);
  if (error) RaiseError(DosErrorFromErrno(error.value()));
  return NameToCp437(current.string());
}

std::optional<std::string> GetEnvironment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (!value) return std::nullopt;
  return NameToCp437(value);
}

int DosErrorFromErrno(int error) {
  switch (error) {
    // Assumes a missing file; callers that know a folder is missing choose kPathNotFound
    // themselves.
    case ENOENT: return dos::kFileNotFound;
    case ENOTDIR: return dos::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return dos::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return dos::kPathFileAccess;
    case EAGAIN: return dos::kAccessDenied;
    case ENOLCK: return dos::kSharingUnavailable;
    case EIO: return dos::kMediaError;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return dos::kDriveNotReady;
    case EMFILE:
    case ENFILE: return dos::kTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return dos::kBadFileName;
    case ENOMEM: return dos::kOutOfMemory;
    default: return dos::kPathFileAccess;
  }
}

int DosErrorForPath(const fs::path& path, int error) {
  if (error == ENOENT && !IsFolder(path.parent_path())) return dos::kPathNotFound;
  return DosErrorFromErrno(error);
}

bool DriveAnswers(std::string_view drive) {
  try {
    fs::path root = ResolvePath(std::string(drive.substr(0, 2)) + "\\");
    DIR* dir = ::opendir(root.c_str());
    if (!dir) return false;
    ::closedir(dir);
    return true;
  } catch (const DosError&) {
    return false;
  }
}

// "A", CR LF, LF, "B" gives the three lines "A", "" and "B". A line end at the very end of the
// text adds no empty line after it.
bool TakeLine(std::string_view text, size_t& pos, std::string& line) {
  if (pos >= text.size()) return false;
  size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) end = text.size();
  line.assign(text.substr(pos, end - pos));
  pos = end;
  if (pos < text.size()) {
    bool carriageReturn = text[pos++] == '\r';
    if (carriageReturn && pos < text.size() && text[pos] == '\n') ++pos;
  }
  return true;
}

TextFile::TextFile(std::string_view dosName, Mode mode, size_t readLimit) {
  int flags = O_RDONLY;
  if (mode == Mode::kOutput) flags = O_WRONLY | O_CREAT | O_TRUNC;
  if (mode == Mode::kAppend) flags = O_WRONLY | O_CREAT | O_APPEND;
  fs::path path = mode == Mode::kInput ? ResolveForReading(dosName) : ResolvePath(dosName);
  OwnedFd fd = OpenOrRaise(path, flags);
  if (mode == Mode::kInput) content_ = ReadAllBytes(fd.get(), readLimit, path);
  fd_ = std::move(fd);
}

TextFile::~TextFile() {
  if (!fd_) return;
  // Unwinding after an error: what is buffered goes out if it can.
  try {
    Close();
  } catch (const DosError&) {
  }
}

bool TextFile::AtEnd() { return pos_ >= content_.size(); }

bool TextFile::ReadLine(std::string& line) { return TakeLine(content_, pos_, line); }

std::string TextFile::NextLine() {
  std::string line;
  if (!ReadLine(line)) RaiseError(dos::kInputPastEnd);
  return line;
}

void TextFile::WriteLine(std::string_view line) {
  Write(line);
  Write("\r\n");
}

void TextFile::Write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kWriteChunk) Flush(fd_.get());
}

void TextFile::Flush(int fd) {
  std::string bytes = std::move(pending_);
  pending_.clear();
  WriteAllBytes(fd, bytes);
}

void TextFile::Close() {
  if (!fd_) return;
  OwnedFd fd = std::move(fd_);
  Flush(fd.get());
  if (::close(fd.release()) != 0 && errno != EINTR) RaiseError(DosErrorFromErrno(errno));
}

std::string ReadWholeFile(std::string_view dosName, size_t limit) {
  fs::path path = ResolveForReading(dosName);
  return ReadAllBytes(OpenOrRaise(path, O_RDONLY).get(), limit, path);
}

}  // namespace tiklari
