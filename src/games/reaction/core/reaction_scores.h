// The results of the reaction and ABC games: a play's result, the best play
// since the game was chosen and the student's record (piste2), and the form
// in which they are shown.
//
// A result is in seconds: the average per character in the reaction game,
// the time of the whole alphabet in the ABC game. A broken-off play counts
// kBrokenOff, which beats nothing that was played; a best or record of 0
// means none yet.
#pragma once

#include <string>

namespace tiklari {

inline constexpr float kBrokenOff = 999;
inline constexpr auto kBrokenOffText = " - ";  // a broken-off play's result
inline constexpr auto kNoBestText = " -";      // a best that is only a broken-off play

// Seconds rounded to hundredths, without trailing zeros and with a 0 before
// a leading decimal point: 0.75 -> "0.75", 15 -> "15", 1.5 -> "1.5".
std::string ReactionSecondsText(float seconds);

// The reaction game's result: the play's duration over its hits, a play
// without a hit counting one.
float ReactionAverage(int durationSeconds, int hits);

// Takes `result` into `kept` when it is lower or nothing is kept yet;
// true when it did.
bool KeepIfLower(float result, float& kept);

}  // namespace tiklari
