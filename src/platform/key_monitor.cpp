/*
 * Runs a loop that waits for a key, turns it into one line of text and redraws a scrolling log on
 * page 0. A press is first sorted by the shape of its raw key (paste, zero plus scan code, or
 * character), and separate helpers then name the key and its shift flags. The log lives only as
 * long as the loop, while the formatting keeps no state between calls.
 */
#include "platform/key_monitor.h"

#include <array>
#include <deque>
#include <map>

#include "platform/cp437_literal.h"

namespace tiklari {
namespace {

constexpr int kFirstLogRow = 5;
// Both end rows count: with 25 screen rows the log has 21 lines, rows 5 to 25.
constexpr int kLogRows = kRows - kFirstLogRow + 1;

std::string ExtendedName(uint8_t code) {
  static const std::map<uint8_t, std::string> names = {
      {3, "Ctrl+@"}, {15, "Shift+Tab"}, {71, "Home"}, {72, "Up"}, {73, "PgUp"}, {75, "Left"}, {77, "Right"},
      {79, "End"}, {80, "Down"}, {81, "PgDn"}, {82, "Ins"}, {83, "Del"},
      {115, "Ctrl+Left"}, {116, "Ctrl+Right"}, {117, "Ctrl+End"}, {118, "Ctrl+PgDn"}, {119, "Ctrl+Home"},
      {132, "Ctrl+PgUp"}, {133, "F11"}, {134, "F12"}, {135, "Shift+F11"}, {136, "Shift+F12"},
      {137, "Ctrl+F11"}, {138, "Ctrl+F12"}, {139, "Alt+F11"}, {140, "Alt+F12"},
      {141, "Ctrl+Up"}, {145, "Ctrl+Down"}, {146, "Ctrl+Ins"}, {147, "Ctrl+Del"}, {148, "Ctrl+Tab"},
      {151, "Alt+Home"}, {152, "Alt+Up"}, {153, "Alt+PgUp"}, {155, "Alt+Left"}, {157, "Alt+Right"},
      {159, "Alt+End"}, {160, "Alt+Down"}, {161, "Alt+PgDn"}, {162, "Alt+Ins"}, {163, "Alt+Del"},
  };
  // Irregular codes are looked up first; the runs of consecutive codes below are computed.
  if (auto it = names.find(code); it != names.end()) return it->second;
  if (code >= 59 && code <= 68) return "F" + std::to_string(code - 58);
  if (code >= 84 && code <= 113) {
    static const char* const kinds[] = {"Shift+", "Ctrl+", "Alt+"};
    // Three runs of ten: code 104 gives 20 / 10 = 2 and 20 % 10 + 1 = 1, so Alt+F1.
    return kinds[(code - 84) / 10] + std::string("F") + std::to_string((code - 84) % 10 + 1);
  }
  if (code >= 120 && code <= 131) return std::string("Alt+") + "1234567890-="[code - 120];
  static const std::string_view rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int starts[] = {16, 30, 44};
  // Each keyboard row is its own run, so code 30 is Alt+A, while 26 to 29 lie between rows and end
  // as "?".
  for (int r = 0; r < 3; ++r)
    if (code >= starts[r] && code < starts[r] + static_cast<int>(rows[r].size()))
      return std::string("Alt+") + rows[r][code - starts[r]];
  return "?";
}

std::string CharName(uint8_t ch) {
  switch (ch) {
    case 8: return "Backspace";
    case 9: return "Tab";
    case 13: return "Enter";
    case 27: return "Esc";
    case 32: return "Space";
    default: break;
  }
  // The code page's § and ¶ are also Ctrl+U and Ctrl+T.
  if (ch == 20 || ch == 21) return "Ctrl+" + std::string(1, static_cast<char>('@' + ch)) + " / '" + std::string(1, static_cast<char>(ch)) + "'";
  // Adding the code to '@' gives the letter: 1 becomes Ctrl+A.
  if (ch < 32) return "Ctrl+" + std::string(1, static_cast<char>('@' + ch));
  return "'" + std::string(1, static_cast<char>(ch)) + "'";
}

std::string ShiftText(uint8_t flags) {
  std::string text;
  auto add = [&](uint8_t bits, const char* name) {
    if (flags & bits) text += (text.empty() ? "" : "+") + std::string(name);
  };
  // The mask 3 covers the left and right Shift bits, so either or both print one "Shift"; flags of
  // 5 give "Shift+Ctrl".
  add(3, "Shift");
  add(4, "Ctrl");
  add(8, "Alt");
  return text.empty() ? "-" : text;
}

std::string Padded(std::string text, size_t width) {
  // Only lengthens: text already wider than the column is kept whole.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

void DrawFrame(Video& video) {
  video.SetDrawingPage(0);
  video.Clear(7, 0);
  video.Print(1, 1, Padded(" Tiklari: näppäintesti / key monitor"_cp, kCols), 15, 1);
  video.Print(2, 2, "Paina näppäimiä. Esc kahdesti lopettaa. / Press keys. Esc twice ends."_cp, 14, 0);
  video.Print(4, 2, "raw      key                shift", 11, 0);
  video.ShowCursor(false);
}

}  // namespace

std::string DescribeKeyPress(const RawKey& raw, uint8_t shiftFlags) {
  std::string code, name;
  if (IsPaste(raw)) {
    code = "paste";
    name = "'" + std::string(PastedText(raw)) + "'";
  } else if (raw.size() == 2 && raw[0] == '\0') {
    // Through uint8_t, codes above 127 stay positive where char is signed.
    auto scan = static_cast<uint8_t>(raw[1]);
    code = "0," + std::to_string(scan);
    name = ExtendedName(scan);
  } else {
    auto ch = static_cast<uint8_t>(raw[0]);
    code = std::to_string(ch);
    name = CharName(ch);
  }
  // The widths 9 and 19 match the column headings drawn by DrawFrame.
  return Padded(code, 9) + Padded(name, 19) + "shift: " + ShiftText(shiftFlags);
}

int RunKeyMonitor(Machine& machine, const std::string& notice) {
  Video& video = machine.video();
  DrawFrame(video);
  video.Print(3, 2, notice, 12, 0);
  std::deque<std::string> log;
  bool escBefore = false;
  for (;;) {
    // WaitKey also presents the page, so the rows drawn below become visible on the next pass.
    RawKey key = machine.WaitKey();
    bool esc = key == "\x1b";
    if (esc && escBefore) return 0;
    // Any other key between two presses of Esc clears this, and the pair must start again.
    escBefore = esc;
    log.push_back(DescribeKeyPress(key, machine.ShiftFlags()));
    if (static_cast<int>(log.size()) > kLogRows) log.pop_front();
    // Every row is rewritten, padded with blanks to erase the longer line that may have stood
    // there before scrolling.
    for (int i = 0; i < kLogRows; ++i)
      video.Print(kFirstLogRow + i, 2, Padded(i < static_cast<int>(log.size()) ? log[i] : "", kCols - 2), 7, 0);
  }
}

}  // namespace tiklari
