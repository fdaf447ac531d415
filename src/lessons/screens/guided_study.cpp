/*
 * Runs the student's exercises one after another from Kurssi1. Each pass of its loop probes the
 * current exercise, puts up the picture a lesson needs, runs it through RunExercise and acts on
 * the Outcome: record it, move the stored position on, repeat it or leave. The steps share
 * p.lessons: interrupted tells how a run ended, resumeLine where to continue, drillTyped and
 * drillMissed the figures for the results history. A result has to be recorded before the position
 * moves, since its name comes from the current position. IntroductionLesson runs one fixed lesson
 * outside this loop.
 */
#include "lessons/screens/guided_study.h"

#include <cmath>
#include <string>

#include "lessons/core/exercise_names.h"
#include "lessons/core/study_log.h"
#include "lessons/screens/keyboard_picture.h"
#include "lessons/screens/kurssi_check.h"
#include "lessons/screens/lesson_interpreter.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "state/scoped_value.h"
#include "text/colour.h"
#include "text/finnish_case.h"
#include "text/number_text.h"
#include "typingtest/screens/typing_test.h"
#include "ui/core/screen_image.h"
#include "ui/screens/dialog.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"
#include "users/core/results_history.h"
#include "users/core/user_register.h"

namespace tiklari {

namespace {

// The study's menus: centred, style 2, a magenta title.
WindowSpec ExerciseMenu(int lines) { return {.lines = lines, .titleBg = kMagenta, .style = 2}; }

void ShowPicture(Program& p, const std::string& picture) {
  LoadScreenImage(p, picture, 0);
  PromptBar(p, "");
}

// Fills the window texts from index 1, so n ends up as both the last index used and the number of
// lines.
void ShowDialog(Program& p, std::initializer_list<std::string> lines) {
  WindowTexts text{};
  int n = 0;
  for (const std::string& line : lines) text[++n] = line;
  Dialog(p, text, n);
}

// The exercise about to run: its file and what KurssiCheck found in it.
struct Exercise {
  std::string file;
  std::string picture;  // the keyboard picture, or "<koe>"
  bool typingTest() const { return picture == kTypingTestExercise; }
};

Exercise ProbeExercise(Program& p) {
  p.At("Continue kurssi");
  Exercise exercise{ExerciseFileName(CurrentExercise(p)), ""};
  // KurssiCheck takes the exercise's file name in picture and leaves its finding in the same
  // string, so file has to keep the name separately.
  exercise.picture = exercise.file;
  KurssiCheck(p, exercise.picture);
  return exercise;
}

// The name is upper-cased first, so case does not matter: "numerot.scr" becomes "NUMEROT.SCR",
// contains "NUMERO" and sends the lesson to NumTulkki.
bool IsKeypadPicture(const std::string& picture) {
  std::string upper = FinnishUpper(picture);
  return upper.find("NUMERO") != std::string::npos || upper.find("NUMBER") != std::string::npos;
}

// Runs a lesson exercise through the interpreter of its picture.
void RunLesson(Program& p, const Exercise& exercise, LessonStart start) {
  std::string file = exercise.file;
  if (IsKeypadPicture(exercise.picture))
    NumTulkki(p, file, start);
  else
    Tulkki(p, file, start);
  SaveKeyStatistics(p);
}

void RunTypingTestExercise(Program& p, const Exercise& exercise) {
  LessonState& ls = p.lessons;
  // Cleared first because RunExercise reads this flag after the run, for a typing test just as for
  // a lesson.
  ls.interrupted = false;
  TypingTest(p, exercise.file, kExerciseDuration, ls.interrupted, ls.resumeLine);
  SaveKeyStatistics(p);
}

// A stored position past the exercises present starts the study over.
void StartOverIfGone(Program& p) {
  int count = p.lessons.exerciseCount;
  int current = CurrentExercise(p);
  // With no exercises at all there is nothing to start over at, so the position is left alone.
  // With 20 exercises, position 20 passes and 21 or 0 gets the notice.
  if (count < 1 || (current >= 1 && current <= count)) return;
  ShowDialog(p, {"OHJATTU OPISKELU", " ", "Harjoitusta " + std::to_string(current) + " ei enää ole."_cp,
                 "Opiskelu alkaa alusta, harjoituksesta " + ExerciseCode(p.lessons, 1) + "."});
  StoreStartOver(p);
}

// The menu after an interrupted guided exercise: "1", "2", "3" or "esc".
std::string InterruptedMenu(Program& p) {
  WindowTexts text{};
  text[1] = "HARJOITUSVALIKKO";
  text[2] = "Harjoitus keskeytetty";
  text[4] = "1  Jatka tätä harjoitusta"_cp;
  text[5] = "2  Ohita tämä harjoitus"_cp;
  text[6] = "3  Keskeytä opiskelu"_cp;
  p.win.winHelp[1] = "Jatka keskeytetyn harjoituksen opiskelua";
  p.win.winHelp[2] = "Ohita tämä harjoitus ja siirry seuraavaan"_cp;
  p.win.winHelp[3] = "Keskeytä opiskelu tältä erää ja siirry edelliseen valikkoon"_cp;
  p.video.CopyPage(0, 3);
  std::string choice = SelectWin(p, text, ExerciseMenu(6));
  CloseWindows(p);
  return choice;
}

// The menu after a completed or skipped guided exercise: "1", "2" or "esc".
std::string NextExerciseMenu(Program& p, const std::string& status) {
  WindowTexts text{};
  text[1] = "HARJOITUSVALIKKO";
  text[2] = status;
  text[4] = "1  Jatka harjoituksesta " + ExerciseCode(p.lessons, CurrentExercise(p));
  text[5] = "2  Keskeytä opiskelu"_cp;
  p.win.winHelp[1] = "Jatka opiskeluasi seuraavasta harjoituksesta";
  p.win.winHelp[2] = "Keskeytä opiskelu ja palaa edelliseen valikkoon"_cp;
  return SelectWin(p, text, ExerciseMenu(5));
}

void Congratulate(Program& p) {
  ShowDialog(p, {"ONNITTELUT! Sinä olet"_cp, "nyt läpäissyt kaikki harjoitukset!"_cp, " ",
                 "  Toivomme, että nautit kymmensormi-"_cp, "  järjestelmän opiskelusta kanssamme!"_cp, " ",
                 " Tiklari tiimi"});
}

// kSkipped moves the study on as kCompleted does, but records no result. kAgain sends Kurssi1
// round its loop with the same exercise, and kStopped makes it return.
enum class Outcome { kCompleted, kSkipped, kAgain, kStopped };

// Runs the exercise, and runs it on while the student continues it after
// an interruption.
Outcome RunExercise(Program& p, const Exercise& exercise) {
  LessonState& ls = p.lessons;
  LessonStart start = LessonStart::kTop;
  for (;;) {
    if (exercise.typingTest())
      RunTypingTestExercise(p, exercise);
    else
      RunLesson(p, exercise, start);
    if (!ls.interrupted) return Outcome::kCompleted;
    ls.interrupted = false;
    // A single exercise leaves before StoreInterruptedLine and the menu, which belong to the
    // guided position.
    if (ls.singleExercise) {
      ls.resumeLine = 0;
      return Outcome::kStopped;
    }
    // Stored before the menu is shown, so the line is kept even when the student stops there; the
    // resumeLine cleared below is the working copy, which Kurssi1 loads again from the stored one.
    StoreInterruptedLine(p);
    std::string choice = InterruptedMenu(p);
    if (choice == "2") return Outcome::kSkipped;
    if (choice != "1") {
      DrawBaseScreen(p, p.win.shadowColour);
      ls.resumeLine = 0;
      return Outcome::kStopped;
    }
    // A typing test has no line to continue from and is begun anew by Kurssi1, with fresh time and
    // counters. A lesson stays in this loop and goes on from resumeLine.
    if (exercise.typingTest()) return Outcome::kAgain;
    start = LessonStart::kResumeLine;
  }
}

// A completed lesson exercise in the results history (a text exercise
// records its own line with its figures).
void RecordExercise(Program& p, double started) {
  // With 150 characters typed, 6 of them missed, in 45 seconds, the error percent is 100 * 6 / 150
  // = 4 and the speed 60 * 150 / 45 = 200 characters a minute. The two conditions below keep a run
  // with nothing typed or no time passed from dividing by zero.
  ResultLine line;
  line.kind = "harjoitus";
  line.name = Cp437ToUtf8(ExerciseCode(p.lessons, CurrentExercise(p)));
  const double seconds = p.machine.TimeOfDay() - started;
  line.seconds = std::lround(seconds);
  const auto typed = static_cast<double>(p.lessons.drillTyped);
  line.characters = p.lessons.drillTyped;
  if (typed > 0) line.errorPercent = std::lround(100.0 * static_cast<double>(p.lessons.drillMissed) / typed);
  // From the time as measured: an exercise typed in under half a second
  // still has a speed.
  if (seconds > 0) line.speed = std::lround(60.0 * typed / seconds);
  AppendResult(p, line);
}

// After a guided exercise is completed or skipped: true to go on with the
// next one.
bool MoveOn(Program& p, Outcome outcome) {
  std::string status = outcome == Outcome::kSkipped ? "Harjoitus ohitettu" : "Harjoitus suoritettu";
  // StoreExerciseDone advances the position, so the menu below already names the next exercise;
  // true means the last one is done.
  if (StoreExerciseDone(p)) {
    Congratulate(p);
    status = "Harjoitukset suoritettu!";
  }
  // NextExerciseMenu leaves its window open: going on closes it here, while stopping redraws the
  // base screen instead.
  if (NextExerciseMenu(p, status) == "1") {
    CloseWindows(p);
    return true;
  }
  DrawBaseScreen(p, p.win.shadowColour);
  return false;
}

}  // namespace

std::string ExerciseCode(const LessonState& lessons, int exercise) {
  // The table is used from index 1, so a table of 21 entries holds exercises 1 to 20. Checking
  // first keeps a stale number from reading outside it.
  if (exercise < 1 || exercise >= static_cast<int>(lessons.exerciseNames.size())) return std::string();
  return lessons.exerciseNames[exercise].substr(0, 3);
}

void Kurssi1(Program& p) {
  LessonState& ls = p.lessons;
  p.At("Kurssi1 sub, bios");
  ls.resumeLine = ls.freeRun ? 0 : StoredResumeLine(p);
  if (p.settings.ibmBios) CapsLockOff(p);
  // A single exercise must not change the guided position, so that position is not checked either.
  if (!ls.singleExercise) StartOverIfGone(p);
  for (;;) {
    Exercise exercise = ProbeExercise(p);
    // A typing-test exercise carries a marker instead of a picture name, so looking for a file
    // would fail.
    if (!exercise.typingTest()) {
      if (!FileExists(exercise.picture)) {
        ReportMissingPicture(p, exercise.picture);
        return;
      }
      ShowPicture(p, exercise.picture);
    }
    const double started = p.machine.TimeOfDay();
    // Set once for each pass, outside RunExercise, so this loop does not restart the clock or the
    // counters when a lesson is continued after an interruption.
    ls.drillTyped = ls.drillMissed = 0;
    Outcome outcome = RunExercise(p, exercise);
    // Has to come before MoveOn, after which CurrentExercise would name the following exercise.
    // Typing tests are left out because they write their own line.
    if (outcome == Outcome::kCompleted && !exercise.typingTest()) RecordExercise(p, started);
    if (outcome == Outcome::kAgain) continue;
    if (outcome == Outcome::kStopped) return;
    if (ls.singleExercise) {
      if (!exercise.typingTest()) {
        PromptBar(p, "");
        ShowDialog(p, {"Läpäisit  "_cp, "     harjoituksen."});
      }
      return;
    }
    if (!MoveOn(p, outcome)) return;
  }
}

void IntroductionLesson(Program& p) {
  const std::string& picture = p.settings.keyboardPicture;
  if (!FileExists(picture)) {
    p.At(picture);
    RaiseError(err::kFileMissing);
  }
  LoadScreenImage(p, picture, 0);
  PromptBar(p, "");
  StatusLine(p, 1, kWhite, kBlue, "", StatusMark::kPlain);
  {
    // The flag goes back to its earlier value at the closing brace, before the base screen is
    // drawn and also if the lesson is left by an exception.
    ScopedValue freeRun(p.lessons.freeRun, true);
    std::string lesson = "lesson0.dat";
    Tulkki(p, lesson, LessonStart::kTop);
  }
  DrawBaseScreen(p, p.win.shadowColour);
}

}  // namespace tiklari
