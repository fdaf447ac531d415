// scramble lesson SOURCE OUTPUT
// scramble catalogue SOURCE OUTPUT
//
// Writes the scrambled files the program reads, from readable UTF-8 sources:
//
// lesson     a lesson, exercise or typing-test text: every line of SOURCE,
//            in code page 437, scrambled below a marker line "TIKLA".
// catalogue  exams.ORV, the catalogue of typing-test texts: the marker line,
//            then four scrambled lines per text (file name, title, label,
//            description). SOURCE holds one "key: value" line per field:
//
//              # a comment line
//              file: KALEVALA.EXM
//              title: Kalevala
//              label: Runo
//              description: Vanhaa suomalaista runomittaa
//
//            Each "file:" line starts a record; a field left out is empty;
//            blank lines and "#" lines are skipped.
//
// Output lines end in CR LF. A character that code page 437 lacks, or one
// that would come back wrong once scrambled (it would scramble into a line
// end, or into a blank at the end of a line, which the text readers cut),
// stops the build with the line it is on.
#include <array>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/scrambling.h"
#include "source_lines.h"

namespace {

using tiklari::tools::BuildError;
using tiklari::tools::CheckedCp437;
using tiklari::tools::ReadSource;
using tiklari::tools::SourceLine;

// The scrambled code page 437 form of one source line, checked to read back
// as written.
std::string ScrambledLine(const std::string& source, const SourceLine& line) {
  std::string plain = CheckedCp437(source, line.number, line.text);
  std::string stored = tiklari::Scramble(plain);
  if (stored.find_first_of("\r\n") != std::string::npos || (!stored.empty() && stored.back() == ' '))
    throw BuildError(source, line.number, "a character would not survive scrambling");
  return stored;
}

void WriteScrambled(const std::string& output, const std::vector<std::string>& stored) {
  std::ostringstream out;
  out << tiklari::kScrambleMarker << "\r\n";
  for (const std::string& line : stored) out << line << "\r\n";
  std::ofstream file(output, std::ios::binary);
  file << out.str();
  if (!file.flush()) throw std::runtime_error("cannot write " + output);
}

std::vector<std::string> ScrambleLesson(const std::string& source) {
  std::vector<std::string> stored;
  for (const SourceLine& line : ReadSource(source)) stored.push_back(ScrambledLine(source, line));
  return stored;
}

constexpr std::array<std::string_view, 4> kFieldKeys = {"file:", "title:", "label:", "description:"};

// The field number of a "key: value" line, and the value without the blank
// after the colon.
size_t FieldOf(const std::string& source, SourceLine& line) {
  for (size_t field = 0; field < kFieldKeys.size(); ++field) {
    if (line.text.starts_with(kFieldKeys[field])) {
      line.text.erase(0, kFieldKeys[field].size());
      if (line.text.starts_with(' ')) line.text.erase(0, 1);
      return field;
    }
  }
  throw BuildError(source, line.number, "expected file:, title:, label: or description:");
}

std::vector<std::string> ScrambleCatalogue(const std::string& source) {
  std::vector<std::string> stored;
  size_t recordStart = 0;
  for (SourceLine& line : ReadSource(source)) {
    if (line.text.empty() || line.text.starts_with('#')) continue;
    size_t field = FieldOf(source, line);
    if (field == 0) {
      if (line.text.empty()) throw BuildError(source, line.number, "a record without a file name");
      recordStart = stored.size();
      stored.resize(recordStart + kFieldKeys.size());
    } else if (stored.empty()) {
      throw BuildError(source, line.number, "a field before the first file:");
    }
    stored[recordStart + field] = ScrambledLine(source, line);
  }
  return stored;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: scramble lesson|catalogue SOURCE OUTPUT\n";
    return 2;
  }
  std::string mode = argv[1], source = argv[2], output = argv[3];
  try {
    if (mode == "lesson") {
      WriteScrambled(output, ScrambleLesson(source));
    } else if (mode == "catalogue") {
      WriteScrambled(output, ScrambleCatalogue(source));
    } else {
      std::cerr << "scramble: unknown mode " << mode << "\n";
      return 2;
    }
  } catch (const std::exception& e) {
    std::cerr << "scramble: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
