// The one kind of failure in the program.
//
// Every failure, a system one (a file that is missing, a disk that is full, a
// screen position off the screen) or one the program detects itself, travels
// as a DosError carrying its DOS error number up to the step boundary, where
// the error window takes it. Numbers below 200 are system errors, 200 and
// above are the program's own (err::, below).
#pragma once

#include <stdexcept>
#include <string>

namespace tiklari {

class DosError : public std::runtime_error {
 public:
  explicit DosError(int number, std::string location = {})
      : std::runtime_error("error " + std::to_string(number)), number_(number), location_(std::move(location)) {}
  int number() const { return number_; }
  // Where the failure was, given where the code that found it knows more
  // than the current location does (a file the machine refused to read);
  // empty otherwise. The step boundary makes it the current location.
  const std::string& location() const { return location_; }

 private:
  int number_;
  std::string location_;
};

// Abandons the current step with the error `number`; the caller has set the
// current location first.
[[noreturn]] inline void RaiseError(int number) { throw DosError(number); }

// DOS error numbers used by the machine.
namespace dos {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kAccessDenied = 70;
inline constexpr int kDriveNotReady = 71;
inline constexpr int kMediaError = 72;
inline constexpr int kSharingUnavailable = 73;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace dos

// The program's own error numbers, the ones it raises for faults it finds
// itself. They start at 200, above every system number; the error window
// calls them "defined". The machine raises one of them too: a file larger
// than the limit of its kind is "File invalid", as a damaged data file is.
namespace err {
inline constexpr int kFirstOwnNumber = 200;
inline constexpr int kTooManyLines = 201;      // a typing text has more lines than it may hold
inline constexpr int kFileMissing = 202;       // a file the program needs is not there
inline constexpr int kFileInvalid = 203;       // a data file is damaged or full
inline constexpr int kCommandError = 205;      // a menu window text without items
inline constexpr int kWrongVersion = 210;      // a file or configuration of another version
inline constexpr int kSharedLockFailed = 212;  // a shared file stayed locked by another copy
inline constexpr int kShareNotLoaded = 213;    // network mode without file locking
}  // namespace err

}  // namespace tiklari
