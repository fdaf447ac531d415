// The study menu, the guided study and the free choice of exercises on
// small fixture courses: the introduction, completed, interrupted, continued
// and skipped exercises, the end of the course, the course list and the
// exercise menus, and positions and courses that do not fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "errors/screens/error_handler.h"
#include "lessons/core/exercise_names.h"
#include "lessons/core/study_log.h"
#include "lessons/screens/exercise_selection.h"
#include "lessons/screens/guided_study.h"
#include "lessons/screens/study_menu.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "screens/lesson_screens.h"
#include "shell/screens/main_menu.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"
#include "users/core/results_history.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::ExpectScreen;
using testing::TestProgram;

// Writes small courses into a data directory, runs the study flows on a scripted machine and
// checks the screen, the position held in the program and the bytes of users.ORV. Keys are queued
// first; a flow that wants more than the script holds is cut off by ScriptEnded, and the window it
// waited in is then examined. Position, resume line and learned keys live in the program and carry
// over between runs within a test, so tests either go on from them or set them anew before the
// next run.
const RawKey kEnter = "\r", kEsc = "\x1b";

// An exercise of text lines for the keys f and j.
struct Lesson {
  std::string name;  // "!N" argument, code first
  std::string keys = "fj";
  // Typed without Enter between the lines, these make the eight keys "fjjfffjj" that the tests
  // send to complete an exercise.
  std::vector<std::string> lines = {"fj", "jf", "ff", "jj"};
};

// Two header lines come before the text, so text line n is content line n + 2; the stored resume
// lines depend on this. Name and keys are converted to CP437 but the text lines are written as
// given, so they should stay ASCII.
std::string LessonFile(const Lesson& lesson) {
  std::string bytes = "!K" + Utf8ToCp437(lesson.keys) + "\r\n!N" + Utf8ToCp437(lesson.name) + "\r\n";
  for (const std::string& line : lesson.lines) bytes += line + "\r\n";
  return bytes;
}

// Builds a user's entry as eight CRLF-ended lines in file order. It is compared byte for byte, so
// the space in a number such as " 2" counts. EI TIETOA fills a field where nothing has been stored
// yet.
std::string Record(const std::string& tunniste, const std::string& kirjaimet, const std::string& kurssilla,
                   const std::string& rivilla) {
  return "Matti\r\n" + tunniste + "\r\n" + kirjaimet + "\r\n" + kurssilla + "\r\n" + rivilla +
         "\r\n1-\r\nEI TIETOA\r\nEI TIETOA\r\n";
}

class GuidedStudyTest : public ::testing::Test {
 protected:
  GuidedStudyTest() {
    testing::LoadShippedLayouts(p);
    // Course files already in the directory are removed so that the exercises found are only the
    // ones a test writes.
    for (const std::string& name : FindFiles("course*.dat")) std::filesystem::remove(ResolvePath(name));
    p.settings.keyboardPicture = "NAPPIS.BSV";
    p.settings.ibmBios = false;
    // This is the introduction. Its single line is why tests type just "ff" to complete it.
    data.Write("lesson0.dat", LessonFile({"00 Johdanto", "asdf", {"ff"}}));
    data.Write("users.ORV", Record("EI TIETOA", "EI TIETOA", "EI TIETOA", "EI TIETOA"));
    data.Write("KeyIndex.ORV", std::string(279 * 2, '\0'));
    p.user.name = "Matti";
    p.user.number = 1;
    p.user.profile = UserProfile{0, "", 0, 0, 999, ""};
    DrawBaseScreen(p, p.win.shadowColour);
  }

  void Course(const std::vector<Lesson>& lessons) {
    // Files are numbered from 1, so lessons[0] becomes exercise 1, the same number CurrentExercise
    // holds.
    for (size_t i = 0; i < lessons.size(); ++i) data.Write(ExerciseFileName(static_cast<int>(i) + 1), LessonFile(lessons[i]));
    // The limit is set two above the number of files: with three lessons it is 5, and numbers 4
    // and 5 have no file. The end of the course therefore has to come from the files found, not
    // from the limit. Names are loaded last because loading depends on both.
    p.settings.maxCourses = static_cast<int>(lessons.size()) + 2;
    LoadExerciseNames(p);
  }
  // The three exercises share the default text, so the same eight keys complete any of them. Their
  // key lists differ, and that shows in the learned keys which exercises were passed.
  void ThreeExercises() { Course({{"01A Etusormet"}, {"01B Lisää", "dk"}, {"02A Toinen", "lö"}}); }

  // Runs the flow until it returns (true) or waits for a key the script lacks.
  bool Returns(void (*flow)(Program&)) {
    try {
      flow(p);
    } catch (const ScriptEnded&) {
      return false;
    }
    return true;
  }
  std::string Stored() const { return data.Read("users.ORV"); }
  bool Shows(std::string_view utf8) const { return m.ScreenContains(utf8); }

  DataDir data;
  TestProgram t;
  Program& p = t.program;
  ScriptedMachine& m = t.machine;
};

TEST_F(GuidedStudyTest, ANewStudentGetsTheIntroductionThenTheFirstExercise) {
  ThreeExercises();
  ASSERT_FALSE(Returns(StudyMenu));
  EXPECT_TRUE(Shows("1  Ohjattu opiskelu (alkaa)"));
  ExpectScreen(m, "study_menu_new_student");

  m.Press("1").WaitFor("HARJOITUS 00").Type("ff");
  ASSERT_FALSE(Returns(StudyMenu));
  EXPECT_TRUE(Shows("1  Ohjattu opiskelu (harjoitus 01A)"));
  EXPECT_EQ(CurrentExercise(p), 1);
  // The position is stored here as "1", while the introduction offered after the login stores "
  // 1". The byte comparison holds each path to its own form.
  EXPECT_EQ(Stored(), Record("EI TIETOA", "EI TIETOA", "1", "EI TIETOA"));

  m.Press("1").WaitFor("HARJOITUS 01A").Type("fjjfffjj");
  ASSERT_FALSE(Returns(StudyMenu));
  EXPECT_TRUE(Shows("HARJOITUSVALIKKO"));
  EXPECT_TRUE(Shows("Harjoitus suoritettu"));
  EXPECT_TRUE(Shows("1  Jatka harjoituksesta 01B"));
  // A completed exercise puts its keys in front of the learned ones, one at a time: f, then j,
  // gives "jf". The position moves to 2 and the resume line goes back to 0.
  EXPECT_EQ(Stored(), Record("EI TIETOA", "jf", " 2", " 0"));

  // Going on runs the next exercise; stopping returns to the study menu.
  m.Press("1").WaitFor("HARJOITUS 01B").Press(kEsc).WaitFor("Harjoitus keskeytetty").Press("3");
  ASSERT_FALSE(Returns(StudyMenu));
  EXPECT_TRUE(Shows("1  Ohjattu opiskelu (harjoitus 01B)"));
}

TEST_F(GuidedStudyTest, TheHelpLineOfTheHighlightedItem) {
  ThreeExercises();
  const RawKey down = Extended(scan::kDown);
  m.Press(down).Press(down).Press(down);
  ASSERT_FALSE(Returns(StudyMenu));
  // The arrow presses choose nothing; the help text follows the highlight while the menu is still
  // waiting.
  EXPECT_TRUE(m.Row(25).starts_with(" Ohjelma rakentaa erityisharjoituksia itse valitsemistasi näppäimistä")) << m.Row(25);
}

TEST_F(GuidedStudyTest, TheMainMenuOffersTheIntroductionOnceAfterTheLogin) {
  ThreeExercises();
  // No key is pressed to start the introduction: the first thing typed is its own text, and the
  // main menu has to follow by itself.
  m.WaitFor("HARJOITUS 00").Type("ff").WaitFor("PÄÄVALIKKO");
  EXPECT_FALSE(Returns(MainMenuFromLogin));
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(CurrentExercise(p), 1);
  EXPECT_EQ(Stored(), Record("EI TIETOA", "EI TIETOA", " 1", "EI TIETOA"));

  // Started already, or nobody logged in: the menu comes at once.
  EXPECT_FALSE(Returns(MainMenuFromLogin));
  EXPECT_TRUE(Shows("PÄÄVALIKKO"));
  // With the position back at 0 the introduction would be due again, so only the empty name can
  // keep it away.
  CurrentExercise(p) = 0;
  p.user.name.clear();
  EXPECT_FALSE(Returns(MainMenuFromLogin));
  EXPECT_TRUE(Shows("PÄÄVALIKKO"));
}

TEST_F(GuidedStudyTest, ATextExerciseRunsInTheTypingTest) {
  Course({{"01A Etusormet"}, {"01B Teksti", "", {}}, {"01C Kolmas"}});
  // Replaces the file Course wrote, keeping the same name so that the list already loaded still
  // fits. "!X" stands where "!K" was, so this exercise brings no keys to learn.
  data.Write("course2.dat", "!X\r\n!N01B Teksti\r\nkissa istuu\r\npuussa ja\r\nkoira haukkuu\r\n");
  CurrentExercise(p) = 2;
  // Broken off on the second line, continued there, then typed to the end.
  m.WaitFor("HARJOITUS 01B").Type("kissa istuu pu").Press(kEsc).WaitFor("Harjoitus keskeytetty");
  // A space is typed for each line end, the last one included. The break came after "pu" on the
  // second line, and going on starts from the beginning of that line, so "puussa" is typed in
  // full.
  m.Press("1").WaitFor("HARJOITUS 01B").Type("puussa ja koira haukkuu ").WaitFor("► Paina Enter jatkaaksesi");
  m.Press(kEnter).WaitFor("Harjoitus suoritettu");
  ASSERT_FALSE(Returns(Kurssi1));
  EXPECT_TRUE(m.scriptDone());
  EXPECT_TRUE(Shows("1  Jatka harjoituksesta 01C"));
  // The letters field is now empty instead of EI TIETOA: completing the exercise stores the
  // learned keys even when there are none.
  EXPECT_EQ(Stored(), Record("EI TIETOA", "", " 3", " 0")) << "no keys learned yet";
}

TEST_F(GuidedStudyTest, AnInterruptedExerciseGoesOnAtItsLine) {
  ThreeExercises();
  CurrentExercise(p) = 1;
  // "fj" and "jf" finish two lines, so Esc falls on the third. Four content lines lie before it,
  // two headers and two of text, which gives the stored 4.
  m.Type("fjjf").Press(kEsc).WaitFor("Harjoitus keskeytetty");
  ASSERT_FALSE(Returns(Kurssi1));
  // The third text line is content line 5 (after "!K" and "!N").
  EXPECT_EQ(StoredResumeLine(p), 4);
  // Breaking off writes the line alone; the position field keeps EI TIETOA although the program
  // stands at exercise 1.
  EXPECT_EQ(Stored(), Record("EI TIETOA", "EI TIETOA", "EI TIETOA", " 4"));
  EXPECT_EQ(p.user.keyCounts['f'].presses, 0) << "saved with the key statistics";
  ExpectScreen(m, "guided_interrupted_menu");

  // "1" continues on the restored picture with the third line.
  StoredResumeLine(p) = 0;
  // After "1" only "ffjj" is left to type. Had the exercise restarted from the top, these keys
  // would not complete it and the completion text would not appear.
  m.Type("fjjf").Press(kEsc).WaitFor("Harjoitus keskeytetty").Press("1").Type("ffjj");
  m.WaitFor("Harjoitus suoritettu");
  ASSERT_FALSE(Returns(Kurssi1));
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(Stored(), Record("EI TIETOA", "jf", " 2", " 0"));
}

TEST_F(GuidedStudyTest, AStoredLineIsWhereTheNextRunStarts) {
  ThreeExercises();
  CurrentExercise(p) = 1;
  StoredResumeLine(p) = 4;
  // The first key the drill waits for is the third line's "f".
  m.Type("j");
  ASSERT_FALSE(Returns(Kurssi1));
  // The miss counted below would fall on f from the top as well, since "fj" also starts with f.
  // The row showing "ff" is what proves the starting line.
  EXPECT_NE(m.Row(4).find("│ff "), std::string::npos) << m.Row(4);
  EXPECT_EQ(p.user.keyCounts['f'].misses, 1) << "the key shown counts the miss";
}

TEST_F(GuidedStudyTest, AnErrorInTheIntroductionLeavesTheStoredLineInForce) {
  ThreeExercises();
  CurrentExercise(p) = 1;
  StoredResumeLine(p) = 4;
  // The introduction fails inside its lesson (too long to load) and the
  // error window is answered with C, as the program's step guard does.
  data.Write("lesson0.dat", LessonFile({"00 Johdanto", "asdf", std::vector<std::string>(400, "ff")}));
  m.WaitFor("OHJELMAVIRHE").Press("c");
  // The lesson fails before it reads a key, so the "c" queued above is still there for the error
  // window. The number is caught here and handed to ErrorHandler by hand.
  int number = testing::DosErrorNumber([&] { IntroductionLesson(p); });
  ASSERT_NE(number, 0);
  ASSERT_EQ(ErrorHandler(p, number), ErrorOutcome::kContinue);

  // The guided exercise then starts at its stored line, and Esc there
  // stores that same line again: 4 only when the run began on content
  // line 5 (a run from the top would store 2, one that ignores the stored
  // line 0).
  m.WaitFor("HARJOITUS 01A").Press(kEsc).WaitFor("Harjoitus keskeytetty").Press("3");
  EXPECT_TRUE(Returns(Kurssi1));
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(StoredResumeLine(p), 4);
  EXPECT_EQ(Stored(), Record("EI TIETOA", "EI TIETOA", "EI TIETOA", " 4"));
}

TEST_F(GuidedStudyTest, SkippingMovesOnAndLearnsTheKeys) {
  ThreeExercises();
  CurrentExercise(p) = 1;
  // Only the first of four lines is typed before Esc. Choosing 2 still moves the position on and
  // adds the exercise's keys to the learned ones.
  m.Type("fj").Press(kEsc).WaitFor("Harjoitus keskeytetty").Press("2");
  ASSERT_FALSE(Returns(Kurssi1));
  EXPECT_TRUE(Shows("Harjoitus ohitettu"));
  EXPECT_TRUE(Shows("1  Jatka harjoituksesta 01B"));
  EXPECT_EQ(LearnedKeys(p), "jf");
  EXPECT_EQ(Stored(), Record("EI TIETOA", "jf", " 2", " 0"));
  ExpectScreen(m, "guided_skipped_menu");

  // The skip mark does not stay: the next completed exercise is "suoritettu".
  CurrentExercise(p) = 1;
  m.Press(kEsc).WaitFor("Harjoitus keskeytetty").Press("2").WaitFor("Harjoitus ohitettu").Press("1");
  m.WaitFor("HARJOITUS 01B").Type("fjjfffjj").WaitFor("Harjoitus suoritettu");
  ASSERT_FALSE(Returns(Kurssi1));
  EXPECT_TRUE(m.scriptDone());
  // Skipping 01A again adds nothing, because f and j are known already. Completing 01B puts d and
  // then k in front: "jf", "djf", "kdjf".
  EXPECT_EQ(LearnedKeys(p), "kdjf");
  EXPECT_EQ(Stored(), Record("EI TIETOA", "kdjf", " 3", " 0"));
}

// The history's line of a completed lesson exercise carries the drill's
// figures: 8 characters typed in 30 seconds, one of them missed at first.
TEST_F(GuidedStudyTest, ACompletedExerciseIsInTheHistoryWithItsFigures) {
  ThreeExercises();
  CurrentExercise(p) = 1;
  // The pause before the first key counts as exercise time and the typing adds nothing to it. The
  // "x" is a miss on the first f and is not one of the 8 characters.
  m.WaitFor("HARJOITUS 01A").Pause(30).Type("xfjjfffjj").WaitFor("Harjoitus suoritettu");
  ASSERT_FALSE(Returns(Kurssi1));
  const std::vector<ResultLine> lines = ReadResultLines(data.Read("tulokset.csv"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, "harjoitus");
  EXPECT_EQ(lines[0].name, "01A");
  EXPECT_EQ(lines[0].seconds, 30);
  EXPECT_EQ(lines[0].characters, 8);
  // 1 / 8 is 12.5 percent, stored rounded up to 13.
  EXPECT_EQ(lines[0].errorPercent, 13) << "1 of 8";
  EXPECT_EQ(lines[0].speed, 16) << "8 characters a half minute";
}

TEST_F(GuidedStudyTest, TheLastExerciseEndsTheCourse) {
  ThreeExercises();
  CurrentExercise(p) = 3;
  m.Type("fjjfffjj").WaitFor("ONNITTELUT");
  ASSERT_FALSE(Returns(Kurssi1));
  // Finishing the last exercise stores -1 in the first field as the mark that all are done, and
  // the position wraps to 1. The letters are l, then ö in front of it.
  EXPECT_EQ(Stored(), Record("-1", Utf8ToCp437("öl"), " 1", " 0"));
  ExpectScreen(m, "guided_congratulations");

  EXPECT_TRUE(AllExercisesDone(p));
  EXPECT_EQ(CurrentExercise(p), 1);

  CurrentExercise(p) = 3;
  m.Type("fjjfffjj").WaitFor("ONNITTELUT").Press(kEnter).WaitFor("Harjoitukset suoritettu!");
  // In this menu 2 leaves the study, whereas after an interrupted exercise 2 skips and 3 leaves.
  m.WaitFor("1  Jatka harjoituksesta 01A").Press("2");
  EXPECT_TRUE(Returns(Kurssi1));
  EXPECT_TRUE(m.scriptDone());
}

TEST_F(GuidedStudyTest, APositionBeyondTheExercisesStartsOver) {
  ThreeExercises();
  // The course has exercises 1 to 3, so one value lies above the range and one below it; both take
  // the same path.
  for (int stored : {9, -2}) {
    SCOPED_TRACE(stored);
    CurrentExercise(p) = stored;
    StoredResumeLine(p) = 3;
    ASSERT_FALSE(Returns(Kurssi1));
    EXPECT_TRUE(Shows("Harjoitusta " + std::to_string(stored) + " ei enää ole."));
    m.Press(kEnter).WaitFor("HARJOITUS 01A").Press(kEsc).WaitFor("Harjoitus keskeytetty").Press("3");
    EXPECT_TRUE(Returns(Kurssi1));
    EXPECT_EQ(CurrentExercise(p), 1);
    EXPECT_EQ(Stored(), Record("EI TIETOA", "EI TIETOA", " 1", " 2"));
  }
}

TEST_F(GuidedStudyTest, AMissingPictureIsReportedAndTheStudyReturns) {
  // Written by hand because LessonFile has no "!F" line for a picture, so the limit and the names
  // are set here too.
  data.Write("course1.dat", "!FPUUTTUU.BSV\r\n!K\r\n!N01A Kuva\r\nfj\r\n");
  p.settings.maxCourses = 1;
  LoadExerciseNames(p);
  CurrentExercise(p) = 1;
  ASSERT_FALSE(Returns(Kurssi1));
  EXPECT_EQ(m.Row(25).substr(0, 36), "   FILE 'PUUTTUU.BSV' NOT FOUND. PRE");
  m.Press(kEnter);
  EXPECT_TRUE(Returns(Kurssi1));
}

TEST_F(GuidedStudyTest, AFreelyChosenExerciseLeavesThePositionAlone) {
  ThreeExercises();
  CurrentExercise(p) = 3;
  StoredResumeLine(p) = 1;
  m.WaitFor("Kurssi  1").Press(kEnter).WaitFor("HARJOITUS").Press("2");
  m.WaitFor("HARJOITUS 01B").Type("fjjfffjj");
  ASSERT_FALSE(Returns(ExerciseSelection));
  EXPECT_TRUE(Shows("Läpäisit"));
  EXPECT_TRUE(Shows("harjoituksen."));

  EXPECT_EQ(CurrentExercise(p), 3);
  // Finishing 01B in the guided study would also give position 3, so the resume line is the
  // telling value: a guided finish would have set it to 0.
  EXPECT_EQ(StoredResumeLine(p), 1);
  EXPECT_FALSE(p.lessons.singleExercise);
  EXPECT_FALSE(p.lessons.freeRun);

  // After the dialog the exercise menu comes back; one broken off returns
  // to it at once; Esc twice leaves the choice.
  m.Press(kEnter).WaitFor("HARJOITUS").Press("2").WaitFor("HARJOITUS 01B").Type("fjjfffjj");
  m.WaitFor("Läpäisit").Press(kEnter).WaitFor("2  Harjoitus 01B").Press("1").WaitFor("HARJOITUS 01A");
  m.Press(kEsc).WaitFor("2  Harjoitus 01B").Press(kEsc).WaitFor("Valitse opiskeltava kurssi").Press(kEsc);
  EXPECT_TRUE(Returns(ExerciseSelection));
  EXPECT_EQ(CurrentExercise(p), 3);
  EXPECT_EQ(Stored(), Record("EI TIETOA", "EI TIETOA", "EI TIETOA", "EI TIETOA"));
}

TEST_F(GuidedStudyTest, AFailureInAFreeExerciseKeepsThePosition) {
  ThreeExercises();
  // Overwritten after the names are loaded, so the menu still offers item 2 and the failure comes
  // only when that exercise is run.
  data.Write("course2.dat", LessonFile({"01B Liian pitkä", "dk", std::vector<std::string>(400, "dk")}));
  CurrentExercise(p) = 3;
  m.Press(kEnter).WaitFor("HARJOITUS").Press("2");
  // The error has to reach the caller, with the position back at 3 and the flag cleared on the way
  // out.
  EXPECT_THROW(ExerciseSelection(p), DosError);
  EXPECT_EQ(CurrentExercise(p), 3);
  EXPECT_FALSE(p.lessons.singleExercise);
}

TEST_F(GuidedStudyTest, CoursesAndTheirExercises) {
  Course({{"1A Yksi"}, {"1B Kaksi"}, {"2A Toinen"}, {"1D Kolme"}, {"01X Neljä"}, {"X"}, {"55A Kaukana"}});
  CourseTable courses = BuildCourseTable(p.lessons);
  // Exercises are grouped by the number in their code, not by file order: 1D is file 4 but belongs
  // to course 1, "01" counts as 1, and X, which has no number, lands there too.
  EXPECT_EQ(courses, (CourseTable{{1, {1, 2, 4, 5, 6}}, {2, {3}}, {55, {7}}}));
  EXPECT_EQ(p.lessons.exerciseNames[6], "XA");

  m.WaitFor("Kurssi 55").PressExtended(scan::kEnd);
  ASSERT_FALSE(Returns(ExerciseSelection));
  EXPECT_TRUE(Shows(" Kurssi  1   Yksi"));
  EXPECT_TRUE(Shows(" Kurssi  2   Toinen"));
  EXPECT_TRUE(Shows(" Kurssi 55   Kaukana"));
  m.PressExtended(scan::kEnd).Press(kEnter).WaitFor("1  Harjoitus 55A").Press(kEsc).WaitFor("Kurssi 55");
  // After Esc the list starts at its first course again, so this Enter opens course 1 and not 55,
  // as the items below show.
  m.Press(kEnter);
  ASSERT_FALSE(Returns(ExerciseSelection));
  for (const char* item : {"1  Harjoitus 1A ", "2  Harjoitus 1B ", "3  Harjoitus 1D ", "4  Harjoitus 01X",
                           "5  Harjoitus XA "})
    EXPECT_TRUE(Shows(item)) << item;
}

TEST_F(GuidedStudyTest, ACourseOfNineOffersThemAll) {
  std::vector<Lesson> lessons;
  // A to J make ten exercises in course 3, one more than the digits 1 to 9 can choose.
  for (char c = 'A'; c <= 'J'; ++c) lessons.push_back({std::string("03") + c + " Osa"});
  Course(lessons);
  m.Press(kEnter);
  ASSERT_FALSE(Returns(ExerciseSelection));
  EXPECT_TRUE(Shows("9  Harjoitus 03I"));
  EXPECT_FALSE(Shows("03J")) << "a tenth exercise is only in the guided study";
  ExpectScreen(m, "exercise_menu_nine");

  m.Press(kEnter).WaitFor("9  Harjoitus 03I").Press("9").WaitFor("HARJOITUS 03I").Press(kEsc).WaitFor("9  Harjoitus 03I").Press(kEsc).Press(kEsc);
  EXPECT_TRUE(Returns(ExerciseSelection));
}

TEST_F(GuidedStudyTest, ThirtyCoursesScroll) {
  std::vector<Lesson> lessons;
  for (int course = 1; course <= 30; ++course)
    lessons.push_back({(course < 10 ? "0" : "") + std::to_string(course) + "A Kurssin " + std::to_string(course) + " alku"});
  Course(lessons);
  ASSERT_FALSE(Returns(ExerciseSelection));
  // Sixteen courses fit in the window at once, so course 17 is the first one hidden.
  EXPECT_TRUE(Shows("Kurssi 16   Kurssin 16 alku"));
  EXPECT_FALSE(Shows("Kurssi 17"));
  ExpectScreen(m, "course_list_top", true);

  m.PressExtended(scan::kPgDn).PressExtended(scan::kPgDn);
  ASSERT_FALSE(Returns(ExerciseSelection));
  EXPECT_TRUE(Shows("Kurssi 30   Kurssin 30 alku"));
  EXPECT_FALSE(Shows("Kurssi  1 "));
  ExpectScreen(m, "course_list_end", true);

  // End moves to course 30 and Enter opens its exercises. The first Esc closes that menu and the
  // second leaves the course list.
  m.PressExtended(scan::kEnd).Press(kEnter).WaitFor("1  Harjoitus 30A").Press(kEsc).Press(kEsc);
  EXPECT_TRUE(Returns(ExerciseSelection));
}

}  // namespace
}  // namespace tiklari
