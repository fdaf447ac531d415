// The key codes of the terminal in use, as ncurses reports them.
//
// Binds every key code ncurses knows (the standard ones, and the modified
// keys it knows only by terminfo name) to the key it stands for, and teaches
// ncurses the xterm-style sequences that the terminal's entry lacks, so that
// tmux, screen and xterm all give the same keys whatever TERM says. Needs a
// screen set up by newterm.
#pragma once

#include "platform/key_decoder.h"
#include "platform/paste_reader.h"
#include "platform/terminal_modes.h"

namespace tiklari {

KeyDecoder TerminalKeyDecoder();
// Teaches ncurses the marks around pasted text, when the terminal marks it.
PasteReader TerminalPasteReader(const TerminalModes& modes);

}  // namespace tiklari
