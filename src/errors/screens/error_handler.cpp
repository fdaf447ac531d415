#include "errors/screens/error_handler.h"

#include <ctime>
#include <fstream>
#include <string_view>
#include <tuple>
#include <utility>

#include "errors/core/error_log.h"
#include "errors/core/shared_file.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "platform/system_memory.h"
#include "state/startup_state.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/windows.h"

namespace tiklari {

namespace {

constexpr std::string_view kEmailLabel = "Email  ", kPostLabel = "Posti  ";
// The widest support line, label and address: the window stays on the screen.
constexpr size_t kSupportLineWidth = kEmailLabel.size() + kSupportAddressLength;
constexpr int kLines = 16;
constexpr Colour kTitleFg = kWhite;
constexpr Colour kTitleBg = kRed;
constexpr int kStyle = 4;

struct ErrorTextRow {
  int number;
  std::string_view text;
};

// The text of every error number the window knows; an unknown system number
// reads "System error", an unknown own number has no text.
constexpr ErrorTextRow kErrorTexts[] = {
    {dos::kIllegalFunctionCall, "Illegal funct call"},
    {dos::kOverflow, "Overflow"},
    {dos::kOutOfMemory, "Not enough memory (RAM)"},
    {dos::kDivisionByZero, "Division by 0"},
    {dos::kDeviceFault, "Printer off-line"},
    {dos::kOutOfPaper, "No paper in printer"},
    {dos::kFileNotFound, "File not found"},
    {dos::kDiskFull, "Disk (drive) full"},
    {dos::kInputPastEnd, "File error #EOF"},
    {dos::kAccessDenied, "File already open/No network ver."},
    {dos::kDriveNotReady, "Drive not ready"},
    {dos::kMediaError, "Disk Media error"},
    {dos::kSharingUnavailable, "DOS 3.1 or newer required"},
    {dos::kPathFileAccess, "Illegal path or file"},
    {dos::kPathNotFound, "Path not found"},
    {err::kFileMissing, "File not found"},
    {err::kFileInvalid, "File invalid"},
    {err::kCommandError, "Command error"},
    {err::kWrongVersion, "Wrong file version"},
    {err::kSharedLockFailed, "Network deadlock problem / Share missing"},
    {err::kShareNotLoaded, "Share.exe not loaded, try /NoNet parameter"},
};

std::string VersionLine() {
  return std::string("Version: ") + kVersion + " rev. " + kRevision + ", " + kCompiledAt;
}

std::string CodeLine(int number) {
  return "Code:   " + SignedNumberText(number) + (number >= err::kFirstOwnNumber ? " (defined)" : " (system error)");
}

std::string MessageLine(int number) { return "         " + ErrorText(number); }

// The full name of the error log, its start cut off when the line would be
// too wide for the window.
std::string LogPathLine() {
  std::string path = CurrentDirectory();
  if (!path.ends_with('/')) path += '/';
  path += kErrorLogName;
  if (path.size() <= kSupportLineWidth) return path;
  return "..." + path.substr(path.size() - (kSupportLineWidth - 3));
}

// Window lines 7 and 8: the addresses of whoever supports this installation,
// or, with none configured, who to show the error to.
std::pair<std::string, std::string> SupportLines(const Settings& settings) {
  if (settings.supportEmail.empty() && settings.supportPost.empty())
    return {"Näytä tämä viesti ja tiedosto opettajalle:"_cp, LogPathLine()};
  auto line = [](std::string_view label, const std::string& address) {
    return address.empty() ? std::string(" ") : std::string(label) + address;
  };
  return {line(kEmailLabel, settings.supportEmail), line(kPostLabel, settings.supportPost)};
}

void FillWindowText(Program& p, int number) {
  WindowTexts& t = p.win.winText;
  t[1] = "OHJELMAVIRHE";
  t[2] = " ";
  t[3] = "  Ohjelmavirhe on ilmennyt. Jos et voi korjata";
  t[4] = "  sitä yksin, ole hyvä ja ilmoita siitä meille"_cp;
  t[5] = "  alla olevaan osoitteeseen:";
  t[6] = " ";
  std::tie(t[7], t[8]) = SupportLines(p.settings);
  t[9] = "";
  t[10] = VersionLine();
  t[11] = CodeLine(number);
  t[12] = MessageLine(number);
  t[13] = "";
  t[14] = "► Paina 'C' jatkaaksesi"_cp;
  t[15] = "► Paina Space uudelleen käynnistääksesi"_cp;
  t[16] = "► Paina Esc lopettaaksesi"_cp;
}

// What setting text mode 0 anew leaves: drawing on the page shown, no text
// cursor left over from a field. The terminal has no character set of its
// own to restore.
void TextModePage0(Program& p) {
  p.video.SetDrawingPage(0);
  p.video.ShowCursor(false);
}

void ShowWindow(Program& p, int number) {
  TextModePage0(p);
  p.machine.Beep();
  FillWindowText(p, number);
  OpenCentredWindow(p, kLines, kTitleFg, kTitleBg, kStyle);
  PromptBar(p, "");
}

std::string LocalTime(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

void EndOnConsole(Program& p) {
  // A configured screen font would be dropped by setting the text mode anew;
  // the terminal has none, so only the mode itself is set.
  TextModePage0(p);
  p.machine.ConsoleClear(kLightGrey, kBlack);
  p.machine.ConsolePrint("Exiting..");
  CloseAllFiles(p);
  if (!p.startup.startDirectory.empty()) ChangeDirectory(p.startup.startDirectory);
}

[[noreturn]] void HandlerFailed(Program& p, int number, int failure) {
  std::string line = "kirvo: error";
  if (failure != 0) line += " " + std::to_string(failure);
  line += " in the error handler while handling error " + std::to_string(number);
  p.video.SetDrawingPage(0);
  p.machine.ConsoleClear(kLightGrey, kBlack);
  p.machine.ConsolePrint(line);
  throw ProgramExit{1};
}

// Runs a part of the handler; a failure in it ends the program.
template <class Step>
void Guarded(Program& p, int number, Step step) {
  try {
    step();
  } catch (const DosError& e) {
    HandlerFailed(p, number, e.number());
  } catch (const std::exception&) {
    HandlerFailed(p, number, 0);
  }
}

ErrorOutcome OutcomeOf(const std::string& key) {
  if (key == ":C") return ErrorOutcome::kContinue;
  if (key == "esc") return ErrorOutcome::kEnd;
  return ErrorOutcome::kRestart;
}

}  // namespace

std::string ErrorText(int number) {
  for (const ErrorTextRow& row : kErrorTexts)
    if (row.number == number) return std::string(row.text);
  return number < err::kFirstOwnNumber ? "System error" : "";
}

void AppendErrorReport(Program& p, int number) {
  const std::string rule(60, '-');
  TextFile log(kErrorLogName, TextFile::Mode::kAppend);
  log.WriteLine(std::string("kirvo ") + kVersion + " ERROR FILE...    " + LocalTime("%m-%d-%Y") + "  " +
                LocalTime("%H:%M:%S"));
  log.WriteLine("Send this file/the contents to the creator of this program");
  log.WriteLine(rule);
  log.WriteLine("Location: " + p.errors.currentLocation + " at " + SignedNumberText(p.errors.step));
  log.WriteLine(VersionLine());
  log.WriteLine(CodeLine(number));
  log.WriteLine(MessageLine(number));
  log.WriteLine("MEMORY:  RAM" + SignedNumberText(FreeMemoryBytes()) + " ; STACK" + SignedNumberText(FreeStackBytes(p.errors.stackBase)));
  log.WriteLine(rule);
  log.Close();
}

ErrorOutcome ErrorHandler(Program& p, int number) {
  Guarded(p, number, [&] { ShowWindow(p, number); });
  std::string key;
  GetKey(p, key);
  const ErrorOutcome outcome = OutcomeOf(key);
  Guarded(p, number, [&] {
    CloseAllFiles(p);
    AppendErrorReport(p, number);
    CloseWindows(p);
    if (outcome == ErrorOutcome::kEnd) EndOnConsole(p);
  });
  return outcome;
}

void ReportUnhandledError(Program& p, int number) {
  p.video.SetDrawingPage(0);
  p.machine.ConsoleClear(kLightGrey, kBlack);
  p.machine.ConsolePrint("Error " + std::to_string(number) + " at " + p.errors.currentLocation);
}

}  // namespace tiklari
