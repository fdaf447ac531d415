// The start-up from the command line to the main menu, run whole on the
// scripted machine in a copy of the shipped data: the title stage, the option
// screens, the fatal start-up messages and the error window between the steps.
#include "shell/screens/run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "shell/core/configuration.h"
#include "shell/screens/startup.h"
#include "support/test_program.h"
#include "ui/core/screen_image.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;
using testing::DataDir;

// Runs the whole program through RunProgram on a scripted machine and judges it by what it leaves
// behind: recorded screens, console lines, the exit status and the log kverror.txt. A test first
// queues keys on a Flow, then calls Run, and looks at the results afterwards; the queueing helpers
// start nothing themselves. When the script has no more keys the machine throws ScriptEnded, which
// Run turns into kStillWaiting, so that value means the program was at a wait. Stages that are
// gone by the end are found in the screens RecordingMachine kept, and their order is checked by
// comparing indices.
const RawKey kEnter = "\r", kEsc = "\x1b";
constexpr int kStillWaiting = -1;  // the flow was left waiting for a key

const char kTitlePrompt[] = "► Paina Enter jatkaaksesi";
const char kErrorTitle[] = "OHJELMAVIRHE";
const char kMenuTitle[] = "PÄÄVALIKKO";
const char kLoginTitle[] = "KIRJAUTUMINEN";

// Page 0 as it was presented once: character and attribute of every cell,
// row by row, as a screen image holds them.
struct Screen {
  // Two bytes a cell, the character at the even offset and the attribute at the odd one, so cells
  // can be compared directly with the bytes of a decoded screen image.
  std::string cells;
  // Rows count from 1 here although the loop's columns count from 0: with 80 columns, row 25
  // starts at byte 2 * 24 * 80 = 3840. The result is UTF-8, so its length in bytes can exceed the
  // number of columns.
  std::string Row(int row) const {
    std::string chars;
    for (int col = 0; col < kCols; ++col) chars.push_back(cells[2 * ((row - 1) * kCols + col)]);
    return Cp437ToUtf8(chars);
  }
  // Looks at one row at a time, so a text that runs on into the next row is not found.
  bool Contains(std::string_view utf8) const {
    for (int row = 1; row <= kRows; ++row)
      if (Row(row).find(utf8) != std::string::npos) return true;
    return false;
  }
};

// Keeps every different screen it presented, so that a test can look at the
// stages the flow has already left (the title stage, a closed error window).
class RecordingMachine : public ScriptedMachine {
 public:
  void Present() override {
    // The base class goes first, so that the copy below is of a screen that has been presented.
    ScriptedMachine::Present();
    std::string cells;
    cells.reserve(2 * kRows * kCols);
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col) {
        Cell cell = video().At(0, row, col);
        cells.push_back(static_cast<char>(cell.ch));
        cells.push_back(static_cast<char>(cell.attr));
      }
    // Only a repeat of the screen just before is dropped. A screen that returns after a different
    // one is stored again, which the restart test needs to see the title stage and the error
    // window twice.
    if (screens_.empty() || screens_.back().cells != cells) screens_.push_back({std::move(cells)});
  }
  const std::vector<Screen>& screens() const { return screens_; }

  // The first presented screen, from `from` on, for which `test` holds; its index or -1.
  int Find(const std::function<bool(const Screen&)>& test, int from = 0) const {
    // The index is used as it is, so the starting point must not be negative. A failed search
    // gives -1 and has to be checked or raised to 0 before it is passed on.
    for (int i = from; i < static_cast<int>(screens_.size()); ++i)
      if (test(screens_[i])) return i;
    return -1;
  }
  int FindShowing(std::string_view utf8, int from = 0) const {
    return Find([&](const Screen& s) { return s.Contains(utf8); }, from);
  }

 private:
  std::vector<Screen> screens_;
};

// One run of the program.
struct Flow {
  // Must stay ahead of the program, which is constructed from it: members are built in the order
  // of declaration and destroyed in reverse.
  RecordingMachine m;
  Program p{m};

  // Gives the exit status, or kStillWaiting, which differs from the statuses 0 and 1 that these
  // tests expect. Other exceptions are not caught and fail the test.
  int Run(const std::vector<std::string>& args = {}) {
    try {
      return RunProgram(p, args);
    } catch (const ScriptEnded&) {
      // The machine and the program keep the state they had at the wait, so a test can still read
      // the last screen.
      return kStillWaiting;
    }
  }
  std::vector<std::string> Console() const {
    std::vector<std::string> lines;
    // Console lines arrive in code page 437; they are converted so that tests can compare them
    // with UTF-8 literals.
    for (const auto& line : m.consoleLines()) lines.push_back(Cp437ToUtf8(line));
    return lines;
  }
  // Measured up to the moment the run stopped, so it stands for the length of the title stage only
  // if the run halts at the first wait after it, or gets through the later screens without delay.
  double TitleSeconds() { return m.TimeOfDay() - p.startup.titleStart; }

  // The keys are held back until their screen shows: the start-up discards
  // pending keys before and after the title wait.
  Flow& PastTitle() {
    m.WaitFor(kTitlePrompt).Press(kEnter);
    return *this;
  }
  Flow& PastLogin();
  // The tests use three answers here: C in either case goes on with the next step, a blank
  // restarts at the title stage, and Esc ends the program with status 0.
  Flow& AnswerError(const RawKey& key) {
    m.WaitFor(kErrorTitle).Press(key);
    return *this;
  }
};

// Whether this build asks for a name after the title stage; a run without
// a name (Esc in the name field, Enter on the notice) then reaches the menu.
bool LoginFollowsTitle() {
  // Found out by a trial run on the first call and kept for the rest of the process. The trial has
  // its own data directory, so its files do not mix with those of the calling test.
  static const bool shown = [] {
    DataDir data;
    Flow probe;
    // Must not call PastLogin, which asks this very function and would enter the initialisation of
    // the static a second time. With no key after the title stage, the run halts at the login or
    // at the menu.
    probe.PastTitle().Run();
    return probe.m.ScreenContains(kLoginTitle);
  }();
  return shown;
}

// Defined outside the struct because it needs LoginFollowsTitle, which in turn needs the complete
// Flow.
Flow& Flow::PastLogin() {
  if (LoginFollowsTitle()) m.WaitFor(kLoginTitle).Press(kEsc).WaitFor("Et kirjoittanut").Press(kEnter);
  return *this;
}

class StartupTest : public ::testing::Test {
 protected:
  // Replaces one line of the shipped configuration.
  void EditConfiguration(const std::string& line, const std::string& replacement) {
    std::string cfg = data.Read("kirvo.CFG");
    // The line end is part of the search, so VERSIO=200 would not match the start of a longer
    // value such as VERSIO=2001. The replacement covers the line without its CR LF, which stays in
    // place.
    size_t at = cfg.find(line + "\r\n");
    // A failed ASSERT leaves only this helper; the test itself runs on with the configuration
    // unchanged.
    ASSERT_NE(at, std::string::npos) << line;
    cfg.replace(at, line.size(), replacement);
    data.Write("kirvo.CFG", cfg);
  }
  void Remove(const std::string& name) { ASSERT_TRUE(fs::remove(data.path() / name)) << name; }
  // One error report is nine lines with the location at index 3 and the code at index 5. A second
  // report is appended, so its location stands at index 9 + 3 = 12.
  std::vector<std::string> Log() const { return testing::CrLfLines(data.Read("kverror.txt")); }

  DataDir data;
};

TEST_F(StartupTest, TitleImageThenPressEnterThenMainMenu) {
  Flow f;
  f.PastTitle().PastLogin();
  EXPECT_EQ(f.Run(), kStillWaiting);
  EXPECT_TRUE(f.m.ScreenContains(kMenuTitle));
  EXPECT_LT(f.TitleSeconds(), 1.0) << "Enter ended the title stage";

  // The decoded image has the cell layout of Screen, which makes the substring comparison below
  // possible.
  std::optional<std::string> image = ScreenImageCells(data.Read("kirvo.bsv"));
  ASSERT_TRUE(image && image->size() == kScreenImageBytes);
  const size_t rowBytes = 2 * kCols;
  auto titleScreen = [&](const char* row25) {
    // The text pointer is captured by value because the inner lambda outlives the parameter of the
    // outer one.
    return [&, row25](const Screen& s) { return s.Row(25).find(row25) != std::string::npos; };
  };
  int waiting = f.m.Find(titleScreen("Please wait..."));
  // The search runs before the assertions, so a missing first screen (-1) is raised to 0 to keep
  // the index valid.
  int prompt = f.m.Find(titleScreen(kTitlePrompt), std::max(waiting, 0));
  ASSERT_GE(waiting, 0);
  ASSERT_GT(prompt, waiting);
  for (int at : {waiting, prompt}) {
    const Screen& s = f.m.screens()[at];
    SCOPED_TRACE(s.Row(25));
    // Skips the 160 bytes of row 1 and compares 23 rows, up to byte 3839. Rows 1 and 25 are left
    // out because the program writes its own there; they are checked separately.
    EXPECT_EQ(s.cells.substr(rowBytes, 23 * rowBytes), image->substr(rowBytes, 23 * rowBytes))
        << "rows 2-24 are the title image";
    EXPECT_EQ(s.Row(1), std::string(kCols, ' '));
    // Starting at 1 in steps of 2 visits the attribute bytes alone: i = 1 is column 1 and i = 159
    // is column 80. The cast keeps a signed char from spoiling the comparison.
    for (size_t i = 1; i < rowBytes; i += 2)
      EXPECT_EQ(static_cast<uint8_t>(s.cells[i]), 0x1F) << "row 1 white on blue, column " << i / 2 + 1;
    // Row 25: the marker (a blank and the first character) in yellow on magenta, then white on blue.
    for (size_t i = 1; i < rowBytes; i += 2)
      EXPECT_EQ(static_cast<uint8_t>(s.cells[24 * rowBytes + i]), i < 4 ? 0x5E : 0x1F) << "row 25, column " << i / 2 + 1;
  }
  EXPECT_GT(f.m.FindShowing(kMenuTitle, prompt), prompt);
  EXPECT_FALSE(f.p.startup.keyLayout[1].empty()) << "course1.Key loaded";
  EXPECT_FALSE(f.p.startup.numberLayout[1].empty()) << "NUMBER.KEY loaded";
  EXPECT_GT(f.p.lessons.exerciseCount, 0) << "the course list was loaded";
}

TEST_F(StartupTest, TitleStageEndsAtAKeyOrAfterSixSeconds) {
  // Without a key the stage runs its full six seconds; a key after three seconds cuts it short.
  // Each range allows a tenth of a second above the nominal end.
  const struct {
    double keyAfter;  // seconds; < 0 for no key
    double from, to;  // when the title stage ended
  } cases[] = {{-1, 6.0, 6.1}, {3, 3.0, 3.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyAfter);
    Flow f;
    // The key is a letter, which shows that the stage ends at keys other than Enter too.
    if (c.keyAfter >= 0) f.m.Pause(c.keyAfter).Press("x");
    // Nothing follows: the flow stops at the first wait after the title stage.
    EXPECT_EQ(f.Run(), kStillWaiting);
    EXPECT_GT(f.TitleSeconds(), c.from);
    EXPECT_LT(f.TitleSeconds(), c.to);
    // Either screen will do, since it depends on the build whether a name is asked for first.
    EXPECT_TRUE(f.m.ScreenContains(kMenuTitle) || f.m.ScreenContains(kLoginTitle));
  }
}

TEST_F(StartupTest, OptionHelpWaitsForAKeyAndEnds) {
  for (const char* option : {"/?", "/h", "?"}) {
    SCOPED_TRACE(option);
    // Two runs separate the two claims: without a key the help stays up, and with one it ends with
    // status 0.
    Flow waiting;
    EXPECT_EQ(waiting.Run({option}), kStillWaiting);
    Flow f;
    f.m.Press("x");
    EXPECT_EQ(f.Run({option}), 0);
    std::vector<std::string> lines = f.Console();
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_NE(lines[0].find("Tiklari 3"), std::string::npos);
    EXPECT_NE(lines[0].find("* Parametrit *"), std::string::npos);
    EXPECT_EQ(lines[3], "[/NAME:XX_XX] [/CFG:FILE.CFG] [/EXM:FILE.EXM] [/TIME:TT] [/NoNet]");
    EXPECT_EQ(lines[15], "[PAINA ENTER]");
    EXPECT_EQ(f.m.FindShowing(kTitlePrompt), -1) << "no title stage";
  }
}

TEST_F(StartupTest, VersionScreenOnlyForTheWholeLine) {
  Flow f;
  f.m.Press("x");
  EXPECT_EQ(f.Run({"/v"}), 0);
  std::vector<std::string> lines = f.Console();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[3], "                Program name: kirvo 3");
  EXPECT_EQ(lines[4], "                Path        : " + data.path().string());
  EXPECT_EQ(lines[5], "                Version id  : 3.2");
  EXPECT_EQ(lines[6], "                Revision id : fin1");
  EXPECT_EQ(lines[7], "                Compiled at : 16.06.1997");
  EXPECT_EQ(lines[13], "[Press any key for DOS]");

  Flow more;
  // With a second argument /v no longer gives the version screen, and the run goes on to wait in
  // the title stage.
  EXPECT_EQ(more.Run({"/v", "x"}), kStillWaiting);
  for (const auto& line : more.Console()) EXPECT_EQ(line.find("Program name"), std::string::npos) << line;
  EXPECT_GE(more.m.FindShowing(kTitlePrompt), 0) << "the title stage followed";
}

TEST_F(StartupTest, WindowsNoticeStaysAboveTheVersionScreen) {
  // The environment belongs to the whole process, so both variables are removed right after the
  // run, ahead of the ASSERT that could leave the test early.
  setenv("windir", "C:\\WINDOWS", 1);
  setenv("OS", "Windows_NT", 1);
  Flow f;
  f.m.Press("x");
  EXPECT_EQ(f.Run({"/v"}), 0);
  unsetenv("windir");
  unsetenv("OS");
  std::vector<std::string> lines = f.Console();
  // The two notices come on top of the 14 lines of the version screen, which moves the program
  // name from index 3 to index 5.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "■ Windows detected. ");
  EXPECT_EQ(lines[1], "■ Windows NT detected. ");
  EXPECT_EQ(lines[5], "                Program name: kirvo 3");
  // The notice is on the screen as well as in the console lines: 20 characters and 60 blanks fill
  // the 80 columns.
  EXPECT_EQ(f.m.Row(1), "■ Windows detected. " + std::string(60, ' '));
}

// The main menu and everything started from it are one step in the log,
// whether reached from the login or again after a continue. Without a
// single text the typing test fails at once.
TEST_F(StartupTest, ActivitiesAreLoggedAtTheMainMenuStepHoweverReached) {
  for (bool atOnce : {false, true}) {
    SCOPED_TRACE(atOnce ? "the typing test at once" : "the typing test from the menu");
    // Each pass has a fresh directory, so the log starts empty and the count of 18 lines holds for
    // both.
    DataDir here;
    for (const fs::directory_entry& entry : fs::directory_iterator(here.path()))
      if (entry.path().extension() == ".EXM") fs::remove(entry.path());
    std::string cfg = here.Read("kirvo.CFG");
    if (atOnce) cfg += "KOE_HETI=T\r\n";
    here.Write("kirvo.CFG", cfg);
    Flow f;
    f.PastTitle().PastLogin();
    // With KOE_HETI=T the duration menu comes by itself, so the choice from the main menu is left
    // out the first time.
    if (!atOnce) f.m.WaitFor(kMenuTitle).Press("3");
    f.m.WaitFor("AIKA").Press("1").WaitFor(kErrorTitle).Press("c");
    // The second failure is reached from the main menu in both passes, after the first one was
    // answered with continue.
    f.m.WaitFor(kMenuTitle).Press("3").WaitFor("AIKA").Press("1").WaitFor(kErrorTitle).Press("c");
    EXPECT_EQ(f.Run(), kStillWaiting);
    EXPECT_TRUE(f.m.ScreenContains(kMenuTitle));
    std::vector<std::string> log = testing::CrLfLines(here.Read("kverror.txt"));
    ASSERT_EQ(log.size(), 18u);
    EXPECT_TRUE(log[3].ends_with("*.EXM not found at  26")) << log[3];
    // The location line of the second report must equal that of the first, including the step
    // number.
    EXPECT_EQ(log[9 + 3], log[3]);
  }
}

TEST_F(StartupTest, MissingConfigurationFileEndsAfterAKey) {
  Remove("kirvo.CFG");
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{},
       {"TIEDOSTO PUUTTUU:", "■ kirvo:   Tiedosto 'kirvo.CFG' ei löydy oletushakemistosta.",
        "  -->  Suorita asennusohjelma, joka luo tarvittavan tiedoston, tai",
        "       aseta oikea hakemisto ympäristömuuttujaan KRV (esim. SET KRV=C:\\KRV)",
        "  -->  Omat tiedostosi saat komennolla: tiklari --asenna", "[Press ENTER]"}},
      {{"/cfg:other.cfg"},
       {"TIEDOSTO PUUTTUU:", "■ kirvo:   Tiedosto 'OTHER.CFG' ei löydy oletushakemistosta.",
        "       NOTE! The file must always end with .CFG", "[Press ENTER]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "kirvo.CFG" : c.args[0]);
    Flow waiting;
    EXPECT_EQ(waiting.Run(c.args), kStillWaiting);
    Flow f;
    f.m.Press(kEnter);
    // This ending uses status 1 and plain console lines, unlike Esc in the error window, which
    // ends with 0.
    EXPECT_EQ(f.Run(c.args), 1);
    EXPECT_EQ(f.Console(), c.lines);
  }
}

// After the package was removed, a working directory holds links that lead
// nowhere: said once, and the files are read from the shipped data this
// program has; with none, the program ends after that one line instead of
// an error window for each file.
TEST_F(StartupTest, LinksToARemovedInstallationAreSaidOnce) {
  testing::TempDir other;
  const fs::path removed = other.path() / "removed";
  const fs::path shipped = other.path() / "shipped";
  fs::create_directories(shipped);
  for (const char* name : {"NUMBER.KEY", "course1.Key"}) {
    fs::copy_file(data.path() / name, shipped / name);
    Remove(name);
    fs::create_symlink(removed / name, data.path() / name);
  }
  {
    Flow f;
    f.p.startup.shippedData = shipped;
    f.PastTitle().PastLogin();
    EXPECT_EQ(f.Run(), kStillWaiting);
    EXPECT_TRUE(f.m.ScreenContains(kMenuTitle));
    EXPECT_EQ(f.p.startup.notices,
              std::vector<std::string>{Utf8ToCp437("Tiklari ei ole enää asennettu hakemistoon " + removed.string() +
                                                   ": sen tiedostot luettiin hakemistosta " + shipped.string() +
                                                   " (tiklari --asenna korjaa linkit).")});
    EXPECT_FALSE(fs::exists(data.path() / "kverror.txt"));
  }
  Flow f;
  EXPECT_EQ(f.Run(), 1);
  EXPECT_EQ(f.Console(), std::vector<std::string>{"Tiklari ei ole enää asennettu hakemistoon " + removed.string() + "."});
  EXPECT_FALSE(fs::exists(data.path() / "kverror.txt"));
}

TEST_F(StartupTest, WrongConfigurationVersionShowsError210) {
  EditConfiguration("VERSIO=200", "VERSIO=100");
  Flow f;
  f.AnswerError(kEsc);
  EXPECT_EQ(f.Run(), 0);
  // The window has closed by the time the run ends, so its text is looked up among the recorded
  // screens.
  int window = f.m.FindShowing(kErrorTitle);
  ASSERT_GE(window, 0);
  EXPECT_TRUE(f.m.screens()[window].Contains("Code:    210 (defined)"));
  EXPECT_TRUE(f.m.screens()[window].Contains("         Wrong file version"));
  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[3], "Location: kirvo.CFG at  10");
  EXPECT_EQ(log[5], "Code:    210 (defined)");
}

TEST_F(StartupTest, DataPathThatDoesNotExist) {
  EditConfiguration("DATAPOLKU=NONE", "DATAPOLKU=/nonexistent");
  Flow f;
  f.AnswerError(kEsc);
  EXPECT_EQ(f.Run(), 0);
  int window = f.m.FindShowing(kErrorTitle);
  ASSERT_GE(window, 0);
  EXPECT_TRUE(f.m.screens()[window].Contains("Code:    76 (system error)"));
  EXPECT_TRUE(f.m.screens()[window].Contains("         Path not found"));
  std::vector<std::string> log = Log();
  // The log shows the path in capitals although the configuration has it in small letters.
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[3], "Location: /NONEXISTENT invalid! at  11");
}

// A configuration named on the command line that is a device, a FIFO (which
// would wait for a writer) or far too large: the error window, and the log
// names the file.
TEST_F(StartupTest, AConfigurationThatIsNoFileOrTooLargeIsRefusedNamingIt) {
  // The padding alone is as long as the limit, so the file exceeds it by the length of the shipped
  // configuration.
  data.Write("BIG.CFG", data.Read("kirvo.CFG") + std::string(kConfigurationSizeLimit, '\''));
  ASSERT_EQ(mkfifo((data.path() / "FIFO.CFG").c_str(), 0644), 0);
  // The log names relative files by their full path, so the expected locations are built from the
  // current directory.
  const std::string here = fs::current_path().string() + "/";
  const struct {
    const char* file;
    std::string code, text, location;
  } cases[] = {
      {"/dev/zero", "Code:    75 (system error)", "         Illegal path or file",
       "Location: File /dev/zero is not a regular file at  7"},
      {"fifo.cfg", "Code:    75 (system error)", "         Illegal path or file",
       "Location: File " + here + "FIFO.CFG is not a regular file at  7"},
      {"big.cfg", "Code:    203 (defined)", "         File invalid",
       "Location: File " + here + "BIG.CFG is larger than 1048576 bytes at  7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Removes the report of the case before, so that nine lines again mean a single report.
    // Removing a file that is not there gives false and no error.
    fs::remove(data.path() / "kverror.txt");
    Flow f;
    f.AnswerError(kEsc);
    EXPECT_EQ(f.Run({std::string("/cfg:") + c.file}), 0);
    int window = f.m.FindShowing(kErrorTitle);
    ASSERT_GE(window, 0);
    EXPECT_TRUE(f.m.screens()[window].Contains(c.code));
    EXPECT_TRUE(f.m.screens()[window].Contains(c.text));
    std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log[3], c.location);
  }
}

// A help that fails in the middle of the login (its file damaged) goes to
// the error window at once; C there leaves the help, and the login goes on with the name field.
TEST_F(StartupTest, ContinueAfterAFailingHelpKeepsTheLogin) {
  if (!LoginFollowsTitle()) GTEST_SKIP() << "this build asks for no name";
  data.Write("kirvo.hlp", "not one whole record");
  Flow f;
  f.PastTitle();
  f.m.WaitFor(kLoginTitle).PressExtended(scan::kF1);
  f.AnswerError("c");
  f.m.WaitFor(kLoginTitle).Type("Matti").Press(kEnter);
  EXPECT_EQ(f.Run(), kStillWaiting);
  EXPECT_TRUE(f.m.ScreenContains("Matti, oletko uusi käyttäjä?"));
  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[3].substr(0, 30), "Location: kirvo.HLP onlinehelp");
}

class MissingKeyFileTest : public StartupTest {
 protected:
  // The base class has already made the data copy here, and the file is gone before a test creates
  // its Flow.
  MissingKeyFileTest() { Remove("course1.Key"); }
};

TEST_F(MissingKeyFileTest, ErrorWindowAndReport) {
  Flow f;
  // Nothing is queued for the title prompt, so after the continue the run stops there and not at
  // the menu.
  f.AnswerError("c");
  EXPECT_EQ(f.Run(), kStillWaiting);
  int window = f.m.FindShowing(kErrorTitle);
  ASSERT_GE(window, 0);
  const Screen& s = f.m.screens()[window];
  EXPECT_TRUE(s.Contains("Code:    202 (defined)"));
  EXPECT_TRUE(s.Contains("         File not found"));
  EXPECT_TRUE(s.Contains("Version: 3.2 rev. fin1, 16.06.1997"));
  EXPECT_GT(window, f.m.FindShowing("Please wait...")) << "the window came in the title stage";

  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 9u);
  // Only the fixed beginning is compared here and in the memory line; what follows in those lines
  // is left open.
  EXPECT_EQ(log[0].substr(0, 26), "kirvo 3.2 ERROR FILE...   ");
  EXPECT_EQ(log[1], "Send this file/the contents to the creator of this program");
  EXPECT_EQ(log[2], std::string(60, '-'));
  EXPECT_EQ(log[3], "Location: COURSE1.KEY not found at  19");
  EXPECT_EQ(log[4], "Version: 3.2 rev. fin1, 16.06.1997");
  EXPECT_EQ(log[5], "Code:    202 (defined)");
  EXPECT_EQ(log[6], "         File not found");
  EXPECT_EQ(log[7].substr(0, 12), "MEMORY:  RAM");
  EXPECT_EQ(log[8], std::string(60, '-'));
}

TEST_F(MissingKeyFileTest, ContinueGoesOnWithTheNextStep) {
  Flow f;
  f.AnswerError("C").PastTitle().PastLogin();
  EXPECT_EQ(f.Run(), kStillWaiting);
  EXPECT_TRUE(f.m.ScreenContains(kMenuTitle));
  EXPECT_TRUE(f.p.startup.keyLayout[1].empty()) << "the failed step read nothing";
  EXPECT_FALSE(f.p.startup.numberLayout[1].empty()) << "NUMBER.KEY was still read";
  EXPECT_EQ(Log().size(), 9u);
}

TEST_F(MissingKeyFileTest, SpaceRestartsAtTheTitleStageAndSkipsTheLogin) {
  Flow f;
  // The key file is still missing after the restart: the same window again.
  f.AnswerError(" ").AnswerError("c").PastTitle();
  EXPECT_EQ(f.Run(), kStillWaiting);
  EXPECT_TRUE(f.m.ScreenContains(kMenuTitle));
  EXPECT_EQ(f.m.FindShowing(kLoginTitle), -1) << "no login after a restart";
  int first = f.m.FindShowing(kErrorTitle);
  // Title text can remain visible around an open error window, so screens with the window are
  // ruled out; the match is a title stage that was drawn anew.
  int title = f.m.Find([](const Screen& s) { return !s.Contains(kErrorTitle) && s.Contains("Please wait..."); },
                       first);
  ASSERT_GE(first, 0);
  EXPECT_GT(title, first) << "the title stage came again";
  EXPECT_GT(f.m.FindShowing(kErrorTitle, title), title);
  std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 18u) << "one report for each window";
  EXPECT_EQ(log[12], "Location: COURSE1.KEY not found at  19");
}

TEST_F(MissingKeyFileTest, EscEnds) {
  Flow f;
  f.AnswerError(kEsc);
  EXPECT_EQ(f.Run(), 0);
  EXPECT_EQ(f.Console(), std::vector<std::string>{"Exiting.."});
  EXPECT_EQ(Log().size(), 9u);
}

TEST_F(MissingKeyFileTest, WithoutTheErrorHandlerOneLineAndStatus1) {
  Flow f;
  // With eroff the failure gives one console line and status 1, with no window, no beep and no log
  // file.
  EXPECT_EQ(f.Run({"eroff"}), 1);
  EXPECT_EQ(f.Console(), std::vector<std::string>{"Error 202 at COURSE1.KEY not found"});
  EXPECT_EQ(f.m.FindShowing(kErrorTitle), -1);
  EXPECT_TRUE(f.m.sounds().empty()) << "the window's beep";
  EXPECT_FALSE(fs::exists(data.path() / "kverror.txt"));
}

}  // namespace
}  // namespace tiklari
