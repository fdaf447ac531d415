/*
 * Draws the game's small screen by printing character cells at offsets from one corner, and
 * changes parts of it in place. Draw lays down the whole picture with an empty gauge, so it has to
 * run before the other drawing calls, which overwrite only their own cells. The countdown and the
 * character share the middle of the display.
 */
#include "games/reaction/core/reaction_picture.h"

#include <string>

#include "platform/cp437_literal.h"
#include "text/colour.h"
#include "text/trim_and_pad.h"

namespace tiklari {

namespace {

// The reaction game's bar, placed in the picture's display.
constexpr SpeedBarSettings kReactionBar{.cells = 13,
                                        .redCells = 2,
                                        .yellowCells = 3,
                                        .emptyForeground = kBlue,
                                        .background = kBlack,
                                        .slowestInterval = 4.0f,
                                        .fastestInterval = 0.4f,
                                        .samples = 2,
                                        .decayInterval = 0.17f,
                                        .updateInterval = 0.1f,
                                        .growthFactor = 0.8f,
                                        .holdFactor = 0.33f,
                                        .maximumStep = 4};

constexpr int kDisplayWidth = 15, kGaugeColumn = 22;
constexpr int kGaugeBottomUnits = 3, kGaugeRowUnits = 6;

}  // namespace

void ReactionPicture::Draw() {
  Video& v = p_.video;
  v.Print(y_ + 9, x_ + 25, Blanks(3), kBlack, kLightGrey);
  v.Print(y_ + 2, x_ + 2, "█"_cp + Repeat("▀"_cp, kDisplayWidth), kDarkGrey, kBlack);
  v.Print(y_ + 2, x_ + 18, "█   "_cp, kWhite, kLightGrey);
  v.Print(y_ + 2, x_ + 22, Blanks(3), kBlue, kBlue);
  for (int row = y_ + 3; row <= y_ + 7; ++row) {
    v.Print(row, x_ + 2, "█"_cp + Blanks(kDisplayWidth), kDarkGrey, kBlack);
    v.Print(row, x_ + 18, "█   "_cp, kWhite, kLightGrey);
    v.Print(row, x_ + 22, Blanks(3), kBlue, kBlue);
  }
  v.Print(y_ + 8, x_ + 2, Repeat("▀"_cp, kDisplayWidth + 2) + Blanks(3), kWhite, kLightGrey);
  // Only the upper half of this row is blue, so the gauge's bottom row has room for three units
  // and not six.
  v.Print(y_ + 8, x_ + 22, Repeat("▀"_cp, 3), kBlue, kLightGrey);
}

// Thirteen cells from x+4 end at x+16, which leaves one free column on either side of the 15-wide
// display; y+7 is its lowest row.
SpeedBarSettings ReactionPicture::BarSettings() const { return kReactionBar.At(y_ + 7, x_ + 4); }

void ReactionPicture::ShowCountdown(int count) {
  // Meant for one digit: it fills x+9 to x+11, exactly the cells that ClearCountdown blanks.
  p_.video.Print(y_ + 4, x_ + 9, " " + std::to_string(count) + " ", kWhite, kMagenta);
}

void ReactionPicture::ClearCountdown() { p_.video.Print(y_ + 4, x_ + 9, Blanks(3), kBlack, kBlack); }

void ReactionPicture::ShowCharacter(char c) {
  const std::string one(1, c);
  p_.video.Print(y_ + 4, x_ + 7, one + Blanks(5) + one, kYellow, kBlack);
  p_.video.Print(y_ + 3, x_ + 10, one, kYellow, kBlack);
  p_.video.Print(y_ + 5, x_ + 10, one, kYellow, kBlack);
}

// Covers the same nine cells as ShowCharacter, seven on the middle row and one above and below, so
// the two must change together.
void ReactionPicture::EraseCharacter() {
  Colour fg = p_.settings.Mapped(kLightRed), bg = p_.settings.Mapped(kBlack);
  p_.video.Print(y_ + 4, x_ + 7, Blanks(7), fg, bg);
  p_.video.Print(y_ + 3, x_ + 10, " ", fg, bg);
  p_.video.Print(y_ + 5, x_ + 10, " ", fg, bg);
}

// Unit u lies on gauge row k (1 the bottom): the bottom row takes units 1-3
// as upper half blocks; each row above takes six, three lower half blocks
// and then three full blocks over them.
void ReactionPicture::DrawGaugeUnit(int unit) {
  // Unit 8 gives k = 10 / 6 + 1 = 2, so row y+7, and then m = 8 + 3 - 6 = 5, which prints two full
  // blocks. The third cell is not printed and keeps its half block from unit 6, so units must be
  // drawn one by one in rising order.
  int k = (unit + 2) / kGaugeRowUnits + 1;
  int row = y_ + 9 - k;
  if (unit <= kGaugeBottomUnits) {
    p_.video.Print(row, x_ + kGaugeColumn, Repeat("▀"_cp, unit), kMagenta, kLightGrey);
    return;
  }
  int m = unit + kGaugeBottomUnits - (k - 1) * kGaugeRowUnits;
  std::string cells = m <= 3 ? Repeat("▄"_cp, m) : Repeat("█"_cp, m - 3);
  p_.video.Print(row, x_ + kGaugeColumn, cells, kMagenta, kBlue);
}

}  // namespace tiklari
