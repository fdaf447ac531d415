// Scrambled storage of lesson files, exercise files, typing-test texts and
// the text catalogue.
//
// A scrambled file starts with a plain marker line containing "TIKLA"; every
// later line has each byte XORed with kScrambleKey. The program's readers
// and the build tool that writes the files share this one header, so the key
// lives once.
//
// The key keeps every ordinary character away from the bytes that would
// break a line apart or vanish when read back: only ε (EEh) scrambles to CR,
// Θ (E9h) to LF and ├ (C3h) to a blank, characters no lesson or text needs.
// (A key such as 5Ah would turn every "P" into a line feed.)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tiklari {

inline constexpr uint8_t kScrambleKey = 0xE3;
inline constexpr std::string_view kScrambleMarker = "TIKLA";

// True for the first line of a scrambled file.
constexpr bool IsScrambleMarker(std::string_view firstLine) {
  return firstLine.find(kScrambleMarker) != std::string_view::npos;
}

constexpr char ScrambleByte(char c) { return static_cast<char>(static_cast<uint8_t>(c) ^ kScrambleKey); }

// Scrambling is its own inverse; both names exist so that callers say which
// way the text goes.
inline std::string Scramble(std::string_view plain) {
  std::string out(plain);
  for (char& c : out) c = ScrambleByte(c);
  return out;
}

inline std::string Unscramble(std::string_view stored) { return Scramble(stored); }

}  // namespace tiklari
