// Several copies of the program updating one register at once, as students
// on a network drive do: every change survives and no reader ever sees a
// half-written file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "support/test_program.h"
#include "ui/number_text.h"
#include "users/key_index.h"
#include "users/user_register.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 4;
constexpr int kUpdates = 25;

// Waits for real, shortened, so that the lock waits of the copies overlap.
class SleepingMachine : public ScriptedMachine {
 public:
  void Sleep(double seconds) override {
    usleep(static_cast<useconds_t>(seconds * 1e6 / 2));
    ScriptedMachine::Sleep(seconds);
  }
};

std::string StudentName(int i) { return "Oppilas " + std::to_string(i); }

// One copy: logs in and stores its position kUpdates times, saving one key
// press each time. The exit status is 0 or the error number.
[[noreturn]] void UpdatingCopy(int i) {
  int status = 0;
  try {
    SleepingMachine machine;
    Program p{machine};
    p.startup.networkMode = true;
    p.user.name = StudentName(i);
    if (!FindUser(p, p.user.name)) _exit(100);
    for (int update = 1; update <= kUpdates; ++update) {
      RecordKeyPress(p, "a", update % 5 == 0 ? 2 : 1);
      LokiUpdate(p, "rivilla", SignedNumberText(update), -1);
    }
  } catch (const DosError& error) {
    status = error.number() % 256;
  }
  _exit(status);
}

// Reads the register without a lock, as fast as it can, until told to stop;
// exits 1 at the first read that is not a whole register.
[[noreturn]] void ReadingCopy(const fs::path& stop) {
  std::string line;
  while (!fs::exists(stop)) {
    std::string text = ReadWholeFile("USERS.ORV");
    size_t lines = 0;
    for (size_t pos = 0; TakeLine(text, pos, line);) ++lines;
    if (lines != kCopies * kRecordLines || !text.ends_with("\r\n")) _exit(1);
  }
  _exit(0);
}

pid_t Start(const std::function<void()>& copy) {
  pid_t pid = fork();
  if (pid == 0) copy();
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Concurrency, CopiesUpdatingOneRegisterLoseNothing) {
  testing::TempDir dir(true);
  {
    testing::TestProgram setup;
    for (int i = 1; i <= kCopies; ++i) ASSERT_EQ(AddUser(setup.program, StudentName(i)), AddResult::kAdded);
  }
  pid_t reader = Start([&] { ReadingCopy(dir.path() / "stop"); });
  std::vector<pid_t> writers;
  for (int i = 1; i <= kCopies; ++i) writers.push_back(Start([i] { UpdatingCopy(i); }));
  for (pid_t writer : writers) EXPECT_EQ(ExitStatus(writer), 0);
  dir.Write("stop", "");
  EXPECT_EQ(ExitStatus(reader), 0) << "a reader saw a register half written";

  testing::TestProgram after;
  Program& p = after.program;
  for (int i = 1; i <= kCopies; ++i) {
    ASSERT_TRUE(FindUser(p, StudentName(i)));
    EXPECT_EQ(p.user.number, i);
    EXPECT_EQ(p.user.profile.rivilla, kUpdates) << StudentName(i);
    EXPECT_EQ(p.user.keyIndex['a'].n, kUpdates) << StudentName(i);
  }
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path() << " left behind";
}

}  // namespace
}  // namespace tiklari
