#include "typingtest/core/typing_text.h"

#include <algorithm>

#include "lessons/core/lesson_file.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/signal_watch.h"

namespace tiklari {

namespace {

constexpr size_t kBytesPerLine = 30;
constexpr char kCommentMark = '!';

// Splits a line into pieces of at most kModelWidth columns at blanks. The
// rest of the line is a view that moves on, so a line of any length is
// wrapped in time proportional to its length.
void Wrap(std::string_view line, std::vector<std::string>& out) {
  while (line.size() > kModelWidth) {
    StopIfEnding();
    size_t cut = line.rfind(' ', kModelWidth);
    bool atBlank = cut != std::string_view::npos && cut != 0;
    out.emplace_back(line.substr(0, atBlank ? cut : kModelWidth));
    line.remove_prefix(atBlank ? cut + 1 : kModelWidth);
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  }
  out.emplace_back(line);
}

// The words of screen line `index`, a piece of file line `fileLine` that
// has `taken` words before it; the file line's words past kWordsPerFileLine
// are not typed.
void AddWords(const std::string& line, int index, int fileLine, size_t& taken, std::vector<ModelWord>& words) {
  for (size_t from = line.find_first_not_of(' '); from != std::string::npos && taken < kWordsPerFileLine; ++taken) {
    size_t end = std::min(line.find(' ', from), line.size());
    words.push_back({line.substr(from, end - from), index, static_cast<int>(from) + 1, fileLine});
    from = line.find_first_not_of(' ', end);
  }
}

std::vector<std::string> StoredLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  for (std::string line; TakeLine(bytes, pos, line);) lines.push_back(line);
  return lines;
}

}  // namespace

size_t TestCapacity(uintmax_t fileSize) { return static_cast<size_t>(fileSize / kBytesPerLine + 1); }

TypingText LayOutText(const std::vector<std::string>& fileLines) {
  TypingText text;
  for (size_t f = 0; f < fileLines.size(); ++f) {
    std::string line = fileLines[f];
    std::replace(line.begin(), line.end(), '\t', ' ');
    size_t first = text.lines.size();
    Wrap(line, text.lines);
    size_t taken = 0;
    for (size_t i = first; i < text.lines.size(); ++i) {
      StopIfEnding();
      AddWords(text.lines[i], static_cast<int>(i), static_cast<int>(f), taken, text.words);
    }
  }
  return text;
}

TypingText LoadTypingText(Program& p, std::string_view path, bool exercise) {
  p.At(AsciiUpper(path).substr(0, 12));
  const std::string bytes = ReadWholeFile(path);
  ContentLines content = ContentFromStored(StoredLines(bytes), LineRule::kText);
  std::vector<std::string> kept;
  for (std::string& line : content.lines) {
    if (!line.empty() && line[0] == kCommentMark) continue;
    kept.push_back(std::move(line));
  }
  size_t capacity = exercise ? kExerciseCapacity : TestCapacity(bytes.size());
  if (kept.size() > capacity) {
    p.At(std::string(content.scrambled ? "2" : "1") + "File lines are too short");
    RaiseError(err::kTooManyLines);
  }
  TypingText text = LayOutText(kept);
  if (text.words.empty()) {
    p.At(std::string(path) + " has no words");
    RaiseError(err::kFileInvalid);
  }
  return text;
}

}  // namespace tiklari
