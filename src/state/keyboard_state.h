// Keyboard-related state shared by every screen: the F1 help trap, the help
// topic and the clipboard of the text fields.
#pragma once

#include <functional>
#include <string>

namespace tiklari {

struct KeyboardState {
  bool helpTrapOn = false;  // while on, F1 opens the help viewer inside the poll
  std::string helpTopic;
  std::function<void()> helpViewer;  // installed at start-up; runs the help for helpTopic
  std::string clipboard;             // Clipboard
};

}  // namespace tiklari
