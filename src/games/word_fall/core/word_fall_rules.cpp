/*
 * Holds the falling speed, the check of typed keys and the shuffle, all without touching the
 * screen.
 */
#include "games/word_fall/core/word_fall_rules.h"

#include <cmath>
#include <algorithm>
#include <utility>

#include "text/finnish_case.h"

namespace tiklari {

double SecondsPerRow(int level, size_t length) {
  // At level 1 a word of 8 letters takes 1.3 * 12 / 12 = 1.3 seconds a row, one of 20 takes 2.6.
  double w = level <= 7 ? 1.3 - 0.175 * (level - 1) : level == 8 ? 0.18 : 0.1;
  return w * (static_cast<double>(length) + 4) / 12;
}

bool TypedWord::Take(char typed) {
  if (complete()) return false;
  if (FinnishLower(std::string(1, typed))[0] == text_[next_]) {
    ++next_;
    return true;
  }
  // With "on se" typed up to the blank, "s" moves next_ from 2 to 4.
  if (text_[next_] == ' ' && next_ + 1 < text_.size() && typed == text_[next_ + 1]) {
    next_ += 2;
    return true;
  }
  return false;
}

void Shuffle(std::vector<std::string>& words, Machine& machine) {
  const size_t count = words.size();
  for (size_t m = 0; m < count; ++m) {
    auto other = static_cast<size_t>(std::floor(machine.Random() * static_cast<double>(count)));
    // The min keeps the index inside the table should the product round up to count.
    std::swap(words[m], words[std::min(other, count - 1)]);
  }
}

}  // namespace tiklari
