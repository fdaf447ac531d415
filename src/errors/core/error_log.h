// The error log, "kverror.txt" in the current directory: the error window's
// reports (errors/screens/error_handler.h) and the notes of failures that
// the program gets over without stopping the student.
#pragma once

#include <string_view>

namespace tiklari {

inline constexpr const char* kErrorLogName = "kverror.txt";

// Appends one line, after the date and time, to the error log. A log that
// cannot be written is passed over: a note never stops the program.
void NoteInErrorLog(std::string_view line);

}  // namespace tiklari
