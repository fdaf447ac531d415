/*
 * Turns a slowest-first list of averages into chart text: the first entry fixes the scale, the
 * labels are written, then each character appends its column. Labels must come first, because
 * blocks are added to the end of the same slots; they are six cells wide, so the columns line up.
 */
#include "games/reaction/core/reaction_analysis.h"

#include "games/reaction/core/reaction_scores.h"
#include "platform/cp437_literal.h"

namespace tiklari {

namespace {

constexpr int kBottomSlot = 11, kColumnRows = 8;  // above the bottom row
constexpr size_t kLabelWidth = 4;

std::string RightAligned(std::string text) {
  return text.size() < kLabelWidth ? std::string(kLabelWidth - text.size(), ' ') + text : text;
}

}  // namespace

AnalysisScale AnalysisScaleFor(int slowestHundredths) {
  AnalysisScale scale;
  // The added 1 keeps the top strictly above the slowest average: 130 gives 200, and exactly 200
  // gives 300.
  scale.hundredths = (slowestHundredths / 100 + 1) * 100;
  scale.top = RightAligned(std::to_string(scale.hundredths / 100));
  scale.middle = RightAligned(ReactionSecondsText(static_cast<float>(scale.hundredths) / 200));
  return scale;
}

void FillReactionAnalysis(const std::vector<CharacterAverage>& slowestFirst, WindowTexts& text) {
  AnalysisScale scale = AnalysisScaleFor(slowestFirst.empty() ? 0 : slowestFirst.front().hundredths);
  text[1] = "Tässä on reaktioanalyysi äskeisestä pelistäsi  "_cp;
  text[2] = " ";
  text[3] = scale.top + "─┐"_cp;
  for (int slot : {4, 5, 6, 8, 9, 10}) text[slot] = "     ┤"_cp;
  text[7] = scale.middle + "─┤"_cp;
  text[11] = "  0 ─┘"_cp;
  text[12] = " sec. ";
  text[13].clear();
  text[14] = "► Paina Enter jatkaaksesi"_cp;
  for (size_t place = 0; place < slowestFirst.size(); ++place) {
    const CharacterAverage& c = slowestFirst[place];
    const std::string block = place % 2 == 0 ? "█"_cp : "▓"_cp;
    text[kBottomSlot] += block;
    // The bottom block is unconditional; each higher one needs more than k ninths of the scale. At
    // 200, an average of 130 passes 111.1 (k = 5) but not 133.3, so it stands six blocks high.
    for (int k = 1; k <= kColumnRows; ++k)
      if (c.hundredths > static_cast<double>(scale.hundredths) * k / 9) text[kBottomSlot - k] += block;
    text[12] += static_cast<char>(c.code);
  }
}

}  // namespace tiklari
