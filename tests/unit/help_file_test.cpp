// The help file: the reader's key search and fallback, damaged files, the
// builder's limits, and the shipped pages for every topic of the screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "help/core/help_file.h"
#include "help/core/help_topics.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/dos_files.h"
#include "support/help_records.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

using testing::DataDir;
using testing::DosErrorNumber;
using testing::HelpRecord;
using testing::TempDir;

const std::string kFile = HelpRecord("OHJE", "Ohjeet", {"yleinen"}) +
                          HelpRecord("MAINMENU", "Päävalikko"_cp, {"valikko", "", "kolmas"}) +
                          HelpRecord("pelit", "Pelit", {"pienet"}) +
                          HelpRecord("PELITEIKÄYTÖSSÄ"_cp, "Ei pelejä"_cp, {"pois"}) +
                          HelpRecord("ABCDEFGHIJKLMNOPQR", "Pitkä"_cp, {"pitkä avain"_cp});

TEST(HelpFile, FindsTheFirstMatchingKeyOrRecordOne) {
  const struct {
    std::string word, title;
  } cases[] = {
      {"MAINMENU", "Päävalikko"_cp},
      {"mainmenu", "Päävalikko"_cp},          // the word is compared in capitals
      {"PELIT", "Pelit"},                      // and so is the key
      {"peliteikäytössä"_cp, "Ei pelejä"_cp},  // Finnish letters too
      {"ABCDEFGHIJKLMNOPQR", "Ohjeet"},        // a key counts to 15 characters: never found
      {"ABCDEFGHIJKLMNO", "Ohjeet"},
      {"MAINMENUX", "Ohjeet"},
      {"", "Ohjeet"},
  };
  for (const auto& c : cases) EXPECT_EQ(FindHelpPage(kFile, c.word).title, c.title) << c.word;
}

TEST(HelpFile, LinesLoseTheirPaddingAndKeepTheirPlaces) {
  HelpPage page = FindHelpPage(kFile, "MAINMENU");
  EXPECT_EQ(page.lines[0], "valikko");
  EXPECT_EQ(page.lines[1], "");
  EXPECT_EQ(page.lines[2], "kolmas");
  EXPECT_EQ(page.lines[15], "");
}

TEST(HelpFile, AFileWithoutAWholeRecordIsError203) {
  const std::string record = HelpRecord("OHJE", "Ohjeet", {});
  const std::string cases[] = {
      "",                       // empty
      record.substr(0, 1289),   // a record cut short
      "OHJE\r\nOhjeet\r\n",     // a text file
  };
  for (const std::string& file : cases)
    EXPECT_EQ(DosErrorNumber([&] { FindHelpPage(file, "OHJE"); }), 203) << file.size() << " bytes";
}

// Only the whole records are searched, and only the fields the pages use
// are read: whatever else a file holds is no damage.
TEST(HelpFile, WholeRecordsAreReadWhateverTheRestHolds) {
  const std::string first = HelpRecord("OHJE", "Ohjeet", {"yleinen"});
  const std::string second = HelpRecord("MAINMENU", "Päävalikko"_cp, {"valikko"});
  std::string unusedField = second;
  unusedField.replace(40, 3, std::string("\0\r\n", 3));  // bytes 30..99 are not used
  std::string inTheBody = second;
  inTheBody[kHelpBodyOffset + 20] = '\n';
  const struct {
    std::string name, file, title, firstLine;
  } cases[] = {
      {"a piece after the last record", first + second + second.substr(0, 100), "Päävalikko"_cp, "valikko"},
      {"a key only in the piece", first + second.substr(0, 100), "Ohjeet", "yleinen"},
      {"NUL and line ends where nothing is read", first + unusedField, "Päävalikko"_cp, "valikko"},
      {"a line end inside a body line", first + inTheBody, "Päävalikko"_cp, inTheBody.substr(kHelpBodyOffset, 21)},
  };
  for (const auto& c : cases) {
    HelpPage page = FindHelpPage(c.file, "MAINMENU");
    EXPECT_EQ(page.title, c.title) << c.name;
    EXPECT_EQ(page.lines[0], c.firstLine) << c.name;
  }
}

std::string Lines(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i) lines += "rivi\n";
  return lines;
}

// The builder refuses a page that would not fit the record or the window.
TEST(HelpFile, TheBuilderRefusesWhatDoesNotFit) {
  const struct {
    std::string source;
    bool builds;
  } cases[] = {
      {"= OHJE Ohjeet\nyksi rivi\n", true},
      {"= OHJE " + std::string(70, 'x') + "\n", true},
      {"= OHJE " + std::string(71, 'x') + "\n", false},
      {"= OHJE Ohjeet\n" + std::string(71, 'x') + "\n", false},
      {"= OHJE Ohjeet\n" + std::string(69, 'x') + "ä\n", true},  // 70 characters, 71 bytes of UTF-8
      {"= ABCDEFGHIJKLMNOP Pitkä\n", false},
      {"= OHJE Ohjeet\n" + Lines(16) + "\n\n", true},  // blank lines at the end do not count
      {"= OHJE Ohjeet\n" + Lines(17), false},
      {"= OHJE Ohjeet\nkiinalainen 中\n", false},
      {"ennen sivua\n= OHJE Ohjeet\n", false},
  };
  TempDir dir;
  for (const auto& c : cases) {
    dir.Write("source.txt", c.source);
    std::string command = std::string(TIKLARI_TOOLS_DIR) + "/mkhelp " + (dir.path() / "source.txt").string() + " " +
                          (dir.path() / "kirvo.hlp").string() + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()) == 0, c.builds) << c.source;
  }
}

// Every page key of every topic a screen sets has a page of its own in the
// shipped file, and the fallback page is the general one.
TEST(HelpFile, TheShippedFileHasAPageForEveryTopic) {
  DataDir data;
  const std::string file = ReadWholeFile("kirvo.hlp");
  const HelpPage fallback = FindHelpPage(file, "");
  EXPECT_EQ(fallback.title, "Ohjeet");
  for (std::string_view topic : help::kAllTopics) {
    std::istringstream words{std::string(topic)};
    for (std::string word; words >> word;) {
      HelpPage page = FindHelpPage(file, word);
      EXPECT_NE(page.title, fallback.title) << Cp437ToUtf8(word) << " has no page";
      EXPECT_FALSE(page.lines[0].empty()) << Cp437ToUtf8(word) << " starts with a blank line";
    }
  }
}

}  // namespace
}  // namespace tiklari
