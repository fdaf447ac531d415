// The study log: the learned-key order and what each moment of the guided
// study leaves in the student's register record.
#include "lessons/core/study_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_program.h"

namespace tiklari {
namespace {

// Keys are taken from left to right and a new one goes in front: jf with fjdk skips f and j, then
// d gives djf and k gives kdjf. Capitals are lowered before the search, so J finds j, and the code
// page 437 capitals 99 and 8E become 94 and 84.
TEST(AddLearnedKeys, NewestFirstWithoutDuplicates) {
  const struct {
    std::string learned, keys, expected;
  } cases[] = {
      {"", "fj", "jf"},
      {"jf", "fjdk", "kdjf"},
      {"kdjf", "ffkkl", "lkdjf"},
      {"asdf", "", "asdf"},
      // A capital is its small letter's key: the home row stays learned.
      {"lkdjf", "HJKL\x99\x8E", "\x84\x94hlkdjf"},
      {"", "A,a", ",a"},
  };
  for (const auto& c : cases) {
    // AddLearnedKeys changes its argument, so each case works on a copy.
    std::string learned = c.learned;
    AddLearnedKeys(learned, c.keys);
    EXPECT_EQ(learned, c.expected) << c.learned << " + " << c.keys;
  }
}

// A register with another student before ours, whose record must never change.
class StudyLog : public ::testing::Test {
 protected:
  StudyLog() {
    dir.Write("users.ORV", kOther + Record("EI TIETOA", "EI TIETOA", "EI TIETOA", "EI TIETOA"));
    p.user.name = "Matti";
    p.user.profile = UserProfile{0, "", 0, 0, 999, ""};
    // Exercise 3 is the last, which decides when the study counts as done.
    p.lessons.exerciseCount = 3;
  }

  // Builds our student's whole record from the four fields the tests change; the remaining lines
  // are fixed.
  static std::string Record(const std::string& tunniste, const std::string& kirjaimet,
                            const std::string& kurssilla, const std::string& rivilla) {
    return "Matti\r\n" + tunniste + "\r\n" + kirjaimet + "\r\n" + kurssilla + "\r\n" + rivilla +
           "\r\n1-\r\nEI TIETOA\r\nEI TIETOA\r\n";
  }
  // Reads the whole register, so each comparison also covers the other student's record.
  std::string Stored() const { return dir.Read("users.ORV"); }

  const std::string kOther =
      "Liisa\r\n 0\r\nasdf\r\n 4\r\n 7\r\n1-\r\n 2.5\r\nARKI1.EXM  3\r\n";
  testing::TempDir dir{true};
  testing::TestProgram t;
  Program& p = t.program;
};

TEST_F(StudyLog, IntroductionThenFirstExercise) {
  // The start writes only the exercise number. From this menu it is stored as a bare 1, while the
  // main menu stores it with a leading space.
  StoreGuidedStudyStart(p, IntroductionFrom::kStudyMenu);
  EXPECT_EQ(CurrentExercise(p), 1);
  EXPECT_EQ(Stored(), kOther + Record("EI TIETOA", "EI TIETOA", "1", "EI TIETOA"));

  p.lessons.revisionKeys = "fjdk";
  p.lessons.resumeLine = 9;
  // False, since exercises remain. The finish moves on to exercise 2, adds the revision keys
  // newest first and sets the line back to 0.
  EXPECT_FALSE(StoreExerciseDone(p));
  EXPECT_EQ(CurrentExercise(p), 2);
  EXPECT_EQ(LearnedKeys(p), "kdjf");
  EXPECT_EQ(p.lessons.resumeLine, 0);
  EXPECT_EQ(Stored(), kOther + Record("EI TIETOA", "kdjf", " 2", " 0"));
}

TEST_F(StudyLog, IntroductionFromTheMainMenuStoresTheNumberText) {
  StoreGuidedStudyStart(p, IntroductionFrom::kMainMenu);
  EXPECT_EQ(Stored(), kOther + Record("EI TIETOA", "EI TIETOA", " 1", "EI TIETOA"));
}

TEST_F(StudyLog, TheLastExerciseMarksTheStudyDoneAndStartsOver) {
  // These functions return references, so a test sets its starting point by assigning to them.
  CurrentExercise(p) = 3;
  StoredResumeLine(p) = 5;
  LearnedKeys(p) = "fj";
  p.lessons.revisionKeys = "fq";
  // After exercise 3 of 3 the number goes back to 1 and the first field becomes -1. Of the keys fq
  // only q is new, so fj becomes qfj.
  EXPECT_TRUE(StoreExerciseDone(p));
  EXPECT_EQ(CurrentExercise(p), 1);
  EXPECT_TRUE(AllExercisesDone(p));
  EXPECT_EQ(StoredResumeLine(p), 0);
  EXPECT_EQ(Stored(), kOther + Record("-1", "qfj", " 1", " 0"));
}

TEST_F(StudyLog, AnInterruptionStoresTheLineBeforeTheOneToContinue) {
  // Set in memory only: the interruption writes the line alone, and the exercise field of the
  // record stays as it was.
  CurrentExercise(p) = 3;
  p.lessons.resumeLine = 4;
  StoreInterruptedLine(p);
  EXPECT_EQ(StoredResumeLine(p), 4);
  EXPECT_EQ(Stored(), kOther + Record("EI TIETOA", "EI TIETOA", "EI TIETOA", " 4"));
}

TEST_F(StudyLog, StartingOverClearsPositionAndLine) {
  // Far past the last exercise, to show that starting over does not depend on the old position.
  CurrentExercise(p) = 40;
  StoredResumeLine(p) = p.lessons.resumeLine = 6;
  StoreStartOver(p);
  EXPECT_EQ(CurrentExercise(p), 1);
  EXPECT_EQ(p.lessons.resumeLine, 0);
  EXPECT_EQ(Stored(), kOther + Record("EI TIETOA", "EI TIETOA", " 1", " 0"));
}

TEST_F(StudyLog, WithoutAUserTheProgressStaysInMemory) {
  std::filesystem::remove(dir.path() / "users.ORV");
  // With no name and no register the store calls must neither raise an error nor create the file,
  // while the exercise and the learned keys still advance.
  p.user.name.clear();
  CurrentExercise(p) = 1;
  p.lessons.revisionKeys = "fj";
  StoreExerciseDone(p);
  p.lessons.resumeLine = 3;
  StoreInterruptedLine(p);
  EXPECT_EQ(CurrentExercise(p), 2);
  EXPECT_EQ(LearnedKeys(p), "jf");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "users.ORV"));
}

}  // namespace
}  // namespace tiklari
