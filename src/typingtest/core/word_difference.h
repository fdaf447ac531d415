// The tolerant word comparison of the typing test and the key statistics it
// feeds.
//
// WordDifference scores a typed word against the model word from 0 (the
// same) to 100 (nothing alike): each wrong, left-out, extra or swapped
// character costs one unit, counted as a share of the model word's length;
// a letter typed in the other case, or "," for ";" and "." for ":", costs
// nothing but keeps a perfect word from scoring 0. Both words come back
// aligned: the gap mark "¿" (168) stands where one word has a character the
// other lacks, and the shorter one is padded with blanks. The comparison
// gives up once the cost passes 60 %, so its work is bounded by the words'
// lengths.
//
// RecordWordKeys walks such an aligned pair and counts every model character
// into the student's KeyCounts as typed right or mistyped.
#pragma once

#include <string>
#include <string_view>

#include "state/program.h"

namespace tiklari {

inline constexpr char kGapMark = '\xA8';  // ¿

enum class CharacterMatch { kSame, kNear, kDifferent };

// Model character a against typed character b.
CharacterMatch MatchOf(char a, char b);

// 0..100; `model` and `typed` are replaced by their aligned forms (left
// unchanged when they are equal or either is empty).
int WordDifference(std::string& model, std::string& typed);

// Counts the model characters of an aligned pair (RecordKeyPress levels
// 1 right, 2 wrong, 3 near).
void RecordWordKeys(Program& p, std::string_view model, std::string_view typed);

}  // namespace tiklari
