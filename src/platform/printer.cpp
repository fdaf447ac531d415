/*
 * Sends output either to a text file or, for a printer port name, to the system's print spooler.
 * The constructor makes that choice once. Printer output gathers in memory and reaches the spooler
 * as a single job at Close, while file output is passed on with each Write.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"

extern char** environ;

namespace tiklari {

namespace {

// The first of `names` that the PATH holds as an executable file.
std::string FindOnPath(std::initializer_list<const char*> names) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  // Names form the outer loop, so an earlier name wins wherever it lies on the PATH: lp in the
  // last folder is taken before lpr in the first.
  for (const char* name : names) {
    std::string_view rest = path;
    while (!rest.empty()) {
      size_t end = rest.find(':');
      std::string folder(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
      std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
        return candidate.string();
    }
  }
  return {};
}

// The job goes through an unnamed temporary file, so the spooler reads it at
// its own pace and a spooler that quits early cannot break a pipe under us.
void RunSpooler(const std::string& spooler, std::string_view job) {
  std::FILE* data = std::tmpfile();
  if (!data) RaiseError(dos::kDeviceFault);
  // The child reads the descriptor, not our stdio buffer, and shares its file position; hence the
  // flush and the return to the start.
  bool written = std::fwrite(job.data(), 1, job.size(), data) == job.size() && std::fflush(data) == 0 &&
                 std::fseek(data, 0, SEEK_SET) == 0;
  // If no child is started, -1 remains, which does not count as a normal exit, so the check at the
  // end raises the error.
  int status = -1;
  if (written) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fileno(data), STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(spooler.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, spooler.c_str(), &actions, nullptr, argv, environ) == 0) {
      // A signal can interrupt the wait, which is then taken up again.
      while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }
    posix_spawn_file_actions_destroy(&actions);
  }
  std::fclose(data);
  if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) RaiseError(dos::kDeviceFault);
}

}  // namespace

// Case and one trailing colon are ignored: "lpt1:" is a port, "LPT0" and "LPT10" are not.
bool IsPrinterPort(std::string_view dosName) {
  std::string name = AsciiUpper(dosName);
  if (!name.empty() && name.back() == ':') name.pop_back();
  if (name == "PRN") return true;
  return name.size() == 4 && name.starts_with("LPT") && name[3] >= '1' && name[3] <= '9';
}

PrinterOutput::PrinterOutput(std::string_view dosName) {
  if (!IsPrinterPort(dosName)) {
    file_ = std::make_unique<TextFile>(dosName, TextFile::Mode::kOutput);
    return;
  }
  // Looked up now, so that a missing spooler is reported before anything is written.
  spooler_ = FindOnPath({"lp", "lpr"});
  if (spooler_.empty()) RaiseError(dos::kDeviceFault);
}

PrinterOutput::~PrinterOutput() = default;

void PrinterOutput::Write(std::string_view bytes) {
  if (file_)
    file_->Write(bytes);
  else
    job_ += bytes;
}

void PrinterOutput::WriteLine(std::string_view line) {
  Write(line);
  Write("\r\n");
}

void PrinterOutput::Close() {
  if (file_) {
    file_->Close();
    return;
  }
  // The job is taken out before it is sent, so a second Close does not print it again, even if the
  // first one threw.
  std::string job = std::move(job_);
  job_.clear();
  if (!job.empty()) RunSpooler(spooler_, job);
}

}  // namespace tiklari
