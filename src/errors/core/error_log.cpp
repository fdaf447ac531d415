/*
 * Appends a line stamped with the local date and time to the error log.
 */
#include "errors/core/error_log.h"

#include <ctime>
#include <string>

#include "platform/dos_error.h"
#include "platform/dos_files.h"

namespace tiklari {

void NoteInErrorLog(std::string_view line) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%m-%d-%Y  %H:%M:%S  ", &local);
  // A DosError from the log itself is swallowed, so the caller goes on without the line.
  try {
    TextFile log(kErrorLogName, TextFile::Mode::kAppend);
    log.WriteLine(std::string(stamp) + std::string(line));
    log.Close();
  } catch (const DosError&) {
  }
}

}  // namespace tiklari
