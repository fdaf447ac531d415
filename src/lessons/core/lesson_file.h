// Lesson files and the other scrambled text files, read into content lines.
//
// A lesson or exercise file (and a typing-test text) is plain text, unless
// its first line contains "TIKLA": then that marker line carries no content
// and every later line is stored scrambled (platform/scrambling.h). Each kind
// of file unscrambles its lines by its own rule, so the readers here take the
// rule as an argument; the lines come back in order, as many as the file has.
// A plain file is one a teacher may have written in any editor: each of its
// lines is read as UTF-8 or as code page 437 (EditedLineToCp437), so the
// lines come back in code page 437 either way.
//
// A content line of a lesson is blank, a comment ("'" first), a command
// ("!" and a letter, then the argument, untrimmed) or a text line for the
// student to type.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tiklari {

enum class LineRule {
  // Lesson and exercise files: a line whose first character unscrambles to
  // "'" is a comment, and only that character is unscrambled.
  kLesson,
  // The text catalogue: blanks at the end of the stored line stay as stored.
  kCatalogue,
  // Typing-test texts: blanks at the end of the stored line are cut first.
  kText,
};

std::string UnscrambleLine(std::string_view stored, LineRule rule);

struct ContentLines {
  bool scrambled = false;
  std::vector<std::string> lines;  // the marker line of a scrambled file is not among them
};

// Reads a whole file (errors as dos_files.h throws them).
ContentLines ReadContentLines(std::string_view dosName, LineRule rule);
// The same for lines already read as stored, the first line first.
ContentLines ContentFromStored(std::vector<std::string> stored, LineRule rule);
// One stored line as content, of a file scrambled or not (the marker line
// of a scrambled file is no content line), for a reader that takes a file
// line by line.
std::string ContentLine(std::string_view stored, bool scrambled, LineRule rule);

enum class LineKind { kBlank, kComment, kCommand, kText };

LineKind KindOf(std::string_view line);
// True when the line is the command "!" + letter ("!N", "!K", ...).
bool IsCommand(std::string_view line, char letter);
// Everything after the command's two characters, untrimmed.
std::string_view CommandArgument(std::string_view line);

}  // namespace tiklari
