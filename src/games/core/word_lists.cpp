/*
 * Looks up drill words for one key by joining three data files. RangeOf turns the key's records
 * into a span of index records, WordAt follows an index record to its word, and WordsForKey
 * scores, sorts and copies the best into the caller's table. The learned keys decide how far the
 * span reaches, and for a "." or "," key they also supply the letter. No file content is kept
 * between calls.
 */
#include "games/core/word_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "lessons/core/study_log.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "text/finnish_case.h"
#include "text/trim_and_pad.h"

namespace tiklari {

namespace {

constexpr size_t kKeyRecord = 45;
constexpr size_t kLetterSet = 40;

int16_t Read16(std::string_view bytes, size_t at) {
  // Without the unsigned step a byte above 127 could turn negative and spoil the other half; the
  // bytes 44 and 1 give 300.
  auto low = static_cast<uint8_t>(bytes[at]);
  auto high = static_cast<uint8_t>(bytes[at + 1]);
  return static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
}

bool IsSmallLetter(char c) { return c >= 'a' && c <= 'z'; }

// A letter drawn from the learned keys for a "." or "," key.
char DrawnLetter(Program& p) {
  std::string learned = FinnishLower(LearnedKeys(p));
  // This test is what lets the loop below end, since it draws again until it hits a small letter.
  if (std::none_of(learned.begin(), learned.end(), IsSmallLetter)) return kFallbackLetter;
  for (;;) {
    double at = std::nearbyint(p.machine.Random() * static_cast<double>(learned.size() - 1) + 1);
    char c = learned[static_cast<size_t>(at) - 1];
    if (IsSmallLetter(c)) return c;
  }
}

bool AllLearned(std::string_view letters, const std::string& learned) {
  return std::all_of(letters.begin(), letters.end(), [&](char c) { return learned.find(c) != std::string::npos; });
}

struct WordRange {
  int16_t low = 0;
  int16_t high = 0;
};

// The key's first record, and each following one whose letters are learned.
WordRange RangeOf(std::string_view records, char key, const std::string& learned) {
  WordRange range;
  bool found = false;
  for (size_t at = 0; at + kKeyRecord <= records.size(); at += kKeyRecord) {
    std::string_view record = records.substr(at, kKeyRecord);
    if (record[0] != key) {
      if (found) break;
      continue;
    }
    if (!found) {
      found = true;
      // Low stays that of the first record; later records move high alone.
      range = {Read16(record, 41), Read16(record, 43)};
      continue;
    }
    if (!AllLearned(WithoutTrailingBlanks(record.substr(1, kLetterSet)), learned)) break;
    range.high = Read16(record, 43);
  }
  return range;
}

std::string WordAt(std::string_view index, std::string_view words, int record) {
  // Records count from 1 and take two bytes each, so record 3 starts at byte 4.
  auto at = static_cast<size_t>(record - 1) * 2;
  if (at + 2 > index.size()) RaiseError(err::kFileInvalid);
  int16_t position = Read16(index, at);
  if (position < 1 || static_cast<size_t>(position) > words.size()) RaiseError(err::kFileInvalid);
  std::string_view rest = words.substr(static_cast<size_t>(position - 1));
  return std::string(rest.substr(0, rest.find('\r')));
}

struct ScoredWord {
  std::string word;
  long score;
};

// The exchange sort that decides the order of equal scores.
void SortBestFirst(std::vector<ScoredWord>& words) {
  // With scores 5, 5, 9 the 9 changes places with the first 5, which lands behind the second;
  // another sort could let other words through at the cut.
  for (size_t i = 0; i + 1 < words.size(); ++i)
    for (size_t j = i + 1; j < words.size(); ++j)
      if (words[i].score < words[j].score) std::swap(words[i], words[j]);
}

}  // namespace

int WordsForKey(Program& p, std::string& key, int maximum, std::vector<std::string>& table) {
  if (key.empty()) return 0;
  const bool capital = key[0] >= 'A' && key[0] <= 'Z';
  if (capital) key = std::string(1, static_cast<char>(key[0] - 'A' + 'a'));
  std::string ending;
  if (key == "." || key == ",") {
    ending = key;
    key = std::string(1, DrawnLetter(p));
  }

  p.At("WKEYINDX.DAT load");
  const char letter = key[0];
  WordRange range = RangeOf(ReadWholeFile("WKeyIndx.Dat"), letter, LearnedKeys(p));
  if (range.high == 0) return 0;
  const std::string index = ReadWholeFile("WordIndx.Dat");
  const std::string list = ReadWholeFile("WordList.Dat");

  const char upper = FinnishUpper(key)[0];
  const char shown = capital ? upper : letter;
  std::vector<ScoredWord> words;
  // With low 10 and high 14 this reads 14, 13, 12, 11, so the words that need the most letters
  // come first.
  for (int record = range.high; record > std::max<int>(range.low, 0) && words.size() < kWordsPerLookup; --record) {
    std::string word = WordAt(index, list, record);
    std::replace(word.begin(), word.end(), letter, shown);
    // Both forms count, because the letter may already be a capital here; "banana" for a scores 6
    // * 3 = 18.
    auto occurrences = std::count_if(word.begin(), word.end(), [&](char c) { return c == letter || c == upper; });
    words.push_back({word, static_cast<long>(word.size()) * occurrences});
  }
  SortBestFirst(words);

  // A negative maximum counts as 0, and the cut comes after the sort so that the best words stay.
  size_t count = std::min({words.size(), static_cast<size_t>(std::max(maximum, 0)), table.size()});
  for (size_t i = 0; i < count; ++i) table[i] = words[i].word + ending;
  return static_cast<int>(count);
}

}  // namespace tiklari
