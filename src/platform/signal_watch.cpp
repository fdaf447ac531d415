#include "platform/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/program_exit.h"

namespace tiklari {

namespace {

// What the handlers share with the program: global, as signals are. Only
// values a handler may touch: flags, a descriptor and the fixed restore.
volatile std::sig_atomic_t gEndSignal = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gWorkOnTheWayOut = 0;
int gWakeWrite = -1;
char gResetText[256];
size_t gResetLength = 0;
termios gModes{};
bool gHaveModes = false;

// SIGALRM is the timer of the forced end, armed by the first ending signal.
constexpr int kWatchedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGALRM};
struct sigaction gPrevious[std::size(kWatchedSignals)] = {};

[[noreturn]] void ForcedEnd() {
  if (gResetLength > 0) (void)!write(STDOUT_FILENO, gResetText, gResetLength);
  if (gHaveModes) tcsetattr(STDIN_FILENO, TCSANOW, &gModes);
  _exit(128 + gEndSignal);
}

void OnSignal(int sig) {
  int saved = errno;
  if (sig == SIGWINCH) {
    gResized = 1;
  } else if (gEndSignal != 0) {
    ForcedEnd();  // the time is up, or a second ending signal came
  } else if (sig != SIGALRM) {
    gEndSignal = sig;
    alarm(kForcedEndSeconds);
  }
  if (gWakeWrite >= 0) (void)!write(gWakeWrite, "", 1);
  errno = saved;
}

}  // namespace

bool SignalWatch::Install() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  wakeRead_ = fds[0];
  gWakeWrite = fds[1];
  gEndSignal = 0;
  gResized = 0;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // A handler runs with the others held, so two arrivals never interleave.
  for (int sig : kWatchedSignals) sigaddset(&action.sa_mask, sig);
  for (size_t i = 0; i < std::size(kWatchedSignals); ++i) sigaction(kWatchedSignals[i], &action, &gPrevious[i]);
  return true;
}

SignalWatch::~SignalWatch() {
  if (wakeRead_ < 0) return;
  alarm(0);
  for (size_t i = 0; i < std::size(kWatchedSignals); ++i) sigaction(kWatchedSignals[i], &gPrevious[i], nullptr);
  close(std::exchange(gWakeWrite, -1));
  close(wakeRead_);
  gEndSignal = 0;
  gResetLength = 0;
  gHaveModes = false;
}

void SignalWatch::DrainWake() const {
  char buffer[64];
  while (read(wakeRead_, buffer, sizeof buffer) > 0) {
  }
}

bool SignalWatch::TakeResize() {
  if (!gResized) return false;
  gResized = 0;
  return true;
}

void SignalWatch::NoteTerminalRestore(std::string_view resetText, const termios* modes) {
  // The length last: a signal on the way finds no text or the whole of it.
  gResetLength = 0;
  size_t length = std::min(resetText.size(), sizeof gResetText);
  std::memcpy(gResetText, resetText.data(), length);
  gResetLength = length;
  gHaveModes = modes != nullptr;
  if (modes) gModes = *modes;
}

WorkOnTheWayOut::WorkOnTheWayOut(unsigned seconds) {
  gWorkOnTheWayOut = 1;
  if (gEndSignal) alarm(seconds);
}

WorkOnTheWayOut::~WorkOnTheWayOut() { gWorkOnTheWayOut = 0; }

void StopIfEnding() {
  if (gWorkOnTheWayOut) return;
  if (int sig = gEndSignal) throw ProgramExit{128 + sig};
}

}  // namespace tiklari
