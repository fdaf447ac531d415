// The key revision: drills made up for a few keys, typed on the keyboard
// drill. KeyRevision (study-menu item 4) asks the student for up to six
// keys; the difficult-key screen drills the student's hardest keys through
// the hook LessonState::revisionDrill, which InstallRevisionDrill sets at
// start-up.
//
// The keys are taken two by two (an odd last one paired with the first):
// each pair gets group lines of the two keys with their partners, then each
// key of the pair word lines of its own (see revision_lines.h); 2 keys get
// 3 lines of each, 4 keys 2 group and 3 word lines, 6 keys 2 of each. Esc
// in any line ends the whole revision.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

// Study-menu item 4. The caller saves the key statistics afterwards.
void KeyRevision(Program& p);

// One line for `keys` (the characters RevisionCharacters keeps): a group
// line, or a word line for the first key, its words fetched from the word
// lists only when the keys or the kind differ from the call before. False
// when the student left the line with Esc, true otherwise (also when there
// was nothing to type).
bool RevisionExercise(Program& p, const std::string& keys, RevisionLines kind);

void InstallRevisionDrill(Program& p);

}  // namespace tiklari
