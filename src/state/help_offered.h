// The F1 help of a screen: while a HelpOffered lives, helpOffered is on (window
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
  explicit HelpOffered(Program& p) : helpOffered_(p.win.helpOffered, true), trap_(p.keys.helpTrapOn, true) {}
  HelpOffered(Program& p, std::string_view topic) : HelpOffered(p) { p.keys.helpTopic = topic; }

 private:
  ScopedValue<bool> helpOffered_;
  ScopedValue<bool> trap_;
};

}  // namespace tiklari
