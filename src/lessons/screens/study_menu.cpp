/*
 * Runs a menu loop: the item and help texts go into the shared p.win buffers, SelectWin returns
 * the choice as a string, and after each activity the menu is built anew, so item 1 follows the
 * progress made. Choices 2 and 4 save the key statistics on return; anything but "1" to "4" leaves
 * the loop.
 */
#include "lessons/screens/study_menu.h"

#include <string>

#include "lessons/core/study_log.h"
#include "lessons/screens/exercise_selection.h"
#include "lessons/screens/guided_study.h"
#include "lessons/screens/key_revision.h"
#include "platform/cp437_literal.h"
#include "text/colour.h"
#include "text/trim_and_pad.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"
#include "users/core/user_register.h"
#include "users/screens/difficult_keys.h"

namespace tiklari {

namespace {


// Exercise 0 means not begun; GuidedStudy makes the same test, so label and action must change
// together.
std::string GuidedStudyItem(Program& p) {
  if (CurrentExercise(p) == 0) return "1  Ohjattu opiskelu (alkaa)";
  std::string code = ExerciseCode(p.lessons, CurrentExercise(p));
  return "1  Ohjattu opiskelu (harjoitus " + std::string(WithoutTrailingBlanks(code)) + ")";
}

std::string ChooseFromStudyMenu(Program& p) {
  p.At("In OpiskeluRuutu");
  WindowTexts& text = p.win.winText;
  // The buffer outlives this call: slots not set below, such as 2 and 8, would keep an earlier
  // window's text.
  for (auto& slot : text) slot.clear();
  text[1] = "OPISKELU";
  text[3] = GuidedStudyItem(p);
  text[4] = "2  Suorita valitut harjoitukset";
  text[5] = "3    Katso ja kertaa vaikeita näppäimiä"_cp;
  text[6] = "4    Kertaa itse valitsemiasi näppäimiä"_cp;
  text[7] = "5  Palaa takaisin päävalikkoon"_cp;
  text[9] = "► Valitse käyttämällä ↑ ↓ näppäimiä,"_cp;
  text[10] = "  ja paina Enter";
  HelpTexts& help = p.win.winHelp;
  help[1] = "Opiskelutila, jossa Tiklari ohjaa sinut harjoitusten läpi järjestyksessä"_cp;
  help[2] = "Valitse vapaasti harjoitukset, joita opiskella";
  help[3] = "Katso ja kertaa näppäimiä, jotka on analysoitu sinulle vaikeiksi"_cp;
  help[4] = "Ohjelma rakentaa erityisharjoituksia itse valitsemistasi näppäimistä"_cp;
  // Item 5 has no help, so an older text must not stay here.
  help[5].clear();
  return SelectWin(p, text, {.lines = 10});
}

void GuidedStudy(Program& p) {
  if (CurrentExercise(p) != 0) {
    Kurssi1(p);
    return;
  }
  // Reached only with exercise 0. The start is stored after the lesson returns, so an error thrown
  // inside it leaves the start unstored.
  IntroductionLesson(p);
  StoreGuidedStudyStart(p, IntroductionFrom::kStudyMenu);
}

}  // namespace

void StudyMenu(Program& p) {
  for (;;) {
    std::string choice = ChooseFromStudyMenu(p);
    if (choice == "1") {
      GuidedStudy(p);
    } else if (choice == "2") {
      CloseWindows(p);
      ExerciseSelection(p);
      SaveKeyStatistics(p);
    } else if (choice == "3") {
      CloseWindows(p);
      DifficultKeys(p);
    } else if (choice == "4") {
      CloseWindows(p);
      KeyRevision(p);
      SaveKeyStatistics(p);
    } else {
      CloseWindows(p);
      return;
    }
  }
}

}  // namespace tiklari
