/*
 * Takes the player through each game from its menus to the high-score list. A flow collects level
 * and characters in a GameChoice, returns without playing when Esc leads out of the menus, and
 * passes the game's result on to the list. The maze and number-fall flows share GameOverThenList,
 * while the bubbles flow goes to the list directly. Of the three, the maze flow alone asks for the
 * characters first and seeds the random numbers here.
 */
#include "games/menu/game_flows.h"

#include <cstdint>
#include <optional>
#include <string>

#include "games/bubbles/screens/bubbles_game.h"
#include "games/maze/screens/maze_game.h"
#include "games/number_fall/screens/number_fall_game.h"
#include "games/screens/choose_characters.h"
#include "games/screens/game_over_message.h"
#include "games/screens/high_score_screen.h"
#include "games/screens/level_menu.h"
#include "platform/cp437_literal.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

// These strings must stand above the menus: objects of one file are initialised in the order they
// appear, and the menus below are built from them.
const std::string kAllHelp = "Pelaa kaikilla merkeillä"_cp;
const std::string kHardestHelp = "Pelaa vain merkeillä, jotka ovat sinulle vaikeimpia"_cp;
const std::string kHardestItem = "3  Vaikeat merkit        ";
const std::string kEscCancels = "► Esc - Peruuta"_cp;
const std::string kEscBack = "► Esc - Takaisin  "_cp;

const LevelMenu kNumberFallLevels{"VAIKEUSTASO", 9, kEscCancels, "Valitse vaikeustaso Numeroputous-pelille"};
const LevelMenu kBubblesLevels{"Taso", 9, kEscCancels, "Valitse vaikeustaso Kuplat-pelille"};
// The 8 matches the eight levels of the maze's table; a maze run started at 9 would end with no
// level played.
const LevelMenu kMazeLevels{"Taso", 8, kEscBack, "Valitse vaikeustaso Mr Ravera-pelille"};

const CharacterMenu kNumberFallCharacters{kHardestItem, kEscBack, kAllHelp, kHardestHelp};
const CharacterMenu kMazeCharacters{kHardestItem, kEscCancels, kAllHelp, kHardestHelp};
const CharacterMenu kBubblesCharacters{"3  Vaikeat merkit       ", kEscBack, "Pelaa kaikilla merkeillä (a-z)"_cp,
                                       "Pelaa merkeillä, jotka ovat vaikeimpia sinulle"_cp};

// The level and the characters of a game that starts, chosen in that order.
struct GameChoice {
  int level = 0;
  std::string characters;
};

// Esc among the characters goes back to the levels, Esc there out: false.
bool LevelThenCharacters(Program& p, const LevelMenu& levels, const CharacterMenu& characters, GameChoice& choice) {
  for (;;) {
    choice.level = ChooseLevel(p, levels);
    if (choice.level == 0) return false;
    // An empty optional is Esc and starts the round again with the level; an empty string would
    // count as a choice.
    if (std::optional<std::string> set = ChooseCharacters(p, characters)) {
      choice.characters = *set;
      return true;
    }
  }
}

// The maze chooses the other way round: Esc among the levels goes back to
// the characters, unless nobody logged in chose them.
bool CharactersThenLevel(Program& p, GameChoice& choice) {
  for (;;) {
    std::optional<std::string> set = ChooseCharacters(p, kMazeCharacters);
    if (!set) return false;
    choice.characters = *set;
    p.At("RAVERA tasovalinta");
    choice.level = ChooseLevel(p, kMazeLevels);
    if (choice.level > 0) return true;
    if (p.user.name.empty()) return false;
  }
}

// The game-over message, then the list; a program that ends at the message
// saves the score first.
void GameOverThenList(Program& p, HighScoreGame list, const GameResult& result, const std::string& scoreLine) {
  KeepingOnExit([&] { GameOverMessage(p, scoreLine); }, [&] { SaveScoreOnTheWayOut(p, list, result); });
  ShowHighScores(p, list, result);
}

void SeedFromTimeOfDay(Program& p) { p.machine.SeedRandom(static_cast<uint64_t>(p.machine.TimeOfDay() * 1000)); }

}  // namespace

void NumberFallFlow(Program& p) {
  GameChoice choice;
  if (!LevelThenCharacters(p, kNumberFallLevels, kNumberFallCharacters, choice)) return;
  GameResult result = NumberFallGame(p, choice.level, choice.characters);
  GameOverThenList(p, HighScoreGame::kNumberFall, result, "  " + ScoreLine(result.score));
}

void BubblesFlow(Program& p) {
  GameChoice choice;
  if (!LevelThenCharacters(p, kBubblesLevels, kBubblesCharacters, choice)) return;
  GameResult result = BubblesGame(p, choice.level, choice.characters, p.settings.beeps);
  CloseWindows(p);
  ShowHighScores(p, HighScoreGame::kBubbles, result);
}

void MazeFlow(Program& p) {
  GameChoice choice;
  if (!CharactersThenLevel(p, choice)) return;
  // Seeding comes before MazeGame because the first level's set-up already draws the monsters'
  // directions and the characters from this generator.
  SeedFromTimeOfDay(p);
  GameResult result = MazeGame(p, choice.level, choice.characters);
  GameOverThenList(p, HighScoreGame::kMaze, result, ScoreLine(result.score));
}

}  // namespace tiklari
