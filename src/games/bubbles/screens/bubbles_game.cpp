#include "games/bubbles/screens/bubbles_game.h"

#include <algorithm>
#include <limits>

#include "games/bubbles/core/bubbles_dots.h"
#include "games/bubbles/core/bubbles_levels.h"
#include "games/bubbles/core/bubbles_slots.h"
#include "games/core/game_panel.h"
#include "games/core/speed_bar.h"
#include "games/core/traffic_light.h"
#include "games/screens/high_score_screen.h"
#include "platform/cp437_literal.h"
#include "text/number_text.h"
#include "ui/screens/keyboard.h"

namespace tiklari {

namespace {

constexpr double kIntroSeconds = 3, kPauseSeconds = 1, kClearedSeconds = 1;
constexpr int kBoxRow = 12, kBoxColumn = 40, kBoxWidth = 14;
constexpr int kPenalty = 5;
// The longest a round waits when nothing moves: only a key can end it.
constexpr double kLongWait = 3600;
// Rounds that are not due at once come at most twice a tick of the PC's
// clock (18.2 ticks a second): whatever falls due meanwhile moves together,
// each thing at most half a tick late, and however many bubbles and dots
// move, the program wakes some 36 times a second.
constexpr double kRoundGap = 1 / 36.4;
const RawKey kEsc = "\x1b";

constexpr SpeedBarSettings kBubblesBar{.row = 21,
                                       .column = 3,
                                       .cells = 13,
                                       .redCells = 2,
                                       .yellowCells = 2,
                                       .emptyForeground = kLightBlue,
                                       .background = kBlue,
                                       .slowestInterval = 3.5f,
                                       .fastestInterval = 0.5f,
                                       .samples = 3,
                                       .decayInterval = 0.16f,
                                       .updateInterval = 0.1f,
                                       .growthFactor = 0.7f,
                                       .holdFactor = 0.35f,
                                       .maximumStep = 4};

class Bubbles {
 public:
  Bubbles(Program& p, int startLevel, const std::string& characters, bool sound)
      : p_(p), start_(startLevel), characters_(characters), sound_(sound), slots_(p), dots_(p), bar_(p),
        light_(p, 9) {}

  GameResult Play();
  GameResult SoFar() const { return {score_, level_, played_}; }

 private:
  enum class Phase { kIntro, kPause, kPlay, kCleared, kOver };

  // Plays level_ (10: the end after level 9); false when the game ends.
  bool PlayLevel();
  void BeginLevel();
  // One round of the game loop; false when the game ends.
  bool Round(bool& levelDone);
  void PhaseStep(double now, bool& levelDone);
  void NewBubbleStep(double now);
  void BubbleStep(const RawKey& key, double now);
  double NextDue(double now) const;
  void EndGame();

  void DrawScreen();
  void ShowStatus();
  void DrawBox();
  void RemoveBox();
  void Sound(int frequency, double ticks) {
    if (sound_) p_.machine.Tone(frequency, ticks);
  }
  double Now() const { return p_.machine.TimeOfDay(); }

  Program& p_;
  const int start_;
  const std::string characters_;
  const bool sound_;
  BubbleSlots slots_;
  BubblesDots dots_;
  SpeedBar bar_;
  TrafficLight light_;

  int level_ = 0;
  BubblesLevel values_;
  long score_ = 0;
  int started_ = 0, burst_ = 0, escaped_ = 0;
  std::string pool_;
  Phase phase_ = Phase::kIntro;
  double t0_ = 0, lastNew_ = 0, lastBurst_ = 0;
  size_t freeAtLastStep_ = 0;
  bool keyLastRound_ = false;
  double lastWake_ = 0;
  bool played_ = false;  // past the first level's notice
};

GameResult Bubbles::Play() {
  DrawScreen();
  for (level_ = start_; PlayLevel(); ++level_) {
  }
  return SoFar();
}

bool Bubbles::PlayLevel() {
  BeginLevel();
  bool levelDone = false;
  while (!levelDone)
    if (!Round(levelDone)) return false;
  return true;
}

void Bubbles::BeginLevel() {
  pool_ = characters_;
  lastNew_ = 0;
  t0_ = Now();
  phase_ = Phase::kIntro;
  keyLastRound_ = false;
  if (level_ > kBubblesLevels) {
    EndGame();
    return;
  }
  values_ = BubblesLevelValues(level_);
  started_ = burst_ = escaped_ = 0;
  bar_.SetUp(kBubblesBar);
  ShowStatus();
  DrawBox();
  p_.video.Print(kBoxRow + 1, kBoxColumn + 3, "Taso" + SignedNumberText(level_), kWhite, kMagenta);
}

// The whole loop waits in one place, for a key or for the moment something
// is next due to move.
bool Bubbles::Round(bool& levelDone) {
  RawKey key = WaitRawKeyUntil(p_, NextDue(Now()));
  if (IsPaste(key)) key.clear();
  const double now = Now();
  lastWake_ = now;
  PhaseStep(now, levelDone);
  if (levelDone) return true;
  dots_.Start(now, values_.dotInterval);
  if (key == kEsc || (phase_ == Phase::kOver && !key.empty())) return false;
  dots_.Move(now);
  BubbleStep(key, now);
  bar_.Tick();
  keyLastRound_ = !key.empty();
  if (phase_ == Phase::kPlay && burst_ + escaped_ >= values_.bubbles && freeAtLastStep_ == kBubbleSlots) {
    phase_ = Phase::kCleared;
    t0_ = now;
  }
  return true;
}

void Bubbles::PhaseStep(double now, bool& levelDone) {
  switch (phase_) {
    case Phase::kPlay: NewBubbleStep(now); break;
    case Phase::kIntro:
      if (now >= t0_ + kIntroSeconds || keyLastRound_) {
        RemoveBox();
        phase_ = Phase::kPause;
        t0_ = now;
      }
      break;
    case Phase::kPause:
      if (now >= t0_ + kPauseSeconds) {
        lastBurst_ = now;
        phase_ = Phase::kPlay;
        played_ = true;
      }
      break;
    case Phase::kCleared:
      if (light_.state() != LightState::kOk) {
        EndGame();
        t0_ = now;
      } else if (now >= t0_ + kClearedSeconds) {
        levelDone = true;
      }
      break;
    case Phase::kOver: break;
  }
}

void Bubbles::NewBubbleStep(double now) {
  if (now < lastNew_ + values_.newInterval) return;
  const std::vector<int> free = slots_.FreeSlots();
  freeAtLastStep_ = free.size();
  if (started_ >= values_.bubbles || free.empty()) return;
  Machine& m = p_.machine;
  int slot = free[static_cast<size_t>(m.Random() * static_cast<double>(free.size()))];
  if (pool_.empty()) pool_ = characters_;
  size_t pick = static_cast<size_t>(m.Random() * static_cast<double>(pool_.size()));
  auto character = static_cast<uint8_t>(pool_[pick]);
  pool_.erase(pick, 1);
  int kind = KindForDraw(static_cast<int>(m.Random() * 100) + 1);
  float rise = RiseInterval(kind, values_.riseInterval, static_cast<float>(m.Random()));
  slots_.Start(slot, kind, character, rise, RiseInterval(kind, values_.riseInterval, 0));
  lastNew_ = now;
  ++started_;
  ShowStatus();
}

void Bubbles::BubbleStep(const RawKey& key, double now) {
  BubblesStep step = slots_.Step(key, now);
  burst_ += step.burst;
  escaped_ += step.escaped;
  score_ += step.points;
  for (int i = 0; i < step.hitCharacters; ++i) {
    bar_.Hit(static_cast<float>(now - lastBurst_));
    lastBurst_ = now;
    Sound(300, 0.2);
  }
  if (!key.empty()) {
    int misses = static_cast<int>(key.size()) - step.hitCharacters;
    score_ = std::max(0L, score_ - kPenalty * static_cast<long>(std::max(misses, 0)));
  }
  if (step.burst > 0 || step.escaped > 0 || !key.empty()) ShowStatus();
}

double Bubbles::NextDue(double now) const {
  double due = now + kLongWait;
  switch (phase_) {
    case Phase::kIntro: due = keyLastRound_ ? now : t0_ + kIntroSeconds; break;
    case Phase::kPause: due = t0_ + kPauseSeconds; break;
    case Phase::kCleared: due = light_.state() != LightState::kOk ? now : t0_ + kClearedSeconds; break;
    case Phase::kPlay: {
      // Once the interval has passed, the new-bubble step looks at the
      // slots in every round: it is due again as soon as they change.
      // Every "has its time come" test here and in the bubbles and dots is
      // written as now < last + interval, the very sum a wait is due at, so
      // that a wait ending at that moment always finds the time come.
      const size_t free = slots_.FreeSlots().size();
      if (now < lastNew_ + values_.newInterval)
        due = lastNew_ + values_.newInterval;
      else if (free != freeAtLastStep_ || (started_ < values_.bubbles && free > 0))
        due = now;
      break;
    }
    case Phase::kOver: break;
  }
  due = std::min({due, slots_.NextDue(), dots_.NextDue(values_.dotInterval)});
  // An empty bar has nothing to lose: its decay needs no wake-up.
  if (bar_.level() > 0) due = std::min(due, bar_.decayDeadline());
  return due <= now ? now : std::max(due, lastWake_ + kRoundGap);
}

void Bubbles::EndGame() {
  phase_ = Phase::kOver;
  Sound(745, 4);
  DrawBox();
  p_.video.Print(kBoxRow + 1, kBoxColumn + 2, "Peli loppui!", kWhite, kMagenta);
  p_.video.Print(16, 42, "Paina Enter", kWhite, kBlue);
}

void Bubbles::DrawScreen() {
  Video& v = p_.video;
  DrawGamePanel(p_, kBlue);
  v.Print(2, 2, " K", kYellow, kMagenta);
  v.Print(2, 4, " u p l a t ", kWhite, kBlue);
  v.Print(3, 2, "···············"_cp, kWhite, kBlue);
  v.Print(5, 3, "Taso", kYellow, kBlue);
  v.Print(7, 3, "Kuplat", kYellow, kBlue);
  v.Print(15, 3, "Pisteet", kYellow, kBlue);
  light_.DrawUnlit();
}

void Bubbles::ShowStatus() {
  ShowPanelNumber(p_, 5, 7, level_, 0);
  ShowPanelNumber(p_, 7, 9, values_.bubbles - started_, 2);
  ShowPanelScore(p_, 15, 10, score_);
  light_.Show(BubblesLight(burst_, escaped_, values_.bubbles));
}

void Bubbles::DrawBox() {
  const std::string blanks(kBoxWidth, ' ');
  p_.video.Print(kBoxRow, kBoxColumn, blanks, kYellow, kMagenta);
  p_.video.Print(kBoxRow + 1, kBoxColumn, blanks, kYellow, kMagenta);
  p_.video.Print(kBoxRow + 2, kBoxColumn, std::string(kBoxWidth, char(250)), kYellow, kMagenta);  // ·
}

void Bubbles::RemoveBox() {
  const std::string blanks(kBoxWidth, ' ');
  for (int row = kBoxRow; row < kBoxRow + 3; ++row) p_.video.Print(row, kBoxColumn, blanks, kBlue, kBlue);
}

}  // namespace

GameResult BubblesGame(Program& p, int level, const std::string& characters, bool sound) {
  Bubbles game(p, level, characters, sound);
  return PlayKeepingScore(p, HighScoreGame::kBubbles, game);
}

}  // namespace tiklari
