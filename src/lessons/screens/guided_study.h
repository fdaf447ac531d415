// The guided study: the numbered exercises one after another from the
// student's position, and the introduction lesson that opens it.
//
// Kurssi1 runs exercise CurrentExercise: a typing-test exercise ("!X") in
// the typing test's exercise mode, a lesson on its keyboard picture through
// Tulkki, or NumTulkki for a keypad picture. A completed or skipped
// exercise moves the study on and offers the next one; an interrupted one
// remembers its line and offers to continue it, to skip it or to stop. With
// SingleExercise -1 only that one exercise runs and nothing of the guided
// position is stored. The key statistics are saved after every run.
//
// A stored position beyond the exercise files present (a course made
// shorter since) starts the guided study over at exercise 1, with a notice.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

// The code of exercise N, the first three characters of its name; empty for
// a number without an exercise.
std::string ExerciseCode(const LessonState& lessons, int exercise);

void Kurssi1(Program& p);

// Runs "lesson0.dat" on the NAPPISKUVA= picture outside the guided study
// and then redraws the base screen. A missing picture is error 202.
void IntroductionLesson(Program& p);

}  // namespace tiklari
