// The program-wide values of the lessons and the guided study.
#pragma once

#include <string>
#include <vector>

namespace tiklari {

struct LessonState {
  // ExerciseNames: the "!N" argument of each exercise file found at start-up;
  // slot N is exercise N (slot 0 unused), sized for MAXKURSSIT= entries.
  std::vector<std::string> exerciseNames;
  int exerciseCount = 0;  // ExerciseCount: the last exercise of the guided study
};

}  // namespace tiklari
