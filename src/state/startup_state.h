// What the start-up learned: the command line, the identity texts, the
// keyboard layout tables, the network mode.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace tiklari {

inline constexpr const char* kVersion = "3.2";
inline constexpr const char* kRevision = "fin1";
inline constexpr const char* kCompiledAt = "16.06.1997";

using LayoutTable = std::array<std::string, 11>;  // slots 1-10

struct StartupState {
  std::string commandLine;  // as given: capitals, leading blanks removed
  std::string cfgName;      // /CFG:
  std::string configurationFile;  // the configuration file read, by its full name
  std::string nameOption;   // /NAME:, underscores turned into blanks
  std::string examOption;   // /EXM:
  std::string timeOption;   // /TIME:
  bool commandLineStart = false;  // /NAME:, /EXM: or /TIME: given
  bool networkMode = true;  // off with /NONET
  bool firstStart = false;
  bool menuFromLogin = false;  // the main menu step begins with MainMenuFromLogin
  std::string startDirectory;
  double titleStart = 0;
  LayoutTable keyLayout;     // the KEYFILE= file
  LayoutTable numberLayout;  // NUMBER.KEY
  // The folder of the files the program was installed with; empty when
  // there is none (a program copied away from its data).
  std::filesystem::path shippedData;
  // Lines for the terminal once the program has ended (code page 437): what
  // the start-up did on the user's behalf.
  std::vector<std::string> notices;
  // A line about the terminal, said on the title screen's prompt bar
  // (code page 437); empty when there is nothing to say.
  std::string terminalNotice;
};

}  // namespace tiklari
