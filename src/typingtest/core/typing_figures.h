// The figures of a typing run, worked out from its counters, and the words
// the results use for them.
//
// T counts the characters typed, K the model characters of the words scored
// and F the characters credited for them (a perfect word earns its length,
// a poor one a share of it or even less than nothing). The speed is typed
// characters per minute; the accuracy is the credited share of the model
// characters; the efficiency weighs the accuracy by the model rate, full at
// 270 model characters a minute and in proportion below.
#pragma once

#include <string>

namespace tiklari {

// The credit of one scored word of `length` characters with the score s
// (1..100): (100 - nearest((s + 30) * 1.5)) % of its length, the nearest
// whole number taken with halves to the even one.
float WordCredit(int score, int length);

struct LiveFigures {
  int speed = 0;         // typed characters per minute
  int modelRate = 0;     // model characters per minute
  float accuracy = 0;    // 0..100
  int errorPercent = 0;  // 100 - accuracy, rounded
  int efficiency = 0;    // 0..100
};

// Characters per minute; the caller makes sure that elapsed > 0.1 s.
int PerMinute(double count, double elapsedSeconds);
// The accuracy figures for K > 0 (speed and model rate taken as given).
void AccuracyFigures(float credited, long modelChars, LiveFigures& figures);

// "Erinomaista!", "Hienoa", "Hyvä", "Kelpo" or "Heikko" (code page 437).
std::string Grade(int efficiency);

}  // namespace tiklari
