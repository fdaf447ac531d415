// The login: who is at the keyboard for this run.
//
// NimenSyotto runs once after the title screen. It takes the name from the
// command line (/NAME:) or from the entry window, drops the control
// characters (below 32, and 127) of a name from any source, normalises it
// with NameCase and looks it up in the user register in the log path; a
// command-line name of control characters only counts as none. A student
// found there gets the stored profile and key index; a new one is asked
// whether to be remembered and is then added. A run without a name (Esc, a
// blank name, a student diskette left out, a full register) goes on with the
// no-user profile, and nothing personal is read or written in it.
//
// The drive and register tests are made with failures caught: a drive or
// folder that does not answer only opens the diskette prompt. With EROFF
// both tests are skipped (a floppy log path shows the prompt once, and the
// register counts as reachable). A failure to open the register or the key
// index ends the step as usual.
#pragma once

#include "state/program.h"

namespace tiklari {

// Leaves the user name, profile and key index set for the rest of the run.
void NimenSyotto(Program& p);

}  // namespace tiklari
