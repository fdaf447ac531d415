// The Linux options answered before any screen opens, and the "--" slips
// that must not start the program.
#include "shell/core/linux_options.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/test_program.h"

namespace tiklari {
namespace {

TEST(LinuxOptions, AnsweredLeftToTheProgramOrRefused) {
  constexpr int kStarts = -1;  // nothing answered: the program starts
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* out;  // a piece of the standard output
    const char* err;  // a piece of the error output
  } cases[] = {
      {{"--help"}, 0, "Käyttö: tiklari [/NAME:", ""},
      {{"--help"}, 0, "--edistyminen \"Etunimi Sukunimi\"\n                   oppilaan", ""},
      {{"--version"}, 0, "tiklari ", ""},
      {{}, kStarts, "", ""},
      {{"/NONET", "/TIME:1"}, kStarts, "", ""},
      {{"--luokka", "--csv"}, kStarts, "", ""},  // the teacher's report reads its own
      {{"--edistyminen", "--Aino"}, kStarts, "", ""},
      {{"--keys"}, kStarts, "", ""},
      {{"--bogus"}, 2, "", "tiklari: tuntematon valitsin --bogus\nKäyttö: tiklari [/NAME:"},
      {{"/NONET", "--luokka"}, 2, "", "tuntematon valitsin --luokka\n"},
      {{"/NAME:Aino_Aalto", "--nonet"}, 2, "", "Lisää: tiklari --help\n"},
      {{"--"}, 2, "", "tuntematon valitsin --\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    const auto [status, printed, complaint] =
        testing::PrintedBy([&](std::FILE* out, std::FILE* err) { return RunLinuxOption(c.args, out, err).value_or(kStarts); });
    EXPECT_EQ(status, c.status);
    EXPECT_NE(printed.find(c.out), std::string::npos) << printed;
    EXPECT_NE(complaint.find(c.err), std::string::npos) << complaint;
    if (c.status == kStarts) {
      EXPECT_EQ(printed + complaint, "");
    }
  }
}

}  // namespace
}  // namespace tiklari
