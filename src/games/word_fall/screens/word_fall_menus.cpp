/*
 * Shows the level menu and the vocabulary menu, both built in the program's shared window texts
 * and run through Choose. StartMenu clears those texts, the caller fills in its items and prompt
 * bar, and Choose closes the window before the answer is used. The vocabulary menu repeats until
 * it has at least one word to return or the player presses Esc.
 */
#include "games/word_fall/screens/word_fall_menus.h"

#include "games/word_fall/core/vocabulary.h"
#include "platform/cp437_literal.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"
#include "ui/screens/dialog.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr size_t kBackLineWidth = 30;
constexpr size_t kShownNameLength = 30;  // a longer file name would widen the menu off the screen

// Slot n is the last one shown. The help texts are cleared first, so that none set for another
// window remain with this menu.
std::string Choose(Program& p, int n) {
  for (auto& help : p.win.winHelp) help.clear();
  p.win.winLines = n;
  std::string choice = SelectWin(p, p.win.winText, {.lines = n});
  CloseWindows(p);
  return choice;
}

// Slot 1 the title and slot 2 empty; the caller adds the items.
void StartMenu(Program& p, const std::string& title) {
  ClearTexts(p.win.winText);
  p.win.winText[1] = title;
}

void NoWordsNotice(Program& p, const std::string& vocabulary) {
  ClearTexts(p.win.winText);
  p.win.winText[1] = "SANASTO";
  p.win.winText[2] = "";
  p.win.winText[3] = "Sanastossa " + vocabulary + " ei ole yhtään sanaa,"_cp;
  p.win.winText[4] = "jota voisi pelata. Valitse toinen sanasto.";
  int n = 4;
  Dialog(p, p.win.winText, n);
}

}  // namespace

int ChooseWordFallLevel(Program& p) {
  StartMenu(p, "Taso");
  for (int level = 1; level <= 9; ++level) {
    std::string item = std::to_string(level) + "  Taso " + std::to_string(level);
    if (level == 1) item += "   helppo";
    if (level == 5) item += "   normaali";
    if (level == 9) item += "   vaikea";
    // Level 1 goes to slot 3 and level 9 to slot 11; slot 12 stays empty above the Esc line.
    p.win.winText[2 + level] = item;
  }
  p.win.winText[13] = "► Esc - Peruuta"_cp;
  PromptBar(p, "Valitse vaikeustaso Ruvurozo-pelille");
  std::string choice = Choose(p, 13);
  return choice == "esc" ? 0 : static_cast<int>(ReadNumber(choice));
}

std::optional<std::vector<std::string>> ChooseWordFallWords(Program& p) {
  for (;;) {
    // The directory is searched again on each round, so the menu follows files that came or went
    // during a notice.
    const std::vector<std::string> files = VocabularyFiles();
    StartMenu(p, "SANASTO");
    p.win.winText[3] = "1  Vaikeat näppäimet"_cp;
    int slot = 4;
    // Item 1 is the difficult keys, so the first file is item 2. Only the name shown is cut; the
    // file is opened by its full name.
    for (size_t i = 0; i < files.size(); ++i) p.win.winText[slot++] = std::to_string(i + 2) + "  " + VocabularyName(files[i]).substr(0, kShownNameLength);
    p.win.winText[++slot] = PaddedOrCut("► Esc - Takaisin"_cp, kBackLineWidth);
    PromptBar(p, "Valitse sanasto Ruvurozo-pelille");
    const std::string choice = Choose(p, slot);
    // No value means Esc, which the caller must tell apart from a table of words.
    if (choice == "esc") return std::nullopt;

    std::vector<std::string> words;
    std::string name;
    if (choice == "1") {
      PromptBar(p, "Rakennetaan sanastoa vaikeille näppäimille, odota..."_cp);
      words = DifficultKeyVocabulary(p);
      name = "Vaikeat näppäimet"_cp;
    } else {
      // Undoes the numbering above: choice "3" is files[1]. The list must be the one the menu was
      // built from.
      const std::string& file = files.at(static_cast<size_t>(ReadNumber(choice) - 2));
      words = ReadVocabulary(p, file);
      name = VocabularyName(file);
    }
    if (!words.empty()) return words;
    NoWordsNotice(p, name);
  }
}

}  // namespace tiklari
