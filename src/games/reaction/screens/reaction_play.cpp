#include "games/reaction/screens/reaction_play.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "games/core/speed_bar.h"
#include "games/reaction/core/reaction_picture.h"
#include "help/core/help_topics.h"
#include "platform/cp437_literal.h"
#include "state/scoped_value.h"
#include "text/colour.h"
#include "text/trim_and_pad.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr int kWindowLines = 8, kWindowSlots = 10, kWindowWidth = 24;
constexpr double kCountdownStep = 0.7;
constexpr int kCountdownTone = 500, kGoTone = 745;
constexpr double kCountdownTicks = 4, kGoTicks = 7;
// A moment is taken a microsecond late, so that the gauge worked out then
// has surely grown.
constexpr double kLate = 1e-6;
const RawKey kEsc = "\x1b";

class ReactionPlay {
 public:
  ReactionPlay(Program& p, const ReactionRules& rules, ReactionTimes& times)
      : p_(p), rules_(rules), times_(times), bar_(p) {}

  PlayOutcome Run() {
    OpenGameWindow();
    if (CountDown()) TypeCharacters();
    return outcome_;
  }

 private:
  double Now() const { return p_.machine.TimeOfDay(); }
  bool timed() const { return !rules_.abc; }

  void OpenGameWindow();
  bool CountDown();
  bool WaitOut(double seconds);
  void TypeCharacters();
  char NextCharacter(int n);
  bool WaitForHit(char shown);
  bool TimeOver(double now);
  double NextDue() const;

  Program& p_;
  const ReactionRules& rules_;
  ReactionTimes& times_;
  SpeedBar bar_;
  std::optional<ReactionPicture> picture_;
  PlayOutcome outcome_;
  std::optional<char> previous_;
  double start_ = 0;
  int gauge_ = 0;
};

void ReactionPlay::OpenGameWindow() {
  PromptBar(p_, "Paina näytetyt näppäimet mahdollisimman nopeasti"_cp + Blanks(16) + "► Esc - Pois"_cp);
  WindowTexts text;
  text[1] = "REAKTIO";
  for (int slot = 2; slot <= kWindowSlots; ++slot) text[slot] = Blanks(kWindowWidth);
  const WindowPlace place = OpenWindow(p_, text, {.lines = kWindowLines});
  picture_.emplace(p_, place.col, place.row);
  picture_->Draw();
  bar_.SetUp(picture_->BarSettings());
}

// 3, 2, 1, 0 with their tones; false when the player broke off.
bool ReactionPlay::CountDown() {
  ScopedValue<bool> trap(p_.keys.helpTrapOn, true);
  ScopedValue<std::string> topic(p_.keys.helpTopic, std::string(help::kGames));
  for (int count = 3; count >= 0; --count) {
    picture_->ShowCountdown(count);
    if (p_.settings.beeps)
      p_.machine.Tone(count > 0 ? kCountdownTone : kGoTone, count > 0 ? kCountdownTicks : kGoTicks);
    if (!WaitOut(kCountdownStep)) {
      outcome_.brokenOff = true;
      return false;
    }
  }
  return true;
}

// Lets `seconds` pass, dropping the keys typed meanwhile; false on Esc.
bool ReactionPlay::WaitOut(double seconds) {
  const double due = Now() + seconds;
  for (;;) {
    RawKey key = WaitRawKeyUntil(p_, due);
    if (key == kEsc) return false;
    if (key.empty() && Now() >= due) return true;
  }
}

void ReactionPlay::TypeCharacters() {
  picture_->ClearCountdown();
  p_.At("In game loop 1");
  p_.video.ShowCursor(false);
  start_ = Now();
  const int letters = static_cast<int>(rules_.characters.size());
  for (int n = 1;; ++n) {
    const char c = NextCharacter(n);
    picture_->ShowCharacter(c);
    const double shown = Now();
    if (!WaitForHit(c)) return;
    const double now = Now();
    ++outcome_.hits;
    picture_->EraseCharacter();
    bar_.Hit(static_cast<float>(now - shown));
    times_.Add(static_cast<uint8_t>(c), now - shown);
    if (rules_.abc && outcome_.hits == letters) {
      outcome_.seconds = now - start_;
      return;
    }
  }
}

// The ABC game's letters in order; the reaction game's at random, never the
// same twice in a row while the set has another character to give (a set
// of fewer than three may repeat one).
char ReactionPlay::NextCharacter(int n) {
  const std::string& set = rules_.characters;
  if (rules_.abc) return set[static_cast<size_t>(n - 1)];
  const bool another = previous_ && set.find_first_not_of(*previous_) != std::string::npos;
  if (set.size() < 3 || !another) previous_.reset();
  char c;
  do {
    c = set[static_cast<size_t>(std::floor(p_.machine.Random() * static_cast<double>(set.size())))];
  } while (previous_ && c == *previous_);
  previous_ = c;
  return c;
}

// Waits until `shown` is typed: true then, false when the play ends first.
bool ReactionPlay::WaitForHit(char shown) {
  for (;;) {
    RawKey key = WaitRawKeyUntil(p_, NextDue());
    if (key == kEsc) {
      outcome_.brokenOff = true;
      return false;
    }
    if (timed() && TimeOver(Now())) return false;
    bar_.Tick();
    if (key.size() == 1 && key[0] == shown) return true;
  }
}

// Grows the time gauge to the share of the play time gone; true when the
// time is over.
bool ReactionPlay::TimeOver(double now) {
  const double share = std::min((now - start_) / rules_.durationSeconds * 100, 100.0);
  const int units = static_cast<int>(std::floor(share * kGaugeUnits / 100));
  for (; gauge_ < units; ++gauge_) picture_->DrawGaugeUnit(gauge_ + 1);
  return share >= 100;
}

// The next moment the screen changes without a key: the gauge's next unit
// (its last one is the time over) and the speed bar's next drop.
double ReactionPlay::NextDue() const {
  double due = std::numeric_limits<double>::infinity();
  if (bar_.level() > 0) due = bar_.decayDeadline();
  if (timed()) due = std::min(due, start_ + (gauge_ + 1) * rules_.durationSeconds / static_cast<double>(kGaugeUnits));
  return due + kLate;
}

}  // namespace

PlayOutcome PlayReaction(Program& p, const ReactionRules& rules, ReactionTimes& times) {
  return ReactionPlay(p, rules, times).Run();
}

}  // namespace tiklari
