// Text from the data (students' names, texts' titles, keys) as it goes into
// the teacher's web page: every character that could start markup or end an
// attribute is written as a character reference, so a name like
// "<script>…" shows as those letters and never runs.
#pragma once

#include <string>
#include <string_view>

namespace tiklari {

// For element content and for attribute values in double or single quotes.
std::string Escaped(std::string_view utf8);

}  // namespace tiklari
