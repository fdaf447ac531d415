/*
 * Draws the lamp box and remembers which state it shows. DrawUnlit has to come first: the state
 * starts as kNone, so Show(kNone) on a new light draws nothing.
 */
#include "games/core/traffic_light.h"

#include <string_view>

#include "platform/cp437_literal.h"
#include "text/colour.h"

namespace tiklari {

namespace {

constexpr int kBoxColumn = 3, kLampColumn = 5, kWordColumn = 9;

struct Lamp {
  Colour dark;
  Colour lit;
  std::string_view word;
};

// Top to bottom: OK, Oops, Argh.
constexpr Lamp kLamps[] = {{kGreen, kLightGreen, "OK!"}, {kBrown, kYellow, "Oops.."}, {kRed, kLightRed, "Argh!"}};

}  // namespace

void TrafficLight::DrawUnlit() {
  Video& v = p_.video;
  v.Print(top_, kBoxColumn, "┌───┐       "_cp, kLightGrey, kBlue);
  for (int i = 1; i <= 3; ++i) v.Print(top_ + i, kBoxColumn, "│ o │       "_cp, kLightGrey, kBlue);
  v.Print(top_ + 4, kBoxColumn, "└───┘       "_cp, kLightGrey, kBlue);
  for (int i = 0; i < 3; ++i) v.Print(top_ + 1 + i, kLampColumn, "o", kLamps[i].dark, kBlue);
  state_ = LightState::kNone;
}

void TrafficLight::Show(LightState state) {
  if (state == state_) return;
  // The box's trailing blanks reach column 14 and so wipe the longest word, "Oops..", at 9-14.
  // This also resets state_, which is why the new state is stored afterwards.
  DrawUnlit();
  state_ = state;
  if (state == LightState::kNone) return;
  int i = static_cast<int>(state) - static_cast<int>(LightState::kOk);
  p_.video.Print(top_ + 1 + i, kLampColumn - 1, "(☼)"_cp, kLamps[i].lit, kBlue);
  p_.video.Print(top_ + 1 + i, kWordColumn, kLamps[i].word, kWhite, kBlue);
}

}  // namespace tiklari
