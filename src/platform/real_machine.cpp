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
#include <optional>
#include <string>
#include <utility>

#include "platform/character_bytes.h"
#include "platform/cp437.h"
#include "platform/day_clock.h"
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

// How long a terminal asked to grow may take to report its new size.
constexpr auto kGrowWait = std::chrono::milliseconds(500);

// How long the rest of a character typed as several bytes may take to come.
constexpr auto kCharacterWait = std::chrono::milliseconds(100);

// Only the character type comes from the environment (numbers are written
// and read with a point in every locale), and in UTF-8, which the screen's
// glyphs need. Gives the code set the environment named.
std::string UseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  const std::string codeset = nl_langinfo(CODESET);
  if (codeset != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
  return codeset;
}

bool IsChar(const std::optional<Input>& input, int value) { return input && !input->isCode && input->value == value; }

}  // namespace

struct RealMachine::Impl {
  SignalWatch signals;  // installed before ncurses starts, which then leaves the signals to us
  SCREEN* screen = nullptr;
  const Video* video = nullptr;
  KeyDecoder decoder;
  PasteReader paste;
  std::optional<TerminalModes> modes;  // set while the terminal is in them
  std::optional<TerminalDisplay> display;
  CharacterBytes typed;
  bool utf8Locale = true;
  termios shellModes{};  // the terminal as the shell had it
  std::optional<winsize> sizeAskedAt;    // the size at the last request to grow
  std::optional<winsize> sizeBeforeAsking;  // given back at the end
  std::optional<Input> heldInput;  // read after an Esc, and not part of it
  bool inputMayBeBuffered = true;  // ncurses may hold input it already read
  bool needsPresent = false;        // the terminal was resized
  uint8_t shift = 0;
  DayClock clock;
  // The time the size notice stood in for the screen: the program's clock
  // stops meanwhile, so that a game or a test resumes where it was.
  Clock::duration hidden{};
  std::optional<Clock::time_point> lastBell;

  ~Impl();
  void NoteTerminalRestore();
  void HandleEvents();
  void Resize();
  // Waits until input is readable, a signal arrives or the time is up;
  // throws ProgramExit for an ending signal and for a terminal that is gone.
  bool Wait(std::optional<Clock::duration> timeout, bool watchInput);
  std::optional<Input> ReadCodeOrByte();
  std::optional<Input> ReadInput();
  std::optional<Input> ReadInputWithin(Clock::duration wait);
  std::optional<DecodedKey> KeyAfterEsc();
  void DropSequence();
  std::optional<DecodedKey> BufferedKey();
  std::optional<DecodedKey> WaitForKey(std::optional<Clock::duration> timeout);
  bool InputEnded() const;
  void Present();
  void WaitForRoom();
  bool AskTerminalToGrow();
  std::string SizeRestore() const;
  void RingBell();
};

RealMachine::Impl::~Impl() {
  if (screen == nullptr) return;
  if (display) display->Release();
  SendToTerminal(SizeRestore());
  if (modes) SendToTerminal(modes->End());
  endwin();
  delscreen(screen);
}

// What a forced end (signal_watch.h) sends: the same as the destructor, from
// the terminal's own strings.
void RealMachine::Impl::NoteTerminalRestore() {
  std::string reset = SizeRestore() + (modes ? modes->End() : "");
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

std::optional<Input> RealMachine::Impl::ReadCodeOrByte() {
  if (!inputMayBeBuffered) return std::nullopt;
  int value = wgetch(stdscr);
  if (value == ERR) {
    inputMayBeBuffered = false;
    return std::nullopt;
  }
  return Input{value >= KEY_MIN, value};
}

// A key code or a whole character; the rest of a character begun is waited
// for a moment.
std::optional<Input> RealMachine::Impl::ReadInput() {
  if (heldInput) return std::exchange(heldInput, std::nullopt);
  const Clock::time_point deadline = Clock::now() + kCharacterWait;
  for (;;) {
    std::optional<Input> input = ReadCodeOrByte();
    if (!input) {
      if (!typed.unfinished() || !Wait(deadline - Clock::now(), true)) break;
      inputMayBeBuffered = true;
      continue;
    }
    if (input->isCode) {
      typed.Drop();
      return input;
    }
    if (std::optional<char32_t> c = typed.Take(static_cast<uint8_t>(input->value)))
      return Input{false, static_cast<int>(*c)};
  }
  typed.Drop();
  return std::nullopt;
}

// The next input if it comes within `wait`.
std::optional<Input> RealMachine::Impl::ReadInputWithin(Clock::duration wait) {
  if (std::optional<Input> input = ReadInput()) return input;
  if (!Wait(wait, true)) return std::nullopt;
  inputMayBeBuffered = true;
  return ReadInput();
}

// A CSI sequence that no key of the terminal's sends: its bytes up to the
// final one are dropped, waiting for each as for the rest of a known one.
void RealMachine::Impl::DropSequence() {
  const auto wait = std::chrono::milliseconds(get_escdelay());
  while (std::optional<Input> input = ReadInputWithin(wait)) {
    if (input->isCode || input->value < 0x20 || input->value > 0x7E) {
      heldInput = input;  // no part of a sequence
      return;
    }
    if (input->value >= 0x40) return;  // the final byte
  }
}

// What came right after an Esc: Alt with a key, two presses of Esc, or a
// sequence ncurses did not know, which is dropped whole.
std::optional<DecodedKey> RealMachine::Impl::KeyAfterEsc() {
  std::optional<Input> next = ReadInput();
  if (!next || IsChar(next, 27)) {
    heldInput = next;
    return DecodedKey{"\x1b", 0};
  }
  if (IsChar(next, '[')) {
    DropSequence();
    return std::nullopt;
  }
  if (IsChar(next, 'O')) {
    // SS3 and one more byte; with nothing after it, it was Alt+O.
    if (ReadInputWithin(std::chrono::milliseconds(get_escdelay()))) return std::nullopt;
    return decoder.DecodeAfterEsc(false, 'O');
  }
  if (std::optional<DecodedKey> key = decoder.DecodeAfterEsc(next->isCode, next->value)) return key;
  // A key without an Alt form (the start of a paste among them) was pressed
  // right after the Esc: both count.
  if (next->isCode) {
    heldInput = next;
    return DecodedKey{"\x1b", 0};
  }
  return std::nullopt;
}

std::optional<DecodedKey> RealMachine::Impl::BufferedKey() {
  while (std::optional<Input> input = ReadInput()) {
    if (input->isCode && input->value == KEY_RESIZE) continue;  // resizes come by SIGWINCH
    std::optional<RawKey> pasted;
    if (paste.Take(input->isCode, input->value, pasted)) {
      if (pasted) return DecodedKey{*pasted, 0};
      continue;
    }
    std::optional<DecodedKey> key =
        IsChar(input, 27) ? KeyAfterEsc() : decoder.Decode(input->isCode, input->value);
    if (key) return key;
  }
  return std::nullopt;
}

std::optional<DecodedKey> RealMachine::Impl::WaitForKey(std::optional<Clock::duration> timeout) {
  const bool timed = timeout.has_value();
  Clock::time_point deadline = timed ? Clock::now() + *timeout : Clock::time_point{};
  // Once the time is up the input is still looked at once, without waiting,
  // so that a key already typed is found even by a wait of no time at all.
  bool lastLook = false;
  for (;;) {
    if (needsPresent) {
      const Clock::duration before = hidden;
      Present();
      deadline += hidden - before;  // the wait does not run under the size notice
    }
    if (auto key = BufferedKey()) return key;
    if (lastLook) return std::nullopt;
    std::optional<Clock::duration> left;
    if (timed) {
      left = std::max(deadline - Clock::now(), Clock::duration::zero());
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

// The request to take back the size the terminal had before it was asked
// to grow; empty when it was not asked.
std::string RealMachine::Impl::SizeRestore() const {
  if (!sizeBeforeAsking) return "";
  return "\x1b[8;" + std::to_string(sizeBeforeAsking->ws_row) + ";" + std::to_string(sizeBeforeAsking->ws_col) + "t";
}

// Asks a terminal smaller than 80x25 to become that size (xterm's window
// operation; many terminals refuse it), once for each size it is found at,
// and waits a moment for it: true when it grew.
bool RealMachine::Impl::AskTerminalToGrow() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return false;
  if (sizeAskedAt && sizeAskedAt->ws_row == size.ws_row && sizeAskedAt->ws_col == size.ws_col) return false;
  sizeAskedAt = size;
  if (!sizeBeforeAsking) sizeBeforeAsking = size;
  const int rows = std::max<int>(size.ws_row, kRows), cols = std::max<int>(size.ws_col, kCols);
  SendToTerminal("\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t");
  NoteTerminalRestore();
  const Clock::time_point deadline = Clock::now() + kGrowWait;
  while (display->tooSmall() && Clock::now() < deadline) Wait(deadline - Clock::now(), false);
  return !display->tooSmall();
}

// The terminal is too small: it is asked to grow, and when it does not, the
// notice is shown and only a resize or Esc (which ends the program) goes on.
void RealMachine::Impl::WaitForRoom() {
  const Clock::time_point since = Clock::now();
  if (AskTerminalToGrow()) {
    hidden += Clock::now() - since;
    return;
  }
  display->ShowSizeNotice();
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
  const std::string codeset = UseUtf8Locale();
  // Exported sizes would override the terminal's own, now and at every resize.
  unsetenv("LINES");
  unsetenv("COLUMNS");
  auto impl = std::make_unique<Impl>();
  impl->typed = CharacterBytes(CharsetOf(codeset));
  impl->utf8Locale = codeset == "UTF-8";
  tcgetattr(STDIN_FILENO, &impl->shellModes);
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
  impl->NoteTerminalRestore();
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

std::string RealMachine::LocaleNotice() const {
  return impl_->utf8Locale ? "" : "Kieliasetus ei ole UTF-8: ruutu voi näkyä väärin. Käytä LANG=fi_FI.UTF-8.";
}

double RealMachine::TimeOfDay() {
  return impl_->clock.Now() - std::chrono::duration<double>(impl_->hidden).count();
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
