// The way into the typing test: the duration menu "AIKA" (Koe_Aika), the
// text menu "TEKSTI" with its offer to go on with the text left unfinished
// last time, and the typing-test step that runs the test between them and
// the main menu.
//
// Texts are the "*.EXM" files of the text path, listed in the catalogue's
// order (easy to demanding) and then, those the catalogue lacks, by name;
// at most kListedTexts of them, each with its catalogue title, label and
// description. The unfinished text is remembered in the profile's piste3 as
// the file name, a blank and the number text of the line reached; it is
// rewritten after every test. When the text path holds no text, that is
// error 202, and the data path is the text path for the rest of the run.
#pragma once

#include <string>

#include "state/program.h"

namespace tiklari {

inline constexpr int kListedTexts = 14;

// "02", "05", "10", "20", "30" (minutes), or "ESC".
std::string Koe_Aika(Program& p);

struct TextChoice {
  std::string path;    // the text file to open, or "ESC", or "NONE" (no text anywhere)
  int resumeLine = 0;  // the line to go on from, 0 for the top
  std::string file;    // the bare file name
};

TextChoice SelectText(Program& p);

// The typing test from the main menu (or straight after the login): the
// command-line /TIME: and /EXM: values stand in for the menus once and are
// then cleared. Returns to the caller, the main menu, after the test or
// after Esc in the duration menu. No text at all is error 202.
void TypingTestStep(Program& p);

}  // namespace tiklari
