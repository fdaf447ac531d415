// What a revision test types: the lines a revision of some keys shows, made
// up by the same generators on a twin machine seeded like the program's, and
// the script that types them (blanks pass by themselves with SPACE=F).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/core/word_lists.h"
#include "lessons/core/revision_lines.h"
#include "platform/cp437.h"
#include "platform/scripted_machine.h"
#include "screens/lesson_screens.h"
#include "support/test_program.h"
#include "text/trim_and_pad.h"

namespace tiklari::testing {

inline constexpr uint64_t kRevisionSeed = 1997;

struct RevisionLine {
  std::string keys;  // the pair of a group line, the key of a word line
  bool groups = false;
  std::string text;  // as shown, code page 437, without the blanks at its ends
};

// The lines of a revision of `keys` (an even number of them) for a student
// who has learned `learned`: per pair `pairLines` group lines, then
// `singleLines` word lines for each of its keys.
inline std::vector<RevisionLine> ExpectedRevision(const std::string& keys, const std::string& learned, int pairLines,
                                                  int singleLines) {
  TestProgram twin;
  twin.machine.SeedRandom(kRevisionSeed);
  twin.program.user.profile.kirjaimet = learned;
  LayoutTable layout = ReadLayoutFile("course1.Key");
  RandomSource random = [&] { return twin.machine.Random(); };
  std::vector<RevisionLine> lines;
  for (size_t i = 0; i + 1 < keys.size(); i += 2) {
    std::string pair = keys.substr(i, 2);
    for (int n = 0; n < pairLines; ++n) lines.push_back({pair, true, TrimBlanks(KeyGroupLine(layout, pair, random))});
    for (char key : pair) {
      std::string k(1, key);
      std::vector<std::string> words(30);
      words.resize(static_cast<size_t>(WordsForKey(twin.program, k, 60, words)));
      for (int n = 0; n < singleLines; ++n) lines.push_back({std::string(1, key), false, TrimBlanks(WordLine(words, random))});
    }
  }
  return lines;
}

// Types each line once it shows on the model line.
inline void TypeLines(ScriptedMachine& m, const std::vector<RevisionLine>& lines) {
  for (const RevisionLine& line : lines) {
    std::string typed;
    for (char c : line.text)
      if (c != ' ') typed += c;
    m.WaitFor(Cp437ToUtf8(line.text)).Type(Cp437ToUtf8(typed));
  }
}

}  // namespace tiklari::testing
