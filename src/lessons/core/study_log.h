// The study log: where the student is in the guided study, where an
// interrupted exercise goes on, which keys the student has learned and
// whether every exercise is done.
//
// The values live in the student's profile, loaded at login, and each
// change is stored at once in the student's register record through
// LokiUpdate (which stores nothing in a run without a user, so such a run
// keeps its progress in memory only). The writes here are the only ones the
// lessons make, each in the order the record is meant to change.
#pragma once

#include <string>
#include <string_view>

#include "state/program.h"

namespace tiklari {

// The study values of the student, by their program names.
inline int& CurrentExercise(Program& p) { return p.user.profile.kurssilla; }  // 0: not started
inline int& StoredResumeLine(Program& p) { return p.user.profile.rivilla; }
inline std::string& LearnedKeys(Program& p) { return p.user.profile.kirjaimet; }  // newest first
inline bool& AllExercisesDone(Program& p) { return p.user.profile.tunniste; }
inline bool AllExercisesDone(const Program& p) { return p.user.profile.tunniste; }

// Puts each key of `keys` that `learned` lacks in front of it, left to
// right, so the newest key comes first and none is there twice. A capital
// is learned as its small letter: the keyboard has one key for both, and
// the whole course's keys fit the 80 characters the register keeps.
void AddLearnedKeys(std::string& learned, std::string_view keys);

// Where the introduction lesson was started from; the two store the same
// position in slightly different forms ("1" and " 1").
enum class IntroductionFrom { kStudyMenu, kMainMenu };

// The introduction is over: the guided study starts at exercise 1.
void StoreGuidedStudyStart(Program& p, IntroductionFrom from);

// The guided exercise CurrentExercise was completed or skipped: moves on to
// the next one (after the last, AllExercisesDone becomes true, stored first,
// and the study starts over at 1), adds the exercise's keys (RevisionKeys)
// to LearnedKeys, clears the resume line and stores the position, the keys
// and the line. True when the exercise was the last one.
bool StoreExerciseDone(Program& p);

// The stored position names no exercise present: the study starts over at
// exercise 1, from its top.
void StoreStartOver(Program& p);

// The guided exercise was left at ResumeLine: that is where it goes on.
void StoreInterruptedLine(Program& p);

}  // namespace tiklari
