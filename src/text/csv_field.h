// One field of the ";"-separated files a teacher opens in a spreadsheet
// (the results history, the class overview for a spreadsheet).
//
// A field holding ";", a quote or a line end is quoted as in RFC 4180. A
// field a spreadsheet would take for a formula (its first character one of
// = + - @, a tab or a carriage return) is written with a "'" in front and
// quoted, so the spreadsheet shows it as text and never runs it; a field
// that already begins with "'" before such a character gets one more, so
// that reading back gives every field exactly as it was.
#pragma once

#include <string>
#include <string_view>

namespace tiklari {

std::string CsvField(std::string_view field);

// A field as read from between the quotes of a quoted field: the "'" that
// CsvField put in front of a formula-like text is taken off.
std::string UnguardedCsvField(std::string field);

}  // namespace tiklari
