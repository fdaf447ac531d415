#include "platform/terminal_keys.h"

#include <curses.h>

#include <cstdlib>
#include <string_view>

namespace tiklari {
namespace {

// Codes we give to sequences that ncurses does not know; far above the
// codes ncurses hands out itself.
constexpr int kFirstPrivateCode = 0x2000;
constexpr int kPasteStartCode = 0x2F00, kPasteEndCode = 0x2F01;

void BindStandardCodes(KeyDecoder& decoder) {
  struct Standard { int code; TermKey key; };
  const Standard standard[] = {
      {KEY_UP, {Key::kUp}}, {KEY_DOWN, {Key::kDown}}, {KEY_LEFT, {Key::kLeft}}, {KEY_RIGHT, {Key::kRight}},
      {KEY_HOME, {Key::kHome}}, {KEY_END, {Key::kEnd}}, {KEY_PPAGE, {Key::kPgUp}}, {KEY_NPAGE, {Key::kPgDn}},
      {KEY_IC, {Key::kIns}}, {KEY_DC, {Key::kDel}}, {KEY_BACKSPACE, {Key::kBackspace}}, {KEY_ENTER, {Key::kEnter}},
      // The names some terminals give Home and End. (The keypad's keys are
      // bound by their sequences: they type digits.)
      {KEY_FIND, {Key::kHome}}, {KEY_SELECT, {Key::kEnd}},
      {KEY_SR, {Key::kUp, mod::kShift}}, {KEY_SF, {Key::kDown, mod::kShift}},
      {KEY_SLEFT, {Key::kLeft, mod::kShift}}, {KEY_SRIGHT, {Key::kRight, mod::kShift}},
      {KEY_SHOME, {Key::kHome, mod::kShift}}, {KEY_SEND, {Key::kEnd, mod::kShift}},
      {KEY_SPREVIOUS, {Key::kPgUp, mod::kShift}}, {KEY_SNEXT, {Key::kPgDn, mod::kShift}},
      {KEY_SIC, {Key::kIns, mod::kShift}}, {KEY_SDC, {Key::kDel, mod::kShift}},
      {KEY_BTAB, {Key::kTab, mod::kShift}},
  };
  for (const Standard& s : standard) decoder.Bind(s.code, s.key);
  // Function keys: F1-F12, then Shift, Ctrl, Ctrl+Shift and Alt in blocks of 12.
  const uint8_t blocks[] = {0, mod::kShift, mod::kCtrl, mod::kCtrl | mod::kShift, mod::kAlt};
  for (int block = 0; block < 5; ++block)
    for (int n = 1; n <= 12; ++n) decoder.Bind(KEY_F(block * 12 + n), {FunctionKey(n), blocks[block]});
}

// TERM as the user set it: a PuTTY entry that is not installed falls back
// to xterm's, but the keypad still sends what PuTTY sends.
bool PuttyTerminal() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term).starts_with("putty");
}

// The code ncurses gives `sequence`, taught to it as `code` if it has none.
int CodeFor(const std::string& sequence, int code) {
  int known = key_defined(sequence.c_str());
  if (known > 0) return known;
  return define_key(sequence.c_str(), code) == OK ? code : -1;
}

}  // namespace

KeyDecoder TerminalKeyDecoder() {
  KeyDecoder decoder;
  BindStandardCodes(decoder);
  for (const KeyCapability& cap : ModifiedKeyCapabilities()) {
    const char* sequence = tigetstr(cap.name.c_str());
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    int code = key_defined(sequence);
    if (code > 0) decoder.Bind(code, cap.key);
  }
  int next = kFirstPrivateCode;
  auto bind = [&](const KeySequence& seq) {
    int code = key_defined(seq.bytes.c_str());
    if (code == 0 && define_key(seq.bytes.c_str(), next) == OK) code = next++;
    if (code > 0) decoder.Bind(code, seq.key);
  };
  if (PuttyTerminal())
    for (const KeySequence& seq : PuttyKeypadSequences()) bind(seq);
  for (const KeySequence& seq : XtermKeySequences()) bind(seq);
  return decoder;
}

PasteReader TerminalPasteReader(const TerminalModes& modes) {
  if (!modes.pasteMarked()) return {};
  return {CodeFor(modes.pasteStart(), kPasteStartCode), CodeFor(modes.pasteEnd(), kPasteEndCode)};
}

}  // namespace tiklari
