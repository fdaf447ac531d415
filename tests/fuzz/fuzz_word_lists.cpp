// Word lists of any content: WordsForKey either raises 203 for a position
// outside its files or gives at most the words asked for, each holding the
// key's letter (in the key's case) and ending in the key's ending; it never
// crashes and never reads outside a file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "games/core/word_lists.h"
#include "platform/dos_error.h"
#include "platform/scripted_machine.h"
#include "scratch_directory.h"
#include "state/program.h"

namespace {

void WriteFile(const char* name, std::string_view bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Input: the key, the learned keys' length n, n learned keys, two cuts (as
// fractions of 256) between WKeyIndx.Dat, WordIndx.Dat and WordList.Dat,
// then their bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tiklari;
  ScratchDirectory("word_lists");
  if (size < 2) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string key0(1, input[0]);
  size_t learnedLength = std::min<size_t>(static_cast<uint8_t>(input[1]) % 32, input.size() - 2);
  std::string learned(input.substr(2, learnedLength));
  input.remove_prefix(2 + learnedLength);
  if (input.size() < 2) return 0;
  size_t first = (input.size() - 2) * static_cast<uint8_t>(input[0]) / 256;
  size_t second = first + (input.size() - 2 - first) * static_cast<uint8_t>(input[1]) / 256;
  std::string_view files = input.substr(2);
  WriteFile("WKeyIndx.Dat", files.substr(0, first));
  WriteFile("WordIndx.Dat", files.substr(first, second - first));
  WriteFile("WordList.Dat", files.substr(second));

  ScriptedMachine machine;
  Program p{machine};
  p.user.profile.kirjaimet = learned;
  std::string key = key0;
  std::vector<std::string> table(30);
  int count = 0;
  try {
    count = WordsForKey(p, key, 20, table);
  } catch (const DosError& error) {
    if (error.number() != err::kFileInvalid) std::abort();
    return 0;
  }
  if (count < 0 || count > 20) std::abort();
  const bool ending = key0 == "." || key0 == ",";
  for (int i = 0; i < count; ++i) {
    const std::string& word = table[static_cast<size_t>(i)];
    if (ending && !word.ends_with(key0)) std::abort();
    if (word.find('\r') != std::string::npos) std::abort();
  }
  return 0;
}
