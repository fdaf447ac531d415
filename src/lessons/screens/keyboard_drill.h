// The keyboard drill: the student types one text line on the picture of the
// keyboard, key by key.
//
// For each character the drill lights it on the model line and its key on
// the picture, names the finger (and the Shift of the other hand) on the
// prompt bar and waits until exactly that key is pressed. A wrong key beeps
// (with the sound on) and counts one miss for the character shown, however
// many wrong keys follow; the right key counts one press. A wrong key that is
// the wanted letter in the other case tells on the prompt bar that Caps Lock
// seems to be on. Esc ends the drill and sets LessonState::interrupted.
// The drill keeps no time.
//
// Where the keys are comes from the key layout tables read at start-up
// (StartupState::keyLayout, numberLayout); the keyboard picture, loaded by
// the caller, must draw its caps at the same cells. On the main picture key
// k of a line with start column s sits at column c = s + 4k - 3, on rows 9,
// 12, 15, 18 (lines 1-4 unshifted, 5-8 shifted, drawn one cell further
// left); its cap covers columns c-2..c+1 and the rows above and below. On
// the keypad key k sits at column s + 6k - 6 on rows 5, 8, 11, 14, 17. Keys
// that would fall off the screen and blank key positions are no keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"
#include "state/startup_state.h"
#include "text/colour.h"

namespace tiklari {

// One key of a layout table and the cell its character is drawn in.
struct KeyPlace {
  int line = 0;    // layout line, 1-based
  char ch = ' ';   // the character, code page 437
  int finger = 0;  // the finger digit, 0 when the line holds none
  int row = 0;     // screen row of the key's character
  int col = 0;     // screen column of the key's character
  int capCol = 0;  // the cap's column c (the keypad's key column)
  bool shifted() const { return line >= 5; }
};

std::vector<KeyPlace> MainKeyPlaces(const LayoutTable& layout);
std::vector<KeyPlace> KeypadKeyPlaces(const LayoutTable& layout);

// The finger that presses a key, as the hints name it; empty for a digit
// that names none.
std::string FingerText(int digit);
std::string KeypadFingerText(int digit);

// Who runs the drill: the guided study, or a freely chosen exercise or a
// revision (whose Esc ends the revision).
enum class DrillMode { kGuided, kFree };

void Naputa(Program& p, std::string text, DrillMode mode);
// The keypad drill: "_" in the text stands for the Enter key, a typed ","
// is taken as ".", and nothing is counted.
void NumNaputa(Program& p, std::string text, DrillMode mode);

// Frames every key of the main layout whose character occurs in `keys`:
// frame colour fc above 7 gives a white top-left corner and right and bottom
// edges in fc - 8; the key's character is drawn in keyColour.
void KeyFrames(Program& p, std::string_view keys, Colour keyColour, Colour frameColour);

}  // namespace tiklari
