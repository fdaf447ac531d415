// totext SOURCE OUTPUT: writes a UTF-8 text file as code page 437 with CR LF
// line ends, the form in which the program reads its text files. A character
// that code page 437 lacks stops the build with the line it is on.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/cp437.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: totext SOURCE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "totext: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream out;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t pos = 0;
    while (pos < line.size()) {
      char32_t cp = tiklari::DecodeUtf8(line, pos);
      auto b = tiklari::UnicodeToCp437(cp);
      if (!b || cp == 0xFFFD) {
        std::cerr << argv[1] << ":" << number << ": character U+" << std::hex << static_cast<unsigned>(cp)
                  << " is not in code page 437\n";
        return 1;
      }
      out.put(static_cast<char>(*b));
    }
    out << "\r\n";
  }
  std::ofstream file(argv[2], std::ios::binary);
  file << out.str();
  return file ? 0 : 1;
}
