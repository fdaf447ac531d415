/*
 * Builds practice lines from keys or from words, with all chance coming from the random source
 * passed in. KeyGroupLine pairs each key with its partner from the layout and fills a pattern for
 * each group. WordLine keeps drawing words, preferring ones the line lacks, until all are present
 * or the next does not fit. Both put a blank before each item, so a line that is not empty starts
 * with one.
 */
#include "lessons/core/revision_lines.h"

#include <algorithm>
#include <cmath>

#include "lessons/core/revision_layout.h"
#include "platform/cp437_literal.h"
#include "text/finnish_case.h"
#include "text/trim_and_pad.h"

namespace tiklari {

namespace {

constexpr int kGroupsPerLine = 8;
constexpr int kDrawsPerWord = 5;  // tries at a word the line lacks before any will do

bool Drillable(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ',' || c == '.') return true;
  std::string lower = FinnishLower(std::string(1, c));
  return lower == "å"_cp || lower == "ä"_cp || lower == "ö"_cp;
}

std::string Group(std::string_view pattern, char key, const std::string& partner) {
  std::string group;
  for (char c : pattern) group += c == 'K' ? std::string(1, key) : partner;
  return group;
}

// This is a substring match: a short word counts as present once a longer word containing it is in
// the line.
bool InLine(const std::string& line, const std::string& word) { return line.find(word) != std::string::npos; }

// The word at index round(r * (W - 1)) of the words.
const std::string& DrawWord(const std::vector<std::string>& words, const RandomSource& random) {
  // The list must not be empty, or size() - 1 would wrap round. With 5 words, 0.5 gives index 2
  // and 0.9 gives round(3.6) = 4.
  auto index = static_cast<size_t>(std::lround(random() * static_cast<double>(words.size() - 1)));
  return words[index];
}

// The first of up to 5 draws that the line lacks, or the last one drawn.
const std::string& NextWord(const std::string& line, const std::vector<std::string>& words,
                            const RandomSource& random) {
  const std::string* word = nullptr;
  for (int draw = 0; draw < kDrawsPerWord; ++draw) {
    word = &DrawWord(words, random);
    if (!InLine(line, *word)) break;
  }
  return *word;
}

}  // namespace

std::string RevisionCharacters(std::string_view keys) {
  std::string kept;
  for (char c : keys)
    if (Drillable(c)) kept += c;
  return kept;
}

std::string KeyGroupLine(const LayoutTable& layout, std::string_view keys, const RandomSource& random) {
  std::vector<std::string> partners;
  for (char key : keys) partners.push_back(PartnerKey(layout, std::string(1, key)));
  std::string line;
  // The test for empty keys also protects the modulo below from dividing by zero. Three keys are
  // used in the order 0, 1, 2, 0, 1, 2, 0, 1.
  for (int g = 0; g < kGroupsPerLine && !keys.empty(); ++g) {
    size_t s = static_cast<size_t>(g) % keys.size();
    // A random value from 0 up to but not including 1 gives a pattern index from 0 to 9; 0.37
    // gives 3.
    auto u = static_cast<size_t>(std::floor(random() * 10));
    line += " " + Group(kGroupPatterns[u], keys[s], partners[s]);
  }
  return line;
}

std::string WordLine(const std::vector<std::string>& words, const RandomSource& random) {
  std::string line;
  if (words.empty()) return line;
  // A repeated word still lengthens the line, so the length test ends the loop even if some word
  // is never drawn.
  while (!std::all_of(words.begin(), words.end(), [&](const std::string& w) { return InLine(line, w); })) {
    const std::string& word = NextWord(line, words, random);
    if (line.size() + word.size() > kWordLineLength) break;
    line += " " + word;
  }
  return std::string(WithoutTrailingBlanks(line));
}

}  // namespace tiklari
