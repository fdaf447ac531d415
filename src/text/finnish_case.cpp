/*
 * Changes case in code page 437 text, one byte per letter, for A-Z and the Finnish ä, ö and å.
 * Other characters pass unchanged, so the length stays the same.
 */
#include "text/finnish_case.h"

namespace tiklari {

namespace {
// The two tables are paired by index, so their order must match.
constexpr char kSmallFinnish[] = {'\x84', '\x94', '\x86'};  // ä ö å
constexpr char kCapitalFinnish[] = {'\x8E', '\x99', '\x8F'};  // Ä Ö Å
}  // namespace

std::string FinnishUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (int i = 0; i < 3; ++i)
      if (c == kSmallFinnish[i]) c = kCapitalFinnish[i];
  }
  return out;
}

std::string FinnishLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (int i = 0; i < 3; ++i)
      if (c == kCapitalFinnish[i]) c = kSmallFinnish[i];
  }
  return out;
}

bool DiffersOnlyInCase(std::string_view a, std::string_view b) {
  // Identical texts give false.
  return a != b && FinnishLower(a) == FinnishLower(b);
}

}  // namespace tiklari
