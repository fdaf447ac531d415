/*
 * Settles which characters a game is played with. Without a user name the full set is returned
 * before a window opens; otherwise the shared window state is filled from the game's menu texts,
 * the choice is read, the window is closed and the matching set is fetched.
 */
#include "games/screens/choose_characters.h"

#include "games/core/game_characters.h"
#include "platform/cp437_literal.h"
#include "text/colour.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

void FillCharacterMenu(WindowState& win, const CharacterMenu& menu) {
  // The texts belong to shared window state, so slots not set below, such as 2 and 6, could
  // otherwise keep text from an earlier window.
  ClearTexts(win.winText);
  win.winText[1] = "OHJAUSTAPA";
  win.winText[3] = kAllCharactersItem;
  win.winText[4] = "2  Opiskellut merkit    ";
  win.winText[5] = menu.hardestItem;
  win.winText[7] = menu.lastLine;
  // Must match the last slot filled above; ChooseCharacters hands it to SelectWin as the line
  // count.
  win.winLines = 7;
  win.winHelp[1] = menu.allHelp;
  win.winHelp[2] = "Pelaa ainoastaan merkeillä, jotka olet opiskellut tähän mennessä"_cp;
  win.winHelp[3] = menu.hardestHelp;
}

}  // namespace

std::optional<std::string> ChooseCharacters(Program& p, const CharacterMenu& menu) {
  if (p.user.name.empty()) return AllGameCharacters(p);
  FillCharacterMenu(p.win, menu);
  std::string choice = SelectWin(p, p.win.winText, {.lines = p.win.winLines});
  CloseWindows(p);
  if (choice == "1") return AllGameCharacters(p);
  if (choice == "2") return StudiedGameCharacters(p);
  if (choice == "3") return HardestGameCharacters(p);
  // Reached on Esc, as on every answer other than the three items.
  return std::nullopt;
}

}  // namespace tiklari
