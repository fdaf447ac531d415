/*
 * Checks how configuration text becomes settings, from a single line up to a complete start of the
 * program. The line tests apply text straight to a Settings value and compare it with an expected
 * copy, touching no file. The file tests write configurations into a temporary directory and run
 * ReadConfiguration on a scripted program, then look at the settings, the console lines and the
 * directory it ends in. They depend on process-wide state, namely the current directory and the
 * KRV and XDG_DATA_HOME variables, so what is set before a read decides which file it finds. The
 * last two tests check the shipped file's encoding and the window colours derived from the colour
 * map.
 */
#include "shell/core/configuration.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <vector>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/dos_files.h"
#include "platform/program_exit.h"
#include "shell/core/program_files.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

// The lines are applied in order to one Settings value, so a case can show a later line overriding
// an earlier one, or failing to.
struct LineCase {
  const char* name;
  std::vector<std::string> lines;
  std::function<void(Settings&)> expect;  // the changes to the start values
};

// The paths are filled in so that "left alone" and "emptied" look different: LOKIPOLKU= must clear
// B:\OLD\, while DATAPOLKU=NONE must leave C:\START standing.
Settings StartValues() {
  Settings s;
  s.textPath = s.dataPath = "C:\\START";
  s.logPath = "B:\\OLD\\";
  return s;
}

TEST(ConfigurationLine, EachKeyAndValueForm) {
  // The expected lengths come from fixed limits. A path keeps 30 characters, here "C:\" and 27
  // X's. The printer set-up is cut at character 69 of the whole line, and as "PRN_ALUSTUS=" takes
  // 12 of them, 57 remain. The junk case gives its string an explicit length of 7 because a plain
  // literal would end at the zero byte inside it.
  const std::vector<LineCase> cases = {
      {"keys are case-insensitive", {"yksi=4"}, [](Settings& s) { s.colourMap[1] = 4; }},
      {"only two characters of a number", {"MAXKURSSIT=120"}, [](Settings& s) { s.maxCourses = 12; }},
      {"a number followed by a comment", {"VIISI10=7 'harmaa"}, [](Settings& s) { s.colourMap[15] = 7; }},
      {"a number with a leading blank", {"KASI= 9"}, [](Settings& s) { s.colourMap[8] = 9; }},
      {"nothing readable is 0", {"KOLME10=xy"}, [](Settings& s) { s.colourMap[13] = 0; }},
      {"the last line wins", {"NOLLA=4", "NOLLA=5"}, [](Settings& s) { s.colourMap[0] = 5; }},
      {"a small t switches on", {"KOE_HETI=t"}, [](Settings& s) { s.testAtOnce = true; }},
      {"a word other than T or F changes nothing", {"KOE_HETI=yes"}, [](Settings&) {}},
      {"F switches off again", {"PC-PIIP=T", "PC-PIIP=F"}, [](Settings& s) { s.beeps = false; }},
      {"an on-only switch ignores F", {"VARJO1=T", "VARJO1=F"}, [](Settings& s) { s.shadowStyleAll = true; }},
      {"an off-only switch ignores T", {"PELIT=F", "PELIT=T"}, [](Settings& s) { s.games = false; }},
      {"GRAFIIKKA=F sets the no-graphics flag", {"GRAFIIKKA=F"}, [](Settings& s) { s.noGraphics = true; }},
      {"leading blanks are trimmed", {"   IBMBIOS=F"}, [](Settings& s) { s.ibmBios = false; }},
      {"a switch not at the line start", {"X HIGHSCORE=F", "OMAT PELIT=F"}, [](Settings&) {}},
      {"a comment line", {"'VARJO1=T", "   ' VARJOOFF=T"}, [](Settings&) {}},
      {"NONE keeps the start directory", {"DATAPOLKU=NONE"}, [](Settings&) {}},
      {"one trailing backslash goes", {"DATAPOLKU=D:\\DATA\\"}, [](Settings& s) { s.dataPath = "D:\\DATA"; }},
      {"paths arrive in capitals", {"tekstipolku=c:\\tekstit"}, [](Settings& s) { s.textPath = "C:\\TEKSTIT"; }},
      {"a path has at most 30 characters",
       {"DATAPOLKU=C:\\" + std::string(40, 'X')},
       [](Settings& s) { s.dataPath = "C:\\" + std::string(27, 'X'); }},
      {"the log path gets a backslash", {"LOKIPOLKU=A:"}, [](Settings& s) { s.logPath = "A:\\"; }},
      {"NOT IN USE empties the log path", {"LOKIPOLKU=NOT IN USE"}, [](Settings& s) { s.logPath.clear(); }},
      {"an empty log path stays empty", {"LOKIPOLKU="}, [](Settings& s) { s.logPath.clear(); }},
      {"printer set-up: ^ is Esc, the comment goes",
       {"PRN_ALUSTUS=^E^F 'kirjoittimen alustus"},
       [](Settings& s) { s.printerSetup = "\x1B" "E\x1B" "F"; }},
      {"printer set-up keeps small letters", {"PRN_ALUSTUS=  ^(s3b  "}, [](Settings& s) { s.printerSetup = "\x1B(s3b"; }},
      {"printer set-up key must be in capitals at the line start",
       {"prn_alustus=^E", " PRN_ALUSTUS=^E"},
       [](Settings&) {}},
      {"printer set-up ends at character 69",
       {"PRN_ALUSTUS=" + std::string(70, 'a')},
       [](Settings& s) { s.printerSetup = std::string(57, 'a'); }},
      {"printer port ends at a blank", {"printerport=lpt2 toinen"}, [](Settings& s) { s.printerPort = "LPT2"; }},
      {"PRINTER= is not PRINTERPORT=", {"PRINTER=0"}, [](Settings& s) { s.printer = 0; }},
      {"a digit reads one character", {"NÄYTTÖ=35"_cp.str()}, [](Settings& s) { s.displayType = 3; }},
      {"small Finnish letters in a key", {"näyttö=5"_cp.str()}, [](Settings& s) { s.displayType = 5; }},
      {"texts in capitals, trimmed, at most n characters",
       {"KEYFILE= course2.key ", "VERSIO=2000000", "DEFAULTUSER=Matti Virtanen-Korhonen"},
       [](Settings& s) {
         s.keyFile = "COURSE2.KEY";
         // The limits differ by key: the version keeps 5 characters and the default user 20, which
         // cuts KORHONEN to KORHO.
         s.version = "20000";
         s.defaultUser = "MATTI VIRTANEN-KORHO";
       }},
      {"support addresses keep their case, trimmed, at most 60 characters",
       {"  tukiemail=  Tuki@Koulu.example ", "TukiPosti=Koulutie " + std::string(60, 'x')},
       [](Settings& s) {
         s.supportEmail = "Tuki@Koulu.example";
         // "Koulutie " is 9 characters, so 51 of the 60 x's fit within the limit of 60.
         s.supportPost = "Koulutie " + std::string(51, 'x');
       }},
      {"TEKSTI= is not TEKSTIPOLKU=", {"TEKSTI=14"}, [](Settings& s) { s.textColour = 14; }},
      {"unknown keys and junk", {"FOO=1", "", "=", "\xFF\x01=T", std::string("YKSI\0=4", 7)}, [](Settings&) {}},
  };
  for (const auto& c : cases) {
    Settings actual = StartValues();
    for (const auto& line : c.lines) ApplyConfigurationLine(actual, line);
    Settings expected = StartValues();
    c.expect(expected);
    // Comparing whole values, not just the field a case is about, also catches a line that changes
    // some other setting. The case name is the only clue to which one failed.
    EXPECT_TRUE(actual == expected) << c.name;
  }
}

// A value ending in .CFG is taken as the file itself and keeps its case. Other values are
// directories: they are put in capitals and get KIRVO.CFG after exactly one backslash, whether or
// not they ended in one.
TEST(ConfigurationName, FromTheKrvVariable) {
  struct Case {
    const char* krv;
    const char* name;
  } cases[] = {
      {"C:\\ORV", "C:\\ORV\\KIRVO.CFG"},
      {"c:\\orv\\", "C:\\ORV\\KIRVO.CFG"},
      {"MY.CFG", "MY.CFG"},
      {"d:\\koulu\\oma.cfg", "d:\\koulu\\oma.cfg"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConfigurationNameFromKrv(c.krv), c.name) << c.krv;
}

// Reading real files, in a temporary current directory, with KRV unset.
class ConfigurationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // getenv returns null for an unset variable, and a std::string must not be assigned from null.
    if (const char* krv = getenv("KRV")) savedKrv_ = krv;
    unsetenv("KRV");
  }
  void TearDown() override {
    // An empty savedKrv_ stands for a variable that was not set, so it is removed again rather
    // than left present but empty.
    if (savedKrv_.empty())
      unsetenv("KRV");
    else
      setenv("KRV", savedKrv_.c_str(), 1);
  }
  // Runs the reader; returns the exit status, or -1 when it returned.
  int Read(const std::string& cfgName = "") {
    // The key is queued before the call because the missing-file path waits for one, and the
    // reader does not return to the test in between.
    t_.machine.Press(" ");
    try {
      ReadConfiguration(t_.program, cfgName);
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
    return -1;
  }
  const std::vector<std::string>& Console() { return t_.machine.consoleLines(); }

  // Declared before t_, so the temporary directory exists before the program is built and outlives
  // it.
  testing::TempDir dir_{true};
  testing::TestProgram t_;
  std::string savedKrv_;
};

TEST_F(ConfigurationFile, StartValuesThenTheLines) {
  dir_.Write("kirvo.CFG", "VERSIO=200\r\nDATAPOLKU=NONE\r\nHIGHSCORE=F\r\n");
  t_.program.settings.beeps = true;  // left over from before: reset to the start value
  ASSERT_EQ(Read(), -1);
  const Settings& s = t_.program.settings;
  EXPECT_EQ(s.version, "200");
  EXPECT_FALSE(s.highScores);
  EXPECT_FALSE(s.beeps);
  // NONE leaves the data path at its start value, and the file never mentions the text path, so
  // both stay at the directory the read ran in.
  EXPECT_EQ(s.dataPath, CurrentDirectory());
  EXPECT_EQ(s.textPath, CurrentDirectory());
}

// The byte order mark stands directly before the first key, so NÄYTTÖ is recognised only if the
// mark is dropped first. The lines here end in a bare line feed, which must work as well as CR LF.
TEST_F(ConfigurationFile, Utf8FileIsConvertedFirst) {
  dir_.Write("kirvo.CFG", "\xEF\xBB\xBFNÄYTTÖ=3\nDEFAULTUSER=Äijä Öljynen\n");
  ASSERT_EQ(Read(), -1);
  EXPECT_EQ(t_.program.settings.displayType, 3);
  EXPECT_EQ(t_.program.settings.defaultUser, "ÄIJÄ ÖLJYNEN"_cp.str());
}

TEST_F(ConfigurationFile, EachLineKeepsItsOwnEncoding) {
  // A code page 437 file with one line typed in a UTF-8 editor, and the other
  // way round.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"code page 437 file, one UTF-8 line", "' N\x84ytt\x94\r\nN\x8EYTT\x99=3\r\nDEFAULTUSER=M\xC3\xA4kinen\r\n"},
      {"UTF-8 file, one code page 437 line", "' N\xC3\xA4ytt\xC3\xB6\r\nN\x8EYTT\x99=3\r\nDEFAULTUSER=M\xC3\xA4kinen\r\n"},
      {"code page 437 name", "N\xC3\x84YTT\xC3\x96=3\r\nDEFAULTUSER=M\x84kinen\r\n"},
  };
  // The three files mix the encodings differently but must give identical settings. Deciding the
  // encoding once for the whole file would misread one of the two keys in at least one case.
  // Reading starts again from the start values, so a result from the previous case cannot hide a
  // failure.
  for (const Case& c : cases) {
    dir_.Write("kirvo.CFG", c.bytes);
    ASSERT_EQ(Read(), -1) << c.what;
    EXPECT_EQ(t_.program.settings.displayType, 3) << c.what;
    EXPECT_EQ(t_.program.settings.defaultUser, "MÄKINEN"_cp.str()) << c.what;
  }
}

TEST_F(ConfigurationFile, JunkLongLinesAndNoFinalLineEnd) {
  std::string bytes;
  // 37 is odd, so 256 successive steps run through every byte value once. The 2000 bytes therefore
  // include zero, stray line ends and the DOS end-of-file character 0x1A, and none of them may
  // stop the lines that follow from being read.
  for (int i = 0; i < 2000; ++i) bytes.push_back(static_cast<char>((i * 37) % 256));
  bytes += "\r\nYKSI=" + std::string(10000, '9') + "\r\n\r\r\n";
  bytes += "PELIT=F";
  dir_.Write("kirvo.CFG", bytes);
  ASSERT_EQ(Read(), -1);
  // Only two characters of a number are read, so ten thousand nines give 99.
  EXPECT_EQ(t_.program.settings.colourMap[1], 99);
  EXPECT_FALSE(t_.program.settings.games);
}

TEST_F(ConfigurationFile, CommandLineNameReplacesTheDefault) {
  dir_.Write("kirvo.CFG", "KASI=1\r\n");
  dir_.Write("toinen.cfg", "KASI=2\r\n");
  // Both files set the same key, so the value tells which one was read. The name is given in
  // capitals while the file is in small letters, so the lookup must ignore case.
  ASSERT_EQ(Read("TOINEN.CFG"), -1);
  EXPECT_EQ(t_.program.settings.colourMap[8], 2);
}

TEST_F(ConfigurationFile, TheFileReadIsKnownFromTheDataDirectory) {
  dir_.Write("toinen.cfg", "VERSIO=200\r\n");
  dir_.Write("data/PRINTOUT.TXT", "");
  ASSERT_EQ(Read("TOINEN.CFG"), -1);
  // After this step the bare name no longer leads to the configuration. The program must still
  // recognise it through "..", in different letter case, so what it remembers cannot depend on the
  // current directory.
  ChangeDirectory("DATA");  // as the start-up does next
  EXPECT_TRUE(IsProgramFile(t_.program, "..\\toinen.CFG"));
  EXPECT_FALSE(IsProgramFile(t_.program, "PRINTOUT.TXT"));
}

TEST_F(ConfigurationFile, KrvNamesTheDirectory) {
  dir_.Write("orv/KIRVO.CFG", "KASI=3\r\n");
  setenv("KRV", (dir_.path() / "orv").c_str(), 1);
  ASSERT_EQ(Read(), -1);
  EXPECT_EQ(t_.program.settings.colourMap[8], 3);
}

TEST_F(ConfigurationFile, MissingDefaultFileSuggestsTheInstallation) {
  EXPECT_EQ(Read(), 1);
  ASSERT_EQ(Console().size(), 6u);
  EXPECT_EQ(Console()[0], "TIEDOSTO PUUTTUU:");
  EXPECT_EQ(Console()[1], "■ kirvo:   Tiedosto 'kirvo.CFG' ei löydy oletushakemistosta."_cp.str());
  EXPECT_EQ(Console()[4], "  -->  Omat tiedostosi saat komennolla: tiklari --asenna");
  EXPECT_EQ(Console()[5], "[Press ENTER]");
  EXPECT_TRUE(t_.machine.scriptDone());  // the key was waited for
}

// Where the current directory has no configuration, the personal working
// directory's is read and the program goes on there; any other way of
// naming a configuration comes first.
TEST_F(ConfigurationFile, PersonalDirectoryStandsInForTheCurrentOne) {
  const char* saved = getenv("XDG_DATA_HOME");
  // Copied before setenv runs, since the pointer from getenv may not stay valid once the
  // environment changes.
  const std::string savedData = saved ? saved : "";
  setenv("XDG_DATA_HOME", (dir_.path() / "xdg").c_str(), 1);
  dir_.Write("xdg/tiklari/kirvo.CFG", "KASI=3\r\n");
  ASSERT_EQ(Read(), -1);
  EXPECT_EQ(t_.program.settings.colourMap[8], 3);
  EXPECT_EQ(std::filesystem::current_path(), dir_.path() / "xdg" / "tiklari");
  // The start directories must be taken after the move to the personal directory, or the data path
  // would still name the one the program was started in.
  EXPECT_EQ(t_.program.settings.dataPath, CurrentDirectory()) << "DATAPOLKU=NONE names it";

  // The first read left the process in the personal directory. Without going back, the second
  // would find KASI=3 there again and prove nothing about precedence.
  std::filesystem::current_path(dir_.path());
  dir_.Write("kirvo.CFG", "KASI=4\r\n");
  ASSERT_EQ(Read(), -1);
  EXPECT_EQ(t_.program.settings.colourMap[8], 4) << "the current directory's comes first";
  EXPECT_EQ(std::filesystem::current_path(), dir_.path());
  setenv("XDG_DATA_HOME", savedData.c_str(), 1);
}

// A new account started where no configuration is gets its personal
// working directory made, as --asenna makes it, and the program goes on
// there; a configuration named by /CFG: is never stood in for.
TEST_F(ConfigurationFile, TheFirstStartMakesThePersonalDirectory) {
  const char* saved = getenv("XDG_DATA_HOME");
  const std::string savedData = saved ? saved : "";
  setenv("XDG_DATA_HOME", (dir_.path() / "xdg").c_str(), 1);
  dir_.Write("shipped/kirvo.CFG", "KASI=5\r\n");
  dir_.Write("shipped/kirvo.hlp", "apua");
  t_.program.startup.shippedData = dir_.path() / "shipped";
  const std::filesystem::path personal = dir_.path() / "xdg" / "tiklari";

  // This has to run before the unnamed read, which creates the personal directory and would make
  // the check for its absence meaningless.
  EXPECT_EQ(Read("kirvo.CFG"), 1) << "named, so missing";
  EXPECT_FALSE(std::filesystem::exists(personal));

  ASSERT_EQ(Read(), -1);
  EXPECT_EQ(t_.program.settings.colourMap[8], 5);
  EXPECT_EQ(std::filesystem::current_path(), personal);
  // The help file is linked to the shipped one, not copied.
  EXPECT_EQ(std::filesystem::read_symlink(personal / "kirvo.hlp"), dir_.path() / "shipped" / "kirvo.hlp");
  // Comparing the whole list also shows that the failed named read added no notice.
  EXPECT_EQ(t_.program.startup.notices,
            std::vector<std::string>{"Tiklari teki sinulle oman työhakemiston: "_cp.str() + personal.string()});
  setenv("XDG_DATA_HOME", savedData.c_str(), 1);
}

TEST_F(ConfigurationFile, MissingNamedFileReminds) {
  EXPECT_EQ(Read("OMA.CFG"), 1);
  ASSERT_EQ(Console().size(), 4u);
  EXPECT_EQ(Console()[1], "■ kirvo:   Tiedosto 'OMA.CFG' ei löydy oletushakemistosta."_cp.str());
  EXPECT_EQ(Console()[2], "       NOTE! The file must always end with .CFG");
}

TEST_F(ConfigurationFile, MissingKrvFileStopsEvenWithACommandLineName) {
  // The file named on the command line does exist, so only the missing KRV file can cause the
  // exit: KRV outranks the command line and has no fallback.
  dir_.Write("kirvo.CFG", "");
  setenv("KRV", "NOWHERE.CFG", 1);
  EXPECT_EQ(Read("kirvo.CFG"), 1);
  ASSERT_EQ(Console().size(), 4u);
  EXPECT_EQ(Console()[0], "■ kirvo:  Could not find the file 'NOWHERE.CFG' defined in the environment"_cp.str());
}

// The shipped file is UTF-8, so that a teacher's editor shows its Finnish
// comments right, and every character of it is one the program can read.
TEST(ShippedConfiguration, IsUtf8ThatReadsBackWhole) {
  testing::DataDir data;
  std::string bytes = data.Read("kirvo.CFG");
  EXPECT_TRUE(LooksLikeUtf8(bytes));
  // A character that code page 437 lacks cannot survive the trip there and back, so the line would
  // differ from the original.
  for (const std::string& line : testing::CrLfLines(bytes)) EXPECT_EQ(Cp437ToUtf8(EditedLineToCp437(line)), line);
}

TEST(WindowColours, FollowTheColourMapping) {
  testing::TestProgram t;
  // The three values differ from each other and from their own indexes, so swapped entries or a
  // derivation that skips the map would show.
  t.program.settings.colourMap[8] = 0;
  t.program.settings.colourMap[1] = 4;
  t.program.settings.colourMap[7] = 3;
  DeriveWindowColours(t.program);
  EXPECT_EQ(t.program.win.shadowColour, 0);
  EXPECT_EQ(t.program.win.windowText, 4);
  EXPECT_EQ(t.program.win.windowBody, 3);
}

}  // namespace
}  // namespace tiklari
