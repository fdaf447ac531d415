// The number fall on the virtual clock, played by a player that reads the
// screen: it follows each falling number down the pipes to the next gate,
// works out which barrels each way of the gate leads to, and types the
// gate's letter when the gate points the way it does not want.
#include "games/number_fall/screens/number_fall_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>

#include "games/number_fall/core/number_fall_board.h"
#include "platform/cp437.h"
#include "support/player_machine.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::PlayerMachine;

const std::string kLetters = "qwertyuiopasdfghjklzxcvbnm";
const RawKey kEsc = "\x1b";
constexpr uint8_t kBarrel = 177, kPipe = 179, kArm = 196;
constexpr int kPanelRight = 17, kLastRow = 23;

bool IsDigit(uint8_t c) { return c >= '1' && c <= '7'; }

bool IsArrow(const PlayerMachine& m, int row, int col, char arrow) {
  return col >= 1 && col <= kCols && m.Char(row, col) == arrow && AttrFg(m.Attr(row, col)) == kYellow;
}

bool IsGate(const PlayerMachine& m, int row, int col) {
  return IsArrow(m, row, col - 1, '<') || IsArrow(m, row, col + 1, '>');
}

std::set<int> Via(const PlayerMachine& m, int row, int col, bool left);

// The barrels that a number falling from below (row, col) can still reach.
std::set<int> Below(const PlayerMachine& m, int row, int col) {
  for (int r = row + 1; r <= kLastRow; ++r) {
    uint8_t c = m.Char(r, col);
    if (c == kBarrel) return {m.Char(r + 1, col) - '0'};
    if (IsGate(m, r, col)) {
      std::set<int> both = Via(m, r, col, true);
      both.merge(Via(m, r, col, false));
      return both;
    }
    if (c != kPipe && !IsDigit(c)) return {};
  }
  return {};
}

// The barrels beyond one arm of the gate at (row, col).
std::set<int> Via(const PlayerMachine& m, int row, int col, bool left) {
  const int step = left ? -1 : 1;
  int x = col + 2 * step;
  auto onArm = [&](int at) { return m.Char(row, at) == kArm || IsDigit(m.Char(row, at)); };
  while (m.Char(row, x) == kArm || (IsDigit(m.Char(row, x)) && onArm(x + step))) x += step;
  return Below(m, row, x);
}

struct Heading {
  int gateRow = 0, gateCol = 0, distance = 0, digit = 0;
};

// The falling numbers with a gate ahead of them, the nearest first per gate.
std::map<std::pair<int, int>, Heading> NumbersAtGates(const PlayerMachine& m) {
  int barrelRow = kLastRow;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (m.Char(r, c) == kBarrel) barrelRow = std::min(barrelRow, r);
  std::map<std::pair<int, int>, Heading> nearest;
  for (int r = 1; r < barrelRow; ++r)
    for (int c = kPanelRight + 1; c <= kCols; ++c) {
      uint8_t ch = m.Char(r, c);
      if (!IsDigit(ch) || m.Attr(r, c) != DigitAttr(ch - '0')) continue;
      int g = r + 1;
      while (g <= kLastRow && (m.Char(g, c) == kPipe || IsDigit(m.Char(g, c))) && !IsGate(m, g, c)) ++g;
      if (g > kLastRow || !IsGate(m, g, c)) continue;
      Heading h{g, c, g - r, ch - '0'};
      auto [it, fresh] = nearest.try_emplace({g, c}, h);
      if (!fresh && h.distance < it->second.distance) it->second = h;
    }
  return nearest;
}

// Steers each number into its own barrel (`right`) or away from it.
PlayerMachine::Player Steering(std::function<bool()> right) {
  return [right](PlayerMachine& m) -> RawKey {
    for (const auto& [at, h] : NumbersAtGates(m)) {
      bool left = IsArrow(m, h.gateRow, h.gateCol - 1, '<');
      bool leftHas = Via(m, h.gateRow, h.gateCol, true).count(h.digit) > 0;
      bool rightHas = Via(m, h.gateRow, h.gateCol, false).count(h.digit) > 0;
      bool turn = right() ? (left ? !leftHas && rightHas : !rightHas && leftHas)
                          : (left ? leftHas && !rightHas : rightHas && !leftHas);
      if (turn) return RawKey(1, static_cast<char>(m.Char(h.gateRow, h.gateCol)));
    }
    return {};
  };
}

class NumberFallTest : public ::testing::Test {
 protected:
  GameResult Play(int level, const std::string& characters = kLetters) {
    return NumberFallGame(p, level, characters);
  }
  bool Shows(std::string_view text) const { return m.ScreenContains(text); }

  PlayerMachine m;
  Program p{m};
};

// Level 1 steered right: all 8 numbers in their barrels, 10 points each
// (6 were needed). Level 2 steered wrong: none of its 15 is right, so the
// game ends there with the 80 points of level 1.
TEST_F(NumberFallTest, LevelOneWonLevelTwoLost) {
  m.player = Steering([this] { return Shows("Ohjaa putoava"); });
  GameResult r = Play(1);
  EXPECT_EQ(r.score, 80);
  EXPECT_EQ(r.level, 2);
  // Level 2 as it ended: nothing left to come, the light red.
  EXPECT_EQ(m.Row(8).substr(0, 16), "│ Numerot 0   ");
  EXPECT_TRUE(Shows("Argh!"));
}

// Level 9 steered right passes (24 of 35 needed) and the game returns level
// 10; every right number scored 90 and sounded high, every other one low.
TEST_F(NumberFallTest, LevelNinePassed) {
  p.settings.beeps = true;
  m.player = Steering([] { return true; });
  GameResult r = Play(9);
  EXPECT_EQ(r.level, 10);
  const long right = r.score / 90;
  EXPECT_EQ(r.score % 90, 0);
  EXPECT_GE(right, 24);
  EXPECT_EQ(std::count(m.sounds().begin(), m.sounds().end(), Sound{300, 0.3}), right);
  EXPECT_EQ(std::count(m.sounds().begin(), m.sounds().end(), Sound{100, 1.2}), 35 - right);
}

// A player on a machine that holds the program up 1.2 s once, `holdAt`
// seconds into the game, noting the falling numbers just before and at the
// first wait after the late wake-up.
class HeldUpPlayer : public PlayerMachine {
 public:
  struct Digit {
    int row, col;
    uint8_t digit;
  };
  double holdAt = 0;
  std::vector<Digit> before, after;

  RawKey WaitKeyUntil(double until) override {
    if (phase_ == 0 && TimeOfDay() - start_ >= holdAt) {
      before = Digits();
      Sleep(1.2);
      phase_ = 1;
    } else if (phase_ == 1) {
      after = Digits();
      phase_ = 2;
    }
    return PlayerMachine::WaitKeyUntil(until);
  }

 private:
  std::vector<Digit> Digits() const {
    std::vector<Digit> out;
    for (int r = 1; r <= kRows; ++r)
      for (int c = kPanelRight + 1; c <= kCols; ++c)
        if (IsDigit(Char(r, c)) && Attr(r, c) == DigitAttr(Char(r, c) - '0')) out.push_back({r, c, Char(r, c)});
    return out;
  }
  double start_ = TimeOfDay();
  int phase_ = 0;
};

// The late wake-up moves each falling number one step, drawn, never two
// steps at once, and the level is played to its end.
TEST(NumberFallLate, ALateWakeUpMovesEachNumberOneStep) {
  HeldUpPlayer m;
  Program p{m};
  m.holdAt = 6;
  m.player = Steering([] { return true; });
  GameResult r = NumberFallGame(p, 1, kLetters);
  ASSERT_FALSE(m.before.empty());
  ASSERT_FALSE(m.after.empty());
  for (const auto& a : m.after) {
    SCOPED_TRACE("a " + std::string(1, static_cast<char>(a.digit)) + " at row " + std::to_string(a.row) +
                 ", column " + std::to_string(a.col));
    int nearest = 99;
    for (const auto& b : m.before)
      if (b.digit == a.digit) nearest = std::min(nearest, std::abs(a.row - b.row) + std::abs(a.col - b.col));
    EXPECT_LE(nearest, 1) << "one step from where it was";
  }
  EXPECT_EQ(r.score % 10, 0);
  EXPECT_GE(r.level, 2) << "level 1 steered right is passed";
}

// The gates' keys: distinct while the set is longer than the level has
// gates; with "asdfjkl" on level 9's nine gates they repeat, and a repeated
// letter turns every gate that shows it. Letters outside the set (a capital,
// a digit) turn nothing.
TEST(NumberFallBoardTest, GateKeys) {
  testing::TestProgram t;
  NumberFallBoard all(t.program, kLetters);
  all.SetUp(9, false);
  std::set<uint8_t> keys;
  for (int g = 0; g < 9; ++g) keys.insert(all.Key(g));
  EXPECT_EQ(keys.size(), 9u);
  uint8_t old = all.Key(4);
  all.TurnGates(old);
  EXPECT_NE(all.Key(4), old) << "a turned gate gets another letter";

  NumberFallBoard few(t.program, "asdfjkl");
  few.SetUp(9, false);
  std::map<uint8_t, std::vector<int>> gatesOf;
  for (int g = 0; g < 9; ++g) gatesOf[few.Key(g)].push_back(g);
  auto shared = std::find_if(gatesOf.begin(), gatesOf.end(), [](const auto& kv) { return kv.second.size() > 1; });
  ASSERT_NE(shared, gatesOf.end());
  bool before[9];
  for (int g = 0; g < 9; ++g) before[g] = few.PointsLeft(g);
  for (uint8_t outside : {uint8_t('A'), uint8_t('1'), uint8_t('q')}) few.TurnGates(outside);
  for (int g = 0; g < 9; ++g) EXPECT_EQ(few.PointsLeft(g), before[g]) << "a key outside the set";
  few.TurnGates(shared->first);
  for (int g = 0; g < 9; ++g) {
    bool turned = std::count(shared->second.begin(), shared->second.end(), g) > 0;
    EXPECT_EQ(few.PointsLeft(g), turned ? !before[g] : before[g]) << "gate " << g;
  }
}

// The screen of a level as the pause before its first number shows it; Esc
// there ends the game with the level being played.
void ExpectStartScreen(PlayerMachine& m, Program& p, int level, const std::string& golden) {
  m.player = [&](PlayerMachine& machine) {
    ExpectScreen(machine, golden, true);
    return kEsc;
  };
  GameResult r = NumberFallGame(p, level, kLetters);
  EXPECT_EQ(r.score, 0);
  EXPECT_EQ(r.level, level);
}

// Level 1 with its guide round the one gate and the two barrels.
TEST_F(NumberFallTest, LevelOneScreen) { ExpectStartScreen(m, p, 1, "number_fall_level1"); }

// Level 3 started directly: the hint line, and a corner shared by two arms.
TEST_F(NumberFallTest, LevelThreeScreen) { ExpectStartScreen(m, p, 3, "number_fall_level3"); }

// Level 9's three sources, nine gates and seven barrels fit the field.
TEST_F(NumberFallTest, LevelNineScreen) { ExpectStartScreen(m, p, 9, "number_fall_level9"); }

}  // namespace
}  // namespace tiklari
