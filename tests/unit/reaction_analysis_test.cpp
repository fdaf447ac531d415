// The reaction analysis: the averages kept per character, their order and
// the bar chart with its scale.
#include "games/reaction/core/reaction_analysis.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"

namespace tiklari {
namespace {

std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(cp437); }

TEST(ReactionTimes, AveragesAreRoundedHundredthsOfTheDroppedTimes) {
  ReactionTimes times;
  // 0.629 s counts 62 hundredths, 0.611 s 61: 123 / 2 = 61.5 -> 62.
  times.Add('a', 0.629);
  times.Add('a', 0.611);
  times.Add('s', 1.30);
  EXPECT_EQ(times.SlowestFirst(), (std::vector<CharacterAverage>{{'s', 130}, {'a', 62}}));
}

TEST(ReactionTimes, EqualAveragesInTheExchangeSortsOrder) {
  // The exchange sort swaps a row with any later, strictly slower one, so
  // ties need not keep their code order. b, c, d, e at 50, 50, 80, 50: the
  // first row takes b, then d, which sends b to d's row behind c; so c
  // comes before b.
  ReactionTimes times;
  times.Add('b', 0.5);
  times.Add('c', 0.5);
  times.Add('d', 0.8);
  times.Add('e', 0.5);
  std::string order;
  for (const CharacterAverage& c : times.SlowestFirst()) order += static_cast<char>(c.code);
  EXPECT_EQ(order, "dcbe");
}

TEST(ReactionTimes, OnlyCodes33To170AndNothingBelowAHundredth) {
  ReactionTimes times;
  times.Add(' ', 1.0);
  times.Add(static_cast<uint8_t>('\x94'), 0.9);  // ö, code 148
  times.Add(171, 1.0);
  times.Add('x', 0.004);  // 0 hundredths: the list ends before it
  times.Add('y', 0.2);
  EXPECT_EQ(times.SlowestFirst(), (std::vector<CharacterAverage>{{148, 90}, {'y', 20}}));
}

// A hit count or a total beyond 16 bits does not wrap.
TEST(ReactionTimes, LongSessionsDoNotWrap) {
  ReactionTimes times;
  for (int i = 0; i < 40000; ++i) times.Add('a', 1.5);
  EXPECT_EQ(times.SlowestFirst(), (std::vector<CharacterAverage>{{'a', 150}}));
}

TEST(ReactionAnalysis, ScaleIsTheNextWholeSecond) {
  struct Case {
    int slowest;
    int hundredths;
    const char *top, *middle;
  } cases[] = {
      {130, 200, "   2", "   1"}, {62, 100, "   1", " 0.5"}, {200, 300, "   3", " 1.5"},
      {0, 100, "   1", " 0.5"},   {1999, 2000, "  20", "  10"},
  };
  for (const Case& c : cases) {
    AnalysisScale s = AnalysisScaleFor(c.slowest);
    EXPECT_EQ(s.hundredths, c.hundredths) << c.slowest;
    EXPECT_EQ(s.top, c.top) << c.slowest;
    EXPECT_EQ(s.middle, c.middle) << c.slowest;
  }
}

// 's' at 1.30 s stands over 6 rows (130 > 200 k / 9 for k up to 5), 'a' at
// 0.62 s over 3 (62 > 200 k / 9 for k up to 2).
TEST(ReactionAnalysis, ColumnsForAAndS) {
  WindowTexts text;
  FillReactionAnalysis({{'s', 130}, {'a', 62}}, text);
  const std::vector<std::string> expected = {
      "",
      "Tässä on reaktioanalyysi äskeisestä pelistäsi  ",
      " ",
      "   2─┐",
      "     ┤",
      "     ┤",
      "     ┤█",
      "   1─┤█",
      "     ┤█",
      "     ┤█▓",
      "     ┤█▓",
      "  0 ─┘█▓",
      " sec. sa",
      "",
      "► Paina Enter jatkaaksesi",
  };
  for (size_t slot = 1; slot < expected.size(); ++slot) EXPECT_EQ(Utf8(text[slot]), expected[slot]) << slot;
}

TEST(ReactionAnalysis, WithoutHitsTheChartIsEmpty) {
  WindowTexts text;
  FillReactionAnalysis({}, text);
  EXPECT_EQ(Utf8(text[3]), "   1─┐");
  EXPECT_EQ(Utf8(text[11]), "  0 ─┘");
  EXPECT_EQ(text[12], " sec. ");
}

}  // namespace
}  // namespace tiklari
