/*
 * Checks the student register: users.ORV holds eight text lines for each student, and KeyIndex.ORV
 * holds one block of key figures for each, in the same order. FindUser and AddUser log a student
 * in and fill p.user, while LokiUpdate and SaveKeyStatistics look the record up again by
 * p.user.name. That name must therefore be set before either of them is called. The tests write
 * both files, make the calls, then compare the bytes on disk, the error number, the location text
 * and, in places, the closed channels.
 */
#include "users/core/user_register.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "errors/core/shared_file.h"
#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "support/test_program.h"
#include "users/core/key_index.h"

namespace tiklari {
namespace {

// One record as it stands on disk, its eight lines in file order and each ended by CR LF. "EI
// TIETOA" fills a line with no value yet, and the defaults together make a new student's record.
std::string Record(const std::string& name, const std::string& tunniste = "EI TIETOA",
                   const std::string& kirjaimet = "EI TIETOA", const std::string& kurssilla = "EI TIETOA",
                   const std::string& rivilla = "EI TIETOA", const std::string& reaktio = "1-",
                   const std::string& piste2 = "EI TIETOA", const std::string& piste3 = "EI TIETOA") {
  std::string text;
  for (const std::string* line : {&name, &tunniste, &kirjaimet, &kurssilla, &rivilla, &reaktio, &piste2, &piste3})
    text += *line + "\r\n";
  return text;
}

// The key index is made of 16-bit values, hence the factor 2. The block of student n, counted from
// 1, begins at byte (n - 1) * kKeyIndexBlock * 2.
std::string ZeroBlocks(int count) { return std::string(static_cast<size_t>(count) * kKeyIndexBlock * 2, '\0'); }

class UserRegister : public ::testing::Test {
 protected:
  testing::TempDir dir{true};
  testing::TestProgram t;
  Program& p = t.program;
  // Numbers are stored with a blank where a minus sign would stand, and a flag as "-1" or " 0".
  // Values given to LokiUpdate carry the same form.
  const std::string matti = Record("Matti Virtanen", " 0", "asdf", " 2", " 14", "1-", " 1.5", "EI TIETOA");
  const std::string liisa = Record("Liisa Laine", "-1", "EI TIETOA", " 1", " 0");
};

TEST_F(UserRegister, AnUpdateRewritesOtherRecordsByteForByte) {
  dir.Write("users.ORV", matti + liisa);
  p.user.name = "Liisa Laine";
  LokiUpdate(p, "kurssilla", " 3");
  EXPECT_EQ(dir.Read("users.ORV"), matti + Record("Liisa Laine", "-1", "EI TIETOA", " 3", " 0"));
}

TEST_F(UserRegister, EachSelectorNamesItsLine) {
  // The selector must match in letter case too: an empty one or "Kurssilla" leaves the file as it
  // was. Values go in as given except for reaktiomerkistot, where "2" is stored as "2-".
  struct Case {
    std::string selector, value, record;
  } cases[] = {
      {"tunniste", "-1", Record("Liisa Laine", "-1")},
      {"kirjaimet", "fjdk", Record("Liisa Laine", "EI TIETOA", "fjdk")},
      {"kurssilla", " 3", Record("Liisa Laine", "EI TIETOA", "EI TIETOA", " 3")},
      {"rivilla", " 12", Record("Liisa Laine", "EI TIETOA", "EI TIETOA", "EI TIETOA", " 12")},
      {"reaktiomerkistot", "2", Record("Liisa Laine", "EI TIETOA", "EI TIETOA", "EI TIETOA", "EI TIETOA", "2-")},
      {"piste2", " .85",
       Record("Liisa Laine", "EI TIETOA", "EI TIETOA", "EI TIETOA", "EI TIETOA", "1-", " .85")},
      {"piste3", "TEKSTI.EXM",
       Record("Liisa Laine", "EI TIETOA", "EI TIETOA", "EI TIETOA", "EI TIETOA", "1-", "EI TIETOA", "TEKSTI.EXM")},
      {"", "whatever", Record("Liisa Laine")},
      {"Kurssilla", " 9", Record("Liisa Laine")},
  };
  p.user.name = "Liisa Laine";
  for (const auto& c : cases) {
    dir.Write("users.ORV", matti + Record("Liisa Laine"));
    LokiUpdate(p, c.selector, c.value);
    EXPECT_EQ(dir.Read("users.ORV"), matti + c.record) << c.selector;
  }
}

TEST_F(UserRegister, NamesAreComparedInFinnishCapitals) {
  // 0x84 and 0x8E are ä and Ä in code page 437, so folding only A to Z would miss this name.
  // "Maki" stays a different name, and an update keeps the spelling on disk.
  dir.Write("users.ORV", matti + Record("M\x84ki", " 0", "EI TIETOA", " 4"));
  dir.Write("KeyIndex.ORV", ZeroBlocks(2));
  ASSERT_TRUE(FindUser(p, "M\x8EKI"));
  EXPECT_EQ(p.user.number, 2);
  EXPECT_EQ(p.user.profile.kurssilla, 4);
  p.user.name = "M\x8EKI";
  LokiUpdate(p, "rivilla", " 5");
  EXPECT_EQ(dir.Read("users.ORV"), matti + Record("M\x84ki", " 0", "EI TIETOA", " 4", " 5"));
  EXPECT_FALSE(FindUser(p, "Maki"));
}

TEST_F(UserRegister, APlaceholderIsNeverTakenForAName) {
  // In capitals the second name equals the filler text, which the first record holds in six of its
  // lines. Only the first line of each record may be compared, or the student found would be
  // number 1.
  dir.Write("users.ORV", Record("Matti Virtanen") + Record("Ei Tietoa", " 0", "EI TIETOA", " 7"));
  dir.Write("KeyIndex.ORV", ZeroBlocks(2));
  ASSERT_TRUE(FindUser(p, "Ei Tietoa"));
  EXPECT_EQ(p.user.number, 2);
  EXPECT_EQ(p.user.profile.kurssilla, 7);
  p.user.name = "Ei Tietoa";
  LokiUpdate(p, "tunniste", "-1");
  EXPECT_EQ(dir.Read("users.ORV"), Record("Matti Virtanen") + Record("Ei Tietoa", "-1", "EI TIETOA", " 7"));
}

TEST_F(UserRegister, ProfileReadingRules) {
  dir.Write("users.ORV", matti + liisa + Record("Tyhj\x84", "x", "EI TIETOA", "", "abc", "1-", " 0", "  "));
  dir.Write("KeyIndex.ORV", ZeroBlocks(3));
  // Expected values follow the record's lines without the reaktio one. Only "-1" gives true, so
  // "x" is false. The filler reads as empty letters, and text that is no number reads as 0. A
  // piste2 of " 0" or the filler becomes 999, while piste3 is kept as it stands, blanks included.
  struct Case {
    std::string name;
    UserProfile profile;
  } cases[] = {
      {"Matti Virtanen", {false, "asdf", 2, 14, 1.5f, "EI TIETOA"}},
      {"Liisa Laine", {true, "", 1, 0, 999, "EI TIETOA"}},
      {"Tyhj\x84", {false, "", 0, 0, 999, "  "}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(FindUser(p, c.name)) << c.name;
    EXPECT_EQ(p.user.profile, c.profile) << c.name;
  }
}

TEST_F(UserRegister, ANewStudentGetsARecordAndAZeroBlock) {
  dir.Write("users.ORV", matti);
  dir.Write("KeyIndex.ORV", ZeroBlocks(1));
  ASSERT_EQ(AddUser(p, "Uusi Oppilas"), AddResult::kAdded);
  EXPECT_EQ(dir.Read("users.ORV"), matti + Record("Uusi Oppilas"));
  EXPECT_EQ(dir.Read("KeyIndex.ORV"), ZeroBlocks(2));
  EXPECT_EQ(p.user.name, "Uusi Oppilas");
  EXPECT_EQ(p.user.number, 2);
  // Right after adding, the profile in memory is all zero and empty. Reading the same record back
  // gives 999 and the filler text instead, as the later login below shows.
  EXPECT_EQ(p.user.profile, (UserProfile{0, "", 0, 0, 0, ""}));
  // The mark is set in memory only, since the block on disk is still all zeros. It decides what
  // KeyDifficulty gives for an unused key: 0 with the mark, -10 without.
  EXPECT_EQ(p.user.keyIndex[kFormatKeyCode].p, kFormatMark);
  EXPECT_EQ(KeyDifficulty(p.user.keyIndex, 'a'), 0);

  testing::TestProgram later;
  ASSERT_TRUE(FindUser(later.program, "uusi oppilas"));
  EXPECT_EQ(later.program.user.profile, (UserProfile{0, "", 0, 0, 999, "EI TIETOA"}));
  EXPECT_EQ(KeyDifficulty(later.program.user.keyIndex, 'a'), -10) << "a block never saved has no mark";
}

// Another copy added the name after this one's login looked for it.
TEST_F(UserRegister, AddingANameAlreadyThereLogsInToItsRecord) {
  dir.Write("users.ORV", matti + liisa);
  std::string liisaBlock(kKeyIndexBlock * 2, '\x01');
  // 188 counts 16-bit values from zero, so the mark lies at byte 376 of the block, low byte first.
  liisaBlock.replace(188 * 2, 2, "\xd3\xfe");  // the format mark
  std::string index = ZeroBlocks(1) + liisaBlock;
  dir.Write("KeyIndex.ORV", index);
  p.user.name = "LIISA LAINE";
  // The name matches in another letter case, so no second record is made. The user gets the
  // spelling just given, while the file keeps its own.
  ASSERT_EQ(AddUser(p, "Liisa laine"), AddResult::kFound);
  EXPECT_EQ(dir.Read("users.ORV"), matti + liisa);
  EXPECT_TRUE(dir.Read("KeyIndex.ORV") == index);
  EXPECT_EQ(p.user.name, "Liisa laine");
  EXPECT_EQ(p.user.number, 2);
  EXPECT_EQ(p.user.profile, (UserProfile{true, "", 1, 0, 999, "EI TIETOA"}));
  EXPECT_EQ(p.user.keyIndex['a'], (KeyFigures{0x0101, 0x0101, 0x0101})) << "the record's own block";
  EXPECT_EQ(p.files.channels[kRegisterChannel], nullptr);
}

TEST_F(UserRegister, TheFirstStudentCreatesBothFiles) {
  ASSERT_EQ(AddUser(p, "Eka"), AddResult::kAdded);
  EXPECT_EQ(dir.Read("users.ORV"), Record("Eka"));
  EXPECT_EQ(dir.Read("KeyIndex.ORV"), ZeroBlocks(1));
}

TEST_F(UserRegister, ALastLineWithoutItsEndIsNotJoinedToTheNewName) {
  // The last CR LF is cut off. AddUser has to supply it first, or the new name would continue the
  // old record's eighth line.
  dir.Write("users.ORV", matti.substr(0, matti.size() - 2));
  dir.Write("KeyIndex.ORV", ZeroBlocks(1));
  ASSERT_EQ(AddUser(p, "Uusi"), AddResult::kAdded);
  EXPECT_EQ(dir.Read("users.ORV"), matti + Record("Uusi"));
}

TEST_F(UserRegister, AFullRegisterTakesNoFiftyFirstStudent) {
  std::string full;
  for (int i = 1; i <= kRegisterCapacity; ++i) full += Record("Oppilas " + std::to_string(i));
  dir.Write("users.ORV", full);
  dir.Write("KeyIndex.ORV", ZeroBlocks(kRegisterCapacity));
  EXPECT_EQ(AddUser(p, "Viideskymmenesensimm\x84inen"), AddResult::kRegisterFull);
  EXPECT_EQ(dir.Read("users.ORV"), full);
  EXPECT_EQ(dir.Read("KeyIndex.ORV"), ZeroBlocks(kRegisterCapacity));
  EXPECT_EQ(p.files.channels[kRegisterChannel], nullptr);

  // Half of matti is 28 bytes. That takes the last three lines of the final record (11 + 11 + 4
  // bytes) and the CR LF before them, leaving five lines. A record only begun still fills its
  // place.
  dir.Write("users.ORV", full.substr(0, full.size() - matti.size() / 2));  // 49 and a half
  EXPECT_EQ(AddUser(p, "Uusi"), AddResult::kRegisterFull);
}

TEST_F(UserRegister, WithoutAUserNothingIsOpened) {
  p.user.name.clear();
  LokiUpdate(p, "kurssilla", " 3");
  SaveKeyStatistics(p);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "users.ORV"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "KeyIndex.ORV"));
}

TEST_F(UserRegister, UpdateFailures) {
  p.user.name = "Liisa Laine";
  // Each lambda has a type of its own, so both are wrapped in std::function to stand in one list.
  for (const auto& update : {std::function<void()>([&] { LokiUpdate(p, "kurssilla", " 3"); }),
                             std::function<void()>([&] { SaveKeyStatistics(p); })}) {
    EXPECT_EQ(testing::DosErrorNumber(update), 202);
    EXPECT_EQ(p.errors.currentLocation, "File USERS.ORV not found");
  }

  // The search from byte 20 finds the end of liisa's third line, so her record breaks off before
  // the kurssilla line that the update needs.
  std::string cut = matti + liisa.substr(0, liisa.find("\r\n", 20));
  dir.Write("users.ORV", cut);
  EXPECT_EQ(testing::DosErrorNumber([&] { LokiUpdate(p, "kurssilla", " 3"); }), dos::kInputPastEnd);
  EXPECT_EQ(p.errors.currentLocation, "Users.ORV form invalid");
  EXPECT_EQ(dir.Read("users.ORV"), cut);
  EXPECT_EQ(p.files.channels[kRegisterChannel], nullptr);

  // A name not found in whole records gives false, but here the search runs into the broken record
  // and raises an error instead.
  EXPECT_EQ(testing::DosErrorNumber([&] { FindUser(p, "Nobody"); }), dos::kInputPastEnd);
  EXPECT_EQ(p.errors.currentLocation, "Reading Users.ORV");
}

TEST_F(UserRegister, KeyStatisticsGoToTheBlockOfTheRecord) {
  dir.Write("users.ORV", matti + liisa);
  dir.Write("KeyIndex.ORV", ZeroBlocks(2));
  ASSERT_TRUE(FindUser(p, "Liisa Laine"));
  p.user.name = "Liisa Laine";
  p.user.keyCounts['a'] = {10, 2};
  p.user.profile.kirjaimet = std::string(90, 'k');
  LokiUpdate(p, "kirjaimet", p.user.profile.kirjaimet);
  SaveKeyStatistics(p);
  std::string index = dir.Read("KeyIndex.ORV");
  EXPECT_EQ(index.substr(0, kKeyIndexBlock * 2), ZeroBlocks(1));
  // The figures of a key start at value 3 * (code - 32) - 3 of the block. For 'a', code 97, that
  // is 192, and its low byte holds the 10 presses.
  EXPECT_EQ(index[(kKeyIndexBlock + 3 * ('a' - 32) - 3) * 2], 10);
  // After the two calls the letters in memory are down to 80 characters, while the register holds
  // all 90.
  EXPECT_EQ(p.user.profile.kirjaimet, std::string(80, 'k'));
  EXPECT_EQ(dir.Read("users.ORV"), matti + Record("Liisa Laine", "-1", std::string(90, 'k'), " 1", " 0"));

  SaveKeyStatistics(p);  // the register is only read
  EXPECT_EQ(dir.Read("users.ORV"), matti + Record("Liisa Laine", "-1", std::string(90, 'k'), " 1", " 0"));

  // A name the register no longer holds has no block to save into.
  index = dir.Read("KeyIndex.ORV");
  p.user.name = "Liisa Laineen";
  // New counts give the save something to write, so an unchanged file shows that the missing name
  // stopped it.
  p.user.keyCounts['a'] = {10, 2};
  SaveKeyStatistics(p);
  EXPECT_EQ(dir.Read("KeyIndex.ORV"), index);
}

// Damaged files at login and at the next update: the error named for the
// damage, or none where the records are whole, and nothing on the disk
// changes but the update itself.
TEST_F(UserRegister, DamagedFilesGiveTheirErrorAndStayAsTheyWere) {
  // The lengths are given because a NUL byte would otherwise end the string at once. This text has
  // one whole line and the start of another, far short of eight.
  const std::string cutJunk = std::string("\x00\xff\xfe\x1a\x07\x80", 6) + "\r\n\x9b";
  const std::string junk = Record(std::string("\x00\xff\x1a", 3), "\x01", std::string("\x00", 1), "\xfe\xfd", "\x1b[2J",
                                  "\x7f", "\xb0\xb1", "\x9b");
  const std::string liisaAfter = Record("Liisa Laine", "-1", "EI TIETOA", " 1", " 5");
  std::string sixty, sixtyAfter;
  for (int i = 1; i <= 60; ++i) {
    sixty += Record("Oppilas " + std::to_string(i));
    sixtyAfter += i == 55 ? Record("Oppilas 55", "EI TIETOA", "EI TIETOA", "EI TIETOA", " 5") : Record("Oppilas " + std::to_string(i));
  }
  // An error number of 0 means that nothing was raised. In the last case the second block has only
  // one byte: the student's number is already set when reading the index fails, and the later
  // update of users.ORV goes through before saving the figures fails.
  struct Case {
    const char* what;
    std::string users, index, name;
    int findError;
    std::string findLocation;
    int number;  // the student's, when the record was read
    int updateError;
    std::string updateLocation, usersAfter;
  } cases[] = {
      {"junk that is no whole record", cutJunk, ZeroBlocks(1), "Liisa Laine", dos::kInputPastEnd, "Reading Users.ORV", 0,
       dos::kInputPastEnd, "Users.ORV form invalid", cutJunk},
      {"junk in whole records", junk + liisa, ZeroBlocks(2), "Liisa Laine", 0, "", 2, 0, "", junk + liisaAfter},
      {"60 records", sixty, ZeroBlocks(60), "Oppilas 55", 0, "", 55, 0, "", sixtyAfter},
      {"a key index a block short", matti + liisa, ZeroBlocks(1) + "x", "Liisa Laine", 203,
       "KeyIndex.orv file damaged. (Remove users.orv!)", 2, 203, "Keyindex.orv overflow", matti + liisaAfter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("users.ORV", c.users);
    dir.Write("KeyIndex.ORV", c.index);
    testing::TestProgram run;
    Program& q = run.program;
    q.startup.networkMode = true;
    EXPECT_EQ(testing::DosErrorNumber([&] { FindUser(q, c.name); }), c.findError);
    if (c.findError) {
      EXPECT_EQ(q.errors.currentLocation, c.findLocation);
    }
    EXPECT_EQ(q.user.number, c.number);
    EXPECT_EQ(dir.Read("users.ORV"), c.users);
    EXPECT_TRUE(dir.Read("KeyIndex.ORV") == c.index);

    q.user.name = c.name;
    q.user.keyCounts['a'] = {10, 2};
    EXPECT_EQ(testing::DosErrorNumber([&] {
      // Both calls share one check, so an error in the first keeps the second from running.
      LokiUpdate(q, "rivilla", " 5");
      SaveKeyStatistics(q);
    }), c.updateError);
    if (c.updateError) {
      EXPECT_EQ(q.errors.currentLocation, c.updateLocation);
    }
    EXPECT_EQ(dir.Read("users.ORV"), c.usersAfter);
    // Without an error the save has written new figures, so the index is compared only after a
    // failure.
    if (c.updateError) {
      EXPECT_TRUE(dir.Read("KeyIndex.ORV") == c.index);
    }
    EXPECT_EQ(q.files.channels[kRegisterChannel], nullptr);
    EXPECT_EQ(q.files.channels[kKeyIndexChannel], nullptr);
  }
  // Past the capacity the existing students go on, and nobody is added.
  dir.Write("users.ORV", sixty);
  dir.Write("KeyIndex.ORV", ZeroBlocks(60));
  EXPECT_EQ(AddUser(p, "Uusi"), AddResult::kRegisterFull);
  EXPECT_EQ(dir.Read("users.ORV"), sixty);
  EXPECT_EQ(dir.Read("KeyIndex.ORV"), ZeroBlocks(60));
}

TEST_F(UserRegister, LocationsNameTheLogPath) {
  testing::TempDir log;
  // The variable makes this directory drive L. With none set for A, that drive counts as not
  // ready, and so does a missing folder on L. A folder that is there without a register gives
  // kAbsent.
  setenv("TIKLARI_DRIVE_L", log.path().c_str(), 1);
  unsetenv("TIKLARI_DRIVE_A");
  p.settings.logPath = "L:\\";
  EXPECT_EQ(CheckRegister(p), RegisterCheck::kAbsent);
  EXPECT_EQ(p.errors.currentLocation, "Checking L:\\Users.ORV");
  // The file is found in another letter case than the program's, and the new record must go into
  // this same file.
  log.Write("USERS.orv", matti);
  log.Write("KeyIndex.ORV", ZeroBlocks(1));
  EXPECT_EQ(CheckRegister(p), RegisterCheck::kPresent);
  EXPECT_FALSE(FindUser(p, "Liisa Laine"));
  EXPECT_EQ(p.errors.currentLocation, "Reading L:\\Users.ORV");
  EXPECT_EQ(AddUser(p, "Liisa Laine"), AddResult::kAdded);
  EXPECT_EQ(log.Read("USERS.orv"), matti + Record("Liisa Laine"));
  p.settings.logPath = "A:\\";
  EXPECT_EQ(CheckRegister(p), RegisterCheck::kNotReady);
  p.settings.logPath = "L:\\MISSING\\";
  EXPECT_EQ(CheckRegister(p), RegisterCheck::kNotReady);
  // The environment belongs to the whole process, so later tests would otherwise still see the
  // drive.
  unsetenv("TIKLARI_DRIVE_L");
}

// A class's files on a read-only share: a known student logs in, the key
// figures and all, and only the first write reports its error (75). Run in a
// child process without root's rights, which would write anyway.
TEST_F(UserRegister, AReadOnlyDataFolderStillLetsKnownStudentsLogIn) {
  std::string block = ZeroBlocks(1);
  block[2 * (3 * ('a' - 32) - 3)] = 10;  // n of "a"
  dir.Write("users.ORV", liisa + matti);
  dir.Write("KeyIndex.ORV", ZeroBlocks(1) + block);
  for (const char* name : {"users.ORV", "KeyIndex.ORV"}) chmod((dir.path() / name).c_str(), 0444);
  // Without write permission on the folder, no new file can be created beside the two either.
  chmod(dir.path().c_str(), 0555);

  constexpr int kCannotDropRights = 77;
  // Checks that fail in the child would not reach this process, so the child sends its results as
  // text through a pipe.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    constexpr uid_t kNobody = 65534;
    // The group goes first, because a process that has given up root may no longer change it.
    bool dropped =
        geteuid() != 0 || (setresgid(kNobody, kNobody, kNobody) == 0 && setresuid(kNobody, kNobody, kNobody) == 0);
    if (!dropped) _exit(kCannotDropRights);
    if (chdir(dir.path().c_str()) != 0) _exit(kCannotDropRights);
    testing::TestProgram run;
    Program& q = run.program;
    q.startup.networkMode = true;
    std::string found = std::to_string(testing::DosErrorNumber([&] { FindUser(q, "MATTI VIRTANEN"); }));
    std::string report = found + " " + std::to_string(q.user.number) + " " + std::to_string(q.user.keyIndex['a'].n);
    q.user.name = "Matti Virtanen";
    report += " " + std::to_string(testing::DosErrorNumber([&] { LokiUpdate(q, "kurssilla", " 3"); }));
    (void)!write(fds[1], report.data(), report.size());
    // _exit skips the fixture's destructors, which belong to the parent.
    _exit(0);
  }
  // With this end still open here, the read below would wait forever if the child ended without
  // writing.
  close(fds[1]);
  char buffer[64] = {};
  ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // The folder is made writable again before the skip or a failed check can leave the test, so
  // that its files can be removed.
  chmod(dir.path().c_str(), 0755);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDropRights)
    GTEST_SKIP() << "no user without write rights to run as";
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buffer), "0 2 10 75") << "login error, student number, n of \"a\", error of the first write";
  EXPECT_EQ(dir.Read("users.ORV"), liisa + matti);
}

}  // namespace
}  // namespace tiklari
