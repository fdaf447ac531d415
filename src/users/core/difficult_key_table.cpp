/*
 * Turns the stored key figures into the lines of a text window. RankDifficultKeys has to run
 * first: its result holds the sorted keys and the totals, and the text functions and
 * HardestRankedKeys work from that alone. BarScale relies on the hardest key standing first in the
 * list. The row helpers build cells of fixed width, so a changed text must keep its length or the
 * columns shift.
 */
#include "users/core/difficult_key_table.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "platform/cp437_literal.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"
#include "users/core/key_index.h"

namespace tiklari {

namespace {

constexpr size_t kRowsShown = 10;
constexpr int kBarWidth = 25;
constexpr int kFirstFigureSlot = 2, kLastFigureSlot = 15;
// Not empty, so that SelectWin takes the figure slots for text, not separators.
constexpr char kBlankLooking = '\xff';

// Leaving out "_" matters: its p holds the format mark, which would otherwise be added up as
// presses.
bool Ranked(int code) {
  return code == ',' || code == '.' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
         (code >= 'a' && code <= 'z');
}

// The limits are exclusive, so an index of exactly 10 is still "(Tyydyttävä)". Each text fills 14
// cells, as does the ditto mark in FillFigures.
std::string Grade(float d) {
  if (d > 15) return "(Ongelmia..)  ";
  if (d > 10) return "(Vaikea)      ";
  if (d > 5) return "(Tyydyttävä)  "_cp;
  return "(Erinomainen) ";
}

// Full cells in two shades, alternating by row, on the empty part.
std::string Bar(float d, int scale, int row) {
  // Rounds to the nearest cell: index 34 on scale 40 gives 21.25, so 21 cells. An index of -1
  // comes out as 0 or -1 cells, and both draw an empty bar; scale 0 would divide by zero.
  int length = scale == 0 ? 0 : static_cast<int>(std::floor(kBarWidth * d / scale + 0.5f));
  if (length < 0) return Repeat("░"_cp, kBarWidth) + " ";
  return Repeat(row % 2 == 0 ? "█"_cp : "▓"_cp, length) + Repeat("░"_cp, kBarWidth - length) + " ";
}

// The number text cut to 4 characters below 10 and to 5 from 10 on.
std::string Figure(double value, int digits) {
  std::string text = DecimalNumberText(value, digits);
  return text.substr(0, value < 10 ? 4 : 5);
}

std::string KeyRow(const DifficultKey& key, int row, int scale, const std::string& grade) {
  std::string head = std::string(" ") + key.key;
  if (key.difficulty < 0) return head + "    Ei tarpeeksi tietoa! " + Bar(key.difficulty, scale, row);
  std::string figure = PaddedOrCut((key.difficulty < 10 ? " " : "") + Figure(key.difficulty, kSingleDigits), 5);
  return head + "   " + figure + " " + grade + "  " + Bar(key.difficulty, scale, row);
}

std::string MissRate(const KeyRanking& r) {
  // Without presses there is no ratio to take, so the division below is avoided.
  if (r.presses < 1) return " 0.0";
  std::string text = DecimalNumberText(static_cast<double>(r.misses) / r.presses * 100, kDoubleDigits).substr(0, 5);
  // The cut to 5 characters can end right after the decimal point, which is then dropped.
  if (text.back() == '.') text.pop_back();
  if (text.starts_with(" .")) text = " 0" + text.substr(1, 3);
  return text;
}

std::string Averages(const KeyRanking& r) {
  double average = r.measured > 0 ? r.difficultySum / r.measured : 0;
  return "Indeksin keskiarvo:" + Figure(average, kDoubleDigits) + "    Virhelyöntejä:"_cp + MissRate(r) + "%";
}

void FillFigures(WindowTexts& text, const KeyRanking& r) {
  int scale = BarScale(r);
  // The label under the middle of the bar: scale 30 gives 15. Scale 10 gives 5, padded to two
  // cells so that the last label stays in its column.
  int half = static_cast<int>(std::floor(scale / 2.0 + 0.5));
  std::string halfText = half == 5 ? " 5" : std::to_string(half);
  text[2] = "Merk. Vaikeusindeksi       0          " + halfText + "          " + std::to_string(scale);
  text[3] = "▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  │           │           │"_cp;
  std::string lastGrade;
  for (size_t i = 0; i < r.keys.size() && i < kRowsShown; ++i) {
    const DifficultKey& key = r.keys[i];
    // A grade equal to that of the row above is shown as a ditto mark; lastGrade keeps the real
    // text, so a run of three or more still matches.
    std::string grade = Grade(key.difficulty);
    int row = static_cast<int>(i) + 1;
    text[3 + row] = KeyRow(key, row, scale, grade == lastGrade ? "    ''        " : grade);
    lastGrade = grade;
  }
  text[15] = Averages(r);
}

void FillNothingToRank(WindowTexts& text, const KeyRanking& r, bool hasUser) {
  // Tested before hasUser, so cleared figures are explained as such even though the list is just
  // as empty.
  if (r.reset) {
    text[7] = "  Päivitetään tietoja edellisestä versiosta!"_cp;
    text[9] = "  (Opiskele vähän lisää)"_cp;
  } else if (hasUser) {
    text[7] = "  Ei tarpeeksi opiskeluinformaatiota!            ";
    text[9] = "  (Opiskele vähän lisää)"_cp;
  } else {
    text[7] = "  Käyttäjän nimeä ei annettu ohjelman alussa!"_cp;
    text[9] = "  (Henkilökohtainen opiskelutieto ei käytössä!)"_cp;
  }
}

}  // namespace

KeyRanking RankDifficultKeys(const KeyIndexTable& table) {
  KeyRanking r;
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) {
    if (!Ranked(code)) continue;
    const KeyFigures& figures = table[static_cast<size_t>(code)];
    // The reset mark is negative, so such a key sets the flag and is then passed over by the next
    // test.
    if (figures.p == kResetMark) r.reset = true;
    if (figures.p <= 0) continue;
    float d = RankedDifficulty(table, code);
    r.keys.push_back({static_cast<char>(code), d});
    if (d < 0) continue;
    r.presses += figures.p;
    r.misses += figures.e;
    r.difficultySum += d;
    ++r.measured;
  }
  SortHardestFirst(r.keys);
  return r;
}

int BarScale(const KeyRanking& ranking) {
  if (ranking.keys.empty()) return 0;
  // An index of 34 gives 40, and exactly 30 also gives 40, so the longest bar stays within its
  // width. If the first key has -1, floor(0.9) makes the scale 0.
  return static_cast<int>(std::floor(ranking.keys.front().difficulty / 10 + 1)) * 10;
}

void FillDifficultKeyTexts(WindowTexts& text, const KeyRanking& ranking, bool hasUser) {
  for (std::string& slot : text) slot.clear();
  // Has to come before the fill, which overwrites only the slots it needs. Slots 16 and 19 stay
  // empty.
  for (int slot = kFirstFigureSlot; slot <= kLastFigureSlot; ++slot) text[slot] = std::string(1, kBlankLooking);
  if (ranking.keys.empty())
    FillNothingToRank(text, ranking, hasUser);
  else
    FillFigures(text, ranking);
  text[1] = "VAIKEAT NÄPPÄIMET"_cp;
  text[17] = "1  Kertaa vaikeita näppäimiä"_cp;
  text[18] = "2  Palaa opiskeluvalikkoon";
}

std::string HardestRankedKeys(const KeyRanking& ranking, size_t count) {
  std::string keys;
  // Keys with index -1 are taken too when the measured ones run out; a short ranking gives a
  // shorter string.
  for (size_t i = 0; i < ranking.keys.size() && i < count; ++i) keys += ranking.keys[i].key;
  return keys;
}

}  // namespace tiklari
