/*
 * Draws one level on the text screen and keeps the direction and key of each gate. SetUp takes a
 * centred copy of the level and draws from the sources down to the barrels; the order matters,
 * because a gate reads the cells already drawn to choose its corner pieces. During play TurnGates
 * changes the gates, while the falling numbers ask GateAt and PointsLeft for their way. All
 * randomness comes from the machine's generator, so it must be seeded before SetUp.
 */
#include "games/number_fall/core/number_fall_board.h"

#include <algorithm>

#include "games/core/game_panel.h"
#include "platform/cp437_literal.h"
#include "text/colour.h"

namespace tiklari {

namespace {

// Bounds the search for a free key. If it runs out, the last key drawn is used even though another
// gate shows it.
constexpr int kMostDraws = 1000;
// A pipe with nothing below it in its column ends here.
constexpr int kNoLimit = 26, kOpenEnd = 23;

// Level 1's guide points at the gate letter (row 10, column 47) and at the
// barrels (row 16, columns 40 and 54) of the centred layout.
constexpr int kGuideKeyRow = 13, kGuideKeyColumn = 50;

// Code page 437 line pieces, kept as char so that they compare equal to what CellChar returns.
const char kHorizontal = char(196), kVertical = char(179);
const char kTopLeft = char(218), kTopRight = char(191), kTeeDown = char(194);
const char kTeeLeft = char(180), kTeeRight = char(195);

}  // namespace

// Digits 1 to 6 count down from colour 15 to colour 10 on blue; 7 would come to 9 and gets white
// on magenta instead.
uint8_t DigitAttr(int digit) { return digit == 7 ? MakeAttr(kWhite, kMagenta) : MakeAttr(16 - digit, kBlue); }

void NumberFallBoard::SetUp(int number, bool hintLine) {
  number_ = number;
  level_ = CentredLevel(number);
  DrawGamePanel(p_, kBlack);
  DrawTitle();
  if (hintLine)
    p_.video.Print(25, 22, "Käännä portteja näppäimillä ohjaten numerot tynnyreihinsä"_cp, kLightGrey, kBlue);
  for (const NumberFallSource& s : level_.sources) DrawSource(s);
  // Table order decides which gate finds the other's corner. On level 2 the first gate's right arm
  // and the second's left arm both end at stored column 18: the first draws ┐ there, the second
  // finds it and makes it ┬.
  for (int g = 0; g < static_cast<int>(level_.gates.size()); ++g) DrawGate(g);
  DrawBarrels();
  // The guide shows gate 0's key, so it has to wait until DrawGate has chosen one.
  if (number == 1) DrawGuide();
}

void NumberFallBoard::DrawTitle() {
  Video& v = p_.video;
  v.Print(2, 2, " N", kYellow, kMagenta);
  v.Print(2, 4, " u m e r o", kWhite, kBlue);
  v.Print(3, 4, "  p u t o u s", kWhite, kBlue);
  v.Print(4, 2, "···············"_cp, kWhite, kBlue);
  v.Print(6, 3, "Taso", kYellow, kBlue);
  v.Print(8, 3, "Numerot", kYellow, kBlue);
  v.Print(16, 3, "Pisteet", kYellow, kBlue);
}

void NumberFallBoard::DrawSource(const NumberFallSource& s) {
  p_.video.Print(s.row, s.column - 1, "───"_cp, kLightGrey, kBlue);
  // A source feeds a gate, so its pipe looks for gates only.
  DrawDrop(s.column, s.row, false);
}

// A "│" from the row below `fromRow` down to the row above the nearest gate
// letter (or barrel) below in the column.
void NumberFallBoard::DrawDrop(int column, int fromRow, bool toBarrels) {
  // Starts past the lowest row and shrinks to the nearest target. On level 1 a drop from the gate
  // at row 10 to a barrel at row 16 fills rows 11 to 15.
  int limit = kNoLimit;
  for (const NumberFallGate& g : level_.gates)
    if (g.column == column && g.row > fromRow) limit = std::min(limit, g.row);
  if (toBarrels)
    for (const NumberFallBarrel& b : level_.barrels)
      if (b.column == column && b.row > fromRow) limit = std::min(limit, b.row);
  if (limit > kRows) limit = kOpenEnd;
  for (int row = fromRow + 1; row < limit; ++row) p_.video.Put(row, column, kVertical, MakeAttr(kLightGrey, kBlue));
}

// The cast matters where char is signed: codes above 127 turn negative here just as in the
// constants, while a plain unsigned value would never match them.
char NumberFallBoard::CellChar(int row, int column) const {
  return static_cast<char>(p_.video.At(p_.video.drawingPage(), row, column).ch);
}

void NumberFallBoard::DrawGate(int gate) {
  const NumberFallGate& g = level_.gates[static_cast<size_t>(gate)];
  left_[static_cast<size_t>(gate)] = p_.machine.Random() < 0.5;
  // The arrow's three cells include the letter's, so the key must be drawn after it.
  DrawArrow(gate);
  ChooseKey(gate);
  DrawKey(gate);
  const uint8_t pipe = MakeAttr(kLightGrey, kBlue);
  Video& v = p_.video;
  // The arrow takes the cells next to the letter, so the arm starts two columns away and stops
  // short of its corner. With an arm of 7 from column 11, the line fills 13 to 17 and the corner
  // is at 18.
  for (int i = 0; i < g.rightArm - 2; ++i) v.Put(g.row, g.column + 2 + i, kHorizontal, pipe);
  int right = g.column + g.rightArm;
  char under = CellChar(g.row, right);
  // A corner from a neighbouring arm becomes a tee, a pipe already running down gets a side
  // branch, and anything else is replaced by a plain corner.
  v.Put(g.row, right, under == kTopLeft ? kTeeDown : under == kVertical ? kTeeLeft : kTopRight, pipe);
  int left = g.column - g.leftArm;
  under = CellChar(g.row, left);
  v.Put(g.row, left, under == kTopRight ? kTeeDown : under == kVertical ? kTeeRight : kTopLeft, pipe);
  for (int i = 0; i < g.leftArm - 2; ++i) v.Put(g.row, left + 1 + i, kHorizontal, pipe);
  DrawDrop(right, g.row, true);
  DrawDrop(left, g.row, true);
}

void NumberFallBoard::DrawArrow(int gate) {
  const NumberFallGate& g = level_.gates[static_cast<size_t>(gate)];
  p_.video.Print(g.row, g.column - 1, PointsLeft(gate) ? "<  " : "  >", kYellow, kBlue);
}

void NumberFallBoard::DrawKey(int gate) {
  const NumberFallGate& g = level_.gates[static_cast<size_t>(gate)];
  p_.video.Put(g.row, g.column, Key(gate), MakeAttr(kWhite, kBlue));
}

void NumberFallBoard::DrawBarrels() {
  for (size_t k = 0; k < level_.barrels.size(); ++k) {
    const NumberFallBarrel& b = level_.barrels[k];
    // The barrel's place in the list is its digit, and Step judges a landing by the same rule.
    int digit = static_cast<int>(k) + 1;
    p_.video.Put(b.row, b.column, 177, DigitAttr(digit));  // ▒
    p_.video.Put(b.row + 1, b.column, static_cast<uint8_t>('0' + digit), DigitAttr(digit));
  }
}

void NumberFallBoard::DrawGuide() {
  Video& v = p_.video;
  v.Put(12, 47, 24, MakeAttr(kLightGrey, kBlue));  // ↑
  // The quotes enclose column 50, which the next line fills with the live key and TurnGates
  // refreshes.
  v.Print(kGuideKeyRow, 43, "Paina ' '", kLightGrey, kBlue);
  v.Put(kGuideKeyRow, kGuideKeyColumn, Key(0), MakeAttr(kWhite, kBlue));
  v.Print(14, 43, "ohjataksesi", kLightGrey, kBlue);
  v.Print(15, 43, "porttia", kLightGrey, kBlue);
  v.Put(19, 40, 24, MakeAttr(kLightGrey, kBlue));
  v.Put(19, 54, 24, MakeAttr(kLightGrey, kBlue));
  v.Print(20, 29, "Ohjaa putoava 1", kLightGrey, kBlue);
  // Prints the digit again over the one in the sentence, in the colour the falling 1 has; the 2
  // below gets the same treatment.
  v.Print(20, 43, "1", kWhite, kBlue);
  v.Print(21, 29, "tähän tynnyriin."_cp, kLightGrey, kBlue);
  v.Print(20, 52, "Ohjaa 2 tänne"_cp, kLightGrey, kBlue);
  v.Print(20, 58, "2", kYellow, kBlue);
}

void NumberFallBoard::ChooseKey(int gate) {
  const size_t gates = level_.gates.size();
  // There must be one character more than gates. With six gates and six characters all could be in
  // use, and no draw would find a free one.
  const bool distinct = characters_.size() > gates;
  auto taken = [&](uint8_t c) {
    // The gate's own present key counts as taken too, so with distinct keys a turned gate normally
    // shows a different letter.
    for (size_t g = 0; g < gates; ++g)
      if (keys_[g] == c) return true;
    return false;
  };
  uint8_t key = 0;
  for (int draw = 0; draw < kMostDraws; ++draw) {
    key = static_cast<uint8_t>(characters_[static_cast<size_t>(p_.machine.Random() * characters_.size())]);
    if (!distinct || !taken(key)) break;
  }
  keys_[static_cast<size_t>(gate)] = key;
}

int NumberFallBoard::GateAt(int row, int column) const {
  for (size_t g = 0; g < level_.gates.size(); ++g)
    if (level_.gates[g].row == row && level_.gates[g].column == column) return static_cast<int>(g);
  return -1;
}

// A turn affects only numbers that have yet to reach the letter, since Step reads the direction
// once, on arrival. The comparison is by exact byte, so upper and lower case are different keys.
void NumberFallBoard::TurnGates(uint8_t c) {
  if (characters_.find(static_cast<char>(c)) == std::string::npos) return;
  std::vector<int> turned;
  for (size_t g = 0; g < level_.gates.size(); ++g)
    if (keys_[g] == c) turned.push_back(static_cast<int>(g));
  for (int g : turned) {
    left_[static_cast<size_t>(g)] = !left_[static_cast<size_t>(g)];
    DrawArrow(g);
    ChooseKey(g);
    DrawKey(g);
  }
  if (number_ == 1 && !turned.empty())
    p_.video.Put(kGuideKeyRow, kGuideKeyColumn, Key(0), MakeAttr(kWhite, kBlue));
}

}  // namespace tiklari
