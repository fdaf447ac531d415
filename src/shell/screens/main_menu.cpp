/*
 * Runs the menu that the activities hang from, as an endless loop of choosing and running.
 * MainMenuFromLogin may run one activity first and then enters MainMenu, where ChooseFromMainMenu
 * returns a choice as text and RunMainMenuChoice calls the matching screen. The screens here share
 * the single WindowState in Program, so each fills in its texts again before it shows them. The
 * way out through the quit screen is ProgramEnd, which throws ProgramExit past the loop.
 */
#include "shell/screens/main_menu.h"

#include <string>

#include "games/menu/games_menu.h"
#include "help/core/help_topics.h"
#include "lessons/core/study_log.h"
#include "lessons/screens/guided_study.h"
#include "lessons/screens/study_menu.h"
#include "platform/cp437_literal.h"
#include "shell/screens/program_end.h"
#include "state/help_offered.h"
#include "text/colour.h"
#include "typingtest/screens/text_selection.h"
#include "ui/core/warning_tone.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {


void FillMainMenu(WindowState& win) {
  ClearTexts(win.winText);
  win.winText[1] = "PÄÄVALIKKO "_cp;
  win.winText[2] = "► Valitse käyttämällä ↑ ↓ näppäimiä,"_cp;
  win.winText[3] = "  ja paina Enter";
  win.winText[5] = "1  Opiskele kymmensormijärjestelmää"_cp;
  win.winText[6] = "2  Pelaa opettavia pelejä"_cp;
  win.winText[7] = "3  Harjoittele tekstinkirjoitusta";
  win.winText[8] = "4    Lopeta ohjelma";
  win.winText[10] = " ";
  win.winLines = 10;
  // ClearTexts is given only winText, so the help lines are set on each pass; QuitScreen, for one,
  // leaves its own in winHelp[1] and winHelp[2].
  win.winHelp[1] = "Aloita opiskelu; suorita harjoituksia; katso ja kertaa vaikeita näppäimiä"_cp;
  win.winHelp[2] = "Pelejä, jotka kehittävät kirjoitusnopeuttasi sekä vaikeita näppäimiäsi"_cp;
  win.winHelp[3] = "Harjoittele todellista kirjoitusta; valitse teksti ja aika; tulosta raportti";
  win.winHelp[4].clear();
  win.winCol = win.winRow = 1;
}

// Shows the menu and answers the choice: "1"-"4" or "esc".
std::string ChooseFromMainMenu(Program& p) {
  p.At("Main screen");
  FillMainMenu(p.win);
  std::string choice;
  {
    // The block ends the life of `offered` as soon as a choice is made, before the chosen activity
    // starts.
    HelpOffered offered(p, help::kMainMenu);
    choice = SelectWin(p, p.win.winText, {.lines = p.win.winLines});
  }
  p.At("Bios error, CapsOff");
  if (p.settings.ibmBios) CapsLockOff(p);
  return choice;
}

// Every activity of the main menu starts here and comes back when it ends.
void RunMainMenuChoice(Program& p, const std::string& choice) {
  if (choice == "1") {
    // The study menu is narrower than the main menu: without this the main
    // menu's title tab would show beside the study menu's.
    CloseWindows(p);
    StudyMenu(p);
    return;
  }
  if (choice == "2") {
    // The setting is looked at only on choosing, so entry 2 stays in the menu with the games off.
    if (p.settings.games) {
      GamesMenu(p);
    } else {
      GamesOffNotice(p);
    }
    return;
  }
  if (choice == "3") {
    TypingTestStep(p);
    return;
  }
  // Reached by "4" and by "esc"; returning from it means the user stays, and the loop shows the
  // menu again.
  QuitScreen(p);
}

}  // namespace

void MainMenuFromLogin(Program& p) {
  if (p.settings.testAtOnce || !p.startup.examOption.empty() || !p.startup.timeOption.empty()) {
    // The introduction is skipped on this path, even for a student whose current exercise is 0.
    TypingTestStep(p);
  } else if (!p.user.name.empty() && CurrentExercise(p) == 0) {
    IntroductionLesson(p);
    StoreGuidedStudyStart(p, IntroductionFrom::kMainMenu);
  }
  MainMenu(p);
}

void MainMenu(Program& p) {
  for (;;) RunMainMenuChoice(p, ChooseFromMainMenu(p));
}

void GamesOffNotice(Program& p) {
  WarningTone(p);
  CloseWindows(p);
  WindowState& win = p.win;
  ClearTexts(win.winText);
  win.winText[1] = "PELIT";
  win.winText[2] = " ";
  win.winText[3] = "Eivät ole käytössä"_cp;
  win.winText[4] = "";
  win.winText[5] = "► Paina Enter jatkaaksesi "_cp;
  PromptBar(p, "");
  OpenCentredWindow(p, 5, kWhite, kBlue, 3);

  {
    HelpOffered offered(p, help::kGamesOff);
    std::string key;
    do GetKey(p, key);
    while (key != "enter");
  }
  CloseWindows(p);
}

void QuitScreen(Program& p) {
  p.At("LopetusRuutu #1");
  CloseWindows(p);
  WindowState& win = p.win;
  ClearTexts(win.winText);
  win.winText[1] = "LOPETUS";
  win.winText[2] = "Haluatko varmasti lopettaa?";
  win.winText[4] = "1  KYLLÄ, nähdään taas!"_cp;
  win.winText[5] = "2  EI, palaan takaisin päävalikkoon"_cp;
  win.winLines = 5;
  win.winHelp[1] = " ";
  win.winHelp[2].clear();
  win.winCol = win.winRow = 1;

  PromptBar(p, "");
  std::string choice = SelectWin(p, win.winText, {.lines = win.winLines});
  CloseWindows(p);
  // With "2" or "esc" the function simply returns; ProgramEnd never does.
  if (choice == "1") ProgramEnd(p);
}

}  // namespace tiklari
