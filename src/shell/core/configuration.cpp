/*
 * Finds the configuration file and turns its lines into Settings. ReadConfiguration settles the
 * file's name, resets the settings and passes each line to ApplyConfigurationLine, which matches
 * it against tables that pair a key with a member of Settings; a later line overrides an earlier
 * one. A missing file ends the run by throwing ProgramExit after a key press. DeriveWindowColours
 * works from the finished colour settings, so it has to run after the reading.
 */
#include "shell/core/configuration.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "shell/core/shipped_data.h"
#include "shell/core/working_directory_setup.h"
#include "text/colour.h"
#include "text/finnish_case.h"
#include "text/number_text.h"

namespace tiklari {

namespace {

constexpr char kEscape = 27;

// Colour keys, for mapped colours 0 to 15 in this order.
constexpr std::string_view kColourKeys[16] = {
    "NOLLA=",   "YKSI=",   "KAKSI=",   "KOLME=",   "NELJA=",   "VIISI=",   "KUUSI=",   "SEISKA=",
    "KASI=",    "YSI=",    "NOLLA10=", "YKSI10=",  "KAKSI10=", "KOLME10=", "NELJA10=", "VIISI10="};

// A value read from the two characters after the key.
struct NumberKey {
  std::string_view key;
  // A pointer to member lets one loop fill every field in the table through settings.*field.
  int Settings::*field;
};
// The "=" belongs to each key and keeps a short key from matching a longer one: KOEPALKKI= does
// not match a KOEPALKKIV1= line. A blank before the "=" therefore makes the line match nothing.
constexpr NumberKey kNumberKeys[] = {
    {"MAXKURSSIT=", &Settings::maxCourses},      {"MAXUSR=", &Settings::maxUsers},
    {"KOEPALKKIV1=", &Settings::testBar1},       {"KOEPALKKIV2=", &Settings::testBar2},
    {"SEINAVARI=", &Settings::wallColour},       {"TAUSTAVARI=", &Settings::backgroundColour},
    {"UKKOVARI=", &Settings::manColour},         {"UKKOTAUSTA=", &Settings::manBackground},
    {"KIRJAIN=", &Settings::letterColour},       {"TEKSTI=", &Settings::textColour},
    {"PALKKIV=", &Settings::barColour},          {"ORKKI1VARI=", &Settings::monster1Colour},
    {"ORKKI2VARI=", &Settings::monster2Colour},
};

// A key followed by T or F; a letter without a value here leaves the
// setting alone.
struct SwitchKey {
  std::string_view key;
  bool Settings::*field;
  std::optional<bool> ifTrue;
  std::optional<bool> ifFalse;
};
// GRAFIIKKA is turned round because its field is noGraphics: T stores false. PELIT=F switches the
// games off, but PELIT=T changes nothing.
const SwitchKey kSwitchKeys[] = {
    {"KOE_HETI=", &Settings::testAtOnce, true, false},
    {"KOE_POIS=", &Settings::endAfterTest, true, false},
    {"VARJO1=", &Settings::shadowStyleAll, true, std::nullopt},
    {"VARJOOFF=", &Settings::shadowBlank, true, std::nullopt},
    {"HIGHSCORE=", &Settings::highScores, true, false},
    {"VARIPALKKI=", &Settings::colourBar, true, false},
    {"PC-PIIP=", &Settings::beeps, true, false},
    {"IBMBIOS=", &Settings::ibmBios, true, false},
    {"GRAFIIKKA=", &Settings::noGraphics, false, true},
    {"PELIT=", &Settings::games, std::nullopt, false},
    {"SPACE=", &Settings::drillSpace, true, false},
    {"ENTER=", &Settings::drillEnter, true, false},
    {"KOEPALKKI=", &Settings::testBarOn, true, std::nullopt},
};

// At most `length` characters after the key, trimmed.
struct TextKey {
  std::string_view key;
  size_t length;
  std::string Settings::*field;
};
constexpr TextKey kTextKeys[] = {
    {"USEFONT=", 12, &Settings::useFont},         {"NAPPISKUVA=", 12, &Settings::keyboardPicture},
    {"REAKTIOKUVA=", 12, &Settings::reactionPicture}, {"KEYFILE=", 12, &Settings::keyFile},
    {"KRTFILE=", 12, &Settings::reviseKeyFile},   {"VERSIO=", 5, &Settings::version},
    {"DEFAULTUSER=", 20, &Settings::defaultUser},
};

// Like a text key, but with the value's case kept: the support addresses,
// shown to the user as the teacher wrote them.
constexpr TextKey kCaseKeptKeys[] = {
    {"TUKIEMAIL=", kSupportAddressLength, &Settings::supportEmail},
    {"TUKIPOSTI=", kSupportAddressLength, &Settings::supportPost},
};

constexpr size_t kPathLength = 30;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A path value: std::nullopt for "NONE", otherwise without one trailing "\".
std::optional<std::string> PathValue(std::string_view value) {
  // The cut comes before the trimming, so leading blanks use up part of the 30 characters.
  value = Trim(value.substr(0, kPathLength));
  if (value.starts_with("NONE")) return std::nullopt;
  // "C:\KRV\" and "C:\KRV" give the same path, and a lone backslash gives an empty one.
  if (value.ends_with('\\')) value.remove_suffix(1);
  return std::string(value);
}

// The printer set-up keeps its letters' case and takes a trailing comment.
void ApplyPrinterSetup(Settings& settings, std::string_view rawLine) {
  constexpr std::string_view key = "PRN_ALUSTUS=";
  // The line arrives neither trimmed nor in capitals, so this key must start in the first column
  // and be written in capitals.
  if (!rawLine.starts_with(key)) return;
  std::string_view value = rawLine.substr(key.size());
  size_t comment = value.find('\'');
  // The limit of 57 characters holds only without a comment; with one, everything before the
  // apostrophe is taken.
  value = comment == std::string_view::npos ? value.substr(0, 57) : value.substr(0, comment);
  std::string setup(Trim(value));
  // Each "^" is replaced by the escape character itself, so "^E" becomes the two bytes 27 and 'E'.
  for (char& c : setup)
    if (c == '^') c = kEscape;
  settings.printerSetup = std::move(setup);
}

void ApplyPrinterPort(Settings& settings, std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  // The name ends at the first blank: "LPT1 text" gives "LPT1". With no blank, find returns npos
  // and the whole value goes on to the cut at twelve.
  value = value.substr(0, value.find(' ')).substr(0, 12);
  settings.printerPort = std::string(Trim(value));
}

void ApplyLogPath(Settings& settings, std::string_view value) {
  auto path = PathValue(value);
  // NONE leaves the log path as it was, unlike NOT IN USE, which empties it.
  if (!path) return;
  if (path->starts_with("NOT IN USE")) {
    settings.logPath.clear();
  } else {
    // An empty value keeps meaning "the data directory" rather than the root.
    settings.logPath = path->empty() ? std::string() : *path + "\\";
  }
}

// Takes one digit only, so "25" counts as 2; an empty value gives 0.
int DigitValue(std::string_view value) {
  return value.empty() ? 0 : static_cast<int>(ReadNumber(value.substr(0, 1)));
}

// Characters after the second are ignored, so "120" is read as 12.
int TwoCharacterNumber(std::string_view value) { return static_cast<int>(ReadNumber(value.substr(0, 2))); }

void PrintLines(Program& p, std::initializer_list<std::string> lines) {
  for (const auto& line : lines) p.machine.ConsolePrint(line);
}

// Leaves by an exception, so destructors on the way out still run. Being noreturn, it lets callers
// carry on after their file checks without a return of their own.
[[noreturn]] void WaitAndEnd(Program& p) {
  p.machine.WaitKey();
  throw ProgramExit{1};
}

[[noreturn]] void MissingKrvFile(Program& p, const std::string& name) {
  p.machine.ConsoleClear();
  PrintLines(p, {"■ kirvo:  Could not find the file '"_cp + name + "' defined in the environment",
                 "             variable or Disk Error/Access denied.", "", "[Press ENTER]"});
  WaitAndEnd(p);
}

[[noreturn]] void MissingFile(Program& p, const std::string& name) {
  p.machine.ConsoleClear();
  PrintLines(p, {"TIEDOSTO PUUTTUU:", "■ kirvo:   Tiedosto '"_cp + name + "' ei löydy oletushakemistosta."_cp});
  // The set-up advice is given for the default name only; a file named in another way gets the
  // reminder about its extension.
  if (name == kConfigurationName) {
    PrintLines(p, {"  -->  Suorita asennusohjelma, joka luo tarvittavan tiedoston, tai",
                   "       aseta oikea hakemisto ympäristömuuttujaan KRV (esim. SET KRV=C:\\KRV)"_cp,
                   "  -->  Omat tiedostosi saat komennolla: tiklari --asenna"});
  } else {
    PrintLines(p, {"       NOTE! The file must always end with .CFG"});
  }
  PrintLines(p, {"[Press ENTER]"});
  WaitAndEnd(p);
}

// Started where no configuration is, the program runs in the student's
// personal working directory, as if it had been started there, so that its
// "NONE" paths name it. A new account has none yet: it is made as
// `tiklari --asenna` makes it, and the end of the run says so.
void EnterPersonalDirectory(Program& p) {
  const std::optional<std::filesystem::path> personal = PersonalDirectory();
  // Each early return leaves the working directory unchanged. ReadConfiguration then looks for the
  // file again and reports it missing, so no failure is reported here.
  if (!personal) return;
  std::error_code error;
  // With an error_code these filesystem calls report failure without throwing; an unreadable
  // directory counts as having no configuration.
  if (!std::filesystem::is_regular_file(*personal / kConfigurationName, error)) {
    if (p.startup.shippedData.empty()) return;
    const SetUpOutcome outcome =
        SetUpWorkingDirectory(p.startup.shippedData, *personal, WorkingDirectoryKind::kPersonal);
    if (!outcome.done) return;
    p.startup.notices.push_back(Utf8ToCp437("Tiklari teki sinulle oman työhakemiston: " + personal->string()));
  }
  // This moves the whole process, so relative names resolve differently from here on. If the
  // change fails, the caller's next FileExists decides what happens.
  std::filesystem::current_path(*personal, error);
}

// The file's lines, each in code page 437.
std::vector<std::string> ReadLines(const std::string& name) {
  std::vector<std::string> lines;
  TextFile file(name, TextFile::Mode::kInput, kConfigurationSizeLimit);
  std::string line;
  while (file.ReadLine(line)) lines.push_back(EditedLineToCp437(line));
  file.Close();
  return lines;
}

}  // namespace

std::string ConfigurationNameFromKrv(std::string_view krv) {
  // A value ending in CFG, in either case, is taken as the file itself and returned as written.
  // Anything else is a directory: it gets a backslash if it lacks one, then the default name, all
  // in capitals.
  if (AsciiUpper(krv).ends_with("CFG")) return std::string(krv);
  std::string directory(krv);
  if (!directory.ends_with('\\')) directory.push_back('\\');
  return AsciiUpper(directory + std::string(kConfigurationName));
}

void ApplyConfigurationLine(Settings& settings, std::string_view rawLine) {
  // Has to work on the raw line, before the capitals below lose the letters' case.
  ApplyPrinterSetup(settings, rawLine);
  // `line` and the values cut from it are views into this string, so it must live to the end of
  // the function.
  std::string upper = FinnishUpper(rawLine);
  std::string_view line = Trim(upper);
  if (line.starts_with('\'')) return;
  auto valueOf = [&](std::string_view key) -> std::optional<std::string_view> {
    if (!line.starts_with(key)) return std::nullopt;
    return line.substr(key.size());
  };

  for (int k = 0; k < 16; ++k)
    if (auto v = valueOf(kColourKeys[k])) settings.colourMap[k] = TwoCharacterNumber(*v);
  for (const auto& [key, field] : kNumberKeys)
    if (auto v = valueOf(key)) settings.*field = TwoCharacterNumber(*v);
  for (const auto& [key, field, ifTrue, ifFalse] : kSwitchKeys) {
    if (auto v = valueOf(key)) {
      // The value is not trimmed here: "HIGHSCORE=TRUE" switches the setting on, but a blank after
      // the "=" leaves it alone.
      if (v->starts_with('T') && ifTrue) settings.*field = *ifTrue;
      if (v->starts_with('F') && ifFalse) settings.*field = *ifFalse;
    }
  }
  for (const auto& [key, length, field] : kTextKeys)
    if (auto v = valueOf(key)) settings.*field = std::string(Trim(v->substr(0, length)));
  // The capitals have the same length as the line, so the value sits at the
  // same place in the line as read.
  const std::string_view asRead = Trim(rawLine);
  for (const auto& [key, length, field] : kCaseKeptKeys)
    if (valueOf(key)) settings.*field = std::string(Trim(asRead.substr(key.size(), length)));

  if (auto v = valueOf("TEKSTIPOLKU="))
    if (auto path = PathValue(*v)) settings.textPath = *path;
  if (auto v = valueOf("DATAPOLKU="))
    if (auto path = PathValue(*v)) settings.dataPath = *path;
  if (auto v = valueOf("LOKIPOLKU=")) ApplyLogPath(settings, *v);
  // The key is a code page 437 literal because the lines were converted to that page on reading; a
  // UTF-8 "Ä" would not match.
  if (auto v = valueOf("NÄYTTÖ="_cp)) settings.displayType = DigitValue(*v);
  if (auto v = valueOf("PRINTER=")) settings.printer = DigitValue(*v);
  if (auto v = valueOf("PRINTERPORT=")) ApplyPrinterPort(settings, *v);
}

void ReadConfiguration(Program& p, const std::string& cfgName) {
  std::string name(kConfigurationName);
  bool named = !cfgName.empty();
  if (auto krv = GetEnvironment("KRV"); krv && !krv->empty()) {
    name = ConfigurationNameFromKrv(*krv);
    // With KRV set, its file must exist even when cfgName replaces the name below.
    if (!FileExists(name)) MissingKrvFile(p, name);
    named = true;
  }
  if (!cfgName.empty()) name = cfgName;
  // Only the unnamed default leads to the personal directory; a name from KRV or the command line
  // is looked for just where it points.
  if (!named && !FileExists(name)) EnterPersonalDirectory(p);
  if (!FileExists(name)) MissingFile(p, name);
  // The full name is worked out after the possible change of directory, since a relative name
  // depends on it.
  p.startup.configurationFile = FullName(name);

  Settings& settings = p.settings;
  settings = Settings{};
  // Set after the reset, which would wipe them, and before the lines are applied, so that a NONE
  // path keeps the current directory.
  settings.textPath = settings.dataPath = CurrentDirectory();
  std::vector<std::string> lines = ReadLines(name);
  for (const auto& line : lines) ApplyConfigurationLine(settings, line);
}

// Takes the colours through the configured map, so a new colourMap needs another call.
void DeriveWindowColours(Program& p) {
  p.win.shadowColour = p.settings.Mapped(kDarkGrey);
  p.win.windowText = p.settings.Mapped(kBlue);
  p.win.windowBody = p.settings.Mapped(kLightGrey);
}

}  // namespace tiklari
