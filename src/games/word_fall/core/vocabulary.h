// The words of the word-fall game: a vocabulary file, or the words the word
// lists hold for the student's difficult keys.
//
// A vocabulary file ("*.vcb" in the current directory) is plain text, one
// word or phrase a line, in code page 437 or, when a user wrote it on this
// system, in UTF-8 (each line judged by itself). A line counts without its
// blanks at both ends and in small letters; an empty line, and a line longer
// than kVocabularyWordLength after that, is left out, so no word is ever
// empty. The first kVocabularyWords words are taken and the rest of the file
// is not looked at. A vocabulary may still come out empty: the game then has
// no words to drop and must say so.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"

namespace tiklari {

inline constexpr size_t kVocabularyWords = 200;
inline constexpr size_t kVocabularyWordLength = 20;
// The vocabulary files a menu offers at most.
inline constexpr size_t kVocabularyFiles = 15;
// The words WordsForKey gives for each difficult key.
inline constexpr int kWordsPerDifficultKey = 30;

// The words of a vocabulary file's content.
std::vector<std::string> VocabularyWords(std::string_view bytes);

// The vocabulary files of the current directory by name, at most
// kVocabularyFiles.
std::vector<std::string> VocabularyFiles();

// The menu's name of a vocabulary file: without its last four characters.
std::string VocabularyName(const std::string& file);

// Reads a vocabulary file. One that is gone is error 202 at "Sanasto$"; a
// read failure names the file followed by " invalid or disk error".
std::vector<std::string> ReadVocabulary(Program& p, const std::string& file);

// Up to kWordsPerDifficultKey words from the word lists for each of the
// student's four difficult keys (WordFallKeys), under the rules above.
// Location "Vaikeat näppäimet -sanasto".
std::vector<std::string> DifficultKeyVocabulary(Program& p);

}  // namespace tiklari
