/*
 * Lets the student pick a course, then one of its exercises, and runs that exercise on its own.
 * BuildCourseTable groups the exercise numbers by the course number that begins their names.
 * ChooseCourse returns a course and ChooseExercise an exercise number, and 0 from either one leads
 * back a level. After a run the same course's menu opens again, while SingleRun has already put
 * the guided position and the run flags back.
 */
#include "lessons/screens/exercise_selection.h"

#include <algorithm>

#include "lessons/core/study_log.h"
#include "lessons/screens/guided_study.h"
#include "platform/cp437_literal.h"
#include "state/scoped_value.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/scroll_list.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr ListArea kList{.top = 5, .left = 17, .bottom = 20, .right = 66};
constexpr int kListRows = kList.bottom - kList.top + 1;
constexpr size_t kEntryWidth = 60, kFooterWidth = 54;
const std::string kCourseWord = "Kurssi ";

// The first two characters of a name give the course, so "12B" belongs to course 12. Anything that
// does not read as a positive number goes to course 1; the result is never 0, which ChooseCourse
// keeps for Esc.
int CourseOf(const std::string& name) {
  long course = ReadNumber(name.substr(0, 2));
  return course > 0 ? static_cast<int>(course) : 1;
}

// The course's number in two characters, then the title of its first
// exercise (its name after the code).
std::string CourseEntry(int course, const std::string& firstName) {
  std::string number = std::to_string(course);
  // The number must fill two characters, because ChooseCourse reads it back from a fixed place in
  // the entry.
  if (number.size() < 2) number.insert(0, " ");
  // The search starts after the three-character code: "12A  Home row" gives the entry " Kurssi 12
  // Home row". A name with nothing after its code gives an empty title.
  size_t start = firstName.find_first_not_of(' ', 3);
  std::string title = start == std::string::npos ? std::string() : firstName.substr(start);
  std::string entry = kCourseWord + number + "   " + title;
  return " " + entry.substr(0, kEntryWidth);
}

// The course list; the chosen course, or 0 for Esc.
int ChooseCourse(Program& p, const CourseTable& courses) {
  PromptBar(p, "Valitse opiskeltava kurssi");
  WindowTexts text{};
  text[1] = "KURSSI";
  for (int slot = 2; slot < 2 + kListRows; ++slot) text[slot] = std::string(1, '\xff');
  std::string footer = "► Esc - Peruuta"_cp;
  text[19] = footer + std::string(kFooterWidth - footer.size(), ' ');
  OpenWindow(p, text, {.lines = 19});

  std::vector<std::string> lines;
  for (const auto& [course, exercises] : courses)
    lines.push_back(CourseEntry(course, p.lessons.exerciseNames[exercises.front()]));
  std::vector<int> styles(lines.size(), 1);
  int sel = -1;
  std::string command = "home";
  for (;;) {
    sel = ScrollList(p, kList, lines, styles, command);
    command = KeyName(p);
    if (command == "enter" || command == "esc") break;
  }
  CloseWindows(p);
  if (command == "esc" || sel < 0) return 0;
  // The leading blank and "Kurssi " take 8 characters, so the number is at positions 8 and 9. This
  // offset and the layout made by CourseEntry must change together.
  return static_cast<int>(ReadNumber(lines[sel].substr(1 + kCourseWord.size(), 2)));
}

// The exercise menu of one course; the chosen exercise number, or 0 for Esc.
int ChooseExercise(Program& p, const std::vector<int>& exercises) {
  WindowTexts& text = p.win.winText;
  ClearTexts(text);
  text[1] = "HARJOITUS";
  // With 5 exercises the entries take slots 3 to 7, slot 8 stays empty and the Esc line is slot 9,
  // which is also the window's line count.
  int shown = std::min(static_cast<int>(exercises.size()), kCourseMenuExercises);
  for (int f = 1; f <= shown; ++f)
    text[f + 2] = std::to_string(f) + "  Harjoitus " + p.lessons.exerciseNames[exercises[f - 1]].substr(0, 3);
  text[shown + 4] = "► Esc - Takaisin          "_cp;
  for (int k = 1; k <= 10; ++k) p.win.winHelp[k].clear();
  PromptBar(p, "Valitse opiskeltava harjoitus");
  std::string choice = SelectWin(p, text, {.lines = shown + 4});
  if (choice == "esc") return 0;
  // The menu counts from 1 within the course: if the course holds exercises 7, 8 and 9, choice 2
  // returns exercise 8.
  return exercises[static_cast<size_t>(ReadNumber(choice)) - 1];
}

// One exercise on its own, for the lifetime of the object: the guided
// position and the run flags are put back however the run ends, so that a
// failure inside it cannot move the student.
class SingleRun {
 public:
  SingleRun(Program& p, int exercise)
      : p_(p),
        position_(CurrentExercise(p), exercise),
        single_(p.lessons.singleExercise, true),
        freeRun_(p.lessons.freeRun, true) {}
  // The body runs before the members put their values back. The resume line is cleared, not
  // restored, so no place from this run is left in it.
  ~SingleRun() { p_.lessons.resumeLine = 0; }
  SingleRun(const SingleRun&) = delete;
  SingleRun& operator=(const SingleRun&) = delete;

 private:
  Program& p_;
  ScopedValue<int> position_;
  ScopedValue<bool> single_;
  ScopedValue<bool> freeRun_;
};

void RunSingleExercise(Program& p, int exercise) {
  {
    // The inner block ends the SingleRun before the base screen is drawn, so the drawing finds the
    // guided values restored.
    SingleRun run(p, exercise);
    Kurssi1(p);
  }
  DrawBaseScreen(p, p.win.shadowColour);
}

}  // namespace

CourseTable BuildCourseTable(LessonState& lessons) {
  CourseTable courses;
  // Slot 0 of the names is not used, so size - 1 is the last valid number. An empty table gives -1
  // and the loop does not run.
  int count = std::min(lessons.exerciseCount, static_cast<int>(lessons.exerciseNames.size()) - 1);
  for (int q = 1; q <= count; ++q) {
    std::string& name = lessons.exerciseNames[q];
    // The name is a reference, so the added letter also stays in the shared table: "3" becomes
    // "3A" there.
    if (name.size() < 2) name += "A";
    // A course gets its list together with its first exercise, so no list is empty and the front()
    // in ChooseCourse is valid. Numbers go in ascending, which makes front() the course's lowest
    // exercise.
    courses[CourseOf(name)].push_back(q);
  }
  return courses;
}

void ExerciseSelection(Program& p) {
  CourseTable courses = BuildCourseTable(p.lessons);
  if (courses.empty()) return;
  while (int course = ChooseCourse(p, courses)) {
    auto found = courses.find(course);
    if (found == courses.end()) continue;
    while (int exercise = ChooseExercise(p, found->second)) RunSingleExercise(p, exercise);
    CloseWindows(p);
  }
}

}  // namespace tiklari
