/*
 * Turns stored lines into content lines and sorts lines by their first characters.
 * ReadContentLines collects the whole file and hands it to ContentFromStored, which checks the
 * first line for the marker and passes the others through ContentLine. That one either unscrambles
 * by the caller's rule or converts plain text.
 */
#include "lessons/core/lesson_file.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/scrambling.h"
#include "text/trim_and_pad.h"

namespace tiklari {

namespace {

constexpr char kCommentMark = '\'';
constexpr char kCommandMark = '!';

}  // namespace

std::string UnscrambleLine(std::string_view stored, LineRule rule) {
  switch (rule) {
    case LineRule::kLesson:
      if (!stored.empty() && ScrambleByte(stored[0]) == kCommentMark)
        return kCommentMark + std::string(stored.substr(1));
      return Unscramble(stored);
    case LineRule::kCatalogue: {
      // For "xy" and three blanks only "xy" is unscrambled; the three blanks are then appended as
      // they were.
      std::string_view body = WithoutTrailingBlanks(stored);
      return Unscramble(body) + std::string(stored.substr(body.size()));
    }
    case LineRule::kText:
      return Unscramble(WithoutTrailingBlanks(stored));
  }
  return std::string(stored);
}

ContentLines ContentFromStored(std::vector<std::string> stored, LineRule rule) {
  ContentLines content;
  content.scrambled = !stored.empty() && IsScrambleMarker(stored.front());
  // An empty file counts as plain, so first stays 0 and the unsigned subtraction below cannot wrap
  // around.
  size_t first = content.scrambled ? 1 : 0;
  content.lines.reserve(stored.size() - first);
  for (size_t i = first; i < stored.size(); ++i) content.lines.push_back(ContentLine(stored[i], content.scrambled, rule));
  return content;
}

std::string ContentLine(std::string_view stored, bool scrambled, LineRule rule) {
  return scrambled ? UnscrambleLine(stored, rule) : EditedLineToCp437(stored);
}

ContentLines ReadContentLines(std::string_view dosName, LineRule rule) {
  TextFile file(dosName, TextFile::Mode::kInput);
  std::vector<std::string> stored;
  for (std::string line; file.ReadLine(line);) stored.push_back(line);
  file.Close();
  return ContentFromStored(std::move(stored), rule);
}

LineKind KindOf(std::string_view line) {
  if (line.empty()) return LineKind::kBlank;
  if (line[0] == kCommentMark) return LineKind::kComment;
  if (line[0] == kCommandMark) return LineKind::kCommand;
  return LineKind::kText;
}

bool IsCommand(std::string_view line, char letter) {
  return line.size() >= 2 && line[0] == kCommandMark && line[1] == letter;
}

// The min keeps substr from throwing on a line of one character or none: "!" gives an empty
// argument, "!N abc" gives " abc". The result points into the caller's line, which must outlive
// it.
std::string_view CommandArgument(std::string_view line) { return line.substr(std::min<size_t>(2, line.size())); }

}  // namespace tiklari
