// The traffic light of the number fall and the bubbles: a box of three lamps
// in the left panel telling the player how the level goes. Green "OK!" is on
// course to pass, brown "Oops.." is falling behind, red "Argh!" is far
// behind; no lamp is lit until the first result is in. Each game has its own
// rule for the state (number_fall_levels.h, bubbles_levels.h); the box is
// the same, only the bubbles have it one row higher.
//
// The light is redrawn only when its state changes.
#pragma once

#include "state/program.h"

namespace tiklari {

enum class LightState { kNone, kOk, kOops, kArgh };

class TrafficLight {
 public:
  // `top` is the row of the box's top line.
  TrafficLight(Program& p, int top) : p_(p), top_(top) {}

  // The box with no lamp lit.
  void DrawUnlit();
  void Show(LightState state);
  LightState state() const { return state_; }

 private:
  Program& p_;
  int top_;
  LightState state_ = LightState::kNone;
};

}  // namespace tiklari
