// What the keyboard heat maps of the reports share: the keys of the Finnish
// keyboard as they lie, and the band of the difficulty index each key's
// colour shows (the grades of the difficult-key screen).
//
// A key is coloured by its unshifted character; the key index counts only
// the characters "!" to "}", so §, ´, å, ¨, ö and ä have no figures.
#pragma once

#include <string>
#include <vector>

#include "state/user_state.h"

namespace tiklari {

enum class IndexBand { kNoFigures, kNotEnoughData, kExcellent, kSatisfactory, kHard, kProblems };

struct BandLook {
  IndexBand band;
  const char* slug;   // "vaikea": its name in the page's markup
  const char* name;   // "Vaikea"
  const char* range;  // "10–15"
  const char* rgb;    // "#31688e", from a scale that colour-blind eyes read in order
  int colour256;      // the nearest of the xterm cube
  int ansi;           // 0-7
  bool darkText;      // black text reads on it, else white
};

// Every band, kNoFigures and kNotEnoughData first, then from the easiest up.
const std::vector<BandLook>& IndexBands();
const BandLook& LookOf(IndexBand band);

// The band of character `code` in `table`.
IndexBand BandOf(const KeyIndexTable& table, int code);

struct KeyCap {
  std::string label;  // UTF-8, the unshifted character
  int code = 0;       // its key index code, 0 for one without figures
  int shifted = 0;    // the shifted character's code, 0 for none
};

// The four character rows, top row first; kRowIndent[r] is row r's start in
// quarters of a key.
const std::vector<std::vector<KeyCap>>& FinnishKeyboardRows();
inline constexpr int kRowIndent[] = {0, 6, 7, 5};

}  // namespace tiklari
