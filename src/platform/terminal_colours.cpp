/*
 * Expands EGA colour values to RGB and tries the candidates in turn for the least weighted squared
 * distance. Only a strictly smaller distance replaces the best, so a tie goes to the lower index.
 */
#include "platform/terminal_colours.h"

#include <array>

namespace tiklari {
namespace {

// The standard text palette: PC colour n shows EGA colour kStandard[n].
constexpr std::array<int, 16> kStandard = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int Distance(Rgb a, Rgb b) {
  // Weighted towards green, as the eye is.
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

Rgb Colour256(int index) {
  if (index >= 232) {
    int level = 8 + 10 * (index - 232);
    return {level, level, level};
  }
  // Index 110 gives i = 94, the steps 2, 3 and 4, and so the levels 135, 175 and 215.
  int i = index - 16;
  return {kCubeLevels[i / 36], kCubeLevels[(i / 6) % 6], kCubeLevels[i % 6]};
}

}  // namespace

Rgb EgaToRgb(int ega) {
  // For ega 20, bits 2 and 4 are set: red 0xAA, green 0x55, blue 0.
  auto channel = [ega](int strong, int weak) { return ((ega >> strong) & 1) * 0xAA + ((ega >> weak) & 1) * 0x55; };
  return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

int Nearest256(int ega) {
  Rgb want = EgaToRgb(ega);
  int best = 16;
  for (int i = 17; i < 256; ++i)
    if (Distance(Colour256(i), want) < Distance(Colour256(best), want)) best = i;
  return best;
}

int NearestStandard(int ega) {
  Rgb want = EgaToRgb(ega);
  int best = 0;
  for (int i = 1; i < 16; ++i)
    if (Distance(EgaToRgb(kStandard[i]), want) < Distance(EgaToRgb(kStandard[best]), want)) best = i;
  return best;
}

}  // namespace tiklari
