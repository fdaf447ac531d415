#include "lessons/screens/lesson_interpreter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "lessons/core/lesson_file.h"
#include "lessons/core/study_log.h"
#include "lessons/screens/keyboard_drill.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "text/colour.h"
#include "ui/core/warning_tone.h"
#include "ui/screens/dialog.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr int kHeaderLines = 50;
// 17 "!C" lines and the blank line after the title; with the empty line and
// the prompt that the window adds, the message still fits above row 25.
constexpr int kMaxMessageEntries = 18;
// The widest title and line a message window at column 3 can show.
constexpr size_t kMaxTitle = 65, kMaxMessageLine = 73;

enum class Keyboard { kMain, kKeypad };

// The passes of a repeated block: the digit after "!L"; 0 or no digit runs it once.
int PassCount(const std::string& line) {
  if (line.size() < 3 || line[2] < '1' || line[2] > '9') return 1;
  return line[2] - '0';
}

// Takes the lines in the order a run does: after the last pass of a block
// the line after its "!E" follows, before it the line after its "!L". An
// "!L" inside an active block and an "!E" outside one are plain lines.
class LessonCursor {
 public:
  LessonCursor(const std::vector<std::string>& lines, int position) : lines_(lines), position_(position) {}

  // The next line, or nullptr at the end of the lesson.
  const std::string* Next() {
    if (position_ >= static_cast<int>(lines_.size())) return nullptr;
    const std::string& line = lines_[position_++];
    if (IsCommand(line, 'L') && !repeating_) {
      repeating_ = true;
      blockStart_ = position_;
      passes_ = PassCount(line);
    } else if (IsCommand(line, 'E') && repeating_) {
      if (--passes_ == 0)
        repeating_ = false;
      else
        position_ = blockStart_;
    }
    return &line;
  }
  // The number of the last line taken, 1-based.
  int position() const { return position_; }

 private:
  const std::vector<std::string>& lines_;
  int position_;
  bool repeating_ = false;
  int blockStart_ = 0;
  int passes_ = 0;
};

// The text lines a whole run from the top reaches, repeats included.
int ReachedTextLines(const std::vector<std::string>& lines) {
  LessonCursor cursor(lines, 0);
  int count = 0;
  while (const std::string* line = cursor.Next())
    if (KindOf(*line) == LineKind::kText) ++count;
  return count;
}

std::string CutTo(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

class LessonRunner {
 public:
  LessonRunner(Program& p, std::string& f, LessonStart start, Keyboard keyboard)
      : p_(p), f_(f), start_(start), keypad_(keyboard == Keyboard::kKeypad) {}

  void Run() {
    Start();
    if (!FileExists(f_)) {
      ReportMissingFile();
      return;
    }
    Load();
    PromptBar(p_, "");
    LessonState& ls = p_.lessons;
    ls.interrupted = false;
    int position = 0;
    if (ls.resumeLine != 0 && !ls.freeRun)
      position = std::clamp(ls.resumeLine, 0, static_cast<int>(lines_.size()));
    if (start_ == LessonStart::kTop && !Header()) return;
    LessonCursor cursor(lines_, position);
    while (const std::string* line = cursor.Next())
      if (!Take(*line, cursor.position())) return;
  }

 private:
  void Start() {
    if (!keypad_) {
      p_.At("Tulkki sub");
      PromptBar(p_, "Odota hetki, ladataan kappale..");
      return;
    }
    p_.At("NumTulkki sub");
    ShowTitle("", 40);
    PromptBar(p_, "Ladataan tehtävä..."_cp);
  }

  void ReportMissingFile() {
    WarningTone(p_);
    if (keypad_) {
      std::string text = "   File      '" + f_ + "' not found. PRESS ENTER.         ";
      p_.video.Print(kRows, 1, CutTo(text, kCols), p_.settings.Mapped(kRed), p_.settings.Mapped(kLightGrey));
    } else {
      PromptBar(p_, "File '" + f_ + "' not found, press Enter to return");
    }
    std::string key;
    GetKey(p_, key);
  }

  void Load() {
    if (keypad_) ShowTitle(p_.lessons.exerciseName, 0);
    lines_ = ReadContentLines(f_, LineRule::kLesson).lines;
    if (static_cast<int>(lines_.size()) > kMaxLessonLines) {
      p_.At(f_ + " has more than 300 lines");
      RaiseError(err::kFileInvalid);
    }
    reachable_ = ReachedTextLines(lines_);
  }

  // The header lines; false when an "!K" argument with "$" ends the run.
  bool Header() {
    LessonState& ls = p_.lessons;
    int last = std::min(kHeaderLines, static_cast<int>(lines_.size()));
    for (int i = 0; i < last; ++i) {
      const std::string& line = lines_[i];
      if (IsCommand(line, 'K')) {
        ls.revisionKeys = CommandArgument(line);
        if (!ls.revisionKeys.empty() && ls.revisionKeys[0] == '$') {
          f_ = ls.revisionKeys.substr(1);
          return false;
        }
        if (!keypad_) {
          KeyFrames(p_, LearnedKeys(p_), kCyan, kCyan);
          KeyFrames(p_, ls.revisionKeys, kWhite, kLightCyan);
        }
      } else if (IsCommand(line, 'N')) {
        ls.exerciseName = CommandArgument(line);
        ShowExerciseName();
        if (!ls.revisionKeys.empty()) break;
      }
    }
    return true;
  }

  void ShowExerciseName() {
    const std::string& name = p_.lessons.exerciseName;
    if (keypad_) {
      StatusLine(p_, 1, kWhite, kBlue, name, StatusMark::kPlain);
    } else {
      p_.video.Print(2, 7, "HARJOITUS " + name.substr(0, 3), kWhite, kBlue);
    }
  }

  // Carries out one line; false when the student left the drill.
  bool Take(const std::string& line, int position) {
    switch (KindOf(line)) {
      case LineKind::kBlank:
      case LineKind::kComment: return true;
      case LineKind::kText: return Drill(line, position);
      case LineKind::kCommand: break;
    }
    if (IsCommand(line, 'C')) {
      AddMessageLine(std::string(CommandArgument(line)));
    } else if (IsCommand(line, 'P')) {
      ShowMessage();
    } else if (IsCommand(line, 'G') && !keypad_) {
      if (!p_.lessons.freeRun)
        ShowMessage();
      else
        messageCount_ = 0;
    }
    return true;
  }

  bool Drill(const std::string& line, int position) {
    LessonState& ls = p_.lessons;
    DrillMode mode = ls.singleExercise ? DrillMode::kFree : DrillMode::kGuided;
    if (keypad_) {
      NumNaputa(p_, line, mode);
    } else {
      ShowShareLeft();
      Naputa(p_, line, mode);
    }
    if (!ls.interrupted) return true;
    if (!ls.freeRun) ls.resumeLine = position - 1;
    if (keypad_) ShowTitle(ls.exerciseName, 44);
    return false;
  }

  void ShowShareLeft() {
    if (reachable_ <= 0) return;
    ++done_;
    double gone = std::floor(static_cast<double>(done_ - 1) / reachable_ * 100 + 0.5);
    int share = std::clamp(100 - static_cast<int>(gone), 0, 100);
    char figure[8];
    std::snprintf(figure, sizeof figure, "%3d", share);
    p_.video.Print(2, 54, std::string("Vielä "_cp) + figure + " %", kLightGrey, kBlue);
  }

  void AddMessageLine(std::string text) {
    if (messageCount_ >= kMaxMessageEntries) return;
    if (text.empty() && !keypad_) text = " ";
    ++messageCount_;
    message_[messageCount_] = CutTo(std::move(text), messageCount_ == 1 ? kMaxTitle : kMaxMessageLine);
    if (messageCount_ == 1) message_[++messageCount_] = " ";
  }

  void ShowMessage() {
    if (keypad_) {
      if (messageCount_ == 0) message_[++messageCount_].clear();
      Dialog(p_, message_, messageCount_);
      messageCount_ = 0;
      return;
    }
    p_.video.CopyPage(0, 3);
    message_[++messageCount_].clear();
    message_[++messageCount_] = "► Paina Enter jatkaaksesi"_cp;
    PromptBar(p_, "");
    OpenWindow(p_, message_, {.lines = messageCount_, .col = 3, .row = 2, .style = 4});
    std::string key;
    GetKey(p_, key);
    CloseWindows(p_);
    messageCount_ = 0;
  }


  // Row 1 from column 2: blanks over `clear` cells, then the text.
  void ShowTitle(const std::string& text, int clear) {
    const Settings& s = p_.settings;
    if (clear > 0) p_.video.Print(1, 2, std::string(clear, ' '), s.Mapped(kWhite), s.Mapped(kBlue));
    p_.video.Print(1, 2, CutTo(text, kCols - 1), s.Mapped(kWhite), s.Mapped(kBlue));
  }

  Program& p_;
  std::string& f_;
  LessonStart start_;
  bool keypad_;
  std::vector<std::string> lines_;
  int reachable_ = 0;  // the text lines of a whole run, the share's base
  int done_ = 0;       // the text lines reached in this run
  WindowTexts message_{};
  int messageCount_ = 0;
};

}  // namespace

void Tulkki(Program& p, std::string& f, LessonStart start) { LessonRunner(p, f, start, Keyboard::kMain).Run(); }

void NumTulkki(Program& p, std::string& f, LessonStart start) {
  LessonRunner(p, f, start, Keyboard::kKeypad).Run();
}

}  // namespace tiklari
