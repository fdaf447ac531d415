#include "lessons/core/study_log.h"

#include <algorithm>

#include "errors/core/shared_file.h"
#include "platform/dos_error.h"
#include "platform/signal_watch.h"
#include "text/finnish_case.h"
#include "text/number_text.h"
#include "users/core/user_register.h"

namespace tiklari {

void AddLearnedKeys(std::string& learned, std::string_view keys) {
  for (char key : FinnishLower(keys))
    if (learned.find(key) == std::string::npos) learned.insert(learned.begin(), key);
}

void StoreGuidedStudyStart(Program& p, IntroductionFrom from) {
  CurrentExercise(p) = 1;
  LokiUpdate(p, "kurssilla", from == IntroductionFrom::kStudyMenu ? "1" : SignedNumberText(1), 0);
}

bool StoreExerciseDone(Program& p) {
  bool wasLast = ++CurrentExercise(p) > p.lessons.exerciseCount;
  if (wasLast) {
    AllExercisesDone(p) = -1;
    LokiUpdate(p, "tunniste", SignedNumberText(-1), 0);
    CurrentExercise(p) = 1;
  }
  AddLearnedKeys(LearnedKeys(p), p.lessons.revisionKeys);
  LokiUpdate(p, "kurssilla", SignedNumberText(CurrentExercise(p)), 0);
  LokiUpdate(p, "kirjaimet", LearnedKeys(p), 0);
  p.lessons.resumeLine = StoredResumeLine(p) = 0;
  LokiUpdate(p, "rivilla", SignedNumberText(0), 0);
  return wasLast;
}

void StoreStartOver(Program& p) {
  CurrentExercise(p) = 1;
  p.lessons.resumeLine = StoredResumeLine(p) = 0;
  LokiUpdate(p, "kurssilla", SignedNumberText(1), 0);
  LokiUpdate(p, "rivilla", SignedNumberText(0), 0);
}

void StoreInterruptedLine(Program& p) {
  StoredResumeLine(p) = p.lessons.resumeLine;
  LokiUpdate(p, "rivilla", SignedNumberText(StoredResumeLine(p)), 0);
}

void SaveKeyStatistics(Program& p) { LokiUpdate(p, "", "", -1); }

void SaveKeyStatisticsOnTheWayOut(Program& p) {
  const KeyCounts& counts = p.user.keyCounts;
  const bool pressed = std::any_of(counts.begin(), counts.end(), [](KeyCount c) { return c.presses || c.misses; });
  if (p.user.name.empty() || !pressed) return;
  // The lock's wait and a second for the write itself.
  WorkOnTheWayOut work(static_cast<unsigned>(kLockWaitSeconds) + 2);
  try {
    CloseAllFiles(p);  // what the run had open goes unchanged
    SaveKeyStatistics(p);
  } catch (const DosError&) {
  }
}

}  // namespace tiklari
