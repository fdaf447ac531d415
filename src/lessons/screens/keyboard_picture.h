// What the lesson screens do when a file they are to show is missing: the
// keyboard picture of the drill, or a file an exercise names.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

// Says on row 25 that the picture file is not there (after the warning
// tone) and waits for a key.
void ReportMissingPicture(Program& p, const std::string& picture);

// The same for any message: red on the prompt bar, cut to the screen's
// width, after the warning tone; waits for a key.
void ReportMissingOnPromptBar(Program& p, const std::string& message);

}  // namespace tiklari
