/*
 * Builds strings of typable characters from the user's key statistics, studied keys and course
 * settings. The hardest sets come from one path: collect the pressed keys, sort them, take the
 * first few and fill up from the home row. The fixed alphabets gain the Finnish letters by the
 * course key file.
 */
#include "games/core/game_characters.h"

#include <utility>
#include <vector>

#include "platform/cp437_literal.h"
#include "text/finnish_case.h"
#include "users/core/key_ranking.h"

namespace tiklari {

namespace {

// The name is compared in upper case, so its spelling in the settings may use either case.
bool FinnishLettersJoin(const Program& p) { return FinnishUpper(p.settings.keyFile) == "COURSEN.KEY"; }

std::string WithFinnishLetters(const Program& p, std::string letters) {
  if (FinnishLettersJoin(p)) letters += "åäö"_cp;
  return letters;
}

// Every key pressed at all, in ascending code order, with its difficulty.
std::vector<DifficultKey> PressedKeys(const KeyIndexTable& table) {
  std::vector<DifficultKey> keys;
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code)
    if (table[static_cast<size_t>(code)].n > 0) keys.push_back({static_cast<char>(code), RankedDifficulty(table, code)});
  return keys;
}

}  // namespace

std::string HardestCharacters(const Program& p, int count, bool lettersOnly) {
  std::vector<DifficultKey> keys = PressedKeys(p.user.keyIndex);
  SortHardestFirst(keys);
  std::string hardest;
  for (const DifficultKey& key : keys) {
    // Keys with a negative difficulty sort last, so the first one met ends the search.
    if (static_cast<int>(hardest.size()) >= count || key.difficulty < 0) break;
    if (lettersOnly && (key.key < 'a' || key.key > 'z')) continue;
    hardest += key.key;
  }
  return hardest;
}

// Longer input is returned whole, and repeats are not removed: "as" filled to 4 becomes "asas".
// The fill has 7 characters, so an empty set cannot grow beyond 7.
std::string FilledFromHomeRow(std::string keys, size_t length) {
  if (keys.size() < length) keys += kHomeRowFill.substr(0, length - keys.size());
  return keys;
}

std::string AllGameCharacters(const Program& p) { return WithFinnishLetters(p, "qwertyuiopasdfghjklzxcvbnm"); }

std::string StudiedGameCharacters(const Program& p) {
  const std::string& studied = p.user.profile.kirjaimet;
  return studied.size() < 4 ? std::string(kHomeRowFill) : studied;
}

std::string HardestGameCharacters(const Program& p) { return FilledFromHomeRow(HardestCharacters(p, 10, true), 7); }

// Even a single studied key is used as it is here, while StudiedGameCharacters wants at least 4.
std::string ReactionStudiedCharacters(const Program& p) {
  const std::string& studied = p.user.profile.kirjaimet;
  return studied.empty() ? "asdfjklö"_cp.str() : studied;
}

std::string ReactionHardestCharacters(const Program& p) {
  return FilledFromHomeRow(HardestCharacters(p, 12, false), 7);
}

std::string ReactionAlphabet(const Program& p) { return WithFinnishLetters(p, "abcdefghijklmnopqrstuvwxyz"); }

std::string WordFallKeys(const Program& p) { return FilledFromHomeRow(HardestCharacters(p, 4, true), 4); }

}  // namespace tiklari
