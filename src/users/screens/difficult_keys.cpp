/*
 * Alternates between a window of figures ranked from the current key index and a drill of the
 * hardest keys, which is reached through a hook in p.lessons, until the choice is something other
 * than "1".
 */
#include "users/screens/difficult_keys.h"

#include <string>

#include "help/core/help_topics.h"
#include "platform/cp437_literal.h"
#include "state/help_offered.h"
#include "text/colour.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"
#include "users/core/difficult_key_table.h"

namespace tiklari {

namespace {

constexpr size_t kDrilledKeys = 6;
constexpr int kSavedPage = 2;

std::string ChooseFromFigures(Program& p, const KeyRanking& ranking) {
  WindowTexts& text = p.win.winText;
  FillDifficultKeyTexts(text, ranking, !p.user.name.empty());
  PromptBar(p, "Yllä ovat sinulle kaikkein vaikeimmiksi osoittautuneet näppäimet"_cp);
  // The window state is shared: the new-user question at login, for one, leaves its own help texts
  // in these two places.
  p.win.winHelp[1].clear();
  p.win.winHelp[2].clear();
  HelpOffered offered(p, help::kDifficultKeys);
  return SelectWin(p, text, {.lines = 18});
}

void NothingToDrill(Program& p) {
  // The window's title offers F1, and F1 shows the screen's help, not the
  // key that closes the window.
  HelpOffered offered(p, help::kDifficultKeys);
  // Page 0 is put aside here and copied back after the keypress, which removes the message window.
  p.video.CopyPage(0, kSavedPage);
  PromptBar(p, "");
  WindowTexts text{};
  text[1] = "Ei ole merkkejä,"_cp;
  text[2] = "joita kerrata.";
  text[4] = "► Paina Enter jatkaaksesi"_cp;
  OpenWindow(p, text, {.lines = 4, .col = 3, .row = 3, .style = 4});
  std::string key;
  GetKey(p, key);
  p.video.CopyPage(kSavedPage, 0);
}

}  // namespace

void DifficultKeys(Program& p) {
  for (;;) {
    // Ranked anew on every round, so that index changes made during a drill show in the next
    // figures.
    KeyRanking ranking = RankDifficultKeys(p.user.keyIndex);
    std::string choice = ChooseFromFigures(p, ranking);
    if (choice != "1") {
      CloseWindows(p);
      return;
    }
    if (ranking.keys.empty()) {
      NothingToDrill(p);
      continue;
    }
    // Set before the call, because the drill takes its keys from here; an empty hook just brings
    // the figures back.
    p.lessons.revisionKeys = HardestRankedKeys(ranking, kDrilledKeys);
    if (p.lessons.revisionDrill) p.lessons.revisionDrill();
  }
}

}  // namespace tiklari
