// Texts trimmed of blanks (and of the NULs an edited field ends in), padded
// or cut to a width, and pieces repeated. Blanks are the space character
// only; a tab is text like any other.
#pragma once

#include <string>
#include <string_view>

namespace tiklari {

// Without the blanks at both ends ("  a b  " -> "a b").
std::string TrimBlanks(std::string_view text);
std::string_view WithoutLeadingBlanks(std::string_view text);
std::string_view WithoutTrailingBlanks(std::string_view text);
// A field text as it is read: when it holds a NUL, the NULs at its end go
// first; then the blanks at both ends ("ab\0 \0" -> "ab\0").
std::string TrimNul(std::string_view text);

// Exactly `width` characters: the text cut, or filled up with blanks.
std::string PaddedOrCut(std::string_view text, size_t width);
// `count` blanks; none for a count below 1.
std::string Blanks(int count);
// `piece` written `times` times; empty for a count below 1.
std::string Repeat(std::string_view piece, int times);

}  // namespace tiklari
