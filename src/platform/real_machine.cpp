#include "platform/real_machine.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/paste_reader.h"
#include "platform/program_exit.h"
#include "platform/signal_watch.h"
#include "platform/terminal_display.h"
#include "platform/terminal_keys.h"
#include "platform/terminal_modes.h"

namespace tiklari {
namespace {

using Clock = std::chrono::steady_clock;

// Seconds between two rings of the bell at most: a run of tones rings once.
constexpr double kBellGap = 0.2;

// A character or a key code as ncurses reported it.
struct Input {
  bool isCode;
  int value;
};

double SecondsSinceMidnight() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

// Only the character type comes from the environment: numbers are written
// and read with a point in every locale.
void UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

struct RealMachine::Impl {
  SignalWatch signals;  // installed before ncurses starts, which then leaves the signals to us
  SCREEN* screen = nullptr;
  const Video* video = nullptr;
  KeyDecoder decoder;
  PasteReader paste;
  std::optional<TerminalModes> modes;  // set while the terminal is in them
  std::optional<TerminalDisplay> display;
  std::optional<Input> heldInput;  // an Esc read right after an Esc
  bool inputMayBeBuffered = true;  // ncurses may hold input it already read
  bool needsPresent = false;        // the terminal was resized
  uint8_t shift = 0;
  Clock::time_point started = Clock::now();
  // The time the size notice stood in for the screen: the program's clock
  // stops meanwhile, so that a game or a test resumes where it was.
  Clock::duration hidden{};
  double startTime = SecondsSinceMidnight();
  std::optional<Clock::time_point> lastBell;

  ~Impl();
  void NoteTerminalRestore(const termios& shellModes);
  void HandleEvents();
  void Resize();
  // Waits until input is readable, a signal arrives or the time is up;
  // throws ProgramExit for an ending signal and for a terminal that is gone.
  bool Wait(std::optional<Clock::duration> timeout, bool watchInput);
  std::optional<Input> ReadInput();
  std::optional<DecodedKey> BufferedKey();
  std::optional<DecodedKey> WaitForKey(std::optional<Clock::duration> timeout);
  bool InputEnded() const;
  void Present();
  void WaitForRoom();
  void RingBell();
};

RealMachine::Impl::~Impl() {
  if (screen == nullptr) return;
  if (modes) SendToTerminal(modes->End());
  endwin();
  delscreen(screen);
}

// What a forced end (signal_watch.h) sends: the same as the destructor, from
// the terminal's own strings.
void RealMachine::Impl::NoteTerminalRestore(const termios& shellModes) {
  std::string reset = modes ? modes->End() : "";
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* text = tigetstr(name);
    if (text != nullptr && text != reinterpret_cast<char*>(-1)) reset += text;
  }
  SignalWatch::NoteTerminalRestore(reset, &shellModes);
}

void RealMachine::Impl::HandleEvents() {
  StopIfEnding();
  if (signals.TakeResize()) Resize();
}

void RealMachine::Impl::Resize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  display->Resized();
  needsPresent = true;
}

bool RealMachine::Impl::Wait(std::optional<Clock::duration> timeout, bool watchInput) {
  pollfd fds[2] = {{signals.wakeFd(), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  timespec limit{};
  if (timeout) {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::max(*timeout, Clock::duration::zero()));
    limit.tv_sec = static_cast<time_t>(ns.count() / 1000000000);
    limit.tv_nsec = static_cast<long>(ns.count() % 1000000000);
  }
  int ready = ppoll(fds, watchInput ? 2 : 1, timeout ? &limit : nullptr, nullptr);
  if (ready < 0 && errno != EINTR) throw ProgramExit{1};
  if (fds[0].revents) signals.DrainWake();
  HandleEvents();
  if (!watchInput || ready <= 0) return false;
  if (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) throw ProgramExit{1};  // the terminal is gone
  return (fds[1].revents & POLLIN) != 0;
}

std::optional<Input> RealMachine::Impl::ReadInput() {
  if (heldInput) return std::exchange(heldInput, std::nullopt);
  if (!inputMayBeBuffered) return std::nullopt;
  wint_t ch = 0;
  int kind = wget_wch(stdscr, &ch);
  if (kind == ERR) {
    inputMayBeBuffered = false;
    return std::nullopt;
  }
  return Input{kind == KEY_CODE_YES, static_cast<int>(ch)};
}

std::optional<DecodedKey> RealMachine::Impl::BufferedKey() {
  while (std::optional<Input> input = ReadInput()) {
    if (input->isCode && input->value == KEY_RESIZE) continue;  // resizes come by SIGWINCH
    std::optional<RawKey> pasted;
    if (paste.Take(input->isCode, input->value, pasted)) {
      if (pasted) return DecodedKey{*pasted, 0};
      continue;
    }
    if (input->isCode || input->value != 27) {
      if (auto key = decoder.Decode(input->isCode, input->value)) return key;
      continue;
    }
    // Esc: with another key already queued, that key was pressed with Alt.
    std::optional<Input> next = ReadInput();
    if (!next || (!next->isCode && next->value == 27)) {
      heldInput = next;
      return DecodedKey{"\x1b", 0};
    }
    if (auto key = decoder.DecodeAfterEsc(next->isCode, next->value)) return key;
  }
  return std::nullopt;
}

std::optional<DecodedKey> RealMachine::Impl::WaitForKey(std::optional<Clock::duration> timeout) {
  auto deadline = timeout ? std::optional(Clock::now() + *timeout) : std::nullopt;
  // Once the time is up the input is still looked at once, without waiting,
  // so that a key already typed is found even by a wait of no time at all.
  bool lastLook = false;
  for (;;) {
    if (needsPresent) {
      const Clock::duration before = hidden;
      Present();
      if (deadline) *deadline += hidden - before;
    }
    if (auto key = BufferedKey()) return key;
    if (lastLook) return std::nullopt;
    std::optional<Clock::duration> left;
    if (deadline) {
      left = std::max(*deadline - Clock::now(), Clock::duration::zero());
      lastLook = *left == Clock::duration::zero();
    }
    if (!Wait(left, true)) continue;
    inputMayBeBuffered = true;
    if (auto key = BufferedKey()) return key;
    if (InputEnded()) throw ProgramExit{1};
  }
}

// Readable with nothing to read: the other end has closed. (A key that was
// read and dropped leaves the input quiet.)
bool RealMachine::Impl::InputEnded() const {
  pollfd probe = {STDIN_FILENO, POLLIN, 0};
  if (poll(&probe, 1, 0) <= 0) return false;
  int pending = 0;
  return ioctl(STDIN_FILENO, FIONREAD, &pending) == 0 && pending == 0;
}

void RealMachine::Impl::Present() {
  while (!display->Present(*video)) WaitForRoom();
  needsPresent = false;
}

// The terminal is too small and shows the notice: only a resize or Esc
// (which ends the program) goes on from here.
void RealMachine::Impl::WaitForRoom() {
  const Clock::time_point since = Clock::now();
  while (display->tooSmall()) {
    if (!Wait(std::nullopt, true)) continue;
    inputMayBeBuffered = true;
    bool any = false;
    while (std::optional<DecodedKey> key = BufferedKey()) {
      if (key->raw == "\x1b") throw ProgramExit{1};
      any = true;
    }
    if (!any && InputEnded()) throw ProgramExit{1};
  }
  hidden += Clock::now() - since;
}

void RealMachine::Impl::RingBell() {
  auto now = Clock::now();
  if (lastBell && now - *lastBell < std::chrono::duration<double>(kBellGap)) return;
  lastBell = now;
  beep();
}

std::unique_ptr<RealMachine> RealMachine::Open() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "tiklari: standard input and output must be a terminal\n");
    return nullptr;
  }
  UseUtf8Locale();
  // Exported sizes would override the terminal's own, now and at every resize.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  auto impl = std::make_unique<Impl>();
  termios shellModes{};
  tcgetattr(STDIN_FILENO, &shellModes);
  if (!impl->signals.Install()) {
    std::fprintf(stderr, "tiklari: %s\n", std::strerror(errno));
    return nullptr;
  }
  impl->screen = newterm(nullptr, stdout, stdin);
  if (impl->screen == nullptr) impl->screen = newterm("xterm-256color", stdout, stdin);
  if (impl->screen == nullptr) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "tiklari: cannot use the terminal type \"%s\"\n", term ? term : "");
    return nullptr;
  }
  const char* placeCursor = tigetstr("cup");
  if (placeCursor == nullptr || placeCursor == reinterpret_cast<char*>(-1)) {
    std::string term = termname();
    endwin();
    delscreen(std::exchange(impl->screen, nullptr));
    std::fprintf(stderr, "tiklari: this terminal cannot place the cursor (TERM=%s)\n", term.c_str());
    return nullptr;
  }
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
  impl->modes.emplace(TerminalModeStrings());
  SendToTerminal(impl->modes->Start());
  impl->NoteTerminalRestore(shellModes);
  impl->decoder = TerminalKeyDecoder();
  impl->paste = TerminalPasteReader(*impl->modes);
  impl->display.emplace(*impl->modes);
  return std::unique_ptr<RealMachine>(new RealMachine(std::move(impl)));
}

RealMachine::RealMachine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->video = &video(); }

RealMachine::~RealMachine() {
  impl_.reset();
  for (const std::string& line : consoleLines()) std::printf("%s\n", Cp437ToUtf8(line).c_str());
  std::fflush(stdout);
}

RawKey RealMachine::PollKey() {
  Present();
  std::optional<DecodedKey> key = impl_->WaitForKey(Clock::duration::zero());
  if (!key) return {};
  impl_->shift = key->shift;
  return key->raw;
}

RawKey RealMachine::WaitKeyUntil(double until) {
  Present();
  // A day is as good as for ever, and keeps the conversion in range.
  double seconds = std::clamp(until - TimeOfDay(), 0.0, 86400.0);
  auto left = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::optional<DecodedKey> key = impl_->WaitForKey(left);
  if (!key) return {};
  impl_->shift = key->shift;
  return key->raw;
}

RawKey RealMachine::WaitKey() {
  Present();
  std::optional<DecodedKey> key = impl_->WaitForKey(std::nullopt);
  impl_->shift = key->shift;
  return key->raw;
}

uint8_t RealMachine::ShiftFlags() const { return impl_->shift; }

double RealMachine::TimeOfDay() {
  return impl_->startTime + std::chrono::duration<double>(Clock::now() - impl_->started - impl_->hidden).count();
}

void RealMachine::Sleep(double seconds) {
  Present();
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (Clock::now() < deadline) {
    impl_->Wait(deadline - Clock::now(), false);
    if (impl_->needsPresent) {
      const Clock::duration before = impl_->hidden;
      Present();
      deadline += impl_->hidden - before;
    }
  }
}

void RealMachine::Beep() { impl_->RingBell(); }

void RealMachine::Tone(int frequency, double ticks) {
  // The PC's speaker was silent outside this range.
  if (frequency >= 37 && frequency <= 32766) impl_->RingBell();
  Sleep(ticks / 18.2);
}

void RealMachine::Present() { impl_->Present(); }

}  // namespace tiklari
