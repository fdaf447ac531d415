// The probe run before every exercise of the guided study: is the exercise
// file a typing test or a lesson, and which keyboard picture does it use.
#pragma once

#include <string>
#include <string_view>

#include "state/program.h"

namespace tiklari {

// The result KurssiCheck gives a typing-test exercise.
inline constexpr std::string_view kTypingTestExercise = "<koe>";

// Replaces f, the name of an exercise file, with "<koe>" when the file is a
// typing test ("!X"), else with its keyboard picture: the argument of its
// "!F" line or, without one among its first 20 content lines, NAPPISKUVA=.
// A missing file is reported on row 25 after a beep, the student presses a
// key, and f stays as it was.
void KurssiCheck(Program& p, std::string& f);

}  // namespace tiklari
