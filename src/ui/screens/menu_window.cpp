/*
 * Runs a numbered menu in a window and returns the choice as text. SelectWin finds the run of
 * items between two empty slots, widens them, opens the window and stores its position in p.win.
 * Menu computes its rows and columns from that position, so it can draw only afterwards. Its
 * Choose loop then shows help and highlight, waits for a key and moves or answers.
 */
#include "ui/screens/menu_window.h"

#include <algorithm>

#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/program_exit.h"
#include "text/colour.h"
#include "text/trim_and_pad.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr int kLastSlot = 24;

// The item slots: first .. first+count-1.
struct Items {
  int first = 0;
  int count = 0;
};

int NextEmptySlot(const WindowTexts& text, int from) {
  for (int k = from; k <= kLastSlot; ++k)
    if (text[k].empty()) return k;
  RaiseError(err::kCommandError);
}

// With a title in slot 1, an empty slot 2, items in 3 to 5 and an empty slot 6, first is 3, end is
// 6 and the count is 3. Two empty slots in a row leave no items and raise the error.
Items FindItems(const WindowTexts& text) {
  int first = NextEmptySlot(text, 1) + 1;
  int end = NextEmptySlot(text, first);
  if (end == first) RaiseError(err::kCommandError);
  return {first, end - first};
}

// The caller's item text without its two-character prefix.
std::string ItemText(const std::string& slot) {
  // The min keeps substr from throwing on a slot shorter than two characters.
  return std::string(WithoutTrailingBlanks(std::string_view(slot).substr(std::min<size_t>(slot.size(), 2))));
}

std::string NumberField(int k) { return k < 10 ? " " + std::to_string(k) : "  "; }

// DrawNumbers must run before Choose: it puts the bare item texts in the slots and finds out
// whether there is help to show.
class Menu {
 public:
  Menu(Program& p, WindowTexts& text, Items items) : p_(p), text_(text), items_(items) {}

  // Puts the menu's numbers over the prefixes; the slots get the item texts.
  void DrawNumbers(const WindowTexts& callerText) {
    for (int k = 1; k <= items_.count; ++k) {
      if (k <= 9) p_.video.Print(Row(k), Col(), NumberField(k), kBlack, kLightGrey);
      text_[items_.first + k - 1] = ItemText(callerText[items_.first + k - 1]);
      // Help is indexed by item number, not by slot, and one non-empty line turns the help row on
      // for the whole menu.
      if (k < static_cast<int>(p_.win.winHelp.size()) && !p_.win.winHelp[k].empty()) hasHelp_ = true;
    }
  }

  std::string Choose() {
    int c = 1;
    for (;;) {
      ShowHelp(c);
      Highlight(c);
      RawKey key = WaitRawKey(p_);
      Unhighlight(c);
      // A digit answers at once without Enter; one beyond the item count changes nothing.
      if (key.size() == 1 && key[0] >= '1' && key[0] <= '9' && key[0] - '0' <= items_.count) return key;
      if (key == "!") QuickExit();
      if (key == Extended(scan::kUp)) c = c == 1 ? items_.count : c - 1;
      if (key == Extended(scan::kDown)) c = c == items_.count ? 1 : c + 1;
      if (key == "\r") return std::to_string(c);
      if (key == "\x1b" || key == "q" || key == "Q") return "esc";
    }
  }

 private:
  // Slot s lies on row winRow + s, so with winRow 5 and first 3, item 2 is on row 9.
  int Row(int k) const { return p_.win.winRow + items_.first + k - 1; }
  int Col() const { return p_.win.winCol + 3; }
  const std::string& Item(int k) const { return text_[items_.first + k - 1]; }

  void ShowHelp(int c) {
    if (!hasHelp_) return;
    std::string help = c < static_cast<int>(p_.win.winHelp.size()) ? p_.win.winHelp[c] : "";
    // Dots stand in for blank help, so the previous item's line does not stay on show.
    if (help.find_first_not_of(' ') == std::string::npos) help = "···"_cp;
    PromptBar(p_, help);
  }

  void Highlight(int c) {
    p_.video.Print(Row(c), Col(), c < 10 ? " " + std::to_string(c) + " " : "   ", kYellow, kMagenta);
    p_.video.Print(Row(c), Col() + 3, Item(c) + " ", kWhite, kBlue);
  }

  void Unhighlight(int c) {
    p_.video.Print(Row(c), Col(), NumberField(c) + " ", kBlack, kLightGrey);
    p_.video.Print(Row(c), Col() + 3, Item(c) + "  ", kBlue, kLightGrey);
  }

  [[noreturn]] void QuickExit() {
    p_.machine.ConsoleClear(p_.settings.Mapped(kLightGrey), p_.settings.Mapped(kBlack));
    p_.machine.ConsolePrint("Quick Exit to DOS");
    throw ProgramExit{0};
  }

  Program& p_;
  WindowTexts& text_;
  Items items_;
  bool hasHelp_ = false;
};

}  // namespace

std::string SelectWin(Program& p, WindowTexts& text, const WindowSpec& window) {
  p.At("SelectWin sub");
  p.video.SetCursor(1, 1);
  p.video.ShowCursor(false);

  Items items = FindItems(text);
  // Copied before the widening below, because ItemText cuts two leading characters: from "  1 Alku
  // " it would remove the added blanks and leave the "1 " prefix.
  const WindowTexts callerText = text;
  for (int k = items.first; k < items.first + items.count; ++k) text[k] = "  " + text[k] + "  ";

  const WindowPlace place = OpenWindow(p, text, window);
  p.win.winCol = place.col;
  p.win.winRow = place.row;

  Menu menu(p, text, items);
  menu.DrawNumbers(callerText);
  std::string choice = menu.Choose();
  p.win.winHelp[1].clear();
  return choice;
}

}  // namespace tiklari
