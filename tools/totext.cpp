// totext [--utf8] SOURCE OUTPUT: writes a UTF-8 text file with CR LF line
// ends, the form in which the program reads its text files: as code page 437,
// or with --utf8 kept in UTF-8 (for the files a teacher opens in an editor;
// the program reads either). A character that code page 437 lacks stops the
// build with the line it is on, since the program could not show it.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/cp437.h"

int main(int argc, char** argv) {
  const bool keepUtf8 = argc == 4 && std::string_view(argv[1]) == "--utf8";
  if (argc != (keepUtf8 ? 4 : 3)) {
    std::cerr << "usage: totext [--utf8] SOURCE OUTPUT\n";
    return 2;
  }
  const char* source = argv[argc - 2];
  const char* output = argv[argc - 1];
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << "totext: cannot read " << source << "\n";
    return 1;
  }
  std::ostringstream out;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string cp437;
    size_t pos = 0;
    while (pos < line.size()) {
      char32_t cp = tiklari::DecodeUtf8(line, pos);
      auto b = tiklari::UnicodeToCp437(cp);
      if (!b || cp == 0xFFFD) {
        std::cerr << source << ":" << number << ": character U+" << std::hex << static_cast<unsigned>(cp)
                  << " is not in code page 437\n";
        return 1;
      }
      cp437.push_back(static_cast<char>(*b));
    }
    out << (keepUtf8 ? line : cp437) << "\r\n";
  }
  std::ofstream file(output, std::ios::binary);
  file << out.str();
  return file ? 0 : 1;
}
