// What the builders of the shipped data share: the readable UTF-8 sources
// read line by line, and a fault reported with the source line it is on.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace tiklari::tools {

struct SourceLine {
  int number;
  std::string text;  // UTF-8, without its line end
};

class BuildError : public std::runtime_error {
 public:
  BuildError(const std::string& where, int line, const std::string& what)
      : std::runtime_error(where + ":" + std::to_string(line) + ": " + what) {}
};

// Every line of the file, CR LF or LF ended.
inline std::vector<SourceLine> ReadSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<SourceLine> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({number, text});
  }
  return lines;
}

// A UTF-8 text of line `line` in code page 437; a character the code page
// lacks (or a control character) stops the build with the line it is on.
inline std::string CheckedCp437(const std::string& source, int line, const std::string& utf8) {
  std::string text = Utf8ToCp437(utf8);
  if (Cp437ToUtf8(text) != utf8)
    throw BuildError(source, line, "a character is not in code page 437 (or is a control character)");
  return text;
}

}  // namespace tiklari::tools
