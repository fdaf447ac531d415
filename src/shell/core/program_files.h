// The files the program reads, for the files it writes on a student's
// word: a typing report given a name must never overwrite one of them.
//
// They are named by kind, as DOS wildcard patterns, so that a file not made
// yet (the register before the first student, a high-score list before the
// first game) is covered too: in the data directory every register, index,
// catalogue and high-score list (*.ORV), lesson, exercise, word list and
// maze level (*.DAT), key layout (*.KEY), screen image (*.BSV), help file
// (*.HLP), vocabulary (*.VCB), text (*.EXM), configuration (*.CFG), the
// error log and the files that KEYFILE= and NAPPISKUVA= name; the texts of
// the text path; the register, the key index and the results history
// (tulokset.csv) of the log path; and the configuration file read at
// start-up, wherever it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"

namespace tiklari {

std::vector<std::string> ProgramFilePatterns(const Program& p);
// Whether writing to the file `dosName` would reach one of them (see
// ReachesMatch: the resolved files are compared, not the spellings).
bool IsProgramFile(const Program& p, std::string_view dosName);

}  // namespace tiklari
