// A scripted machine with a player: whenever the program waits for a key,
// the player looks at the screen and may answer with one. A player presses
// at most one key per `reaction` seconds of virtual time, as a person
// would, so a player that keeps pressing cannot hold the clock still.
#pragma once

#include <algorithm>
#include <functional>

#include "platform/scripted_machine.h"

namespace tiklari::testing {

class PlayerMachine : public ScriptedMachine {
 public:
  using Player = std::function<RawKey(PlayerMachine&)>;

  Player player;
  double reaction = 0.1;
  int keysPressed = 0;

  RawKey WaitKeyUntil(double until) override {
    if (player && TimeOfDay() >= nextKey_) {
      RawKey key = player(*this);
      if (!key.empty()) {
        ++keysPressed;
        nextKey_ = TimeOfDay() + reaction;
        return key;
      }
    }
    return ScriptedMachine::WaitKeyUntil(nextKey_ > TimeOfDay() ? std::min(until, nextKey_) : until);
  }

  // The character and attribute of a cell of page 0.
  uint8_t Char(int row, int col) const { return video().At(0, row, col).ch; }
  uint8_t Attr(int row, int col) const { return video().At(0, row, col).attr; }

 private:
  double nextKey_ = 0;
};

}  // namespace tiklari::testing
