// Typing one line of text: the text field and the small text functions that
// go with typed text.
//
// EditField is a one-line editor with a cursor, a selection (from the anchor
// to the cursor), the program-wide clipboard (Program::keys.clipboard), word
// moves and an end-of-field marker "<" in the cell after the field. Text the
// terminal pasted goes in as one edit, as if typed. One pass
// ends on any key the editor does not use itself (Enter, Esc, Tab, up, down,
// page keys, F-keys, Ins without Shift) and hands that key's KeyName name
// back. GetString repeats passes until Enter or Esc; after Esc the text is
// the two characters 0 and 27, which callers test for.
#pragma once

#include <string>
#include <string_view>

#include "state/program.h"

namespace tiklari {

// What GetString leaves in the text after Esc.
inline const std::string kEscapedText{'\0', '\x1b'};

// Edits `text` in a field of `width` cells (rounded to the nearest whole
// number) at the cursor position; returns on Enter or Esc.
void GetString(Program& p, std::string& text, double width);

// One editing pass over the field at (row, col); `endKey` receives the name
// of the key that ended it.
void EditField(Program& p, int row, int col, int width, std::string& text, std::string& endKey);

// A person's name in the program's capitalisation: "matti-pekka virtanen" ->
// "Matti-Pekka Virtanen", "virtanen,matti" -> "Virtanen, Matti".
std::string NameCase(std::string_view text);

}  // namespace tiklari
