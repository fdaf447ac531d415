#include "platform/signal_watch.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "platform/program_exit.h"

namespace tiklari {
namespace {

constexpr int kStoppedCleanly = 42;  // a child that caught ProgramExit{128 + SIGTERM}
constexpr char kReset[] = "<reset>";

// A child process with a watch installed, doing long work with or without
// check points; it says "ready" on `out` (its standard output).
[[noreturn]] void Child(int out, bool checks) {
  dup2(out, STDOUT_FILENO);
  SignalWatch watch;
  if (!watch.Install()) _exit(1);
  SignalWatch::NoteTerminalRestore(kReset, nullptr);
  (void)!write(STDOUT_FILENO, "ready", 5);
  static volatile unsigned long work = 0;
  try {
    for (;;) {
      if (checks) StopIfEnding();
      work = work + 1;
    }
  } catch (const ProgramExit& exit) {
    _exit(exit.status == 128 + SIGTERM ? kStoppedCleanly : 2);
  }
}

struct Ending {
  int status = -1;     // the exit status, -1 when it never ended
  std::string output;  // what it wrote after "ready"
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// Starts a child, sends it `signals` once it is ready and waits for its end
// (long past the forced end; a child still running then is killed).
Ending RunChild(bool checks, const std::vector<int>& signals) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Child(fds[1], checks);
  }
  close(fds[1]);
  char ready[5];
  Ending ending;
  if (read(fds[0], ready, sizeof ready) == static_cast<ssize_t>(sizeof ready)) {
    for (int sig : signals) kill(pid, sig);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4 * kForcedEndSeconds + 10);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      close(fds[0]);
      return ending;
    }
    usleep(20000);
  }
  ending.output = ReadAll(fds[0]);
  close(fds[0]);
  if (WIFEXITED(status)) ending.status = WEXITSTATUS(status);
  return ending;
}

TEST(SignalWatch, AnEndingSignalStopsLongWorkAtItsCheckPointsOrForcedAfterAWhile) {
  struct Case {
    const char* what;
    bool checks;
    std::vector<int> signals;
    int status;
    std::string output;
  } cases[] = {
      {"work with check points stops there, cleanly", true, {SIGTERM}, kStoppedCleanly, ""},
      {"work without check points is ended, the terminal reset", false, {SIGTERM}, 128 + SIGTERM, kReset},
      {"a hang-up the same", false, {SIGHUP}, 128 + SIGHUP, kReset},
      {"a second signal ends it at once with the first one's status", false, {SIGINT, SIGTERM}, 128 + SIGINT, kReset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ending ending = RunChild(c.checks, c.signals);
    EXPECT_EQ(ending.status, c.status);
    EXPECT_EQ(ending.output, c.output);
  }
}

TEST(SignalWatch, WithoutAWatchTheCheckPointDoesNothingAndAWatchGoneLeavesNoSignalBehind) {
  EXPECT_NO_THROW(StopIfEnding());
  {
    SignalWatch watch;
    ASSERT_TRUE(watch.Install());
    raise(SIGTERM);
    EXPECT_THROW(StopIfEnding(), ProgramExit);
    pollfd wake = {watch.wakeFd(), POLLIN, 0};
    EXPECT_EQ(poll(&wake, 1, 0), 1) << "a wait for a key wakes up";
  }
  EXPECT_NO_THROW(StopIfEnding());
  EXPECT_EQ(alarm(0), 0u) << "the forced end is called off with the watch";
}

// The save on the way out runs past the check points and past the forced
// end's first time, up to its own; the watch's end calls it all off.
TEST(SignalWatch, WorkOnTheWayOutGoesOnWithinItsOwnTime) {
  SignalWatch watch;
  ASSERT_TRUE(watch.Install());
  raise(SIGTERM);
  {
    WorkOnTheWayOut work(kForcedEndSeconds + 5);
    EXPECT_NO_THROW(StopIfEnding());
    const unsigned left = alarm(kForcedEndSeconds + 5);
    EXPECT_GT(left, kForcedEndSeconds) << "the forced end was put off";
  }
  EXPECT_THROW(StopIfEnding(), ProgramExit) << "after the work the program ends";
}

}  // namespace
}  // namespace tiklari
