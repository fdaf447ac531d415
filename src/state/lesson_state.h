// The program-wide values of the lessons and the guided study.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "state/startup_state.h"

namespace tiklari {

struct LessonState {
  // ExerciseNames: the "!N" argument of each exercise file found at start-up;
  // slot N is exercise N (slot 0 unused), sized for MAXKURSSIT= entries.
  std::vector<std::string> exerciseNames;
  int exerciseCount = 0;  // ExerciseCount: the last exercise of the guided study

  // The lesson run and its drill. Flags are -1 for true and 0 for false.
  int interrupted = 0;      // Interrupted: -1 when the student left the drill with Esc
  int resumeLine = 0;       // ResumeLine: a continued run starts after this line (0 = at the top)
  int freeRun = 0;          // FreeRun: -1 outside the guided study (no resume line, no "!G")
  int singleExercise = 0;   // SingleExercise: -1 for a freely chosen exercise (drill mode 2)
  std::string revisionKeys;  // RevisionKeys: the keys practised now, drawn brighter
  std::string exerciseName;  // ExerciseName: the "!N" argument of the lesson running
  // What the drill counted in the exercise running, for the results
  // history: the characters typed (spaces too) and those missed at first.
  long drillTyped = 0;
  long drillMissed = 0;

  // The key revision.
  LayoutTable revisionLayout;  // its own copy of the KEYFILE= layout, read before each revision
  // The words of the last word exercise, kept between calls: fetched again
  // only when the keys or the mode change.
  struct RevisionWords {
    std::string keys;
    int mode = 0;
    std::vector<std::string> words;  // the words found, at most 30
  } revisionWords;
  // Drills RevisionKeys as the difficult-key screen offers it; installed at
  // start-up by the key revision, which is above that screen.
  std::function<void()> revisionDrill;
};

}  // namespace tiklari
