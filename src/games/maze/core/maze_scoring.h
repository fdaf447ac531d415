// Mr Ravera's points: the level number for each bubble eaten, and at the
// level's end, while the time left counts down to 0, three times the level
// number for every second shown that is a multiple of 10 (95 seconds left
// give 9 of them, 101 seconds 10, 10 seconds none).
#pragma once

namespace tiklari {

constexpr long BubblePoints(int level) { return level; }

// The bonus as the count-down shows `second`.
constexpr long CountDownPoints(int second, int level) {
  return second > 0 && second % 10 == 0 ? 3L * level : 0;
}

}  // namespace tiklari
