// The lesson interpreters: Tulkki runs a lesson file on the main keyboard,
// NumTulkki one on the numeric keypad, from the top to the end of the file
// or until the student leaves the drill with Esc.
//
// A run reads the file (plain, or scrambled after a "TIKLA" marker line),
// reads the header in its first 50 content lines when it starts from the
// top ("!K" the new keys, "!N" the exercise name), and then takes the lines
// in order: text lines go to the keyboard drill, "!C" lines gather a message
// that "!P" (and, in the guided study, "!G") shows, and the lines between
// "!L" + digit and "!E" run that many times in all. Tulkki shows the share
// of the lesson still to go before each text line.
//
// State: LessonState::interrupted (left with Esc),
// resumeLine (where a continued run starts; stored at an Esc in the guided
// study), freeRun, singleExercise, revisionKeys, exerciseName; the learned
// keys framed on the picture are the student's own (LearnedKeys).
// The caller has put the keyboard picture on page 0 first.
//
// Limits: a lesson has at most 300 content lines (a longer one is error 203
// with the file name in the location); a message keeps its first 17 "!C"
// lines, and its lines are cut to what the window can show; "!L" with 0 or
// without a digit runs its block once. The share of the lesson counts the
// text lines a whole run from the top reaches, repeated blocks included, so
// it stays between 100 % and 0 %.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

inline constexpr int kMaxLessonLines = 300;

// Where a lesson run starts: at the top, with the file's header, or at
// resumeLine without it (an interrupted exercise continued).
enum class LessonStart { kTop, kResumeLine };

// Runs lesson file f from `start`. An "!K" argument that begins with "$"
// ends the run at once, as completed, with f set to the rest of it.
void Tulkki(Program& p, std::string& f, LessonStart start);
void NumTulkki(Program& p, std::string& f, LessonStart start);

}  // namespace tiklari
