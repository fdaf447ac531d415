/*
 * Adds an Enter prompt to the caller's texts, opens them as a window and reads key names until
 * Enter or Esc, then closes it.
 */
#include "ui/screens/dialog.h"

#include <string>

#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "text/colour.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {
}

void Dialog(Program& p, WindowTexts& text, int& n) {
  p.At("Dialog sub");
  // Checked before anything is written, since both n + 1 and n + 2 are filled below.
  if (n < 1 || n + 2 >= static_cast<int>(text.size())) RaiseError(dos::kSubscriptOutOfRange);
  p.video.CopyPage(0, 3);
  text[n + 1].clear();
  text[n + 2] = "► Paina Enter jatkaaksesi"_cp;
  n += 2;

  const WindowPlace place = OpenWindow(p, text, {.lines = n, .style = 4});
  p.win.winCol = place.col;
  p.win.winRow = place.row;
  PromptBar(p, "");
  std::string key;
  do GetKey(p, key);
  while (key != "enter" && key != "esc");

  CloseWindows(p);
  PromptBar(p, " ");
}

}  // namespace tiklari
