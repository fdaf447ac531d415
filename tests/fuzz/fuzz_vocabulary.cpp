// The vocabulary reader on arbitrary bytes: every word it gives is one a
// game can drop (not empty, at most 20 characters, without blanks at its
// ends, line ends or capitals), at most 200 of them; then a short game on
// those words, typed at and left with Esc.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "games/word_fall/core/vocabulary.h"
#include "games/word_fall/screens/word_fall_play.h"
#include "platform/scripted_machine.h"
#include "scratch_directory.h"
#include "state/program.h"

namespace {

void CheckWord(const std::string& word) {
  using namespace tiklari;
  if (word.empty() || word.size() > kVocabularyWordLength) abort();
  if (word.front() == ' ' || word.back() == ' ') abort();
  for (char c : word)
    if (c == '\r' || c == '\n' || (c >= 'A' && c <= 'Z')) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tiklari;
  ScratchDirectory("vocabulary");
  std::ofstream("V.vcb", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  ScriptedMachine machine;
  Program p(machine);
  std::vector<std::string> words = ReadVocabulary(p, "V.vcb");
  if (words.size() > kVocabularyWords) abort();
  for (const std::string& word : words) CheckWord(word);
  if (words.empty()) return 0;

  // Keys typed before the end window shows are thrown away: Enter waits for it.
  machine.WaitFor("──").Type(words[0].substr(0, 3)).Pause(1).Type("x ").Press("\x1b").WaitFor("Peli päättyi").Press("\r");
  try {
    PlayWordFall(p, 9, std::move(words), true);
  } catch (const ScriptEnded&) {
    abort();  // the game took the keys it had and did not end
  }
  return 0;
}
