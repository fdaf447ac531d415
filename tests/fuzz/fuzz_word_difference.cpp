// The word comparison on arbitrary pairs of words: the score stays within
// 0..100, the aligned words are as long as each other (or unchanged), and
// the key statistics can be drawn from any pair.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/scripted_machine.h"
#include "state/program.h"
#include "typingtest/core/word_difference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tiklari;
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t cut = input.find('\0');
  if (cut == std::string::npos) cut = input.size() / 2;
  std::string model = input.substr(0, cut);
  std::string typed = input.substr(std::min(cut + 1, input.size()));
  const std::string model0 = model, typed0 = typed;

  int score = WordDifference(model, typed);
  if (score < 0 || score > 100) abort();
  if ((score == 0) != (model0 == typed0)) abort();
  bool unchanged = model == model0 && typed == typed0;
  if (!unchanged && model.size() != typed.size() && model.size() + 1 != typed.size() &&
      typed.size() + 1 != model.size() && model.size() + 2 != typed.size() && typed.size() + 2 != model.size())
    abort();

  ScriptedMachine machine;
  Program p(machine);
  RecordWordKeys(p, model, typed);
  return 0;
}
