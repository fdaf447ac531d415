// A class folder as a school sets it up: the teacher's, writable by the
// class's group, not sticky. A classmate plants a symbolic link under the
// name of a file the program writes, leading into another student's home;
// that student's own copy (a process of its own, run with setpriv, which
// needs root: elsewhere the test is skipped) must leave the file there as it
// was and name the link it refused. Links of the teacher's are followed as
// before. And the teacher's set-up run again over the folder never writes
// through a planted temporary name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_program.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

constexpr gid_t kClass = 2300;
struct Account {
  uid_t uid;
  const char* name;
};
constexpr Account kTeacher{2301, "teacher"};
constexpr Account kVictim{2302, "victim"};
constexpr Account kClassmate{2303, "classmate"};

struct Outcome {
  int status = -1;
  std::string errors;  // the error output
};

// Runs `words` as `who` (in the class's group) in `folder`.
Outcome RunAs(const Account& who, const fs::path& folder, const std::vector<std::string>& words) {
  const fs::path errors = fs::temp_directory_path() / ("planted-" + std::to_string(getpid()) + ".err");
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    FILE* out = std::freopen(errors.c_str(), "w", stderr);
    if (!out) _exit(126);
    std::vector<std::string> all = {"setpriv", "--reuid=" + std::to_string(who.uid),
                                    "--regid=" + std::to_string(who.uid), "--groups=" + std::to_string(kClass), "--"};
    all.insert(all.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& word : all) argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  Outcome run;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  run.errors = text.str();
  fs::remove(errors);
  return run;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Give(const fs::path& entry, const Account& who, mode_t mode) {
  ASSERT_EQ(chown(entry.c_str(), who.uid, kClass), 0) << entry;
  ASSERT_EQ(chmod(entry.c_str(), mode), 0) << entry;
}

class PlantedLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the class's accounts with setpriv";
    Give(root_.path(), kTeacher, 0755);
    for (const auto& [folder, owner, mode] : {std::tuple{"class", kTeacher, 02770u}, {"victim", kVictim, 0755u},
                                              {"teacher", kTeacher, 02770u}}) {
      fs::create_directory(root_.path() / folder);
      Give(root_.path() / folder, owner, mode);
    }
  }
  fs::path Class() const { return root_.path() / "class"; }
  // A file of the victim's own, outside the class folder.
  fs::path VictimsFile(const std::string& name, const std::string& bytes) const {
    const fs::path file = root_.path() / "victim" / name;
    std::ofstream(file, std::ios::binary) << bytes;
    chown(file.c_str(), kVictim.uid, kVictim.uid);
    return file;
  }
  // `who` plants `name` in the class folder, leading to `target`.
  void Plant(const Account& who, const std::string& name, const fs::path& target) {
    ASSERT_EQ(RunAs(who, Class(), {"ln", "-s", target.string(), name}).status, 0) << name;
  }

  testing::TempDir root_;
};

struct Planted {
  const char* writer;  // write_as_student's kind
  const char* name;    // planted in the class folder
  const char* victims;  // the file it leads to
  bool exists;          // whether that file is there (else the link would make it)
};

constexpr Planted kPlanted[] = {
    {"history", "tulokset.csv", "notes.txt", true},
    {"report", "PRINTOUT.TXT", ".bashrc", true},
    {"error-log", "kverror.txt", "new-in-home.txt", false},
    {"key-index", "KeyIndex.ORV", "binary.dat", true},
    {"high-scores", "trishigh.ORV", "new-list.ORV", false},
};

TEST_F(PlantedLinks, AClassmatesLinkIsRefusedByNameAndTheVictimsFileStaysAsItWas) {
  const std::string before = std::string("the victim's own\r\n") + std::string(540, '\x07') + std::string("\x00\xff", 2);
  for (const Planted& c : kPlanted) {
    SCOPED_TRACE(c.name);
    const fs::path target = root_.path() / "victim" / c.victims;
    if (c.exists) VictimsFile(c.victims, before);
    Plant(kClassmate, c.name, target);
    const Outcome run = RunAs(kVictim, Class(), {TIKLARI_WRITE_AS_STUDENT, c.writer});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find((Class() / c.name).string()), std::string::npos) << run.errors;
    if (c.exists)
      EXPECT_EQ(Bytes(target), before);
    else
      EXPECT_FALSE(fs::exists(target));
    fs::remove(Class() / c.name);
    fs::remove(Class() / "kverror.txt");
  }
}

TEST_F(PlantedLinks, TheTeachersLinksAreFollowed) {
  for (const Planted& c : kPlanted) {
    SCOPED_TRACE(c.name);
    const fs::path target = root_.path() / "teacher" / c.name;
    if (c.exists) {
      std::ofstream(target, std::ios::binary) << "";
      Give(target, kTeacher, 0660);
    }
    Plant(kTeacher, c.name, target);
    const Outcome run = RunAs(kVictim, Class(), {TIKLARI_WRITE_AS_STUDENT, c.writer});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_symlink(Class() / c.name)) << "the link stays a link";
    EXPECT_GT(fs::file_size(target), 0u);
  }
}

// The set-up once wrote its configuration through the fixed name
// ".kirvo.CFG.new"; a classmate's link there led to the teacher's .profile.
TEST_F(PlantedLinks, TheSetUpOverTheFolderNeverWritesThroughAPlantedName) {
  const fs::path profile = root_.path() / "teacher" / ".profile";
  std::ofstream(profile, std::ios::binary) << "export PATH\n";
  Give(profile, kTeacher, 0664);
  Plant(kClassmate, ".kirvo.CFG.new", profile);
  // A checkout in a home only its owner may enter (root's /root) hides the
  // program's data from the teacher's account.
  if (RunAs(kTeacher, root_.path(), {"test", "-r", TIKLARI_DATA_DIR "/kirvo.CFG"}).status != 0)
    GTEST_SKIP() << "the teacher's account cannot read " << TIKLARI_DATA_DIR;
  const Outcome run = RunAs(kTeacher, root_.path(), {TIKLARI_PROGRAM_PATH, "--asenna", Class().string()});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(Bytes(profile), "export PATH\n");
  EXPECT_FALSE(fs::is_symlink(Class() / "kirvo.CFG"));
  EXPECT_NE(Bytes(Class() / "kirvo.CFG").find("DATAPOLKU="), std::string::npos);
}

}  // namespace
}  // namespace tiklari
