/*
 * Turns vocabulary files and the word lists for difficult keys into word tables. Both sources pass
 * through AddWord, which applies the same trimming, small letters and limits. Repeated words are
 * kept.
 */
#include "games/word_fall/core/vocabulary.h"

#include <algorithm>

#include "games/core/game_characters.h"
#include "games/core/word_lists.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "text/finnish_case.h"
#include "text/trim_and_pad.h"

namespace tiklari {

namespace {

// Adds `line` as a word when it makes one; false once the table is full.
bool AddWord(std::vector<std::string>& words, std::string_view line) {
  // Fullness is tested after adding, so the 200th word is stored and the same call returns false,
  // which stops the caller.
  std::string word = FinnishLower(TrimBlanks(line));
  if (!word.empty() && word.size() <= kVocabularyWordLength) words.push_back(std::move(word));
  return words.size() < kVocabularyWords;
}

}  // namespace

// Lines are converted to code page 437 before AddWord measures them, so ä counts as one character
// of the 20.
std::vector<std::string> VocabularyWords(std::string_view bytes) {
  std::vector<std::string> words;
  size_t pos = 0;
  std::string line;
  while (TakeLine(bytes, pos, line))
    if (!AddWord(words, EditedLineToCp437(line))) break;
  return words;
}

// Sorting comes before the cut, so the files kept are the first 15 by name, whatever order the
// search found them in.
std::vector<std::string> VocabularyFiles() {
  std::vector<std::string> files = FindFiles("*.vcb");
  std::sort(files.begin(), files.end());
  if (files.size() > kVocabularyFiles) files.resize(kVocabularyFiles);
  return files;
}

// The min keeps the subtraction from wrapping: "ab" gives an empty name, "elain.vcb" gives
// "elain".
std::string VocabularyName(const std::string& file) { return file.substr(0, file.size() - std::min<size_t>(file.size(), 4)); }

std::vector<std::string> ReadVocabulary(Program& p, const std::string& file) {
  if (!FileExists(file)) {
    p.At("Sanasto$");
    RaiseError(err::kFileMissing);
  }
  p.At(file + " invalid or disk error");
  return VocabularyWords(ReadWholeFile(file));
}

std::vector<std::string> DifficultKeyVocabulary(Program& p) {
  p.At("Vaikeat näppäimet -sanasto"_cp);
  std::vector<std::string> words;
  for (char c : WordFallKeys(p)) {
    std::string key(1, c);
    std::vector<std::string> table(kWordsPerDifficultKey);
    int found = WordsForKey(p, key, kWordsPerDifficultKey, table);
    for (int i = 0; i < found; ++i)
      if (!AddWord(words, WithoutTrailingBlanks(table[static_cast<size_t>(i)]))) return words;
  }
  return words;
}

}  // namespace tiklari
