// The lines of the key revision, made up for the keys being revised.
//
// A group line drills keys with their partners (PartnerKey): 8 groups of 4
// characters, each a pattern of the key K and its partner P drawn at random
// from ten, the keys taken in turn. A word line is real words for one key,
// drawn at random from the words the word lists gave, each at most once,
// until the next would make the line longer than 50 characters; once every
// word is in the line it ends there, so a key with few words gets a shorter
// line, not one word over and over.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/startup_state.h"

namespace tiklari {

// Random numbers uniform in [0, 1).
using RandomSource = std::function<double()>;

inline constexpr size_t kWordLineLength = 50;

// The ten patterns of a group, "K" and "P" standing for the key and its
// partner; pattern u (1..10) is slot u - 1.
inline constexpr std::array<std::string_view, 10> kGroupPatterns = {"KKPK", "KKPP", "KPKP", "PKPK", "KPPK",
                                                                    "PKKP", "KPKK", "PPKK", "PPKP", "PKPP"};

// The characters a revision can drill, in order: letters a..z and A..Z,
// digits, "," and ".", and å, ä, ö in either case. Others are dropped.
std::string RevisionCharacters(std::string_view keys);

// A group line for the keys, with a leading blank before each group.
std::string KeyGroupLine(const LayoutTable& layout, std::string_view keys, const RandomSource& random);

// A word line from the words, without trailing blanks; empty without words.
std::string WordLine(const std::vector<std::string>& words, const RandomSource& random);

}  // namespace tiklari
