/*
 * Fills and shows the windows after each play and at the end of the game. ShowPlayResults has one
 * of two fill functions update the caller's best value, and for the reaction game the profile's
 * record, before the texts are built, so the menu shows the new values. The fill functions return
 * the number of menu lines. The analysis only reads the collected times.
 */
#include "games/reaction/screens/reaction_results.h"

#include "games/reaction/core/reaction_analysis.h"
#include "games/reaction/core/reaction_scores.h"
#include "platform/cp437_literal.h"
#include "text/colour.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr int kAnalysisLines = 14;

std::string ResultText(float result, bool brokenOff) {
  return brokenOff ? std::string(kBrokenOffText) : ReactionSecondsText(result);
}

// The exact comparison works because kBrokenOff is stored in best unchanged, not calculated.
std::string BestText(float best) { return best == kBrokenOff ? std::string(kNoBestText) : ReactionSecondsText(best); }

// A record of 0 is none, as 999 is.
std::string RecordText(float record) { return ReactionSecondsText(record == 0 ? kBrokenOff : record); }

int FillReactionResults(Program& p, const PlayOutcome& outcome, int durationSeconds, float& best, WindowTexts& text) {
  float average = outcome.brokenOff ? kBrokenOff : ReactionAverage(durationSeconds, outcome.hits);
  // A broken-off first play puts 999 into an empty best, shown as " -"; the next finished play
  // below 999 replaces it.
  KeepIfLower(average, best);
  // brokenOff is tested first so that KeepIfLower is not called at all then; it would write 999
  // into a record of 0.
  bool newRecord = !outcome.brokenOff && KeepIfLower(average, p.user.profile.piste2);
  text[1] = "TIETOA";
  text[2] = "Keskimääräiset nopeutesi"_cp;
  text[3] = " ";
  text[4] = "Tämä kierros : "_cp + ResultText(average, outcome.brokenOff);
  text[5] = "Paras kierros: " + BestText(best);
  text[6] = "     Ennätys : "_cp + RecordText(p.user.profile.piste2) + (newRecord ? " Uusi!" : "");
  text[7].clear();
  text[8] = "1  Pelaa uusi peli";
  text[9] = "2  Pois";
  text[10].clear();
  return 9;
}

// Gets no Program, so an ABC time cannot reach the record piste2; only best is updated.
int FillAbcResults(const PlayOutcome& outcome, float& best, WindowTexts& text) {
  float seconds = outcome.brokenOff ? kBrokenOff : static_cast<float>(outcome.seconds);
  KeepIfLower(seconds, best);
  text[1] = "TIETOA";
  text[2] = "Kirjoitit aakkoset";
  text[3] = ResultText(seconds, outcome.brokenOff) + " sekunnissa";
  text[4] = " ";
  text[5] = "Paras aika on " + BestText(best);
  text[6].clear();
  text[7] = "1  Pelaa uudelleen";
  text[8] = "2  Pois";
  text[9].clear();
  return 8;
}

}  // namespace

std::string ShowPlayResults(Program& p, const ReactionRules& rules, const PlayOutcome& outcome, float& best) {
  ThrowAwayLateKeys(p);
  WindowTexts text;
  int n = rules.abc ? FillAbcResults(outcome, best, text)
                    : FillReactionResults(p, outcome, rules.durationSeconds, best, text);
  p.win.winHelp[1] = "Pelaa uudelleen parasta tulostasi vastaan!";
  p.win.winHelp[2].clear();
  std::string choice = SelectWin(p, text, {.lines = n, .col = 8, .row = 5, .style = 2});
  CloseWindows(p);
  return choice;
}

void ShowReactionAnalysis(Program& p, const ReactionTimes& times) {
  p.At("AnalyzeComp-b #1736.3");
  WindowTexts text;
  // Without hits the list is empty and the chart shows just its scale, with 1 at the top and 0.5
  // in the middle.
  FillReactionAnalysis(times.SlowestFirst(), text);
  PromptBar(p, "");
  OpenWindow(p, text, {.lines = kAnalysisLines, .style = 3});
  // The key starts empty, so at least one is read; keys other than Enter and Esc are ignored.
  for (std::string key; key != "enter" && key != "esc";) key = KeyName(p);
  CloseWindows(p);
}

}  // namespace tiklari
