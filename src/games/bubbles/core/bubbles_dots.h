// The background of the bubbles: up to 30 light-blue dots that drift up the
// screen, each at its own pace. A dot is written only on a blank blue cell
// and wipes only its own trace, so it never spoils a bubble or the panel.
#pragma once

#include <array>

#include "state/program.h"

namespace tiklari {

class BubblesDots {
 public:
  explicit BubblesDots(Program& p) : p_(p) {}

  // A new dot at the bottom when `interval` has passed since the last one
  // and a record is free.
  void Start(double now, float interval);
  // Every dot whose time has come goes up one row.
  void Move(double now);
  // The earliest time a dot starts or moves (a large one if none).
  double NextDue(float interval) const;

 private:
  struct Dot {
    int column = 0, row = 0;
    bool active = false;
    double interval = 0;
    double lastStep = 0;
  };
  void Draw(const Dot& d);

  Program& p_;
  std::array<Dot, 30> dots_{};
  double lastStart_ = 0;
};

}  // namespace tiklari
