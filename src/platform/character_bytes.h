// The bytes a terminal sends for typed characters, in the character set of
// the locale it was started in, gathered into Unicode code points.
//
// UTF-8 sends a letter as several bytes, which may arrive in separate reads;
// the gatherer keeps the first ones until the rest come (the terminal side
// waits a moment for them) or something else does. ISO-8859-1 and -15 send
// a letter as one byte. Like KeyDecoder, this knows nothing of ncurses.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tiklari {

enum class Charset { kUtf8, kLatin1, kLatin9 };

// The character set of a locale's code set name (nl_langinfo(CODESET)):
// ISO-8859-1 and ISO-8859-15 by their names, UTF-8 for everything else.
Charset CharsetOf(std::string_view codeset);

class CharacterBytes {
 public:
  explicit CharacterBytes(Charset set = Charset::kUtf8) : set_(set) {}

  // One byte: the character it completes; nothing while a character is
  // unfinished and for a byte that fits no character (which is dropped).
  std::optional<char32_t> Take(uint8_t byte);
  // A character is begun and waits for its other bytes.
  bool unfinished() const { return missing_ > 0; }
  // The rest never came: the begun character is dropped.
  void Drop() { missing_ = 0; }

 private:
  Charset set_;
  char32_t partial_ = 0;
  int missing_ = 0;
  char32_t smallest_ = 0;  // below this the bytes were an overlong form
};

}  // namespace tiklari
