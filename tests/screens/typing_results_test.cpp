// The results of a typing run: the result box, the three endings, the
// results menu with KOE_POIS=T, and the typing report to a file, to the
// print spooler and to a device that is not there.
#include "typingtest/screens/typing_results.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/program_exit.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"

namespace tiklari {
namespace {

using testing::TempDir;
using testing::TestProgram;

const RawKey kEnter = "\r", kEsc = "\x1b", kDel = Extended(scan::kDel), kF1 = Extended(scan::kF1);

// Figures of a test typed to its end; neither exercise nor brokenOff is set. ExpectedReport spells
// out these very values, and 88 is what gives the grade Hienoa, so the two have to be changed
// together.
TypingFigures Completed() {
  TypingFigures f;
  f.typed = "1234 ";
  f.speed = "250";
  f.efficiency = "88";
  f.errorPercent = "4";
  f.minutes = 5;
  return f;
}

// The report lines after line 1 as the file holds them (UTF-8).
std::vector<std::string> ExpectedReport(const std::string& nameLine, bool allDone) {
  std::vector<std::string> lines{"", "", "", "              K I R J O I T U S  R A P O R T T I",
                                 "              ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀", "", "",
                                 "             Tiklari 3 -opetusohjelman käyttäjä,", "", nameLine, ""};
  // The extra line takes over the verb "on", so the line after it is worded without it. The result
  // is 33 lines, or 34 with this one, and the last holds the form feed.
  if (allDone) lines.push_back("       on suorittanut kaikki kymmensormijärjestelmän kurssit,");
  lines.push_back(allDone ? "       suorittanut 5 minuutin kirjoitustestin"
                          : "       on suorittanut 5 minuutin kirjoitustestin");
  for (const char* l : {"       ja saanut seuraavat tulokset", "",
                        "          ┌──────────────────────────────────┐",
                        "          │ Tehokkuutesi 88 %  (Hienoa)      │",
                        "          ├──────────────────────────────────┤",
                        "          │ Lyöntejä yht......1234           │",
                        "          │                                  │",
                        "          │ Kirjoitusnopeus...250 mrk / min  │",
                        "          │                                  │",
                        "          │ Virheprosentti....4 %            │",
                        "          └──────────────────────────────────┘", " ", " ", " ", "       Todistavat", "", "",
                        "       ───────────────────────     ───────────────────────", "", "", "\f"})
    lines.push_back(l);
  return lines;
}

// PATH points at a folder of our own while a test runs.
class PathSwap {
 public:
  // getenv gives null for a variable that is not set, and a string cannot be built from null, so
  // that case is kept as an empty text.
  explicit PathSwap(const std::string& path) : old_(getenv("PATH") ? getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  // Restoring in the destructor also covers a test that leaves early through a failed ASSERT or an
  // exception.
  ~PathSwap() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

class TypingResultsTest : public ::testing::Test {
 protected:
  TypingResultsTest() {
    DrawBaseScreen(p, p.win.shadowColour);
    // F1 ends up here: the topic in force at that moment is noted and no help is drawn, so a test
    // can check the topic without a help file.
    p.keys.helpViewer = [this] { helpShown.push_back(p.keys.helpTopic); };
    // With 0 the report goes to a file whose name is asked for. The printer tests set -1 or 1
    // instead, and the report then goes to the port.
    p.settings.printer = 0;
  }

  // Runs the results until the script runs out; the exit status when the
  // program ended, -1 when it waits, -2 when the results returned.
  int Run(const TypingFigures& f = Completed()) {
    try {
      TypingResults(p, f);
    } catch (const ScriptEnded&) {
      return -1;
    } catch (const ProgramExit& e) {
      return e.status;
    }
    // An ended program reports its own status, 0 included, so the other two outcomes have negative
    // numbers. A DosError is not caught here and passes through to the test.
    return -2;
  }
  bool Shows(std::string_view utf8) const { return t.machine.ScreenContains(utf8); }
  std::string Report(const std::string& name = "PRINTOUT.TXT") const { return dir.Read(name); }
  // Writes an executable "lp" into the folder `bin`.
  void WriteSpooler(const std::string& script) {
    std::filesystem::create_directories(bin);
    std::string path = (bin / "lp").string();
    dir.Write("bin/lp", "#!/bin/sh\n" + script + "\n");
    // The file has to be executable, or the search along PATH would not accept it as the command
    // lp. A test that wants it found also needs a PathSwap to this folder.
    chmod(path.c_str(), 0755);
  }

  // The folder bin is built from dir's path and p refers into t, so this order of the members has
  // to stay.
  TempDir dir{true};
  std::filesystem::path bin = dir.path() / "bin";
  TestProgram t;
  Program& p = t.program;
  std::vector<std::string> helpShown;
};

TEST(ResultBox, FramesEveryLineAt36AndFitsEfficiency100) {
  TypingFigures f = Completed();
  f.efficiency = "100";
  ResultBoxLines box = ResultBox(f);
  // The box is in code page 437, one byte for a character, so size() counts columns: 34 inside the
  // frame and one for either side. In UTF-8 the frame characters alone would take three bytes
  // each.
  for (const std::string& line : box) EXPECT_EQ(line.size(), 36u) << Cp437ToUtf8(line);
  // With three digits the second blank after the percent sign is given up, so the grade starts in
  // the same column as it does for a two-digit figure.
  EXPECT_EQ(Cp437ToUtf8(box[1]), "│ Tehokkuutesi 100 % (Erinomaista!)│");
  f.typed = "123456";  // more than the field holds: the frame still stands
  EXPECT_EQ(ResultBox(f)[3].size(), 36u);
  // The last three bytes are one frame character in UTF-8, so this checks that the right edge is
  // not pushed out by the long number.
  EXPECT_EQ(Cp437ToUtf8(ResultBox(f)[3]).substr(Cp437ToUtf8(ResultBox(f)[3]).size() - 3), "│");
}

TEST(ResultBox, Grades) {
  // 93 and 92, and likewise 30 and 29, lie on the two sides of a grade boundary; 55 is just one
  // value inside its grade. A dash, which is no number, gets the lowest grade, and being one
  // character shorter it moves the grade one column to the left.
  const struct {
    const char* efficiency;
    const char* line;
  } cases[] = {
      {"93", "│ Tehokkuutesi 93 %  (Erinomaista!)│"}, {"92", "│ Tehokkuutesi 92 %  (Hienoa)      │"},
      {"55", "│ Tehokkuutesi 55 %  (Hyvä)        │"},   {"30", "│ Tehokkuutesi 30 %  (Kelpo)       │"},
      {"29", "│ Tehokkuutesi 29 %  (Heikko)      │"},   {"-", "│ Tehokkuutesi - %  (Heikko)       │"},
  };
  for (const auto& c : cases) {
    TypingFigures f = Completed();
    f.efficiency = c.efficiency;
    EXPECT_EQ(Cp437ToUtf8(ResultBox(f)[1]), c.line);
  }
}

TEST_F(TypingResultsTest, ExerciseWindowWaitsForEnterWithHelp) {
  TypingFigures f = Completed();
  f.exercise = true;
  // An exercise has no menu after it: F1 calls the help viewer, and once the window is closed the
  // results return, which Run reports as -2.
  t.machine.Press(kF1).Press("1").Press(kEnter);
  EXPECT_EQ(Run(f), -2);
  EXPECT_EQ(helpShown, std::vector<std::string>{"TYPINGINFO TYPINGINFO2"});
  // The trap and the offer of help are switched off with the window, so that F1 on a later screen
  // does not bring up this topic.
  EXPECT_FALSE(p.keys.helpTrapOn);
  EXPECT_FALSE(p.win.helpOffered);
  EXPECT_FALSE(Shows("KIRJOITUSTULOS")) << "closed";
  // The window's lines stay in the window state after it has closed, and this ending is recognised
  // by its twelve lines.
  EXPECT_EQ(p.win.winLines, 12);
  EXPECT_EQ(p.win.winText[12], "► Paina Enter jatkaaksesi"_cp);
  EXPECT_EQ(p.win.winText2[2], ResultBox(f)[1]) << "the box is kept for the report";
}

TEST_F(TypingResultsTest, BrokenOffTestOffersNoReport) {
  TypingFigures f;
  f.brokenOff = true;
  f.minutes = 2;
  // Without a key the window stays open for the checks. The second run, further down, shows that
  // Esc closes it as well.
  EXPECT_EQ(Run(f), -1);
  EXPECT_TRUE(Shows("Kirjoitus keskeytetty, tulostettu"));
  EXPECT_TRUE(Shows("raportti ei ole saatavissa!"));
  EXPECT_TRUE(Shows("► Paina Enter jatkaaksesi"));
  EXPECT_FALSE(Shows("Tulosta kirjoitusraportti"));
  t.machine.Press(kEsc);
  EXPECT_EQ(Run(f), -2);
  EXPECT_EQ(p.win.winLines, 15);
}

TEST_F(TypingResultsTest, CompletedTestShowsTheMenu) {
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(Shows("KIRJOITUSTULOS"));
  EXPECT_TRUE(Shows("Olet suorittanut 5 minuutin"));
  EXPECT_TRUE(Shows("kirjoitustestin!"));
  EXPECT_TRUE(Shows("Palaa takaisin päävalikkoon"));
  EXPECT_TRUE(Shows("│ Kirjoitusnopeus...250 mrk / min  │"));
  // Item 1, back to the main menu, and Esc come to the same: the results return and the program
  // goes on.
  t.machine.Press("1");
  EXPECT_EQ(Run(), -2);
  t.machine.Press(kEsc);
  EXPECT_EQ(Run(), -2);
}

TEST_F(TypingResultsTest, KoePoisEndsTheProgramOnlyAfterAnImmediateStart) {
  // Ending the program takes two things: this setting, and a test that was started at once, by the
  // command line or by testAtOnce. The runs below go through the setting alone, the setting with
  // either start, and a start at once without the setting.
  p.settings.endAfterTest = true;
  t.machine.Press("1");
  EXPECT_EQ(Run(), -2) << "a test chosen from the main menu";
  p.startup.commandLineStart = true;
  t.machine.Press("1");
  EXPECT_EQ(Run(), 0);
  p.startup.commandLineStart = false;
  p.settings.testAtOnce = true;
  t.machine.Press(kEsc);
  EXPECT_EQ(Run(), 0);
  // On the way out the screen is left in light grey on black, the plain DOS colours.
  EXPECT_EQ(t.machine.video().At(0, 1, 1).attr, MakeAttr(7, 0));
  p.settings.endAfterTest = false;
  t.machine.Press("1");
  EXPECT_EQ(Run(), -2);
}

TEST_F(TypingResultsTest, ReportToAFileWithoutAName) {
  // Item 2 opens the file-name window with PRINTOUT.TXT filled in, and Enter takes that name.
  t.machine.Press("2").Press(kEnter);
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(Shows("Olet suorittanut")) << "back at the results menu";
  std::vector<std::string> lines = testing::CrLfLines(Report());
  // An empty line, the line with time and date, and the 33 lines of ExpectedReport.
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[0], "") << "the empty line before the report";
  // The scripted clock gives the time, so it is compared exactly; the date is checked for its
  // shape alone.
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(       \(08:00\) \d\d-\d\d-\d\d\d\d)"))) << lines[1];
  std::vector<std::string> rest(lines.begin() + 2, lines.end());
  // Without a user name the report has a line to be filled in by hand.
  EXPECT_EQ(rest, ExpectedReport("          ______________________,", false));
}

TEST_F(TypingResultsTest, ReportWithANameAndAllCoursesDone) {
  p.user.name = "Matti Äijälä"_cp;
  // This flag selects the wording for a student who has done all the courses.
  p.user.profile.tunniste = true;
  // The pause outlasts the one-second notice that follows printing. Without it the next 2 could
  // end the notice instead of choosing from the menu.
  t.machine.Press("2").Press(kEnter).Pause(2).Press("2").Press(kEnter);
  EXPECT_EQ(Run(), -1);
  std::vector<std::string> lines = testing::CrLfLines(Report());
  // The second printing replaces the first; added to it, the file would have 72 lines.
  ASSERT_EQ(lines.size(), 36u) << "printed again over the same file";
  std::vector<std::string> rest(lines.begin() + 2, lines.end());
  EXPECT_EQ(rest, ExpectedReport("          MATTI ÄIJÄLÄ,", true));
  // The capitals in the report, Ä included, are made from a copy: the user's name keeps its own
  // spelling.
  EXPECT_EQ(p.user.name, "Matti Äijälä"_cp);
}

TEST_F(TypingResultsTest, FileNameWithABlankAsksAgain) {
  t.machine.Press("2");
  // Twelve deletions clear the twelve characters of the offered PRINTOUT.TXT.
  for (int i = 0; i < 12; ++i) t.machine.Press(kDel);
  t.machine.Type("my report.txt").Press(kEnter).WaitFor("PRINTOUT.TXT").Press(kEnter);
  EXPECT_EQ(Run(), -1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "my report.txt"));
  // The name must not be cut at the blank either, so the part before it is looked for too.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "my"));
  EXPECT_EQ(testing::CrLfLines(Report()).size(), 35u);
}

// In a class directory every student's copy writes to the same folder: the
// name offered is the student's own, so one report never replaces another.
TEST_F(TypingResultsTest, AClassDirectoryOffersANameOfTheStudentsOwn) {
  // The long name shows the limit: Maija-Liisa-Äijälä.txt would have 22 characters and is cut to
  // 20 with its ending kept, which leaves no room for the log path. LOKI\Aino-Aho.txt has 17 and
  // keeps it. Blanks, slashes and colons in a name become hyphens.
  const struct {
    const char* what;
    std::string name, logPath, offered;
  } cases[] = {
      {"first and last name", "Matti Virtanen", "", "Matti-Virtanen.txt"},
      {"in the log path when it fits", "Aino Aho", "LOKI\\", "LOKI\\Aino-Aho.txt"},
      {"a long name cut, the log path left out", "Maija-Liisa Äijälä"_cp, "LOKI\\", "Maija-Liisa-Äijä.txt"_cp},
      {"no name for a file in it", "A/B:C", "", "A-B-C.txt"},
  };
  std::filesystem::create_directory(dir.path() / "LOKI");
  // Group access with the set-group-ID bit makes this a class directory for the program. In a
  // plain directory a student with a name is still offered PRINTOUT.TXT, as the earlier test
  // shows.
  std::filesystem::permissions(dir.path(), std::filesystem::perms(02770));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    p.user.name = c.name;
    p.settings.logPath = c.logPath;
    t.machine.Press("2").Press(kEnter);
    EXPECT_EQ(Run(), -1);
    std::string file = c.offered;
    // The program's names have backslashes, while the test reads the file through the host's own
    // path.
    std::replace(file.begin(), file.end(), '\\', '/');
    EXPECT_EQ(testing::CrLfLines(Report(Cp437ToUtf8(file))).size(), 35u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "PRINTOUT.TXT"));
  }
}

// A report name that is a classmate's link: refused, the link named on the
// prompt bar, the name asked for again.
TEST_F(TypingResultsTest, AReportThroughAClassmatesLinkNamesIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give the link to a classmate";
  dir.Write("own/notes.txt", "mine\n");
  const std::filesystem::path link = dir.path() / "linkki.txt";
  std::filesystem::create_symlink(dir.path() / "own" / "notes.txt", link);
  // lchown changes the link itself and not the file it leads to. The folder then goes to a third
  // user, with -1 leaving its group alone, so the link belongs neither to the user running the
  // test nor to the owner of the folder.
  ASSERT_EQ(lchown(link.c_str(), 2402, 2402), 0);
  ASSERT_EQ(chown(dir.path().c_str(), 2403, static_cast<gid_t>(-1)), 0);
  t.machine.Press("2");
  for (int i = 0; i < 12; ++i) t.machine.Press(kDel);
  t.machine.Type("linkki.txt").Press(kEnter).WaitFor("linkki.txt belongs to another user: not followed").Press(kEsc);
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(Shows("Olet suorittanut")) << "the prompt bar named the link, Esc went back to the results";
  // The target still has its old text, so nothing was written through the link.
  EXPECT_EQ(dir.Read("own/notes.txt"), "mine\n");
}

struct ProgramFileCase {
  const char* what;
  const char* typed;  // into the file-name window
  const char* file;   // below the data directory: what the program reads there
  // Whether the file is there before the report is printed. It decides the check: an existing file
  // must keep its content, a missing one must not come into being.
  bool exists;
};

// GoogleTest finds this overload by its name and shows the description when a case fails, instead
// of the bytes of the struct.
void PrintTo(const ProgramFileCase& c, std::ostream* os) { *os << c.what; }

class ReportOverAProgramFileTest : public TypingResultsTest, public ::testing::WithParamInterface<ProgramFileCase> {
 protected:
  ReportOverAProgramFileTest() {
    p.settings.logPath = "LOKI\\";
    p.settings.textPath = "TEKSTIT";
    p.startup.configurationFile = (dir.path() / "asetukset/oma.CFG").string();
    // The names on disk mix capitals and small letters on purpose; the cases type them in another
    // spelling, and they still have to be recognised as the same files.
    for (const char* file : {"users.ORV", "LOKI/KeyIndex.ORV", "course1.dat", "TEKSTIT/Aho.EXM", "asetukset/oma.CFG"})
      dir.Write(file, kContent);
    // The results history is not among the files above, so its first case depends on this line.
    // For the others it writes the same content again.
    if (GetParam().exists) dir.Write(GetParam().file, kContent);
    // The target is relative and is resolved from the link's own folder, so it leads to the
    // register written above.
    std::filesystem::create_symlink("users.ORV", dir.path() / "linkki.txt");
  }
  static constexpr const char* kContent = "the program's own\r\n";
};

// No waiting for the window between the keys: a name that is taken prints
// at once, and the second Enter only ends the one-second notice.
TEST_P(ReportOverAProgramFileTest, IsRefusedAndTheNameAskedForAgain) {
  const ProgramFileCase& c = GetParam();
  t.machine.Press("2");
  for (int i = 0; i < 12; ++i) t.machine.Press(kDel);
  // The first Enter hands in the name, which is refused. The second takes PRINTOUT.TXT, which the
  // window offers again.
  t.machine.Type(c.typed).Press(kEnter).Press(kEnter);
  EXPECT_EQ(Run(), -1);
  if (c.exists)
    EXPECT_EQ(dir.Read(c.file), kContent);
  else
    EXPECT_FALSE(std::filesystem::exists(dir.path() / c.file));
  EXPECT_EQ(testing::CrLfLines(Report()).size(), 35u) << "printed to PRINTOUT.TXT, offered again";
}

// The cases are named by their index, since the descriptions have blanks and commas, which
// GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Files, ReportOverAProgramFileTest,
    ::testing::Values(ProgramFileCase{"the register, in other capitals", "USERS.orv", "users.ORV", true},
                      ProgramFileCase{"the register by a way round", "LOKI\\..\\users.ORV", "users.ORV", true},
                      ProgramFileCase{"a link to the register", "linkki.txt", "users.ORV", true},
                      ProgramFileCase{"the key index of the log path", "loki\\keyindex.orv", "LOKI/KeyIndex.ORV", true},
                      ProgramFileCase{"a lesson", "COURSE1.DAT", "course1.dat", true},
                      ProgramFileCase{"a text of the text path", "tekstit\\AHO.exm", "TEKSTIT/Aho.EXM", true},
                      ProgramFileCase{"the configuration file read", "ASETUKSET\\OMA.cfg", "asetukset/oma.CFG", true},
                      ProgramFileCase{"a high-score list not made yet", "numbfall.ORV", "numbfall.ORV", false},
                      ProgramFileCase{"the results history", "loki\\TULOKSET.CSV", "LOKI/tulokset.csv", true},
                      ProgramFileCase{"the history not made yet", "LOKI\\tulokset.csv", "LOKI/tulokset.csv", false}),
    [](const auto& instance) { return std::to_string(instance.index); });

TEST_F(TypingResultsTest, FileInAMissingFolderBeepsAndAsksAgain) {
  p.settings.beeps = true;
  t.machine.Press("2");
  for (int i = 0; i < 12; ++i) t.machine.Press(kDel);
  t.machine.Type("EIOLE\\R.TXT").Press(kEnter).WaitFor("TULOSTA TIEDOSTOON").Press(kEsc);
  EXPECT_EQ(Run(), -1);
  // Exactly one sound for one failed attempt; Esc adds none.
  EXPECT_EQ(t.machine.sounds(), (std::vector<Sound>{{745, 4}}));
  EXPECT_TRUE(Shows("Olet suorittanut")) << "Esc went back to the results";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "EIOLE"));
}

TEST_F(TypingResultsTest, PrinterPortGoesToTheSpoolerInCodePage437) {
  // Each call of this lp writes a [job] mark and then its input to one file, so the file shows
  // where a job begins. The script names /bin/cat in full because PATH holds nothing but the
  // folder bin.
  WriteSpooler("printf '[job]' >> \"" + (dir.path() / "jobs").string() + "\"; /bin/cat >> \"" +
               (dir.path() / "jobs").string() + "\"");
  PathSwap path(bin.string());
  p.settings.printer = -1;
  p.settings.printerPort = "LPT1";
  // The text is in two pieces because E is a hexadecimal digit: written as one, the escape would
  // take it in as part of the number.
  p.settings.printerSetup = "\x1b" "E";
  t.machine.Press("2");
  EXPECT_EQ(Run(), -1);
  std::string jobs = dir.Read("jobs");
  ASSERT_TRUE(jobs.starts_with("[job]\x1b" "E[job]\r\n")) << "the set-up text is a job of its own: " << jobs.substr(0, 20);
  // Cutting after the first line end drops both job marks, the set-up text and the report's empty
  // first line. What is left is the date line and the 33 report lines.
  std::vector<std::string> lines = testing::CrLfLines(jobs.substr(jobs.find("\r\n") + 2));
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(lines[5], std::string(14, ' ') + std::string(35, '\xDF'));
  std::vector<std::string> rest(lines.begin() + 1, lines.end());
  std::vector<std::string> expected = ExpectedReport("          ______________________,", false);
  // The spooler gets the bytes in code page 437, unlike the file, which holds UTF-8, so the
  // expected lines are converted before the comparison.
  for (std::string& l : expected) l = Utf8ToCp437(l);
  EXPECT_EQ(rest, expected);
}

TEST_F(TypingResultsTest, NoSpoolerShowsThePrinterWindow) {
  // The folder stays empty, so with PATH set to it there is no lp to be found.
  std::filesystem::create_directories(bin);
  PathSwap path(bin.string());
  p.settings.printer = 1;
  p.settings.printerPort = "LPT2";
  // Enter tries the port again. It fails once more, so the window is there for the second wait,
  // and Esc gives up.
  t.machine.Press("2").WaitFor("LPT2 ei vastaa!").Press(kEnter).WaitFor("päällä ja on-line.").Press(kEsc);
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(t.machine.scriptDone()) << "Enter tried again and failed again";
  EXPECT_TRUE(Shows("Olet suorittanut")) << "Esc went back to the results";
}

TEST_F(TypingResultsTest, MissingDeviceShowsThePrinterWindow) {
  p.settings.printer = 1;
  // A port given as a path is opened as a device and not sent to the spooler, so this test needs
  // no PATH of its own.
  p.settings.printerPort = "/EIOLE/LP0";
  t.machine.Press("2");
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(Shows("Tulostin portissa"));
  EXPECT_TRUE(Shows("/EIOLE/LP0 ei vastaa!"));
  EXPECT_TRUE(Shows("Tarkista että kirjoitin on"));
}

TEST_F(TypingResultsTest, SpoolerFailingLaterGoesToTheErrorWindow) {
  // This lp reads the whole report before it fails, so writing succeeds and the status 3 is known
  // at the end. That is why the error leaves as a DosError and the printer window with its retry
  // does not appear.
  WriteSpooler("/bin/cat > /dev/null; exit 3");
  PathSwap path(bin.string());
  p.settings.printer = -1;
  t.machine.Press("2");
  try {
    Run();
    FAIL() << "the failure should reach the error window";
  } catch (const DosError& e) {
    EXPECT_EQ(e.number(), dos::kDeviceFault);
  }
  // No port was set in this test, so LPT1 is the one the program uses by itself.
  EXPECT_EQ(p.errors.currentLocation, "LPT1 #3.koe");
}

}  // namespace
}  // namespace tiklari
