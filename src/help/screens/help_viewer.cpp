#include "help/screens/help_viewer.h"

#include <sstream>
#include <string>
#include <vector>

#include "help/core/help_file.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "state/scoped_value.h"
#include "text/colour.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr int kSavedScreenPage = 2;
constexpr size_t kMaxPages = 3;
constexpr int kFixedStyle = 5;
constexpr int kFirstBodySlot = 3;

std::vector<std::string> PageKeys(const std::string& topic) {
  std::vector<std::string> words;
  std::istringstream in(topic);
  for (std::string word; words.size() < kMaxPages && in >> word;) words.push_back(word);
  return words;
}

HelpPage ReadPage(Program& p, const std::string& word) {
  PromptBar(p, "Looking for help, please wait... ");
  p.At("kirvo.HLP onlinehelp");
  if (!FileExists("kirvo.hlp")) RaiseError(err::kFileMissing);
  return FindHelpPage(ReadWholeFile("kirvo.hlp"), word);
}

// Fills WinText2 with the page and its prompts; the number of lines.
int FillWindow(Program& p, const HelpPage& page, bool last) {
  WindowTexts& text = p.win.winText2;
  ClearTexts(text);
  text[1] = page.title;
  text[2] = " ";
  int n = 2;
  for (size_t k = 0; k < kHelpBodyLines; ++k) {
    int slot = kFirstBodySlot + static_cast<int>(k);
    text[slot] = page.lines[k].empty() ? " " : page.lines[k];
    if (!page.lines[k].empty()) n = slot;
  }
  for (int slot = n + 1; slot < kFirstBodySlot + static_cast<int>(kHelpBodyLines); ++slot) text[slot].clear();
  ++n;  // an empty line before the prompts
  if (last) {
    text[++n] = "► Enter - Takaisin"_cp;
  } else {
    text[++n] = "► Enter - Seuraava sivu"_cp;
    text[++n] = "► Esc - Takaisin"_cp;
  }
  return n;
}

// "enter" or "esc"; Enter presses held down after it are dropped, so that
// a held key does not run through the pages.
std::string WaitForEnterOrEsc(Program& p) {
  std::string key;
  do GetKey(p, key);
  while (key != "enter" && key != "esc");
  for (RawKey next = PollKey(p); next == "\r"; next = PollKey(p)) {
  }
  return key;
}

void RestoreScreen(Program& p) {
  CloseWindows(p);
  p.video.CopyPage(kSavedScreenPage, 0);
}

}  // namespace

void ShowHelp(Program& p) {
  // F1 does nothing while the help is shown, and works again afterwards,
  // also after an error in the help.
  ScopedValue<bool> trapOff(p.keys.helpTrapOn, false);
  const std::vector<std::string> words = PageKeys(p.keys.helpTopic);
  p.video.CopyPage(0, kSavedScreenPage);
  const Cursor cursor = p.video.cursor();
  bool shown = false;
  for (size_t page = 0; page < words.size(); ++page) {
    HelpPage help = ReadPage(p, words[page]);
    bool last = page + 1 == words.size();
    int n = FillWindow(p, help, last);
    p.At("ON-LINE HELP Dialog");
    if (shown) RestoreScreen(p);
    PromptBar(p, "");
    OpenWindow(p, p.win.winText2, {.lines = n, .style = kFixedStyle});
    shown = true;
    if (WaitForEnterOrEsc(p) == "esc" || last) break;
  }
  RestoreScreen(p);
  p.video.SetCursor(cursor.row, cursor.col);
  p.video.SetCursorBlock(cursor.block);
  p.video.ShowCursor(cursor.visible);
}

void InstallHelpViewer(Program& p) {
  p.keys.helpViewer = [&p] { ShowHelp(p); };
}

}  // namespace tiklari
