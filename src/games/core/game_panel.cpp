/*
 * Paints the fixed panel once, then rewrites its counters in place. DrawGamePanel clears the whole
 * screen, so it must run before a game writes its labels and numbers.
 */
#include "games/core/game_panel.h"

#include <string>

#include "platform/cp437_literal.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"

namespace tiklari {

namespace {

constexpr int kRight = 17;   // the frame's right column
constexpr int kScoreDigits = 5;

}  // namespace

void DrawGamePanel(Program& p, int blankForeground) {
  Video& v = p.video;
  v.Clear(blankForeground, kBlue);
  v.Print(1, 1, "┌───────────────┐"_cp, kLightGrey, kBlue);
  v.Print(kRows, 1, "└───────────────┘"_cp, kLightGrey, kBlue);
  for (int row = 2; row < kRows; ++row) {
    v.Print(row, 1, "│"_cp, kLightGrey, kBlue);
    v.Print(row, kRight, "│"_cp, kLightGrey, kBlue);
  }
  v.Print(24, 3, "► Esc - Pois"_cp, kWhite, kBlue);
  // The text before it ends in column 14, so this overprints its last letter in other colours.
  v.Print(24, 14, "s ", kYellow, kMagenta);
}

void ShowPanelNumber(Program& p, int row, int col, long value, int blanks) {
  p.video.Print(row, col, SignedNumberText(value) + " " + Blanks(blanks), kWhite, kBlue);
}

// The minus takes the place of the leading blank, so only digits are counted: 120 has 3 and gets 2
// extra blanks.
void ShowPanelScore(Program& p, int row, int col, long score) {
  int digits = static_cast<int>(std::to_string(score < 0 ? -score : score).size());
  ShowPanelNumber(p, row, col, score, kScoreDigits - digits);
}

}  // namespace tiklari
