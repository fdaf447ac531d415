// The warning tone: 745 Hz for 4 clock ticks, sounded only when the sound
// setting (PC-PIIP=T) is on. The program gives it wherever the student must
// look up: a wrong key in a drill, a missing file, a diskette to insert.
#pragma once

#include "state/program.h"

namespace tiklari {

void WarningTone(Program& p);

}  // namespace tiklari
