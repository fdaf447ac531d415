// The error window: what it shows, what it writes into the error log and
// what each answer makes the program do.
#include "errors/screens/error_handler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

#include "errors/core/shared_file.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::TempDir;
using testing::TestProgram;

// A program in an empty current directory, on the base screen, that has
// just failed at "course1.Key not found".
struct ErrorFixture : ::testing::Test {
  // The argument makes this the current directory, where the handler writes its log. Declared
  // first, it is in place before the program is built and is removed after it.
  TempDir dir{true};
  TestProgram t;
  Program& p = t.program;

  ErrorFixture() {
    DrawBaseScreen(p, p.win.shadowColour);
    p.At("course1.Key not found");
  }
  // One report is nine lines long. The sizes and indexes in the tests below rest on that.
  std::vector<std::string> Log() const { return testing::CrLfLines(dir.Read("kverror.txt")); }
};

TEST_F(ErrorFixture, WindowShowsNumberTextAndVersion) {
  // Both addresses appear in the window, so the reference screen depends on these exact texts.
  p.settings.supportEmail = "atk-tuki@koulu.example";
  p.settings.supportPost = "Koulun ATK-tuki, Koulutie 1, 00100 Helsinki";
  p.video.ShowCursor(true);  // left on by a text field, say
  EXPECT_THROW(ErrorHandler(p, 202), ScriptEnded);  // waiting for the answer
  testing::ExpectScreen(t.machine, "error_window_202", true);
  EXPECT_FALSE(p.video.cursor().visible);
  ASSERT_EQ(t.machine.sounds().size(), 1u);  // a beep even without PC-PIIP=T
  EXPECT_EQ(t.machine.sounds()[0], (Sound{0, 0}));
}

TEST_F(ErrorFixture, LogReportsTheError) {
  p.errors.step = 19;
  char marker = 0;
  // The address of a local variable serves as the stack base, which gives the STACK figure in the
  // report something to be measured from.
  p.errors.stackBase = reinterpret_cast<uintptr_t>(&marker);
  t.machine.Press("c");
  EXPECT_EQ(ErrorHandler(p, 202), ErrorOutcome::kContinue);

  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 9u);
  // The date and time differ from run to run, so just their shape is checked.
  EXPECT_TRUE(std::regex_match(log[0], std::regex(R"(kirvo 3\.2 ERROR FILE\.\.\.    \d\d-\d\d-\d{4}  \d\d:\d\d:\d\d)")))
      << log[0];
  EXPECT_EQ(log[1], "Send this file/the contents to the creator of this program");
  EXPECT_EQ(log[2], std::string(60, '-'));
  EXPECT_EQ(log[3], "Location: course1.Key not found at  19");
  EXPECT_EQ(log[4], "Version: 3.2 rev. fin1, 16.06.1997");
  EXPECT_EQ(log[5], "Code:    202 (defined)");
  EXPECT_EQ(log[6], "         File not found");
  std::smatch memory;
  // ASSERT stops the test on a mismatch, since the groups are converted to numbers next. They
  // point into log[7], so the vector must stay unchanged until then.
  ASSERT_TRUE(std::regex_match(log[7], memory, std::regex(R"(MEMORY:  RAM (\d+) ; STACK (\d+))"))) << log[7];
  EXPECT_GT(std::stol(memory[1]), 0);
  EXPECT_GT(std::stol(memory[2]), 0);
  EXPECT_EQ(log[8], std::string(60, '-'));
}

TEST_F(ErrorFixture, TwoErrorsGiveTwoReportsOlderFirst) {
  // Each call of the handler takes one key: C answers the first error with continue, the space
  // answers the second with restart.
  t.machine.Press("C").Press(" ");
  EXPECT_EQ(ErrorHandler(p, 202), ErrorOutcome::kContinue);
  p.At("KeyIndex.ORV");
  p.errors.step = 3;
  EXPECT_EQ(ErrorHandler(p, 53), ErrorOutcome::kRestart);

  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 18u);
  EXPECT_EQ(log[3], "Location: course1.Key not found at  0");
  // The second report is appended after the nine lines of the first, so its lines are found at 9
  // plus their usual index.
  EXPECT_EQ(log[9 + 3], "Location: KeyIndex.ORV at  3");
  EXPECT_EQ(log[9 + 5], "Code:    53 (system error)");
  // The text is the same as for 202. The two differ in the code line, where 202 is "defined" and
  // 53 a "system error".
  EXPECT_EQ(log[9 + 6], "         File not found");
}

TEST_F(ErrorFixture, CodeAndMessageLines) {
  // A defined number without a text, such as 201 or 250, leaves just the indent of nine spaces,
  // while 99 falls back to the general "System error".
  struct Case {
    int number;
    std::string code, message;
  } cases[] = {
      {201, "Code:    201 (defined)", "         "},
      {213, "Code:    213 (defined)", "         Share.exe not loaded, try /NoNet parameter"},
      {250, "Code:    250 (defined)", "         "},
      {5, "Code:    5 (system error)", "         Illegal funct call"},
      {76, "Code:    76 (system error)", "         Path not found"},
      {99, "Code:    99 (system error)", "         System error"},
  };
  for (const Case& c : cases) {
    t.machine.Press("c");
    ErrorHandler(p, c.number);
    EXPECT_EQ(p.win.winText[11], c.code);
    EXPECT_EQ(p.win.winText[12], c.message);
    std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), 9u);
    // The log grows with each case, so the lines are counted from its end: code, message, memory,
    // dashes. In a log of nine lines these are the indexes 5 to 8.
    EXPECT_EQ(log[log.size() - 4], c.code);
    EXPECT_EQ(log[log.size() - 3], c.message);
  }
}

TEST_F(ErrorFixture, EveryAnswerClosesTheWindow) {
  // Either case of c continues and the other keys here restart, extended keys included. Esc is
  // tested on its own because it also leaves the directory and clears the screen.
  struct Case {
    RawKey key;
    ErrorOutcome outcome;
  } cases[] = {
      {"c", ErrorOutcome::kContinue}, {"C", ErrorOutcome::kContinue}, {" ", ErrorOutcome::kRestart},
      {"\r", ErrorOutcome::kRestart}, {"x", ErrorOutcome::kRestart},  {Extended(scan::kF1 + 1), ErrorOutcome::kRestart},
  };
  for (const Case& c : cases) {
    t.machine.Press(c.key);
    EXPECT_EQ(ErrorHandler(p, 202), c.outcome) << c.key;
    // Page 3 holds the screen without the window. Page 0 must match it again whatever the answer
    // was.
    EXPECT_EQ(t.program.video.page(0), t.program.video.page(3)) << c.key;
  }
}

TEST_F(ErrorFixture, SupportLinesNameTheConfiguredAddressesOrTheTeacher) {
  const std::string log = CurrentDirectory() + "/kverror.txt";
  struct Case {
    const char* what;
    std::string email, post;
    std::string line7, line8;
  } cases[] = {
      {"none configured", "", "", "Näytä tämä viesti ja tiedosto opettajalle:"_cp, log},
      {"both", "tuki@koulu.example", "PL 1, 00100 Helsinki", "Email  tuki@koulu.example",
       "Posti  PL 1, 00100 Helsinki"},
      {"only the e-mail", "tuki@koulu.example", "", "Email  tuki@koulu.example", " "},
      {"only the postal address", "", "PL 1, 00100 Helsinki", " ", "Posti  PL 1, 00100 Helsinki"},
  };
  for (const Case& c : cases) {
    p.settings.supportEmail = c.email;
    p.settings.supportPost = c.post;
    t.machine.Press("c");
    ErrorHandler(p, 202);
    EXPECT_EQ(p.win.winText[7], c.line7) << c.what;
    EXPECT_EQ(p.win.winText[8], c.line8) << c.what;
  }
}

TEST_F(ErrorFixture, ALongLogPathIsCutAtItsStart) {
  // The two directory names alone make the path longer than the window can take.
  const std::filesystem::path deep = dir.path() / std::string(40, 'a') / std::string(40, 'b');
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  t.machine.Press("c");
  EXPECT_EQ(ErrorHandler(p, 202), ErrorOutcome::kContinue) << "the window fits on the screen";
  const std::string& line = p.win.winText[8];
  // Three dots and the last 64 characters. Those hold the 12 of "/kverror.txt", the 40 b's and 12
  // more from the part before them, so the file name is kept whole.
  EXPECT_EQ(line.size(), 67u);
  EXPECT_TRUE(line.starts_with("...")) << line;
  EXPECT_TRUE(line.ends_with(std::string(40, 'b') + "/kverror.txt")) << line;
  EXPECT_TRUE(std::filesystem::exists(deep / "kverror.txt"));
}

TEST_F(ErrorFixture, OpenFilesAreClosedAlsoOnContinue) {
  dir.Write("users.ORV", "");
  ASSERT_TRUE(SharedOpen(p, "users.ORV", "i", kRegisterChannel));
  t.machine.Press("c");
  ErrorHandler(p, 203);
  // Asking for the channel now fails because the handler has closed it. Code that goes on after
  // kContinue has to open its files again.
  EXPECT_THROW(SharedChannel(p, kRegisterChannel), DosError);
}

TEST_F(ErrorFixture, EscEndsInTheStartDirectory) {
  // Created without being made current, so the check below passes only if the handler itself
  // changes to it.
  TempDir start;
  p.startup.startDirectory = start.path().string();
  t.machine.Press("\x1b");
  EXPECT_EQ(ErrorHandler(p, 202), ErrorOutcome::kEnd);

  EXPECT_EQ(std::filesystem::current_path(), start.path());
  EXPECT_EQ(t.machine.consoleLines(), std::vector<std::string>{"Exiting.."});
  // The message stands at the top of a cleared screen, and row 2 is back to the plain attribute
  // 07.
  EXPECT_EQ(t.machine.Row(1).substr(0, 10), "Exiting.. ");
  EXPECT_EQ(t.machine.AttrRow(2).substr(0, 2), "07");
  EXPECT_EQ(testing::CrLfLines(dir.Read("kverror.txt")).size(), 9u);  // written before leaving the data directory
}

TEST_F(ErrorFixture, UnwritableLogEndsTheProgram) {
  // A directory of the same name makes it impossible to open the log for writing.
  std::filesystem::create_directory(dir.path() / "kverror.txt");
  t.machine.Press("c");
  try {
    ErrorHandler(p, 202);
    // Reached only if nothing is thrown. Even the answer c must not let the program go on when the
    // report could not be written.
    FAIL() << "the handler returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 1);
  }
  ASSERT_EQ(t.machine.consoleLines().size(), 1u);
  // The line gives both numbers, the error met while writing the log and the 202 that was being
  // handled.
  EXPECT_TRUE(std::regex_match(t.machine.consoleLines()[0],
                               std::regex(R"(kirvo: error \d+ in the error handler while handling error 202)")))
      << t.machine.consoleLines()[0];
}

TEST_F(ErrorFixture, UnhandledErrorIsOneLine) {
  // No key is queued: the report goes to the console with the number and the last location set by
  // At, and waits for no answer.
  ReportUnhandledError(p, 202);
  EXPECT_EQ(t.machine.consoleLines(), std::vector<std::string>{"Error 202 at course1.Key not found"});
}

}  // namespace
}  // namespace tiklari
