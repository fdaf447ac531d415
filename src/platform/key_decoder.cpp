/*
 * Turns terminal input into the characters or extended scan codes a PC keyboard gives, with the
 * shift flags beside them. Decode and DecodeAfterEsc take either a character, decoded by its
 * value, or a key code, which Lookup maps to a key and modifiers for DecodeTermKey. Codes are
 * known only once Bind has entered them, so binding comes before decoding. The sequence and
 * capability tables pair what terminals send, or the names they describe it by, with those same
 * keys. Input that has no PC counterpart gives an empty optional.
 */
#include "platform/key_decoder.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace tiklari {
namespace {

// The keys before the keypad's have scan codes; the keypad's type characters.
constexpr int kScannedKeys = static_cast<int>(Key::kKp0);
// Indexed by the key's distance from kKp0, so the order must follow the Key enum; the assert below
// checks only the count.
constexpr std::string_view kKeypadChars = "0123456789.,+-*/";
static_assert(kKeypadChars.size() == static_cast<size_t>(Key::kKpDivide) - kScannedKeys + 1);

// Scan codes per key for the plain, Shift, Ctrl and Alt forms; 0 = the PC has
// no such combination (for Shift: the plain scan code with Shift held).
struct ScanForms {
  uint8_t plain, shifted, ctrl, alt;
};

// Indexed by the Key value: a key added to or moved in the enum needs the same change here. The
// row {59, 84, 94, 104} gives 59 plain, 84 with Shift, 94 with Ctrl and 104 with Alt.
constexpr std::array<ScanForms, kScannedKeys> kScans = {{
    {scan::kUp, 0, scan::kCtrlUp, 152},
    {scan::kDown, 0, scan::kCtrlDown, 160},
    {scan::kLeft, 0, scan::kCtrlLeft, 155},
    {scan::kRight, 0, scan::kCtrlRight, 157},
    {scan::kHome, 0, scan::kCtrlHome, 151},
    {scan::kEnd, 0, scan::kCtrlEnd, 159},
    {scan::kPgUp, 0, scan::kCtrlPgUp, 153},
    {scan::kPgDn, 0, scan::kCtrlPgDn, 161},
    {scan::kIns, 0, scan::kCtrlIns, 162},
    {scan::kDel, 0, scan::kCtrlDel, 163},
    {0, scan::kShiftTab, 148, 0},  // Tab: plain Tab is character 9
    {0, 0, 0, 0},                  // Backspace: character 8
    {0, 0, 0, 0},                  // Enter: character 13
    {59, 84, 94, 104}, {60, 85, 95, 105}, {61, 86, 96, 106}, {62, 87, 97, 107},
    {63, 88, 98, 108}, {64, 89, 99, 109}, {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113},
    {scan::kF11, 135, 137, 139}, {scan::kF12, 136, 138, 140},
    {0, 0, 0, 0},  // NumLock
}};

// The modifiers hold one Shift bit for both Shift keys, so Shift is always reported as the left
// one.
uint8_t ShiftFlagsFor(uint8_t mods) {
  uint8_t flags = 0;
  if (mods & mod::kShift) flags |= shift::kLeftShift;
  if (mods & mod::kCtrl) flags |= shift::kCtrl;
  if (mods & mod::kAlt) flags |= shift::kAlt;
  return flags;
}

// Alt+letter scan codes follow the rows of the PC keyboard.
constexpr std::array<uint8_t, 26> kAltLetterScans = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a-m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n-z
};

}  // namespace

std::optional<DecodedKey> DecodeTermKey(TermKey key) {
  uint8_t flags = ShiftFlagsFor(key.mods);
  if (key.key >= Key::kKp0) {
    // Shift changes only the flags of a keypad character; with Ctrl or Alt the key gives nothing.
    if (key.mods & ~mod::kShift) return std::nullopt;
    return DecodedKey{std::string(1, kKeypadChars[static_cast<size_t>(key.key) - kScannedKeys]), flags};
  }
  // These three keys have no plain code in kScans, so they must be caught before the lookup. With
  // Ctrl or Alt they go on to the table, where Ctrl+Tab finds 148 and Ctrl+Enter finds 0, which is
  // nothing.
  if (key.mods == 0 || key.mods == mod::kShift) {
    switch (key.key) {
      case Key::kBackspace: return DecodedKey{"\b", flags};
      case Key::kEnter: return DecodedKey{"\r", flags};
      case Key::kTab: return key.mods ? DecodedKey{Extended(scan::kShiftTab), flags} : DecodedKey{"\t", 0};
      default: break;
    }
  }
  const ScanForms& forms = kScans[static_cast<int>(key.key)];
  // One code is chosen when several modifiers are held: Ctrl goes before Alt, and Alt before
  // Shift. Ctrl+Shift+Up gives the Ctrl+Up code, while the flags still show both.
  uint8_t code = (key.mods & mod::kCtrl)  ? forms.ctrl
                 : (key.mods & mod::kAlt) ? forms.alt
                 : (key.mods & mod::kShift) ? (forms.shifted ? forms.shifted : forms.plain)
                                            : forms.plain;
  if (code == 0) return std::nullopt;
  return DecodedKey{Extended(code), flags};
}

std::optional<DecodedKey> DecodeChar(char32_t cp) {
  if (cp == 0) return DecodedKey{Extended(3), shift::kCtrl};  // Ctrl+@, as a PC gives it
  // Many terminals send DEL for the Backspace key.
  if (cp == 127) return DecodedKey{"\b", 0};
  if (cp == '\n') return DecodedKey{"\r", 0};  // keypad Enter in numeric mode under tmux
  // Control characters pass unchanged and without a flag: Ctrl+A arrives as character 1 with flags
  // 0.
  if (cp < 0x80) return DecodedKey{std::string(1, static_cast<char>(cp)), 0};
  // Above ASCII only the letters and signs of the code page; of its control
  // glyphs only § and ¶ are on keyboards (the others would pose as Ctrl keys).
  std::optional<uint8_t> byte = UnicodeToCp437(cp);
  if (!byte || (*byte < 0x80 && cp != U'§' && cp != U'¶')) return std::nullopt;
  return DecodedKey{std::string(1, static_cast<char>(*byte)), 0};
}

std::optional<DecodedKey> DecodeAltChar(char32_t cp) {
  // Both cases of a letter share one scan code, and Shift is not reported: Alt+B and Alt+b both
  // give 48.
  if (cp >= 'A' && cp <= 'Z') cp += 'a' - 'A';
  uint8_t code = 0;
  if (cp >= 'a' && cp <= 'z') code = kAltLetterScans[cp - 'a'];
  else if (cp >= '1' && cp <= '9') code = static_cast<uint8_t>(120 + cp - '1');
  else if (cp == '0') code = 129;
  else if (cp == '-') code = 130;
  else if (cp == '=') code = 131;
  // No key above has code 0, so 0 means that the character has no Alt form.
  if (code == 0) return std::nullopt;
  return DecodedKey{Extended(code), shift::kAlt};
}

const std::vector<KeySequence>& XtermKeySequences() {
  static const std::vector<KeySequence> table = [] {
    std::vector<KeySequence> t;
    struct Letter { char final; Key key; };
    const Letter letters[] = {{'A', Key::kUp}, {'B', Key::kDown}, {'C', Key::kRight}, {'D', Key::kLeft},
                              {'H', Key::kHome}, {'F', Key::kEnd}, {'P', Key::kF1}, {'Q', Key::kF2},
                              {'R', Key::kF3}, {'S', Key::kF4}};
    struct Tilde { int number; Key key; };
    // F1-F4 as 11-14 are PuTTY's default (and rxvt's); xterm sends them as SS3 P-S.
    const Tilde tildes[] = {{2, Key::kIns}, {3, Key::kDel}, {5, Key::kPgUp}, {6, Key::kPgDn},
                            {11, Key::kF1}, {12, Key::kF2}, {13, Key::kF3}, {14, Key::kF4},
                            {15, Key::kF5}, {17, Key::kF6}, {18, Key::kF7}, {19, Key::kF8},
                            {20, Key::kF9}, {21, Key::kF10}, {23, Key::kF11}, {24, Key::kF12}};
    // Cursor keys come in the CSI form in normal mode and in the SS3 form in application mode, so
    // both are entered.
    for (const Letter& l : letters) {
      t.push_back({std::string("\x1b[") + l.final, {l.key}});
      t.push_back({std::string("\x1bO") + l.final, {l.key}});
    }
    for (const Tilde& d : tildes) t.push_back({"\x1b[" + std::to_string(d.number) + "~", {d.key}});
    // The keypad in application mode (SS3 forms, and the CSI forms with modifiers).
    const Letter keypad[] = {{'p', Key::kKp0}, {'q', Key::kKp1}, {'r', Key::kKp2}, {'s', Key::kKp3},
                             {'t', Key::kKp4}, {'u', Key::kKp5}, {'v', Key::kKp6}, {'w', Key::kKp7},
                             {'x', Key::kKp8}, {'y', Key::kKp9}, {'n', Key::kKpPoint}, {'l', Key::kKpComma},
                             {'k', Key::kKpPlus}, {'m', Key::kKpMinus}, {'j', Key::kKpTimes},
                             {'o', Key::kKpDivide}, {'M', Key::kEnter}};
    for (const Letter& k : keypad) t.push_back({std::string("\x1bO") + k.final, {k.key}});
    // These other forms of Home and End stand outside the tilde table, so the loop below adds no
    // modified forms of them.
    t.push_back({"\x1b[1~", {Key::kHome}});
    t.push_back({"\x1b[4~", {Key::kEnd}});
    t.push_back({"\x1b[7~", {Key::kHome}});
    t.push_back({"\x1b[8~", {Key::kEnd}});
    t.push_back({"\x1b[Z", {Key::kTab, mod::kShift}});
    for (int m = 2; m <= 8; ++m) {
      // The parameter is 1 plus the modifier bits (Shift 1, Alt 2, Ctrl 4), so mod:: must use the
      // same bits. ESC [ 1 ; 5 A has 5 - 1 = 4, which is Ctrl+Up.
      auto mods = static_cast<uint8_t>(m - 1);
      std::string tail = ";" + std::to_string(m);
      for (const Letter& l : letters) t.push_back({"\x1b[1" + tail + l.final, {l.key, mods}});
      for (const Letter& k : keypad) t.push_back({"\x1b[1" + tail + k.final, {k.key, mods}});
      for (const Tilde& d : tildes) t.push_back({"\x1b[" + std::to_string(d.number) + tail + "~", {d.key, mods}});
    }
    return t;
  }();
  return table;
}

// Each sequence here means another key in XtermKeySequences: ESC O P is F1 there and ESC O l the
// keypad comma. A decoder can hold only one meaning for a code. NumLock has only zeros in kScans,
// so it decodes to nothing.
const std::vector<KeySequence>& PuttyKeypadSequences() {
  static const std::vector<KeySequence> table = {
      {"\x1bOP", {Key::kNumLock}}, {"\x1bOQ", {Key::kKpDivide}}, {"\x1bOR", {Key::kKpTimes}},
      {"\x1bOS", {Key::kKpMinus}}, {"\x1bOl", {Key::kKpPlus}},
  };
  return table;
}

const std::vector<KeyCapability>& ModifiedKeyCapabilities() {
  static const std::vector<KeyCapability> table = [] {
    struct Base { const char* name; Key key; };
    const Base bases[] = {{"UP", Key::kUp},   {"DN", Key::kDown},  {"LFT", Key::kLeft}, {"RIT", Key::kRight},
                          {"HOM", Key::kHome}, {"END", Key::kEnd}, {"PRV", Key::kPgUp}, {"NXT", Key::kPgDn},
                          {"IC", Key::kIns},  {"DC", Key::kDel}};
    std::vector<KeyCapability> t;
    // The names carry the same parameter as the sequences, except that 2 is left out: kUP is
    // Shift+Up and kUP5 is Ctrl+Up.
    for (int m = 2; m <= 8; ++m)
      for (const Base& b : bases)
        t.push_back({std::string("k") + b.name + (m == 2 ? "" : std::to_string(m)),
                     {b.key, static_cast<uint8_t>(m - 1)}});
    return t;
  }();
  return table;
}

// The first binding of a code stays; emplace ignores a later one, so the order of the calls
// decides between tables that disagree.
void KeyDecoder::Bind(int code, TermKey key) { codes_.emplace(code, key); }

std::optional<TermKey> KeyDecoder::Lookup(int code) const {
  auto it = codes_.find(code);
  if (it == codes_.end()) return std::nullopt;
  return it->second;
}

std::optional<DecodedKey> KeyDecoder::Decode(bool isCode, int value) const {
  // Negative values and those beyond the last Unicode code point are dropped before the cast to
  // char32_t.
  if (!isCode) return value < 0 || value > 0x10FFFF ? std::nullopt : DecodeChar(static_cast<char32_t>(value));
  std::optional<TermKey> key = Lookup(value);
  if (!key) return std::nullopt;
  return DecodeTermKey(*key);
}

std::optional<DecodedKey> KeyDecoder::DecodeAfterEsc(bool isCode, int value) const {
  // No upper bound is needed here: DecodeAltChar accepts only letters, digits, minus and equals.
  if (!isCode) return value < 0 ? std::nullopt : DecodeAltChar(static_cast<char32_t>(value));
  std::optional<TermKey> key = Lookup(value);
  if (!key) return std::nullopt;
  // Alt is added to the modifiers already bound. Esc and then Up gives 152, but a key bound with
  // Ctrl keeps its Ctrl code, and a keypad character gives nothing.
  return DecodeTermKey({key->key, static_cast<uint8_t>(key->mods | mod::kAlt)});
}

}  // namespace tiklari
