// The terminal modes the program sets beyond what ncurses does: the cursor's
// shape and bracketed paste.
//
// The cursor is an underline, as on the PC, or a block where the program
// asks for a full-cell cursor (DECSCUSR, terminfo Ss); leaving gives the
// terminal its own shape back (Se). Bracketed paste (BE, BD) makes the
// terminal mark pasted text (PS, PE), so the program can take it as one
// piece instead of as typed keys. A terminal whose entry lacks a pair of
// these strings gets neither half of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tiklari {

// The terminfo strings, each absent when the terminal lacks it.
struct ModeStrings {
  std::optional<std::string> cursorStyle;       // Ss, one parameter
  std::optional<std::string> cursorStyleReset;  // Se
  std::optional<std::string> pasteOn;           // BE
  std::optional<std::string> pasteOff;          // BD
  std::optional<std::string> pasteStart;        // PS
  std::optional<std::string> pasteEnd;          // PE
};

// The strings of the terminal in use; needs a screen set up by newterm.
ModeStrings TerminalModeStrings();
// Writes mode text to the terminal at once. (ncurses has written all it
// holds by the end of each refresh; its putp would leave the text in the
// stdio buffer.)
void SendToTerminal(std::string_view text);

class TerminalModes {
 public:
  explicit TerminalModes(ModeStrings strings);

  // What sets the cursor's shape: empty without Ss and Se.
  std::string CursorShape(bool block) const;
  // What turns bracketed paste on at the start, and what undoes both modes on
  // the way out.
  std::string Start() const;
  std::string End() const;
  bool pasteMarked() const { return pasteMarked_; }
  // The marks around pasted text (xterm's unless the entry names others).
  const std::string& pasteStart() const { return pasteStart_; }
  const std::string& pasteEnd() const { return pasteEnd_; }

 private:
  ModeStrings strings_;
  bool cursorShaped_;
  bool pasteMarked_;
  std::string pasteStart_, pasteEnd_;
};

}  // namespace tiklari
