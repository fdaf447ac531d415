#include "games/screens/high_score_screen.h"

#include <string>

#include "errors/screens/error_handler.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/line_editor.h"
#include "ui/screens/windows.h"
#include "users/core/results_history.h"

namespace tiklari {

namespace {

// A finished game in the results history, under the game's own name.
void RecordGame(Program& p, HighScoreGame game, long score, long level) {
  static constexpr const char* kNames[] = {"Numeroputous", "Kuplat", "Mr Ravera", "Ruvurozo"};
  ResultLine line;
  line.kind = "peli";
  line.name = kNames[static_cast<int>(game)];
  line.score = score < 0 ? 0 : score;
  line.level = level < 0 ? 0 : level;
  AppendResult(p, line);
}

// The window slot of entry 1 (slot k is on the window's row k), and the
// column of the names inside the window.
constexpr int kFirstEntrySlot = 5;
constexpr int kNameColumn = 4;

struct ListTexts {
  std::string title;
  std::string entered;    // the prompt bar when the player made the list
  std::string otherwise;  // and when not
};

const ListTexts& TextsOf(HighScoreGame game) {
  static const ListTexts texts[] = {
      {"Numeroputous - 10 parasta pelaajaa",
       "Tässä on lista Numeroputouksen parhaista pelaajista (joista olet yksi!)"_cp,
       "Tässä on lista Numeroputouksen parhaista pelaajista"_cp},
      {"Kuplat - 10 parasta pelaajaa", "Tässä ovat Kuplat-pelin parhaat pelaajat sinä mukaan lukien"_cp,
       "Tässä ovat Kuplat-pelin parhaat pelaajat"_cp},
      {"MR RAVERA - 10 parasta pelaajaa ", "Tässä ovat Ravera-pelin parhaat pelaajat (sinä mukaan luettuna!)"_cp,
       "Tässä ovat Ravera-pelin parhaat pelaajat"_cp},
      {"RUVUROZO - 10 parasta pelaajaa", "Tässä ovat Ruvurozon parhaat pelaajat (esim. SINÄ!)"_cp,
       "Tässä ovat Ruvurozon parhaat pelaajat"_cp},
  };
  return texts[static_cast<size_t>(game)];
}

// The list window: the table in its box, then how to go on.
void OpenList(Program& p, HighScoreGame game, const HighScoreTable& table, bool nameWanted) {
  WindowTexts& text = p.win.winText;
  ClearTexts(text);
  text[1] = TextsOf(game).title;
  text[2] = "┌────────────────────────────────────────────┐"_cp;
  text[3] = "│ Nimi            Pisteet  Taso   Pvm        │"_cp;
  text[4] = "├────────────────────────────────────────────┤"_cp;
  int slot = kFirstEntrySlot;
  for (const HighScoreEntry& e : table)
    text[slot++] = "│ "_cp + e.name + "   " + e.score + "   " + e.level + "   " + e.date + " │"_cp;
  text[slot++] = "└────────────────────────────────────────────┘"_cp;
  text[slot++] = "";
  if (nameWanted) {
    text[slot++] = "► Kirjoita nimesi listalle,"_cp;
    text[slot] = "  ja paina Enter";
  } else {
    text[slot] = "► Paina Enter jatkaaksesi"_cp;
  }
  OpenCentredWindow(p, slot, kWhite, kBlue, 1);
}

// The student's first name with the blank after it, as the name field
// offers it; empty when nobody is logged in.
std::string SuggestedName(const Program& p) {
  const std::string& name = p.user.name;
  size_t blank = name.find(' ');
  std::string first = blank == std::string::npos ? name : name.substr(0, blank + 1);
  return first.substr(0, kHighScoreNameLength);
}

// A name left empty or given up with Esc is nobody's.
std::string NameOrAnonymous(const std::string& name) {
  return name == kEscapedText || WithoutLeadingBlanks(name).empty() ? "Anonyymi" : name;
}

// The name typed into entry `place`'s row of the window.
std::string TypeName(Program& p, int place) {
  const int slot = kFirstEntrySlot + place - 1;
  p.video.SetCursor(p.win.winRow + slot, p.win.winCol + kNameColumn);
  std::string name = SuggestedName(p);
  GetString(p, name, kHighScoreNameLength);
  return NameOrAnonymous(name);
}

// The list shown, the name typed when the score made it, the list saved.
void ShowAndSave(Program& p, HighScoreGame game, const HighScoreTable& table, int place, const std::string& today) {
  ThrowAwayLateKeys(p);
  OpenList(p, game, table, place > 0);
  if (place > 0) {
    PromptBar(p, TextsOf(game).entered);
    HighScoreEntry entry = table[static_cast<size_t>(place - 1)];
    entry.name = TypeName(p, place);
    SaveHighScores(p, game, &entry, today);
  } else {
    PromptBar(p, TextsOf(game).otherwise);
    std::string key;
    GetKey(p, key);
    SaveHighScores(p, game, nullptr, today);
  }
}

// The score entered under the name the name field offers. A damaged list
// was set aside by the attempt: it is reported as the error window would,
// and the score goes into the default list that takes its place.
void EnterOnTheWayOut(Program& p, HighScoreGame game, const GameResult& result) {
  SaveOnTheWayOut(p, [&] {
    const std::string today = TodayDate();
    const HighScoreEntry entry{NameOrAnonymous(SuggestedName(p)), SignedNumberText(result.score),
                               SignedNumberText(result.level), today};
    try {
      SaveHighScores(p, game, &entry, today);
    } catch (const DosError& e) {
      AppendErrorReport(p, e.number());
      if (FileExists(HighScoreFile(p, game))) throw;
      SaveHighScores(p, game, &entry, today);
    }
  });
}

}  // namespace

void ShowHighScores(Program& p, HighScoreGame game, const GameResult& result) {
  const long score = result.score, level = result.level;
  if (result.played) RecordGame(p, game, score, level);
  const std::string today = TodayDate();
  HighScoreTable table = LoadHighScores(p, game, today);
  const int place = EnterScore(table, game, score, level, today);
  PadEntries(table);
  // A name half typed when the program ends is not the player's yet: the
  // entry takes the one offered.
  const auto enterOffered = [&] {
    if (place > 0) EnterOnTheWayOut(p, game, result);
  };
  KeepingOnExit([&] { ShowAndSave(p, game, table, place, today); }, enterOffered);
  CloseWindows(p);
}

void SaveScoreOnTheWayOut(Program& p, HighScoreGame game, const GameResult& result) {
  if (result.played) SaveOnTheWayOut(p, [&] { RecordGame(p, game, result.score, result.level); });
  EnterOnTheWayOut(p, game, result);
}

}  // namespace tiklari
