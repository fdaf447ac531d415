// The program-wide values of the lessons and the guided study.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "state/startup_state.h"

namespace tiklari {

// The lines of a key revision: key groups, or words of the keys.
enum class RevisionLines { kKeyGroups, kWords };

struct LessonState {
  // ExerciseNames: the "!N" argument of each exercise file found at start-up;
  // slot N is exercise N (slot 0 unused), sized for MAXKURSSIT= entries.
  std::vector<std::string> exerciseNames;
  int exerciseCount = 0;  // ExerciseCount: the last exercise of the guided study

  // The lesson run and its drill.
  bool interrupted = false;     // Interrupted: the student left the drill with Esc
  int resumeLine = 0;           // ResumeLine: a continued run starts after this line (0 = at the top)
  bool freeRun = false;         // FreeRun: outside the guided study (no resume line, no "!G")
  bool singleExercise = false;  // SingleExercise: a freely chosen exercise (the free drill)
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
    RevisionLines kind = RevisionLines::kKeyGroups;
    std::vector<std::string> words;  // the words found, at most 30
  } revisionWords;
  // Drills RevisionKeys as the difficult-key screen offers it; installed at
  // start-up by the key revision, which is above that screen.
  std::function<void()> revisionDrill;
};

}  // namespace tiklari
