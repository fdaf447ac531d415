// mkscreen DRAWING COLOURS OUTPUT: builds a screen image file (the memory-
// image layout the program loads onto a text page) from two readable files.
//
// DRAWING holds the 25 rows of the screen as UTF-8 text, at most 80
// characters each; shorter rows and missing rows are blank. COLOURS names
// the attribute of every cell with one letter: first the legend, lines
// "X FG BG" (letter, foreground 0-15, background 0-7) with "#" comments,
// then the line "map" and exactly 25 rows of letters; a row shorter than 80
// letters goes on with its last letter. Any character that code page 437
// lacks, a letter without a legend entry or a row too long stops the build.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;

struct Failure {
  std::string message;
};

std::vector<std::string> ReadLines(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{std::string("cannot read ") + path};
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Where(const char* path, size_t line) { return std::string(path) + ":" + std::to_string(line + 1) + ": "; }

// The drawing as code page 437 rows of exactly 80 bytes.
std::vector<std::string> ReadDrawing(const char* path) {
  std::vector<std::string> lines = ReadLines(path);
  if (lines.size() > kRows) throw Failure{Where(path, kRows) + "more than 25 rows"};
  lines.resize(kRows);
  for (size_t r = 0; r < lines.size(); ++r) {
    std::string row;
    size_t pos = 0;
    while (pos < lines[r].size()) {
      char32_t cp = tiklari::DecodeUtf8(lines[r], pos);
      auto b = tiklari::UnicodeToCp437(cp);
      if (!b || cp == 0xFFFD) throw Failure{Where(path, r) + "a character that code page 437 lacks"};
      row.push_back(static_cast<char>(*b));
    }
    if (row.size() > kCols) throw Failure{Where(path, r) + "more than 80 characters"};
    row.resize(kCols, ' ');
    lines[r] = row;
  }
  return lines;
}

// The attribute of every cell, row by row.
std::vector<uint8_t> ReadColours(const char* path) {
  std::vector<std::string> lines = ReadLines(path);
  std::map<char, uint8_t> legend;
  size_t i = 0;
  for (; i < lines.size() && lines[i] != "map"; ++i) {
    if (lines[i].empty() || lines[i][0] == '#') continue;
    std::istringstream entry(lines[i]);
    char letter = 0;
    int fg = -1, bg = -1;
    if (!(entry >> letter >> fg >> bg) || fg < 0 || fg > 15 || bg < 0 || bg > 7)
      throw Failure{Where(path, i) + "a legend line is \"X FG BG\" (FG 0-15, BG 0-7)"};
    legend[letter] = static_cast<uint8_t>(fg | bg << 4);
  }
  if (i == lines.size()) throw Failure{std::string(path) + ": no \"map\" line"};
  size_t first = i + 1;
  if (lines.size() - first != kRows) throw Failure{std::string(path) + ": the map needs exactly 25 rows"};
  std::vector<uint8_t> attrs;
  for (size_t r = first; r < lines.size(); ++r) {
    const std::string& row = lines[r];
    if (row.empty() || row.size() > kCols) throw Failure{Where(path, r) + "a map row has 1-80 letters"};
    for (int c = 0; c < kCols; ++c) {
      char letter = row[std::min<size_t>(c, row.size() - 1)];
      auto found = legend.find(letter);
      if (found == legend.end()) throw Failure{Where(path, r) + "letter '" + letter + "' is not in the legend"};
      attrs.push_back(found->second);
    }
  }
  return attrs;
}

void Put16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

std::string ImageFile(const std::vector<std::string>& drawing, const std::vector<uint8_t>& attrs) {
  std::string out;
  out.push_back(static_cast<char>(0xFD));
  Put16(out, 0xB800);  // segment of the colour text memory
  Put16(out, 0);       // offset
  Put16(out, kRows * kCols * 2);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      out.push_back(drawing[r][c]);
      out.push_back(static_cast<char>(attrs[r * kCols + c]));
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: mkscreen DRAWING COLOURS OUTPUT\n";
    return 2;
  }
  try {
    std::string image = ImageFile(ReadDrawing(argv[1]), ReadColours(argv[2]));
    std::ofstream file(argv[3], std::ios::binary);
    file << image;
    if (!file) throw Failure{std::string("cannot write ") + argv[3]};
  } catch (const Failure& failure) {
    std::cerr << "mkscreen: " << failure.message << "\n";
    return 1;
  }
  return 0;
}
