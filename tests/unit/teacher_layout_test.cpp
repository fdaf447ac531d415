// The teacher's reports as a terminal of 80 columns shows them: the class
// table, the progress charts and the keyboard heat map in each colour mode.
#include <gtest/gtest.h>

#include <regex>

#include "support/test_program.h"
#include "teacher/core/class_overview.h"
#include "teacher/core/key_changes.h"
#include "teacher/core/progress_chart.h"
#include "teacher/core/report_text.h"
#include "teacher/core/terminal_heat_map.h"
#include "users/core/key_index.h"

namespace tiklari {
namespace {

std::string WithoutColours(const std::string& text) { return std::regex_replace(text, std::regex("\x1b\\[[0-9;]*m"), ""); }

// No line reaches the 80th column, whatever the names and figures.
void ExpectFits(const std::string& text) {
  for (const std::string& line : testing::Lines(WithoutColours(text))) EXPECT_LE(Characters(line), 79u) << line;
}

StudentOverview Widest() {
  StudentOverview r;
  r.name = "Äänekoski-Öhmanninen Marja-Liisa Annikki";
  r.exercise = "12C";
  r.hardest = {{'k', 123.4f}, {'w', 99.9f}, {'q', 88.8f}, {'z', 77.7f}};
  r.latestTest = TestFigures{1234, 100};
  r.bestTest = TestFigures{1234, 100};
  r.practiceSeconds = 999 * 3600 + 59 * 60;
  r.days = 365;
  r.exercisesDone = 9999;
  r.lastSeen = "2026-12-31";
  r.damage = std::string(200, 'x');
  return r;
}

TEST(TeacherLayout, TheClassTableFitsEightyColumns) {
  const std::string one = OverviewTable({Widest()}, "koko tuloshistoria");
  ExpectFits(one);
  EXPECT_NE(one.find("Äänekoski-Öhmann… "), std::string::npos) << one;
  EXPECT_NE(one.find("\n1 oppilas, koko tuloshistoria.\n"), std::string::npos) << one;
  EXPECT_NE(one.find(" 31.12.2026\n"), std::string::npos) << one;
  StudentOverview aino;
  aino.name = "Aino";
  const std::string two = OverviewTable({Widest(), aino}, "1.12.2026 alkaen");
  EXPECT_NE(two.find("\n2 oppilasta, 1.12.2026 alkaen.\n"), std::string::npos) << two;
  EXPECT_NE(OverviewTable({}, "x").find("\n0 oppilasta, x.\n"), std::string::npos);
}

TEST(TeacherLayout, TheProgressAndItsHeatMapFitInEveryColourMode) {
  StudentFiles s;
  s.name = "Äänekoski-Öhmanninen Marja-Liisa Annikki";
  s.exercise = "12C";
  s.damage = std::string(60, 'x');
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) s.keyIndex[static_cast<size_t>(code)] = {400, 300, 1};
  PutFormatMark(s.keyIndex);
  std::vector<ResultLine> lines;
  for (int i = 0; i < 200; ++i) {
    ResultLine test;
    test.time = "2026-12-24T09:15:00";
    test.student = s.name;
    test.kind = "koe";
    test.speed = 1500 + i;
    test.efficiency = 100;
    lines.push_back(test);
  }
  for (TerminalColours colours : {TerminalColours::kNone, TerminalColours::kEight, TerminalColours::k256}) {
    SCOPED_TRACE(static_cast<int>(colours));
    const std::string text = ProgressReport(s, lines, "koko tuloshistoria", colours);
    ExpectFits(text);
    EXPECT_EQ(text.find('\x1b') != std::string::npos, colours != TerminalColours::kNone);
  }
}

// Every key shows its figure; the colour says the band the figure is in.
TEST(TeacherLayout, TheTerminalHeatMapShowsEachKeysFigureInItsBandsColour) {
  KeyIndexTable table{};
  PutFormatMark(table);
  table['f'] = {400, 1, 1000};  // 0.5: excellent
  table['j'] = {60, 7, 100};   // 7.6: satisfactory
  table['k'] = {60, 12, 100};  // 13.0: hard
  table['d'] = {60, 12, 60};   // 21.7: problems
  table['s'] = {19, 5, 19};    // too few presses
  const struct {
    TerminalColours colours;
    const char* f;
    const char* j;
    const char* k;
    const char* d;
    const char* s;
  } cases[] = {
      {TerminalColours::kNone, "f 0.5", "j 7.6", "k13.0", "d21.7", "s  ··"},
      {TerminalColours::kEight, "\x1b[30;43mf 0.5", "\x1b[30;42mj 7.6", "\x1b[37;44mk13.0", "\x1b[37;45md21.7",
       "\x1b[30;47ms  ··"},
      {TerminalColours::k256, "\x1b[30;48;5;220mf 0.5", "\x1b[30;48;5;35mj 7.6", "\x1b[97;48;5;25mk13.0",
       "\x1b[97;48;5;53md21.7", "\x1b[30;48;5;252ms  ··"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.colours));
    const std::string map = TerminalHeatMap(table, c.colours);
    for (const char* key : {c.f, c.j, c.k, c.d, c.s}) EXPECT_NE(map.find(key), std::string::npos) << key << "\n" << map;
    EXPECT_NE(map.find("ö     ä"), std::string::npos) << "keys the index never counts have no figure\n" << map;
  }
}

TEST(TeacherLayout, ColoursAsTheStandardOutputAllows) {
  const struct {
    bool terminal;
    const char* term;
    const char* colorTerm;
    bool noColor;
    TerminalColours want;
  } cases[] = {
      {true, "xterm-256color", "", false, TerminalColours::k256},
      {true, "tmux-256color", "", false, TerminalColours::k256},
      {true, "xterm", "truecolor", false, TerminalColours::k256},
      {true, "xterm", "", false, TerminalColours::kEight},
      {true, "linux", "", false, TerminalColours::kEight},
      {true, "dumb", "", false, TerminalColours::kNone},
      {true, "", "", false, TerminalColours::kNone},
      {true, "xterm-256color", "", true, TerminalColours::kNone},
      {false, "xterm-256color", "truecolor", false, TerminalColours::kNone},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColoursFor(c.terminal, c.term, c.colorTerm, c.noColor), c.want) << c.term << " " << c.colorTerm;
}

// Better and worse since the period's first measurement: a key is worse
// only when its index rose by more than half a point.
TEST(TeacherLayout, KeysGetWorseOnlyWhenTheirIndexRose) {
  KeyIndexTable now{};
  PutFormatMark(now);
  now['k'] = {60, 12, 60};   // 21.7
  now['d'] = {60, 1, 100};   // 1.1
  now['s'] = {60, 7, 100};   // 7.6
  now['i'] = {60, 0, 100};   // 0.0: never a hard key
  now['j'] = {10, 10, 10};   // too few presses now
  const std::vector<DifficultKey> notFull = {{'k', 30.0f}, {'d', 5.0f}, {'s', 7.5f}, {'j', 9.0f}};
  KeyChanges c = ChangesSince(notFull, now);
  ASSERT_EQ(c.better.size(), 2u);
  EXPECT_EQ(c.better[0].key, 'k');
  EXPECT_EQ(c.better[1].key, 'd');
  EXPECT_TRUE(c.worse.empty()) << c.worse.front().key << ": s moved 0.1, i is at 0, j has too few presses";

  now['l'] = {60, 6, 60};  // 10.9, not listed in a list that was not full: it rose from 0 or less
  c = ChangesSince(notFull, now);
  ASSERT_EQ(c.worse.size(), 1u);
  EXPECT_EQ(c.worse[0].key, 'l');
  EXPECT_FALSE(c.worse[0].before);

  // In a full list the least listed key bounds the others: l at 10.9 is
  // not above 11.0, so it cannot be said to have risen.
  std::vector<DifficultKey> full;
  for (char key : std::string("abcefghmno")) full.push_back({key, 20.0f - static_cast<float>(full.size())});
  ASSERT_EQ(full.back().difficulty, 11.0f);
  EXPECT_TRUE(ChangesSince(full, now).worse.size() == 1u && ChangesSince(full, now).worse[0].key == 'k');
}

}  // namespace
}  // namespace tiklari
