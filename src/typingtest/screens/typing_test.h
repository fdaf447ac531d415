// The typing-test engine: the student copies the model text shown in the
// upper part of the screen word by word while speed and efficiency are
// worked out live.
//
// Two modes. A test (duration "02" ... "30", any number of minutes) runs on
// the clock from the first key and starts the text again when it has been
// typed to its end. An exercise of the guided study (duration "<koe>") has
// no time limit and ends with its text. Both end with Esc. Each finished
// word is scored against the expected word (word_difference.h): a left-out
// word and a word typed twice are recognised, and the characters feed the
// student's key statistics. The results follow (typing_results.h), except
// for an exercise broken off with Esc, which returns at once with
// Interrupted set.
//
// The screen: row 1 the title, in a test also a time bar; rows 2-15 the
// model text with the line being typed on row 3; row 17 the remaining time
// or share, the speed bar, the speed and the efficiency; rows 19-23 the
// typing area, scrolling up. Time is the machine's time of day, so tests run
// on the virtual clock.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

inline const std::string kExerciseDuration = "<koe>";

// Backspace erases within the word being typed. brokenOff: whether the
// student broke off with Esc. line: in, a model line above 1 to go on from;
// out, the model line reached when the run stopped before the whole text
// had been typed once, else 0.
void TypingTest(Program& p, const std::string& path, const std::string& duration, bool& brokenOff, int& line);

}  // namespace tiklari
