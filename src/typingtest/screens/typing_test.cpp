/*
 * Runs one typing exercise or timed test, from loading the model text to handing the figures to
 * the results screen. TypingRun keeps the whole state: SetUp must come first, then Run waits for a
 * key or the next screen change, whichever is earlier, and the figures are read once it has
 * returned. Typed characters gather in one word, which a blank compares with the expected model
 * word; the score feeds the credit, the run of bad words and the step to the next model word. An
 * exercise ends with its text, whereas a test starts the text again and ends by the clock.
 */
#include "typingtest/screens/typing_test.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "games/core/speed_bar.h"
#include "help/core/help_topics.h"
#include "lessons/core/study_log.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "state/scoped_value.h"
#include "text/colour.h"
#include "text/finnish_case.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"
#include "typingtest/core/typing_figures.h"
#include "typingtest/core/typing_text.h"
#include "typingtest/core/word_difference.h"
#include "typingtest/screens/typing_results.h"
#include "ui/core/warning_tone.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"
#include "users/core/results_history.h"

namespace tiklari {

namespace {

// The model text fills rows 2-15, the status row is 17 and the typing area is 18-24, of which rows
// 19-23 take text and the first and last stay blank.
constexpr int kFirstModelRow = 2, kModelRows = 14, kStatusRow = 17;
constexpr int kAreaTop = 18, kFirstTypingRow = 19, kLastTypingRow = 23, kAreaBottom = 24;
constexpr int kLastTypingColumn = 79;  // a word being typed may not pass it
constexpr size_t kLongWord = 40;       // a longer word is not moved to the next row
constexpr int kBadWord = 50;           // scores above it are bad words
// All three are compared with or put into badRun_. A fresh page sets the run to 3, which is past
// the highlight limit of 2, so the place to go on from is marked until a word is typed well
// enough.
constexpr int kHighlightRun = 2, kFreshPageRun = 3, kBeepRun = 10;
constexpr double kIdleRefresh = 3;
constexpr double kClockStarted = 0.1;  // seconds before a speed is worked out
constexpr int kExerciseMinutes = 99;

// The 13 cells from column 30 end at column 42, just before the speed figure that RefreshFigures
// prints at column 43.
constexpr SpeedBarSettings kTestBar{.row = kStatusRow,
                                    .column = 30,
                                    .cells = 13,
                                    .redCells = 2,
                                    .yellowCells = 3,
                                    .emptyForeground = kBlue,
                                    .background = kLightGrey,
                                    .slowestInterval = 1.5f,
                                    .fastestInterval = 0.15f,
                                    .samples = 17,
                                    .decayInterval = 0.4f,
                                    .updateInterval = 0.1f,
                                    .growthFactor = 0.5f,
                                    .holdFactor = 1.3f,
                                    .maximumStep = 2};

std::string RightAligned(long value, size_t width) {
  std::string text = std::to_string(value);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string TwoDigits(long value) { return value < 10 && value >= 0 ? "0" + std::to_string(value) : std::to_string(value); }

// The prompt bar while the student types: Esc on the left; on the right what
// to do, or that Caps Lock seems to be on.
std::string TypingPrompt(bool capsLock) {
  std::string what = capsLock ? CapsLockHint() : "Kirjoita teksti, joka on kuvaruudun yläosassa"_cp;
  return "► Esc - Pois                     "_cp + what;
}

// One run, used once: the flags and sums are never set back for a second one.
class TypingRun {
 public:
  TypingRun(Program& p, const std::string& duration)
      : p_(p), exercise_(duration == kExerciseDuration), bar_(p) {
    // The 99 minutes of an exercise are only a label: Run and NextDue leave the clock out for
    // exercises. A duration of "05" gives a limit_ of 300 seconds.
    minutes_ = exercise_ ? kExerciseMinutes : ReadNumber(duration);
    limit_ = static_cast<double>(minutes_) * 60;
  }

  void SetUp(const std::string& path, int startLine);
  // Takes the keys until the run ends; the F1 help of SetUp ends with it.
  void Run();
  // The model line to go on from, or 0 when the whole text was typed.
  int ResumeLine() const { return wholeText_ || cur_ >= words().size() ? 0 : text_.fileLine(cur_) + 1; }
  bool brokenOff() const { return brokenOff_; }
  // The run's line in the results history.
  ResultLine HistoryLine(const std::string& path);
  bool exercise() const { return exercise_; }
  TypingFigures Figures() const;
  void RefreshFigures();

 private:
  const std::vector<ModelWord>& words() const { return text_.words(); }
  int LineOf(size_t word) const { return words()[word].line; }
  // Past the last word this gives an empty text, which lets ScoreWord ask for the word after the
  // expected one without a check of its own.
  std::string WordAt(size_t i) const { return i < words().size() ? std::string(text_.word(i)) : std::string(); }
  Colour Normal() const { return p_.settings.Mapped(kLightGrey); }
  Colour Paper() const { return p_.settings.Mapped(kBlue); }
  double Now() const { return p_.machine.TimeOfDay(); }
  bool WordHasContent() const { return word_.find_first_not_of(' ') != std::string::npos; }

  void Prompt(std::string text) { StatusLine(p_, kRows, kBlack, kLightGrey, text, StatusMark::kFirstCharacter); }
  std::string CourseCode() const;
  void DrawStatusRow();
  void ClearScreenAreas();

  // The model text.
  void ShowPage(int top);
  void DrawModelWord(size_t word, Colour fg, Colour bg);
  void ShowExpected();
  void ShowRemainingShare();
  void Advance(size_t count);

  // The keys.
  void HandleKey(RawKey key, double now);
  void Start(double now);
  void Append(char c);
  void Backspace();
  void Enter();
  void FinishWord();
  void ScoreWord();
  void NoteLetterCase(std::string_view typed, std::string_view expected);
  void EndLongWord();

  // The typing area.
  void NewRow();
  void MoveWordToNextRow();
  void DrawTyped(Colour fg);
  void PlaceCursor();

  // The clock.
  double NextDue() const;
  void WatchClock(double now);
  void Idle(double now);

  Program& p_;
  const bool exercise_;
  long minutes_ = 0;
  double limit_ = 0;  // D, seconds
  TypingText text_;
  std::string title_;
  std::vector<int> wordLines_;  // the lines holding words, for the remaining share
  SpeedBar bar_;

  size_t cur_ = 0;  // the expected word
  int topLine_ = -1;
  std::optional<size_t> highlighted_;
  // Once set it stays set, even when a test has started the text again, so ResumeLine then gives
  // 0.
  bool wholeText_ = false;

  long typedChars_ = 0;  // T
  long modelChars_ = 0;  // K
  // The earned part of modelChars_: both grow in ScoreWord, and AccuracyFigures works out the
  // figures from the two.
  float credited_ = 0;   // F
  int badRun_ = 0;       // B
  bool errorSeen_ = false;  // E

  // What was typed since the last word end or new row, leading blanks included. It lies on one
  // screen row, starting at wordRow_, wordCol_, so it can be erased or recoloured there.
  std::string word_;
  int row_ = kFirstTypingRow, col_ = 1;
  int wordRow_ = kFirstTypingRow, wordCol_ = 1;

  std::optional<ScopedValue<bool>> helpTrap_;  // from SetUp until the typing starts
  // timeOver_ does not end the run by itself: Run waits until no word is in progress.
  bool started_ = false, ended_ = false, brokenOff_ = false, timeOver_ = false;
  bool capsLockShown_ = false;
  double start_ = 0, lastKey_ = 0, lastActivity_ = 0;
  long shownSeconds_ = -1;
  int shownTimeBar_ = -1;
  LiveFigures figures_;
  bool speedKnown_ = false, efficiencyKnown_ = false;
};

// The number is raised to at least 0 before the cast, as a negative one would become a huge index;
// an index past the names gives an empty text.
std::string TypingRun::CourseCode() const {
  const auto& names = p_.lessons.exerciseNames;
  size_t current = static_cast<size_t>(std::max(CurrentExercise(p_), 0));
  return current < names.size() ? names[current].substr(0, 3) : std::string();
}

void TypingRun::SetUp(const std::string& path, int startLine) {
  p_.At("Muistin varaus (KOE)");
  title_ = exercise_ ? "HARJOITUS " + CourseCode() : "TEKSTIN KIRJOITUS";
  StatusLine(p_, 1, exercise_ ? kWhite : kBlue, exercise_ ? kMagenta : kLightGrey, title_, StatusMark::kPlain);
  Prompt("Odota hetki, haetaan tiedostoa " + path);
  text_ = LoadTypingText(p_, path, exercise_);
  // Collects each line with words once, in text order, so blank lines do not count in the
  // remaining share and ShowRemainingShare can search the list by halves.
  for (const ModelWord& w : words())
    if (wordLines_.empty() || wordLines_.back() != w.line) wordLines_.push_back(w.line);

  p_.At("Koe system 1");
  DrawStatusRow();
  bar_.SetUp(kTestBar);
  if (exercise_) {
    p_.video.Print(kStatusRow, 9, "100", kBlue, kLightGrey);
    Prompt("► F1 - Apua; Esc - Pois             Kirjoita harjoitus "_cp + CourseCode() + " kuvaruudun yläosasta"_cp);
    p_.keys.helpTopic = help::kTextExercise;
  } else {
    p_.video.Print(kStatusRow, 9, TwoDigits(minutes_) + ":00", kBlue, kLightGrey);
    Prompt("► F1 - Apua; Esc - Pois              Ajanotto alkaa, kun aloitat kirjoittamisen"_cp);
    p_.keys.helpTopic = help::kTextTyping;
    // Must be set before ShowExpected below, so that the first word of a test is highlighted at
    // once.
    badRun_ = kFreshPageRun;
  }
  helpTrap_.emplace(p_.keys.helpTrapOn, true);

  ClearScreenAreas();
  if (startLine > 1) {
    size_t from = 0;
    while (from < words().size() && text_.fileLine(from) < startLine - 1) ++from;
    if (from < words().size()) cur_ = from;
  }
  ShowPage(LineOf(cur_) - 1);
  ShowExpected();
  PlaceCursor();
}

// The dots are places for figures printed over them later: time or share from column 9, speed up
// to column 47, efficiency up to column 76.
void TypingRun::DrawStatusRow() {
  static const std::string kTest =
      "  Aika: ··:·· min. │ Nopeus:               ···· mrk / min │   Tehokkuus: ··· % "_cp;
  static const std::string kExercise =
      " Vielä: ··· %      │ Nopeus:               ···· mrk / min │   Tehokkuus: ··· % "_cp;
  StatusLine(p_, kStatusRow, kBlue, kLightGrey, "", StatusMark::kPlain);
  p_.video.Print(kStatusRow, 1, exercise_ ? kExercise : kTest, kBlack, p_.settings.Mapped(kLightGrey));
}

void TypingRun::ClearScreenAreas() {
  const std::string blank(kCols, ' ');
  for (int row = kFirstModelRow; row < kStatusRow; ++row) p_.video.Print(row, 1, blank, Normal(), Paper());
  for (int row = kAreaTop; row <= kAreaBottom; ++row) p_.video.Print(row, 1, blank, Normal(), Paper());
}

// Lines before or after the text come out blank, so callers may pass a top of -1. Printing the
// page wipes the highlight, hence the reset: ShowExpected then draws it anew.
void TypingRun::ShowPage(int top) {
  topLine_ = top;
  for (int i = 0; i < kModelRows; ++i) {
    int line = top + i;
    std::string text = line >= 0 && static_cast<size_t>(line) < text_.lineCount() ? std::string(text_.line(static_cast<size_t>(line))) : "";
    text.resize(kCols, ' ');
    p_.video.Print(kFirstModelRow + i, 1, text, Normal(), Paper());
  }
  highlighted_.reset();
}

// A word outside the page is skipped, since its row would fall on the title or the status row.
void TypingRun::DrawModelWord(size_t word, Colour fg, Colour bg) {
  int row = kFirstModelRow + LineOf(word) - topLine_;
  if (row < kFirstModelRow || row >= kFirstModelRow + kModelRows) return;
  p_.video.Print(row, words()[word].column, std::string(text_.word(word)), fg, bg);
}

// Brings the highlight in line with cur_ and badRun_. It draws only on a change, so it can be
// called after each key; the old word is put back before the new one is marked.
void TypingRun::ShowExpected() {
  std::optional<size_t> want;
  if ((exercise_ || badRun_ >= kHighlightRun) && cur_ < words().size()) want = cur_;
  if (want == highlighted_) return;
  if (highlighted_) DrawModelWord(*highlighted_, Normal(), Paper());
  if (want) DrawModelWord(*want, Colour(p_.settings.testBar1), Colour(p_.settings.testBar2));
  highlighted_ = want;
}

// Counts the lines before the current one as done. With 8 lines holding words and the student on
// the third, reached is 3, done is 2 / 8 = 25 % and the row shows 75.
void TypingRun::ShowRemainingShare() {
  auto reached = std::upper_bound(wordLines_.begin(), wordLines_.end(), LineOf(cur_)) - wordLines_.begin();
  double done = static_cast<double>(reached - 1) / static_cast<double>(wordLines_.size()) * 100;
  long share = 100 - static_cast<long>(std::floor(done + 0.5));
  p_.video.Print(kStatusRow, 9, RightAligned(share, 3), kBlue, kLightGrey);
}

// Moves the expected word on by one, or by two when a word was left out. In an exercise the end of
// the text leaves cur_ past the last word, so nothing may look up its line after that.
void TypingRun::Advance(size_t count) {
  int oldLine = LineOf(cur_);
  cur_ += count;
  if (cur_ >= words().size()) {
    wholeText_ = true;
    if (exercise_) {
      ended_ = true;
      return;
    }
    cur_ = 0;
    ShowPage(LineOf(0) - 1);
    // Callers that clear badRun_ do so before Advance; clearing it afterwards would lose the
    // highlight of the new page.
    badRun_ = kFreshPageRun;
  } else if (LineOf(cur_) >= topLine_ + kModelRows) {
    ShowPage(LineOf(cur_) - 1);
    if (!exercise_) badRun_ = kFreshPageRun;
  }
  if (exercise_ && LineOf(cur_) != oldLine) ShowRemainingShare();
}

// The clock is looked at before the key is handled, so a key that comes after the limit still goes
// into the word in progress. An empty key means that the moment from NextDue has come.
void TypingRun::Run() {
  while (!ended_) {
    RawKey key = WaitRawKeyUntil(p_, NextDue());
    double now = Now();
    if (started_ && !exercise_) WatchClock(now);
    if (key.empty()) {
      Idle(now);
    } else {
      HandleKey(key, now);
      if (ended_) break;
      ShowExpected();
      bar_.Tick();
      PlaceCursor();
    }
    // After the limit the student may finish the word; the run ends when it holds no more than
    // blanks.
    if (timeOver_ && !WordHasContent()) ended_ = true;
  }
  // Needed for a run left with Esc before the first character, where Start never released it.
  helpTrap_.reset();
}

void TypingRun::Idle(double now) {
  bar_.Tick();
  if (started_ && now - lastActivity_ >= kIdleRefresh) {
    // Setting this also moves the refresh moment in NextDue on; otherwise Run would wake again at
    // once. lastKey_ stays, as the speed bar measures from the last real key.
    lastActivity_ = now;
    RefreshFigures();
  }
}

// A paste and Esc are dealt with first, so neither starts the clock. The key that starts it is
// then handled like the others, with an interval of 0 because Start has just set lastKey_.
void TypingRun::HandleKey(RawKey key, double now) {
  if (IsPaste(key)) {
    Prompt(PasteRefusedHint());
    return;
  }
  if (key == "\x1b") {
    brokenOff_ = true;
    ended_ = true;
    return;
  }
  if (!started_) {
    Start(now);
    if (key.size() == 2) key = " ";  // an arrow or function key to begin with
  }
  bar_.Hit(static_cast<float>(now - lastKey_));
  lastKey_ = now;
  lastActivity_ = now;
  if (key == "\t") key = " ";
  // A blank ends a word only when there is one; before that it is kept in word_ as a leading
  // blank, which scoring drops.
  if (key == " ") {
    if (WordHasContent())
      FinishWord();
    else
      Append(' ');
  } else if (key == "\r") {
    Enter();
  } else if (key == "\b") {
    Backspace();
  } else if (key.size() == 1 && static_cast<uint8_t>(key[0]) > 31) {
    Append(key[0]);
  }
}

void TypingRun::Start(double now) {
  started_ = true;
  start_ = lastKey_ = lastActivity_ = now;
  helpTrap_.reset();
  Prompt(TypingPrompt(false));
  p_.video.ShowCursor(true);
}

// Counts the character before placing it. Making room comes next, because it may empty or move the
// word, and only then is the start of a new word noted.
void TypingRun::Append(char c) {
  ++typedChars_;
  // A word of up to 40 characters is carried over whole; a longer one is ended where it stands,
  // and this character begins a new word on the next row.
  if (col_ > kLastTypingColumn) {
    if (word_.size() > kLongWord)
      EndLongWord();
    else
      MoveWordToNextRow();
  }
  if (word_.empty()) {
    wordRow_ = row_;
    wordCol_ = col_;
  }
  p_.video.Put(row_, col_, static_cast<uint8_t>(c), MakeAttr(Normal(), Paper()));
  ++col_;
  word_ += c;
}

// Works only inside the current word, so a finished word, already scored, cannot be reopened. The
// word is on one row, hence no step back to the row above.
void TypingRun::Backspace() {
  if (word_.empty()) return;
  --typedChars_;
  --col_;
  p_.video.Put(row_, col_, ' ', MakeAttr(Normal(), Paper()));
  word_.pop_back();
}

// Ends the word and the row without scoring: credited_ and modelChars_ stay as they are. Comparing
// and colouring come before Advance, which changes the expected word, and before NewRow, which may
// scroll the typed one away. Without a word only the row changes.
void TypingRun::Enter() {
  if (WordHasContent()) {
    NoteLetterCase(WithoutLeadingBlanks(word_), WordAt(cur_));
    if (WithoutLeadingBlanks(word_) != WordAt(cur_)) DrawTyped(p_.settings.Mapped(kLightRed));
    Advance(1);
  }
  NewRow();
  word_.clear();
}

// Moves the expected word on without scoring: the typed word is too long to
// be carried to the next row.
void TypingRun::EndLongWord() {
  // A long stretch of mere blanks uses up no model word.
  if (WordHasContent()) Advance(1);
  NewRow();
  word_.clear();
}

void TypingRun::FinishWord() {
  // Leaves a column for the closing blank, which is not added to typedChars_. The word is cleared
  // only after ScoreWord, which still has to colour it.
  ++col_;
  ScoreWord();
  word_.clear();
}

// A score of 0 earns the full length, 1-50 a part of it, and above 50 the word is bad unless it
// fits a neighbour better. In that case it counts as the next word, with one left out, or as the
// previous one typed again.
void TypingRun::ScoreWord() {
  const std::string typed(WithoutLeadingBlanks(word_));
  const std::string expected = WordAt(cur_);
  NoteLetterCase(typed, expected);
  // The comparison gets copies, so expected keeps the length that the credit and modelChars_ need.
  std::string w = expected, t = typed;
  int s = WordDifference(w, t);
  bool leftOut = false, repeated = false;
  size_t nextLength = 0;
  if (s > kBadWord) {
    std::string next = WordAt(cur_ + 1), tNext = typed;
    std::string previous = cur_ > 0 ? WordAt(cur_ - 1) : std::string(), tPrevious = typed;
    nextLength = next.size();
    int sNext = WordDifference(next, tNext);
    int sPrevious = WordDifference(previous, tPrevious);
    if (sNext <= kBadWord) {  // the expected word was left out
      s = sNext;
      // Only the word really typed earns credit, while modelChars_ below grows by both. Leaving
      // out a 4-letter word before a 5-letter one adds 9 model characters with credit for at most
      // the second word.
      credited_ += WordCredit(s, static_cast<int>(nextLength));
      RecordWordKeys(p_, next, tNext);
      leftOut = true;
    } else if (sPrevious <= kBadWord && errorSeen_) {  // the previous word typed again
      // errorSeen_ tells of earlier words, as it is updated further down: a word is taken as a
      // repeat only after some error in the run.
      s = sPrevious;
      RecordWordKeys(p_, previous, tPrevious);
      repeated = true;
    } else {
      credited_ += WordCredit(s, static_cast<int>(expected.size()));
    }
  } else if (s >= 1) {
    RecordWordKeys(p_, w, t);
    credited_ += WordCredit(s, static_cast<int>(expected.size()));
  } else {
    credited_ += static_cast<float>(expected.size());
    RecordWordKeys(p_, w, t);
  }

  if (s > 0) errorSeen_ = true;
  if (s > kBadWord) {
    DrawTyped(p_.settings.Mapped(kLightRed));
    ++badRun_;
  } else {
    if (s >= 1) DrawTyped(kLightMagenta);
    badRun_ = 0;
  }
  // A repeated word leaves the sums and the expected word alone, so the student goes on with the
  // word that was due.
  if (!repeated) {
    modelChars_ += static_cast<long>(expected.size() + (leftOut ? nextLength : 0));
    Advance(leftOut ? 2 : 1);
  }
  RefreshFigures();
}

// A word typed right but for the case of its letters: Caps Lock may be on.
// The prompt bar says so until a word is typed otherwise.
void TypingRun::NoteLetterCase(std::string_view typed, std::string_view expected) {
  // Prints the prompt only when the state changes, not after each word.
  bool caps = DiffersOnlyInCase(typed, expected);
  if (caps == capsLockShown_) return;
  capsLockShown_ = caps;
  Prompt(TypingPrompt(caps));
}

// On the last row the area scrolls instead: rows are copied upwards from the top, each read before
// it is overwritten, and the attributes go along so that red words stay red.
void TypingRun::NewRow() {
  if (++row_ > kLastTypingRow) {
    for (int row = kFirstTypingRow; row < kLastTypingRow; ++row)
      for (int col = 1; col <= kCols; ++col) {
        Cell below = p_.video.At(0, row + 1, col);
        p_.video.Put(row, col, below.ch, below.attr);
      }
    p_.video.Print(kLastTypingRow, 1, std::string(kCols, ' '), Normal(), Paper());
    row_ = kLastTypingRow;
  }
  col_ = 1;
}

// The word is erased before NewRow, as a scroll would move it away from wordRow_. A word of 12
// letters then stands in columns 1-12 with col_ at 13.
void TypingRun::MoveWordToNextRow() {
  if (!word_.empty()) p_.video.Print(wordRow_, wordCol_, std::string(word_.size(), ' '), Normal(), Paper());
  NewRow();
  if (!word_.empty()) p_.video.Print(row_, 1, word_, Normal(), Paper());
  wordRow_ = row_;
  wordCol_ = 1;
  col_ = 1 + static_cast<int>(word_.size());
}

void TypingRun::DrawTyped(Colour fg) {
  if (!word_.empty()) p_.video.Print(wordRow_, wordCol_, word_, fg, Paper());
}

void TypingRun::PlaceCursor() {
  // A blank after a word ending in column 79 makes col_ 81, so the cursor is held at the last
  // column.
  p_.video.SetCursor(row_, std::min(col_, kCols));
}

// A figure is worked out only when there is something to divide by, and its flag tells Figures and
// HistoryLine that it exists. The beep repeats at each refresh while the bad run lasts; from a
// fresh page it takes seven bad words.
void TypingRun::RefreshFigures() {
  if (!started_) return;
  double elapsed = Now() - start_;
  if (elapsed > kClockStarted) {
    figures_.speed = PerMinute(static_cast<double>(typedChars_), elapsed);
    figures_.modelRate = PerMinute(static_cast<double>(modelChars_), elapsed);
    speedKnown_ = true;
    p_.video.Print(kStatusRow, 43, RightAligned(figures_.speed, 5), kBlue, kLightGrey);
  }
  if (modelChars_ > 0) {
    AccuracyFigures(credited_, modelChars_, figures_);
    efficiencyKnown_ = true;
    p_.video.Print(kStatusRow, 73, RightAligned(figures_.efficiency, 4), kBlue, kLightGrey);
  }
  if (!exercise_ && badRun_ >= kBeepRun) WarningTone(p_);
}

// The next moment the screen changes without a key: the countdown's next
// second and the time bar's next cell in a timed test, the speed bar's next
// drop, the refresh of the figures. Before the first key nothing moves. A
// moment is taken a microsecond late, so that the figure worked out then has
// surely changed.
double TypingRun::NextDue() const {
  constexpr double kLate = 1e-6;
  if (!started_) return std::numeric_limits<double>::infinity();
  double due = lastActivity_ + kIdleRefresh;
  if (bar_.level() > 0) due = std::min(due, bar_.decayDeadline());
  if (!exercise_ && !timeOver_) {
    // The moment at which WatchClock rounds to the next lower second. With a limit of 300 and 299
    // shown it is start_ + 2, when 298 seconds are left.
    double nextSecond = shownSeconds_ < 0 ? start_ : start_ + limit_ - static_cast<double>(shownSeconds_) + 1;
    // The bar formula of WatchClock solved for the time: with a limit of 300, 80 columns and 10
    // cells shown, 10.5 * 300 / 80 - 1 = 38.375 seconds after the start. The two must be changed
    // together.
    double nextCell = start_ + (shownTimeBar_ + 0.5) * limit_ / kCols - 1;
    due = std::min({due, nextSecond, start_ + limit_, shownTimeBar_ < kCols ? nextCell : due});
  }
  return due + kLate;
}

void TypingRun::WatchClock(double now) {
  double elapsed = now - start_;
  if (elapsed >= limit_ && !timeOver_) {
    timeOver_ = true;
    shownSeconds_ = -1;
  }
  // The seconds still to go, counted down to 00:00 as the time runs out.
  long seconds = std::max(0L, static_cast<long>(std::ceil(limit_ - elapsed)));
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    std::string clock = TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
    for (size_t i = 0; i < clock.size(); ++i)
      p_.video.Put(kStatusRow, 9 + static_cast<int>(i), static_cast<uint8_t>(clock[i]),
                   MakeAttr(kBlue, kLightGrey, timeOver_));
  }
  // The bar runs a second ahead of the clock and rounds to the nearest cell. A limit of 0 gives a
  // full bar instead of a division by zero, and the clamp keeps it within the row.
  double share = limit_ > 0 ? std::floor(80 * (elapsed + 1) / limit_ + 0.5) : kCols;
  int cells = static_cast<int>(std::clamp(share, 0.0, static_cast<double>(kCols)));
  if (cells != shownTimeBar_) {
    shownTimeBar_ = cells;
    std::string bar = "  " + title_;
    bar.resize(kCols, ' ');
    // Recolours the title row from the left; the rest keeps the colours from SetUp. As the time
    // only grows, no cell has to be taken back.
    if (cells > 0) p_.video.Print(1, 1, bar.substr(0, cells), kWhite, kMagenta);
  }
}

// Figures never worked out keep the "-" of TypingFigures, for instance after Esc before the first
// key.
TypingFigures TypingRun::Figures() const {
  TypingFigures f;
  if (started_) {
    f.typed = std::to_string(typedChars_);
    if (f.typed.size() < 5) f.typed.resize(5, ' ');
  }
  if (speedKnown_) f.speed = std::to_string(figures_.speed);
  if (efficiencyKnown_) {
    f.efficiency = std::to_string(figures_.efficiency);
    f.errorPercent = std::to_string(figures_.errorPercent);
  }
  f.minutes = static_cast<int>(minutes_);
  f.exercise = exercise_;
  f.brokenOff = brokenOff_;
  return f;
}

ResultLine TypingRun::HistoryLine(const std::string& path) {
  ResultLine line;
  line.kind = exercise_ ? "tekstiharjoitus" : "koe";
  // Without a separator find_last_of gives npos, which plus 1 wraps to 0, so the whole path is
  // taken as the name.
  line.name = Cp437ToUtf8(path.substr(path.find_last_of("\\/") + 1));
  if (started_) {
    line.seconds = std::lround(Now() - start_);
    line.characters = typedChars_;
  }
  if (speedKnown_) line.speed = figures_.speed;
  if (efficiencyKnown_) {
    line.efficiency = figures_.efficiency;
    line.errorPercent = figures_.errorPercent;
  }
  return line;
}

}  // namespace

// On entry line is where to start, on return where to go on next time, 0 for the top. A last
// refresh brings the figures up to the end before they are read.
void TypingTest(Program& p, const std::string& path, const std::string& duration, bool& brokenOff, int& line) {
  TypingRun run(p, duration);
  run.SetUp(path, line);
  run.Run();
  run.RefreshFigures();
  line = run.ResumeLine();
  FlushKeys(p);
  p.video.ShowCursor(false);
  brokenOff = run.brokenOff();
  // A broken-off exercise has no results screen; the flag tells the lessons instead. A broken-off
  // test does show its figures but adds no line to the history.
  if (run.exercise() && run.brokenOff()) {
    p.lessons.interrupted = true;
    return;
  }
  if (!run.brokenOff()) AppendResult(p, run.HistoryLine(path));
  // Keys still coming from fast typing would otherwise answer the results window.
  ThrowAwayLateKeys(p);
  TypingResults(p, run.Figures());
}

}  // namespace tiklari
