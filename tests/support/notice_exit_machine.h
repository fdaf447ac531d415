// A scripted machine with a player whose window is made too small at a
// moment the test chooses, and Esc pressed on the size notice: the first
// present from then on (every poll, wait and sleep presents first) throws
// ProgramExit{1}, as the real machine's does. What the program does after
// that is counted: a program on its way out presents nothing, so it draws
// no window the terminal would show and waits for no key.
#pragma once

#include <functional>
#include <string>

#include "platform/program_exit.h"
#include "support/player_machine.h"

namespace tiklari::testing {

class NoticeExitMachine : public PlayerMachine {
 public:
  // Looked at on every present until it holds.
  std::function<bool(NoticeExitMachine&)> shrinkWhen;

  bool ended() const { return ended_; }
  int presentsAfterEnd() const { return presentsAfterEnd_; }
  const std::string& screenAtEnd() const { return screenAtEnd_; }

  void Present() override {
    if (ended_) {
      ++presentsAfterEnd_;
      return;
    }
    if (shrinkWhen && shrinkWhen(*this)) {
      ended_ = true;
      screenAtEnd_ = ScreenText();
      throw ProgramExit{1};
    }
    PlayerMachine::Present();
  }

 private:
  bool ended_ = false;
  int presentsAfterEnd_ = 0;
  std::string screenAtEnd_;
};

}  // namespace tiklari::testing
