// The help viewer that F1 opens on every screen whose title bar offers
// " F1 - Apua ": the pages of the screen's help topic (Program::keys
// .helpTopic, one to three page keys separated by blanks) from kirvo.hlp,
// one after another in a window at the top left, and then the screen
// exactly as it was, cursor included.
//
// The key readers run it through the hook Program::keys.helpViewer while
// the F1 trap is on; InstallHelpViewer sets the hook at start-up.
#pragma once

#include "state/program.h"

namespace tiklari {

// Shows the pages of the current topic. A missing kirvo.hlp is error 202,
// a damaged one 203, with the location "kirvo.HLP onlinehelp".
void ShowHelp(Program& p);

void InstallHelpViewer(Program& p);

}  // namespace tiklari
