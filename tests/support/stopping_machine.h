// A scripted machine that stops the flow under test as soon as its script
// has run out, so that a test can look at the screen in the middle of a
// loop that watches the clock (a typing run, a game).
#pragma once

#include "platform/scripted_machine.h"

namespace tiklari::testing {

class StoppingMachine : public ScriptedMachine {
 public:
  bool stopWhenDone = false;
  RawKey WaitKeyUntil(double until) override {
    if (stopWhenDone && scriptDone()) throw ScriptEnded();
    return ScriptedMachine::WaitKeyUntil(until);
  }
};

}  // namespace tiklari::testing
