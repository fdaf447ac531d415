/*
 * Gathers the terminal's optional mode strings and builds from them the texts that start, shape
 * and end its modes. TerminalModes only returns text; SendToTerminal does the writing. tigetstr
 * needs a terminal already set up, so TerminalModeStrings comes after that.
 */
#include "platform/terminal_modes.h"

#include <curses.h>
#include <unistd.h>

#include <utility>

namespace tiklari {
namespace {

// DECSCUSR shapes: blinking, as the PC's cursor was.
constexpr int kBlinkingBlock = 1, kBlinkingUnderline = 3;

std::optional<std::string> Capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<char*>(-1)) return std::nullopt;
  return std::string(text);
}

}  // namespace

ModeStrings TerminalModeStrings() {
  return {Capability("Ss"), Capability("Se"), Capability("BE"), Capability("BD"), Capability("PS"), Capability("PE")};
}

void SendToTerminal(std::string_view text) {
  while (!text.empty()) {
    // write may take only part of the text; the loop sends the rest.
    ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written <= 0) return;  // a terminal that is gone needs no modes
    text.remove_prefix(static_cast<size_t>(written));
  }
}

// A mode counts only when the strings to set and to undo it both exist, so End can take back
// whatever was switched on.
TerminalModes::TerminalModes(ModeStrings strings)
    : strings_(std::move(strings)),
      cursorShaped_(strings_.cursorStyle && strings_.cursorStyleReset),
      pasteMarked_(strings_.pasteOn && strings_.pasteOff),
      pasteStart_(strings_.pasteStart.value_or("\x1b[200~")),
      pasteEnd_(strings_.pasteEnd.value_or("\x1b[201~")) {}

std::string TerminalModes::CursorShape(bool block) const {
  if (!cursorShaped_) return {};
  // The result lies in a buffer of the library, so it is returned as a copy.
  const char* text = tiparm(strings_.cursorStyle->c_str(), block ? kBlinkingBlock : kBlinkingUnderline);
  return text ? text : "";
}

std::string TerminalModes::Start() const { return pasteMarked_ ? *strings_.pasteOn : ""; }

std::string TerminalModes::End() const {
  std::string text;
  if (cursorShaped_) text += *strings_.cursorStyleReset;
  if (pasteMarked_) text += *strings_.pasteOff;
  return text;
}

}  // namespace tiklari
