// The free choice of single exercises: the "KURSSI" list of courses and the
// "HARJOITUS" menu of one course's exercises.
//
// Exercises are grouped into courses by the number in the first two
// characters of their names ("01A", "1B": course 1; no number: course 1),
// in file order. Any course number a name can carry is listed, and a course
// offers up to kCourseMenuExercises exercises, each chosen by its digit; an
// exercise beyond that is only reached through the guided study. A chosen
// exercise runs on its own: it leaves the guided position and the resume
// line as they were, but its key statistics count.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "state/program.h"

namespace tiklari {

inline constexpr int kCourseMenuExercises = 9;

// Course number -> its exercise numbers in file order. Names shorter than
// two characters are lengthened with "A" in the name table itself.
using CourseTable = std::map<int, std::vector<int>>;
CourseTable BuildCourseTable(LessonState& lessons);

// Runs the course list and the exercise menus until Esc in the course list.
void ExerciseSelection(Program& p);

}  // namespace tiklari
