// Eight copies of the program finishing games at once on one word-fall
// list: each loads the list, lets the others load it too while its player
// types a name, and saves, five games in a row. Every score that belongs
// among the ten best of all of them is in the list afterwards, whatever
// order the saves came in.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <vector>

#include "games/core/high_scores.h"
#include "platform/dos_error.h"
#include "support/sleeping_machine.h"
#include "support/test_program.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"

namespace tiklari {
namespace {

constexpr int kCopies = 8;
constexpr int kGames = 5;
constexpr char kToday[] = "12-24-2026";

using testing::SleepingMachine;

// Scores spread so that some beat the defaults only, some beat each other.
long ScoreOf(int copy, int game) { return 150 + 37 * ((copy * kGames + game) * 7 % (kCopies * kGames)); }
std::string NameOf(int copy, int game) { return "P" + std::to_string(copy) + "-" + std::to_string(game); }

[[noreturn]] void PlayingCopy(int copy) {
  int status = 0;
  try {
    SleepingMachine machine;
    Program p{machine};
    p.startup.networkMode = true;
    for (int game = 1; game <= kGames; ++game) {
      HighScoreTable shown = LoadHighScores(p, HighScoreGame::kWordFall, kToday);
      int place = EnterScore(shown, HighScoreGame::kWordFall, ScoreOf(copy, game), game, kToday);
      usleep(20000);  // the player types a name
      if (place == 0) continue;
      HighScoreEntry entry = shown[static_cast<size_t>(place - 1)];
      entry.name = NameOf(copy, game);
      SaveHighScores(p, HighScoreGame::kWordFall, &entry, kToday);
    }
  } catch (const DosError& error) {
    status = error.number() % 256;
  }
  _exit(status);
}

TEST(HighScoreRace, EveryQualifyingScoreIsKept) {
  testing::TempDir dir(true);
  std::vector<pid_t> copies;
  for (int copy = 1; copy <= kCopies; ++copy) {
    pid_t pid = fork();
    if (pid == 0) PlayingCopy(copy);
    copies.push_back(pid);
  }
  for (pid_t pid : copies) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy failed: " << status;
  }

  // The ten best of the defaults and every game, a game's score below an
  // equal default.
  std::vector<std::pair<long, std::string>> all;
  for (const HighScoreEntry& entry : DefaultHighScores(HighScoreGame::kWordFall, kToday))
    all.emplace_back(ReadNumber(entry.score), "Tietokone");
  for (int copy = 1; copy <= kCopies; ++copy)
    for (int game = 1; game <= kGames; ++game) all.emplace_back(ScoreOf(copy, game), NameOf(copy, game));
  std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  testing::TestProgram after;
  HighScoreTable saved = LoadHighScores(after.program, HighScoreGame::kWordFall, kToday);
  for (size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(ReadNumber(saved[i].score), all[i].first) << "place " << i + 1;
    if (all[i].second != "Tietokone") {
      EXPECT_EQ(TrimBlanks(saved[i].name), all[i].second) << "place " << i + 1;
    }
  }
}

}  // namespace
}  // namespace tiklari
