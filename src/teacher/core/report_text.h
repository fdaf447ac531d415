// Small pieces of text every teacher's report writes: the practice time,
// counts with their noun in the Finnish number, and columns measured in
// characters (the names hold Finnish letters, which take two bytes in UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace tiklari {

// Seconds as hours and minutes: "0:00", "1:05", "12:30".
std::string HoursAndMinutes(long seconds);
// "1 oppilas", "3 oppilasta": the singular after one, the partitive after
// every other count.
std::string Counted(long count, std::string_view one, std::string_view many);

// The characters of a UTF-8 text.
size_t Characters(std::string_view utf8);
// At most `width` characters: a longer text is cut and ends in "…".
std::string CutTo(std::string_view utf8, size_t width);
// Cut to `width` - 1 characters and filled up with blanks to `width`.
std::string Column(std::string_view utf8, size_t width);

}  // namespace tiklari
