#include "games/reaction/screens/reaction_game.h"

#include <cmath>
#include <optional>
#include <string>

#include "errors/core/on_the_way_out.h"
#include "games/core/game_characters.h"
#include "games/reaction/core/reaction_times.h"
#include "games/reaction/screens/reaction_play.h"
#include "games/reaction/screens/reaction_results.h"
#include "games/screens/choose_characters.h"
#include "platform/cp437_literal.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"
#include "users/core/results_history.h"
#include "users/core/user_register.h"

namespace tiklari {

namespace {

constexpr int kMenuLines = 8;

// A centred menu of style 1 with a title in white on blue: its choice.
std::string Choose(Program& p, WindowTexts& text) {
  return SelectWin(p, text, {.lines = kMenuLines});
}

// The student's choice of characters; the ABC game as rules with abc set;
// nothing on Esc.
std::optional<ReactionRules> ChooseReactionCharacters(Program& p) {
  p.At("ReaktioPeli");
  WindowTexts text;
  text[1] = "OHJAUSTAPA";
  text[3] = kAllCharactersItem;
  text[4] = "2  Opiskellut merkit       ";
  text[5] = "3  Vaikeat merkit           ";
  text[6] = "4  ABC-peli ";
  text[8] = "► Esc - Peruuta"_cp;
  p.win.winHelp[1] = "Pelaa kaikilla merkeillä (a-ö)"_cp;
  p.win.winHelp[2] = "Pelaa ainoastaan merkeillä, jotka olet opiskellut tähän mennessä"_cp;
  p.win.winHelp[3] = "Pelaa merkeillä, jotka ovat juuri sinulle vaikeita"_cp;
  p.win.winHelp[4] = "Kirjoita kaikki aakkoset a:sta ö:hön mahdollisimman nopeasti"_cp;
  const std::string choice = Choose(p, text);
  CloseWindows(p);
  if (choice == "1") return ReactionRules{AllGameCharacters(p)};
  if (choice == "2") return ReactionRules{ReactionStudiedCharacters(p)};
  if (choice == "3") return ReactionRules{ReactionHardestCharacters(p)};
  if (choice == "4") return ReactionRules{ReactionAlphabet(p), true};
  return std::nullopt;
}

// The reaction game's play time in seconds; 0 on Esc.
int ChooseDuration(Program& p) {
  WindowTexts text;
  text[1] = "AIKA";
  text[3] = "1  15 sekuntia";
  text[4] = "2  30 sekuntia";
  text[5] = "3  45 sekuntia";
  text[6] = "4   1 minuutti";
  text[8] = "► Esc - Peruuta    "_cp;
  PromptBar(p, "Valitse pelin kesto reaktiopelille");
  for (int slot = 1; slot <= 10; ++slot) p.win.winHelp[slot].clear();
  const std::string choice = Choose(p, text);
  CloseWindows(p);
  return choice == "esc" ? 0 : static_cast<int>(ReadNumber(choice)) * 15;
}

// A finished play in the results history: the characters hit, and for the
// reaction game the hits a minute.
void RecordPlay(Program& p, const ReactionRules& rules, const PlayOutcome& outcome) {
  if (outcome.brokenOff) return;
  ResultLine line;
  line.kind = "peli";
  line.name = rules.abc ? "ABC-peli" : "Reaktio";
  line.characters = outcome.hits;
  line.seconds = rules.abc ? std::lround(outcome.seconds) : rules.durationSeconds;
  if (!rules.abc) line.speed = std::lround(outcome.hits * 60.0 / rules.durationSeconds);
  AppendResult(p, line);
}

void StoreRecord(Program& p) { LokiUpdate(p, "piste2", DecimalNumberText(p.user.profile.piste2, kSingleDigits)); }

// Plays until the player leaves the results menu; then stores the record
// and shows the analysis of every hit. The record is the lowest average of
// the reaction game's finished plays, and only that: neither an ABC time
// nor a broken-off play ever takes its place. A program that ends before
// the player leaves stores the record on its way out (a play it cuts short
// is broken off, as Esc would have it, and has no results row).
void ReactionGame(Program& p, ReactionRules rules) {
  p.At("Reaktio #2");
  ReactionTimes times;
  if (!rules.abc) {
    rules.durationSeconds = ChooseDuration(p);
    if (rules.durationSeconds == 0) return;
  }
  float best = 0;
  KeepingOnExit(
      [&] {
        for (;;) {
          PlayOutcome outcome = PlayReaction(p, rules, times);
          RecordPlay(p, rules, outcome);
          if (ShowPlayResults(p, rules, outcome, best) != "1") break;
        }
      },
      [&p] { SaveOnTheWayOut(p, [&p] { StoreRecord(p); }); });
  StoreRecord(p);
  ShowReactionAnalysis(p, times);
}

}  // namespace

void ReactionGameFlow(Program& p) {
  CloseWindows(p);
  std::optional<ReactionRules> rules =
      p.user.name.empty() ? ReactionRules{ReactionAlphabet(p)} : ChooseReactionCharacters(p);
  if (!rules) return;
  ReactionGame(p, *rules);
  DrawBaseScreen(p, p.win.shadowColour);
}

}  // namespace tiklari
