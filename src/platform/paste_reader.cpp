/*
 * Collects the characters between the two paste marks into one key, keeping its state between
 * calls.
 */
#include "platform/paste_reader.h"

#include <utility>

#include "platform/cp437.h"

namespace tiklari {

// Every input inside a paste returns true, even a dropped one, so that none is decoded as a key
// press.
bool PasteReader::Take(bool isCode, int value, std::optional<RawKey>& finished) {
  if (!inside_) {
    if (!isCode || value != startCode_) return false;
    inside_ = true;
    text_.clear();
    return true;
  }
  if (isCode) {
    if (value == endCode_) {
      inside_ = false;
      if (!text_.empty()) finished = Pasted(std::exchange(text_, {}));
    }
    return true;
  }
  if (text_.size() >= kMaxPaste || value < 0) return true;
  if (value == '\r' || value == '\n' || value == '\t') {
    text_ += ' ';
  } else if (value >= 32 && value != 127) {
    std::optional<uint8_t> byte = UnicodeToCp437(static_cast<char32_t>(value));
    // Glyphs with bytes below 32 would read as control characters.
    if (byte && *byte >= 32) text_ += static_cast<char>(*byte);
  }
  return true;
}

}  // namespace tiklari
