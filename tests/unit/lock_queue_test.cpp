#include "platform/lock_queue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/file_lock.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;
using Access = SharedFile::Access;
using Use = LockQueue::Use;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Whether another open of `file` finds a lock on it, of any kind.
bool LockedAnywhere(const fs::path& file) {
  OwnedFd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct flock probe{};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  return fd && ::fcntl(fd.get(), F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// Whether a copy that knows only the file's own lock finds it taken.
bool HeldForAnOlderCopy(const fs::path& file) {
  SharedFile other(file, Access::kReadWrite);
  return other.TryLock() == LockAttempt::kHeld;
}

class LockQueueTest : public ::testing::Test {
 protected:
  LockQueueTest() { dir.Write("users.ORV", "one\r\n"); }
  fs::path File() const { return dir.path() / "users.ORV"; }
  fs::path QueueFile() const { return dir.path() / kQueueFileName; }
  // The queue's wait for `file`, which is open elsewhere as the register.
  void WaitTurn(LockQueue& queue, Use use, double seconds, const fs::path& file = {}) const {
    OwnedFd shared(::open(File().c_str(), O_RDONLY | O_CLOEXEC));
    queue.WaitTurn(file.empty() ? File() : file, shared.get(), use, seconds);
  }
  // Takes the lock as the program does, saves a line and lets go.
  void SaveLine(const std::string& line) {
    SharedFile file(File(), Access::kReadWrite);
    ASSERT_TRUE(file.WaitLock(1.0)) << line;
    EXPECT_TRUE(HeldForAnOlderCopy(File())) << line;
    file.Load(1000);
    file.WriteLine(line);
    file.Commit();
  }
  testing::TempDir dir;
};

// A queue file made by the first copy: an empty file with the group and
// the permission bits of the shared file (whatever the umask), so that
// whoever may write that file may queue for it; the next copies use it.
TEST_F(LockQueueTest, TheFirstWriterMakesTheQueueFileAndReadersShareItsTurn) {
  constexpr gid_t kClass = 2100;
  const bool root = geteuid() == 0;
  ASSERT_EQ(::chmod(File().c_str(), 0640), 0);
  if (root) {
    ASSERT_EQ(::chown(File().c_str(), 0, kClass), 0);
  }
  const mode_t mask = ::umask(0);
  SaveLine("two");
  ::umask(mask);
  struct stat made{};
  ASSERT_EQ(::lstat(QueueFile().c_str(), &made), 0);
  EXPECT_TRUE(S_ISREG(made.st_mode));
  EXPECT_EQ(made.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(made.st_gid, kClass);
  }
  EXPECT_EQ(made.st_size, 0);
  SaveLine("three");
  EXPECT_EQ(dir.Read("users.ORV"), "one\r\ntwo\r\nthree\r\n");

  LockQueue reader, another, writer;
  WaitTurn(reader, Use::kRead, 0.05);
  WaitTurn(another, Use::kRead, 0.05);
  WaitTurn(writer, Use::kWrite, 0.05);
  EXPECT_TRUE(reader.hasTurn());
  EXPECT_TRUE(another.hasTurn()) << "readers go together";
  EXPECT_FALSE(writer.hasTurn()) << "a writer waits for the readers";
  reader.Leave();
  another.Leave();
  WaitTurn(writer, Use::kWrite, 0.05);
  EXPECT_TRUE(writer.hasTurn());

  LockQueue otherFile;
  WaitTurn(otherFile, Use::kWrite, 0.05, dir.path() / "KeyIndex.ORV");
  EXPECT_TRUE(otherFile.hasTurn()) << "each file has a queue of its own";
}

// The turn is held from the wait until the file is let go, through the
// saves that replace the file, so the next copy cannot pass the holder.
TEST_F(LockQueueTest, TheTurnLastsUntilTheFileIsLetGoThroughItsReplacement) {
  auto held = std::make_unique<SharedFile>(File(), Access::kReadWrite);
  ASSERT_TRUE(held->WaitLock(1.0));
  LockQueue next;
  WaitTurn(next, Use::kWrite, 0.05);
  EXPECT_FALSE(next.hasTurn());
  held->Load(1000);
  held->WriteLine("two");
  held->Commit();
  WaitTurn(next, Use::kWrite, 0.05);
  EXPECT_FALSE(next.hasTurn()) << "left at the replacement";

  SharedFile waiting(File(), Access::kReadWrite);
  EXPECT_FALSE(waiting.WaitLock(0.1)) << "two copies that queue exclude each other";
  std::thread release([&] {
    usleep(50000);
    held.reset();
  });
  EXPECT_TRUE(waiting.WaitLock(5.0));
  release.join();
  waiting.Load(1000);
  EXPECT_EQ(waiting.content(), "one\r\ntwo\r\n");
  EXPECT_TRUE(HeldForAnOlderCopy(File()));
}

// Both waits come out of one time; and a turn that never comes (its holder
// stopped on the way to the file) still leaves the file's own lock to be
// taken when the file is free.
TEST_F(LockQueueTest, TheQueueAndTheFileShareOneWaitAndAStuckQueueIsPassed) {
  auto held = std::make_unique<SharedFile>(File(), Access::kReadWrite);
  ASSERT_TRUE(held->WaitLock(1.0));
  SharedFile waiting(File(), Access::kReadWrite);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(waiting.WaitLock(0.5));
  EXPECT_GE(SecondsSince(start), 0.5);
  EXPECT_LT(SecondsSince(start), 0.5 + 0.25) << "the two waits added up";
  held.reset();
  LockQueue stuck;  // the turn only, never the file's lock
  WaitTurn(stuck, Use::kWrite, 1.0);
  ASSERT_TRUE(stuck.hasTurn());
  EXPECT_TRUE(waiting.WaitLock(0.5));
  EXPECT_TRUE(HeldForAnOlderCopy(File()));
}

// Whatever stands at the queue file's name that is no queue file, locking
// goes on as without a queue, and the thing is left as it was: a link is
// never followed, a FIFO never waited on.
TEST_F(LockQueueTest, AQueueFileThatCannotBeUsedLeavesTheFilesOwnLock) {
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::function<void()> check;
  } cases[] = {
      {"a link to a classmate's file",
       [&] {
         dir.Write("home/notes.txt", "mine");
         fs::create_symlink(dir.path() / "home/notes.txt", QueueFile());
       },
       [&] {
         EXPECT_TRUE(fs::is_symlink(QueueFile()));
         EXPECT_EQ(dir.Read("home/notes.txt"), "mine");
         EXPECT_FALSE(LockedAnywhere(dir.path() / "home/notes.txt")) << "locked through the link";
       }},
      {"a link to a name not there",
       [&] { fs::create_symlink(dir.path() / "home/new.txt", QueueFile()); },
       [&] { EXPECT_FALSE(fs::exists(dir.path() / "home/new.txt")) << "made through the link"; }},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QueueFile().c_str(), 0666), 0); },
       [&] { EXPECT_TRUE(fs::is_fifo(QueueFile())); }},
      {"a folder", [&] { fs::create_directory(QueueFile()); }, [&] { EXPECT_TRUE(fs::is_directory(QueueFile())); }},
      {"a hard link of another file",
       [&] {
         dir.Write("kverror.txt", "log");
         fs::create_hard_link(dir.path() / "kverror.txt", QueueFile());
       },
       [&] {
         EXPECT_EQ(dir.Read("kverror.txt"), "log");
         EXPECT_FALSE(LockedAnywhere(dir.path() / "kverror.txt"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    for (Access access : {Access::kRead, Access::kReadWrite}) {
      LockQueue queue;
      WaitTurn(queue, access == Access::kRead ? Use::kRead : Use::kWrite, 0.05);
      EXPECT_FALSE(queue.hasTurn());
      SharedFile file(File(), access);
      ASSERT_TRUE(file.WaitLock(1.0));
      EXPECT_TRUE(HeldForAnOlderCopy(File()));
      c.check();
    }
    SaveLine(c.what);
    c.check();
    fs::remove_all(QueueFile());
    fs::remove_all(dir.path() / "home");
  }
  EXPECT_EQ(dir.Read("users.ORV"),
            "one\r\na link to a classmate's file\r\na link to a name not there\r\na FIFO\r\na folder\r\n"
            "a hard link of another file\r\n");
}

// A classmate removes the queue file while copies wait in it: the waiting
// copy still gets the file when its holder lets go, a newcomer makes a new
// queue file, and the file's own lock keeps the two apart meanwhile.
TEST_F(LockQueueTest, AQueueFileRemovedWhileCopiesWaitStillLeavesThemApart) {
  auto held = std::make_unique<SharedFile>(File(), Access::kReadWrite);
  ASSERT_TRUE(held->WaitLock(1.0));
  SharedFile waiting(File(), Access::kReadWrite);
  std::thread classmate([&] {
    usleep(50000);
    fs::remove(QueueFile());
    usleep(50000);
    held.reset();
  });
  EXPECT_TRUE(waiting.WaitLock(5.0));
  classmate.join();
  EXPECT_FALSE(fs::exists(QueueFile()));

  SharedFile newcomer(File(), Access::kReadWrite);
  EXPECT_FALSE(newcomer.WaitLock(0.1)) << "in another queue, but not in the file";
  EXPECT_TRUE(fs::exists(QueueFile()));
  LockQueue turn;
  WaitTurn(turn, Use::kWrite, 0.05);
  EXPECT_TRUE(turn.hasTurn()) << "the new queue's turn was given back with the give-up";
}

// A student's copy in a folder it may not write, or with a queue file it
// may not write: no queue, no error, the file's own lock as before (a
// reader still shares a queue file it may read). Run as an ordinary user,
// since root may write anything.
TEST_F(LockQueueTest, AFolderOrQueueFileNotOpenToTheStudentLeavesTheFilesOwnLock) {
  constexpr uid_t kStudent = 1000;
  if (geteuid() == 0) {
    ASSERT_EQ(::chown(dir.path().c_str(), kStudent, kStudent), 0);
    ASSERT_EQ(::chown(File().c_str(), kStudent, kStudent), 0);
  }
  pid_t student = fork();
  if (student == 0) {
    if (geteuid() == 0 && (::setresgid(kStudent, kStudent, kStudent) != 0 || ::setresuid(kStudent, kStudent, kStudent) != 0))
      _exit(10);
    auto outcome = [&](Access access, bool queued) {
      LockQueue queue;
      WaitTurn(queue, access == Access::kRead ? Use::kRead : Use::kWrite, 0.05);
      if (queue.hasTurn() != queued) return 1;
      SharedFile file(File(), access);
      if (!file.WaitLock(1.0) || !HeldForAnOlderCopy(File())) return 2;
      return 0;
    };
    // A folder it may not write: nothing made there.
    ::chmod(dir.path().c_str(), 0555);
    if (int failed = outcome(Access::kReadWrite, false)) _exit(20 + failed);
    if (fs::exists(QueueFile())) _exit(30);
    ::chmod(dir.path().c_str(), 0755);
    // A queue file it may only read.
    OwnedFd made(::open(QueueFile().c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0444));
    if (!made) _exit(40);
    if (int failed = outcome(Access::kReadWrite, false)) _exit(40 + failed);
    if (int failed = outcome(Access::kRead, true)) _exit(50 + failed);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(student, &status, 0), student);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no student user; 2x: read-only folder; 30: a queue file made there; "
                                        "4x: a queue file it may not write; 5x: a reader of that file";
}

}  // namespace
}  // namespace tiklari
