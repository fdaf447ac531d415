// Students of one class saving to the register in a folder of their group,
// each as a user of its own (as on a school's file server): every save
// leaves the file to the group, so the next student can still save, and
// the queue file the first save made is the group's too, so the next
// student's copy can queue in it. The
// students are run with setpriv, which needs root; elsewhere the test is
// skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/test_program.h"

namespace tiklari {
namespace {

constexpr gid_t kClass = 2100;

struct Student {
  uid_t uid;
  gid_t gid;  // a group of its own; kClass is another group it belongs to
  const char* name;
};
constexpr Student kFirst{2101, 2101, "Aho"};
constexpr Student kSecond{2102, 2102, "Virtanen"};

// Runs a program, found in PATH; its exit status, or -1.
int RunProgram(const std::vector<std::string>& words) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The student's save of one line: 0, or the DOS number of its failure.
int SaveAs(const Student& s, const std::string& file) {
  return RunProgram({"setpriv", "--reuid=" + std::to_string(s.uid), "--regid=" + std::to_string(s.gid),
              "--groups=" + std::to_string(kClass), "--", TIKLARI_APPEND_SHARED_LINE, file, s.name});
}

TEST(SharedGroupTest, EverySaveLeavesTheRegisterToTheClass) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the students as users of their own";
  if (RunProgram({"setpriv", "--version"}) != 0) GTEST_SKIP() << "needs setpriv (util-linux)";
  testing::TempDir dir;
  // The class folder: the group's, without the set-group-ID bit, so a new
  // file would take the group of the student who writes it.
  ASSERT_EQ(chown(dir.path().c_str(), 0, kClass), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0770), 0);
  std::string file = (dir.path() / "users.ORV").string();
  dir.Write("users.ORV", "");
  ASSERT_EQ(chown(file.c_str(), kFirst.uid, kClass), 0);
  ASSERT_EQ(chmod(file.c_str(), 0660), 0);

  std::string expected;
  for (int round = 1; round <= 2; ++round) {
    for (const Student& s : {kSecond, kFirst}) {
      ASSERT_EQ(SaveAs(s, file), 0) << s.name << " in round " << round;
      expected += std::string(s.name) + "\r\n";
      struct stat info{};
      ASSERT_EQ(stat(file.c_str(), &info), 0);
      EXPECT_EQ(info.st_gid, kClass) << "after " << s.name;
      EXPECT_EQ(info.st_mode & 07777, 0660u) << "after " << s.name;
      ASSERT_EQ(stat((dir.path() / "tiklari.lukko").c_str(), &info), 0) << "after " << s.name;
      EXPECT_EQ(info.st_uid, kSecond.uid) << "made by the first save";
      EXPECT_EQ(info.st_gid, kClass) << "after " << s.name;
      EXPECT_EQ(info.st_mode & 07777, 0660u) << "after " << s.name;
    }
  }
  EXPECT_EQ(dir.Read("users.ORV"), expected);
}

}  // namespace
}  // namespace tiklari
