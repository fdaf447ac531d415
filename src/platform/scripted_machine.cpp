/*
 * Plays a queued script to the program as keyboard input, on a clock that is a plain number and
 * never really waits. The builder calls append steps, and the three key calls all draw from the
 * front of that queue through NextKey, which either releases a key or leaves the script blocked.
 * While no key comes, the callers move the clock on themselves, which lets pauses expire and the
 * idle limit be reached. Text steps and the screen readers look at page 0 of the video memory,
 * converted to UTF-8.
 */
#include "platform/scripted_machine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/cp437.h"

namespace tiklari {

ScriptedMachine::ScriptedMachine(double startTime) : now_(startTime) {}

ScriptedMachine& ScriptedMachine::Press(const RawKey& key, uint8_t shiftFlags) {
  script_.push_back({Step::kKey, key, shiftFlags, {}, 0});
  return *this;
}

ScriptedMachine& ScriptedMachine::PressExtended(uint8_t scanCode, uint8_t shiftFlags) {
  return Press(Extended(scanCode), shiftFlags);
}

ScriptedMachine& ScriptedMachine::Type(std::string_view utf8) {
  for (char c : Utf8ToCp437(utf8)) Press(RawKey(1, c));
  return *this;
}

ScriptedMachine& ScriptedMachine::Paste(std::string_view utf8) { return Press(Pasted(Utf8ToCp437(utf8))); }

ScriptedMachine& ScriptedMachine::WaitFor(std::string_view utf8) {
  script_.push_back({Step::kWaitText, {}, 0, std::string(utf8), 0});
  return *this;
}

ScriptedMachine& ScriptedMachine::Pause(double seconds) {
  script_.push_back({Step::kPause, {}, 0, {}, seconds});
  return *this;
}

// False means either an empty script or a step still holding, so callers check script_ to tell
// them apart. Pauses and texts already satisfied are dropped in the same call.
bool ScriptedMachine::NextKey(RawKey& key) {
  while (!script_.empty()) {
    Step& step = script_.front();
    if (step.kind == Step::kPause) {
      // A pause counts from the first key request that finds it in front, not from when it was
      // scripted; a negative pauseUntil_ means it has not begun.
      if (pauseUntil_ < 0) pauseUntil_ = now_ + step.seconds;
      if (now_ < pauseUntil_) return false;
      pauseUntil_ = -1;
      script_.pop_front();
    } else if (step.kind == Step::kWaitText) {
      if (!ScreenContains(step.text)) return false;
      script_.pop_front();
    } else {
      // Key and shift flags are copied out first, because step refers to the element that
      // pop_front destroys.
      key = step.key;
      shift_ = step.shift;
      script_.pop_front();
      return true;
    }
  }
  return false;
}

RawKey ScriptedMachine::PollKey() {
  Present();
  RawKey key;
  if (NextKey(key)) {
    idleSince_ = -1;
    return key;
  }
  if (script_.empty()) {
    // Idle time runs only once the script is empty, and any delivered key resets it.
    if (idleSince_ < 0) idleSince_ = now_;
    if (now_ - idleSince_ > kIdleLimit) throw ScriptEnded();
  }
  now_ += kPollStep;
  return {};
}

RawKey ScriptedMachine::WaitKey() {
  Present();
  RawKey key;
  // A text that never shows would hold the script for ever: give up after the idle limit.
  double started = now_;
  while (!NextKey(key)) {
    if (script_.empty() || now_ - started > kIdleLimit) throw ScriptEnded();
    now_ += kPollStep;
    // Skips the rest of a pause in one go: with 5 seconds begun at 100, the clock steps to
    // 100.001, then to 105, where NextKey lets go.
    if (pauseUntil_ > now_) now_ = pauseUntil_;
  }
  return key;
}

RawKey ScriptedMachine::WaitKeyUntil(double until) {
  Present();
  RawKey key;
  for (;;) {
    if (NextKey(key)) {
      idleSince_ = -1;
      stalls_ = 0;
      return key;
    }
    if (script_.empty()) {
      if (idleSince_ < 0) idleSince_ = now_;
      if (now_ - idleSince_ > kIdleLimit) throw ScriptEnded();
    }
    // The clock moves on to the caller's moment, or to the end of a pause in
    // the script when that comes first.
    double next = pauseUntil_ > now_ ? std::min(until, pauseUntil_) : until;
    if (next > now_) {
      now_ = next;
      stalls_ = 0;
      // A pause ending at 105 with until at 110 loops to fetch the key at 105; one ending exactly
      // at until returns empty, and its key waits for the next call.
      if (next < until) continue;
      ++wakeUps_;
      return {};
    }
    // A caller that asks again and again for a moment already past would
    // spin for ever on a clock that only moves when it is asked to.
    if (++stalls_ > kMaxStalls) throw std::logic_error("a loop waits again and again for a moment that has passed");
    ++wakeUps_;
    return {};
  }
}

void ScriptedMachine::Sleep(double seconds) {
  Present();
  if (seconds > 0) now_ += seconds;
}

void ScriptedMachine::Tone(int frequency, double ticks) {
  sounds_.push_back({frequency, ticks});
  // 18.2 ticks make one second, so a tone of 9.1 ticks takes half a second.
  now_ += ticks / 18.2;
}

std::string ScriptedMachine::Row(int row) const {
  std::string bytes;
  for (int col = 1; col <= kCols; ++col) bytes.push_back(static_cast<char>(video().At(0, row, col).ch));
  return Cp437ToUtf8(bytes);
}

std::string ScriptedMachine::ScreenText() const {
  std::string out;
  for (int row = 1; row <= kRows; ++row) {
    if (row > 1) out.push_back('\n');
    out += Row(row);
  }
  return out;
}

bool ScriptedMachine::ScreenContains(std::string_view utf8) const {
  // Rows are joined by line feeds with their blanks kept, so a text running over two rows matches
  // only if it includes both.
  return ScreenText().find(utf8) != std::string::npos;
}

std::string ScriptedMachine::AttrRow(int row) const {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (int col = 1; col <= kCols; ++col) {
    uint8_t a = video().At(0, row, col).attr;
    out.push_back(hex[(a >> 4) & 15]);
    out.push_back(hex[a & 15]);
  }
  return out;
}

}  // namespace tiklari
