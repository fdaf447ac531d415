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

struct ModelWord {
  std::string text;
  int line = 0;      // 0-based index into TypingText::lines, the screen lines
  int column = 1;    // where it starts on its line, 1-based
  int fileLine = 0;  // 0-based index of the line of the file it comes from
};

struct TypingText {
  std::vector<std::string> lines;
  std::vector<ModelWord> words;  // in reading order
};

// The largest number of lines a test text of `fileSize` bytes may have.
size_t TestCapacity(uintmax_t fileSize);

// Reads the text for a test (exercise = false) or an exercise.
TypingText LoadTypingText(Program& p, std::string_view path, bool exercise);

// The lines of a file already read (comments dropped, tabs and UTF-8
// converted, capacity not checked) laid out on the screen, and their words.
TypingText LayOutText(const std::vector<std::string>& fileLines);

}  // namespace tiklari
