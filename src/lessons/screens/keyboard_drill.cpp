/*
 * Drills a line of text key by key on a keyboard picture already on screen. Naputa and NumNaputa
 * prepare the line and hand it to MainDrill or KeypadDrill, whose Run goes through the characters:
 * each is lit on the model line and on its key, then waits for the right key or Esc. Key positions
 * are worked out from the layout tables by MainKeyPlaces and KeypadKeyPlaces, and KeyFrames uses
 * the same positions. A false result from a key means Esc; it passes up through Run and becomes
 * lessons.interrupted, which callers check after the call.
 */
#include "lessons/screens/keyboard_drill.h"

#include <algorithm>
#include <array>

#include "help/core/help_topics.h"
#include "platform/cp437_literal.h"
#include "state/scoped_value.h"
#include "text/colour.h"
#include "text/finnish_case.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"
#include "ui/core/warning_tone.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"
#include "users/core/key_index.h"

namespace tiklari {

namespace {

// The value is also the Esc code, which does no harm because the marker is compared with
// characters of the line and not with typed keys.
constexpr char kEnterMarker = 27;  // ← on the model line: the line ends with Enter
constexpr char kKeypadEnter = '_';
constexpr uint8_t kEnterArrow = 17, kKeypadArrow = 27;
constexpr size_t kModelWidth = 65;
constexpr int kModelRow = 4, kKeypadModelRow = 22;
constexpr int kMaxKeysPerLine = 15;

const RawKey kEsc = "\x1b", kEnter = "\r", kSpace = " ";

// Main picture cells.
constexpr int kEnterRow = 12, kEnterCol = 65, kArrowRow = 15, kArrowCol = 67;
constexpr int kSpaceRow = 21, kSpaceCol = 35;
constexpr int kShiftRow = 18, kLeftShiftCol = 12, kRightShiftCol = 61;
// Keypad picture cells.
constexpr int kKeypadArrowRow = 16, kKeypadArrowCol = 49;

constexpr std::array<int, 4> kMainRows = {9, 12, 15, 18};
constexpr std::array<int, 5> kKeypadRows = {5, 8, 11, 14, 17};

// The keys of layout lines 1..lines; `place` gives a key's cells from its
// line number, start column and position, or false when it is off the screen.
template <typename Place>
std::vector<KeyPlace> KeyPlaces(const LayoutTable& layout, int lines, Place place) {
  std::vector<KeyPlace> keys;
  for (int line = 1; line <= lines; ++line) {
    const std::string& text = layout[line];
    // A layout line has its start column in the first two characters and then, from index 3, three
    // characters a key: the character, its finger digit and a filler. "10 a1 s2" gives start 10,
    // 'a' with finger 1 at position 0 and 's' with finger 2 at position 1.
    int start = static_cast<int>(ReadNumber(std::string_view(text).substr(0, 2)));
    for (int k = 0; k < kMaxKeysPerLine; ++k) {
      size_t at = 3 + 3 * static_cast<size_t>(k);
      if (at >= text.size()) break;
      // A blank entry makes no key but still uses up its position, so the keys after it keep their
      // columns.
      if (text[at] == ' ') continue;
      KeyPlace key;
      key.line = line;
      key.ch = text[at];
      // A key without a digit after it gets finger 0.
      key.finger = at + 1 < text.size() ? static_cast<int>(ReadNumber(std::string_view(text).substr(at + 1, 1))) : 0;
      if (place(key, start, k)) keys.push_back(key);
    }
  }
  return keys;
}

bool OnScreen(int col) { return col >= 1 && col <= kCols; }

// Shows `text` on the prompt bar with its marker.
// The F1 help for the keyboard while the drill runs, off again however the
// drill ends.
class KeyboardHelp {
 public:
  explicit KeyboardHelp(Program& p) : trap_(p.keys.helpTrapOn, true) { p.keys.helpTopic = help::kKeyboardDrill; }

 private:
  ScopedValue<bool> trap_;
};

// Shows the cursor at a cell, waits for `wanted` or Esc, hides the cursor;
// true for the wanted key.
bool WaitAt(Program& p, int row, int col, const RawKey& wanted) {
  p.video.SetCursor(row, col);
  p.video.ShowCursor(true);
  RawKey key;
  // Other keys are passed over without a tone or a miss, so Enter and the space bar cannot be
  // typed wrong.
  do key = WaitRawKey(p);
  while (key != wanted && key != kEsc);
  p.video.ShowCursor(false);
  return key == wanted;
}

// The keys typed after a wrong one stay waiting: they are the student's next
// try, not noise.
void WrongKeySignal(Program& p) {
  WarningTone(p);
}

// A key's character as it rests on the picture: brighter for the keys practised now.
void RestKey(Program& p, const KeyPlace& key) {
  bool practised = p.lessons.revisionKeys.find(key.ch) != std::string::npos;
  p.video.Print(key.row, key.col, std::string(1, key.ch), practised ? p.settings.Mapped(kWhite) : kCyan,
                p.settings.Mapped(kBlue));
}

// Esc at a key: the key rests again, the cursor goes, the prompt bar clears.
void LeaveKey(Program& p, const KeyPlace& key) {
  RestKey(p, key);
  p.video.ShowCursor(false);
  PromptBar(p, "");
}

// The column is returned together with the text because the two texts start at different places;
// the guided text comes from the caller, as the two drills word it differently.
std::string EscText(DrillMode mode, std::string guidedText, int& col) {
  if (mode == DrillMode::kFree) {
    col = 58;
    return "► Esc - Lopeta kertaus"_cp;
  }
  col = 56;
  return guidedText;
}

// --- main keyboard ---------------------------------------------------------

class MainDrill {
 public:
  MainDrill(Program& p, DrillMode mode) : p_(p), mode_(mode), keys_(MainKeyPlaces(p.startup.keyLayout)) {}

  // Drills the line; false when the student pressed Esc.
  bool Run(const std::string& text) {
    // The whole width is blanked first, or the end of a longer earlier line would stay behind a
    // shorter one.
    p_.video.Print(kModelRow, 9, std::string(kModelWidth, ' '), kBlack, kLightGrey);
    p_.video.Print(kModelRow, 9, text, kBlack, kLightGrey);
    for (size_t i = 0; i < text.size(); ++i) {
      col_ = 9 + static_cast<int>(i);
      if (!Character(text[i])) return false;
    }
    return true;
  }

 private:
  bool Character(char ch) {
    Model(ch, kYellow, kMagenta);
    // drillSpace governs Enter as well as the space bar. When it is off, both are greyed on the
    // model line and passed without a key press.
    if (ch == kEnterMarker && p_.settings.drillSpace && !EnterKey()) return false;
    if (ch == ' ' && p_.settings.drillSpace && !SpaceBar()) return false;
    if (ch == kEnterMarker || ch == ' ') {
      Model(ch, kDarkGrey, kLightGrey);
      return true;
    }
    bool listed = false;
    // The search goes on after a match, so a character listed at more than one place in the layout
    // is asked for at each.
    for (const KeyPlace& key : keys_) {
      if (key.ch != ch) continue;
      listed = true;
      if (!Key(key)) return false;
    }
    // A character that no key carries is greyed and passed over; waiting for it would leave the
    // line impossible to finish.
    if (!listed) Model(ch, kDarkGrey, kLightGrey);
    return true;
  }

  void Model(char ch, Colour fg, Colour bg) { p_.video.Print(kModelRow, col_, std::string(1, ch), fg, bg); }

  // Starts at column 8 and covers only the given width: 46 characters end at column 53, short of
  // the Esc text at 56 or 58, so what an earlier key printed there stays.
  void Hint(const std::string& text, size_t width) {
    p_.video.Print(kRows, 8, PaddedOrCut(text, width), p_.settings.Mapped(kWhite), p_.settings.Mapped(kBlue));
  }

  bool EnterKey() {
    Video& v = p_.video;
    Hint("Enter oikealla pikkusormella", 46);
    v.Print(kEnterRow, kEnterCol, "Enter", kBlack, kLightGrey);
    v.Put(kArrowRow, kArrowCol, kEnterArrow, MakeAttr(p_.settings.Mapped(kWhite), p_.settings.Mapped(kBlue)));
    bool pressed = WaitAt(p_, kEnterRow, kEnterCol, kEnter);
    v.Put(kArrowRow, kArrowCol, kEnterArrow, MakeAttr(kCyan, kBlue));
    v.Print(kEnterRow, kEnterCol, "Enter", kCyan, kBlue);
    return pressed;
  }

  bool SpaceBar() {
    Hint("Välilyönti peukalolla"_cp, 47);
    p_.video.Print(kSpaceRow, kSpaceCol, "  Space  ", kBlack, kLightGrey);
    bool pressed = WaitAt(p_, kSpaceRow, kSpaceCol, kSpace);
    // Adds 1 for the space and 0 for Esc. Spaces therefore count in the speed and error percent,
    // but add nothing to the key statistics; Enter is not counted at all.
    p_.lessons.drillTyped += pressed;
    p_.video.Print(kSpaceRow, kSpaceCol, "  Space  ", kCyan, kBlue);
    return pressed;
  }

  bool Key(const KeyPlace& key) {
    Video& v = p_.video;
    v.SetCursor(key.row, key.col);
    v.ShowCursor(true);
    v.Print(key.row, key.col, std::string(1, key.ch), kBlack, kLightGrey);
    ShowHint(key);
    // Characters above 127 would turn negative where char is signed; 'ä' is 132 in code page 437
    // and would become -124 as a key code.
    auto code = static_cast<uint8_t>(key.ch);
    bool missed = false;
    for (RawKey pressed = WaitRawKey(p_); pressed != std::string(1, key.ch); pressed = WaitRawKey(p_)) {
      // A paste is answered with a hint and counts neither as a miss nor as a wrong key.
      if (IsPaste(pressed)) {
        Prompt(PasteRefusedHint());
        continue;
      }
      if (pressed == kEsc) {
        LeaveKey(p_, key);
        return false;
      }
      // A character is missed at most once, however many wrong keys come. Typing 's', 'd', 'a' for
      // 'a' adds one miss and one hit to the key counts, and 1 to both drillTyped and drillMissed,
      // so the error percent cannot pass 100. The key's miss is added at once and stays if Esc
      // follows, while the drill totals wait for the right key.
      if (!missed) AddKeyCount(p_.user.keyCounts, code, 0, 1);
      missed = true;
      // The wrong case still counts as a miss; the student is just told about Caps Lock as well.
      if (DiffersOnlyInCase(pressed, std::string(1, key.ch))) Prompt(CapsLockHint());
      WrongKeySignal(p_);
    }
    AddKeyCount(p_.user.keyCounts, code, 1, 0);
    p_.lessons.drillTyped += 1;
    p_.lessons.drillMissed += missed;
    RestKey(p_, key);
    v.ShowCursor(false);
    Model(key.ch, kDarkGrey, kLightGrey);
    return true;
  }

  // The finger on the prompt bar, and the Shift of the other hand lit for a shifted key.
  void ShowHint(const KeyPlace& key) {
    std::string hint = "Paina ";
    int shiftCol = 0;
    if (key.shifted()) {
      hint += "Shift ja sitten ";
      // Fingers 1 to 4 are on the left hand and 5 to 8 on the right, so finger 2 lights the right
      // Shift and finger 7 the left.
      shiftCol = key.finger < 5 ? kRightShiftCol : kLeftShiftCol;
    }
    hint += "'" + std::string(1, key.ch) + "' " + FingerText(key.finger);
    Prompt(hint);

    const std::string leftShift = "↑"_cp, rightShift = "↑ Shift"_cp;
    // Both Shift keys are put to rest before one is lit, since nothing else puts out the one lit
    // for the previous character.
    p_.video.Print(kShiftRow, kLeftShiftCol, leftShift, kCyan, kBlue);
    p_.video.Print(kShiftRow, kRightShiftCol, rightShift, kCyan, kBlue);
    if (shiftCol)
      p_.video.Print(kShiftRow, shiftCol, shiftCol == kLeftShiftCol ? leftShift : rightShift, kBlack,
                     p_.settings.Mapped(kLightGrey));
  }

  // The prompt bar: the text, and how to leave the drill.
  void Prompt(const std::string& text) {
    // The bar is drawn first and the Esc text printed over it; the other way round the bar would
    // wipe it out.
    PromptBar(p_, text);
    int col = 0;
    std::string esc = EscText(mode_, "► Esc - Harjoitusvalikko"_cp, col);
    p_.video.Print(kRows, col, esc, kWhite, kBlue);
  }

  Program& p_;
  DrillMode mode_;
  std::vector<KeyPlace> keys_;
  int col_ = 0;  // the model line's column of the character drilled
};

// --- numeric keypad --------------------------------------------------------

class KeypadDrill {
 public:
  KeypadDrill(Program& p, DrillMode mode) : p_(p), mode_(mode), keys_(KeypadKeyPlaces(p.startup.numberLayout)) {}

  bool Run(const std::string& text) {
    const Settings& s = p_.settings;
    p_.video.Print(kKeypadModelRow, 8, std::string(60, ' '), s.Mapped(kWhite), s.Mapped(kBlue));
    // Centres the line: 5 characters give (65 - 5) / 2 = 30 and start at column 38. The
    // subtraction is unsigned, so text must not be longer than kModelWidth, which NumNaputa sees
    // to.
    int start = 8 + static_cast<int>((kModelWidth - text.size()) / 2);
    for (size_t i = 0; i < text.size(); ++i) {
      col_ = start + static_cast<int>(i);
      Model(text[i], s.Mapped(kWhite), s.Mapped(kBlue));
    }
    for (size_t i = 0; i < text.size(); ++i) {
      col_ = start + static_cast<int>(i);
      if (!Character(text[i])) return false;
    }
    return true;
  }

 private:
  bool Character(char ch) {
    const Settings& s = p_.settings;
    Model(ch, s.Mapped(kBlue), s.Mapped(kLightGrey));
    // Here Enter is a character of the exercise text itself and may stand anywhere in the line,
    // while the main drill gets its marker from Naputa.
    if (ch == kKeypadEnter) {
      if (s.drillSpace && !EnterKey()) return false;
      Model(ch, s.Mapped(kWhite), s.Mapped(kBlue));
      return true;
    }
    for (const KeyPlace& key : keys_)
      if (key.ch == ch && !Key(key)) return false;
    return true;
  }

  // The model line shows "_" as the Enter arrow.
  void Model(char ch, Colour fg, Colour bg) {
    p_.video.Put(kKeypadModelRow, col_, ch == kKeypadEnter ? kKeypadArrow : static_cast<uint8_t>(ch),
                 MakeAttr(fg, bg));
  }

  bool EnterKey() {
    const Settings& s = p_.settings;
    p_.video.Print(kRows, 8, PaddedOrCut("Enter oikealla pikkusormella", 48), s.Mapped(kWhite), kBlue);
    p_.video.Put(kKeypadArrowRow, kKeypadArrowCol, kKeypadArrow, MakeAttr(s.Mapped(kBlue), s.Mapped(kLightGrey)));
    bool pressed = WaitAt(p_, kKeypadArrowRow, kKeypadArrowCol, kEnter);
    p_.video.Put(kKeypadArrowRow, kKeypadArrowCol, ' ', MakeAttr(kCyan, kBlue));
    return pressed;
  }

  bool Key(const KeyPlace& key) {
    const Settings& s = p_.settings;
    Video& v = p_.video;
    v.SetCursor(key.row, key.col);
    v.ShowCursor(true);
    v.Print(key.row, key.col, std::string(1, key.ch), s.Mapped(kBlue), s.Mapped(kLightGrey));
    std::string hint = "Paina '" + std::string(1, key.ch) + "' sormella " + KeypadFingerText(key.finger);
    v.Print(kRows, 2, PaddedOrCut(hint, kCols - 1), s.Mapped(kWhite), kBlue);
    int col = 0;
    std::string esc = EscText(mode_, "► Esc - Harjoitusvalikkoon"_cp, col);
    // Moves the text left when it would run past the last column. On 80 columns its 26 characters
    // can start at 55 at the latest, not at the 56 EscText gives. It is printed after the hint,
    // which is padded over the whole row.
    col = std::min(col, kCols + 1 - static_cast<int>(esc.size()));
    v.Print(kRows, col, esc, s.Mapped(kWhite), kBlue);

    for (RawKey pressed = WaitRawKey(p_); Typed(pressed) != key.ch; pressed = WaitRawKey(p_)) {
      if (IsPaste(pressed)) {
        // Starting at column 2, col - 2 characters end just before the Esc text, which stays
        // readable.
        v.Print(kRows, 2, PaddedOrCut(PasteRefusedHint(), col - 2), s.Mapped(kWhite), kBlue);
        continue;
      }
      if (pressed == kEsc) {
        LeaveKey(p_, key);
        return false;
      }
      // A wrong key only sounds the tone; this drill adds nothing to the key counts or the drill
      // totals.
      WrongKeySignal(p_);
    }
    RestKey(p_, key);
    v.ShowCursor(false);
    Model(key.ch, kCyan, s.Mapped(kBlue));
    return true;
  }

  // The character of a typed key, the keypad's decimal comma read as ".".
  static char Typed(const RawKey& key) {
    // Keys that arrive as more than one character give 0, which matches no character of the line
    // and so counts as wrong. A wanted '.' accepts both '.' and ','.
    if (key.size() != 1) return 0;
    return key[0] == ',' ? '.' : key[0];
  }

  Program& p_;
  DrillMode mode_;
  std::vector<KeyPlace> keys_;
  int col_ = 0;
};

}  // namespace

std::vector<KeyPlace> MainKeyPlaces(const LayoutTable& layout) {
  return KeyPlaces(layout, 8, [](KeyPlace& key, int start, int k) {
    // Keys stand four columns apart: start 10 at position 2 gives 10 + 8 - 3 = 15. A shifted
    // character sits one column to the left on the same cap, at 14.
    key.capCol = start + 4 * k - 3;
    key.row = kMainRows[(key.line - 1) % 4];
    key.col = key.shifted() ? key.capCol - 1 : key.capCol;
    // Checks the full width of the frame KeyFrames draws, capCol - 2 to capCol + 1, so a key that
    // passes can be framed without leaving the screen sideways.
    return OnScreen(key.capCol - 2) && OnScreen(key.capCol + 1);
  });
}

std::vector<KeyPlace> KeypadKeyPlaces(const LayoutTable& layout) {
  return KeyPlaces(layout, 5, [](KeyPlace& key, int start, int k) {
    // Keypad keys stand six columns apart, so start 40 at position 1 gives column 40. Each of the
    // five lines has a row of its own.
    key.capCol = key.col = start + 6 * k - 6;
    key.row = kKeypadRows[key.line - 1];
    return OnScreen(key.col);
  });
}

std::string FingerText(int digit) {
  static const std::array<const std::string, 9> texts = {
      "",
      "vasemmalla pikkusormella",
      "vasemmalla nimettömällä"_cp,
      "vasemmalla keskisormella",
      "vasemmalla etusormella",
      "oikealla etusormella",
      "oikealla keskisormella",
      "oikealla nimettömällä"_cp,
      "oikealla pikkusormella",
  };
  // Finger 0, which a key without a digit gets, has an empty text; digit 9 is caught here before
  // it could index past the table.
  return digit >= 0 && digit <= 8 ? texts[digit] : std::string();
}

std::string KeypadFingerText(int digit) {
  static const std::array<const std::string, 9> texts = {
      "oikea peukalo",  "vasen pikkusormi", "vasen nimetön"_cp, "vasen keskisormi", "vasen etusormi",
      "oikea etusormi", "oikea keskisormi", "oikea nimetön"_cp, "oikea pikkusormi",
  };
  // Digit 0 is the right thumb here, so a keypad key without a finger digit is also announced with
  // the thumb.
  return digit >= 0 && digit <= 8 ? texts[digit] : std::string();
}

void Naputa(Program& p, std::string text, DrillMode mode) {
  p.lessons.interrupted = false;
  KeyboardHelp help(p);
  text = TrimBlanks(text);
  p.At("Naputa sub");
  // The marker goes on after trimming and before the cut, so the line never exceeds the model
  // line; a text of exactly 65 characters gives up its marker and ends without Enter. An empty
  // text without the marker finishes at once, uninterrupted.
  if (p.settings.drillEnter) text += kEnterMarker;
  if (text.size() > kModelWidth) text.resize(kModelWidth);
  if (!MainDrill(p, mode).Run(text)) p.lessons.interrupted = true;
}

void NumNaputa(Program& p, std::string text, DrillMode mode) {
  p.lessons.interrupted = false;
  KeyboardHelp help(p);
  StatusLine(p, kRows, kWhite, kBlue, "", StatusMark::kPlain);
  text = TrimBlanks(text);
  p.At("NumNaputa sub");
  // A longer line would not fit the model line.
  if (text.size() > kModelWidth) text.resize(kModelWidth);
  if (!KeypadDrill(p, mode).Run(text)) p.lessons.interrupted = true;
}

void KeyFrames(Program& p, std::string_view keys, Colour keyColour, Colour frameColour) {
  // A bright frame is shaded: light cyan, 11, gets a white top-left corner and a right and bottom
  // edge in 11 - 8 = 3, cyan. A dark colour is used unchanged on all sides.
  Colour corner = frameColour > 7 ? kWhite : frameColour;
  Colour edge = frameColour > 7 ? Colour(frameColour - 8) : frameColour;
  Video& v = p.video;
  for (const KeyPlace& key : MainKeyPlaces(p.startup.keyLayout)) {
    if (keys.find(key.ch) == std::string_view::npos) continue;
    // The frame goes round the cap and the character is printed at its own column, so a shifted
    // character and the plain one below it share one frame.
    int r = key.row, c = key.capCol;
    v.Print(r - 1, c - 2, "┌"_cp, corner, kBlue);
    v.Print(r - 1, c - 1, "──"_cp, frameColour, kBlue);
    v.Print(r - 1, c + 1, "┐"_cp, edge, kBlue);
    v.Print(r, c - 2, "│"_cp, frameColour, kBlue);
    v.Print(r, c + 1, "│"_cp, edge, kBlue);
    v.Print(r + 1, c - 2, "└"_cp, frameColour, kBlue);
    v.Print(r + 1, c - 1, "──┘"_cp, edge, kBlue);
    v.Print(r, key.col, std::string(1, key.ch), keyColour, p.settings.Mapped(kBlue));
  }
}

}  // namespace tiklari
