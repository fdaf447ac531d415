/*
 * Checks the result history from a single line of text up to the file that is added to after each
 * result. The first tests format and parse lines in memory, including damaged ones. The rest call
 * AppendResult on a test program and read tulokset.csv back from a temporary folder. They cover
 * the header, the student's name and hard keys taken from the program, the cap for each student,
 * and lines held in memory while the file cannot be written.
 */
#include "users/core/results_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/dos_error.h"
#include "platform/file_lock.h"

#include "support/test_program.h"

namespace tiklari {
namespace {

// Score, level and hardest keys are left at their defaults, which are written as the three empty
// fields at the end of the line.
ResultLine TestLine(const std::string& student, long speed) {
  ResultLine r;
  r.time = "2026-12-24T09:15:00";
  r.student = student;
  r.kind = "koe";
  r.name = "ARKI1.EXM";
  r.seconds = 60;
  r.characters = 180;
  r.speed = speed;
  r.efficiency = 96;
  r.errorPercent = 2;
  return r;
}

// The game line puts semicolons and quotes into the name and the keys, where they must not be
// taken for field borders.
TEST(ResultsHistory, LinesReadBackAsWritten) {
  ResultLine game = TestLine("Mäki-Pekka Öhman", -1);
  game.kind = "peli";
  game.name = "Ruvurozo; \"taso\" 3";
  game.score = 1200;
  game.level = 3;
  game.hardest = {{'k', 23.4f}, {';', 12.0f}, {'"', 10.5f}};
  for (const ResultLine& r : {TestLine("Aino Aalto", 210), game}) {
    SCOPED_TRACE(r.name);
    const std::string text = FormatResultLine(r);
    // Twelve fields need eleven separators. The game's text has 13 semicolons; one belongs to its
    // name and one is a hard key, which leaves 11.
    EXPECT_EQ(std::count(text.begin(), text.end(), ';') - std::count(r.name.begin(), r.name.end(), ';') -
                  std::count_if(r.hardest.begin(), r.hardest.end(), [](auto k) { return k.key == ';'; }),
              11)
        << text;
    EXPECT_EQ(ParseResultLine(text), r) << text;
  }
  EXPECT_EQ(FormatResultLine(TestLine("Aino Aalto", 210)), "2026-12-24T09:15:00;Aino Aalto;koe;ARKI1.EXM;60;180;210;96;2;;;");
}

// One decimal is kept: 45.25 is exact in binary and the tie goes to the even digit, giving 45.2.
// The reader takes either mark, so lines with a comma keep their figures.
TEST(ResultsHistory, DifficultiesAreWrittenWithAPointAndReadWithAComma) {
  ResultLine r = TestLine("Aino Aalto", 210);
  r.hardest = {{'k', 90.7f}, {'d', 45.25f}, {'j', 9.0f}};
  EXPECT_EQ(FormatResultLine(r), "2026-12-24T09:15:00;Aino Aalto;koe;ARKI1.EXM;60;180;210;96;2;;;k90.7 d45.2 j9.0");
  // As a copy running in a Finnish locale once wrote them.
  std::optional<ResultLine> old = ParseResultLine("2026-12-24T09:15:00;Aino Aalto;koe;ARKI1.EXM;60;180;210;96;2;;;k90,7 d45,3");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->hardest, (std::vector<DifficultKey>{{'k', 90.7f}, {'d', 45.3f}}));
}

TEST(ResultsHistory, DamagedLinesAreSkippedAndNamed) {
  const std::string good = FormatResultLine(TestLine("Aino Aalto", 210));
  // Each line has one kind of damage. The last one is given its length of 5, since the zero byte
  // at its start would otherwise end the string at once.
  const std::string lines[] = {
      "2026-12-24T09:15:00;Aino Aalto;koe",                        // too few fields
      "24.12.2026 9.15;Aino Aalto;koe;ARKI1.EXM;60;180;210;96;2;;;",  // not the time form
      "2026-12-24T09:15:00;Aino Aalto;koe;ARKI1.EXM;-60;180;210;96;2;;;",
      "2026-12-24T09:15:00;Aino Aalto;koe;ARKI1.EXM;6O;180;210;96;2;;;",
      "2026-12-24T09:15:00;\"Aino Aalto;koe;ARKI1.EXM;60;180;210;96;2;;;",  // a quote left open
      "2026-12-24T09:15:00;Aino Aalto;koe;ARKI1.EXM;60;180;210;96;2;;;k",   // a key without a figure
      "2026-12-24T09:15:00;Aino Aalto;koe;ARKI1.EXM;60;180;210;96;2;;;k9.0x",
      "2026-12-24T09:15:00;;koe;ARKI1.EXM;60;180;210;96;2;;;",              // no student
      std::string("\0\xff\x01;;", 5),
  };
  std::string content = std::string(kHistoryHeader) + "\r\n" + good + "\r\n";
  for (const std::string& line : lines) {
    EXPECT_FALSE(ParseResultLine(line)) << line;
    content += line + "\r\n";
  }
  content += good + "\n";  // a line ended by LF alone reads too
  std::vector<size_t> skipped;
  EXPECT_EQ(ReadResultLines(content, &skipped).size(), 2u);
  EXPECT_EQ(skipped, (std::vector<size_t>{3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// The folder is declared before the program, so it is made first and removed last, and is there
// for the program's whole life.
class HistoryAppend : public ::testing::Test {
 protected:
  void SetUp() override { t_.program.user.name = "Aino Aalto"; }
  std::vector<ResultLine> Lines() { return ReadResultLines(dir_.Read("tulokset.csv")); }

  testing::TempDir dir_{true};
  testing::TestProgram t_;
};

// Only k passes both conditions: 40 presses are enough where 19 are not, and it has misses. The
// line is handed over without a student, so the name found in the file must come from the
// program's user.
TEST_F(HistoryAppend, FirstLineBringsTheHeaderAndTheHardestKeys) {
  t_.program.user.keyIndex['k'] = {40, 10, 30};
  t_.program.user.keyIndex['j'] = {19, 10, 18};  // too few presses to count
  t_.program.user.keyIndex['d'] = {60, 0, 60};   // never missed: index 0, nobody's hard key
  AppendResult(t_.program, TestLine("", 210));
  const std::string content = dir_.Read("tulokset.csv");
  EXPECT_TRUE(content.starts_with(std::string(kHistoryHeader) + "\r\n")) << content;
  const std::vector<ResultLine> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].student, "Aino Aalto");
  EXPECT_EQ(lines[0].speed, 210);
  ASSERT_EQ(lines[0].hardest.size(), 1u);
  EXPECT_EQ(lines[0].hardest[0].key, 'k');
}

// Without a name not even the header is written, so the file must not come into being.
TEST_F(HistoryAppend, NothingWithoutAStudent) {
  t_.program.user.name.clear();
  AppendResult(t_.program, TestLine("", 210));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "tulokset.csv"));
}

// At the cap the student's oldest line goes; the others' lines and a damaged
// one stay where they are.
TEST_F(HistoryAppend, TheCapDropsTheStudentsOldestLineOnly) {
  // The speeds number the student's lines from 0, which shows afterwards which one was dropped.
  std::string content = std::string(kHistoryHeader) + "\r\n" + FormatResultLine(TestLine("Eero Eskola", 1)) + "\r\n";
  content += "rikki;rivi\r\n";
  for (size_t i = 0; i < kHistoryLinesPerStudent; ++i)
    content += FormatResultLine(TestLine("Aino Aalto", static_cast<long>(i))) + "\r\n";
  dir_.Write("tulokset.csv", content);
  AppendResult(t_.program, TestLine("", 9999));
  const std::string after = dir_.Read("tulokset.csv");
  // The damaged line is looked for in the raw text because the parser leaves it out.
  EXPECT_NE(after.find("\r\nrikki;rivi\r\n"), std::string::npos);
  const std::vector<ResultLine> lines = Lines();
  // One line of the other student plus a full set for this one: the new line came in and speed 0
  // went out.
  ASSERT_EQ(lines.size(), kHistoryLinesPerStudent + 1);
  EXPECT_EQ(lines.front().student, "Eero Eskola");
  EXPECT_EQ(lines[1].speed, 1) << "the oldest, speed 0, is gone";
  EXPECT_EQ(lines.back().speed, 9999);
}

// A line that cannot be written waits for the next append that succeeds,
// and the failure is noted in the error log; the caller never hears of it.
TEST_F(HistoryAppend, ALineThatCannotBeWrittenGoesWithTheNext) {
  const struct {
    const char* what;
    // Each case sets up its obstacle only when its turn comes, and hands back the function that
    // removes it.
    std::function<std::function<void()>()> block;  // returns what unblocks
    int error;
  } cases[] = {
      {"its lock kept by another copy",
       [&] {
         t_.program.startup.networkMode = true;
         dir_.Write("tulokset.csv", "");
         // The shared pointer lets the returned function be copied, as std::function requires, and
         // keeps the lock held after this block has ended. Resetting it lets go of the file.
         auto other = std::make_shared<SharedFile>(dir_.path() / "tulokset.csv", SharedFile::Access::kReadWrite);
         EXPECT_EQ(other->TryLock(), LockAttempt::kLocked);
         return [other]() mutable { other.reset(); };
       },
       err::kSharedLockFailed},
      {"a folder in its place",
       [&] {
         std::filesystem::create_directory(dir_.path() / "tulokset.csv");
         return [&] { std::filesystem::remove(dir_.path() / "tulokset.csv"); };
       },
       dos::kPathFileAccess},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::function<void()> unblock = c.block();
    AppendResult(t_.program, TestLine("", 1));
    AppendResult(t_.program, TestLine("", 2));
    EXPECT_EQ(t_.program.files.unsavedHistory.size(), 2u);
    const std::vector<std::string> log = testing::CrLfLines(dir_.Read("kverror.txt"));
    // Each failed append notes one log line, and the second counts both results waiting by then.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("tulokset.csv: error " + std::to_string(c.error)), std::string::npos) << log[1];
    EXPECT_NE(log[1].find(", 2 result line(s) kept"), std::string::npos) << log[1];
    unblock();
    AppendResult(t_.program, TestLine("", 3));
    std::vector<long> speeds;
    for (const ResultLine& r : Lines()) speeds.push_back(r.speed);
    // The waiting lines go in before the new one, so the file keeps the order in which the results
    // came.
    EXPECT_EQ(speeds, (std::vector<long>{1, 2, 3}));
    EXPECT_TRUE(t_.program.files.unsavedHistory.empty());
    // The next case needs the path free for its folder, and an empty log for its count of two
    // lines.
    std::filesystem::remove(dir_.path() / "tulokset.csv");
    std::filesystem::remove(dir_.path() / "kverror.txt");
  }
}

}  // namespace
}  // namespace tiklari
