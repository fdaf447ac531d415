// Several copies of the program sharing one register and one key index, as
// students on a network drive do: 16 copies update their own records 50
// times each (saving their key index blocks as they go) while 16 more save
// other blocks of the index 50 times each. Every change survives, every
// block holds its last save, and no reader ever sees a half-written file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "support/sleeping_machine.h"
#include "support/test_program.h"
#include "text/number_text.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 16;   // students updating the register, and as many saving other index blocks
constexpr int kUpdates = 50;  // passes of each copy
constexpr int kBlocks = 2 * kCopies;
constexpr useconds_t kStagger = 200000 / kBlocks;  // the copies' starts spread over one lock wait
constexpr std::array<const char*, 4> kSelectors = {"rivilla", "kurssilla", "kirjaimet", "piste3"};

using testing::SleepingMachine;

std::string StudentName(int i) { return "Oppilas " + std::to_string(i); }

// What copy i stores at its update k (1-based): the selector and the value.
const char* SelectorAt(int k) { return kSelectors[static_cast<size_t>(k) % kSelectors.size()]; }
std::string ValueAt(int i, int k) {
  std::string selector = SelectorAt(k);
  if (selector == "rivilla") return SignedNumberText(k);
  if (selector == "kurssilla") return SignedNumberText(i * 100 + k);
  if (selector == "kirjaimet") return std::string(static_cast<size_t>(k % 30 + 1), static_cast<char>('a' + i % 26));
  return "TEKSTI" + std::to_string(i) + "." + std::to_string(k);
}

// The keys typed before save k of the copy that owns block u.
void TypeBeforeSave(KeyCounts& counts, int u, int k) {
  AddKeyCount(counts, 'a' + u % 26, 3 + k % 5, k % 3);
  AddKeyCount(counts, '0' + k % 10, 1 + u % 4, 0);
}

// A block as the copy that owns it must have left it: loaded from zeros
// (which resets it to the current format), then kUpdates saves.
std::string ExpectedBlock(int u) {
  KeyIndexTable table{};
  CheckKeyFormat(table);
  KeyCounts counts{};
  for (int k = 1; k <= kUpdates; ++k) {
    TypeBeforeSave(counts, u, k);
    FoldKeyCounts(table, counts);
  }
  std::string bytes;
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) {
    const KeyFigures& f = table[static_cast<size_t>(code)];
    for (int16_t value : {f.n, f.e, f.p}) {
      bytes.push_back(static_cast<char>(value & 0xFF));
      bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
  }
  return bytes;
}

// Student i's record after all its updates.
std::string ExpectedRecord(int i) {
  std::map<std::string, std::string> last;
  for (int k = 1; k <= kUpdates; ++k) last[SelectorAt(k)] = ValueAt(i, k);
  std::string lines[kRecordLines] = {StudentName(i), "EI TIETOA",       last["kirjaimet"], last["kurssilla"],
                                     last["rivilla"], "1-",             "EI TIETOA",       last["piste3"]};
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The exit status of a copy: 0, or the error number that stopped it. Copy
// `order` starts its work a few milliseconds after the one before, as
// students do, so that the copies' waits overlap in every way.
[[noreturn]] void RunCopy(int order, const std::function<void(Program&)>& work) {
  usleep(static_cast<useconds_t>(order * kStagger));
  int status = 0;
  try {
    SleepingMachine machine;
    Program p{machine};
    p.startup.networkMode = true;
    work(p);
  } catch (const DosError& error) {
    status = error.number() % 256;
  }
  _exit(status);
}

// A pass refused for the lock (212) is done again, as a student answers the
// error window with C and goes on: on a machine loaded far beyond a class's
// (the sanitizer build on two cores, say) a copy may wait longer than the
// lock rule allows. What must never happen is an update lost or torn.
void UntilNotRefused(const std::function<void()>& pass) {
  constexpr int kMaxRefusals = 20;
  for (int refused = 0;; ++refused) {
    try {
      pass();
      return;
    } catch (const DosError& error) {
      if (error.number() != err::kSharedLockFailed || refused == kMaxRefusals) throw;
    }
  }
}

// Logs in as student i and stores one of its fields at every pass, saving
// its key index block each time.
[[noreturn]] void UpdatingCopy(int i) {
  RunCopy(2 * i, [i](Program& p) {
    p.user.name = StudentName(i);
    bool found = false;
    UntilNotRefused([&] { found = FindUser(p, p.user.name); });
    if (!found) _exit(100);
    for (int k = 1; k <= kUpdates; ++k) {
      TypeBeforeSave(p.user.keyCounts, i, k);
      UntilNotRefused([&] { LokiUpdate(p, SelectorAt(k), ValueAt(i, k)); });
      UntilNotRefused([&] { SaveKeyStatistics(p); });
    }
  });
}

// Loads block u and saves it at every pass, outside any register pass.
[[noreturn]] void SavingCopy(int u) {
  RunCopy(2 * (u - kCopies) + 1, [u](Program& p) {
    UntilNotRefused([&] { LoadKeyIndex(p, u); });
    for (int k = 1; k <= kUpdates; ++k) {
      TypeBeforeSave(p.user.keyCounts, u, k);
      UntilNotRefused([&] { SaveKeyIndex(p, u); });
    }
  });
}

// Reads both files without a lock, as fast as it can, until told to stop;
// exits 1 at the first read that is not a whole file.
[[noreturn]] void ReadingCopy(const fs::path& stop) {
  std::string line;
  while (!fs::exists(stop)) {
    std::string text = ReadWholeFile("USERS.ORV");
    size_t lines = 0;
    for (size_t pos = 0; TakeLine(text, pos, line);) ++lines;
    if (lines != kCopies * kRecordLines || !text.ends_with("\r\n")) _exit(1);
    if (ReadWholeFile("KEYINDEX.ORV").size() != size_t{kBlocks} * kKeyIndexBlock * 2) _exit(1);
  }
  _exit(0);
}

pid_t Start(const std::function<void()>& copy) {
  pid_t pid = fork();
  if (pid == 0) copy();
  return pid;
}

int ExitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Concurrency, CopiesSharingTheRegisterAndTheKeyIndexLoseNothing) {
  testing::TempDir dir(true);
  {
    testing::TestProgram setup;
    for (int i = 1; i <= kCopies; ++i) ASSERT_EQ(AddUser(setup.program, StudentName(i)), AddResult::kAdded);
    for (int u = kCopies + 1; u <= kBlocks; ++u) ClearKeyIndexBlock(setup.program, u);
  }
  pid_t reader = Start([&] { ReadingCopy(dir.path() / "stop"); });
  std::map<pid_t, std::string> copies;
  for (int i = 1; i <= kCopies; ++i) copies[Start([i] { UpdatingCopy(i); })] = StudentName(i);
  for (int u = kCopies + 1; u <= kBlocks; ++u) copies[Start([u] { SavingCopy(u); })] = "block " + std::to_string(u);
  for (const auto& [pid, name] : copies) EXPECT_EQ(ExitStatus(pid), 0) << name;
  dir.Write("stop", "");
  EXPECT_EQ(ExitStatus(reader), 0) << "a reader saw a file half written";

  std::string expectedRegister, expectedIndex;
  for (int i = 1; i <= kCopies; ++i) expectedRegister += ExpectedRecord(i);
  for (int u = 1; u <= kBlocks; ++u) expectedIndex += ExpectedBlock(u);
  EXPECT_EQ(dir.Read("users.ORV"), expectedRegister);
  EXPECT_TRUE(dir.Read("KeyIndex.ORV") == expectedIndex) << "a key index block lost a save";

  testing::TestProgram after;
  Program& p = after.program;
  for (int i = 1; i <= kCopies; ++i) {
    ASSERT_TRUE(FindUser(p, StudentName(i)));
    EXPECT_EQ(p.user.number, i);
    EXPECT_EQ(p.user.profile.rivilla, 48) << StudentName(i) << ": the last rivilla stored";
  }
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path() << " left behind";
}

}  // namespace
}  // namespace tiklari
