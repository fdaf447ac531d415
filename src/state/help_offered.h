// The F1 help of a screen: while a HelpOffered lives, HelpOff is 0 (window
// titles show the F1 hint) and the F1 trap is on; both are back as they were
// however the screen is left, an error included. The help topic is set and
// stays: it only matters while the trap is on.
#pragma once

#include <string_view>

#include "state/program.h"
#include "state/scoped_value.h"

namespace tiklari {

class [[nodiscard]] HelpOffered {
 public:
  explicit HelpOffered(Program& p) : helpOff_(p.win.helpOff, 0), trap_(p.keys.helpTrapOn, true) {}
  HelpOffered(Program& p, std::string_view topic) : HelpOffered(p) { p.keys.helpTopic = topic; }

 private:
  ScopedValue<int> helpOff_;
  ScopedValue<bool> trap_;
};

}  // namespace tiklari
