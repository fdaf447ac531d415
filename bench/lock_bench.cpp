// Lock and update times of the shared register, in the current folder.
//
//   lock_bench [-c COPIES] [-n PASSES] [-t THINK_MS] [-s 0|1] [-u UPDATES]
//
// 1. One copy alone: the time of one LokiUpdate on a register of 50
//    students (alone, and followed by SaveKeyStatistics), UPDATES times
//    each (none with -u 0).
// 2. COPIES copies in network mode, each making PASSES read-rewrite passes
//    over the register with THINK_MS milliseconds between them, all starting
//    at once (-s 0) or spread over one lock wait of 0.2 s (-s 1): the time to
//    obtain the lock (the whole SharedOpen, its wait included), and how
//    many passes gave up after the 5.8 s wait (error 212).
// The program's own waits are real here: a refused copy waits in the
// kernel for its turn and the lock, as on a terminal.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "errors/core/shared_file.h"
#include "platform/dos_error.h"
#include "platform/scripted_machine.h"
#include "support/sleeping_machine.h"
#include "state/program.h"
#include "text/number_text.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

constexpr int kStudents = 50;
constexpr double kGaveUp = -1;  // a pass that got 212
constexpr double kLockWait = 0.2;

using RealWaits = testing::SleepingMachine;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string StudentName(int i) { return "Oppilas " + std::to_string(i); }

struct Figures {
  double median = 0, p95 = 0, max = 0;
};

Figures Summary(std::vector<double> times) {
  if (times.empty()) return {};
  std::sort(times.begin(), times.end());
  auto at = [&](double share) { return times[static_cast<size_t>(share * static_cast<double>(times.size() - 1))]; };
  return {at(0.5), at(0.95), times.back()};
}

void MakeRegister() {
  RealWaits machine;
  Program p{machine};
  std::remove("users.ORV");
  std::remove("KeyIndex.ORV");
  for (int i = 1; i <= kStudents; ++i) AddUser(p, StudentName(i));
}

// One copy alone: LokiUpdate times of the last student's record.
void AloneFigures(int updates) {
  RealWaits machine;
  Program p{machine};
  p.startup.networkMode = true;
  p.user.name = StudentName(kStudents);
  FindUser(p, p.user.name);
  for (bool saveIndex : {false, true}) {
    std::vector<double> times;
    for (int k = 1; k <= updates; ++k) {
      p.user.keyCounts['a'] = {10, 1};
      double start = Now();
      LokiUpdate(p, "rivilla", SignedNumberText(k));
      if (saveIndex) SaveKeyStatistics(p);
      times.push_back(Now() - start);
    }
    Figures f = Summary(times);
    std::printf("one LokiUpdate, %d students, %s key index save: median %.2f ms, p95 %.2f ms, max %.2f ms (%d runs)\n",
                kStudents, saveIndex ? "with" : "no", f.median * 1e3, f.p95 * 1e3, f.max * 1e3, updates);
  }
}

// One contending copy: writes the time of each lock (or kGaveUp) to `out`.
[[noreturn]] void ContendingCopy(int out, int passes, int thinkMs, double delay) {
  usleep(static_cast<useconds_t>(delay * 1e6));
  RealWaits machine;
  Program p{machine};
  p.startup.networkMode = true;
  for (int k = 0; k < passes; ++k) {
    double start = Now();
    double taken = kGaveUp;
    try {
      if (SharedOpen(p, RegisterFile(p), "r", kRegisterChannel)) {
        taken = Now() - start;
        SharedFile& file = SharedChannel(p, kRegisterChannel);
        file.Replace(std::string(file.content()));  // the write pass of an update
        SharedClose(p, kRegisterChannel);
      }
    } catch (const DosError& error) {
      std::fprintf(stderr, "error %d\n", error.number());
      _exit(1);
    }
    if (write(out, &taken, sizeof taken) != sizeof taken) _exit(1);
    if (thinkMs > 0) usleep(static_cast<useconds_t>(thinkMs * 1000));
  }
  _exit(0);
}

void ContendedFigures(int copies, int passes, int thinkMs, bool spread) {
  int channel[2];
  if (pipe(channel) != 0) std::exit(1);
  double start = Now();
  std::vector<pid_t> pids;
  for (int i = 0; i < copies; ++i) {
    pid_t pid = fork();
    if (pid == 0) {
      close(channel[0]);
      ContendingCopy(channel[1], passes, thinkMs, spread ? kLockWait * i / copies : 0);
    }
    pids.push_back(pid);
  }
  close(channel[1]);
  std::vector<double> times;
  int gaveUp = 0;
  for (double taken; read(channel[0], &taken, sizeof taken) == sizeof taken;) {
    if (taken == kGaveUp)
      ++gaveUp;
    else
      times.push_back(taken);
  }
  for (pid_t pid : pids) waitpid(pid, nullptr, 0);
  double wall = Now() - start;
  Figures f = Summary(times);
  std::printf("%d copies x %d passes, %s, %d ms between passes: lock obtained in median %.2f ms, p95 %.2f ms, "
              "max %.2f ms; %d of %d passes gave up (212); %.1f s in all\n",
              copies, passes, spread ? "starts spread" : "started at once", thinkMs, f.median * 1e3, f.p95 * 1e3, f.max * 1e3, gaveUp, copies * passes, wall);
}

int Option(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == name) return std::atoi(argv[i + 1]);
  return fallback;
}

}  // namespace
}  // namespace tiklari

int main(int argc, char** argv) {
  using namespace tiklari;
  int copies = Option(argc, argv, "-c", 16);
  int passes = Option(argc, argv, "-n", 20);
  int thinkMs = Option(argc, argv, "-t", 0);
  bool spread = Option(argc, argv, "-s", 1) != 0;
  int updates = Option(argc, argv, "-u", 200);
  MakeRegister();
  if (updates > 0) AloneFigures(updates);
  ContendedFigures(copies, passes, thinkMs, spread);
  return 0;
}
