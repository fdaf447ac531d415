// A scripted machine whose waits take real time as well, so that copies of
// the program in processes of their own wait for each other's locks as they
// would on a network, each waiting for a lock in the kernel's queue.
#pragma once

#include <unistd.h>

#include "platform/scripted_machine.h"

namespace tiklari::testing {

class SleepingMachine : public ScriptedMachine {
 public:
  void Sleep(double seconds) override {
    usleep(static_cast<useconds_t>(seconds * 1e6));
    ScriptedMachine::Sleep(seconds);
  }
  bool WaitsInRealTime() const override { return true; }
};

}  // namespace tiklari::testing
