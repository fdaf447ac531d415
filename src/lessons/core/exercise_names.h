// The numbered exercise files of the guided study and the table of their
// names, loaded once at start-up.
//
// Exercise N is the file "course" + N + ".dat" in the current directory.
// LoadExerciseNames numbers the files in the order found, so exercises are
// expected without gaps; a file that exists but has no "!N" line stops the
// loading with a read-past-end failure (62) under the location of its number.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

// "course7.dat" for exercise 7.
std::string ExerciseFileName(int number);

// Fills p.lessons.exerciseNames and exerciseCount for exercises
// 1 ... MAXKURSSIT=.
void LoadExerciseNames(Program& p);

}  // namespace tiklari
