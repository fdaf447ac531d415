// The bubbles on the virtual clock, played by a player that reads the
// bubbles' characters off the screen and types them.
#include "games/bubbles/screens/bubbles_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "games/bubbles/core/bubbles_levels.h"
#include "platform/cp437.h"
#include "support/player_machine.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::PlayerMachine;

const std::string kLetters = "qwertyuiopasdfghjklzxcvbnm";
const RawKey kEsc = "\x1b";

struct SeenBubble {
  uint8_t character = 0;
  int kind = 0;
  int faceRow = 0;
};

int KindOfColour(int colour) {
  for (int kind = 1; kind <= 3; ++kind)
    if (KindOf(kind).colour == colour) return kind;
  return 0;
}

// The level box (rows 12-14 from column 40) is white on magenta too.
bool InBox(const PlayerMachine& m, int row, int col) {
  return row >= 12 && row <= 14 && col >= 40 && col < 54 && AttrBg(m.Attr(14, 40)) == kMagenta;
}

// The bubbles whose character shows: a character in white on a kind's
// colour, in the middle of a slot's five columns.
std::vector<SeenBubble> VisibleBubbles(const PlayerMachine& m) {
  std::vector<SeenBubble> seen;
  for (int slot = 0; slot < 10; ++slot) {
    const int col = 6 * slot + 22;
    for (int row = 1; row <= kRows; ++row) {
      if (InBox(m, row, col)) continue;
      uint8_t attr = m.Attr(row, col);
      int kind = KindOfColour(AttrBg(attr));
      if (kind > 0 && AttrFg(attr) == kWhite && m.Char(row, col) != ' ') seen.push_back({m.Char(row, col), kind, row});
    }
  }
  return seen;
}

// Holds the program up 1.2 s once, `holdAt` seconds into the game, noting
// the bubbles that show just before and at the first wait after the late
// wake-up.
class HeldUpPlayer : public PlayerMachine {
 public:
  double holdAt = 0;
  std::vector<SeenBubble> before, after;

  RawKey WaitKeyUntil(double until) override {
    if (phase_ == 0 && TimeOfDay() - start_ >= holdAt) {
      before = VisibleBubbles(*this);
      Sleep(1.2);
      phase_ = 1;
    } else if (phase_ == 1) {
      after = VisibleBubbles(*this);
      phase_ = 2;
    }
    return PlayerMachine::WaitKeyUntil(until);
  }

 private:
  double start_ = TimeOfDay();
  int phase_ = 0;
};

// A late wake-up at level 9, where bubbles rise every 0.06 to 0.165 s: each
// bubble rises one row, drawn, not the eight to twenty it missed, and the
// game goes on to its end.
TEST(BubblesLate, ALateWakeUpRaisesEachBubbleOneRow) {
  HeldUpPlayer m;
  Program p{m};
  m.holdAt = 12;
  m.player = [](PlayerMachine& machine) -> RawKey { return machine.ScreenContains("Paina Enter") ? "\r" : ""; };
  BubblesGame(p, 9, kLetters, 0);
  ASSERT_FALSE(m.before.empty());
  ASSERT_FALSE(m.after.empty());
  for (const SeenBubble& a : m.after) {
    auto was = std::find_if(m.before.begin(), m.before.end(), [&](const SeenBubble& b) { return b.character == a.character; });
    if (was == m.before.end()) continue;  // a new bubble
    SCOPED_TRACE(std::string(1, static_cast<char>(a.character)));
    EXPECT_GE(a.faceRow, was->faceRow - 1) << "one row up at most";
  }
}

class BubblesTest : public ::testing::Test {
 protected:
  PlayerMachine m;
  Program p{m};
};

// Level 1 has 20 bubbles; the player bursts the first 16 as soon as their
// characters show, at the starting row (full points), and lets the other
// four escape: 16 of 20 is four fifths, the level is passed, and Esc in
// level 2's box ends the game there. (A character typed shows for a few
// frames more while its bubble bursts: the player types each one once, as
// the 26 letters do not repeat among 20 bubbles.)
TEST_F(BubblesTest, LevelPassedWithSixteenOfTwenty) {
  long expected = 0;
  std::string typed;
  m.player = [&](PlayerMachine& machine) -> RawKey {
    if (machine.ScreenContains("Taso 2")) return kEsc;
    if (typed.size() == 16) return {};
    for (const SeenBubble& b : VisibleBubbles(machine)) {
      if (typed.find(static_cast<char>(b.character)) != std::string::npos) continue;
      typed.push_back(static_cast<char>(b.character));
      expected += KindOf(b.kind).points;
      EXPECT_EQ(b.faceRow, kRows) << "a bubble still appearing";
      return RawKey(1, static_cast<char>(b.character));
    }
    return {};
  };
  GameResult r = BubblesGame(p, 1, kLetters, true);
  EXPECT_EQ(typed.size(), 16u);
  EXPECT_EQ(r.score, expected);
  EXPECT_EQ(r.level, 2);
  EXPECT_EQ(std::count(m.sounds().begin(), m.sounds().end(), Sound{300, 0.2}), 16) << "one burst sound each";
}

// A player who types nothing lets all 20 escape: the light is red when the
// level is cleared, the end box comes with its sound, and a key ends the
// game with level 1 and no points.
TEST_F(BubblesTest, AllEscapedEndsTheGame) {
  m.player = [](PlayerMachine& machine) -> RawKey {
    if (machine.ScreenContains("Paina Enter")) {
      ExpectScreen(machine, "bubbles_over", true);
      return "\r";
    }
    return {};
  };
  GameResult r = BubblesGame(p, 1, kLetters, true);
  EXPECT_EQ(r.score, 0);
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(m.sounds(), (std::vector<Sound>{{745, 4}}));
}

// Level 9 with every bubble burst at first sight (a character comes again
// once the pool has been used up, so only a character typed a moment ago is
// skipped): all nine levels passed, "Peli loppui!" and level 10.
TEST_F(BubblesTest, LevelNinePassed) {
  std::map<uint8_t, double> typedAt;
  m.reaction = 0.05;
  m.player = [&](PlayerMachine& machine) -> RawKey {
    if (machine.ScreenContains("Peli loppui!")) return "\r";
    for (const SeenBubble& b : VisibleBubbles(machine)) {
      auto it = typedAt.find(b.character);
      if (it != typedAt.end() && machine.TimeOfDay() - it->second < 0.3) continue;
      typedAt[b.character] = machine.TimeOfDay();
      return RawKey(1, static_cast<char>(b.character));
    }
    return {};
  };
  GameResult r = BubblesGame(p, 9, kLetters, false);
  EXPECT_EQ(r.level, 10);
  EXPECT_TRUE(m.ScreenContains("Peli loppui!"));
}

// The first screen of a level: the panel, the unlit light, the empty speed
// bar and the level box; Esc there ends the game at once.
TEST_F(BubblesTest, LevelBox) {
  m.player = [](PlayerMachine& machine) -> RawKey {
    ExpectScreen(machine, "bubbles_level_box", true);
    return kEsc;
  };
  GameResult r = BubblesGame(p, 4, kLetters, false);
  EXPECT_EQ(r.score, 0);
  EXPECT_EQ(r.level, 4);
}

}  // namespace
}  // namespace tiklari
