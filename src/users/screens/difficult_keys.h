// The difficult-key screen "VAIKEAT NÄPPÄIMET" (study-menu item 3): the
// student's ten hardest keys with grades and bars, the average index and
// the share of misses, and a drill of the six hardest. The figures are
// shown again after each drill, until the student goes back to the study
// menu.
//
// The drill belongs to the key revision, above this screen; it runs through
// LessonState::revisionDrill on the keys this screen puts in RevisionKeys,
// which keep being drawn brighter in later drills.
#pragma once

#include "state/program.h"

namespace tiklari {

void DifficultKeys(Program& p);

}  // namespace tiklari
