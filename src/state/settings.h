// The settings read from the configuration file, with their start values.
// Texts are code page 437; text values arrive in capitals, except the printer
// set-up and the support addresses. A T/F switch of the file is a bool.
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
  bool testAtOnce = false;     // KOE_HETI=
  bool endAfterTest = false;   // KOE_POIS=
  bool shadowStyleAll = false;  // VARJO1=T
  bool shadowBlank = false;    // VARJOOFF=T
  bool highScores = true;      // HIGHSCORE=
  std::string printerSetup;  // PRN_ALUSTUS=, case kept, ^ turned into Esc
  int displayType = 0;      // NÄYTTÖ=
  int printer = -1;         // PRINTER=
  std::string printerPort = "LPT1";  // PRINTERPORT=
  int maxCourses = 0;       // MAXKURSSIT=
  int maxUsers = 0;         // MAXUSR=
  bool colourBar = false;      // VARIPALKKI=
  bool beeps = false;          // PC-PIIP=
  bool ibmBios = true;         // IBMBIOS=
  bool noGraphics = false;     // GRAFIIKKA=F sets it
  bool games = true;           // PELIT=F clears it
  int testBar1 = 0, testBar2 = 0;  // KOEPALKKIV1=, KOEPALKKIV2=
  // SEINAVARI= TAUSTAVARI= UKKOVARI= UKKOTAUSTA= KIRJAIN= TEKSTI= PALKKIV= ORKKI1VARI= ORKKI2VARI=
  int wallColour = 0, backgroundColour = 0, manColour = 0, manBackground = 0, letterColour = 0,
      textColour = 0, barColour = 0, monster1Colour = 0, monster2Colour = 0;
  std::string keyboardPicture;  // NAPPISKUVA=
  std::string reactionPicture;  // REAKTIOKUVA=
  std::string keyFile = "course1.Key";  // KEYFILE=
  std::string reviseKeyFile = "Revise1.Key";  // KRTFILE=
  bool drillSpace = false;     // SPACE=
  bool drillEnter = false;     // ENTER=
  bool testBarOn = false;      // KOEPALKKI=T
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
