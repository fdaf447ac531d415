// The rules of Ruvurozo, the word-fall game, apart from its screen: how fast
// a word falls, what typing it earns, and how a key moves the typing on.
//
// Words fall down a shaft of kShaftRows rows, one row per SecondsPerRow;
// a word that is not typed before the floor stays there, and the heap of
// such words makes the shaft shorter for the next ones. A level wants
// WordsPerLevel words typed; kLastHeap words in the heap end the game.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace tiklari {

inline constexpr int kShaftRows = 12;   // H
inline constexpr int kShaftWidth = 20;  // columns, the longest word's length
inline constexpr int kLastHeap = kShaftRows - 1;
inline constexpr int kFirstLevel = 1, kLastLevel = 9;

// Seconds a word of `length` characters takes to fall one row at `level`
// (1..9): long words fall more slowly, and every level faster than the last.
double SecondsPerRow(int level, size_t length);

inline int WordsPerLevel(int level) { return level + 9; }
// A right key earns the level's number of points.
inline long LetterPoints(int level) { return level; }
// A word typed after falling `rows` rows: the sooner, the more.
inline long WordPoints(int level, int rows) { return kShaftRows + 2L * level - rows; }
// A wrong key costs twice the level, down to nothing.
inline long AfterWrongKey(long score, int level) { return score > 2L * level ? score - 2L * level : 0; }

// The word being typed: its text and how far it is typed.
class TypedWord {
 public:
  explicit TypedWord(std::string text) : text_(std::move(text)) {}

  // Takes a typed character (code page 437, as typed): right when it is the
  // next character in small letters, or the character after a blank that is
  // next, which passes over the blank. False for a wrong one.
  bool Take(char typed);
  bool complete() const { return next_ >= text_.size(); }
  const std::string& text() const { return text_; }
  size_t typed() const { return next_; }
  // The blanks before the word that centre it in the shaft.
  int indent() const { return (kShaftWidth - static_cast<int>(text_.size())) / 2; }

 private:
  std::string text_;
  size_t next_ = 0;
};

// The words in a new order: each one in turn changes places with one drawn
// at random.
void Shuffle(std::vector<std::string>& words, Machine& machine);

}  // namespace tiklari
