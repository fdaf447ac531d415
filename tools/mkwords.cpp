// mkwords WORDS OUTDIR COURSE...
//
// Builds the word lists of the word-fall game and the key revision from a
// plain word list (UTF-8, one word a line, the words to prefer first) and the
// course files (their "!K" lines, in the order given, say in what order the
// course teaches the letters):
//
// WordList.Dat  the words, each ended by CR, at most 32,767 bytes in all (the
//               positions that reach them are 16-bit);
// WordIndx.Dat  2-byte little-endian 1-based positions into WordList.Dat,
//               the words of each key in one run, those that need fewer
//               letters first;
// WKeyIndx.Dat  45-byte records per key and teaching stage, in teaching
//               order: the key, the letters taught up to the stage (40
//               bytes, blank-padded), the WordIndx.Dat record before the
//               key's first word and the last record of the key's words that
//               use only those letters (both 16-bit little-endian).
//
// A stage is a course that brings in letters not taught before (small
// letters; a capital teaches its small letter). Each key gets up to
// kWordsPerStage words at each stage from its own stage on: words that
// contain it and need exactly that stage's letters, a word already chosen
// for another key before a new one. Words with a letter the course never
// teaches are left out. When the word bytes are full, no new word is taken.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "text/finnish_case.h"

namespace {

constexpr size_t kWordsPerStage = 60;
constexpr size_t kWordBytes = 32767;
constexpr size_t kLetterSetWidth = 40;
constexpr size_t kMaxRecords = 32767;

struct Failure {
  std::string message;
};

std::vector<std::string> Lines(const char* file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw Failure{std::string("cannot read ") + file};
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(tiklari::Utf8ToCp437(line));
  }
  return lines;
}

bool IsLetter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || c == 0x84 || c == 0x94 || c == 0x86;  // ä ö å
}

// The letters each stage brings in, in teaching order.
std::vector<std::string> TeachingStages(const std::vector<const char*>& courses) {
  std::vector<std::string> stages;
  std::string taught;
  for (const char* course : courses) {
    std::string added;
    for (const std::string& line : Lines(course)) {
      if (line.size() < 2 || line[0] != '!' || (line[1] != 'K' && line[1] != 'k')) continue;
      for (unsigned char small : tiklari::FinnishLower(line.substr(2))) {
        if (IsLetter(small) && taught.find(static_cast<char>(small)) == std::string::npos) {
          taught += static_cast<char>(small);
          added += static_cast<char>(small);
        }
      }
    }
    if (!added.empty()) stages.push_back(added);
  }
  if (taught.size() > kLetterSetWidth) throw Failure{"the course teaches more letters than a record holds"};
  return stages;
}

void Put16(std::string& out, size_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

struct Lists {
  std::string words;                     // WordList.Dat
  std::map<std::string, int16_t> where;  // a chosen word's position
  std::string index;                     // WordIndx.Dat
  std::string keys;                      // WKeyIndx.Dat

  bool Choose(const std::string& word) {
    if (where.count(word)) return true;
    if (words.size() + word.size() + 1 > kWordBytes) return false;
    where[word] = static_cast<int16_t>(words.size() + 1);
    words += word + '\r';
    return true;
  }
};

Lists Build(const std::vector<std::string>& stages, const std::vector<std::string>& list) {
  std::map<char, size_t> stageOf;
  for (size_t s = 0; s < stages.size(); ++s)
    for (char c : stages[s]) stageOf[c] = s;
  // Each usable word with the stage it needs.
  std::vector<std::pair<std::string, size_t>> words;
  for (const std::string& word : list) {
    if (word.empty()) continue;
    size_t need = 0;
    bool usable = true;
    for (char c : word) {
      auto at = stageOf.find(c);
      if (at == stageOf.end())
        usable = false;
      else
        need = std::max(need, at->second);
    }
    if (usable) words.emplace_back(word, need);
  }

  // choice[key][stage]: the words chosen, in order.
  std::map<char, std::vector<std::vector<std::string>>> choice;
  for (const std::string& stage : stages)
    for (char key : stage) choice[key].resize(stages.size());
  Lists lists;
  for (size_t s = 0; s < stages.size(); ++s) {
    for (size_t k = 0; k <= s; ++k) {
      for (char key : stages[k]) {
        std::vector<std::string>& chosen = choice[key][s];
        std::vector<const std::string*> fresh;
        for (const auto& [word, need] : words) {
          if (need != s || word.find(key) == std::string::npos) continue;
          if (lists.where.count(word) && chosen.size() < kWordsPerStage)
            chosen.push_back(word);
          else
            fresh.push_back(&word);
        }
        for (const std::string* word : fresh)
          if (chosen.size() < kWordsPerStage && lists.Choose(*word)) chosen.push_back(*word);
      }
    }
  }

  std::string taught;
  size_t records = 0;
  std::vector<std::string> letterSets;
  for (const std::string& stage : stages) letterSets.push_back(taught += stage);
  for (size_t k = 0; k < stages.size(); ++k) {
    for (char key : stages[k]) {
      const size_t low = records;
      for (size_t s = k; s < stages.size(); ++s) {
        for (const std::string& word : choice[key][s]) Put16(lists.index, static_cast<size_t>(lists.where[word]));
        records += choice[key][s].size();
        if (records > kMaxRecords) throw Failure{"more index records than 16 bits reach"};
        lists.keys += key;
        std::string set = letterSets[s];
        set.resize(kLetterSetWidth, ' ');
        lists.keys += set;
        Put16(lists.keys, low);
        Put16(lists.keys, records);
      }
    }
  }
  return lists;
}

void Write(const std::string& dir, const char* name, const std::string& bytes) {
  std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw Failure{"cannot write " + dir + "/" + name};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: mkwords WORDS OUTDIR COURSE...\n";
    return 2;
  }
  try {
    std::vector<const char*> courses(argv + 3, argv + argc);
    Lists lists = Build(TeachingStages(courses), Lines(argv[1]));
    Write(argv[2], "WordList.Dat", lists.words);
    Write(argv[2], "WordIndx.Dat", lists.index);
    Write(argv[2], "WKeyIndx.Dat", lists.keys);
  } catch (const Failure& failure) {
    std::cerr << "mkwords: " << failure.message << "\n";
    return 1;
  }
  return 0;
}
