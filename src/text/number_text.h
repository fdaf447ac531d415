// Numbers as the program writes them into text files and onto the screen,
// and reads them back.
//
// A non-negative number is written with one leading blank (" 3"), a negative
// one with its minus ("-1"). Reading takes the leading number of a text,
// after any blanks, and gives 0 for a text without one.
#pragma once

#include <string>
#include <string_view>

namespace tiklari {

std::string SignedNumberText(long value);

// A single-precision value the same way, in at most 7 significant digits,
// without trailing zeros and without a 0 before the decimal point:
// 0.75f -> " .75", 1.5f -> " 1.5", 999 -> " 999", -0.25f -> "-.25".
std::string SignedDecimalText(float value);

// The leading whole number of `text`: blanks skipped, an optional sign, then
// digits up to the first character that is not one ("12ab" -> 12, "x" -> 0).
long ReadNumber(std::string_view text);

}  // namespace tiklari
