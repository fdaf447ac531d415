/*
 * Sorts a key's difficulty index into a colour band and gives the band's look, next to the layout
 * of the keyboard that the heat maps draw. A drawing takes a KeyCap from the rows, passes its code
 * to BandOf and the band to LookOf. Both tables are function-local statics, built at the first
 * call and then handed out by reference.
 */
#include "teacher/core/key_heat.h"

#include "users/core/key_index.h"
#include "users/core/key_ranking.h"

namespace tiklari {

const std::vector<BandLook>& IndexBands() {
  // Viridis: its lightness rises evenly from band to band, which keeps the
  // order readable with any of the common colour-vision deficiencies.
  static const std::vector<BandLook> kBands = {
      {IndexBand::kNoFigures, "ei-mitattu", "Ei mitattu", "", "#ffffff", 231, 7, true},
      {IndexBand::kNotEnoughData, "vahan-tietoa", "Ei tarpeeksi tietoa", "alle 20 painallusta", "#d9d9d9", 252, 7, true},
      {IndexBand::kExcellent, "erinomainen", "Erinomainen", "0–5", "#fde725", 220, 3, true},
      {IndexBand::kSatisfactory, "tyydyttava", "Tyydyttävä", "5–10", "#35b779", 35, 2, true},
      {IndexBand::kHard, "vaikea", "Vaikea", "10–15", "#31688e", 25, 4, false},
      {IndexBand::kProblems, "ongelmia", "Ongelmia", "yli 15", "#440154", 53, 5, false},
  };
  return kBands;
}

// The band's enum value is the index, so the entries of kBands must stay in the order of
// IndexBand.
const BandLook& LookOf(IndexBand band) { return IndexBands()[static_cast<size_t>(band)]; }

// Each upper limit belongs to the easier band: 10.0 is kSatisfactory, 10.1 is kHard. A negative
// rank means too few presses, so it is caught before the limits, where it would pass as
// kExcellent.
IndexBand BandOf(const KeyIndexTable& table, int code) {
  if (code < kFirstKeyCode || code > kLastKeyCode || code == kFormatKeyCode) return IndexBand::kNoFigures;
  const float index = RankedDifficulty(table, code);
  if (index < 0) return IndexBand::kNotEnoughData;
  if (index > 15) return IndexBand::kProblems;
  if (index > 10) return IndexBand::kHard;
  if (index > 5) return IndexBand::kSatisfactory;
  return IndexBand::kExcellent;
}

const std::vector<std::vector<KeyCap>>& FinnishKeyboardRows() {
  static const std::vector<std::vector<KeyCap>> kKeyRows = [] {
    std::vector<std::vector<KeyCap>> rows(4);
    auto ascii = [](char c, char shifted) { return KeyCap{std::string(1, c), c, shifted}; };
    rows[0].push_back({"§", 0, 0});
    // The NUL stands for the shifted 4, giving that key a shifted code of 0. The text is read by
    // index over ten characters, so the NUL does not end it.
    const char* digitsShifted = "!\"#\0%&/()=";
    for (int i = 0; i < 10; ++i) rows[0].push_back(ascii("1234567890"[i], digitsShifted[i]));
    rows[0].push_back(ascii('+', '?'));
    rows[0].push_back({"´", 0, '`'});
    for (char c : std::string("qwertyuiop")) rows[1].push_back(ascii(c, static_cast<char>(c - 'a' + 'A')));
    rows[1].push_back({"å", 0, 0});
    rows[1].push_back({"¨", 0, '^'});
    for (char c : std::string("asdfghjkl")) rows[2].push_back(ascii(c, static_cast<char>(c - 'a' + 'A')));
    rows[2].push_back({"ö", 0, 0});
    rows[2].push_back({"ä", 0, 0});
    rows[2].push_back(ascii('\'', '*'));
    rows[3].push_back(ascii('<', '>'));
    for (char c : std::string("zxcvbnm")) rows[3].push_back(ascii(c, static_cast<char>(c - 'a' + 'A')));
    rows[3].push_back(ascii(',', ';'));
    rows[3].push_back(ascii('.', ':'));
    rows[3].push_back(ascii('-', 0));  // its shifted "_" carries no figures
    return rows;
  }();
  return kKeyRows;
}

}  // namespace tiklari
