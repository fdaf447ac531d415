#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/cp437_literal.h"
#include "platform/dos_error.h"
#include "platform/file_lock.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

// Lists a folder in the order readdir gives, unsorted and with "." and ".." included. Tests take
// their expected order from here, since it depends on the file system and cannot be written down
// beforehand.
std::vector<std::string> DirectoryOrder(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (dirent* entry = readdir(dir)) names.push_back(entry->d_name);
  closedir(dir);
  return names;
}

// Maps a drive letter to a folder for as long as the object lives. The destructor unsets the
// variable and does not bring back an earlier value. Only the pointer to the name is kept, so the
// name must outlive the object, as a literal does.
class DriveVariable {
 public:
  DriveVariable(const char* name, const fs::path& folder) : name_(name) { setenv(name, folder.c_str(), 1); }
  ~DriveVariable() { unsetenv(name_); }

 private:
  const char* name_;
};

TEST(DosFiles, ComponentsMatchWithoutCaseAndNewOnesKeepTheirs) {
  // With true the temporary folder is also the working directory, which is why the relative names
  // below are found in it.
  testing::TempDir dir(true);
  dir.Write("Data/Sub/File.TXT", "x");
  dir.Write("M\xC3\xA4ki.txt", "x");  // a UTF-8 name on the disk
  // Doubled and trailing separators vanish, and a leading "." stays. From the first component that
  // does not exist, the name keeps the caller's spelling: data\New\Other.Txt becomes
  // Data/New/Other.Txt. In the last case 0x8E is a capital Ä that must match the small ä on the
  // disk, so matching ignores case beyond ASCII as well.
  struct Case {
    std::string dosName;
    fs::path expected;
  } cases[] = {
      {"DATA\\SUB\\FILE.TXT", "Data/Sub/File.TXT"},
      {"data/sub/file.txt", "Data/Sub/File.TXT"},
      {"Data\\sub/FILE.txt", "Data/Sub/File.TXT"},
      {"DATA\\\\SUB\\", "Data/Sub"},
      {"data\\New\\Other.Txt", "Data/New/Other.Txt"},
      {".\\DATA\\SUB", "./Data/Sub"},
      {"M\x8EKI.TXT", "M\xC3\xA4ki.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.dosName), c.expected) << c.dosName;
  EXPECT_EQ(ResolvePath((dir.path() / "DATA\\SUB").string()), dir.path() / "Data/Sub");
  EXPECT_TRUE(FileExists("data\\SUB\\file.txt"));
  EXPECT_FALSE(FileExists("DATA\\SUB"));  // a folder is no file
}

TEST(DosFiles, TheNameItselfWinsElseTheFirstMatchInDirectoryOrder) {
  testing::TempDir dir(true);
  dir.Write("abc", "1");
  dir.Write("ABC", "2");
  dir.Write("Abc", "3");
  std::string first;
  // Picks whichever of the three spellings the folder lists first; "aBc" equals none of them, so
  // that one must be its match.
  for (const std::string& name : DirectoryOrder(dir.path()))
    if (first.empty() && (name == "abc" || name == "ABC" || name == "Abc")) first = name;
  EXPECT_EQ(ResolvePath("aBc"), fs::path(first));
  EXPECT_EQ(ReadWholeFile("ABC"), "2");
  EXPECT_EQ(ReadWholeFile("Abc"), "3");
}

// A folder is read once for a name that is not there as spelt, while the
// folder stays as it was; a file added in another case is found at once.
TEST(DosFiles, AFolderReadForANameIsReadAgainOnlyWhenItChanged) {
  testing::TempDir dir(true);
  // ASSERT_EQ returns from the function it stands in, here the lambda, so the lambda has to return
  // void and a failure does not end the test itself.
  auto settle = [&] {
    // Its change time a minute back, as for a folder nobody just wrote.
    timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, ".", times, 0), 0);
  };
  dir.Write("Other.txt", "x");
  settle();
  EXPECT_EQ(ResolvePath("USERS.ORV"), fs::path("USERS.ORV")) << "none there: the name as given";
  // Creating the file moves the folder's change time from a minute ago to now, which is what must
  // make the earlier listing, without a match, out of date.
  dir.Write("users.orv", "1");
  EXPECT_EQ(ResolvePath("USERS.ORV"), fs::path("users.orv")) << "added since: the folder changed";
  settle();
  EXPECT_EQ(ResolvePath("USERS.ORV"), fs::path("users.orv"));
  // A rename also changes the folder's time. If the old listing were still used, the result would
  // be users.orv, a name that is gone.
  fs::rename("users.orv", "Users.Orv");
  EXPECT_EQ(ResolvePath("USERS.ORV"), fs::path("Users.Orv")) << "renamed since";
}

TEST(DosFiles, DriveLetters) {
  testing::TempDir dir(true);
  testing::TempDir drive;
  drive.Write("Users.ORV", "x");
  DriveVariable d("TIKLARI_DRIVE_D", drive.path());
  unsetenv("TIKLARI_DRIVE_A");
  EXPECT_EQ(ResolvePath("C:\\"), fs::path("/"));
  // Compared with the resolved /tmp and not with a fixed path, so both sides go through the same
  // matching of names on this machine.
  EXPECT_EQ(ResolvePath("c:\\TMP"), ResolvePath("/tmp"));
  EXPECT_EQ(ResolvePath("D:\\USERS.ORV"), drive.path() / "Users.ORV");
  // Without a backslash after the colon the name is still looked up in the drive's own folder.
  EXPECT_EQ(ResolvePath("d:users.orv"), drive.path() / "Users.ORV");
  // A drive without a folder raises an error when a path is resolved, while FileExists and
  // DriveAnswers turn the same condition into a plain false.
  EXPECT_EQ(testing::DosErrorNumber([] { ResolvePath("A:\\USERS.ORV"); }), dos::kDriveNotReady);
  EXPECT_FALSE(FileExists("A:\\USERS.ORV"));
  EXPECT_TRUE(DriveAnswers("D:"));
  EXPECT_TRUE(DriveAnswers("C:"));
  EXPECT_FALSE(DriveAnswers("A:"));
  {
    // The variable is set here but its folder does not exist, so having a mapping is not enough
    // for a drive to answer.
    DriveVariable gone("TIKLARI_DRIVE_B", dir.path() / "nothing-here");
    EXPECT_FALSE(DriveAnswers("B:"));
  }
}

TEST(DosFiles, FailuresCarryTheirDosNumbers) {
  testing::TempDir dir(true);
  dir.Write("Folder/file.txt", "x");
  // Returns a callable, because DosErrorNumber has to run the opening itself to catch its error.
  // Opening alone must fail; nothing is read.
  auto read = [](const char* name) { return [name] { TextFile file(name, TextFile::Mode::kInput); }; };
  EXPECT_EQ(testing::DosErrorNumber(read("MISSING.TXT")), dos::kFileNotFound);
  // A missing last component is a missing file, but a missing folder before it, or a file standing
  // where a folder should be, is a missing path.
  EXPECT_EQ(testing::DosErrorNumber(read("FOLDER\\MISSING.TXT")), dos::kFileNotFound);
  EXPECT_EQ(testing::DosErrorNumber(read("NOWHERE\\FILE.TXT")), dos::kPathNotFound);
  EXPECT_EQ(testing::DosErrorNumber(read("FOLDER\\FILE.TXT\\X")), dos::kPathNotFound);
  EXPECT_EQ(testing::DosErrorNumber(read("FOLDER")), dos::kPathFileAccess);
  EXPECT_EQ(testing::DosErrorNumber([] { ReadWholeFile("MISSING.TXT"); }), dos::kFileNotFound);
  EXPECT_EQ(testing::DosErrorNumber([] { TextFile file("NOWHERE\\OUT.TXT", TextFile::Mode::kOutput); }), dos::kPathNotFound);
  EXPECT_EQ(testing::DosErrorNumber([] { ChangeDirectory("NOWHERE"); }), dos::kPathNotFound);
  EXPECT_EQ(testing::DosErrorNumber([] { FindFiles("NOWHERE\\*.*"); }), dos::kPathNotFound);
  EXPECT_EQ(testing::DosErrorNumber([] {
              // On Linux each write to /dev/full fails with ENOSPC. Close is part of the tested
              // call because a line this short may stay buffered until then.
              TextFile full("C:\\dev\\full", TextFile::Mode::kOutput);
              full.WriteLine("no room");
              full.Close();
            }),
            dos::kDiskFull);
  // The numbers are written out instead of taken from the constants, so a changed constant shows
  // up here. Several system errors share one number, such as ENOSPC and EDQUOT with 61.
  struct Case {
    int error;
    int number;
  } cases[] = {{ENOENT, 53}, {ENOSPC, 61}, {EDQUOT, 61}, {EACCES, 75}, {EPERM, 75}, {EROFS, 75},
               {EAGAIN, 70}, {ENOTDIR, 76}, {EIO, 72},   {ENXIO, 71}, {ENODEV, 71}, {ENOLCK, 73}};
  for (const auto& c : cases) EXPECT_EQ(DosErrorFromErrno(c.error), c.number) << c.error;
}

// Every way of reading a file reads regular files only, without waiting for
// the writer of a FIFO, and no more than the limit it is given; the error
// names the file by its whole path.
TEST(DosFiles, OnlyRegularFilesWithinTheirLimitAreRead) {
  testing::TempDir dir(true);
  // The limit is inclusive: the file of 100 bytes must be read and the one of 101 refused.
  constexpr size_t kLimit = 100;
  dir.Write("AT.TXT", std::string(kLimit, 'x'));
  dir.Write("OVER.TXT", std::string(kLimit + 1, 'x'));
  ASSERT_EQ(mkfifo("FIFO.TXT", 0644), 0);
  const std::string here = fs::current_path().string() + "/";
  // A number of 0 means that the file is read without an error. The names are asked for in small
  // letters, while the expected message carries the spelling on the disk.
  const struct {
    const char* name;
    int number;
    std::string location;
  } files[] = {
      {"at.txt", 0, ""},
      {"over.txt", err::kFileInvalid, "File " + here + "OVER.TXT is larger than 100 bytes"},
      {"fifo.txt", dos::kPathFileAccess, "File " + here + "FIFO.TXT is not a regular file"},
      {"/dev/zero", dos::kPathFileAccess, "File /dev/zero is not a regular file"},
  };
  using Read = std::function<void(const char*)>;
  // Each way of reading is run against each file above, so a new reader added here gets the same
  // checks.
  const struct {
    const char* what;
    Read read;
  } readers[] = {
      {"whole", [](const char* name) { ReadWholeFile(name, kLimit); }},
      {"by lines", [](const char* name) { TextFile file(name, TextFile::Mode::kInput, kLimit); }},
      {"shared, to be read",
       [](const char* name) { SharedFile(ResolvePath(name), SharedFile::Access::kRead).Load(kLimit); }},
      {"shared, to be rewritten",
       [](const char* name) { SharedFile(ResolvePath(name), SharedFile::Access::kReadWrite).Load(kLimit); }},
  };
  for (const auto& reader : readers) {
    for (const auto& file : files) {
      SCOPED_TRACE(std::string(reader.what) + " " + file.name);
      try {
        reader.read(file.name);
        // Reached only when nothing was thrown, so it fails for a file that should have been
        // refused; a refusal of the good file fails in the handler instead.
        EXPECT_EQ(file.number, 0);
      } catch (const DosError& e) {
        EXPECT_EQ(e.number(), file.number);
        EXPECT_EQ(e.location(), file.location);
      }
    }
  }
}

TEST(DosFiles, LinesEndInCrLfLfOrALoneCr) {
  testing::TempDir dir(true);
  // The bytes of "empty lines" split as CR LF, LF, CR, CR LF, which makes four ends and four empty
  // lines. In "a\n\rb" the LF ends "a" and the CR ends an empty line, since only CR followed by LF
  // counts as one end.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"LF", "one\ntwo\n", {"one", "two"}},
      {"lone CR", "one\rtwo\r", {"one", "two"}},
      {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"last line without an end", "one\r\ntwo", {"one", "two"}},
      {"empty lines", "\r\n\n\r\r\n", {"", "", "", ""}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) {
    dir.Write("TEXT.TXT", c.bytes);
    TextFile file("text.txt", TextFile::Mode::kInput);
    std::vector<std::string> lines;
    for (std::string line; file.ReadLine(line);) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_TRUE(file.AtEnd()) << c.name;
    // ReadLine reports the end by returning false, whereas NextLine raises an error there.
    EXPECT_EQ(testing::DosErrorNumber([&] { file.NextLine(); }), dos::kInputPastEnd) << c.name;
  }
}

TEST(DosFiles, WrittenLinesEndInCrLfAndAppendKeepsWhatWasThere) {
  testing::TempDir dir(true);
  {
    TextFile out("New.TXT", TextFile::Mode::kOutput);
    out.WriteLine("PÄÄ"_cp);
    // Write adds no line end, so this line stays open across the close. The empty WriteLine after
    // reopening finishes it, giving "x" and CR LF, not a separate blank line.
    out.Write("x");
    out.Close();
  }
  {
    TextFile more("NEW.txt", TextFile::Mode::kAppend);
    more.WriteLine("");
    more.WriteLine("end");
  }  // the destructor sends the rest
  EXPECT_EQ(dir.Read("New.TXT"), "P\x8E\x8E\r\nx\r\nend\r\n");
  // Output mode must drop the earlier content, and a line of 100000 bytes must arrive whole: the
  // file ends up at exactly 100002 bytes with its CR LF.
  std::string big(100000, 'y');
  {
    TextFile out("NEW.TXT", TextFile::Mode::kOutput);
    out.WriteLine(big);
    out.Close();
  }
  EXPECT_EQ(ReadWholeFile("new.txt"), big + "\r\n");
}

TEST(DosFiles, WildcardsMatchNameAndExtensionInDirectoryOrder) {
  testing::TempDir dir(true);
  for (const char* name : {"b.exm", "A.EXM", "c.Exm", "d.exm.bak", "course1.dat", "course12.dat", "COURSE.DAT",
                           "noext", "kirvo.CFG"})
    dir.Write(name, "x");
  // The folder's name fits *.EXM, yet it must not appear among the results, as only files are
  // found.
  dir.Write("folder.exm/inside.txt", "x");
  dir.Write("Texts/one.EXM", "x");
  // Puts the expected names into the order the folder lists them, so the comparison checks order
  // too without assuming a particular file system.
  auto inOrder = [&](std::vector<std::string> names, const fs::path& folder) {
    std::vector<std::string> ordered;
    for (const std::string& name : DirectoryOrder(folder))
      if (std::find(names.begin(), names.end(), name) != names.end()) ordered.push_back(name);
    return ordered;
  };
  // A question mark also matches nothing at the end of a name: COURSE?.DAT takes course1.dat and
  // COURSE.DAT but not course12.dat. The extension is what follows the last dot, so *.EXM passes
  // over d.exm.bak, and "*." takes only names without one.
  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"*.EXM", {"b.exm", "A.EXM", "c.Exm"}},
      {"?.exm", {"b.exm", "A.EXM", "c.Exm"}},
      {"COURSE?.DAT", {"course1.dat", "COURSE.DAT"}},
      {"course*.*", {"course1.dat", "course12.dat", "COURSE.DAT"}},
      {"KIRVO.CFG", {"kirvo.CFG"}},
      {"*.", {"noext"}},
      {"NOEXT", {"noext"}},
      {"*.txt", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(FindFiles(c.pattern), inOrder(c.names, dir.path())) << c.pattern;
  // Nine files were written directly in the folder; noext counts although it has no dot, and the
  // two subfolders do not.
  EXPECT_EQ(FindFiles("*.*").size(), 9u);
  EXPECT_EQ(FindFiles("TEXTS\\*.exm"), std::vector<std::string>{"one.EXM"});
  EXPECT_EQ(FindFiles((dir.path() / "texts/*.EXM").string()), std::vector<std::string>{"one.EXM"});
}

TEST(DosFiles, ANameReachesAFileOfAPatternByWhereItLeadsNotByItsSpelling) {
  testing::TempDir dir(true);
  testing::TempDir drive;
  DriveVariable d("TIKLARI_DRIVE_D", drive.path());
  for (const char* name : {"users.ORV", "LOKI/KeyIndex.ORV", "PRINTOUT.TXT"}) dir.Write(name, "x");
  drive.Write("DATA/exams.ORV", "x");
  fs::create_symlink("users.ORV", dir.path() / "linkki.txt");
  fs::create_symlink("LOKI/uusi.ORV", dir.path() / "tuleva.txt");  // leads to a file not made yet
  // A hard link has no target path to follow, so kopio.txt can only be recognised as users.ORV by
  // being the same file.
  fs::create_hard_link(dir.path() / "users.ORV", dir.path() / "kopio.txt");
  // A name that does not exist yet is judged by where it would be created, so loki\numbfall.orv
  // reaches LOKI\*.ORV. A folder or drive that cannot be found gives false, not an error.
  struct Case {
    std::string name;
    const char* pattern;
    bool reaches;
  } cases[] = {
      {"USERS.orv", "users.ORV", true},
      {"users.ORV", "*.orv", true},
      {"LOKI\\..\\Users.orv", "*.ORV", true},
      {"linkki.txt", "*.ORV", true},
      {"kopio.txt", "*.ORV", true},
      {"tuleva.txt", "loki\\*.orv", true},
      {"loki\\numbfall.orv", "LOKI\\*.ORV", true},  // not made yet
      {"d:\\data\\EXAMS.orv", "D:\\DATA\\*.ORV", true},
      {(dir.path() / "LOKI/keyindex.orv").string(), "loki\\KEYINDEX.ORV", true},
      {"PRINTOUT.TXT", "*.ORV", false},
      {"users.ORV", "LOKI\\*.ORV", false},
      {"LOKI\\users.ORV", "users.ORV", false},  // another folder, not made yet
      {"users.ORV", "EIOLE\\*.ORV", false},
      {"users.ORV", "E:\\*.ORV", false},  // a drive that is not ready
      {"EIOLE\\users.ORV", "*.ORV", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReachesMatch(c.name, c.pattern), c.reaches) << c.name << " / " << c.pattern;
}

TEST(DosFiles, ChangeDirectoryAndEnvironment) {
  testing::TempDir dir(true);
  dir.Write("Data/x", "x");
  ChangeDirectory("DATA");
  EXPECT_EQ(fs::path(CurrentDirectory()), dir.path() / "Data");
  ChangeDirectory("..");
  EXPECT_EQ(fs::path(CurrentDirectory()), dir.path());
  // The environment holds UTF-8 and the program gets code page 437, so each two-byte Ä becomes
  // 0x8E. An unset variable gives no value, which differs from an empty one.
  setenv("TIKLARI_TEST_VALUE", "C:\\K\xC3\x84YTT\xC3\x84J\xC3\x84T", 1);
  EXPECT_EQ(GetEnvironment("TIKLARI_TEST_VALUE"), "C:\\K\x8EYTT\x8EJ\x8ET");
  unsetenv("TIKLARI_TEST_VALUE");
  EXPECT_EQ(GetEnvironment("TIKLARI_TEST_VALUE"), std::nullopt);
}

// A working directory whose shipped file was removed, or whose link leads
// to an installation that is gone, reads the file from the shipped folder;
// what the directory holds itself, and every other folder, reads as before.
TEST(DosFiles, ShippedFilesStandInForMissingOnes) {
  testing::TempDir root(true);
  root.Write("shipped/kirvo.hlp", "apua");
  root.Write("shipped/NUMBER.KEY", "numerot");
  root.Write("shipped/AHO1.EXM", "meri");
  root.Write("shipped/AHO2.EXM", "metsä");
  root.Write("work/AHO1.EXM", "oma meri");
  root.Write("elsewhere/x", "");
  // The target is never created, so the link is an entry in the folder that cannot be opened.
  fs::create_symlink(root.path() / "gone" / "NUMBER.KEY", root.path() / "work" / "NUMBER.KEY");
  ChangeDirectory("work");
  // The working directory is already "work" here, so "." names the folder whose gaps are filled.
  ReadMissingFilesFrom(root.path() / "shipped", ".");

  // A null text marks a name that must not be found and is therefore not opened.
  const struct {
    const char* name;
    bool exists;
    const char* text;
  } cases[] = {
      {"KIRVO.HLP", true, "apua"},        // removed: the shipped one
      {"number.key", true, "numerot"},    // a link that leads nowhere
      {"aho1.exm", true, "oma meri"},     // the directory's own comes first
      {"users.ORV", false, nullptr},      // not shipped
      {"..\\elsewhere\\kirvo.hlp", false, nullptr},  // another folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileExists(c.name), c.exists);
    if (c.text) {
      EXPECT_EQ(ReadWholeFile(c.name), c.text);
      TextFile file(c.name, TextFile::Mode::kInput);
      EXPECT_EQ(file.NextLine(), c.text);
    }
  }
  // AHO1.EXM is in both folders but must be listed once. Sorting removes the dependence on
  // directory order.
  std::vector<std::string> texts = FindFiles("*.EXM");
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"AHO1.EXM", "AHO2.EXM"}));
  EXPECT_EQ(FindFiles("..\\elsewhere\\*.*"), std::vector<std::string>{"x"});

  // Standing in applies to reading only: opening for output must create a new file in "work" and
  // leave the shipped one as it was.
  TextFile written("kirvo.hlp", TextFile::Mode::kOutput);
  written.WriteLine("oma apu");
  written.Close();
  EXPECT_EQ(root.Read("work/kirvo.hlp"), "oma apu\r\n") << "written in the working directory";
  EXPECT_EQ(root.Read("shipped/kirvo.hlp"), "apua");

  // The setting outlasts the call that made it, so it is cleared before other tests run.
  // NUMBER.KEY is then just a link leading nowhere.
  ReadMissingFilesFrom({}, {});
  EXPECT_FALSE(FileExists("NUMBER.KEY")) << "ended";
}

}  // namespace
}  // namespace tiklari
