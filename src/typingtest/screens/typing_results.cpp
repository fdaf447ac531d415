/*
 * Shows the end of a typing run and decides where control goes next. Each round of the loop in
 * TypingResults rebuilds the box from the figures, because the print windows reuse the same
 * WinText slots; the copy in WinText2 is what the report reads. Exercises and broken-off tests
 * wait for a key and return, while a completed test gets a menu that comes back after each
 * printing. Leaving that menu returns to the caller or ends the program by an exception.
 */
#include "typingtest/screens/typing_results.h"

#include "help/core/help_topics.h"
#include "platform/cp437_literal.h"
#include "platform/program_exit.h"
#include "state/help_offered.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"
#include "typingtest/core/typing_figures.h"
#include "typingtest/screens/typing_report.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr size_t kInner = 34;
constexpr int kStyle = 1;

std::string Framed(const std::string& inner) { return "│"_cp + PaddedOrCut(inner, kInner) + "│"_cp; }

std::string Rule(std::string_view left, std::string_view right) {
  std::string line(left);
  for (size_t i = 0; i < kInner; ++i) line += "─"_cp;
  return line + std::string(right);
}

// Framed cuts whatever passes kInner, so without the shorter form a long line would lose the
// closing bracket of its grade.
std::string EfficiencyLine(const TypingFigures& f) {
  std::string grade = "(" + Grade(static_cast<int>(ReadNumber(f.efficiency))) + ")";
  std::string line = " Tehokkuutesi " + f.efficiency + " %  " + grade;
  if (line.size() > kInner) line = " Tehokkuutesi " + f.efficiency + " % " + grade;
  return line;
}

// Clears the slots first, so that no line of an earlier window shows through. The box goes to
// WinText 2-10 under the title and, one slot lower, to WinText2 1-9.
void FillWindowTexts(Program& p, const TypingFigures& f) {
  WindowTexts& text = p.win.winText;
  text = {};
  text[1] = "KIRJOITUSTULOS";
  ResultBoxLines box = ResultBox(f);
  for (size_t i = 0; i < box.size(); ++i) {
    text[2 + i] = box[i];
    p.win.winText2[1 + i] = box[i];
  }
}

// The window of a run that offers no report: shown until Enter or Esc.
void ShowAndWait(Program& p, int lines) {
  {
    HelpOffered offered(p);
    OpenCentredWindow(p, lines, kWhite, kBlue, kStyle);
    for (std::string key; key != "enter" && key != "esc";) key = KeyName(p);
  }
  CloseWindows(p);
}

// Adds the menu below the box that FillWindowTexts left in WinText. The caller gives a meaning
// only to "2"; any other answer leaves the results.
std::string ResultsMenu(Program& p, const TypingFigures& f) {
  WindowTexts& text = p.win.winText;
  text[11] = " ";
  text[12] = "Olet suorittanut " + std::to_string(f.minutes) + " minuutin";
  text[13] = "kirjoitustestin!";
  text[14] = "";
  text[15] = "1  Palaa takaisin päävalikkoon"_cp;
  text[16] = "2  Tulosta kirjoitusraportti ";
  text[17] = "";
  p.win.winHelp[1].clear();
  p.win.winHelp[2].clear();
  p.win.winLines = 16;
  std::string answer;
  {
    HelpOffered offered(p);
    answer = SelectWin(p, text, {.lines = p.win.winLines});
  }
  CloseWindows(p);
  return answer;
}

[[noreturn]] void EndAfterTest(Program& p) {
  p.machine.ConsoleClear(kLightGrey, kBlack);
  // Throwing lets the destructors of the callers run on the way out.
  throw ProgramExit{0};
}

}  // namespace

ResultBoxLines ResultBox(const TypingFigures& f) {
  return {
      Rule("┌"_cp, "┐"_cp),
      Framed(EfficiencyLine(f)),
      Rule("├"_cp, "┤"_cp),
      Framed(" Lyöntejä yht......"_cp + f.typed),
      Framed(""),
      Framed(" Kirjoitusnopeus..." + f.speed + " mrk / min"),
      Framed(""),
      Framed(" Virheprosentti...." + f.errorPercent + " %"),
      Rule("└"_cp, "┘"_cp),
  };
}

void TypingResults(Program& p, const TypingFigures& f) {
  for (;;) {
    CloseWindows(p);
    FillWindowTexts(p, f);
    p.keys.helpTopic = help::kTypingResults;
    PromptBar(p, "");
    if (f.exercise) {
      p.win.winText[12] = "► Paina Enter jatkaaksesi"_cp;
      ShowAndWait(p, 12);
      return;
    }
    if (f.brokenOff) {
      p.win.winText[11] = " ";
      p.win.winText[12] = "Kirjoitus keskeytetty, tulostettu";
      p.win.winText[13] = "raportti ei ole saatavissa!";
      p.win.winText[15] = "► Paina Enter jatkaaksesi"_cp;
      ShowAndWait(p, 15);
      return;
    }
    if (ResultsMenu(p, f) != "2") {
      bool startedAtOnce = p.settings.testAtOnce || p.startup.commandLineStart;
      if (startedAtOnce && p.settings.endAfterTest) EndAfterTest(p);
      return;
    }
    PrintTypingReport(p, f.minutes);
  }
}

}  // namespace tiklari
