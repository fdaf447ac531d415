// The program's spine: the start-up sequence, the title stage and the hand
// over to the login and the main menu, run as numbered steps.
//
// Every step sets its number into ErrorState::step before it starts; a
// failure ends the step and reaches the error window, whose answer decides
// what follows: continue with the next step, restart at the title stage (and
// then straight to the main menu, without a new login) or end. The main menu
// is the last step; continuing after a failure in an activity goes back to
// it. The login step only logs in: the main menu step begins with the
// detours of MainMenuFromLogin when the login led there, so the menu and
// everything started from it are logged at one number however reached.
// With EROFF on the command line the first failure ends the program with a
// one-line message.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

// Steps of the start-up, numbered as the log reports them.
enum StartupStep : int {
  kStepErrorHandler = 1,
  kStepArrays = 2,
  kStepCheckDisplay = 3,
  kStepWindowColours = 4,
  kStepCommandLine = 5,
  kStepHelpTrap = 6,
  kStepConfiguration = 7,
  kStepWindowsNotice = 8,
  kStepVersionScreen = 9,
  kStepConfigurationVersion = 10,
  kStepDataDirectory = 11,
  kStepCapsLock = 12,
  kStepFirstStart = 13,
  kStepTitleMode = 14,  // the title stage: a restart comes back here
  kStepPalette = 15,
  kStepTitleScreen = 16,
  kStepFlushKeys = 17,
  kStepCourseList = 18,
  kStepKeyFile = 19,
  kStepNumberKeyExists = 20,
  kStepNetworkMode = 21,
  kStepPressEnter = 22,
  kStepTitleWait = 23,
  kStepBaseScreen = 24,
  kStepLogin = 25,
  kStepMainMenu = 26,
};

// Runs the program from the command line (the arguments joined with blanks)
// to its end. Returns only through ProgramExit.
void RunStartup(Program& p, const std::string& commandLine);

}  // namespace tiklari
