/*
 * Answers the command-line options that need no screen and turns them into an exit status.
 * RunLinuxOption looks at the first argument for help, version or set-up, and hands set-up to
 * SetUp, which works out the source and target directories and reports the outcome. An empty
 * result means that nothing was answered here and the caller carries on; in run.cpp that means the
 * teacher's options, then the normal start. Text goes to the two streams the caller passes in, and
 * no state is kept between calls.
 */
#include "shell/core/linux_options.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "shell/core/shipped_data.h"
#include "shell/core/working_directory_setup.h"
#include "state/startup_state.h"

namespace tiklari {

namespace {

// Printed to `out` by --help and to `err` after an unknown option. Its closing newline matters in
// both places, since the text that follows is appended straight after it.
constexpr char kUsage[] =
    "Käyttö: tiklari [/NAME:Etunimi_Sukunimi] [/CFG:TIEDOSTO.CFG] [/EXM:TEKSTI.EXM]\n"
    "                [/TIME:MINUUTIT] [/NONET] [EROFF]\n"
    "   tai: tiklari --asenna [HAKEMISTO]\n"
    "   tai: tiklari --luokka [--csv | --html TIEDOSTO.html] [--alkaen PVM]\n"
    "                [--asti PVM]\n"
    "   tai: tiklari --edistyminen \"Etunimi Sukunimi\" [--html TIEDOSTO.html]\n"
    "                [--alkaen PVM] [--asti PVM]\n";
// What --help prints after the usage.
constexpr char kHelp[] =
    "Suomenkielinen kymmensormijärjestelmän harjoitusohjelma päätteelle.\n"
    "\n"
    "  /NAME:XX_XX      kirjautuu oppilaana Etunimi Sukunimi\n"
    "  /CFG:TIEDOSTO    käyttää tätä asetustiedostoa\n"
    "  /EXM:TEKSTI.EXM  alkaa kirjoituskokeella tällä tekstillä\n"
    "  /TIME:MINUUTIT   kirjoituskokeen aika\n"
    "  /NONET           ei verkkolukitusta yhteisiin tiedostoihin\n"
    "  EROFF            virheet päättävät ohjelman ilman virheikkunaa\n"
    "  /? ja /V         ohjelman omat ohje- ja versioruudut\n"
    "  --asenna, --setup [HAKEMISTO]\n"
    "                   tekee työhakemiston: ilman HAKEMISTOA omasi\n"
    "                   ($XDG_DATA_HOME/tiklari), muuten luokan yhteisen;\n"
    "                   olemassa olevaan lisää puuttuvat ja uudet tiedostot\n"
    "  --luokka         luokan yhteenveto: jokaisen oppilaan harjoitus, vaikeimmat\n"
    "                   näppäimet, kokeiden tulokset ja harjoitteluaika;\n"
    "                   --csv taulukkolaskentaan, --html verkkosivuksi\n"
    "  --edistyminen \"Etunimi Sukunimi\"\n"
    "                   oppilaan kokeet kaavioina ja näppäinten vaikeus\n"
    "                   näppäimistön kuvana; --html verkkosivuksi\n"
    "  --alkaen PVM, --asti PVM\n"
    "                   raportti vain tältä ajalta (esimerkiksi 1.12.2026)\n"
    "  --help           tämä ohje\n"
    "  --version        ohjelman versio\n"
    "\n"
    "Asetustiedosto kirvo.CFG haetaan nykyisestä hakemistosta, ympäristömuuttujan\n"
    "KRV nimeämästä paikasta tai /CFG:-valitsimesta, sitten omasta\n"
    "työhakemistostasi, joka tehdään ensimmäisellä käynnistyskerralla.\n"
    "Lisää: man tiklari\n";

// The copyright and licence lines, as GNU programs print them.
constexpr char kLicence[] =
    "Copyright (C) 2026 Tiklari developers\n"
    "Lisenssi GPLv3+: GNU GPL versio 3 tai myöhempi <https://gnu.org/licenses/gpl.html>.\n"
    "Tämä on vapaa ohjelma: sitä saa muuttaa ja levittää edelleen.\n"
    "Sillä ei ole MITÄÄN TAKUUTA, siinä määrin kuin laki sallii.\n";

// The "--" options answered elsewhere: the teacher's reports and the key monitor.
constexpr std::string_view kOtherOptions[] = {"--luokka", "--edistyminen", "--keys"};

int SetUp(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  // Checked first because making and mending a directory both link to these files; without them
  // nothing is touched.
  const std::optional<std::filesystem::path> shipped = ShippedDataDirectory();
  if (!shipped) {
    std::fputs("tiklari: ohjelman mukana tulevia tiedostoja ei löydy.\n", err);
    return 1;
  }
  // A directory argument alone decides the kind: {"--asenna", "/srv/luokka"} sets up a class
  // directory there, {"--asenna"} a personal one in PersonalDirectory().
  const bool forClass = args.size() > 1;
  std::optional<std::filesystem::path> target = forClass ? std::filesystem::path(args[1]) : PersonalDirectory();
  if (!target) {
    std::fputs("tiklari: kotihakemistoa ei tiedetä (HOME ja XDG_DATA_HOME puuttuvat).\n", err);
    return 1;
  }
  const SetUpOutcome outcome = SetUpWorkingDirectory(
      *shipped, *target, forClass ? WorkingDirectoryKind::kClass : WorkingDirectoryKind::kPersonal);
  // The message is ready to print either way; `done` is also true when an existing directory was
  // only mended, so a repeated set-up ends with 0.
  std::fputs(outcome.message.c_str(), outcome.done ? out : err);
  return outcome.done ? 0 : 1;
}

}  // namespace

std::optional<int> RunLinuxOption(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  if (args.empty()) return std::nullopt;
  const std::string& option = args[0];
  if (option == "--help") {
    std::fputs(kUsage, out);
    std::fputs(kHelp, out);
    return 0;
  }
  if (option == "--version") {
    std::fprintf(out, "tiklari %s\n%s", kVersion, kLicence);
    return 0;
  }
  if (option == "--asenna" || option == "--setup") return SetUp(args, out, err);
  // The program's own switches start with "/": a "--" among them is a slip.
  if (std::find(std::begin(kOtherOptions), std::end(kOtherOptions), option) != std::end(kOtherOptions)) return std::nullopt;
  // Covers the first argument too, and the comparisons above are exact, so both {"--HELP"} and
  // {"/NONET", "--help"} end here with 2.
  for (const std::string& arg : args) {
    if (!arg.starts_with("--")) continue;
    std::fprintf(err, "tiklari: tuntematon valitsin %s\n%sLisää: tiklari --help\n", arg.c_str(), kUsage);
    return 2;
  }
  return std::nullopt;
}

}  // namespace tiklari
