// Numbers as the program writes them into text files and onto the screen,
// and reads them back: always with a decimal point, whatever locale the
// process runs in.
//
// A non-negative number is written with one leading blank (" 3"), a negative
// one with its minus ("-1"). Reading takes the leading number of a text,
// after any blanks, and gives 0 for a text without one.
#pragma once

#include <string>
#include <string_view>

namespace tiklari {

std::string SignedNumberText(long value);
// A number with a fraction in the same form, as BASIC's STR$ writes it: at
// most `digits` significant digits (7 for single precision, 16 for double),
// no trailing zeros, no 0 before the point (" .5", " 23.4", "-1"), and the
// exponent form beyond that ("1E+07", " 1E-04").
inline constexpr int kSingleDigits = 7;
inline constexpr int kDoubleDigits = 16;
std::string DecimalNumberText(double value, int digits);
// A number with exactly `decimals` digits after the point, as the results
// history and the teacher's reports write it ("9.0", "-0.5", "12").
std::string FixedDecimalText(double value, int decimals);


// The leading whole number of `text`: blanks skipped, an optional sign, then
// digits up to the first character that is not one ("12ab" -> 12, "x" -> 0).
long ReadNumber(std::string_view text);

}  // namespace tiklari
