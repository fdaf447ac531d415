/*
 * Runs SetUpWorkingDirectory on a small shipped directory in a temporary root and inspects what it
 * leaves on disk and says in its message. The configuration is copied so that it can be edited,
 * while the other visible files become links to the shipped ones. Later tests damage a finished
 * directory and run the setup again, or move the shipped files away to see which links
 * LinksToRemovedFiles reports. The tests share only the starting files, as each gets its own root.
 */
#include "shell/core/working_directory_setup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_program.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

// The two path settings stay next to each other and in this order, because the class directory
// test looks for both lines as one string.
constexpr char kShippedConfiguration[] = "VERSIO=200\r\nDATAPOLKU=NONE\r\nTEKSTIPOLKU=NONE\r\nPELIT=T\r\n";

class WorkingDirectorySetup : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.Write("shipped/kirvo.CFG", kShippedConfiguration);
    root_.Write("shipped/course1.dat", "!K asdf\r\n");
    root_.Write("shipped/AHO1.EXM", "Tyven meri\r\n");
    // Present only to show that a name starting with a dot is passed over.
    root_.Write("shipped/.hidden", "x");
  }
  fs::path Shipped() const { return root_.path() / "shipped"; }

  testing::TempDir root_;
};

TEST_F(WorkingDirectorySetup, PersonalOneCopiesTheConfigurationAndLinksTheRest) {
  // None of the directories below the root exist yet, so the setup has to make the parents too.
  const fs::path target = root_.path() / "home" / ".local" / "share" / "tiklari";
  const SetUpOutcome outcome = SetUpWorkingDirectory(Shipped(), target, WorkingDirectoryKind::kPersonal);
  ASSERT_TRUE(outcome.done) << outcome.message;
  EXPECT_NE(outcome.message.find(target.string()), std::string::npos);

  EXPECT_FALSE(fs::is_symlink(target / "kirvo.CFG"));
  EXPECT_EQ(root_.Read("home/.local/share/tiklari/kirvo.CFG"), kShippedConfiguration) << "NONE: the directory itself";
  for (const char* name : {"course1.dat", "AHO1.EXM"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_symlink(target / name));
    // read_symlink gives the path stored in the link without following it, so this pins the link
    // to the full shipped path.
    EXPECT_EQ(fs::read_symlink(target / name), Shipped() / name);
  }
  EXPECT_FALSE(fs::exists(target / ".hidden"));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::set_gid, fs::perms::none);
  // Compares the whole mode, special bits included, so any extra permission fails.
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0700)) << "the owner's alone";
  EXPECT_EQ(fs::status(target / "kirvo.CFG").permissions(), fs::perms(0600));
  EXPECT_NE(outcome.message.find("vain sinä"), std::string::npos) << outcome.message;
  EXPECT_EQ(root_.Read("shipped/kirvo.CFG"), kShippedConfiguration) << "the shipped files stay as they were";
}

// Run on a set-up directory: what it lacks of the shipped files (removed
// there, or new in an update) comes in, links that lead nowhere are mended
// or, for a file no longer shipped, removed; what was written or edited
// there, and links that are not ours, stay byte for byte.
TEST_F(WorkingDirectorySetup, AnExistingOneIsMendedAndKeepsWhatWasWritten) {
  const fs::path target = root_.path() / "mine";
  ASSERT_TRUE(SetUpWorkingDirectory(Shipped(), target, WorkingDirectoryKind::kPersonal).done);
  fs::remove(target / "course1.dat");
  root_.Write("mine/kirvo.CFG", "PELIT=F\r\n");
  root_.Write("mine/users.ORV", "Aino Aalto\r\n");
  // The link goes first, since writing through it could change the shipped text instead of making
  // a file of the user's own.
  fs::remove(target / "AHO1.EXM");
  root_.Write("mine/AHO1.EXM", "oma teksti\r\n");
  root_.Write("shipped/klevel1.dat", "uusi\r\n");  // new in the update
  root_.Write("shipped/lesson0.dat", "!K\r\n");
  fs::create_symlink(root_.path() / "gone" / "lesson0.dat", target / "lesson0.dat");
  fs::create_symlink(root_.path() / "gone" / "old.dat", target / "old.dat");  // renamed away
  // Dangles like old.dat, but its name differs from that of the file it points to, which marks it
  // as the user's own link.
  fs::create_symlink(root_.path() / "gone" / "elsewhere", target / "oma.lnk");

  const SetUpOutcome mended = SetUpWorkingDirectory(Shipped(), target, WorkingDirectoryKind::kPersonal);
  ASSERT_TRUE(mended.done) << mended.message;
  // The two new files are course1.dat and klevel1.dat, the mended link is lesson0.dat and the
  // removed one is old.dat.
  EXPECT_NE(mended.message.find("2 uutta tiedostoa, 1 linkkiä korjattu, 1 vanhaa linkkiä poistettu"), std::string::npos)
      << mended.message;
  for (const char* name : {"course1.dat", "klevel1.dat", "lesson0.dat"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(fs::read_symlink(target / name), Shipped() / name);
  }
  // symlink_status looks at the link itself. A plain exists would follow it and be false for a
  // dangling link that was still there.
  EXPECT_FALSE(fs::exists(fs::symlink_status(target / "old.dat")));
  EXPECT_TRUE(fs::is_symlink(target / "oma.lnk"));
  EXPECT_EQ(root_.Read("mine/kirvo.CFG"), "PELIT=F\r\n");
  EXPECT_EQ(root_.Read("mine/users.ORV"), "Aino Aalto\r\n");
  EXPECT_EQ(root_.Read("mine/AHO1.EXM"), "oma teksti\r\n");

  // A second run must find nothing to do, even though oma.lnk still leads nowhere.
  const SetUpOutcome again = SetUpWorkingDirectory(Shipped(), target, WorkingDirectoryKind::kPersonal);
  EXPECT_TRUE(again.done);
  EXPECT_NE(again.message.find("mitään ei muutettu"), std::string::npos) << again.message;
}

TEST_F(WorkingDirectorySetup, LinksToRemovedFilesAreThoseOfTheirOwnName) {
  const fs::path target = root_.path() / "mine";
  ASSERT_TRUE(SetUpWorkingDirectory(Shipped(), target, WorkingDirectoryKind::kPersonal).done);
  EXPECT_TRUE(LinksToRemovedFiles(target).empty());
  fs::create_symlink(root_.path() / "gone" / "other", target / "oma.lnk");
  fs::rename(Shipped(), root_.path() / "moved");  // the package removed
  // The order counts in this comparison: AHO1.EXM comes before course1.dat. The copied
  // configuration is no link and oma.lnk has another name than its target, so neither is listed.
  EXPECT_EQ(LinksToRemovedFiles(target), (std::vector<fs::path>{target / "AHO1.EXM", target / "course1.dat"}));
}

// A class directory is the group's, and the configuration names it when its
// path fits the setting, so a copy started elsewhere with KRV works there.
TEST_F(WorkingDirectorySetup, ClassDirectory) {
  const struct {
    const char* what;
    // The long name has 34 characters, over the limit under any root. The short one adds only
    // "/c", so it needs a root of at most 28 characters.
    std::string name;
    bool named;
  } cases[] = {
      {"a short path is named in the configuration", "c", true},
      {"a path over 30 characters is not", "a-class-directory-with-a-long-name", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = root_.path() / c.name;
    const SetUpOutcome outcome = SetUpWorkingDirectory(Shipped(), target, WorkingDirectoryKind::kClass);
    ASSERT_TRUE(outcome.done) << outcome.message;
    const fs::perms perms = fs::status(target).permissions();
    EXPECT_NE(perms & fs::perms::set_gid, fs::perms::none);
    EXPECT_NE(perms & fs::perms::group_write, fs::perms::none);
    // 02000 is the set-group-ID bit, which gives new files the directory's group, and 0770 is full
    // access for owner and group.
    EXPECT_EQ(perms, fs::perms(02770)) << "closed to everyone outside the group";
    // The group may read the configuration, but only the owner may write it.
    EXPECT_EQ(fs::status(target / "kirvo.CFG").permissions(), fs::perms(0640));
    EXPECT_NE(outcome.message.find("vain sen omistaja ja ryhmä"), std::string::npos) << outcome.message;
    const std::string configuration = root_.Read(c.name + "/kirvo.CFG");
    const std::string named = "DATAPOLKU=" + target.string() + "\r\nTEKSTIPOLKU=" + target.string() + "\r\n";
    EXPECT_EQ(configuration.find(named) != std::string::npos, c.named) << configuration;
    // The message tells the user to change to the directory exactly when the configuration could
    // not name it.
    EXPECT_EQ(outcome.message.find("cd " + target.string()) != std::string::npos, !c.named) << outcome.message;
  }
}

// A regular file stands where a parent directory is needed, so creation fails whatever rights the
// test runs with. The failure has to come back in the outcome, as an exception would end the test.
TEST_F(WorkingDirectorySetup, ADirectoryThatCannotBeMadeIsReported) {
  root_.Write("file", "x");
  const SetUpOutcome outcome = SetUpWorkingDirectory(Shipped(), root_.path() / "file" / "tiklari",
                                                     WorkingDirectoryKind::kPersonal);
  EXPECT_FALSE(outcome.done);
  EXPECT_NE(outcome.message.find("ei voitu tehdä"), std::string::npos) << outcome.message;
}

}  // namespace
}  // namespace tiklari
