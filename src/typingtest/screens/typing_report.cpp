#include "typingtest/screens/typing_report.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>

#include "lessons/core/study_log.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/printer.h"
#include "shell/core/program_files.h"
#include "text/colour.h"
#include "text/finnish_case.h"
#include "text/trim_and_pad.h"
#include "ui/core/warning_tone.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/line_editor.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

const std::string kDefaultFile = "PRINTOUT.TXT";
constexpr size_t kFileNameWidth = 20;
constexpr std::string_view kReportExtension = ".txt";
constexpr char kFormFeed = '\f';

// Code page 437 to UTF-8 for a text file: control codes (the form feed, a
// set-up code) stay themselves instead of becoming their screen glyphs.
std::string TextFileUtf8(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    auto b = static_cast<uint8_t>(c);
    if (b < 32)
      out += c;
    else
      AppendUtf8(out, kCp437ToUnicode[b]);
  }
  return out;
}

// The name the file window offers. In a class folder, where every student's
// copy writes, one of the student's own ("Matti-Virtanen.txt", in the log
// path when that fits the field), so that one report never replaces
// another's; elsewhere, and without a student, PRINTOUT.TXT.
std::string OfferedFileName(const Program& p) {
  if (p.user.name.empty() || !InAGroupsFolder()) return kDefaultFile;
  std::string own;
  for (char c : p.user.name) own += std::string_view(" \\/:*?\"<>|").find(c) == std::string_view::npos ? c : '-';
  own.resize(std::min(own.size(), kFileNameWidth - kReportExtension.size()));
  own += kReportExtension;
  const std::string inLogPath = p.settings.logPath + own;
  return inLogPath.size() <= kFileNameWidth ? inLogPath : own;
}

// The file-name window; nothing when the student pressed Esc. `refused`,
// when not empty, is why the last name could not be written (a link the
// program does not follow), shown on the prompt bar at first.
std::optional<std::string> AskFileName(Program& p, std::string refused) {
  for (;;) {
    WindowTexts& text = p.win.winText;
    text = {};
    text[1] = "TULOSTA TIEDOSTOON";
    text[2] = "Kirjoita kohdetiedoston nimi ";
    text[3] = " ";
    text[4] = " ";
    text[6] = "► Enter - Aloita tulostus"_cp;
    text[7] = "► Esc - Takaisin"_cp;
    PromptBar(p, refused.empty() ? "Kirjoita tiedostonimi, johon tulostetaan" : std::exchange(refused, {}));
    OpenCentredWindow(p, 7, kWhite, kBlue, 1);
    p.video.SetCursor(13, 28);
    std::string name = OfferedFileName(p);
    GetString(p, name, kFileNameWidth);
    CloseWindows(p);
    if (name == kEscapedText) return std::nullopt;
    name.resize(WithoutTrailingBlanks(name).size());
    // A name with a blank, or one that would overwrite a file the program
    // reads (the register, a lesson...), is asked for again.
    if (name.find(' ') == std::string::npos && !IsProgramFile(p, name)) return name;
  }
}

// Enter: try again; Esc: give up.
bool PrinterAnswersRetry(Program& p, const std::string& port) {
  WindowTexts& text = p.win.winText;
  text = {};
  text[1] = "Tulostin portissa";
  text[2] = port + " ei vastaa!";
  text[3] = " ";
  text[4] = "Tarkista että kirjoitin on "_cp;
  text[5] = "päällä ja on-line."_cp;
  text[7] = "► Enter - Aloita tulostus"_cp;
  text[8] = "► Esc - Takaisin"_cp;
  PromptBar(p, "");
  OpenCentredWindow(p, 8, kWhite, kBlue, 3);
  std::string key;
  while (key != "enter" && key != "esc") key = KeyName(p);
  CloseWindows(p);
  return key == "enter";
}

// Where the report goes and how its text is written there.
struct Destination {
  std::string name;
  bool utf8 = false;  // a file for reading on this system
  std::string Encoded(std::string_view line) const { return utf8 ? TextFileUtf8(line) : std::string(line); }
};

void SendSetupText(Program& p, const Destination& d) {
  PrinterOutput out(d.name);
  out.Write(p.settings.printerSetup);
  out.Close();
}

// Sends the set-up text, opens the destination and writes its first line:
// the steps whose failures are handled here.
std::unique_ptr<PrinterOutput> OpenDestination(Program& p, const Destination& d) {
  if (!d.utf8) SendSetupText(p, d);
  p.At(d.name + " (Printteri) EI VALMIINA!");
  auto out = std::make_unique<PrinterOutput>(d.name);
  p.At(d.name + " ei ota tietoa #2");
  out->WriteLine("");
  return out;
}

// One second, or less when a key is pressed.
void ShowPrinting(Program& p) {
  p.win.winText = {};
  p.win.winText[1] = "Tulostetaan..";
  p.win.winText[2] = std::string(23, ' ');
  OpenCentredWindow(p, 2, kWhite, kBlue, 3);
  double until = p.machine.TimeOfDay() + 1;
  while (p.machine.TimeOfDay() < until)
    if (!p.machine.WaitKeyUntil(until).empty()) break;
}

}  // namespace

std::string ReportClock(Program& p) {
  long seconds = static_cast<long>(std::floor(p.machine.TimeOfDay())) % 86400;
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02ld:%02ld", seconds / 3600, seconds / 60 % 60);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%m-%d-%Y", &local);
  return "(" + std::string(clock) + ") " + date;
}

std::vector<std::string> ReportLines(const Program& p, int minutes, const std::string& clock) {
  const std::string seven(7, ' '), ten(10, ' ');
  const bool allDone = AllExercisesDone(p);
  std::vector<std::string> lines{seven + clock, "", "", "", std::string(14, ' ') + "K I R J O I T U S  R A P O R T T I",
                                 std::string(14, ' ') + Repeat("▀"_cp, 35), "", "",
                                 "             Tiklari 3 -opetusohjelman käyttäjä,"_cp, ""};
  lines.push_back(p.user.name.empty() ? ten + std::string(22, '_') + "," : ten + FinnishUpper(p.user.name) + ",");
  lines.push_back("");
  if (allDone) lines.push_back("       on suorittanut kaikki kymmensormijärjestelmän kurssit,"_cp);
  lines.push_back((allDone ? seven : seven + "on ") + "suorittanut " + std::to_string(minutes) +
                  " minuutin kirjoitustestin");
  lines.push_back("       ja saanut seuraavat tulokset");
  lines.push_back("");
  for (int k = 1; k <= 9; ++k) lines.push_back(ten + p.win.winText2[k]);
  for (int k = 0; k < 3; ++k) lines.push_back(" ");
  lines.push_back("       Todistavat");
  lines.push_back("");
  lines.push_back("");
  lines.push_back(seven + Repeat("─"_cp, 23) + "     " + Repeat("─"_cp, 23));
  lines.push_back("");
  lines.push_back("");
  lines.push_back(std::string(1, kFormFeed));
  return lines;
}

void PrintTypingReport(Program& p, int minutes) {
  std::string refused;
  for (;;) {
    Destination d{p.settings.printerPort, p.settings.printer == 0};
    if (d.utf8) {
      std::optional<std::string> name = AskFileName(p, std::exchange(refused, {}));
      if (!name) return;
      d.name = *name;
    }
    std::unique_ptr<PrinterOutput> out;
    try {
      out = OpenDestination(p, d);
    } catch (const DosError& e) {
      // A refused link or hard link says which file it was.
      if (e.number() == dos::kAccessDenied) refused = e.location();
      WarningTone(p);
      out.reset();
      if (d.utf8 || PrinterAnswersRetry(p, d.name)) continue;
      return;
    }
    ShowPrinting(p);
    p.At(d.name + " #3.koe");
    for (const std::string& line : ReportLines(p, minutes, ReportClock(p))) out->WriteLine(d.Encoded(line));
    out->Close();
    CloseWindows(p);
    return;
  }
}

}  // namespace tiklari
