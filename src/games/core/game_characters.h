// The characters a game may show for typing: the sets the game menus offer
// (every letter, the student's studied keys, the student's hardest keys)
// with the fallbacks that keep a set from ever being empty.
//
// HardestCharacters ranks the keys of the student's KeyIndexTable by their
// KeyDifficulty; the sets below it only read the program's settings, the
// student's LearnedKeys and that table, and change nothing.
#pragma once

#include <string>
#include <string_view>

#include "state/program.h"

namespace tiklari {

// The home-row keys every short set is filled up from.
inline constexpr std::string_view kHomeRowFill = "asdfjkl";

// Up to `count` keys of codes 33..125, hardest first. Keys pressed fewer
// than 20 times rank last and are never taken; with lettersOnly only a..z
// are. Equal difficulties keep the order an exchange sort over ascending
// codes leaves them in. Possibly empty; never a Finnish letter.
std::string HardestCharacters(const Program& p, int count, bool lettersOnly);

// `keys` lengthened to `length` with the first characters of kHomeRowFill.
std::string FilledFromHomeRow(std::string keys, size_t length);

// The sets of the number-fall, bubbles and maze games. "All" is the keyboard
// letters in row order, with å, ä and ö when the course key file is
// COURSEN.KEY; it is also the set when nobody is logged in.
std::string AllGameCharacters(const Program& p);
// LearnedKeys, or kHomeRowFill when fewer than 4.
std::string StudiedGameCharacters(const Program& p);
// The 10 hardest letters, filled up to 7.
std::string HardestGameCharacters(const Program& p);

// The reaction game's sets: studied ("asdfjklö" when none), hardest (the 12
// hardest keys of any kind, filled up to 7), and the alphabet a..z (with
// å, ä, ö as above) when nobody is logged in.
std::string ReactionStudiedCharacters(const Program& p);
std::string ReactionHardestCharacters(const Program& p);
std::string ReactionAlphabet(const Program& p);

// The word-fall game's difficult keys: the 4 hardest letters, filled up to 4.
std::string WordFallKeys(const Program& p);

}  // namespace tiklari
