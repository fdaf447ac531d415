// The program ended in the middle of a game (the window made too small and
// Esc pressed on the size notice): the game's score is saved on the way out
// as leaving the game would save it, the high-score entry under the name
// the name field offers and the results row of a game played, without a
// window or a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "games/core/high_scores.h"
#include "games/menu/games_menu.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "support/notice_exit_machine.h"
#include "support/test_program.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"
#include "ui/screens/windows.h"
#include "users/core/results_history.h"

namespace tiklari {
namespace {

using testing::CrLfLines;
using testing::NoticeExitMachine;
using testing::PlayerMachine;

const RawKey kEnter = "\r", kEsc = "\x1b";
const char kStudent[] = "Matti Meikäläinen";

// Where each game shows its score.
struct ScoreField {
  int row, col;
};
constexpr ScoreField kBubblesScore{15, 10}, kNumberFallScore{16, 10}, kMazeScore{9, 10}, kWordFallScore{11, 24};

long ShownScore(const ScriptedMachine& m, ScoreField at) {
  std::string text;
  for (int col = at.col; col < at.col + 7; ++col) text.push_back(static_cast<char>(m.video().At(0, at.row, col).ch));
  return ReadNumber(text);
}

// Types 'a' whenever a bubble of it shows (the student's studied
// characters are "aaaa": every bubble is an 'a').
RawKey BurstsBubbles(PlayerMachine& m) {
  for (int row = 1; row < kRows; ++row)
    for (int col = 22; col <= kCols; col += 6) {
      const bool inBox = row >= 12 && row <= 14 && col >= 40 && col < 54;
      if (!inBox && m.Char(row, col) == 'a' && AttrFg(m.Attr(row, col)) == kWhite) return "a";
    }
  return {};
}

// Types the key shown beside Mr Ravera, so that he walks on.
RawKey WalksTheMaze(PlayerMachine& m) {
  constexpr uint8_t kFace = 2;
  for (int row = 2; row < kRows; ++row)
    for (int col = 2; col < kCols; ++col) {
      if (m.Char(row, col) != kFace) continue;
      for (auto [r, c] : {std::pair{row - 1, col}, {row + 1, col}, {row, col - 1}, {row, col + 1}})
        if (std::islower(m.Char(r, c))) return RawKey(1, static_cast<char>(m.Char(r, c)));
    }
  return {};
}

// A list of ten scores of 0, so that any score above 0 enters it first.
std::string ZeroList(const char* name) {
  std::string list;
  for (int k = 0; k < kHighScoreEntries; ++k) list += PaddedOrCut(name, 12) + "\r\n      0\r\n  1\r\n 12-24-2026\r\n";
  return list;
}

// A run of the games menu in a data directory of its own, with lists of
// scores of 0, on a machine whose window shrinks when the test says.
struct GameRun {
  GameRun() {
    DrawBaseScreen(p, p.win.shadowColour);
    data.Write("Aa.vcb", "kala\r\n");  // the word fall's first vocabulary
    for (HighScoreGame game : {HighScoreGame::kNumberFall, HighScoreGame::kBubbles, HighScoreGame::kMaze,
                               HighScoreGame::kWordFall})
      data.Write(HighScoreFile(p, game), ZeroList(RulesOf(game).defaultName));
  }
  void LogIn() {
    p.user.name = Utf8ToCp437(kStudent);
    p.user.profile.kirjaimet = "aaaa";
  }
  // Runs the games menu until the program ends; its status.
  std::optional<int> RunUntilTheEnd() {
    try {
      GamesMenu(p);
    } catch (const ProgramExit& exit) {
      return exit.status;
    } catch (const ScriptEnded&) {
    }
    return std::nullopt;
  }
  // Ends the program at the first present after the script has run out at
  // which the score shown at `at` is `score` or more; notes that score.
  void EndWhenScored(ScoreField at, long score) {
    m.shrinkWhen = [this, at, score](NoticeExitMachine& machine) {
      scoreAtEnd = ShownScore(machine, at);
      return machine.scriptDone() && scoreAtEnd >= score;
    };
  }
  void EndWhenShown(std::string text) {
    m.shrinkWhen = [text](NoticeExitMachine& machine) { return machine.scriptDone() && machine.ScreenContains(text); };
  }
  std::vector<std::string> List(HighScoreGame game) const { return CrLfLines(data.Read(HighScoreFile(p, game))); }
  std::vector<ResultLine> Rows() const {
    const std::string file = HistoryFile(p);
    return std::filesystem::exists(ResolvePath(file)) ? ReadResultLines(data.Read(file)) : std::vector<ResultLine>{};
  }
  // Nothing was drawn or waited for after the end.
  void ExpectAQuietWayOut() const {
    EXPECT_TRUE(m.ended());
    EXPECT_EQ(m.presentsAfterEnd(), 0);
    EXPECT_EQ(m.ScreenText(), m.screenAtEnd());
  }

  testing::DataDir data;
  NoticeExitMachine m;
  Program p{m};
  long scoreAtEnd = 0;
};

// Each game played until it has scored; then the window shrinks and Esc
// goes on the notice in the middle of the play.
TEST(GameExit, TheScoreOfAGameInPlayIsSaved) {
  const struct {
    const char* what;
    HighScoreGame game;
    std::vector<RawKey> keys;  // from the games menu to the play
    const char* typed;         // once the word fall's shaft shows
    PlayerMachine::Player player;
    ScoreField score;
    long atLeast;  // the score to play to (the maze gives 1 for the bubble Mr Ravera starts on)
    bool student;
    const char* row;  // the game's name in the results history
  } cases[] = {
      {"bubbles", HighScoreGame::kBubbles, {"2", "1", "2"}, nullptr, BurstsBubbles, kBubblesScore, 10, true, "Kuplat"},
      {"number fall", HighScoreGame::kNumberFall, {"3", "1", "1"}, nullptr, nullptr, kNumberFallScore, 10, true,
       "Numeroputous"},
      {"maze", HighScoreGame::kMaze, {"4", "1", "1"}, nullptr, WalksTheMaze, kMazeScore, 2, true, "Mr Ravera"},
      {"maze without a student", HighScoreGame::kMaze, {"4", "1"}, nullptr, WalksTheMaze, kMazeScore, 2, false,
       nullptr},
      {"word fall", HighScoreGame::kWordFall, {"5", "1", "2"}, "kala", nullptr, kWordFallScore, 10, true, "Ruvurozo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun t;
    if (c.student) t.LogIn();
    for (const RawKey& key : c.keys) t.m.Press(key);
    if (c.typed) t.m.WaitFor("──").Type(c.typed);
    t.m.player = c.player;
    t.EndWhenScored(c.score, c.atLeast);
    EXPECT_EQ(t.RunUntilTheEnd(), 1) << "the end goes on";
    t.ExpectAQuietWayOut();
    ASSERT_GE(t.scoreAtEnd, c.atLeast);

    const std::vector<std::string> list = t.List(c.game);
    ASSERT_EQ(list.size(), 40u);
    EXPECT_EQ(list[0], c.student ? "Matti " : "Anonyymi") << "the name the name field offers";
    EXPECT_EQ(ReadNumber(list[1]), t.scoreAtEnd);
    EXPECT_EQ(ReadNumber(list[2]), 1) << "the level reached";
    EXPECT_EQ(list[4], PaddedOrCut(RulesOf(c.game).defaultName, 12)) << "the old first below it";

    const std::vector<ResultLine> rows = t.Rows();
    if (!c.row) {
      EXPECT_TRUE(rows.empty()) << "nobody's results";
      continue;
    }
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, c.row);
    EXPECT_EQ(rows[0].score, t.scoreAtEnd);
    EXPECT_EQ(rows[0].level, 1);
  }
}

// A game left at its first level's notice was not played: no results row,
// and its score of 0 enters no list.
TEST(GameExit, AGameEndedAtItsFirstNoticeLeavesNoRow) {
  const struct {
    const char* what;
    HighScoreGame game;
    std::vector<RawKey> keys;
    const char* notice;
  } cases[] = {
      {"bubbles", HighScoreGame::kBubbles, {"2", "1", "2"}, "Taso 1"},
      {"word fall", HighScoreGame::kWordFall, {"5", "1", "2"}, "Tasolle  1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun t;
    t.LogIn();
    for (const RawKey& key : c.keys) t.m.Press(key);
    t.EndWhenShown(c.notice);
    EXPECT_EQ(t.RunUntilTheEnd(), 1);
    t.ExpectAQuietWayOut();
    EXPECT_TRUE(t.Rows().empty());
    EXPECT_EQ(t.data.Read(HighScoreFile(t.p, c.game)), ZeroList(RulesOf(c.game).defaultName));
  }
}

// After the play: the game-over message, and the list with its name field
// (where the results row is written already). The entry is saved under the
// name offered, and the row is there once.
TEST(GameExit, TheScoreIsSavedAtTheGamesEnd) {
  const struct {
    const char* what;
    HighScoreGame game;
    std::vector<RawKey> keys;
    PlayerMachine::Player player;
    const char* endsAt;
  } cases[] = {
      // Mr Ravera walks until a monster catches him.
      {"maze, at the game-over message", HighScoreGame::kMaze, {"4", "1", "1"}, WalksTheMaze, "Peli on päättynyt,"},
      {"word fall, in the name field", HighScoreGame::kWordFall, {"5", "1", "2"}, nullptr, "Kirjoita nimesi listalle,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun t;
    t.LogIn();
    for (const RawKey& key : c.keys) t.m.Press(key);
    if (c.game == HighScoreGame::kWordFall)
      t.m.WaitFor("──").Type("kala").Press(kEsc).WaitFor("Peli päättyi!").Press(kEnter);
    t.m.player = c.player;
    t.EndWhenShown(c.endsAt);
    EXPECT_EQ(t.RunUntilTheEnd(), 1);
    t.ExpectAQuietWayOut();
    const std::vector<ResultLine> rows = t.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_GT(rows[0].score, 0);
    const std::vector<std::string> list = t.List(c.game);
    ASSERT_EQ(list.size(), 40u);
    EXPECT_EQ(list[0], "Matti ");
    EXPECT_EQ(ReadNumber(list[1]), rows[0].score);
  }
}

// A damaged list met on the way out is set aside as NAME.bak, reported in
// the error log, and a default list takes its place; the end goes on.
TEST(GameExit, ADamagedListOnTheWayOutIsSetAside) {
  GameRun t;
  t.LogIn();
  const std::string damaged = "Tietokone   \r\n   1000\r\n 10\r\n";
  const std::string file = HighScoreFile(t.p, HighScoreGame::kWordFall);
  t.data.Write(file, damaged);
  t.m.Press("5").Press("1").Press("2").WaitFor("──").Type("kala");
  t.EndWhenScored(kWordFallScore, 17);
  EXPECT_EQ(t.RunUntilTheEnd(), 1);
  t.ExpectAQuietWayOut();
  EXPECT_EQ(t.data.Read(file + ".bak"), damaged);
  const std::vector<std::string> list = t.List(HighScoreGame::kWordFall);
  ASSERT_EQ(list.size(), 40u);
  EXPECT_EQ(ReadNumber(list[1]), 1000) << "the default list; 17 does not enter it";
  EXPECT_NE(t.data.Read("kverror.txt").find("TrisHighscore 1"), std::string::npos);
  EXPECT_EQ(t.Rows().size(), 1u);
}

// The reaction game keeps no list: a program that ends at the results of a
// play stores the record the play made, as leaving the game would.
TEST(GameExit, TheReactionRecordIsStored) {
  GameRun t;
  std::string record;
  for (const char* line : {"Matti Meikäläinen", " 0", "EI TIETOA", " 1", " 0", "1-", "EI TIETOA", "EI TIETOA"})
    record += Utf8ToCp437(line) + "\r\n";
  t.data.Write("users.ORV", record);
  t.LogIn();
  t.p.user.number = 1;
  t.p.user.profile.piste2 = 999;
  // All characters, 15 seconds; after the countdown the alphabet over and
  // over, of which each character shown takes its own.
  t.m.Press("1").Press("1").Press("1").Pause(3);
  for (int i = 0; i < 10; ++i) t.m.Type("qwertyuiopasdfghjklzxcvbnm");
  t.EndWhenShown("Uusi!");
  EXPECT_EQ(t.RunUntilTheEnd(), 1);
  t.ExpectAQuietWayOut();
  ASSERT_LT(t.p.user.profile.piste2, 15);
  EXPECT_EQ(CrLfLines(t.data.Read("users.ORV"))[6], DecimalNumberText(t.p.user.profile.piste2, kSingleDigits));
  const std::vector<ResultLine> rows = t.Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Reaktio");
}

}  // namespace
}  // namespace tiklari
