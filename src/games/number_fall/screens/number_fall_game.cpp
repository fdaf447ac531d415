/*
 * Runs a game from the chosen level upwards until a level is failed, Esc is pressed or the last
 * level is passed. Each level is set up, shown for a short pause and played wave by wave; each
 * step of a wave moves the numbers and then spends the rest of its time on keys. The board and the
 * tally last for the whole game, so gate keys and score carry over between levels.
 */
#include "games/number_fall/screens/number_fall_game.h"

#include <cstdint>

#include "games/core/game_panel.h"
#include "games/core/traffic_light.h"
#include "games/number_fall/core/number_fall_board.h"
#include "games/number_fall/core/number_fall_numbers.h"
#include "games/screens/high_score_screen.h"
#include "ui/screens/keyboard.h"

namespace tiklari {

namespace {

constexpr double kLevelPause = 2.0;
const RawKey kEsc = "\x1b";

class NumberFall {
 public:
  NumberFall(Program& p, int startLevel, const std::string& characters)
      : p_(p), start_(startLevel), board_(p, characters), light_(p, 10) {}

  GameResult Play();
  // Can be read at any moment, also in the middle of a level, as the score is added with each
  // right landing.
  GameResult SoFar() const { return {tally_.score, level_, played_}; }

 private:
  enum class Outcome { kPassed, kFailed, kLeft };

  Outcome PlayLevel();
  bool RunWave(const NumberFallWave& wave);
  // Takes keys until the time of day `due`; false on Esc.
  bool TurnGatesUntil(double due);
  void ShowCounters();
  double Now() const { return p_.machine.TimeOfDay(); }

  Program& p_;
  const int start_;
  int level_ = 0;
  int numbers_ = 0;
  NumberFallBoard board_;
  TrafficLight light_;
  NumberFallTally tally_;
  bool played_ = false;  // past the first level's pause
};

GameResult NumberFall::Play() {
  // Passing level 9 leaves level_ at 10; a failed or abandoned level leaves its own number.
  for (level_ = start_; level_ <= kNumberFallLevels; ++level_) {
    Outcome outcome = PlayLevel();
    if (outcome != Outcome::kPassed) break;
  }
  return SoFar();
}

NumberFall::Outcome NumberFall::PlayLevel() {
  // Comes first, because the count of numbers below is read from the board's level.
  board_.SetUp(level_, level_ != 1 && level_ == start_);
  light_.DrawUnlit();
  numbers_ = NumbersInLevel(board_.level());
  // The counts start again with each level; only the score is carried on.
  tally_ = {0, 0, 0, tally_.score};
  ShowPanelNumber(p_, 6, 8, level_, 0);
  ShowCounters();
  // Esc here on the first level leaves played_ false. Any other result starts the numbers.
  if (WaitRawKeyUntil(p_, Now() + kLevelPause) == kEsc) return Outcome::kLeft;
  played_ = true;
  for (const NumberFallWave& wave : board_.level().waves)
    if (!RunWave(wave)) return Outcome::kLeft;
  // Level 1 has 8 numbers, so 6 must be right.
  return tally_.correct >= PassCount(numbers_) ? Outcome::kPassed : Outcome::kFailed;
}

bool NumberFall::RunWave(const NumberFallWave& wave) {
  NumberFallNumbers numbers(p_, board_, wave, 10L * level_, p_.settings.beeps, tally_);
  for (;;) {
    // Taken before the work, so that moving and drawing count towards the step and do not lengthen
    // it.
    const double stepStart = Now();
    numbers.Move();
    numbers.Draw();
    numbers.Release();
    ShowCounters();
    light_.Show(NumberFallLight(tally_.correct, tally_.arrived, numbers_));
    // Asked before the wait, so the wave ends as soon as its last number has landed.
    if (numbers.Over()) return true;
    if (!TurnGatesUntil(stepStart + wave.stepTenths / 10.0)) return false;
  }
}

// Several keys may be handled in one step, each turning its gates at once. Keys of more than one
// byte and empty results turn nothing.
bool NumberFall::TurnGatesUntil(double due) {
  while (Now() < due) {
    RawKey key = WaitRawKeyUntil(p_, due);
    if (key == kEsc) return false;
    if (key.size() == 1) board_.TurnGates(static_cast<uint8_t>(key[0]));
  }
  return true;
}

void NumberFall::ShowCounters() {
  // Numbers still to be released, not those still falling.
  ShowPanelNumber(p_, 8, 10, numbers_ - tally_.released, 2);
  ShowPanelScore(p_, 16, 10, tally_.score);
}

}  // namespace

GameResult NumberFallGame(Program& p, int level, const std::string& characters) {
  // Must precede the game, whose gates and digits draw from this generator.
  p.machine.SeedRandom(static_cast<uint64_t>(p.machine.TimeOfDay() * 1000));
  NumberFall game(p, level, characters);
  return PlayKeepingScore(p, HighScoreGame::kNumberFall, game);
}

}  // namespace tiklari
