/*
 * Checks what the command line's switches leave in the startup state, the error state and the
 * request, and what the two option screens print. The parsing tests mostly go through Parse, which
 * starts from fresh states for each line, so nothing set by one case reaches the next. The time
 * switch's limits are checked apart, through TimeSwitchError, which takes the raw line. The screen
 * tests run a program on a scripted machine instead: the key is queued first, since the screen
 * waits for it, and the console lines are read afterwards.
 */
#include "platform/system_memory.h"
#include "shell/core/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <vector>

#include "shell/screens/option_screens.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

// The parser fills the first two through its arguments and returns the third; they are kept
// together so that a check can look at any of them.
struct Parsed {
  StartupState startup;
  ErrorState errors;
  CommandLineRequest request;
};

Parsed Parse(const std::string& line) {
  Parsed p;
  p.request = ParseCommandLine(line, p.startup, p.errors);
  return p;
}

TEST(CommandLine, OptionsAndTheirValues) {
  struct Case {
    std::string line;
    std::function<void(const Parsed&)> check;
  };
  // Values come out in capitals. A name has its underscores turned into blanks and is cut to 20
  // characters. An exam name without an ending is cut to 12 characters and given .EXM, so the 16
  // letters A to P become ABCDEFGHIJKL.EXM; OMA.TXT keeps its own ending.
  const std::vector<Case> cases = {
      {"/name:john_doe",
       [](const Parsed& p) {
         EXPECT_EQ(p.startup.nameOption, "JOHN DOE");
         EXPECT_TRUE(p.startup.commandLineStart);
       }},
      {"/NAME:" + std::string(30, 'A'), [](const Parsed& p) { EXPECT_EQ(p.startup.nameOption, std::string(20, 'A')); }},
      {"/CFG:d:\\orv\\test.cfg", [](const Parsed& p) {
         EXPECT_EQ(p.startup.cfgName, "D:\\ORV\\TEST.CFG");
         // Naming a configuration file does not count as a command line start, as a name, an exam
         // or a time does.
         EXPECT_FALSE(p.startup.commandLineStart);
       }},
      {"/EXM:text5 /TIME:10",
       [](const Parsed& p) {
         EXPECT_EQ(p.startup.examOption, "TEXT5.EXM");
         EXPECT_EQ(p.startup.timeOption, "10");
         EXPECT_TRUE(p.startup.commandLineStart);
       }},
      {"/EXM:OMA.TXT", [](const Parsed& p) { EXPECT_EQ(p.startup.examOption, "OMA.TXT"); }},
      {"/EXM:ABCDEFGHIJKLMNOP", [](const Parsed& p) { EXPECT_EQ(p.startup.examOption, "ABCDEFGHIJKL.EXM"); }},
      {"/TIME:123", [](const Parsed& p) { EXPECT_EQ(p.startup.timeOption, "123"); }},
      {"/TIME:", [](const Parsed& p) {
         EXPECT_EQ(p.startup.timeOption, "");
         // An empty value leaves timeOption as if the switch were absent; only this flag shows
         // that it was given.
         EXPECT_TRUE(p.startup.commandLineStart);
       }},
      {"  \t/name:a_b\t/exm:x", [](const Parsed& p) {
         // The leading spaces are gone but the tab stays, and the underscore is still there: it
         // becomes a blank in nameOption only. Tabs part words as blanks do.
         EXPECT_EQ(p.startup.commandLine, "\t/NAME:A_B\t/EXM:X");
         EXPECT_EQ(p.startup.nameOption, "A B");
         EXPECT_EQ(p.startup.examOption, "X.EXM");
       }},
      {"/foo bar /v", [](const Parsed& p) {
         EXPECT_FALSE(p.request.help);
         EXPECT_FALSE(p.request.version);
         EXPECT_FALSE(p.startup.commandLineStart);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    c.check(Parse(c.line));
  }
}

TEST(CommandLine, OnlyTheFirstTenWordsCount) {
  // The nine numbers fill nine words, so /NAME:TEN is the tenth and still counts, while /TIME:11
  // is the eleventh and is ignored.
  Parsed p = Parse("1 2 3 4 5 6 7 8 9 /NAME:TEN /TIME:11");
  EXPECT_EQ(p.startup.nameOption, "TEN");
  EXPECT_EQ(p.startup.timeOption, "");
}

// A test length that is no whole number of 1 to 999 minutes is refused
// before the program starts, naming the switch.
TEST(CommandLine, TimeSwitchTakesOneToNineHundredAndNinetyNineMinutes) {
  // Leading zeros are allowed (05) as long as the number is not 0 (000). The switch is expected in
  // capitals however it was typed, and a good /TIME:10 does not excuse a bad one after it.
  const struct {
    const char* line;
    const char* refused;  // the switch named, or nothing
  } cases[] = {
      {"/TIME:1", nullptr},
      {"/time:999 /EXM:text5", nullptr},
      {"/TIME:05", nullptr},
      {"/NAME:A_B", nullptr},
      {"1 2 3 4 5 6 7 8 9 10 /TIME:0", nullptr},  // beyond the words that count
      {"/TIME:-5", "/TIME:-5"},
      {"/TIME:0", "/TIME:0"},
      {"/TIME:000", "/TIME:000"},
      {"/time:abc", "/TIME:ABC"},
      {"/TIME:1000", "/TIME:1000"},
      {"/TIME:", "/TIME:"},
      {"/TIME:10 /TIME:5x", "/TIME:5X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<std::string> error = TimeSwitchError(c.line);
    // Must be an ASSERT: with an EXPECT the test would go on and read an empty optional below.
    ASSERT_EQ(error.has_value(), c.refused != nullptr) << error.value_or("");
    if (c.refused) {
      EXPECT_NE(error->find(std::string(c.refused) + " ei kelpaa"), std::string::npos) << *error;
    }
  }
}

// A question mark asks for help even after another word, but the version is given only when its
// switch is the only word: "/v x" and "x /v" ask for nothing.
TEST(CommandLine, HelpAndVersionRequests) {
  struct Case {
    const char* line;
    bool help;
    bool version;
  } cases[] = {
      {"/?", true, false},   {"/h", true, false},  {"?", true, false},     {"/NAME:X ?", true, false},
      {"/v", false, true},   {" /R", false, true}, {"/s", false, true},    {"/v x", false, false},
      {"x /v", false, false}, {"/VV", false, false}, {"", false, false},
  };
  for (const auto& c : cases) {
    Parsed p = Parse(c.line);
    EXPECT_EQ(p.request.help, c.help) << c.line;
    EXPECT_EQ(p.request.version, c.version) << c.line;
  }
}

// Both settings are on unless their word turns them off. The words are found in any case, inside
// another word (/NAME:X/NONET) and past the tenth word, unlike the switches that carry values.
TEST(CommandLine, SwitchesAnywhereInTheLine) {
  struct Case {
    const char* line;
    bool network;
    bool handler;
  } cases[] = {
      {"", true, true},
      {"/nonet", false, true},
      {"/NoNet", false, true},
      {"/NAME:X/NONET", false, true},
      {"eroff", true, false},
      {"1 2 3 4 5 6 7 8 9 10 11 EROFF /NONET", false, false},
  };
  for (const auto& c : cases) {
    Parsed p = Parse(c.line);
    EXPECT_EQ(p.startup.networkMode, c.network) << c.line;
    EXPECT_EQ(p.errors.handlerInstalled, c.handler) << c.line;
  }
}

TEST(CommandLine, LocationIsSetOnlyForALine) {
  // An empty line leaves the location untouched, so a later error is not laid to the command line.
  EXPECT_EQ(Parse("").errors.currentLocation, "");
  EXPECT_EQ(Parse("/V").errors.currentLocation, "KomentoRivi-syntax/routine 1");
}

TEST(CommandLine, ArgumentsAreJoinedWithBlanks) {
  EXPECT_EQ(JoinArguments({}), "");
  EXPECT_EQ(JoinArguments({"/NAME:A", "/NONET"}), "/NAME:A /NONET");
}

TEST(OptionScreens, HelpWaitsForAKey) {
  testing::TestProgram t;
  t.machine.Press("\r");
  PrintOptionHelp(t.program);
  const auto& lines = t.machine.consoleLines();
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_NE(lines[0].find("Tiklari 3"), std::string::npos);
  EXPECT_NE(lines[0].find("* Parametrit *"), std::string::npos);
  // rfind from position 0 finds the text only at the very start of the line, so this is a prefix
  // check.
  EXPECT_EQ(lines[13].rfind("/NoNet    Poista verkkotuki ja SHARE.EXE vaatimus", 0), 0u);
  EXPECT_EQ(lines[15], "[PAINA ENTER]");
  // Shows that the screen really took the key and did not return without waiting.
  EXPECT_TRUE(t.machine.scriptDone());
}

TEST(OptionScreens, VersionShowsIdentityAndFreeMemory) {
  testing::TestProgram t;
  t.machine.Press("x");
  PrintVersionScreen(t.program);
  const auto& lines = t.machine.consoleLines();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[5], "                Version id  : 3.2");
  EXPECT_EQ(lines[6], "                Revision id : fin1");
  // The amount differs from machine to machine, so the line is matched by its form, digits only.
  EXPECT_TRUE(std::regex_match(lines[10], std::regex("                Free RAM    : [0-9]+ bytes"))) << lines[10];
  EXPECT_EQ(lines[13], "[Press any key for DOS]");
  EXPECT_EQ(t.program.errors.currentLocation, "Rev");
  EXPECT_GT(FreeMemoryBytes(), 0);
}

}  // namespace
}  // namespace tiklari
