// The login: the entry window, new and returning students, runs without a
// name, the name from the command line and the configuration, the student
// diskette and a full register.
#include "users/screens/login.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "support/test_program.h"
#include "ui/screens/windows.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;
using testing::ExpectScreen;
using testing::TempDir;
using testing::TestProgram;

// Takes the login, NimenSyotto, through its windows with scripted keys and checks the student it
// leaves in the Program and the files users.ORV and KeyIndex.ORV. The name comes from the command
// line, the configured default user or the entry field. A registered name logs in at once; an
// unknown one leads to a question, where 1 adds the student and 2 or Esc goes back to the field.
// Esc or a blank name in the field gives a run without a name, which stores nothing. The place of
// a record in the register is the student's number and also picks the key index block.
constexpr char kEnter[] = "\r";
constexpr char kEsc[] = "\x1b";
const char* const kNoUserTitle = "Et kirjoittanut ohjelmalle nimeäsi,";
const char* const kQuestion = ", oletko uusi käyttäjä?";

std::string Record(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string NewRecord(const std::string& name) {
  return Record({name, "EI TIETOA", "EI TIETOA", "EI TIETOA", "EI TIETOA", "1-", "EI TIETOA", "EI TIETOA"});
}

// Key index file of `blocks` zero blocks; Set puts one 2-byte record.
struct KeyIndexBytes {
  explicit KeyIndexBytes(int blocks) : bytes(static_cast<size_t>(blocks) * kKeyIndexBlock * 2, '\0') {}
  // Block and record count from 1. Returns the object itself, so that several records can be set
  // in one expression.
  KeyIndexBytes& Set(int block, int record, int16_t value) {
    size_t at = (static_cast<size_t>(block - 1) * kKeyIndexBlock + static_cast<size_t>(record - 1)) * 2;
    // Low byte first, and negative values in two's complement: -301 is stored as d3 fe.
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xff);
    return *this;
  }
  std::string bytes;
};

// The field of the entry window: row 13, columns 28-47, trailing blanks dropped.
std::string FieldText(const ScriptedMachine& m) {
  std::string field;
  for (int col = 28; col < 48; ++col) field += static_cast<char>(m.video().At(0, 13, col).ch);
  // In an empty field find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is an
  // empty string.
  return field.substr(0, field.find_last_not_of(' ') + 1);
}

class LoginTest : public ::testing::Test {
 protected:
  // The drive variable belongs to the process, not to the test, so it is removed before and after
  // each test; a value left over would give drive A: a directory.
  LoginTest() {
    ::unsetenv("TIKLARI_DRIVE_A");
    DrawBaseScreen(p, p.win.shadowColour);
    // Records the topic instead of opening a help window. The added note makes the comparison of
    // topics fail as well if help was shown while the window did not offer it.
    p.keys.helpViewer = [this] { helpShown.push_back(p.keys.helpTopic + (p.win.helpOffered ? "" : " (no help offered!)")); };
  }
  ~LoginTest() override { ::unsetenv("TIKLARI_DRIVE_A"); }

  void Login() { NimenSyotto(p); }
  // Runs the login until the key script has run out in a window.
  void LoginUntilScriptEnds() { EXPECT_THROW(NimenSyotto(p), ScriptEnded); }
  // Checks the two telling values by number too, so a change inside NoUserProfile() cannot pass
  // unnoticed.
  void ExpectNoUser() {
    EXPECT_EQ(p.user.name, "");
    EXPECT_EQ(p.user.profile, NoUserProfile());
    EXPECT_EQ(p.user.profile.kurssilla, 1);
    EXPECT_EQ(p.user.profile.piste2, 999);
  }

  TempDir dir{true};
  TestProgram t;
  Program& p = t.program;
  ScriptedMachine& m = t.machine;
  std::vector<std::string> helpShown;
};

TEST_F(LoginTest, EntryWindowIsCentredWithTheFieldOnItsFourthLine) {
  LoginUntilScriptEnds();
  // n = 6, width 33 (the Enter line): columns 24-60, rows 9-16, tab on row 8.
  EXPECT_EQ(p.win.winCol, 24);
  EXPECT_EQ(p.win.winRow, 9);
  EXPECT_EQ(p.video.cursor().row, 13);
  EXPECT_EQ(p.video.cursor().col, 28);
  ExpectScreen(m, "login_entry", true);
}

TEST_F(LoginTest, NewStudentIsAddedWithAFreshRecordAndKeyIndexBlock) {
  // F1 is pressed once in each of the two windows, which gives the two help topics checked below.
  // The double blank in the name must survive into the register.
  m.PressExtended(scan::kF1).Type("matti  virtanen").Press(kEnter);
  m.WaitFor("Matti  Virtanen, oletko uusi käyttäjä?").PressExtended(scan::kF1).Press("1");
  Login();

  EXPECT_EQ(dir.Read("users.ORV"), NewRecord("Matti  Virtanen"));
  EXPECT_EQ(dir.Read("KeyIndex.ORV"), KeyIndexBytes(1).bytes);
  EXPECT_EQ(p.user.name, "Matti  Virtanen");
  EXPECT_EQ(p.user.number, 1);
  EXPECT_EQ(p.user.profile, (UserProfile{.tunniste = false, .kirjaimet = "", .kurssilla = 0, .rivilla = 0, .piste2 = 0, .piste3 = ""}));
  // The format mark is set in memory only; the block in the file is still all zeros, as checked
  // above.
  EXPECT_EQ(p.user.keyIndex[kFormatKeyCode].p, kFormatMark);
  EXPECT_EQ(p.user.keyIndex['a'], KeyFigures{});

  EXPECT_EQ(helpShown, (std::vector<std::string>{"IDENTIFICATION", "NEWUSER"}));
  EXPECT_FALSE(p.keys.helpTrapOn);
  EXPECT_FALSE(p.win.helpOffered);
  EXPECT_EQ(m.video().page(0), m.video().page(3)) << "the windows are closed";

  // The next run finds the student without asking; the untouched block gets
  // the format check.
  TestProgram second;
  second.machine.Type("MATTI  VIRTANEN").Press(kEnter);
  NimenSyotto(second.program);
  EXPECT_EQ(second.program.user.name, "Matti  Virtanen");
  EXPECT_EQ(second.program.user.number, 1);
  // The profile read back differs from the fresh one: "EI TIETOA" gives 0 for kurssilla and
  // rivilla and 999 for piste2, and stays as text in piste3.
  EXPECT_EQ(second.program.user.profile,
            (UserProfile{.tunniste = false, .kirjaimet = "", .kurssilla = 0, .rivilla = 0, .piste2 = 999,
                         .piste3 = "EI TIETOA"}));
  // The zero block has no format mark, so its figures are replaced by the reset mark instead of
  // being taken as real ones.
  EXPECT_EQ(second.program.user.keyIndex['a'].p, kResetMark);
  EXPECT_FALSE(second.machine.ScreenContains(kQuestion));
  EXPECT_EQ(dir.Read("users.ORV"), NewRecord("Matti  Virtanen"));
}

struct StoredNameCase {
  std::string stored;  // code page 437
  const char* typed;   // UTF-8
  std::string shown;
};

class ReturningStudentTest : public LoginTest, public ::testing::WithParamInterface<StoredNameCase> {};

TEST_P(ReturningStudentTest, IsFoundInAnyCaseAndKeepsBothNames) {
  const StoredNameCase& c = GetParam();
  // "Aho" comes first so that the student is number 2, which shows that the second record and the
  // second key index block are read.
  std::string users = NewRecord("Aho") + Record({c.stored, " 0", "asdf", " 3", " 7", "1-", " 1.5", "AHO1"});
  dir.Write("users.ORV", users);
  // Block 2: "a" (j = 65) with figures, and the format mark at record 189.
  dir.Write("KeyIndex.ORV", KeyIndexBytes(2).Set(2, 193, 40).Set(2, 194, 3).Set(2, 195, 30).Set(2, 189, -301).bytes);
  m.Type(c.typed).Press(kEnter);
  Login();

  // A name stored as "MÄKI" is shown as "Mäki", but the register keeps its own spelling.
  EXPECT_EQ(p.user.name, c.shown);
  EXPECT_EQ(p.user.number, 2);
  EXPECT_EQ(p.user.profile, (UserProfile{.tunniste = false, .kirjaimet = "asdf", .kurssilla = 3, .rivilla = 7,
                                         .piste2 = 1.5f, .piste3 = "AHO1"}));
  // Each key has three records, so those of "a" start at (65 - 1) * 3 + 1 = 193.
  EXPECT_EQ(p.user.keyIndex['a'], (KeyFigures{40, 3, 30}));
  EXPECT_EQ(dir.Read("users.ORV"), users);
  EXPECT_FALSE(m.ScreenContains(kQuestion));
  EXPECT_EQ(m.video().page(0), m.video().page(3));
}

// The "ä" makes the comparison ignore case for code page 437 letters too, not only for ASCII; the
// last case adds blanks around the typed name.
INSTANTIATE_TEST_SUITE_P(Names, ReturningStudentTest,
                         ::testing::Values(StoredNameCase{"Mäki"_cp, "MÄKI", "Mäki"_cp},
                                           StoredNameCase{"MÄKI"_cp, "mäki", "Mäki"_cp},
                                           StoredNameCase{"Mäki"_cp, "  mäki  ", "Mäki"_cp}));

// The "x" and Backspace leave the name whole only if the paste is no longer selected; otherwise
// "x" would have replaced it.
TEST_F(LoginTest, APastedNameGoesInAsOneEdit) {
  // The line end a copied line brings along types no Enter.
  m.Paste("päivi mäkelä\n").Type("x").Press("\b").Press(kEnter);
  m.WaitFor("Päivi Mäkelä, oletko uusi käyttäjä?").Press("1");
  Login();
  EXPECT_EQ(p.user.name, "Päivi Mäkelä"_cp);
  EXPECT_EQ(dir.Read("users.ORV"), NewRecord("Päivi Mäkelä"_cp));
}

TEST_F(LoginTest, EscAndABlankNameGiveARunWithoutAName) {
  const std::vector<std::function<void(ScriptedMachine&)>> entries = {
      [](ScriptedMachine& s) { s.Type("Matti").Press(kEsc); },
      [](ScriptedMachine& s) { s.Type("    ").Press(kEnter); },
  };
  for (const auto& enter : entries) {
    // Each entry needs its own program, since a finished login leaves its user and screen behind.
    TestProgram run;
    DrawBaseScreen(run.program, run.program.win.shadowColour);
    enter(run.machine);
    run.machine.WaitFor(kNoUserTitle)
        .WaitFor("opiskelutietosi eivät tule tallettumaan.")
        .WaitFor("Kirjoittaaksesi nimesi käynnistä ohjelma uudelleen.")
        .Press(kEnter);
    NimenSyotto(run.program);
    EXPECT_TRUE(run.machine.scriptDone());
    EXPECT_EQ(run.program.user.name, "");
    // Here kurssilla is 1, while a newly added student starts with 0.
    EXPECT_EQ(run.program.user.profile, (UserProfile{.tunniste = false, .kirjaimet = "", .kurssilla = 1, .rivilla = 0,
                                                      .piste2 = 999, .piste3 = ""}));
    EXPECT_FALSE(fs::exists("users.ORV"));
    EXPECT_FALSE(run.machine.ScreenContains("KIRJAUTUMINEN")) << "the entry window is closed";
  }
}

TEST_F(LoginTest, CommandLineNameOfARegisteredStudentSkipsTheEntryWindow) {
  dir.Write("users.ORV", NewRecord("Matti Virtanen"));
  dir.Write("KeyIndex.ORV", KeyIndexBytes(1).bytes);
  // No key is queued, so a window that asked for anything would end the test with ScriptEnded.
  p.startup.nameOption = "MATTI VIRTANEN";
  Login();
  EXPECT_EQ(p.user.name, "Matti Virtanen");
  EXPECT_EQ(p.user.number, 1);
  EXPECT_TRUE(m.scriptDone());
  EXPECT_EQ(m.video().page(0), m.video().page(3));
}

TEST_F(LoginTest, UnregisteredCommandLineNameAnsweredTwoOpensTheEntryWindowWithIt) {
  p.startup.nameOption = "MATTI VIRTANEN";
  m.WaitFor("Matti Virtanen, oletko uusi käyttäjä?").Press("2").WaitFor("KIRJAUTUMINEN");
  LoginUntilScriptEnds();
  // The field offers the name in its corrected case, not in the capitals of the command line.
  EXPECT_EQ(FieldText(m), "Matti Virtanen");
  // The option is emptied once it has been used, so it cannot answer for the student again.
  EXPECT_EQ(p.startup.nameOption, "");
}

TEST_F(LoginTest, RetypedNameAfterTwoIsAskedForAgainAndEscEmptiesTheField) {
  m.Type("mati").Press(kEnter).WaitFor("Mati, oletko uusi käyttäjä?").Press("2");
  // End drops the selection that a new pass begins with; without it "ti" would replace the whole
  // name. Backspace then turns "Mati" into "Mat", and "ti" completes "Matti".
  m.WaitFor("KIRJAUTUMINEN").PressExtended(scan::kEnd).Press("\b").Type("ti").Press(kEnter);
  m.WaitFor("Matti, oletko uusi käyttäjä?").Press(kEsc).WaitFor("KIRJAUTUMINEN");
  LoginUntilScriptEnds();
  // Answer 2 keeps the name in the field for correction, while Esc at the question empties it.
  EXPECT_EQ(FieldText(m), "");
  EXPECT_FALSE(fs::exists("users.ORV"));
}

struct PrefillCase {
  const char* what;
  std::string defaultUser;
  bool networkMode;
  std::string field;
};

void PrintTo(const PrefillCase& c, std::ostream* os) { *os << c.what; }

class PrefillTest : public LoginTest, public ::testing::WithParamInterface<PrefillCase> {};

// The default user is shown as configured, capitals included. The word "NONE" counts as no name.
TEST_P(PrefillTest, DefaultUserFillsTheFieldOnlyOutsideNetworkMode) {
  p.settings.defaultUser = GetParam().defaultUser;
  p.startup.networkMode = GetParam().networkMode;
  LoginUntilScriptEnds();
  EXPECT_EQ(FieldText(m), GetParam().field) << GetParam().what;
}

// The tests are numbered because GoogleTest allows no blanks in names, and the descriptions have
// some.
INSTANTIATE_TEST_SUITE_P(Values, PrefillTest,
                         ::testing::Values(PrefillCase{"a name", "MATTI VIRTANEN", false, "MATTI VIRTANEN"},
                                           PrefillCase{"NONE", "NONE", false, ""},
                                           PrefillCase{"empty", "", false, ""},
                                           PrefillCase{"network mode", "MATTI VIRTANEN", true, ""}),
                         [](const auto& instance) { return std::to_string(instance.index); });

struct ControlCharacterCase {
  const char* what;
  std::function<void(Program&, ScriptedMachine&)> give;  // the name, from its source
  std::string stored;
};

void PrintTo(const ControlCharacterCase& c, std::ostream* os) { *os << c.what; }

class ControlCharacterTest : public LoginTest, public ::testing::WithParamInterface<ControlCharacterCase> {};

// The keys go without waiting for the windows: a name that kept a control
// character would never show as expected, and the flow would wait for ever.
TEST_P(ControlCharacterTest, AreDroppedFromANameFromAnySource) {
  GetParam().give(p, m);
  // Answers the question whether the student is new, the same for all sources.
  m.Press("1");
  Login();
  EXPECT_EQ(p.user.name, GetParam().stored);
  EXPECT_EQ(dir.Read("users.ORV"), NewRecord(GetParam().stored));
}

// Only the control characters themselves go. The escape sequence loses its first byte, but "[2J"
// is ordinary text and stays, with the "J" made small like any letter inside a word.
INSTANTIATE_TEST_SUITE_P(
    Sources, ControlCharacterTest,
    ::testing::Values(
        ControlCharacterCase{"a line break on the command line",
                             [](Program& p, ScriptedMachine&) { p.startup.nameOption = "MATTI\n VIRTANEN"; },
                             "Matti Virtanen"},
        ControlCharacterCase{"a command-line name of control characters only, which is no name",
                             [](Program& p, ScriptedMachine& m) {
                               // Nothing is left of this name, so the login goes on as if no
                               // option had been given and opens the entry window for "aho".
                               p.startup.nameOption = "\r\n\t\x1b\x01\x7f";
                               m.Type("aho").Press(kEnter);
                             },
                             "Aho"},
        ControlCharacterCase{"a carriage return in the default user",
                             [](Program& p, ScriptedMachine& m) {
                               p.startup.networkMode = false;
                               p.settings.defaultUser = "MATTI\r VIRTANEN";
                               m.Press(kEnter);
                             },
                             "Matti Virtanen"},
        ControlCharacterCase{"a delete character typed in the field",
                             [](Program&, ScriptedMachine& m) { m.Type("matti\x7f virtanen").Press(kEnter); },
                             "Matti Virtanen"},
        ControlCharacterCase{"an escape sequence pasted into the field",
                             [](Program& p, ScriptedMachine& m) {
                               p.keys.clipboard = "matti\x1b[2J virtanen";
                               // Shift+Ins puts the clipboard into the field, so the name arrives
                               // without being typed.
                               m.PressExtended(scan::kIns, shift::kLeftShift).Press(kEnter);
                             },
                             "Matti[2j Virtanen"}),
    [](const auto& instance) { return std::to_string(instance.index); });

TEST_F(LoginTest, MissingStudentDisketteIsAskedForUntilEsc) {
  p.settings.logPath = "A:\\DATA\\";
  // The window sounds each time it is shown, which lets the test count how often it appeared.
  p.settings.beeps = true;
  m.Type("Matti").Press(kEnter).WaitFor("Aseta oppilaslevykkeesi asemaan A:").PressExtended(scan::kF1);
  // Enter tries the drive again and, as it is still missing, brings the window back; Esc gives up
  // and leads to the run without a name.
  m.Press(kEnter).Press(kEsc).WaitFor(kNoUserTitle).Press(kEnter);
  Login();
  EXPECT_EQ(m.sounds(), (std::vector<Sound>{{745, 4}, {745, 4}})) << "shown twice";
  EXPECT_EQ(helpShown, std::vector<std::string>{"OPPILASLEVYKE"});
  ExpectNoUser();
}

TEST_F(LoginTest, StudentDisketteInItsDriveHoldsTheRegister) {
  TempDir diskette;
  // The directory is in small letters although the path says DATA: the DOS path must find it in
  // any case.
  fs::create_directories(diskette.path() / "data");
  ::setenv("TIKLARI_DRIVE_A", diskette.path().c_str(), 1);
  p.settings.logPath = "A:\\DATA\\";
  m.Type("Matti").Press(kEnter).WaitFor(kQuestion).Press("1");
  Login();
  EXPECT_EQ(diskette.Read("data/users.ORV"), NewRecord("Matti"));
  EXPECT_FALSE(m.ScreenContains("OPPILASLEVYKE"));
}

TEST_F(LoginTest, WithoutTheErrorHandlerTheDriveIsNotTested) {
  // With no handler the diskette window comes up without a test of the drive, and one Enter is
  // enough to go on. The missing drive then shows only as a DosError.
  p.errors.handlerInstalled = false;
  p.settings.logPath = "A:\\DATA\\";
  m.Type("Matti").Press(kEnter).WaitFor("OPPILASLEVYKE").Press(kEnter).WaitFor(kQuestion).Press("1");
  try {
    Login();
    // Reached only if the login returns normally, which would mean that no error was raised.
    ADD_FAILURE() << "the register on a missing drive was opened";
  } catch (const DosError& error) {
    EXPECT_EQ(error.number(), dos::kDriveNotReady);
  }
}

TEST_F(LoginTest, FiftyFirstStudentIsToldTheRegisterIsFullAndNothingChanges) {
  std::string users;
  for (int i = 1; i <= kRegisterCapacity; ++i) users += NewRecord("Oppilas " + std::to_string(i));
  // One block for each student, so the two files agree before the login.
  std::string keyIndex = KeyIndexBytes(kRegisterCapacity).bytes;
  dir.Write("users.ORV", users);
  dir.Write("KeyIndex.ORV", keyIndex);
  m.Type("Uusi Oppilas").Press(kEnter).WaitFor(kQuestion).Press("1");
  m.WaitFor("Käyttäjärekisteri on täynnä,").WaitFor("uutta nimeä ei voi lisätä.").Press(kEnter);
  Login();
  EXPECT_TRUE(m.scriptDone());
  // Both files must stay the same byte for byte: a refused student may leave neither a record nor
  // a block behind.
  EXPECT_EQ(dir.Read("users.ORV"), users);
  EXPECT_EQ(dir.Read("KeyIndex.ORV"), keyIndex);
  ExpectNoUser();
}

}  // namespace
}  // namespace tiklari
