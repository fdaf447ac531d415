// The study menu "OPISKELU", reached from the main menu: the guided study
// (the introduction lesson first, for a student who has not started), the
// free choice of exercises, and the two key revisions.
#pragma once

#include "state/program.h"

namespace tiklari {

// Shows the menu and runs the chosen activity until item 5 or Esc; the
// windows are closed on the way back.
void StudyMenu(Program& p);

}  // namespace tiklari
