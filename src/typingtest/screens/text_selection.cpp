#include "typingtest/screens/text_selection.h"

#include <algorithm>
#include <vector>

#include "lessons/core/exams_catalogue.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "text/colour.h"
#include "text/number_text.h"
#include "typingtest/screens/typing_test.h"
#include "ui/screens/menu_window.h"
#include "ui/screens/windows.h"
#include "users/core/user_register.h"

namespace tiklari {

namespace {

constexpr size_t kTitleSlotWidth = 25;
constexpr size_t kListedTitleWidth = 38;
const std::string kNoInformation = "EI TIETOA";

void ClearHelp(Program& p, int last) {
  for (int k = 1; k <= last; ++k) p.win.winHelp[k].clear();
}

std::string Choose(Program& p, int n, WindowTexts& text) {
  return SelectWin(p, text, {.lines = n});
}

std::string InTextPath(const Program& p, const std::string& file) {
  const std::string& path = p.settings.textPath;
  return path.empty() ? file : path + "\\" + file;
}

// The texts of the text path, by name; none when the path does not exist.
std::vector<std::string> TextFiles(const Program& p) {
  std::vector<std::string> files;
  try {
    files = FindFiles(InTextPath(p, "*.EXM"));
  } catch (const DosError&) {
    return files;
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The texts of the text path. When it has none, the data path becomes the
// text path for the rest of the run, but this time there is no text: the
// student is told, and the next test lists the data path's texts.
std::vector<std::string> FindTexts(Program& p) {
  if (p.settings.textPath.empty()) p.At("Invalid Text-path");
  std::vector<std::string> files = TextFiles(p);
  if (files.empty() && !p.settings.dataPath.empty()) {
    p.At("Invalid Data-path");
    ChangeDirectory(p.settings.dataPath);
    p.settings.textPath = p.settings.dataPath;
  }
  return files;
}

// The quoted title in slot 4, split at a blank over slots 4 and 5 when long.
void PutQuotedTitle(WindowTexts& text, const std::string& title) {
  std::string quoted = "'" + title + "'" + ".";
  std::string rest;
  if (quoted.size() > kTitleSlotWidth) {
    size_t blank = quoted.rfind(' ', kTitleSlotWidth - 1);
    if (blank != std::string::npos) {
      rest = quoted.substr(blank + 1);
      quoted.resize(blank);
    }
  }
  text[4] = quoted;
  // An empty slot would end the free lines before the items.
  text[5] = rest.empty() ? std::string(1, '\xff') : rest;
}

struct ResumeMark {
  std::string file;
  int line = 0;
};

ResumeMark ReadResumeMark(const std::string& piste3) {
  size_t blank = piste3.find(' ');
  if (blank == std::string::npos) return {piste3, 0};
  return {piste3.substr(0, blank), static_cast<int>(ReadNumber(std::string_view(piste3).substr(blank + 1)))};
}

// "1" to go on with the unfinished text, "2" for the list, or "esc".
std::string OfferResume(Program& p, const std::string& file) {
  std::string label, description;
  std::string title = ExamsLookup(p, file, label, description);
  PromptBar(p, description);
  WindowTexts& text = p.win.winText;
  ClearTexts(text);
  text[1] = "TEKSTI";
  text[2] = "Viime kerralla et päässyt loppuun"_cp;
  text[3] = "asti tekstissä nimeltä"_cp;
  PutQuotedTitle(text, title);
  text[6] = " ";
  text[7] = "Haluatko jatkaa kyseistä tekstiä?"_cp;
  text[9] = "1  KYLLÄ, jatketaan"_cp;
  text[10] = "2  EI, valitse uusi teksti";
  ClearHelp(p, 2);
  std::string choice = Choose(p, 10, text);
  CloseWindows(p);
  return choice;
}

// The catalogued texts in the catalogue's order, easy ones first, then the
// others by name.
std::vector<std::string> MenuOrder(Program& p, std::vector<std::string> files) {
  const std::vector<std::string> catalogue = CatalogueOrder(p);
  auto rank = [&](const std::string& file) {
    return std::find(catalogue.begin(), catalogue.end(), file) - catalogue.begin();
  };
  std::stable_sort(files.begin(), files.end(),
                   [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
  return files;
}

TextChoice ChooseFromList(Program& p, std::vector<std::string> files) {
  files = MenuOrder(p, std::move(files));
  ClearHelp(p, 15);
  WindowTexts& text = p.win.winText;
  ClearTexts(text);
  text[1] = "TEKSTI";
  text[2] = "► Valitse kirjoitettava teksti ja paina Enter"_cp;
  int k = std::min(static_cast<int>(files.size()), kListedTexts);
  for (int item = 1; item <= k; ++item) {
    std::string label, description;
    std::string title = ExamsLookup(p, files[item - 1], label, description) + std::string(40, '.');
    title.resize(kListedTitleWidth);
    // The menu numbers items 1 to 9 over their prefix; the later ones have
    // no number, and a blank prefix keeps their text in line.
    std::string prefix = item <= 9 ? std::to_string(item) + " " : "  ";
    text[3 + item] = prefix + " " + title + (label.empty() ? "(User text)" : label);
    p.win.winHelp[item] = description;
  }
  text[5 + k] = "► Esc - Takaisin  "_cp;
  PromptBar(p, "Valitse teksti, jonka haluat kirjoittaa");
  std::string choice = Choose(p, k + 5, text);
  CloseWindows(p);
  if (choice == "esc") return {"ESC", 0, ""};
  const std::string& file = files[static_cast<size_t>(ReadNumber(choice)) - 1];
  return {InTextPath(p, file), 0, file};
}

bool HasResumeMark(const std::string& piste3) { return !piste3.empty() && piste3 != kNoInformation; }

// The file named on the command line, in the text path unless it names its
// own folder.
TextChoice CommandLineText(const Program& p) {
  std::string file = p.startup.examOption;
  if (file.find('.') == std::string::npos) file += ".EXM";
  bool ownFolder = file.find_first_of("\\/:") != std::string::npos;
  return {ownFolder ? file : InTextPath(p, file), 0, file};
}

}  // namespace

std::string Koe_Aika(Program& p) {
  p.At("Sub Koe_Aika 1");
  ClearHelp(p, 10);
  PromptBar(p, "Valitse kirjoitusaika tekstinkirjoitukselle");
  WindowTexts& text = p.win.winText;
  ClearTexts(text);
  text[1] = "AIKA";
  text[3] = "1  Lämmittely            2 minuuttia"_cp;
  text[4] = "2  Lyhyt kirjoitus       5 minuuttia";
  text[5] = "3  Normaali kirjoitus   10 minuuttia";
  text[6] = "4  Keskipitkä kirjoitus 20 minuuttia"_cp;
  text[7] = "5  Pitkä kirjoitus      30 minuuttia"_cp;
  text[9] = "► Esc - Takaisin    "_cp;
  std::string choice = Choose(p, 9, text);
  CloseWindows(p);
  static const char* const kMinutes[] = {"02", "05", "10", "20", "30"};
  long item = ReadNumber(choice);
  return item >= 1 && item <= 5 ? kMinutes[item - 1] : "ESC";
}

TextChoice SelectText(Program& p) {
  std::vector<std::string> files = FindTexts(p);
  if (files.empty()) return {"NONE", 0, ""};
  const std::string& piste3 = p.user.profile.piste3;
  if (HasResumeMark(piste3)) {
    ResumeMark mark = ReadResumeMark(piste3);
    std::string choice = OfferResume(p, mark.file);
    if (choice == "esc") return {"ESC", 0, ""};
    if (choice == "1" && FileExists(InTextPath(p, mark.file))) return {InTextPath(p, mark.file), mark.line, mark.file};
  }
  return ChooseFromList(p, files);
}

void TypingTestStep(Program& p) {
  CloseWindows(p);
  StartupState& startup = p.startup;
  for (;;) {
    std::string duration = startup.timeOption.empty() ? Koe_Aika(p) : startup.timeOption;
    if (duration == "ESC") return;
    const std::string searched = p.settings.textPath;
    TextChoice text = startup.examOption.empty() ? SelectText(p) : CommandLineText(p);
    if (text.path == "ESC") {
      // With the duration given on the command line there is no duration
      // menu to go back to.
      if (startup.timeOption.empty()) continue;
      startup.timeOption.clear();
      return;
    }
    if (text.path == "NONE") {
      p.At(searched + "\\*.EXM not found");
      RaiseError(err::kFileMissing);
    }
    // The command line chooses the first test only, also when that test
    // fails (a text that is not there): the next one shows the menus.
    startup.examOption.clear();
    startup.timeOption.clear();
    bool brokenOff = false;
    int line = text.resumeLine;
    TypingTest(p, text.path, duration, brokenOff, line);
    std::string& piste3 = p.user.profile.piste3;
    piste3 = line > 0 ? text.file + " " + SignedNumberText(line) : std::string();
    LokiUpdate(p, "piste3", piste3);
    SaveKeyStatistics(p);
    return;
  }
}

}  // namespace tiklari
