// Letter case of Finnish text in code page 437: a-z and the three Finnish
// letters a-umlaut, o-umlaut and a-ring; every other byte stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace tiklari {

std::string FinnishUpper(std::string_view text);
std::string FinnishLower(std::string_view text);

// True when the two texts differ, but only in the case of their letters.
bool DiffersOnlyInCase(std::string_view a, std::string_view b);

}  // namespace tiklari
