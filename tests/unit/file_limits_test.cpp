// Each kind of file the program reads has its size limit: a file one byte
// over it is refused by its reader with error 203, naming the file, and one
// at the limit is read. The files are made here, in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "lessons/core/lesson_file.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "shell/core/configuration.h"
#include "support/test_program.h"
#include "typingtest/core/typing_text.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

// Bytes that every reader takes as far as their size goes: words on one line.
std::string Words(size_t size) {
  std::string bytes(size, 'x');
  for (size_t i = 4; i < size; i += 5) bytes[i] = ' ';
  return bytes;
}

// The location of the refusal, or "" when the reader took the file (or
// failed on its content, which is not the point here).
std::string Refusal(const std::function<void(Program&)>& read) {
  testing::TestProgram t;
  t.program.user.name = "Matti";
  try {
    read(t.program);
  } catch (const DosError& e) {
    if (e.number() == err::kFileInvalid) return e.location();
  }
  return "";
}

TEST(FileLimits, EachKindOfFileIsRefusedOverItsLimit) {
  const struct {
    const char* kind;
    const char* file;
    size_t limit;
    std::function<void(Program&)> read;
  } kinds[] = {
      {"configuration", "kirvo.CFG", kConfigurationSizeLimit, [](Program& p) { ReadConfiguration(p, ""); }},
      {"typing text", "TEKSTI.EXM", kTextFileLimit, [](Program& p) { LoadTypingText(p, "teksti.exm", false); }},
      {"lesson", "course1.dat", kTextFileLimit,
       [](Program&) { ReadContentLines("COURSE1.DAT", LineRule::kLesson); }},
      {"register at login", "users.ORV", kRegisterSizeLimit, [](Program& p) { FindUser(p, "Matti"); }},
      {"register at an update", "users.ORV", kRegisterSizeLimit,
       [](Program& p) { LokiUpdate(p, "kurssilla", " 3"); }},
      {"key index", "KeyIndex.ORV", kKeyIndexSizeLimit, [](Program& p) { LoadKeyIndex(p, 1); }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    testing::TempDir dir(true);
    const std::string over =
        "File " + fs::current_path().string() + "/" + k.file + " is larger than " + std::to_string(k.limit) + " bytes";
    dir.Write(k.file, Words(k.limit + 1));
    EXPECT_EQ(Refusal(k.read), over);
    dir.Write(k.file, Words(k.limit));
    EXPECT_EQ(Refusal(k.read), "");
  }
}

}  // namespace
}  // namespace tiklari
