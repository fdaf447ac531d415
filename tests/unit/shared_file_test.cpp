/*
 * Drives the shared-file channels against real temporary files and real file locks, with forked
 * child processes playing a second running copy of the program. A test opens the register through
 * the fixture, works on the SharedFile behind the channel, and compares the folder's contents
 * after SharedClose, which is when changes reach the disk. An open gives false when the lock stays
 * taken or the mode is unknown, and raises DosError for failures such as a missing file. Waits for
 * a channel's lock run on a scripted clock, so they are measured by counting sleeps and reading
 * its time of day; the test of the kernel's queue waits in real time.
 */
#include "errors/core/shared_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dos_error.h"
#include "platform/file_lock.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

// The names in a folder.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Another copy of the program: a child process that locks the file and
// lets go (after doing `before`) when told to.
class OtherCopy {
 public:
  // Two pipes carry one-byte messages: the child says L once it holds the lock, the parent says G
  // to end the hold, and the child answers R. The constructor returns only after reading L, so the
  // code after the declaration can count on the file being locked.
  explicit OtherCopy(const fs::path& file, std::function<void(SharedFile&)> before = {}) {
    if (pipe(toChild_) != 0 || pipe(fromChild_) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      char c;
      {
        SharedFile held(file, SharedFile::Access::kReadWrite);
        if (held.TryLock() != LockAttempt::kLocked) _exit(2);
        Say('L');
        if (read(toChild_[0], &c, 1) != 1) _exit(3);
        if (before) before(held);
      }
      // The inner block has destroyed the SharedFile by now, so R means the lock is really gone.
      // _exit runs no destructors and would not do this in time.
      Say('R');
      // The child must end here: returning would run the rest of the test a second time in the
      // forked process.
      _exit(0);
    }
    char c;
    if (read(fromChild_[0], &c, 1) != 1 || c != 'L') ADD_FAILURE() << "the other copy did not lock";
  }
  ~OtherCopy() {
    // A child that was never told to let go still sits in its read, and the waitpid below would
    // wait for it for ever.
    if (!released_) Release();
    int status = 0;
    waitpid(pid_, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {toChild_[0], toChild_[1], fromChild_[0], fromChild_[1]}) close(fd);
  }
  // Tells the child to let go and waits until it has.
  void Release() {
    // Set before the exchange, so that the destructor does not ask again; the child answers one G
    // only.
    released_ = true;
    char c = 'G';
    if (write(toChild_[1], &c, 1) != 1 || read(fromChild_[0], &c, 1) != 1 || c != 'R')
      ADD_FAILURE() << "the other copy did not let go";
  }

 private:
  void Say(char c) {
    if (write(fromChild_[1], &c, 1) != 1) _exit(4);
  }
  pid_t pid_ = -1;
  int toChild_[2]{};
  int fromChild_[2]{};
  bool released_ = false;
};

// The scripted machine, with something done at one of its sleeps.
class WaitingMachine : public ScriptedMachine {
 public:
  void Sleep(double seconds) override {
    // The sleep is made first, so the action runs between that sleep and the caller's next try.
    // The count starts at 1, so an atSleep of 0 means no action.
    ScriptedMachine::Sleep(seconds);
    if (++sleeps == atSleep && onSleep) onSleep();
  }
  int sleeps = 0;
  int atSleep = 0;
  std::function<void()> onSleep;
};

// Members are initialised in the order they are declared: the program and the starting time both
// need the machine before them.
class SharedFileTest : public ::testing::Test {
 protected:
  // Stored as Users.ORV but opened as USERS.ORV, so each successful open also relies on names
  // matching whatever their case.
  SharedFileTest() { dir.Write("Users.ORV", "one\r\ntwo\r\n"); }
  bool Open(const std::string& mode, int channel = kRegisterChannel) {
    return SharedOpen(p, "USERS.ORV", mode, channel);
  }
  fs::path File() const { return dir.path() / "Users.ORV"; }
  double Waited() { return machine.TimeOfDay() - start; }
  testing::TempDir dir{true};
  WaitingMachine machine;
  Program p{machine};
  double start = machine.TimeOfDay();
};

// The other copy holds the lock throughout, so an open that tried to lock would fail or sleep
// here.
TEST_F(SharedFileTest, SingleUserModeNeverLocksOrWaits) {
  p.startup.networkMode = false;
  OtherCopy other(File());
  EXPECT_TRUE(Open("i"));
  EXPECT_FALSE(SharedChannel(p, kRegisterChannel).locked());
  EXPECT_EQ(SharedChannel(p, kRegisterChannel).NextLine(), "one");
  SharedClose(p, kRegisterChannel);
  EXPECT_EQ(machine.sleeps, 0);
  EXPECT_EQ(Waited(), 0);
}

TEST_F(SharedFileTest, ALockHeldElsewhereIsTriedForFivePointEightSeconds) {
  OtherCopy other(File());
  EXPECT_FALSE(Open("r"));
  // One sleep lasts at most 0.03 s, so 5.8 s takes at least 194 of them (5.8 / 0.03 = 193.3).
  EXPECT_GE(machine.sleeps, 5.8 / 0.03);
  EXPECT_GE(Waited(), 29 * 0.2);
  // The wait may overrun by less than one sleep, since the time is looked at between sleeps.
  EXPECT_LT(Waited(), 29 * 0.2 + 0.03);
  try {
    // A failed open must leave the channel empty; asking for an empty channel raises error 52.
    SharedChannel(p, kRegisterChannel);
    ADD_FAILURE() << "a channel was left open";
  } catch (const DosError& error) {
    EXPECT_EQ(error.number(), 52);
  }
}

TEST_F(SharedFileTest, TheWaitEndsAsSoonAsTheOtherCopyLetsGo) {
  OtherCopy other(File());
  machine.atSleep = 3;
  // Release returns only after the child has let go, so the try after the third sleep succeeds and
  // no fourth sleep follows. Three sleeps of 0.01 to 0.03 s make 0.03 to 0.09 s.
  machine.onSleep = [&] { other.Release(); };
  EXPECT_TRUE(Open("I"));
  EXPECT_EQ(machine.sleeps, 3);
  EXPECT_GE(Waited(), 3 * 0.01);
  EXPECT_LE(Waited(), 3 * 0.03);
  EXPECT_TRUE(SharedChannel(p, kRegisterChannel).locked());
  SharedClose(p, kRegisterChannel);
}

TEST_F(SharedFileTest, AWaitingCopyReadsTheFileThatReplacedTheOneItWaitedFor) {
  // The holder replaces the file just before letting go. A waiting copy that stayed with the file
  // it first opened would still read the lines one and two.
  OtherCopy other(File(), [](SharedFile& held) {
    held.Replace("three\r\n");
    held.Commit();
  });
  machine.atSleep = 2;
  machine.onSleep = [&] { other.Release(); };
  EXPECT_TRUE(Open("i"));
  EXPECT_EQ(SharedChannel(p, kRegisterChannel).content(), "three\r\n");
  SharedClose(p, kRegisterChannel);
}

// On the real clock the copy waits in the kernel's queue: it gets the lock
// when the other lets go, and the file that replaced the one it waited for.
TEST_F(SharedFileTest, InTheKernelsQueueTheWaitEndsWithTheHoldersLetGoOrItsTime) {
  {
    OtherCopy other(File());
    SharedFile waiting(File(), SharedFile::Access::kReadWrite);
    EXPECT_FALSE(waiting.WaitLock(0.05)) << "held all that time";
    // WaitLock blocks this thread, so the release has to come from another one. The 50 ms give the
    // wait time to begin first.
    std::thread release([&] {
      usleep(50000);
      other.Release();
    });
    EXPECT_TRUE(waiting.WaitLock(5.0));
    EXPECT_TRUE(waiting.locked());
    // The thread uses the other copy by reference, so it must finish before the block destroys
    // that object; destroying a thread that was not joined would also end the program.
    release.join();
  }
  OtherCopy other(File(), [](SharedFile& held) {
    held.Replace("three\r\n");
    held.Commit();
  });
  SharedFile waiting(File(), SharedFile::Access::kRead);
  std::thread release([&] {
    usleep(50000);
    other.Release();
  });
  EXPECT_TRUE(waiting.WaitLock(5.0));
  release.join();
  waiting.Load(100);
  EXPECT_EQ(waiting.content(), "three\r\n");
}

// Each case starts from the same 10 bytes and gives the file expected after the close. Both
// network modes run all the cases, since locking must not change what is written.
TEST_F(SharedFileTest, ModesAndTheWriteAtClose) {
  struct Case {
    const char* mode;
    std::function<void(SharedFile&)> use;
    std::string after;
  } cases[] = {
      {"i", [](SharedFile& f) { EXPECT_EQ(f.NextLine(), "one"); }, "one\r\ntwo\r\n"},
      {"A", [](SharedFile& f) { f.WriteLine("three"); }, "one\r\ntwo\r\nthree\r\n"},
      {"o", [](SharedFile& f) { f.WriteLine("new"); }, "new\r\n"},
      {"O", [](SharedFile&) {}, ""},
      {"r",
       [](SharedFile& f) {
         // Records are 2 bytes with the low byte first, counted from 1: 10 bytes make 5 records,
         // and record 1 is the letters o and n.
         EXPECT_EQ(f.RecordCount(), 5);
         EXPECT_EQ(f.ReadRecord(1), 'o' | 'n' << 8);
         // Reading past the last record gives 0 and raises nothing.
         EXPECT_EQ(f.ReadRecord(6), 0);
         // -301 is FED3 in 16 bits, stored as D3 FE over the first two letters.
         f.WriteRecord(1, -301);
         // Record 7 takes bytes 13 and 14; the skipped record 6 is filled with zeros, so the file
         // grows from 10 to 14 bytes.
         f.WriteRecord(7, 1);
       },
       std::string("\xD3\xFE" "e\r\ntwo\r\n\0\0\x01\0", 14)},
  };
  for (bool network : {true, false}) {
    p.startup.networkMode = network;
    for (const auto& c : cases) {
      dir.Write("Users.ORV", "one\r\ntwo\r\n");
      ASSERT_TRUE(Open(c.mode)) << c.mode;
      c.use(SharedChannel(p, kRegisterChannel));
      EXPECT_EQ(dir.Read("Users.ORV"), "one\r\ntwo\r\n") << c.mode << ": written before the close";
      SharedClose(p, kRegisterChannel);
      EXPECT_EQ(dir.Read("Users.ORV"), c.after) << c.mode;
    }
  }
  EXPECT_FALSE(Open("x"));
  EXPECT_EQ(p.files.channels[kRegisterChannel], nullptr);
}

TEST_F(SharedFileTest, FilesDroppedAfterAnErrorStayAsTheyWere) {
  dir.Write("KeyIndex.ORV", "ab");
  ASSERT_TRUE(Open("o"));
  SharedChannel(p, kRegisterChannel).WriteLine("lost");
  try {
    ASSERT_TRUE(SharedOpen(p, "KEYINDEX.ORV", "r", kKeyIndexChannel));
    // The guard empties its channel while the error unwinds, before the handler runs. The register
    // has no guard and stays open until CloseAllFiles drops it; neither way writes the pending
    // changes.
    ChannelGuard guard(p, kKeyIndexChannel);
    SharedChannel(p, kKeyIndexChannel).WriteRecord(1, 7);
    RaiseError(61);
  } catch (const DosError&) {
    EXPECT_EQ(p.files.channels[kKeyIndexChannel], nullptr);
    CloseAllFiles(p);
  }
  EXPECT_EQ(dir.Read("Users.ORV"), "one\r\ntwo\r\n");
  EXPECT_EQ(dir.Read("KeyIndex.ORV"), "ab");
  EXPECT_TRUE(Open("i")) << "the lock went with the file";
  EXPECT_EQ(machine.sleeps, 0);
  SharedClose(p, kRegisterChannel);
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"Users.ORV", "KeyIndex.ORV"})) << "a replacement was left behind";
}

TEST_F(SharedFileTest, OpenFailuresAreRaisedAtOnce) {
  // Gives the number of the error raised, or 0 when the open raised none.
  auto errorOf = [&](const char* file, const char* mode, int channel = kRegisterChannel) {
    try {
      (void)SharedOpen(p, file, mode, channel);
      SharedClose(p, channel);
    } catch (const DosError& error) {
      return error.number();
    }
    return 0;
  };
  EXPECT_EQ(errorOf("MISSING.ORV", "i"), 53);
  EXPECT_EQ(errorOf("NOWHERE\\USERS.ORV", "a"), 76);
  // The file exists here, so the error comes from the channel number alone.
  EXPECT_EQ(errorOf("USERS.ORV", "i", 16), 52);
  EXPECT_EQ(machine.sleeps, 0);
}

TEST_F(SharedFileTest, ALinkStaysALinkAndTheFileItLeadsToIsRewritten) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name, where it leads
    std::string file;  // the register itself
  } cases[] = {
      {"a link into another folder", {{"Users.ORV", "shared/users.orv"}}, "shared/users.orv"},
      {"a link by an absolute path", {{"Users.ORV", (dir.path() / "shared/users.orv").string()}}, "shared/users.orv"},
      {"a link to a link", {{"Users.ORV", "shared/latest"}, {"shared/latest", "users.orv"}}, "shared/users.orv"},
  };
  for (const Case& c : cases) {
    // Removing a link removes the link itself and not the file it leads to, so the shared folder
    // is cleared separately.
    fs::remove(File());
    fs::remove_all(dir.path() / "shared");
    dir.Write(c.file, "one\r\n");
    for (const auto& [name, target] : c.links) fs::create_symlink(target, dir.path() / name);
    // The second append goes through the link again, which shows that it still leads to the file
    // the first one rewrote.
    for (const char* line : {"two", "three"}) {
      ASSERT_TRUE(Open("a")) << c.what;
      SharedChannel(p, kRegisterChannel).WriteLine(line);
      SharedClose(p, kRegisterChannel);
    }
    EXPECT_EQ(dir.Read(c.file), "one\r\ntwo\r\nthree\r\n") << c.what;
    for (const auto& [name, target] : c.links)
      EXPECT_TRUE(fs::is_symlink(dir.path() / name)) << c.what << ": " << name << " is no longer a link";
    // The link count happens to equal the names expected: one link leaves only users.orv in the
    // folder, and the link to a link adds latest beside it.
    EXPECT_EQ(Names(dir.path() / "shared").size(), c.links.size()) << c.what << ": a replacement was left behind";
  }
}

TEST_F(SharedFileTest, TheCopyThatGetsTheLockRemovesReplacementsAKilledCopyLeft) {
  const std::set<std::string> left = {".Users.ORV-a1B2c3", ".Users.ORV-zzzzzz"};
  const std::set<std::string> others = {
      ".KeyIndex.ORV-a1B2c3",  // another file's, which its own lock holder removes
      "Users.ORV-a1B2c3",      // not hidden
      ".Users.ORV-a1B2c",      // not six characters
      ".Users.ORV-a1B2c3d",
      ".Users.ORV~",
  };
  // Each run of the program clears them at its first lock of the file.
  for (const char* mode : {"i", "r"}) {
    for (const std::string& name : left) dir.Write(name, "half a regis");
    for (const std::string& name : others) dir.Write(name, "someone's");
    // The clearing belongs to a process's first lock of the file, so each mode needs a fresh
    // process; a second open in this one could leave the names in place.
    pid_t run = fork();
    if (run == 0) _exit(Open(mode) ? 0 : 1);
    int status = 0;
    waitpid(run, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << mode;
    std::set<std::string> expected = others;
    expected.insert("Users.ORV");
    EXPECT_EQ(Names(dir.path()), expected) << mode;
  }
}

// A new shared file appears at its name whole or not at all, and never
// over anything already there: a file, or a link that leads elsewhere.
TEST_F(SharedFileTest, AFileCreatedWholeTakesOnlyAFreeName) {
  // A fixed umask makes the expected mode certain: 0666 without the bits of 027 is 0640. The umask
  // belongs to the whole process, so the old one is put back.
  const mode_t mask = ::umask(027);
  EXPECT_TRUE(CreateWholeFile(dir.path() / "bubbles.ORV", "the list\r\n"));
  EXPECT_EQ(dir.Read("bubbles.ORV"), "the list\r\n");
  struct stat made{};
  ASSERT_EQ(::stat((dir.path() / "bubbles.ORV").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0640u) << "as a plain creation under the umask";
  ::umask(mask);

  EXPECT_FALSE(CreateWholeFile(dir.path() / "bubbles.ORV", "another list"));
  EXPECT_EQ(dir.Read("bubbles.ORV"), "the list\r\n");
  // The link leads to nothing, yet its name counts as taken. Creating through it would make the
  // file elsewhere.
  fs::create_symlink(dir.path() / "elsewhere", dir.path() / "trishigh.ORV");
  EXPECT_FALSE(CreateWholeFile(dir.path() / "trishigh.ORV", "through a link"));
  EXPECT_FALSE(fs::exists(dir.path() / "elsewhere"));
  EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"Users.ORV", "bubbles.ORV", "trishigh.ORV"}))
      << "no temporary is left";
}

TEST_F(SharedFileTest, SetAsideKeepsEveryEarlierBackup) {
  dir.Write("Users.ORV.bak", "first");
  // The plain .bak name is taken, so the backup gets number 1.
  EXPECT_EQ(SetAside(File()), dir.path() / "Users.ORV.1.bak");
  EXPECT_EQ(dir.Read("Users.ORV.bak"), "first");
  EXPECT_EQ(dir.Read("Users.ORV.1.bak"), "one\r\ntwo\r\n");
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(SetAside(File()), fs::path()) << "nothing to set aside";
}

// The owner and the group of a rewritten file, where a process may give
// both (as root); a student's process keeps the group only (see
// tests/stress/shared_group_test.cpp).
TEST_F(SharedFileTest, ARewriteKeepsTheOwnerAndGroupOfTheFile) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  constexpr uid_t kStudent = 2101;
  constexpr gid_t kClass = 2100;
  ASSERT_EQ(chown(File().c_str(), kStudent, kClass), 0);
  ASSERT_EQ(chmod(File().c_str(), 0640), 0);
  ASSERT_TRUE(Open("a"));
  SharedChannel(p, kRegisterChannel).WriteLine("three");
  // The close puts a new file in place, which would belong to root if the owner and group were not
  // carried over.
  SharedClose(p, kRegisterChannel);
  struct stat info{};
  ASSERT_EQ(stat(File().c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kStudent);
  EXPECT_EQ(info.st_gid, kClass);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Read("Users.ORV"), "one\r\ntwo\r\nthree\r\n");
}

}  // namespace
}  // namespace tiklari
