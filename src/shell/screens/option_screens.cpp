/*
 * Prints two text screens on the console and holds each until a key is pressed. Both pass their
 * lines to PrintAndWait as one list, so every line, with the values looked up for the version
 * screen, is built before the first is printed.
 */
#include "shell/screens/option_screens.h"

#include "platform/system_memory.h"

#include <fstream>
#include <string>

#include "platform/cp437_literal.h"
#include "platform/dos_files.h"
#include "text/number_text.h"

namespace tiklari {

namespace {

void PrintAndWait(Program& p, std::initializer_list<std::string> lines) {
  for (const auto& line : lines) p.machine.ConsolePrint(line);
  // The key is not examined, so the wording of the prompt does not decide which key goes on.
  p.machine.WaitKey();
}

}  // namespace

// Runs in a start-up step before the configuration is read, so it must not depend on settings from
// it. Lines with Finnish letters need _cp, because text inside the program is code page 437.
void PrintOptionHelp(Program& p) {
  p.machine.ConsoleClear();
  PrintAndWait(p, {
      "Tiklari 3                         * Parametrit *",
      "",
      "Ohjelma voidaan käynnistää komentoriviltä seuraavilla parametreilla:"_cp,
      "[/NAME:XX_XX] [/CFG:FILE.CFG] [/EXM:FILE.EXM] [/TIME:TT] [/NoNet]",
      "jossa..",
      "XX_XX     on Etunimi_Sukunimi            (esim. John_Doe)",
      "FILE.CFG  on asetustiedoston nimi+polku  (esim. D:\\ORV\\TEST.CFG)",
      "FILE.EXM  on harjoitustiedoston nimi     (esim. TEXT5.EXM)",
      "TT        on harjoituksen kirjoitusaika  (esim. 10) minuutteina",
      "",
      "Asetustiedoston nimi voidaan myös asettaa ympäristömuuttujaan KRV"_cp,
      "(esim. SET KRV=C:\\ORV\\JOHN\\kirvo.CFG). Nimen pitää päättyä .CFG"_cp,
      "",
      "/NoNet    Poista verkkotuki ja SHARE.EXE vaatimus",
      "",
      "[PAINA ENTER]",
  });
}

// Printed below what the console already shows: the Windows notice stays.
void PrintVersionScreen(Program& p) {
  p.At("Rev");
  const std::string indent = "                ";
  // The start-up shows this screen before it enters the data directory, so the path printed is the
  // one the program was started in.
  PrintAndWait(p, {
      "",
      "",
      "",
      indent + "Program name: kirvo 3",
      indent + "Path        : " + CurrentDirectory(),
      indent + "Version id  : " + kVersion,
      indent + "Revision id : " + kRevision,
      indent + "Compiled at : " + kCompiledAt,
      indent + "Libraries   : kirvo UserInterface 1.01",
      indent + "Handlers    : ERROR SYSTEM, ON-LINE HELP",
      indent + "Free RAM    :" + SignedNumberText(FreeMemoryBytes()) + " bytes",
      "",
      "",
      "[Press any key for DOS]",
  });
}

}  // namespace tiklari
