// The model text of a typing run: the lines of a text file and the words to
// be typed on them.
//
// A text is plain or scrambled (lesson_file.h); each line of a plain file is
// read as UTF-8 or as code page 437, whichever it is. Lines starting with "!" are comments and are dropped;
// empty lines stay and are shown. A tab is shown and read as a blank. A line
// wider than the screen is wrapped at its last blank within 80 columns (cut
// there when it has none), so every line fits on the screen; its first 40
// words are typed, the rest only shown. A run remembers where it stopped by
// the line of the file, not of the screen.
//
// Capacity: a test takes at most file size / 30 + 1 lines, an exercise 200;
// a longer text is error 201 with "1File lines are too short" (plain) or
// "2File lines are too short" (scrambled). A text without a single word is
// error 203 with the path and " has no words", since nothing could be typed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"

namespace tiklari {

inline constexpr int kModelWidth = 80;
inline constexpr size_t kExerciseCapacity = 200;

inline constexpr size_t kWordsPerFileLine = 40;

// A word to be typed: where it is on the screen lines.
struct ModelWord {
  int line = 0;        // 0-based index of its screen line
  uint8_t column = 1;  // where it starts on its line, 1-based
  uint8_t length = 0;
};

// The laid-out lines in one buffer, and the words as places in them: a
// loaded text takes about twice its file's size.
class TypingText {
 public:
  size_t lineCount() const { return fileLineOf_.size(); }
  std::string_view line(size_t i) const {
    size_t from = i == 0 ? 0 : lineEnds_[i - 1];
    return std::string_view(chars_).substr(from, lineEnds_[i] - from);
  }
  const std::vector<ModelWord>& words() const { return words_; }  // in reading order
  std::string_view word(size_t i) const { return line(static_cast<size_t>(words_[i].line)).substr(words_[i].column - 1u, words_[i].length); }
  // The 0-based line of the file that word i comes from.
  int fileLine(size_t i) const { return fileLineOf_[static_cast<size_t>(words_[i].line)]; }

  // Room for a text of these bytes at most.
  void Reserve(std::string_view bytes);
  // The next line of the file (comments dropped, UTF-8 converted) wrapped
  // onto screen lines, with its words.
  void AddFileLine(std::string_view fileLine);

 private:
  void AddScreenLine(std::string_view piece, int fileLine, size_t& taken);

  std::string chars_;
  std::vector<uint32_t> lineEnds_;  // per screen line, where it ends in chars_
  std::vector<int> fileLineOf_;     // per screen line
  std::vector<ModelWord> words_;
  int fileLines_ = 0;
};

// The largest number of lines a test text of `fileSize` bytes may have.
size_t TestCapacity(uintmax_t fileSize);

// Reads the text for a test (exercise = false) or an exercise.
TypingText LoadTypingText(Program& p, std::string_view path, bool exercise);

// The lines of a file already read (comments dropped, UTF-8 converted,
// capacity not checked) laid out on the screen, and their words.
TypingText LayOutText(const std::vector<std::string>& fileLines);

}  // namespace tiklari
