// The program's own error numbers, the ones it raises for faults it finds
// itself. They start at 200, above every system number (those are in dos::,
// platform/dos_error.h); the error window calls them "defined".
#pragma once

namespace tiklari::err {

inline constexpr int kFirstOwnNumber = 200;
inline constexpr int kTooManyLines = 201;      // a typing text has more lines than it may hold
inline constexpr int kFileMissing = 202;       // a file the program needs is not there
inline constexpr int kFileInvalid = 203;       // a data file is damaged or full
inline constexpr int kCommandError = 205;      // a menu window text without items
inline constexpr int kWrongVersion = 210;      // a file or configuration of another version
inline constexpr int kSharedLockFailed = 212;  // a shared file stayed locked by another copy
inline constexpr int kShareNotLoaded = 213;    // network mode without file locking

}  // namespace tiklari::err
