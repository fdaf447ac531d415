// Files as the program names them: DOS names on the Linux file system.
//
// Names arrive as the program and its configuration write them ("KIRVO.CFG",
// "C:\TIKLARI\DATA", "*.EXM", often in capitals). ResolvePath maps such a
// name onto a Linux path: "\" and "/" both separate folders, every component
// is matched without regard to letter case (an existing entry wins, a new
// file keeps the case given), and a drive letter has the meaning written in
// docs/platform.md. Failures throw DosError with the DOS number the error
// window knows (53 not found, 61 disk full, 62 read past end, 70 access
// denied or locked, 71 drive not ready, 75 path or file access error,
// 76 path not found), and 203 for a file larger than its kind may be.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/owned_fd.h"

namespace tiklari {

// The Linux path for a DOS name, relative names from the current directory.
std::filesystem::path ResolvePath(std::string_view dosName);
// The file a path stands for: symbolic links at its end followed to the
// file they lead to (which need not exist yet). A path that is no link is
// itself.
std::filesystem::path FollowLinks(std::filesystem::path path);
// The shipped files stand in for those missing from a working directory:
// from now on a file to be read from `working` that is not there, or is a
// symbolic link that leads nowhere, is read from `shipped` when that folder
// has one of its name (in any letter case), and a search of `working` lists
// it too. Nothing is ever written there. An empty `shipped` ends this.
void ReadMissingFilesFrom(const std::filesystem::path& shipped, const std::filesystem::path& working);
// The path a file to be read is read from: its own, or the shipped one that
// stands in for it.
std::filesystem::path ResolveForReading(std::string_view dosName);
bool FileExists(std::string_view dosName);
// A DOS name that holds from any current directory: a relative name put
// under the current one.
std::string FullName(std::string_view dosName);
// Whether writing to `dosName` would reach a file that the DOS wildcard
// pattern names ("*.ORV", "D:\DATA\users.ORV"). The resolved files are
// compared, not the spellings: another letter case, another way to the
// folder, a symbolic or hard link all reach the same file. A file that does
// not exist yet is compared by its folder and its name. A name or pattern
// that resolves to nothing (a missing folder, a drive not ready) reaches
// nothing.
bool ReachesMatch(std::string_view dosName, std::string_view pattern);
// Names (as stored on disk) of the files matching a DOS wildcard pattern
// ("*.EXM", "COURSE?.DAT", "D:\TEXTS\*.EXM"), in directory order; then
// the shipped files standing in for missing ones (ReadMissingFilesFrom).
std::vector<std::string> FindFiles(std::string_view pattern);
void ChangeDirectory(std::string_view dosPath);
// Whether the current folder is kept for a group (set-group-ID and writable
// by the group), as a class directory is.
bool InAGroupsFolder();
// In such a folder the files the program creates from now on may be read
// and written by the group whatever the user's umask, so that the next
// student of the class can lock and save them too.
void ShareNewFilesInAGroupsFolder();
std::string CurrentDirectory();
std::optional<std::string> GetEnvironment(std::string_view name);
// The DOS error number for an errno value, and for a failure to open `path`
// (where a missing folder makes a missing file a path not found).
int DosErrorFromErrno(int error);
// The largest text file the program reads (texts, lessons, catalogues,
// layouts, pictures; other kinds name their own limits): far above any real
// one, far below what would harm the machine. See docs/data-formats.md.
inline constexpr size_t kTextFileLimit = size_t{4} << 20;

// A file as an error names it: the whole path, in the code page.
std::string ShownPath(const std::filesystem::path& path);
// Files are read only when they are regular files: a device or a FIFO
// (opened without waiting, O_NONBLOCK) or a folder open on fd is refused
// with error 75, the location naming `path`.
void RequireRegularFile(int fd, const std::filesystem::path& path);
// Reads an open file from its position to the end, and writes all of a
// text, going on after interrupted calls; failures raise their DOS number.
// A file of more than `limit` bytes is error 203 (err::kFileInvalid), the
// location naming `path`, without reading more than the limit.
std::string ReadAllBytes(int fd, size_t limit, const std::filesystem::path& path);
void WriteAllBytes(int fd, std::string_view bytes);
int DosErrorForPath(const std::filesystem::path& path, int error);
// Whether a drive ("A:") answers: its root can be listed.
bool DriveAnswers(std::string_view drive);

// The line rule of text files for text in memory: takes the line starting at
// `pos` (ended by CR LF, LF, a lone CR or the end of the text) and moves pos
// past its end. False when pos is at the end.
bool TakeLine(std::string_view text, size_t& pos, std::string& line);

// A text file read or written line by line. Lines end in CR LF when
// written; CR LF, LF or a lone CR end a line when read, and a last line
// without an end still counts. The file is closed by the destructor (which
// sends what is buffered if it can, but never throws).
class TextFile {
 public:
  enum class Mode { kInput, kOutput, kAppend };
  // An input file is read whole here, as ReadAllBytes reads it.
  TextFile(std::string_view dosName, Mode mode, size_t readLimit = kTextFileLimit);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // False at the end of the file.
  bool ReadLine(std::string& line);
  // The next line, where the file must have one: error 62 at the end.
  std::string NextLine();
  bool AtEnd();
  void WriteLine(std::string_view line);  // adds CR LF
  void Write(std::string_view bytes);
  // Flushes and closes; errors (a full disk) throw here, not in the destructor.
  void Close();
  int fd() const { return fd_.get(); }

 private:
  void Flush(int fd);
  OwnedFd fd_;
  std::string content_;  // an input file, read whole at the open
  size_t pos_ = 0;
  std::string pending_;  // written, not yet sent
};

// Reads a whole file at once (errors as above).
std::string ReadWholeFile(std::string_view dosName, size_t limit = kTextFileLimit);

}  // namespace tiklari
