// Word starts a school program must not show, in UTF-8: the shipped texts,
// lessons and word lists are tested against them.
#pragma once

#include <string>
#include <vector>

namespace tiklari::testing {

inline const std::vector<std::string> kBlockedWords = {
    "vittu", "vitun",   "paska",  "perkele", "saatana", "jumalauta", "helvet", "huora",
    "lutka", "neekeri", "nekru",  "ryssä",   "hintti",  "mulkku",    "kyrpä",  "kikkeli",
    "pillu", "perse",   "kusipää", "runkk",  "homo",    "idiootti",  "ääliö",  "mongoloid",
    // Drink and drugs have no place in a school's drills either.
    "tequila", "cocktail", "rommi", "vodka", "viski", "likööri", "pontikka", "kilju", "känni", "huume"};

}  // namespace tiklari::testing
