// A copy killed in the middle of its work: a copy rewrites the register and
// its key index block 200 times and is killed at a random moment. Both files
// then read back cleanly, each holding the whole content of one of the
// rewrites, and the next copy gets the locks at once. A copy adding
// students, killed, leaves every record its key index block.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <string>

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "support/test_program.h"
#include "text/number_text.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

constexpr int kRewrites = 200;
constexpr int kRounds = 12;
constexpr int kStudent = 2;  // of three
constexpr int16_t kPresses = 60;  // past 50 presses a save replaces the weighted figures

std::string Name(int i) { return "Oppilas " + std::to_string(i); }

// The record lines of student i after rewrite k (0: as added).
std::string RegisterAfter(int k) {
  std::string text;
  for (int i = 1; i <= 3; ++i) {
    std::string rivilla = i == kStudent && k > 0 ? SignedNumberText(k) : "EI TIETOA";
    for (const std::string& line : {Name(i), std::string("EI TIETOA"), std::string("EI TIETOA"),
                                    std::string("EI TIETOA"), rivilla, std::string("1-"), std::string("EI TIETOA"),
                                    std::string("EI TIETOA")})
      text += line + "\r\n";
  }
  return text;
}

void PutRecord(std::string& bytes, int64_t record, int16_t value) {
  size_t at = static_cast<size_t>(record - 1) * 2;
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// The key index after save k: the student's block was loaded as zeros (and
// so reset to the current format) and then saved k times.
std::string IndexAfter(int k) {
  std::string bytes(3 * kKeyIndexBlock * 2, '\0');
  if (k == 0) return bytes;
  int64_t base = (kStudent - 1) * kKeyIndexBlock;
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) PutRecord(bytes, base + 3 * (code - 32), kResetMark);
  PutRecord(bytes, base + 3 * (kFormatKeyCode - 32), kFormatMark);
  PutRecord(bytes, base + 3 * ('a' - 32) - 2, static_cast<int16_t>(kPresses * k));
  PutRecord(bytes, base + 3 * ('a' - 32) - 1, static_cast<int16_t>(k % 7));
  PutRecord(bytes, base + 3 * ('a' - 32), kPresses);
  return bytes;
}

// The rewrite whose content `text` is, or -1.
template <typename Content>
int WhichRewrite(const std::string& text, Content content) {
  for (int k = 0; k <= kRewrites; ++k)
    if (text == content(k)) return k;
  return -1;
}

[[noreturn]] void RewritingCopy() {
  int status = 0;
  try {
    testing::TestProgram t;
    Program& p = t.program;
    p.startup.networkMode = true;
    p.user.name = Name(kStudent);
    if (!FindUser(p, p.user.name)) _exit(100);
    for (int k = 1; k <= kRewrites; ++k) {
      p.user.keyCounts['a'] = {kPresses, static_cast<int16_t>(k % 7)};
      LokiUpdate(p, "rivilla", SignedNumberText(k));
      SaveKeyStatistics(p);
    }
  } catch (const DosError& error) {
    status = error.number() % 256;
  }
  _exit(status);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Waits until the copy has made its first step: a loaded machine may start
// it late, and a kill before that step tells nothing. The kill then comes at
// a random moment of the rest of its run.
void AfterTheFirstStep(double runSeconds, const std::function<bool()>& done) {
  auto start = std::chrono::steady_clock::now();
  while (!done() && Seconds(start) < 10 * runSeconds + 1) usleep(200);
}

class KillTest : public ::testing::Test {
 protected:
  void FreshFiles() {
    dir.Write("users.ORV", RegisterAfter(0));
    dir.Write("KeyIndex.ORV", IndexAfter(0));
  }

  testing::TempDir dir{true};
};

TEST_F(KillTest, AKilledCopyLeavesOneWholeRewriteOfEachFile) {
  // A run to its end gives the last rewrite and the time a run takes.
  FreshFiles();
  auto start = std::chrono::steady_clock::now();
  pid_t whole = fork();
  if (whole == 0) RewritingCopy();
  int status = 0;
  waitpid(whole, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  double runSeconds = Seconds(start);
  ASSERT_EQ(dir.Read("users.ORV"), RegisterAfter(kRewrites));
  ASSERT_TRUE(dir.Read("KeyIndex.ORV") == IndexAfter(kRewrites));

  std::mt19937 random(4242);
  std::uniform_real_distribution<double> moment(0, 0.9 * runSeconds);
  int inTheMiddle = 0;
  for (int round = 1; round <= kRounds; ++round) {
    FreshFiles();
    pid_t copy = fork();
    if (copy == 0) RewritingCopy();
    AfterTheFirstStep(runSeconds, [&] { return WhichRewrite(dir.Read("users.ORV"), RegisterAfter) > 0; });
    usleep(static_cast<useconds_t>(moment(random) * 1e6));
    kill(copy, SIGKILL);
    waitpid(copy, &status, 0);

    int reg = WhichRewrite(dir.Read("users.ORV"), RegisterAfter);
    int index = WhichRewrite(dir.Read("KeyIndex.ORV"), IndexAfter);
    ASSERT_GE(reg, 0) << "round " << round << ": the register is no rewrite's whole content";
    ASSERT_GE(index, 0) << "round " << round << ": the key index is no rewrite's whole content";
    // The register is written first, then the block of the same update.
    EXPECT_TRUE(index == reg || index == reg - 1) << "round " << round << ": register " << reg << ", index " << index;
    if (reg > 0 && reg < kRewrites) ++inTheMiddle;

    // The next copy reads both back, and no lock outlived the killed copy:
    // with a lock still held its waits would end in 212.
    testing::TestProgram next;
    Program& p = next.program;
    p.startup.networkMode = true;
    double before = next.machine.TimeOfDay();
    ASSERT_TRUE(FindUser(p, Name(kStudent)));
    EXPECT_EQ(p.user.profile.rivilla, reg);
    EXPECT_EQ(p.user.keyIndex['a'].n, kPresses * index);
    p.user.name = Name(kStudent);
    p.user.keyCounts['b'] = {1, 0};
    EXPECT_NO_THROW({
      LokiUpdate(p, "kurssilla", " 5");
      SaveKeyStatistics(p);
    }) << "round " << round;
    EXPECT_EQ(next.machine.TimeOfDay(), before) << "round " << round << ": a lock wait";
  }
  EXPECT_GE(inTheMiddle, kRounds / 2) << "too few kills landed between the first and the last rewrite";
}

constexpr int kAdded = 40;  // students a copy adds, of the register's 50

[[noreturn]] void AddingCopy() {
  int status = 0;
  try {
    testing::TestProgram t;
    t.program.startup.networkMode = true;
    for (int i = 1; i <= kAdded; ++i)
      if (AddUser(t.program, Name(i)) != AddResult::kAdded) _exit(100);
  } catch (const DosError& error) {
    status = error.number() % 256;
  }
  _exit(status);
}

// The records of the register, which must be whole.
size_t WholeRecords(const std::string& text) {
  size_t lines = 0;
  std::string line;
  for (size_t pos = 0; TakeLine(text, pos, line);) ++lines;
  EXPECT_EQ(lines % kRecordLines, 0u) << "a record cut short";
  EXPECT_TRUE(text.empty() || text.ends_with("\r\n"));
  return lines / kRecordLines;
}

TEST_F(KillTest, AKilledCopyAddingStudentsLeavesEveryRecordItsBlock) {
  dir.Write("users.ORV", "");
  dir.Write("KeyIndex.ORV", "");
  auto start = std::chrono::steady_clock::now();
  pid_t whole = fork();
  if (whole == 0) AddingCopy();
  int status = 0;
  waitpid(whole, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  double runSeconds = Seconds(start);
  ASSERT_EQ(WholeRecords(dir.Read("users.ORV")), size_t{kAdded});

  std::mt19937 random(4343);
  std::uniform_real_distribution<double> moment(0, 0.9 * runSeconds);
  int inTheMiddle = 0;
  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    dir.Write("users.ORV", "");
    dir.Write("KeyIndex.ORV", "");
    pid_t copy = fork();
    if (copy == 0) AddingCopy();
    AfterTheFirstStep(runSeconds, [&] { return WholeRecords(dir.Read("users.ORV")) > 0; });
    usleep(static_cast<useconds_t>(moment(random) * 1e6));
    kill(copy, SIGKILL);
    waitpid(copy, &status, 0);

    size_t records = WholeRecords(dir.Read("users.ORV"));
    std::string index = dir.Read("KeyIndex.ORV");
    ASSERT_EQ(index.size() % (kKeyIndexBlock * 2), 0u) << "the key index ends inside a block";
    size_t blocks = index.size() / (kKeyIndexBlock * 2);
    EXPECT_TRUE(blocks == records || blocks == records + 1) << records << " records, " << blocks << " blocks";
    EXPECT_EQ(index.find_first_not_of('\0'), std::string::npos) << "a new block is zero";
    if (records > 0 && records < kAdded) ++inTheMiddle;

    // Every student logs in, and the next one added takes the next number.
    testing::TestProgram next;
    Program& p = next.program;
    p.startup.networkMode = true;
    for (int i = 1; i <= static_cast<int>(records); ++i) {
      bool found = false;
      EXPECT_EQ(testing::DosErrorNumber([&] { found = FindUser(p, Name(i)); }), 0) << Name(i);
      EXPECT_TRUE(found) << Name(i);
    }
    ASSERT_EQ(AddUser(p, "Uusi"), AddResult::kAdded);
    EXPECT_EQ(p.user.number, static_cast<int32_t>(records + 1));
    EXPECT_EQ(dir.Read("KeyIndex.ORV").size(), (records + 1) * kKeyIndexBlock * 2);
  }
  EXPECT_GE(inTheMiddle, kRounds / 2) << "too few kills landed between the first and the last student";
}

}  // namespace
}  // namespace tiklari
