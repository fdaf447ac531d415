/*
 * Builds a numbered level menu in the program's shared window texts, lets the player pick, closes
 * the window and turns the choice into a number. The texts must be filled first, since the
 * selection reads both them and the line count from there.
 */
#include "games/screens/level_menu.h"

#include "text/colour.h"
#include "text/number_text.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr int kFirstItemSlot = 3;
constexpr int kNormalLevel = 5;
constexpr int kEmptiedHelp = 15;

// The marks are tested one by one, so a menu of five levels has "normaali" and "vaikea" on its
// last item.
std::string LevelItem(int level, int levels) {
  std::string item = std::to_string(level) + "  Taso " + std::to_string(level);
  if (level == 1) item += "  helppo";
  if (level == kNormalLevel) item += "  normaali";
  if (level == levels) item += "  vaikea";
  return item;
}

void FillLevelMenu(WindowState& win, const LevelMenu& menu) {
  ClearTexts(win.winText);
  win.winText[1] = menu.title;
  int slot = kFirstItemSlot;
  for (int level = 1; level <= menu.levels; ++level) win.winText[slot++] = LevelItem(level, menu.levels);
  // Stepping first leaves an empty row: nine levels fill slots 3 to 11, and the last line goes to
  // 13.
  win.winText[++slot] = menu.lastLine;
  win.winLines = slot;
  for (int k = 1; k <= kEmptiedHelp; ++k) win.winHelp[k].clear();
}

}  // namespace

int ChooseLevel(Program& p, const LevelMenu& menu) {
  FillLevelMenu(p.win, menu);
  PromptBar(p, menu.prompt);
  std::string choice = SelectWin(p, p.win.winText, {.lines = p.win.winLines});
  CloseWindows(p);
  return choice == "esc" ? 0 : static_cast<int>(ReadNumber(choice));
}

}  // namespace tiklari
