// Turning what a terminal reports into the raw keys of a PC keyboard.
//
// The terminal side (terminal_keys.h) reads a key code or a character from
// ncurses; this module knows nothing of ncurses, file descriptors or clocks.
// It owns the vocabulary of terminal keys (TermKey: a named key with its
// modifiers), the xterm-style escape sequences and terminfo names that stand
// for them, and the mapping to DOS raw keys with the shift flags a PC would
// report for that key:
// - navigation keys and F1-F12 with their Shift, Ctrl and Alt forms give the
//   PC's scan codes; Shift+arrow (Home, End, PgUp, PgDn, Ins, Del) gives the
//   plain key with Shift held, as on a PC;
// - characters arrive as Unicode code points and become code page 437
//   bytes; a character the code page lacks is dropped;
// - Backspace (8, 127 or the Backspace key) gives 8, Enter gives 13;
// - Esc followed at once by another key is Alt with that key: Alt+letter and
//   Alt+digit give the PC's Alt scan codes, Alt+F1-F12 and Alt+navigation keys
//   theirs; any other Alt combination is dropped. Esc followed by Esc is two
//   presses of Esc (the caller keeps the second one);
// - the numeric keypad types its digits and signs whatever mode the terminal
//   keeps it in: the application-mode sequences give the characters of the
//   keys with NumLock on, and keypad Enter gives Enter in both modes (tmux
//   sends it as a line feed in numeric mode); keypad 5 with NumLock off and
//   NumLock itself give nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/raw_keys.h"

namespace tiklari {

// Modifier bits, numbered as xterm numbers them (its parameter m is bits + 1).
namespace mod {
inline constexpr uint8_t kShift = 1, kAlt = 2, kCtrl = 4;
}

enum class Key : uint8_t {
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kTab, kBackspace, kEnter,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kNumLock,  // sent by some terminals' keypads; a PC reports no key for it
  // The keypad's character keys (its Enter is kEnter).
  kKp0, kKp1, kKp2, kKp3, kKp4, kKp5, kKp6, kKp7, kKp8, kKp9,
  kKpPoint, kKpComma, kKpPlus, kKpMinus, kKpTimes, kKpDivide,
};

constexpr Key FunctionKey(int n) { return static_cast<Key>(static_cast<int>(Key::kF1) + n - 1); }

struct TermKey {
  Key key;
  uint8_t mods = 0;
  bool operator==(const TermKey&) const = default;
};

// One key press as the program sees it: the raw key and the shift flags
// (raw_keys.h) that go with it.
struct DecodedKey {
  RawKey raw;
  uint8_t shift = 0;
  bool operator==(const DecodedKey&) const = default;
};

// The raw key for a terminal key, if a PC keyboard has that combination.
std::optional<DecodedKey> DecodeTermKey(TermKey key);
// The raw key for a typed character (a Unicode code point).
std::optional<DecodedKey> DecodeChar(char32_t cp);
// The raw key for Alt held with a character (Esc, then the character).
std::optional<DecodedKey> DecodeAltChar(char32_t cp);

// Escape sequences of xterm-style terminals (tmux, screen and xterm all send
// them) with the keys they stand for: the table that fills in what a
// terminfo entry lacks.
struct KeySequence {
  std::string bytes;
  TermKey key;
};
const std::vector<KeySequence>& XtermKeySequences();
// What PuTTY's keypad sends in application mode where xterm's table reads
// F1-F4 and ',': NumLock, /, *, - and +. Bound before that table under
// TERM=putty*.
const std::vector<KeySequence>& PuttyKeypadSequences();

// Terminfo capability names of the keys with modifiers ("kLFT5" is
// Ctrl+Left): their key codes differ from one terminal type to another, so
// they are looked up by name.
struct KeyCapability {
  std::string name;
  TermKey key;
};
const std::vector<KeyCapability>& ModifiedKeyCapabilities();

// The key codes of one terminal, bound to the keys they stand for, and the
// decoding of its input.
class KeyDecoder {
 public:
  // Binds a key code; the first binding of a code wins.
  void Bind(int code, TermKey key);
  std::optional<TermKey> Lookup(int code) const;

  // A key code (isCode) or a character from the terminal. A code nobody
  // bound, and a character without a raw key, give nothing.
  std::optional<DecodedKey> Decode(bool isCode, int value) const;
  // The same for input that came right after an Esc.
  std::optional<DecodedKey> DecodeAfterEsc(bool isCode, int value) const;

 private:
  std::unordered_map<int, TermKey> codes_;
};

}  // namespace tiklari
