// The teacher's class report while a student's copy, a process of its own,
// holds the register locked for a second: the report waits for the lock as
// every copy does, and then prints the class.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "errors/core/shared_file.h"
#include "support/sleeping_machine.h"
#include "support/test_program.h"
#include "teacher/core/teacher_reports.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

constexpr double kHeldSeconds = 1.0;

// Locks the register for writing, says so on `ready`, holds it, lets go and
// exits.
[[noreturn]] void HoldTheRegister(int ready) {
  testing::SleepingMachine machine;
  Program p(machine);
  p.startup.networkMode = true;
  const bool opened = SharedOpen(p, RegisterFile(p), "r", kRegisterChannel);  // as a save does
  if (!opened || write(ready, "l", 1) != 1) _exit(1);
  usleep(static_cast<useconds_t>(kHeldSeconds * 1e6));
  SharedClose(p, kRegisterChannel);
  _exit(0);
}

TEST(ReportLock, TheClassReportWaitsForAStudentsCopy) {
  testing::TempDir dir(true);
  dir.Write("kirvo.CFG", "VERSIO=200\r\nDATAPOLKU=NONE\r\n");
  {
    testing::TestProgram setup;
    ASSERT_EQ(AddUser(setup.program, "Aalto Aino"), AddResult::kAdded);
  }
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t holder = fork();
  if (holder == 0) HoldTheRegister(pipeEnds[1]);
  close(pipeEnds[1]);
  char locked = 0;
  ASSERT_EQ(read(pipeEnds[0], &locked, 1), 1) << "the holding copy did not lock the register";
  close(pipeEnds[0]);

  const auto start = std::chrono::steady_clock::now();
  const testing::Printed report =
      testing::PrintedBy([](std::FILE* out, std::FILE* err) { return PrintClassOverview({}, out, err); });
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int holderStatus = 0;
  waitpid(holder, &holderStatus, 0);

  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("Aalto Aino"), std::string::npos);
  EXPECT_GT(waited, kHeldSeconds / 2) << "the report did not wait for the lock";
  EXPECT_TRUE(WIFEXITED(holderStatus) && WEXITSTATUS(holderStatus) == 0);
}

}  // namespace
}  // namespace tiklari
