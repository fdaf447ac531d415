#include "games/core/game_characters.h"

#include <utility>
#include <vector>

#include "platform/cp437_literal.h"
#include "text/finnish_case.h"
#include "users/core/key_index.h"

namespace tiklari {

namespace {

constexpr int kTrustedPresses = 20;  // fewer presses: no difficulty worth ranking
constexpr float kUnranked = -1;

bool FinnishLettersJoin(const Program& p) { return FinnishUpper(p.settings.keyFile) == "COURSEN.KEY"; }

std::string WithFinnishLetters(const Program& p, std::string letters) {
  if (FinnishLettersJoin(p)) letters += "åäö"_cp;
  return letters;
}

struct RankedKey {
  int code;
  float difficulty;
};

// Every key pressed at all, in ascending code order, with its difficulty.
std::vector<RankedKey> PressedKeys(const KeyIndexTable& table) {
  std::vector<RankedKey> keys;
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) {
    int16_t presses = table[static_cast<size_t>(code)].n;
    if (presses <= 0) continue;
    keys.push_back({code, presses < kTrustedPresses ? kUnranked : KeyDifficulty(table, code)});
  }
  return keys;
}

// The exchange sort that decides the order of equal difficulties.
void SortHardestFirst(std::vector<RankedKey>& keys) {
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j)
      if (keys[j].difficulty > keys[i].difficulty) std::swap(keys[i], keys[j]);
}

}  // namespace

std::string HardestCharacters(const Program& p, int count, bool lettersOnly) {
  std::vector<RankedKey> keys = PressedKeys(p.user.keyIndex);
  SortHardestFirst(keys);
  std::string hardest;
  for (const RankedKey& key : keys) {
    if (static_cast<int>(hardest.size()) >= count || key.difficulty < 0) break;
    if (lettersOnly && (key.code < 'a' || key.code > 'z')) continue;
    hardest += static_cast<char>(key.code);
  }
  return hardest;
}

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
