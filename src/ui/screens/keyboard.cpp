/*
 * Turns the machine's raw keys into the names that screens compare. PollKey, WaitRawKey and
 * WaitRawKeyUntil pass what they read through the F1 trap, and GetKey and KeyName inherit it by
 * reading through WaitRawKey. FlushKeys and ThrowAwayLateKeys read the machine directly, so an F1
 * they discard opens no help.
 */
#include "ui/screens/keyboard.h"

#include "platform/cp437.h"
#include "platform/cp437_literal.h"

namespace tiklari {

namespace {

bool IsHelpKey(const RawKey& key) { return key.size() == 2 && key[0] == '\0' && key[1] == char(scan::kF1); }

// Runs the help viewer for a trapped F1; true when the key was taken.
bool TakenByHelpTrap(Program& p, const RawKey& key) {
  if (!p.keys.helpTrapOn || !IsHelpKey(key)) return false;
  // With the trap on but no viewer set, F1 is still swallowed.
  if (p.keys.helpViewer) p.keys.helpViewer();
  return true;
}

// Reads the second byte, so callers test IsExtended first.
uint8_t ScanOf(const RawKey& key) { return static_cast<uint8_t>(key[1]); }
bool IsExtended(const RawKey& key) { return key.size() == 2 && key[0] == '\0'; }

}  // namespace

RawKey PollKey(Program& p) {
  RawKey key = p.machine.PollKey();
  // To the caller a trapped F1 looks like an empty queue, even if more keys wait behind it.
  if (!key.empty() && TakenByHelpTrap(p, key)) return {};
  return key;
}

RawKey WaitRawKey(Program& p) {
  for (;;) {
    RawKey key = p.machine.WaitKey();
    if (!TakenByHelpTrap(p, key)) return key;
  }
}

RawKey WaitRawKeyUntil(Program& p, double until) {
  for (;;) {
    RawKey key = p.machine.WaitKeyUntil(until);
    // An empty key means the time has come. `until` is a time of day, not a span, so time spent in
    // the help viewer does not lengthen the wait.
    if (key.empty() || !TakenByHelpTrap(p, key)) return key;
  }
}

std::string GetKeyNameOf(const RawKey& key) {
  if (IsExtended(key)) {
    uint8_t s = ScanOf(key);
    switch (s) {
      case scan::kUp: return "y";
      case scan::kLeft: return "v";
      case scan::kRight: return "o";
      case scan::kDown: return "a";
      case scan::kEnd: return "end";
      case scan::kHome: return "home";
      case scan::kPgUp: return "up";
      case scan::kPgDn: return "down";
      default: break;
    }
    // F3 becomes " 3" and F10 becomes " 10".
    if (s >= scan::kF1 && s < scan::kF1 + 10) return " " + std::to_string(s - scan::kF1 + 1);
  } else if (key == "\r") {
    return "enter";
  } else if (key == "\x1b") {
    return "esc";
  }
  // The colon keeps typed letters apart from the arrow names: the letter a gives ":A", the down
  // arrow "a". Extended keys not named above also end here, with both raw bytes after the colon.
  return ":" + AsciiUpper(key);
}

std::optional<std::string> KeyNameOf(const RawKey& key) {
  if (key.size() == 1) {
    auto c = static_cast<uint8_t>(key[0]);
    switch (c) {
      case 8: return "bs";
      case 9: return "tab";
      case 13: return "enter";
      case 27: return "esc";
      default: break;
    }
    // From 32 up the character is its own name, with its case kept; other control characters have
    // none.
    if (c >= 32) return key;
    return std::nullopt;
  }
  if (!IsExtended(key)) return std::nullopt;
  uint8_t s = ScanOf(key);
  switch (s) {
    case scan::kUp: return "up";
    case scan::kLeft: return "left";
    case scan::kRight: return "right";
    case scan::kDown: return "down";
    case scan::kEnd: return "end";
    case scan::kHome: return "home";
    case scan::kPgUp: return "pgup";
    case scan::kPgDn: return "pgdown";
    case scan::kIns: return "ins";
    case scan::kDel: return "del";
    case scan::kCtrlLeft: return "ctrl+left";
    case scan::kCtrlRight: return "ctrl+right";
    case scan::kCtrlDown: return "ctrl+down";
    case scan::kCtrlUp: return "ctrl+up";
    case scan::kCtrlHome: return "ctrl+home";
    case scan::kCtrlEnd: return "ctrl+end";
    case scan::kCtrlPgUp: return "ctrl+pgup";
    case scan::kCtrlPgDn: return "ctrl+pgdown";
    case scan::kCtrlIns: return "ctrl+ins";
    case scan::kCtrlDel: return "ctrl+del";
    case scan::kShiftTab: return "shift+tab";
    default: break;
  }
  if (s >= scan::kF1 && s < scan::kF1 + 10) return "f" + std::to_string(s - scan::kF1 + 1);
  return std::nullopt;
}

void GetKey(Program& p, std::string& name) { name = GetKeyNameOf(WaitRawKey(p)); }

std::string KeyName(Program& p) {
  for (;;)
    if (auto name = KeyNameOf(WaitRawKey(p))) return *name;
}

bool ShiftDown(Program& p, int bit) {
  // Shifting by a negative count would be undefined, so a bit outside the range counts as not set.
  if (bit < 0 || bit > 7) return false;
  return (p.machine.ShiftFlags() >> bit) & 1;
}

void CapsLockOff(Program&) {}

std::string CapsLockHint() { return "Caps Lock näyttää olevan päällä"_cp; }

std::string PasteRefusedHint() { return "Liittäminen ei käy: kirjoita itse"_cp; }

void ThrowAwayLateKeys(Program& p) {
  constexpr double kSettle = 0.2;
  constexpr int kMostKeys = 4096;  // a queue that never empties is not waited out
  // The pause comes first, because a drain that started at once could find the queue empty and
  // miss keys still arriving.
  p.machine.Sleep(kSettle);
  for (int i = 0; i < kMostKeys; ++i)
    if (p.machine.PollKey().empty()) return;
}

void FlushKeys(Program& p) {
  // Once the queue is empty the remaining reads would find nothing either.
  for (int i = 0; i < 10; ++i)
    if (p.machine.PollKey().empty()) return;
}

}  // namespace tiklari
