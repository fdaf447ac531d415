// The main menu, the hub every activity returns to, and the quit screen.
//
// MainMenu shows the menu, runs the chosen activity and shows the menu
// again; it returns only by the end of the program (the quit screen's
// "1", the quick exit "!" of the menu, or a failure on its way to the error
// window). MainMenuFromLogin is the entry after the login and after a
// restart: it applies the detours that come before the first menu, the
// typing test at once (KOE_HETI=T, /EXM:, /TIME:) or else, for a student who
// has not started the guided study, the introduction lesson.
#pragma once

#include "state/program.h"

namespace tiklari {

[[noreturn]] void MainMenuFromLogin(Program& p);
[[noreturn]] void MainMenu(Program& p);

// The quit confirmation: "1" ends the program, "2" or Esc returns (with the
// windows closed) to the caller, the main menu.
void QuitScreen(Program& p);

// The notice shown for the games while PELIT=F; closed only by Enter.
void GamesOffNotice(Program& p);

}  // namespace tiklari
