// The help file reader on arbitrary files and page keys: a page comes back
// or, for a file without a whole record, error 203; its title and lines
// never exceed a record's fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "help/core/help_file.h"
#include "platform/dos_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tiklari;
  std::string input(reinterpret_cast<const char*>(data), size);
  // The first line is the page key asked for, the rest the file.
  size_t cut = input.find('\n');
  std::string word = cut == std::string::npos ? "" : input.substr(0, cut);
  std::string file = cut == std::string::npos ? input : input.substr(cut + 1);
  try {
    HelpPage page = FindHelpPage(file, word);
    if (page.title.size() > kHelpLineBytes) abort();
    for (const std::string& line : page.lines)
      if (line.size() > kHelpLineBytes) abort();
  } catch (const DosError& e) {
    if (e.number() != 203) abort();
  }
  return 0;
}
