#include "lessons/core/exercise_names.h"

#include <algorithm>

#include "lessons/core/lesson_file.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/scrambling.h"
#include "text/number_text.h"

namespace tiklari {

namespace {

// The argument of the file's first "!N" line, taken from the line as stored
// or, in a scrambled file, unscrambled. Reading on past the end of the file
// is the failure of a file without one.
std::string FirstExerciseName(const std::string& fileName) {
  TextFile file(fileName, TextFile::Mode::kInput);
  bool scrambled = false;
  std::string line;
  for (int number = 1;; ++number) {
    if (!file.ReadLine(line)) throw DosError(dos::kInputPastEnd);
    if (IsCommand(line, 'N')) return EditedLineToCp437(CommandArgument(line));
    if (scrambled) {
      std::string plain = UnscrambleLine(line, LineRule::kLesson);
      if (IsCommand(plain, 'N')) return std::string(CommandArgument(plain));
    }
    if (number == 1) scrambled = IsScrambleMarker(line);
  }
}

}  // namespace

std::string ExerciseFileName(int number) { return "course" + std::to_string(number) + ".dat"; }

void LoadExerciseNames(Program& p) {
  LessonState& lessons = p.lessons;
  lessons.exerciseCount = 0;
  lessons.exerciseNames.assign(std::max(p.settings.maxCourses, 0) + 1, std::string());
  for (int n = 1; n <= p.settings.maxCourses; ++n) {
    p.At("course-tied #" + SignedNumberText(n));
    std::string fileName = ExerciseFileName(n);
    if (!FileExists(fileName)) continue;
    ++lessons.exerciseCount;
    lessons.exerciseNames[lessons.exerciseCount] = FirstExerciseName(fileName);
  }
}

}  // namespace tiklari
