/*
 * Changes the student's study values in memory and then writes the changed fields to the register
 * one at a time, numbers mostly through SignedNumberText.
 */
#include "lessons/core/study_log.h"

#include "text/finnish_case.h"
#include "text/number_text.h"
#include "users/core/user_register.h"

namespace tiklari {

// With "ab" learned, the keys "Ca" give "cab": c goes in front, and a is already there.
void AddLearnedKeys(std::string& learned, std::string_view keys) {
  for (char key : FinnishLower(keys))
    if (learned.find(key) == std::string::npos) learned.insert(learned.begin(), key);
}

void StoreGuidedStudyStart(Program& p, IntroductionFrom from) {
  CurrentExercise(p) = 1;
  LokiUpdate(p, "kurssilla", from == IntroductionFrom::kStudyMenu ? "1" : SignedNumberText(1));
}

bool StoreExerciseDone(Program& p) {
  // The increment comes first: with 12 exercises, finishing number 12 gives 13, past the count, so
  // the position goes back to 1 before it is stored below.
  bool wasLast = ++CurrentExercise(p) > p.lessons.exerciseCount;
  if (wasLast) {
    AllExercisesDone(p) = true;
    LokiUpdate(p, "tunniste", SignedNumberText(-1));
    CurrentExercise(p) = 1;
  }
  AddLearnedKeys(LearnedKeys(p), p.lessons.revisionKeys);
  LokiUpdate(p, "kurssilla", SignedNumberText(CurrentExercise(p)));
  LokiUpdate(p, "kirjaimet", LearnedKeys(p));
  p.lessons.resumeLine = StoredResumeLine(p) = 0;
  LokiUpdate(p, "rivilla", SignedNumberText(0));
  return wasLast;
}

void StoreStartOver(Program& p) {
  CurrentExercise(p) = 1;
  p.lessons.resumeLine = StoredResumeLine(p) = 0;
  LokiUpdate(p, "kurssilla", SignedNumberText(1));
  LokiUpdate(p, "rivilla", SignedNumberText(0));
}

void StoreInterruptedLine(Program& p) {
  StoredResumeLine(p) = p.lessons.resumeLine;
  LokiUpdate(p, "rivilla", SignedNumberText(StoredResumeLine(p)));
}

}  // namespace tiklari
