// Damaged register and key index files met at the login, in whole runs on
// the scripted machine: the error window names the damage, C goes on to the
// main menu, and the files on the disk stay byte for byte as they were. A
// register past its capacity takes no new student and still reaches the menu.
#include <gtest/gtest.h>

#include <string>

#include "shell/screens/run.h"
#include "support/test_program.h"
#include "text/number_text.h"
#include "users/core/key_index.h"

namespace tiklari {
namespace {

const char kTitlePrompt[] = "► Paina Enter jatkaaksesi";
const char kLoginTitle[] = "KIRJAUTUMINEN";
const char kErrorTitle[] = "OHJELMAVIRHE";
const char kMenuTitle[] = "PÄÄVALIKKO";

std::string Record(const std::string& name) {
  std::string text = name + "\r\n";
  for (const char* line : {"EI TIETOA", "EI TIETOA", "EI TIETOA", "EI TIETOA", "1-", "EI TIETOA", "EI TIETOA"})
    text += std::string(line) + "\r\n";
  return text;
}

std::string ZeroBlocks(int count) { return std::string(static_cast<size_t>(count) * kKeyIndexBlock * 2, '\0'); }

std::string FirstLines(const std::string& text, int lines) {
  size_t at = 0;
  for (int i = 0; i < lines; ++i) at = text.find("\r\n", at) + 2;
  return text.substr(0, at);
}

struct Case {
  const char* what;
  std::string users, index, typed;
  int code;  // in the error window; 0 for none
  std::string location;
};

class RegisterDamage : public ::testing::TestWithParam<Case> {
 protected:
  testing::DataDir data;
  ScriptedMachine m;
  Program p{m};
};

TEST_P(RegisterDamage, TheErrorWindowThenTheMenuWithTheFilesUnchanged) {
  const Case& c = GetParam();
  data.Write("users.ORV", c.users);
  data.Write("KeyIndex.ORV", c.index);
  m.WaitFor(kTitlePrompt).Press("\r").WaitFor(kLoginTitle).Type(c.typed).Press("\r");
  if (c.code)
    m.WaitFor(kErrorTitle).Press("c");
  else
    m.WaitFor(", oletko uusi käyttäjä?").Press("1").WaitFor("Käyttäjärekisteri on täynnä,").Press("\r");
  EXPECT_THROW(RunProgram(p, {}), ScriptEnded) << "the run waits in the main menu";
  EXPECT_TRUE(m.ScreenContains(kMenuTitle));

  if (c.code) {
    std::string log = data.Read("kverror.txt");
    EXPECT_NE(log.find("Location: " + c.location + " at  25\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Code:   " + SignedNumberText(c.code) + " ("), std::string::npos) << log;
  }
  EXPECT_EQ(data.Read("users.ORV"), c.users);
  EXPECT_TRUE(data.Read("KeyIndex.ORV") == c.index);
}

std::string Sixty() {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += Record("Oppilas " + std::to_string(i));
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RegisterDamage,
    ::testing::Values(
        Case{"ShortLastRecord", Record("Matti Virtanen") + FirstLines(Record("Liisa Laine"), 3), ZeroBlocks(2),
             "liisa laine", 62, "Reading Users.ORV"},
        Case{"BinaryJunk", std::string("\x00\xff\xfe\x1a\x07\x80\r\n\x9b", 9), ZeroBlocks(1), "liisa laine", 62,
             "Reading Users.ORV"},
        Case{"KeyIndexShorterThanTheRegister", Record("Matti Virtanen") + Record("Liisa Laine"),
             ZeroBlocks(1) + "x", "liisa laine", 203, "KeyIndex.orv file damaged. (Remove users.orv!)"},
        Case{"SixtyRecords", Sixty(), ZeroBlocks(60), "uusi oppilas", 0, ""}),
    [](const ::testing::TestParamInfo<Case>& instance) { return std::string(instance.param.what); });

}  // namespace
}  // namespace tiklari
