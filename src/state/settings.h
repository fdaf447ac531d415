// The settings read from the configuration file, with their start values.
// Texts are code page 437; text values arrive in capitals, except the printer
// set-up and the support addresses. Flags are -1 for
// true and 0 for false.
#pragma once

#include <array>
#include <string>

#include "text/colour.h"

namespace tiklari {

// The longest support address kept: what fits on a line of the error window.
inline constexpr size_t kSupportAddressLength = 60;

struct Settings {
  std::array<int, 16> colourMap{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::string textPath;  // TEKSTIPOLKU=, start value: the directory current at start-up
  std::string dataPath;  // DATAPOLKU=, likewise
  std::string logPath;   // LOKIPOLKU=, ends in "\" unless empty; empty = the data directory
  std::string useFont;   // USEFONT=
  int testAtOnce = 0;       // KOE_HETI=
  int endAfterTest = 0;     // KOE_POIS=
  int shadowStyleAll = 0;   // VARJO1=T
  int shadowBlank = 0;      // VARJOOFF=T
  int highScores = -1;      // HIGHSCORE=
  std::string printerSetup;  // PRN_ALUSTUS=, case kept, ^ turned into Esc
  int displayType = 0;      // NÄYTTÖ=
  int printer = -1;         // PRINTER=
  std::string printerPort = "LPT1";  // PRINTERPORT=
  int maxCourses = 0;       // MAXKURSSIT=
  int maxUsers = 0;         // MAXUSR=
  int colourBar = 0;        // VARIPALKKI=
  int beeps = 0;            // PC-PIIP=
  int ibmBios = -1;         // IBMBIOS=
  int noGraphics = 0;       // GRAFIIKKA=F sets it
  int games = -1;           // PELIT=F clears it
  int testBar1 = 0, testBar2 = 0;  // KOEPALKKIV1=, KOEPALKKIV2=
  // SEINAVARI= TAUSTAVARI= UKKOVARI= UKKOTAUSTA= KIRJAIN= TEKSTI= PALKKIV= ORKKI1VARI= ORKKI2VARI=
  int wallColour = 0, backgroundColour = 0, manColour = 0, manBackground = 0, letterColour = 0,
      textColour = 0, barColour = 0, monster1Colour = 0, monster2Colour = 0;
  std::string keyboardPicture;  // NAPPISKUVA=
  std::string reactionPicture;  // REAKTIOKUVA=
  std::string keyFile = "course1.Key";  // KEYFILE=
  std::string reviseKeyFile = "Revise1.Key";  // KRTFILE=
  int drillSpace = 0;  // SPACE=
  int drillEnter = 0;  // ENTER=
  int testBarOn = 0;   // KOEPALKKI=T
  std::string version;  // VERSIO=
  std::string defaultUser;  // DEFAULTUSER=
  // Whoever supports this installation, as the error window names them:
  // TUKIEMAIL= and TUKIPOSTI=, case kept; empty when not set.
  std::string supportEmail;
  std::string supportPost;

  // Mapped colour k.
  Colour Mapped(int k) const { return Colour(colourMap[k & 15]); }
  bool operator==(const Settings&) const = default;
};

}  // namespace tiklari
