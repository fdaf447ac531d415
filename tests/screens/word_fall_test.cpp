// Ruvurozo on the virtual clock: a level played by a script, the heap, the
// level advance and its switch, the end, the menus, and vocabularies that
// are not what they should be.
#include "games/word_fall/screens/word_fall_game.h"

#include <gtest/gtest.h>

#include "games/word_fall/screens/word_fall_play.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/raw_keys.h"
#include "support/late_machine.h"
#include "support/stopping_machine.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::ExpectScreen;
using testing::StoppingMachine;
using testing::TempDir;

const RawKey kEnter = "\r", kEsc = "\x1b";
const RawKey kF2 = Extended(scan::kF1 + 1);

// The centred game window stands at column 20, row 4: the shaft's first row
// is 9 and its left column 39.
constexpr int kShaftTop = 9, kShaftLeft = 39;

class WordFallTest : public ::testing::Test {
 protected:
  WordFallTest() { DrawBaseScreen(p, p.win.shadowColour); }

  // Plays until the game returns or the script has run out.
  void Play(int level, std::vector<std::string> words) {
    try {
      result = PlayWordFall(p, level, std::move(words), false);
      returned = true;
    } catch (const ScriptEnded&) {
    }
  }
  void PlayAndStop(int level, std::vector<std::string> words) {
    m.stopWhenDone = true;
    Play(level, std::move(words));
  }
  std::string Text(int row, int col, int length) const {
    std::string bytes;
    for (int i = 0; i < length; ++i) bytes.push_back(static_cast<char>(m.video().At(0, row, col + i).ch));
    return Cp437ToUtf8(bytes);
  }
  int Bg(int row, int col) const { return AttrBg(m.video().At(0, row, col).attr); }
  std::string Score() const { return Text(11, 24, 7); }
  std::string Level() const { return Text(6, 27, 3); }
  std::string WordsLeft() const { return Text(8, 27, 3); }
  std::string ShaftRow(int row) const { return Text(row, kShaftLeft, 20); }

  TempDir dir{true};
  StoppingMachine m;
  Program p{m};
  GameResult result;
  bool returned = false;
};

TEST_F(WordFallTest, FieldAndFallingWord) {
  // "kissa" at level 1 falls a row every 0.975 s, the first at once: after
  // 2.5 s it is on its third row, "ki" typed.
  m.WaitFor("──").Pause(2.5).Type("ki");
  PlayAndStop(1, {"kissa"});
  ExpectScreen(m, "word_fall_field", true);
  EXPECT_EQ(ShaftRow(kShaftTop + 2), "       kissa        ");
  EXPECT_EQ(Bg(kShaftTop + 2, kShaftLeft), kMagenta);
  EXPECT_EQ(ShaftRow(kShaftTop + 1), std::string(20, ' ')) << "the row above is cleared";
  EXPECT_EQ(Score(), " 2     ");
}

// The times below count from the first word's appearance (WaitFor); a typed
// word stays 0.2 s, then the next one appears and falls its first row at
// once.
TEST_F(WordFallTest, LevelPlayedByAScript) {
  // Level 1, "talo" 0.867 s a row. The first word is typed at once: 4 + 13.
  // The second, from 0.2 s, is left to fall: at the floor 12 rows later,
  // at 10.6 s, where the third appears; typed at 12.5 s on its third row:
  // 4 + 11.
  m.WaitFor("──").Type("talo").Pause(12.5).Type("talo");
  PlayAndStop(1, {"talo"});
  EXPECT_EQ(Score(), " 32    ");
  EXPECT_EQ(WordsLeft(), " 8 ");
  EXPECT_EQ(ShaftRow(kShaftTop + 11), "        talo        ") << "the word at the floor stays";
  EXPECT_EQ(Bg(kShaftTop + 11, kShaftLeft), kMagenta);
  EXPECT_EQ(ShaftRow(kShaftTop + 10), std::string(20, ' '));
}

TEST_F(WordFallTest, FiveLetterWordAtLevelThreeAfterFourRows) {
  // 0.7125 s a row: the fourth row from 2.14 s.
  m.WaitFor("──").Pause(2.2).Type("kissa");
  PlayAndStop(3, {"kissa"});
  EXPECT_EQ(Score(), " 29    ") << "5 x 3 for the letters, 12 + 6 - 4 for the word";
}

TEST_F(WordFallTest, WrongKeysCostTwiceTheLevel) {
  // Level 4, 0.517 s a row: "talo" typed on its seventh row is 16 + 13;
  // three wrong keys on the next word leave 5.
  m.WaitFor("──").Pause(3.15).Type("talo").Type("xxx");
  PlayAndStop(4, {"talo"});
  EXPECT_EQ(Score(), " 5     ");
}

TEST_F(WordFallTest, WrongKeyAtLevelFourWithFivePoints) {
  m.WaitFor("──").Pause(3.15).Type("talo").Type("xxx").Type("x").Press(kEsc).WaitFor("Peli päättyi!").Press(kEnter);
  Play(4, {"talo"});
  ASSERT_TRUE(returned);
  EXPECT_EQ(result.score, 0);
  EXPECT_EQ(result.level, 4);
}

TEST_F(WordFallTest, PhraseWithABlank) {
  // The letter after the blank passes over it: 7 keys, 7 points.
  m.WaitFor("──").Type("isotalo").Press(kEsc).WaitFor("Peli päättyi!").Press(kEnter);
  Play(1, {"iso talo"});
  ASSERT_TRUE(returned);
  EXPECT_EQ(result.score, 7 + 13);
}

TEST_F(WordFallTest, F2TurnsTheLevelAdvanceOff) {
  m.WaitFor("──").Press(kF2);
  PlayAndStop(1, {"ja"});
  EXPECT_EQ(Text(21, 22, 10), "F2 On/(Ei)");
}

TEST_F(WordFallTest, F2TwiceHoldsTheLevelAndLetsItGo) {
  // Off: ten words typed and the level stays; on again: the eleventh word
  // moves on to level 2.
  m.WaitFor("──").Press(kF2);
  for (int i = 0; i < 10; ++i) m.Type("ja");
  m.Press(kF2);
  PlayAndStop(1, {"ja"});
  EXPECT_EQ(Text(21, 22, 10), "F2 (On)/Ei");
  EXPECT_EQ(Level(), " 1 ");
  EXPECT_EQ(WordsLeft(), " 0 ");
}

TEST_F(WordFallTest, TheEleventhWordAfterTheTenthMovesOn) {
  m.WaitFor("──").Press(kF2);
  for (int i = 0; i < 10; ++i) m.Type("ja");
  m.Press(kF2).Type("ja").WaitFor("Tasolle  2");
  PlayAndStop(1, {"ja"});
  EXPECT_EQ(Level(), " 2 ");
  EXPECT_EQ(WordsLeft(), " 11");
}

TEST_F(WordFallTest, TheHeapFillsTheShaft) {
  // Level 9, "kuu" 0.0583 s a row. Word k (from 0) falls 12 - k rows before
  // it stays: the first ten take 75 rows, 4.375 s; the eleventh is on its
  // second row, the top of the heap, 0.058 s later (the flow stops at the
  // first row after the pause).
  m.WaitFor("──").Pause(4.375 + 0.03);
  PlayAndStop(9, {"kuu"});
  EXPECT_EQ(ShaftRow(kShaftTop), std::string(20, ' '));
  for (int row = kShaftTop + 1; row < kShaftTop + 12; ++row) {
    EXPECT_EQ(ShaftRow(row), "        kuu         ") << "row " << row;
    EXPECT_EQ(Bg(row, kShaftLeft), kMagenta) << "row " << row;
  }
}

TEST_F(WordFallTest, ElevenWordsAtTheFloorEndTheGame) {
  m.WaitFor("Peli päättyi!").Press("x").Press(kEnter);
  Play(9, {"kuu"});
  ASSERT_TRUE(returned);
  EXPECT_EQ(result.score, 0);
  EXPECT_EQ(result.level, 9);
  EXPECT_TRUE(m.ScreenContains("RUVUROZO") == false) << "the window is closed";
}

TEST_F(WordFallTest, ClearingLevelNineEndsAtLevelTen) {
  // 18 words, each typed on its first row: 3 x 9 + (12 + 18 - 1).
  m.WaitFor("──");
  for (int i = 0; i < 18; ++i) m.Type("kuu");
  m.WaitFor("Peli päättyi!").Press(kEnter);
  Play(9, {"kuu"});
  ASSERT_TRUE(returned);
  EXPECT_EQ(result.score, 18 * (27 + 29));
  EXPECT_EQ(result.level, 10);
}

TEST_F(WordFallTest, EscDuringTheLevelNotice) {
  m.WaitFor("Tasolle  1").Press(kEsc).WaitFor("Peli päättyi!").Press(kEsc);
  Play(1, {"kuu"});
  ASSERT_TRUE(returned);
  EXPECT_EQ(result.score, 0);
  EXPECT_EQ(result.level, 1);
  EXPECT_FALSE(result.played) << "a game left at its first notice leaves no results row";
}

TEST_F(WordFallTest, EscAfterTheFirstNoticeEndsAGamePlayed) {
  m.WaitFor("──").Press(kEsc).WaitFor("Peli päättyi!").Press(kEsc);
  Play(1, {"kuu"});
  ASSERT_TRUE(returned);
  EXPECT_TRUE(result.played);
}

TEST_F(WordFallTest, StepsWaitOnTheClock) {
  // "talo" left to fall to the floor: the game wakes at the notice's end,
  // for the first row at once and for each of the 12 rows after it (the
  // 12th finds the floor), and not once in between.
  m.WaitFor("──").Pause(9.6);
  PlayAndStop(1, {"talo"});
  EXPECT_EQ(m.wakeUps(), 1 + 1 + 12);
}


// The program held up (1.2 s, as by kill -STOP) past a row's time while the
// word's last letter waits: the word is completed on the row where it was
// drawn, with that row's points, leaving nothing in the shaft and its floor
// whole, as the same key on the same row without the hold-up does.
TEST(WordFallLate, AWordCompletedInALateWakeUpCountsWhereItWasDrawn) {
  const struct {
    const char* what;
    double drawn;    // seconds after the word's appearance: the row's draw
    double lastKey;  // and the last letter, before the next row's time
  } cases[] = {{"on its third row", 1.95, 2.2}, {"on the shaft's last row", 10.725, 11.0}};
  for (const auto& c : cases) {
    std::vector<std::string> shafts[2];
    std::string scores[2];
    for (bool late : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (late ? ", held up" : ""));
      TempDir dir{true};
      testing::LateMachine m;
      Program p{m};
      DrawBaseScreen(p, p.win.shadowColour);
      // "kissa" at level 1: a row every 0.975 s, the first at once.
      m.WaitFor("──").Type("kiss").Pause(c.lastKey).Type("a");
      if (late) m.HoldUpOnce("──", c.drawn - 0.01, 1.2);  // the wait after the draw
      m.stopWhenDone = true;
      EXPECT_THROW(PlayWordFall(p, 1, {"kissa"}, false), ScriptEnded);
      EXPECT_EQ(m.heldUp(), late);
      auto text = [&m](int row, int col, int length) {
        std::string bytes;
        for (int i = 0; i < length; ++i) bytes.push_back(static_cast<char>(m.video().At(0, row, col + i).ch));
        return Cp437ToUtf8(bytes);
      };
      // The walls, the 12 rows and the floor.
      for (int row = kShaftTop; row <= kShaftTop + 12; ++row) shafts[late].push_back(text(row, kShaftLeft - 1, 22));
      scores[late] = text(11, 24, 7);
    }
    SCOPED_TRACE(c.what);
    EXPECT_EQ(scores[1], scores[0]);
    EXPECT_EQ(shafts[1], shafts[0]);
    for (size_t row = 0; row < 12; ++row) EXPECT_EQ(shafts[1][row], "█" + std::string(20, ' ') + "█") << "row " << row + 1;
    EXPECT_EQ(shafts[1][12].find(' '), std::string::npos) << "the floor is whole";
  }
}

// The menus before the game, from WordFallGame.
class WordFallMenusTest : public WordFallTest {
 protected:
  WordFallMenusTest() {
    dir.Write("sanat.vcb", "kala\r\n");
    dir.Write("tyhja.vcb", "\r\n   \r\n");
  }
  void Run() {
    try {
      WordFallGame(p, false);
      returned = true;
    } catch (const ScriptEnded&) {
    }
  }
};

TEST_F(WordFallMenusTest, VocabularyMenu) {
  m.Press("5").WaitFor("SANASTO");
  m.stopWhenDone = true;
  Run();
  ExpectScreen(m, "word_fall_vocabularies");
}

TEST_F(WordFallMenusTest, LevelAndVocabularyLeadToTheGame) {
  m.Press("5").WaitFor("SANASTO").Press("2").WaitFor("Tasolle  5").WaitFor("──").Type("kala");
  m.Press(kEsc).WaitFor("Peli päättyi!").Press(kEnter);
  m.WaitFor("Tässä ovat Ruvurozon parhaat pelaajat").Press(kEnter);  // 20 + 21 enters no list
  Run();
  EXPECT_TRUE(returned);
  EXPECT_FALSE(m.ScreenContains("RUVUROZO")) << "the windows are closed";
}

TEST_F(WordFallMenusTest, FifteenVocabulariesAndALongNameFitTheScreen) {
  for (int i = 0; i < 20; ++i) dir.Write("sanasto" + std::to_string(10 + i) + ".vcb", "kala\r\n");
  dir.Write(std::string(100, 'a') + ".vcb", "kala\r\n");
  // By name: the long one, then sanasto10 ... sanasto23.
  m.Press("1").WaitFor("sanasto23");
  Run();
  EXPECT_FALSE(m.ScreenContains("sanasto24"));
  EXPECT_TRUE(m.ScreenContains("2  " + std::string(30, 'a') + " "));
}

TEST_F(WordFallMenusTest, EscGoesBackAMenuAtATime) {
  m.Press("1").WaitFor("SANASTO").Press(kEsc).WaitFor("Valitse vaikeustaso Ruvurozo-pelille").Press(kEsc);
  Run();
  EXPECT_TRUE(returned);
  EXPECT_FALSE(m.ScreenContains("Tasolle"));
}

TEST_F(WordFallMenusTest, EmptyVocabularyIsRefused) {
  m.Press("1").WaitFor("SANASTO").Press("3").WaitFor("Sanastossa tyhja ei ole yhtään sanaa,");
  m.Press(kEnter).WaitFor("SANASTO").Press(kEsc).Press(kEsc);
  Run();
  EXPECT_TRUE(returned);
  EXPECT_FALSE(m.ScreenContains("Tasolle")) << "no game of empty words";
}

TEST_F(WordFallMenusTest, TheEndGoesToTheHighScoreList) {
  // A list of scores of 0, so that one typed word enters it at the top,
  // where the new entry's name field takes the name.
  std::string list;
  for (int k = 0; k < 10; ++k) list += "Tietokone   \r\n      0\r\n  1\r\n 12-24-2026\r\n";
  dir.Write("trishigh.ORV", list);
  m.Press("1").WaitFor("SANASTO").Press("2").WaitFor("──").Type("kala").Press(kEsc);
  m.WaitFor("Peli päättyi!").Press(kEnter).WaitFor("RUVUROZO - 10 parasta pelaajaa");
  m.WaitFor("Tässä ovat Ruvurozon parhaat pelaajat (esim. SINÄ!)").Type("Pelaaja").Press(kEnter);
  Run();
  EXPECT_TRUE(returned);
  // 4 + (12 + 2 - 1), at level 1.
  const std::vector<std::string> lines = testing::CrLfLines(dir.Read("trishigh.ORV"));
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[0], "Pelaaja");
  EXPECT_EQ(lines[1], "     17");
  EXPECT_EQ(lines[2], "  1");
  EXPECT_EQ(lines[4], "Tietokone   ");
}

TEST_F(WordFallMenusTest, DifficultKeysFromTheWordLists) {
  testing::DataDir data;
  m.Press("1").WaitFor("SANASTO").Press("1").WaitFor("──").Press(kEsc).WaitFor("Peli päättyi!").Press(kEnter);
  m.WaitFor("RUVUROZO - 10 parasta pelaajaa").Press(kEnter);
  Run();
  EXPECT_TRUE(returned);
}

}  // namespace
}  // namespace tiklari
