// Gathering a bracketed paste from the terminal's input into one raw key.
//
// ncurses reports the terminal's start and end marks as two key codes of
// their own (bound by the terminal side). Between them every character is
// text: letters and signs of the code page are kept, line ends and tabs
// become blanks, other control characters and any key codes are dropped.
// At the end mark the text is delivered as one Pasted key (raw_keys.h); a
// paste with nothing left in it gives no key at all. Like KeyDecoder, this
// knows nothing of ncurses.
#pragma once

#include <optional>
#include <string>

#include "platform/raw_keys.h"

namespace tiklari {

// A paste keeps at most this many characters; the rest is dropped.
inline constexpr size_t kMaxPaste = 4096;

class PasteReader {
 public:
  PasteReader() = default;
  PasteReader(int startCode, int endCode) : startCode_(startCode), endCode_(endCode) {}

  // One input (a key code, or a character as a code point): false when it
  // is no part of a paste and is to be decoded as a key. At the end mark
  // `finished` receives the paste.
  bool Take(bool isCode, int value, std::optional<RawKey>& finished);

 private:
  int startCode_ = -1, endCode_ = -1;
  bool inside_ = false;
  std::string text_;
};

}  // namespace tiklari
