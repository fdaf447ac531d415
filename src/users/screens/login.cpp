#include "users/screens/login.h"

#include <string>
#include <string_view>

#include "help/core/help_topics.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "state/help_offered.h"
#include "text/colour.h"
#include "ui/core/warning_tone.h"
#include "ui/screens/dialog.h"
#include "ui/screens/keyboard.h"
#include "ui/screens/line_editor.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"
#include "users/core/user_register.h"

namespace tiklari {

namespace {

constexpr size_t kNameLength = 20;
constexpr char kLocation[] = "Error in NimenSyotto";

void ShowDialog(Program& p, std::string_view title, std::string_view line1, std::string_view line2) {
  WindowState& win = p.win;
  ClearTexts(win.winText);
  win.winText[1] = title;
  win.winText[2] = line1;
  win.winText[3] = " ";
  win.winText[4] = line2;
  int n = 4;
  Dialog(p, win.winText, n);
}

// A name from any source without the characters below 32 and 127: a line
// break or an escape sequence in its register record would make the
// register unreadable for the whole class.
std::string WithoutControlCharacters(std::string_view name) {
  std::string kept;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 32 && c != 127) kept += c;
  return kept;
}

// A run without a name: nothing personal is loaded or stored.
void GoOnWithoutUser(Program& p) {
  p.user.name.clear();
  p.user.profile = NoUserProfile();
}

void NoUserMessage(Program& p) {
  GoOnWithoutUser(p);
  // The entry window goes first, so that the dialog keeps the clean screen
  // as the background for what follows.
  CloseWindows(p);
  ShowDialog(p, "Et kirjoittanut ohjelmalle nimeäsi,"_cp, "opiskelutietosi eivät tule tallettumaan."_cp,
             "Kirjoittaaksesi nimesi käynnistä ohjelma uudelleen."_cp);
}

void RegisterFullMessage(Program& p) {
  GoOnWithoutUser(p);
  ShowDialog(p, "Käyttäjärekisteri on täynnä,"_cp, "uutta nimeä ei voi lisätä."_cp,
             "Opiskelutietosi eivät tallennu tällä kerralla."_cp);
}

bool OnStudentDiskette(const Program& p) {
  const std::string& path = p.settings.logPath;
  return path.find("A:") != std::string::npos || path.find("B:") != std::string::npos;
}

// Asks the drive of the log path for its first entry.
bool DriveAnswers(const Program& p) {
  try {
    FindFiles(p.settings.logPath.substr(0, 2) + "*.*");
    return true;
  } catch (const DosError&) {
    return false;
  }
}

RegisterCheck CheckTheRegister(Program& p) {
  PromptBar(p, "Please wait, checking the name file...");
  RegisterCheck check = CheckRegister(p);
  // Without the error handler the test is not made: the register counts as
  // reachable, and a failure shows later, when it is opened.
  if (check == RegisterCheck::kNotReady && !p.errors.handlerInstalled) return RegisterCheck::kAbsent;
  return check;
}

// True for Enter (try again), false for Esc.
bool DiskettePrompt(Program& p) {
  WarningTone(p);
  CloseWindows(p);
  PromptBar(p, "");
  WindowState& win = p.win;
  ClearTexts(win.winText);
  win.winText[1] = "OPPILASLEVYKE";
  win.winText[2] = " ";
  win.winText[3] = "Aseta oppilaslevykkeesi asemaan " + p.settings.logPath.substr(0, 2);
  win.winText[4] = "";
  win.winText[5] = "► Paina Enter jatkaaksesi"_cp;
  win.winText[6] = "► Esc - Peruuta"_cp;
  HelpOffered offered(p, help::kStudentDiskette);
  OpenCentredWindow(p, 6, kWhite, kBlue, 3);
  std::string key;
  do GetKey(p, key);
  while (key != "enter" && key != "esc");
  return key == "enter";
}

// Waits until the register answers: false when the student gave up at the
// diskette prompt. `check` tells whether the register is there.
bool WaitForRegister(Program& p, RegisterCheck& check) {
  bool driveReady = !OnStudentDiskette(p) || (p.errors.handlerInstalled && DriveAnswers(p));
  check = driveReady ? CheckTheRegister(p) : RegisterCheck::kNotReady;
  while (check == RegisterCheck::kNotReady) {
    if (!DiskettePrompt(p)) return false;
    check = CheckTheRegister(p);
  }
  return true;
}

enum class Answer { kNewUser, kRetype, kRetypeEmpty };

Answer AskNewUser(Program& p) {
  p.startup.nameOption.clear();  // a retry always uses the entry window
  WindowState& win = p.win;
  ClearTexts(win.winText);
  win.winText[1] = "ESITTELY";
  win.winText[2] = p.user.name + ", oletko uusi käyttäjä?"_cp;
  win.winText[3] = "";
  win.winText[4] = "1  KYLLÄ, muista minut ensi kerralla"_cp;
  win.winText[5] = "2  EI, kirjoitin nimeni virheellisesti";
  win.winText[6] = "";
  win.winText[7] = "► Valitse käyttämällä ↑ ↓ näppäimiä,"_cp;
  win.winText[8] = "  ja paina Enter";
  win.winHelp[1] = "Jos nimesi on oikein, paina Enter: Sinusta tulee uusi käyttäjä"_cp;
  win.winHelp[2] = "Jos nimesi on väärin, valitse tämä, jolloin voit antaa nimen uudelleen"_cp;
  win.winLines = 8;
  std::string answer;
  {
    HelpOffered offered(p, help::kNewUser);
    answer = SelectWin(p, win.winText, {.lines = win.winLines});
  }
  CloseWindows(p);
  p.At(kLocation);
  if (answer == "1") return Answer::kNewUser;
  return answer == "2" ? Answer::kRetype : Answer::kRetypeEmpty;
}

// The entry window. The field keeps `typed` when keepName is set; otherwise
// it starts empty or with the default user. Esc gives the empty text.
void EnterName(Program& p, std::string& typed, bool keepName) {
  WindowState& win = p.win;
  ClearTexts(win.winText);
  win.winText[1] = "KIRJAUTUMINEN";
  win.winText[2] = "► Ole hyvä ja kirjoita nimesi:"_cp;
  win.winText[3] = " ";
  win.winText[4] = " ";
  win.winText[5] = "";
  win.winText[6] = "► Paina Enter jatkaaksesi"_cp + std::string(7, ' ') + '\xff';
  HelpOffered offered(p, help::kIdentification);
  OpenCentredWindow(p, 6, kWhite, kBlue, 1);
  PromptBar(p, "Kokeile ohjetta painamalla F1");

  if (!keepName) {
    typed.clear();
    std::string preset = WithoutControlCharacters(p.settings.defaultUser);
    if (!p.startup.networkMode && !preset.empty() && preset != "NONE") typed = preset.substr(0, kNameLength);
  }
  p.video.SetCursor(win.winRow + 4, win.winCol + 4);
  GetString(p, typed, kNameLength);
  p.At(kLocation);
  if (typed == kEscapedText) typed.clear();
}

}  // namespace

void NimenSyotto(Program& p) {
  p.At(kLocation);
  std::string typed = WithoutControlCharacters(p.startup.nameOption).substr(0, kNameLength);
  bool entryWindow = typed.empty();
  bool keepName = false;
  for (;;) {
    if (entryWindow) EnterName(p, typed, keepName);
    entryWindow = true;
    keepName = false;
    typed = NameCase(WithoutControlCharacters(typed));
    p.user.name = typed;
    if (typed.empty()) return NoUserMessage(p);

    RegisterCheck check;
    if (!WaitForRegister(p, check)) return NoUserMessage(p);
    if (check == RegisterCheck::kPresent && FindUser(p, p.user.name)) return CloseWindows(p);

    switch (AskNewUser(p)) {
      case Answer::kNewUser:
        if (AddUser(p, p.user.name) == AddResult::kRegisterFull) RegisterFullMessage(p);
        return;
      case Answer::kRetype:
        keepName = true;
        break;
      case Answer::kRetypeEmpty:
        break;
    }
  }
}

}  // namespace tiklari
