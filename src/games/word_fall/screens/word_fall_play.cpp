#include "games/word_fall/screens/word_fall_play.h"

#include <algorithm>

#include "games/core/speed_bar.h"
#include "games/screens/high_score_screen.h"
#include "games/word_fall/core/word_fall_rules.h"
#include "platform/cp437_literal.h"
#include "platform/raw_keys.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr int kWindowSlots = 17;
constexpr size_t kWindowWidth = 41;
constexpr double kTick = 1 / 18.2;
constexpr double kLevelPause = 2;     // the level's notice, unless a key comes first
constexpr double kTypedWordShown = 0.2;
constexpr double kLate = 1e-6;        // wakes just after a moment, not just before it
constexpr int kStartTone = 745;
constexpr double kStartToneTicks = 4;
const RawKey kEsc = "\x1b", kEnter = "\r";

const std::string kTopEdge = "▀"_cp;
const std::string kWall = "█"_cp;
const std::string kDots = "··············"_cp;

class WordFall {
 public:
  WordFall(Program& p, int level, std::vector<std::string> words, bool beep)
      : p_(p), level_(level), words_(std::move(words)), beep_(beep), bar_(p), next_(words_.size()) {}

  GameResult Play();
  GameResult SoFar() const { return {score_, level_, played_}; }

 private:
  enum class WordEnd { kTyped, kFloor, kQuit };

  int G() const { return y_ + 5; }   // the first row of the shaft
  int F() const { return x_ + 19; }  // its left column
  double Now() const { return p_.machine.TimeOfDay(); }
  void Shaft(int row, int col, std::string_view text, Colour fg, Colour bg) { p_.video.Print(row, col, text, fg, bg); }
  void Label(int row, int col, std::string_view text, Colour fg = kBlue) { p_.video.Print(row, col, text, fg, kLightGrey); }

  void OpenField();
  bool StartLevel();
  void OpenShaft();
  std::string NextWord();
  WordEnd DropWord();
  bool TakeKey(TypedWord& word, const RawKey& key, double now);
  void DrawPreview(const TypedWord& word);
  void DrawFalling(const TypedWord& word);
  void ShowTyped(const TypedWord& word);
  void ToggleAdvance();
  void SetScore(long score);
  void ShowWordsLeft();
  void ShowEnd();

  Program& p_;
  int level_;
  std::vector<std::string> words_;
  const bool beep_;
  SpeedBar bar_;
  int x_ = 1, y_ = 1;
  size_t next_;         // the next word of the table; at its end, a new order
  double lastHit_ = 0;  // the last right key
  long score_ = 0;
  int typed_ = 0;       // words typed in this level
  int heap_ = 0;        // k, words at the floor in this level
  int rows_ = 0;        // X, rows the current word has fallen
  int drawnRow_ = 0;    // the shaft row it was last drawn on (0: none yet)
  bool advance_ = true;
  bool played_ = false;  // past the first level's notice
};

// The word fall's bar, placed beside the shaft.
constexpr SpeedBarSettings kWordFallBar{.cells = 13,
                                        .redCells = 2,
                                        .yellowCells = 3,
                                        .emptyForeground = kLightBlue,
                                        .background = kLightGrey,
                                        .slowestInterval = 1.5f,
                                        .fastestInterval = 0.22f,
                                        .samples = 1,
                                        .decayInterval = 0.16f,
                                        .updateInterval = 0.1f,
                                        .growthFactor = 0.5f,
                                        .holdFactor = 0.5f,
                                        .maximumStep = 5};

GameResult WordFall::Play() {
  OpenField();
  bool playing = StartLevel();
  played_ = playing;
  while (playing) {
    WordEnd end = DropWord();
    if (end == WordEnd::kQuit || heap_ == kLastHeap) break;
    if (advance_ && typed_ >= WordsPerLevel(level_)) {
      ++level_;
      playing = level_ <= kLastLevel && StartLevel();
    }
  }
  ShowEnd();
  return SoFar();
}

void WordFall::OpenField() {
  p_.At("Ruvurozo #2");
  ClearTexts(p_.win.winText);
  p_.win.winText[1] = "RUVUROZO";
  for (int slot = 2; slot <= kWindowSlots; ++slot) p_.win.winText[slot] = Blanks(kWindowWidth);
  OpenCentredWindow(p_, kWindowSlots, kWhite, kBlue, 1);
  x_ = p_.win.winCol;
  y_ = p_.win.winRow;
  PromptBar(p_, "Kirjoita sana ennen kuin se putoaa pohjalle" + Blanks(20) + "► Esc - Pois"_cp);

  const std::string inside = Repeat(kTopEdge, kShaftWidth);
  Shaft(y_ + 2, x_ + 18, kWall + inside, kDarkGrey, kBlack);
  Shaft(y_ + 2, x_ + 19 + kShaftWidth, kWall, kWhite, kBlack);
  for (int row = y_ + 3; row <= y_ + 16; ++row) {
    Shaft(row, x_ + 18, kWall + Blanks(kShaftWidth), kDarkGrey, kBlack);
    Shaft(row, x_ + 19 + kShaftWidth, kWall, kWhite, kBlack);
  }
  Shaft(y_ + 17, x_ + 18, Repeat(kTopEdge, kShaftWidth + 2), kWhite, kLightGrey);
  Label(y_ + 2, x_ + 2, "Taso");
  Label(y_ + 4, x_ + 2, "Sanat");
  Label(y_ + 6, x_ + 2, "Pisteet");
  Label(y_ + 16, x_ + 2, "Tasot:");
  Label(y_ + 17, x_ + 2, "F2 (On)/Ei");
  Label(y_ + 7, x_ + 4, "0", kBlack);
}

// The level's notice in the shaft, then the empty shaft. False when the
// player pressed Esc during the notice.
bool WordFall::StartLevel() {
  heap_ = 0;
  typed_ = 0;
  ShowWordsLeft();
  Label(y_ + 2, x_ + 7, PaddedOrCut(SignedNumberText(level_), 3), kBlack);
  OpenShaft();
  Shaft(G() + 4, F() + 4, "Tasolle " + SignedNumberText(level_) + " ", kWhite, kBlue);
  if (WaitRawKeyUntil(p_, Now() + kLevelPause) == kEsc) return false;
  for (int row = G() + kShaftRows - 1; row >= G() - 2; --row) Shaft(row, F(), Blanks(kShaftWidth), kWhite, kBlack);
  Shaft(G() - 1, F() + 1, Repeat("─"_cp, kShaftWidth - 2), kLightGrey, kBlack);
  Shaft(G() - 3, F(), Repeat(kTopEdge, kShaftWidth), kDarkGrey, kBlack);
  return true;
}

// The empty speed bar and the shaft wiped blue from both ends, with the two
// dotted rows of the notices.
void WordFall::OpenShaft() {
  bar_.SetUp(kWordFallBar.At(y_ + 10, x_ + 2));
  if (beep_) p_.machine.Tone(kStartTone, kStartToneTicks);
  Shaft(G() - 3, F(), Repeat(kTopEdge, kShaftWidth), kDarkGrey, kBlue);
  for (int m = 1; m <= 7; ++m) {
    Shaft(G() - 3 + m, F(), Blanks(kShaftWidth), kWhite, kBlue);
    Shaft(G() + kShaftRows - m, F(), Blanks(kShaftWidth), kWhite, kBlue);
    p_.machine.Sleep(kTick);
  }
  Shaft(G() + 3, F() + 3, kDots, kWhite, kBlue);
  Shaft(G() + 5, F() + 3, kDots, kWhite, kBlue);
}

std::string WordFall::NextWord() {
  if (next_ >= words_.size()) {
    Shuffle(words_, p_.machine);
    next_ = 0;
  }
  return words_[next_++];
}

WordFall::WordEnd WordFall::DropWord() {
  TypedWord word(NextWord());
  const double perRow = SecondsPerRow(level_, word.text().size());
  DrawPreview(word);
  rows_ = drawnRow_ = 0;
  double nextRow = Now();
  lastHit_ = Now();
  for (;;) {
    double due = nextRow;
    if (bar_.level() > 0) due = std::min(due, bar_.decayDeadline());
    const RawKey key = WaitRawKeyUntil(p_, due + kLate);
    const double now = Now();
    bool moved = now >= nextRow;
    if (moved) {
      ++rows_;
      nextRow += perRow;
      if (nextRow <= now) nextRow = now + perRow;  // never two rows at once
    }
    bar_.Tick();
    if (key == kEsc) return WordEnd::kQuit;
    if (TakeKey(word, key, now)) moved = true;
    if (!moved) continue;
    if (word.complete()) {
      ShowTyped(word);
      return WordEnd::kTyped;
    }
    if (rows_ > kShaftRows - heap_) {
      ++heap_;
      return WordEnd::kFloor;
    }
    DrawFalling(word);
  }
}

// F2 and the typing; true when the key moved the typing on.
bool WordFall::TakeKey(TypedWord& word, const RawKey& key, double now) {
  if (key == Extended(scan::kF1 + 1)) {
    ToggleAdvance();
    return false;
  }
  if (key.size() != 1) return false;  // other extended keys and pastes
  if (!word.Take(key[0])) {
    SetScore(AfterWrongKey(score_, level_));
    return false;
  }
  SetScore(score_ + LetterPoints(level_));
  DrawPreview(word);
  bar_.Hit(static_cast<float>(now - lastHit_));
  lastHit_ = now;
  return true;
}

// The word above the shaft: what is typed on magenta, the next character
// on light grey.
void WordFall::DrawPreview(const TypedWord& word) {
  const std::string& text = word.text();
  const size_t typed = word.typed();
  const int at = F() + word.indent();
  Shaft(G() - 2, F(), Blanks(word.indent()), kBlack, kBlack);
  Shaft(G() - 2, at, text.substr(0, typed), kWhite, kMagenta);
  if (typed < text.size()) {
    Shaft(G() - 2, at + static_cast<int>(typed), text.substr(typed, 1), kBlack, kLightGrey);
    Shaft(G() - 2, at + static_cast<int>(typed) + 1, text.substr(typed + 1), kWhite, kBlack);
  }
  const int end = word.indent() + static_cast<int>(text.size());
  Shaft(G() - 2, F() + end, Blanks(kShaftWidth - end), kWhite, kBlack);
}

void WordFall::DrawFalling(const TypedWord& word) {
  if (drawnRow_ > 0) Shaft(G() + drawnRow_ - 1, F(), Blanks(kShaftWidth), kWhite, kBlack);
  drawnRow_ = rows_;
  const int row = G() + rows_ - 1;
  const std::string typedPart = Blanks(word.indent()) + word.text().substr(0, word.typed());
  Shaft(row, F(), typedPart, kWhite, kMagenta);
  Shaft(row, F() + static_cast<int>(typedPart.size()), PaddedOrCut(word.text().substr(word.typed()), kShaftWidth - typedPart.size()),
        kLightGrey, kMagenta);
}

// A typed word: its points, and the word shown whole for a moment where it
// was. A word completed in a wake-up that also found its next row due
// (the program held up past that row's time) counts on the row where the
// player saw it, never on one it was not drawn on or past the shaft.
void WordFall::ShowTyped(const TypedWord& word) {
  ++typed_;
  ShowWordsLeft();
  const int seen = drawnRow_ > 0 ? drawnRow_ : 1;
  SetScore(score_ + WordPoints(level_, seen));
  const int row = G() + seen - 1;
  Shaft(row, F(), PaddedOrCut(Blanks(word.indent()) + word.text(), kShaftWidth), kBlack, kLightGrey);
  p_.machine.Sleep(kTypedWordShown);
  Shaft(row, F(), Blanks(kShaftWidth), kWhite, kBlack);
}

void WordFall::ToggleAdvance() {
  advance_ = !advance_;
  Label(y_ + 17, x_ + 2, advance_ ? "F2 (On)/Ei" : "F2 On/(Ei)");
}

void WordFall::SetScore(long score) {
  if (score == score_) return;
  score_ = score;
  Label(y_ + 7, x_ + 4, PaddedOrCut(SignedNumberText(score_), 7), kBlack);
}

void WordFall::ShowWordsLeft() {
  Label(y_ + 4, x_ + 7, PaddedOrCut(SignedNumberText(WordsPerLevel(level_) - typed_), 3), kBlack);
}

void WordFall::ShowEnd() {
  ThrowAwayLateKeys(p_);
  OpenShaft();
  Shaft(G() + 4, F() + 4, "Peli päättyi!"_cp, kWhite, kBlue);
  Shaft(G() + 7, F() + 3, "► Paina Enter"_cp, kYellow, kBlue);
  for (;;) {
    const RawKey key = WaitRawKey(p_);
    if (key == kEnter || key == kEsc) break;
  }
  CloseWindows(p_);
}

}  // namespace

GameResult PlayWordFall(Program& p, int level, std::vector<std::string> words, bool beep) {
  WordFall game(p, level, std::move(words), beep);
  return PlayKeepingScore(p, HighScoreGame::kWordFall, game);
}

}  // namespace tiklari
