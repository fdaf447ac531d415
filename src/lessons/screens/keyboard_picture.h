// What the lesson screens do when the keyboard picture they are to draw the
// drill on is missing.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

// Says on row 25 that the picture file is not there (after the warning
// tone) and waits for a key.
void ReportMissingPicture(Program& p, const std::string& picture);

}  // namespace tiklari
