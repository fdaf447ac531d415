// ReactionTimes: the reaction times of every hit in the reaction and ABC
// games, per character code, from the moment the game is chosen until the
// player leaves it (replays included), and the characters' averages that
// the reaction analysis shows.
//
// A row holds the total reaction time in whole hundredths of a second and
// the number of hits. Both are 32-bit: a 16-bit total would wrap after
// 327.67 s of one character's reactions, these hold years, so a long
// session never turns a slow character into a fast one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tiklari {

struct CharacterAverage {
  uint8_t code = 0;
  int32_t hundredths = 0;  // the average reaction time, rounded
  bool operator==(const CharacterAverage&) const = default;
};

class ReactionTimes {
 public:
  // A hit of the character `code`, `seconds` after it was shown; the time
  // counts in whole hundredths, the rest dropped.
  void Add(uint8_t code, double seconds);

  // The characters of codes 33..170 that were hit, slowest first, each with
  // its average rounded to whole hundredths. The order of equal averages is
  // the one an exchange sort over the rows 33..170 leaves them in; the list
  // ends before the first average of 0 (a character answered in under
  // 0.005 s on average ends it too).
  std::vector<CharacterAverage> SlowestFirst() const;

 private:
  struct Row {
    int32_t total = 0;  // hundredths of a second
    int32_t hits = 0;
  };
  std::array<Row, 256> rows_{};
};

}  // namespace tiklari
