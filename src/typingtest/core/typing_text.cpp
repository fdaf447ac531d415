#include "typingtest/core/typing_text.h"

#include <algorithm>

#include "lessons/core/lesson_file.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/scrambling.h"
#include "platform/signal_watch.h"

namespace tiklari {

namespace {

constexpr size_t kBytesPerLine = 30;
constexpr char kCommentMark = '!';

}  // namespace

size_t TestCapacity(uintmax_t fileSize) { return static_cast<size_t>(fileSize / kBytesPerLine + 1); }

// The text is never longer than its file, and has no more words than the
// file has runs of letters: room made once, not doubled as it grows.
void TypingText::Reserve(std::string_view bytes) {
  size_t runs = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    bool blank = bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n';
    bool blankBefore = i == 0 || bytes[i - 1] == ' ' || bytes[i - 1] == '\t' || bytes[i - 1] == '\r' || bytes[i - 1] == '\n';
    if (!blank && blankBefore) ++runs;
  }
  chars_.reserve(bytes.size());
  words_.reserve(runs);
}

// A line wider than the screen goes on in pieces of at most kModelWidth
// columns, cut at blanks. The rest of the line is a view that moves on, so
// a line of any length is wrapped in time proportional to its length.
void TypingText::AddFileLine(std::string_view fileLine) {
  std::string line(fileLine);
  std::replace(line.begin(), line.end(), '\t', ' ');
  std::string_view rest = line;
  size_t taken = 0;
  while (rest.size() > kModelWidth) {
    StopIfEnding();
    size_t cut = rest.rfind(' ', kModelWidth);
    bool atBlank = cut != std::string_view::npos && cut != 0;
    AddScreenLine(rest.substr(0, atBlank ? cut : kModelWidth), fileLines_, taken);
    rest.remove_prefix(atBlank ? cut + 1 : kModelWidth);
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  }
  AddScreenLine(rest, fileLines_, taken);
  ++fileLines_;
}

// The piece's words count on from the `taken` words of its file line
// before it; the file line's words past kWordsPerFileLine are not typed.
void TypingText::AddScreenLine(std::string_view piece, int fileLine, size_t& taken) {
  int index = static_cast<int>(lineCount());
  for (size_t from = piece.find_first_not_of(' '); from != std::string_view::npos && taken < kWordsPerFileLine;
       ++taken) {
    size_t end = std::min(piece.find(' ', from), piece.size());
    words_.push_back({index, static_cast<uint8_t>(from + 1), static_cast<uint8_t>(end - from)});
    from = piece.find_first_not_of(' ', end);
  }
  chars_ += piece;
  lineEnds_.push_back(static_cast<uint32_t>(chars_.size()));
  fileLineOf_.push_back(fileLine);
}

TypingText LayOutText(const std::vector<std::string>& fileLines) {
  TypingText text;
  for (const std::string& line : fileLines) text.AddFileLine(line);
  return text;
}

// The file is laid out line by line as it is read, so that only the file's
// bytes and the text being built are held at once.
TypingText LoadTypingText(Program& p, std::string_view path, bool exercise) {
  p.At(AsciiUpper(path).substr(0, 12));
  const std::string bytes = ReadWholeFile(path);
  size_t capacity = exercise ? kExerciseCapacity : TestCapacity(bytes.size());
  TypingText text;
  text.Reserve(bytes);
  bool first = true, scrambled = false;
  size_t pos = 0, kept = 0;
  for (std::string stored; TakeLine(bytes, pos, stored); first = false) {
    if (first && IsScrambleMarker(stored)) {
      scrambled = true;
      continue;
    }
    std::string line = ContentLine(stored, scrambled, LineRule::kText);
    if (!line.empty() && line[0] == kCommentMark) continue;
    if (++kept > capacity) {
      p.At(std::string(scrambled ? "2" : "1") + "File lines are too short");
      RaiseError(err::kTooManyLines);
    }
    text.AddFileLine(line);
  }
  if (text.words().empty()) {
    p.At(std::string(path) + " has no words");
    RaiseError(err::kFileInvalid);
  }
  return text;
}

}  // namespace tiklari
