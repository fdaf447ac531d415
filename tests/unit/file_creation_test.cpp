/*
 * Checks which paths may be opened for writing when other users can put entries into the same
 * folder. The fixture builds a class folder with a victim's file outside it, and its tests plant
 * symbolic or hard links to that file, varying who owns them, then see whether OpenToWrite follows
 * or refuses. The remaining tests cover FIFOs, folders and the replacing of a whole file through a
 * temporary one. Cases that depend on foreign ownership run only as root.
 */
#include "platform/file_creation.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/dos_error.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

// Users that own the class folder and a classmate's links; only root can
// give entries to them, so the cases that need them are skipped elsewhere.
constexpr uid_t kFolderOwner = 2203;
constexpr uid_t kClassmate = 2202;

bool CanGiveAway() { return geteuid() == 0; }

// lchown changes the link itself, where chown would change the file it leads to. A group of -1
// leaves the group alone.
void Own(const fs::path& entry, uid_t owner) { ASSERT_EQ(lchown(entry.c_str(), owner, static_cast<gid_t>(-1)), 0); }

// A refusal leaves as a DosError from the open, before any byte is written.
void WriteThrough(const fs::path& path, int flags, const std::string& bytes) {
  OwnedFd fd = OpenToWrite(path, flags);
  EXPECT_EQ(write(fd.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// A class folder (owned by kFolderOwner when the test may say so) with the
// victim's file outside it and a link to that file planted inside.
class PlantedLink : public ::testing::Test {
 protected:
  // Writing .keep is what creates the class folder. Without root the folder stays with the user
  // running the test.
  void SetUp() override {
    dir_.Write("class/.keep", "");
    dir_.Write("home/notes.txt", "the victim's own\n");
    if (CanGiveAway()) Own(Class(), kFolderOwner);
  }
  fs::path Class() const { return dir_.path() / "class"; }
  fs::path Victim() const { return dir_.path() / "home" / "notes.txt"; }

  testing::TempDir dir_;
};

TEST_F(PlantedLink, AClassmatesLinkIsRefusedAndNamedWhateverTheOpen) {
  if (!CanGiveAway()) GTEST_SKIP() << "needs root, to give the link to a classmate";
  // In the last case the link is a folder in the middle of the path, not the final name, so
  // checking only the last component would miss it.
  const struct {
    const char* what;
    std::string entry;  // planted in the class folder
    std::string opened;  // below the class folder
    int flags;
  } cases[] = {
      {"appended to", "tulokset.csv", "tulokset.csv", O_WRONLY | O_CREAT | O_APPEND},
      {"truncated", "PRINTOUT.TXT", "PRINTOUT.TXT", O_WRONLY | O_CREAT | O_TRUNC},
      {"read and written", "KeyIndex.ORV", "KeyIndex.ORV", O_RDWR | O_CREAT},
      {"a folder on the way", "logs", "logs/notes.txt", O_WRONLY | O_CREAT | O_APPEND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path link = Class() / c.entry;
    fs::create_symlink(c.entry == "logs" ? Victim().parent_path() : Victim(), link);
    Own(link, kClassmate);
    try {
      WriteThrough(Class() / c.opened, c.flags, "planted\n");
      ADD_FAILURE() << "written through " << link;
    } catch (const DosError& e) {
      EXPECT_EQ(e.number(), dos::kAccessDenied);
      // The message must name the planted link, so that the user can find the entry that caused
      // the refusal.
      EXPECT_NE(e.location().find(link.string()), std::string::npos) << e.location();
    }
    EXPECT_EQ(dir_.Read("home/notes.txt"), "the victim's own\n");
    // Removes the link only, never the file it leads to.
    fs::remove(link);
  }
}

// A dangling link would have the open create a file where the link leads.
TEST_F(PlantedLink, ADanglingOneCreatesNothing) {
  if (!CanGiveAway()) GTEST_SKIP() << "needs root, to give the link to a classmate";
  const fs::path link = Class() / "trishigh.ORV";
  fs::create_symlink(dir_.path() / "home" / "new.ORV", link);
  Own(link, kClassmate);
  EXPECT_EQ(testing::DosErrorNumber([&] { OpenToWrite(link, O_RDWR | O_CREAT); }), dos::kAccessDenied);
  EXPECT_FALSE(fs::exists(dir_.path() / "home" / "new.ORV"));
}

TEST_F(PlantedLink, OnesOfTheFolderOwnerTheUserOrRootAreFollowed) {
  // Without root only the user's own link can be made, so the list starts with that one and grows
  // when ownership can be given away.
  std::vector<std::pair<const char*, uid_t>> owners = {{"the user's own", geteuid()}};
  if (CanGiveAway()) owners.insert(owners.end(), {{"the folder owner's", kFolderOwner}, {"root's", 0}});
  for (const auto& [what, owner] : owners) {
    SCOPED_TRACE(what);
    const fs::path link = Class() / "linked.txt";
    fs::create_symlink(Victim(), link);
    if (CanGiveAway()) Own(link, owner);
    EXPECT_EQ(WritableTarget(link), Victim());
    WriteThrough(link, O_WRONLY | O_APPEND, "more\n");
    fs::remove(link);
  }
  // Each pass appended "more\n", and the number of passes varies, so only the first 17 characters,
  // the original line with its line end, are compared.
  EXPECT_EQ(dir_.Read("home/notes.txt").substr(0, 17), "the victim's own\n");
}

// A hard link is the victim's file itself under a second name, so there is no link owner to
// examine; the folder belonging to someone else is what sets this case apart.
TEST_F(PlantedLink, AHardLinkInAFolderOfAnothersIsNotWrittenInPlace) {
  if (!CanGiveAway()) GTEST_SKIP() << "needs root, to give the folder away";
  fs::create_hard_link(Victim(), Class() / "kverror.txt");
  EXPECT_EQ(testing::DosErrorNumber([&] { OpenToWrite(Class() / "kverror.txt", O_WRONLY | O_APPEND); }), dos::kAccessDenied);
  EXPECT_EQ(testing::DosErrorNumber([&] { OpenToWrite(Class() / "kverror.txt", O_WRONLY | O_TRUNC); }), dos::kAccessDenied);
  EXPECT_EQ(dir_.Read("home/notes.txt"), "the victim's own\n");
}

TEST(OpenToWrite, AFifoOrAFolderIsRefusedWithoutWaiting) {
  testing::TempDir dir;
  ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir.path() / "folder");
  // Opening a FIFO for writing normally waits for a reader. The check asks only for some error,
  // not a particular number.
  EXPECT_NE(testing::DosErrorNumber([&] { OpenToWrite(dir.path() / "fifo", O_WRONLY | O_CREAT | O_TRUNC); }), 0);
  EXPECT_EQ(testing::DosErrorNumber([&] { OpenToWrite(dir.path() / "folder", O_WRONLY | O_CREAT); }), dos::kPathFileAccess);
}

TEST(WriteFileWhole, ReplacesThroughAFreshTemporaryAndLeavesNoOther) {
  testing::TempDir dir;
  dir.Write("kirvo.CFG", "old");
  // The old fixed temporary name, planted: never written through.
  fs::create_symlink(dir.path() / "victim", dir.path() / ".kirvo.CFG.new");
  WriteFileWhole(dir.path() / "kirvo.CFG", "new", 0640);
  EXPECT_EQ(dir.Read("kirvo.CFG"), "new");
  EXPECT_EQ(fs::status(dir.path() / "kirvo.CFG").permissions(), fs::perms(0640));
  // Writing through the planted link would have created this file.
  EXPECT_FALSE(fs::exists(dir.path() / "victim"));
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename());
  // The planted link must survive untouched, and a temporary file left behind would show up as a
  // third name.
  EXPECT_EQ(names, (std::set<std::string>{"kirvo.CFG", ".kirvo.CFG.new"}));
}

}  // namespace
}  // namespace tiklari
