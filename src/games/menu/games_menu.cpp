/*
 * Fills the shared window texts, lets the player pick an item and runs the matching game, again
 * and again until item 6 or Esc. The choice comes back as a string, and both the closing of
 * windows and how far the loop goes back hang on it. The texts are filled anew before each
 * showing, so a game may leave its own in them.
 */
#include "games/menu/games_menu.h"

#include <string>

#include "games/menu/game_flows.h"
#include "games/reaction/screens/reaction_game.h"
#include "games/word_fall/screens/word_fall_game.h"
#include "platform/cp437_literal.h"
#include "text/colour.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

// Item n stands in winText[n + 2] and its help in winHelp[n]: item 3 is at 5 and at 3. A change of
// order must also reach the strings GamesMenu compares.
void FillGamesMenu(WindowState& win) {
  ClearTexts(win.winText);
  win.winText[1] = "PELIT";
  win.winText[2] = "";
  win.winText[3] = "1  Reaktio";
  win.winText[4] = "2  Kuplat";
  win.winText[5] = "3    Numeroputous";
  win.winText[6] = "4    Mr Ravera";
  win.winText[7] = "5    Ruvurozo";
  win.winText[8] = "6  Palaa takaisin päävalikkoon"_cp;
  win.winText[9] = "";
  win.winText[10] = "► Valitse käyttämällä ↑ ↓ näppäimiä,"_cp;
  win.winText[11] = "  ja paina Enter";
  win.winLines = 11;
  win.winHelp[1] = "Testaa nopeuttasi kirjoittamalla piirtyviä merkkejä mahdollisimman nopeasti"_cp;
  win.winHelp[2] = "Puhkaise lentävät kuplat ennen kuin ne ehtivät pakoon"_cp;
  win.winHelp[3] = "Ohjaa putoavat numerot tynnyreihinsä näppäimistöllä"_cp;
  win.winHelp[4] = "Syö kaikki labyrintin kuplat ennen kuin örkit syövät sinut"_cp;
  win.winHelp[5] = "Kirjoita kasvavalla vauhdilla putoilevia sanoja";
  // ClearTexts was given only winText, so help left by another menu has to be emptied here.
  win.winHelp[6].clear();
}

std::string ChooseGame(Program& p) {
  FillGamesMenu(p.win);
  return SelectWin(p, p.win.winText, {.lines = p.win.winLines});
}

}  // namespace

void GamesMenu(Program& p) {
  // The reaction game and the bubbles come back to the top, where the
  // location is set again and the windows closed; the others only to the
  // menu itself.
  bool fromTop = true;
  for (;;) {
    if (fromTop) {
      p.At("In Tiklapelit");
      CloseWindows(p);
    }
    const std::string choice = ChooseGame(p);
    if (choice == "6" || choice == "esc") break;
    if (choice != "1") CloseWindows(p);
    fromTop = choice == "1" || choice == "2";
    if (choice == "1") ReactionGameFlow(p);
    if (choice == "2") BubblesFlow(p);
    if (choice == "3") NumberFallFlow(p);
    // After the maze the base screen is drawn again before the menu opens over it.
    if (choice == "4") {
      MazeFlow(p);
      DrawBaseScreen(p, p.win.shadowColour);
    }
    if (choice == "5") WordFallGame(p, p.settings.beeps);
  }
  CloseWindows(p);
}

}  // namespace tiklari
