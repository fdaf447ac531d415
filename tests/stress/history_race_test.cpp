// Eight copies of the program appending to one results history at once,
// twenty results each: no line is lost and none is written twice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <vector>

#include "platform/dos_error.h"
#include "support/sleeping_machine.h"
#include "support/test_program.h"
#include "users/core/results_history.h"

namespace tiklari {
namespace {

constexpr int kCopies = 8;
constexpr int kResults = 20;

using testing::SleepingMachine;

// Runs in a forked child and leaves through _exit, so the child never goes on into the parent's
// loop or the test runner's exit work.
[[noreturn]] void AppendingCopy(int copy) {
  SleepingMachine machine;
  Program p{machine};
  p.startup.networkMode = true;
  p.user.name = "Oppilas " + std::to_string(copy);
  for (int i = 0; i < kResults; ++i) {
    ResultLine line;
    line.kind = "koe";
    line.name = "ARKI1.EXM";
    // The speed identifies the line: copy 3 at i = 7 writes 3007. With i below 1000, no two
    // appends share a value.
    line.speed = copy * 1000 + i;
    AppendResult(p, line);
  }
  _exit(0);
}

TEST(HistoryRace, EveryAppendIsKept) {
  testing::TempDir dir(true);
  std::vector<pid_t> copies;
  for (int copy = 1; copy <= kCopies; ++copy) {
    pid_t pid = fork();
    if (pid == 0) AppendingCopy(copy);
    copies.push_back(pid);
  }
  // Every child must have ended before the file is read, or late appends would look lost.
  for (pid_t pid : copies) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // A multiset ignores the order in which the copies interleave but still counts a line written
  // twice, which a set would hide.
  std::multiset<long> speeds;
  for (const ResultLine& line : ReadResultLines(dir.Read("tulokset.csv"))) speeds.insert(line.speed);
  std::multiset<long> expected;
  for (int copy = 1; copy <= kCopies; ++copy)
    for (int i = 0; i < kResults; ++i) expected.insert(copy * 1000 + i);
  EXPECT_EQ(speeds, expected);
}

}  // namespace
}  // namespace tiklari
