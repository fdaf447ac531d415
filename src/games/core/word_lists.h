// The word lists: real words by key, for the word-fall game's difficult keys
// and the key revision's drills, in three files of the current directory
// (built by tools/mkwords):
//
// "WKeyIndx.Dat"  45-byte records: byte 0 the key (a small letter), bytes
//                 1..40 the letters the words of the record may use (blank-
//                 padded), 41..42 low (the WordIndx.Dat record just before
//                 the key's first word), 43..44 high (the last WordIndx.Dat
//                 record of the key's words that use only those letters),
//                 both signed 16-bit little-endian. A key's records follow
//                 each other, by growing letter set.
// "WordIndx.Dat"  signed 16-bit little-endian 1-based positions in
//                 WordList.Dat, the words of one key after each other, those
//                 that need fewer letters first.
// "WordList.Dat"  the words, each ended by CR (or the file's end).
//
// WordsForKey takes the key's first record as it stands and each following
// one whose letters the student has all learned (LearnedKeys), then reads
// back from the last word so reached, at most 100 words, and ranks them by
// length times the key's occurrences. A position outside WordIndx.Dat or
// WordList.Dat is a damaged list: error 203.
#pragma once

#include <string>
#include <vector>

#include "state/program.h"

namespace tiklari {

inline constexpr int kWordsPerLookup = 100;
// The letter a "." or "," key stands for when the student has learned none.
inline constexpr char kFallbackLetter = 'a';

// Fills `table` (its size is the room there is) with at most `maximum`
// words for `key`, best first, and returns how many. A capital key (A..Z)
// gets its letter written as the capital in every word. For "." or "," a
// letter drawn from LearnedKeys stands in (kFallbackLetter without one) and
// every word ends in the key; `key` then holds that letter. 0 when the lists
// have no word for the key. Location "WKEYINDX.DAT load"; a missing file is
// error 53.
int WordsForKey(Program& p, std::string& key, int maximum, std::vector<std::string>& table);

}  // namespace tiklari
