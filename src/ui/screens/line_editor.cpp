#include "ui/screens/line_editor.h"

#include <algorithm>
#include <cmath>

#include "platform/video.h"
#include "text/colour.h"
#include "text/finnish_case.h"
#include "text/trim_and_pad.h"
#include "ui/screens/keyboard.h"

namespace tiklari {

namespace {

constexpr Colour kMarkerFg = kYellow, kMarkerBg = kMagenta;

// The editing state of one pass. Positions are 1-based as on the screen:
// the cursor c runs from 1 to length + 1; the selection, when the anchor a
// differs from c, covers min(a, c) .. max(a, c) - 1.
struct Field {
  int row, col, width;
  std::string text;
  int c = 1, a = 1;

  int length() const { return static_cast<int>(text.size()); }
  bool HasSelection() const { return a != c; }
  int SelectionStart() const { return std::min(a, c); }
  int SelectionLength() const { return std::abs(a - c); }
  std::string Selection() const { return text.substr(SelectionStart() - 1, SelectionLength()); }
  // The selection, or the character at the cursor when there is none.
  std::string Current() const {
    if (HasSelection()) return Selection();
    return c <= length() ? text.substr(c - 1, 1) : std::string();
  }
  // Removes the selection (or the character at the cursor) and puts the
  // cursor where it was.
  void DeleteCurrent() {
    int start = HasSelection() ? SelectionStart() : c;
    int count = HasSelection() ? SelectionLength() : 1;
    if (start <= length()) text.erase(start - 1, count);
    c = a = start;
  }
  // Replaces the selection by `insert`, or inserts it at the cursor; the
  // text is cut to the width. Returns the insertion point.
  int Insert(const std::string& insert) {
    int at = SelectionStart();
    text.replace(at - 1, SelectionLength(), insert);
    if (length() > width) text.resize(width);
    return at;
  }
  // Keeps the positions inside the text after it was shortened.
  void Clamp() {
    c = std::clamp(c, 1, length() + 1);
    a = std::clamp(a, 1, length() + 1);
  }
};

std::string Working(std::string_view text, int width) { return TrimNul(text.substr(0, width)); }

void Draw(Program& p, const Field& f) {
  Video& v = p.video;
  v.ShowCursor(false);
  v.Print(f.row, f.col, PaddedOrCut(f.text, f.width), p.win.fieldFg, p.win.fieldBg);
  v.Put(f.row, f.col + f.width, '<', MakeAttr(kMarkerFg, kMarkerBg));
  if (f.HasSelection()) v.Print(f.row, f.col + f.SelectionStart() - 1, f.Selection(), p.win.fieldFg, p.win.selectionBg);
  v.SetCursor(f.row, f.col + f.c - 1);
  v.ShowCursor(true);
}

void DrawFinished(Program& p, const Field& f) {
  Video& v = p.video;
  v.ShowCursor(false);
  v.Print(f.row, f.col, PaddedOrCut(f.text, f.width), p.win.fieldFg, p.win.fieldBg);
  v.Put(f.row, f.col + f.width, ' ', MakeAttr(kLightGrey, kLightGrey));
}

void TypeCharacter(Field& f, char ch) {
  if (f.HasSelection()) {
    f.c = f.Insert(std::string(1, ch)) + 1;
  } else if (f.c <= f.width) {
    f.Insert(std::string(1, ch));
    ++f.c;
  }
  f.a = f.c;
}

// Text the terminal pasted goes in as one edit: it replaces the selection
// and leaves the cursor after it, as if it had been typed.
void PasteText(Field& f, std::string_view pasted) {
  int at = f.Insert(std::string(pasted));
  f.c = f.a = at + static_cast<int>(pasted.size());
  f.text = Working(f.text, f.width);
  f.Clamp();
}

bool IsBlank(const Field& f, int pos) { return f.text[pos - 1] == ' '; }

void WordLeft(Field& f) {
  if (f.c > 1) --f.c;
  while (f.c > 1 && (f.c > f.length() || IsBlank(f, f.c))) --f.c;
  while (f.c > 1 && !IsBlank(f, f.c - 1)) --f.c;
}

void WordRight(Field& f) {
  while (f.c <= f.length() && !IsBlank(f, f.c)) ++f.c;
  if (f.c <= f.length()) ++f.c;
}

void Home(Field& f) {
  auto first = f.text.find_first_not_of(' ');
  if (first != std::string::npos && static_cast<int>(first) + 1 <= f.c) f.c = static_cast<int>(first) + 1;
}

void End(Field& f) {
  auto last = f.text.find_last_not_of(' ');
  f.text.resize(last == std::string::npos ? 0 : last + 1);
  f.c = f.length() + 1;
}

// Moves the cursor for a moving key; false when `key` is not one.
bool Move(Field& f, const std::string& key) {
  if (key == "left") {
    if (f.c > 1) --f.c;
  } else if (key == "right") {
    if (f.c <= f.length()) ++f.c;
  } else if (key == "home") {
    Home(f);
  } else if (key == "end") {
    End(f);
  } else if (key == "ctrl+left") {
    WordLeft(f);
  } else if (key == "ctrl+right") {
    WordRight(f);
  } else {
    return false;
  }
  return true;
}

enum class Handled { kEdited, kPasted, kEndsPass };

Handled Edit(Program& p, Field& f, const std::string& key, bool shift) {
  if (key.size() == 1) {
    TypeCharacter(f, key[0]);
  } else if (key == "bs") {
    if (f.c > 1) f.text.erase(--f.c - 1, 1);
    f.a = f.c;
  } else if (key == "del" || key == "ctrl+del") {
    if (shift) p.keys.clipboard = f.Current();
    f.DeleteCurrent();
  } else if (key == "ctrl+ins") {
    p.keys.clipboard = f.Current();
  } else if (key == "ins" && shift) {
    f.c = f.a = f.Insert(p.keys.clipboard);
    return Handled::kPasted;
  } else if (Move(f, key)) {
    if (!shift) f.a = f.c;
    f.Clamp();
  } else {
    return Handled::kEndsPass;
  }
  return Handled::kEdited;
}

bool ShiftHeld(Program& p) { return ShiftDown(p, 0) || ShiftDown(p, 1); }

}  // namespace

void EditField(Program& p, int row, int col, int width, std::string& text, std::string& endKey) {
  Field f{row, col, std::max(width, 0), Working(text, std::max(width, 0))};
  f.c = f.length() + 1;
  f.a = 1;
  for (;;) {
    Draw(p, f);
    RawKey raw = WaitRawKey(p);
    if (IsPaste(raw)) {
      PasteText(f, PastedText(raw));
      continue;
    }
    std::optional<std::string> name = KeyNameOf(raw);
    if (!name) continue;
    const std::string& key = *name;
    switch (Edit(p, f, key, ShiftHeld(p))) {
      case Handled::kEdited:
        break;
      case Handled::kPasted:
        f.text = Working(f.text, f.width);
        f.Clamp();
        break;
      case Handled::kEndsPass:
        DrawFinished(p, f);
        text = f.text;
        endKey = key;
        return;
    }
  }
}

void GetString(Program& p, std::string& text, double width) {
  p.At("GetString Sub");
  const int row = p.video.cursor().row, col = p.video.cursor().col;
  const int cells = static_cast<int>(std::lround(width));
  std::string endKey;
  do {
    EditField(p, row, col, cells, text, endKey);
  } while (endKey != "enter" && endKey != "esc");
  if (endKey == "esc") text = kEscapedText;
}

namespace {

void RaiseAt(std::string& text, size_t i) {
  if (i < text.size()) text[i] = FinnishUpper(text.substr(i, 1))[0];
}

void RaiseAfter(std::string& text, char mark) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == mark) RaiseAt(text, i + 1);
}

}  // namespace

std::string NameCase(std::string_view text) {
  std::string name = TrimNul(FinnishLower(text));
  RaiseAt(name, 0);
  RaiseAfter(name, '-');
  for (size_t i = 0; i < name.size(); ++i)
    if ((name[i] == ',' || name[i] == '.') && i + 1 < name.size() && name[i + 1] != ' ') name.insert(i + 1, 1, ' ');
  name = TrimNul(name);
  RaiseAfter(name, ' ');
  return name;
}

}  // namespace tiklari
