#include "typingtest/core/word_difference.h"

#include <algorithm>

#include "users/core/key_index.h"

namespace tiklari {

namespace {

constexpr int kGiveUpPercent = 60;

bool IsSmallLetter(char c) { return c >= 'a' && c <= 'z'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsPunctuationPair(char a, char b) {
  auto pair = [&](char x, char y) { return (a == x && b == y) || (a == y && b == x); };
  return pair(',', ';') || pair('.', ':');
}

// An aligned pair read by 1-based position; past the end a word reads as a blank.
class Pair {
 public:
  Pair(std::string& a, std::string& b) : a_(a), b_(b) {}

  char A(size_t i) const { return i <= a_.size() ? a_[i - 1] : ' '; }
  char B(size_t i) const { return i <= b_.size() ? b_[i - 1] : ' '; }
  // M(i, j): model character i and typed character j are not different.
  bool M(size_t i, size_t j) const { return MatchOf(A(i), B(j)) != CharacterMatch::kDifferent; }

  // Pads the shorter word with blanks; answers the common length.
  size_t Pad() {
    size_t length = std::max(a_.size(), b_.size());
    a_.resize(length, ' ');
    b_.resize(length, ' ');
    return length;
  }
  void GapInModel(size_t before, size_t count = 1) { a_.insert(before - 1, count, kGapMark); }
  void GapInTyped(size_t before, size_t count = 1) { b_.insert(before - 1, count, kGapMark); }

 private:
  std::string& a_;
  std::string& b_;
};

int Percent(int cost, size_t length) { return static_cast<int>(cost * 100 / static_cast<long>(length)); }

}  // namespace

CharacterMatch MatchOf(char a, char b) {
  if (a == b) return CharacterMatch::kSame;
  if (Lower(a) == Lower(b) && IsSmallLetter(Lower(a))) return CharacterMatch::kNear;
  if (IsPunctuationPair(a, b)) return CharacterMatch::kNear;
  return CharacterMatch::kDifferent;
}

int WordDifference(std::string& model, std::string& typed) {
  if (model == typed) return 0;
  if (model.empty() || typed.empty()) return 100;
  const size_t length = model.size();
  std::string a = model, b = typed;
  Pair w(a, b);
  int e = 0;
  for (size_t r = 1; Percent(e, length) <= kGiveUpPercent;) {
    if (r > w.Pad()) break;
    if (w.M(r, r)) {
      r += 1;
    } else if (w.M(r, r + 1) && w.M(r + 1, r + 2)) {  // an extra typed character
      w.GapInModel(r);
      e += 1, r += 1;
    } else if (w.M(r + 1, r) && w.M(r + 2, r + 1)) {  // a character left out
      w.GapInTyped(r);
      e += 1, r += 1;
    } else if (w.M(r, r + 1)) {
      if (w.M(r + 1, r)) {  // two characters swapped
        e += 1, r += 2;
      } else {
        w.GapInModel(r);
        e += 1, r += 1;
      }
    } else if (w.M(r + 1, r)) {
      w.GapInTyped(r);
      e += 1, r += 1;
    } else if (w.M(r, r + 2)) {
      if (w.M(r + 1, r + 3)) {
        w.GapInModel(r, 2);
        e += 2, r += 2;
      } else {
        e += 1, r += 1;
      }
    } else if (w.M(r + 2, r)) {
      if (w.M(r + 3, r + 1)) {
        w.GapInTyped(r, 2);
        e += 2, r += 2;
      } else {
        e += 1, r += 1;
      }
    } else {  // a wrong character
      e += 1, r += 1;
    }
  }
  model = std::move(a);
  typed = std::move(b);
  // A double gap found just under the limit can take a short word past 100.
  return std::clamp(Percent(e, length), 1, 100);
}

void RecordWordKeys(Program& p, std::string_view model, std::string_view typed) {
  std::string a(model), b(typed);
  Pair w(a, b);
  const size_t length = std::max(a.size(), b.size());
  auto record = [&](char c, int level) { RecordKeyPress(p, std::string_view(&c, 1), level); };
  for (size_t i = 1; i <= length;) {
    switch (MatchOf(w.A(i), w.B(i))) {
      case CharacterMatch::kSame:
        record(w.A(i), 1);
        break;
      case CharacterMatch::kNear:
        record(w.A(i), 3);
        break;
      case CharacterMatch::kDifferent:
        if (w.A(i) == kGapMark) {  // an extra typed character: the model character after the gap
          for (size_t j = i + 1; j <= a.size(); ++j)
            if (a[j - 1] != kGapMark && a[j - 1] != ' ') {
              record(a[j - 1], 2);
              break;
            }
        } else if (w.B(i) == kGapMark) {  // a character left out
          record(w.A(i), 2);
        } else if (w.M(i, i + 1) && w.M(i + 1, i)) {  // swapped
          record(w.A(i), 2);
          record(w.A(i + 1), 2);
          i += 1;
        } else {
          record(w.A(i), 2);
        }
        break;
    }
    i += 1;
  }
}

}  // namespace tiklari
