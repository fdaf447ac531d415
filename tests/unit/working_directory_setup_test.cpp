#include "shell/core/working_directory_setup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_program.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

constexpr char kShippedConfiguration[] = "VERSIO=200\r\nDATAPOLKU=NONE\r\nTEKSTIPOLKU=NONE\r\nPELIT=T\r\n";

class WorkingDirectorySetup : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.Write("shipped/kirvo.CFG", kShippedConfiguration);
    root_.Write("shipped/course1.dat", "!K asdf\r\n");
    root_.Write("shipped/AHO1.EXM", "Tyven meri\r\n");
    root_.Write("shipped/.hidden", "x");
  }
  fs::path Shipped() const { return root_.path() / "shipped"; }

  testing::TempDir root_;
};

TEST_F(WorkingDirectorySetup, PersonalOneCopiesTheConfigurationAndLinksTheRest) {
  const fs::path target = root_.path() / "home" / ".local" / "share" / "tiklari";
  const SetUpOutcome outcome = SetUpWorkingDirectory(Shipped(), target, WorkingDirectoryKind::kPersonal);
  ASSERT_TRUE(outcome.made) << outcome.message;
  EXPECT_NE(outcome.message.find(target.string()), std::string::npos);

  EXPECT_FALSE(fs::is_symlink(target / "kirvo.CFG"));
  EXPECT_EQ(root_.Read("home/.local/share/tiklari/kirvo.CFG"), kShippedConfiguration) << "NONE: the directory itself";
  for (const char* name : {"course1.dat", "AHO1.EXM"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::is_symlink(target / name));
    EXPECT_EQ(fs::read_symlink(target / name), Shipped() / name);
  }
  EXPECT_FALSE(fs::exists(target / ".hidden"));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::set_gid, fs::perms::none);
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0700)) << "the owner's alone";
  EXPECT_EQ(fs::status(target / "kirvo.CFG").permissions(), fs::perms(0600));
  EXPECT_NE(outcome.message.find("vain sinä"), std::string::npos) << outcome.message;
  EXPECT_EQ(root_.Read("shipped/kirvo.CFG"), kShippedConfiguration) << "the shipped files stay as they were";
}

TEST_F(WorkingDirectorySetup, AnExistingSetUpIsLeftAlone) {
  root_.Write("mine/KIRVO.cfg", "PELIT=F\r\n");
  const SetUpOutcome outcome = SetUpWorkingDirectory(Shipped(), root_.path() / "mine", WorkingDirectoryKind::kPersonal);
  EXPECT_FALSE(outcome.made);
  EXPECT_NE(outcome.message.find("mitään ei muutettu"), std::string::npos) << outcome.message;
  EXPECT_EQ(root_.Read("mine/KIRVO.cfg"), "PELIT=F\r\n");
  EXPECT_FALSE(fs::exists(root_.path() / "mine" / "course1.dat"));
}

// A class directory is the group's, and the configuration names it when its
// path fits the setting, so a copy started elsewhere with KRV works there.
TEST_F(WorkingDirectorySetup, ClassDirectory) {
  const struct {
    const char* what;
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
    ASSERT_TRUE(outcome.made) << outcome.message;
    const fs::perms perms = fs::status(target).permissions();
    EXPECT_NE(perms & fs::perms::set_gid, fs::perms::none);
    EXPECT_NE(perms & fs::perms::group_write, fs::perms::none);
    EXPECT_EQ(perms, fs::perms(02770)) << "closed to everyone outside the group";
    EXPECT_EQ(fs::status(target / "kirvo.CFG").permissions(), fs::perms(0640));
    EXPECT_NE(outcome.message.find("vain sen omistaja ja ryhmä"), std::string::npos) << outcome.message;
    const std::string configuration = root_.Read(c.name + "/kirvo.CFG");
    const std::string named = "DATAPOLKU=" + target.string() + "\r\nTEKSTIPOLKU=" + target.string() + "\r\n";
    EXPECT_EQ(configuration.find(named) != std::string::npos, c.named) << configuration;
    EXPECT_EQ(outcome.message.find("cd " + target.string()) != std::string::npos, !c.named) << outcome.message;
  }
}

TEST_F(WorkingDirectorySetup, ADirectoryThatCannotBeMadeIsReported) {
  root_.Write("file", "x");
  const SetUpOutcome outcome = SetUpWorkingDirectory(Shipped(), root_.path() / "file" / "tiklari",
                                                     WorkingDirectoryKind::kPersonal);
  EXPECT_FALSE(outcome.made);
  EXPECT_NE(outcome.message.find("ei voitu tehdä"), std::string::npos) << outcome.message;
}

}  // namespace
}  // namespace tiklari
