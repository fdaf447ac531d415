// The logged-in student: name, register values, key statistics.
//
// The name is empty when nobody logged in; then nothing personal is loaded
// or stored. The key tables are indexed by character code; only the codes
// kFirstKeyCode..kLastKeyCode are used, and the row of kFormatKeyCode carries
// the format mark instead of figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tiklari {

inline constexpr int kFirstKeyCode = 33;   // "!"
inline constexpr int kLastKeyCode = 125;   // "}"
inline constexpr int kFormatKeyCode = 95;  // "_"
inline constexpr int16_t kFormatMark = -301;  // p of "_" in a block of the current format
inline constexpr int16_t kResetMark = -100;   // p of a key reset by the format check

// UserProfile: the values of the student's register record. The start values
// are those of a run without a user.
struct UserProfile {
  bool tunniste = false;    // every course is completed (stored as -1)
  std::string kirjaimet;    // the characters studied so far
  int kurssilla = 1;        // the current course
  int rivilla = 0;          // the position within it
  float piste2 = 999;       // reaction-game record in seconds; 999 = none
  std::string piste3;       // typing-test text left unfinished
  bool operator==(const UserProfile&) const = default;
};

// KeyCounts: presses and misses since the last save.
struct KeyCount {
  int16_t presses = 0;
  int16_t misses = 0;
};
using KeyCounts = std::array<KeyCount, kLastKeyCode + 1>;

// KeyIndexTable: the stored figures. n counts every press; e and p are the
// weighted misses and presses, p < 0 meaning "no figures yet".
struct KeyFigures {
  int16_t n = 0;
  int16_t e = 0;
  int16_t p = 0;
  bool operator==(const KeyFigures&) const = default;
};
using KeyIndexTable = std::array<KeyFigures, kLastKeyCode + 1>;

struct UserState {
  std::string name;     // UserName, at most 20 characters; empty = no user
  UserProfile profile;  // UserProfile
  int32_t number = 0;   // UserNumber: the record's position in the register, 1-based
  KeyCounts keyCounts{};
  KeyIndexTable keyIndex{};
};

}  // namespace tiklari
