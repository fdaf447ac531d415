// One student on several copies of the program at once, each copy a real
// process told step by step what to do: their key presses add up on the
// disk, adding one new name at once makes one record, and presses refused
// for the lock are added by the next save that gets through.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

#include "errors/core/shared_file.h"
#include "platform/dos_error.h"
#include "support/sleeping_machine.h"
#include "support/test_program.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

using Step = std::function<int(Program&)>;

using testing::SleepingMachine;

// A copy in network mode in its own process. Go() tells it to do its next
// step; Done() answers what the step returned, or minus the error number
// that ended it.
class Copy {
 public:
  Copy(std::vector<Step> steps, bool realWaits) {
    int orders[2], answers[2];
    if (pipe(orders) != 0 || pipe(answers) != 0) ADD_FAILURE() << "no pipes";
    pid_ = fork();
    if (pid_ == 0) {
      close(orders[1]);
      close(answers[0]);
      Serve(steps, realWaits, orders[0], answers[1]);
    }
    close(orders[0]);
    close(answers[1]);
    orders_ = orders[1];
    answers_ = answers[0];
  }
  ~Copy() {
    close(orders_);
    close(answers_);
    waitpid(pid_, nullptr, 0);
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  void Go() { EXPECT_EQ(write(orders_, "g", 1), 1); }
  int Done() {
    int answer = 0;
    EXPECT_EQ(read(answers_, &answer, sizeof answer), static_cast<ssize_t>(sizeof answer)) << "the copy died";
    return answer;
  }
  int Run() {
    Go();
    return Done();
  }

 private:
  [[noreturn]] static void Serve(const std::vector<Step>& steps, bool realWaits, int orders, int answers) {
    SleepingMachine sleeping;
    ScriptedMachine scripted;
    Program p{realWaits ? static_cast<ScriptedMachine&>(sleeping) : scripted};
    p.startup.networkMode = true;
    char order = 0;
    for (const Step& step : steps) {
      if (read(orders, &order, 1) != 1) break;
      int answer = 0;
      try {
        answer = step(p);
      } catch (const DosError& error) {
        answer = -error.number();
      }
      if (write(answers, &answer, sizeof answer) != static_cast<ssize_t>(sizeof answer)) break;
    }
    _exit(0);
  }

  pid_t pid_ = -1;
  int orders_ = -1;
  int answers_ = -1;
};

constexpr char kStudent[] = "Matti Virtanen";
constexpr int kA = 'a';

Step LogIn() {
  return [](Program& p) {
    p.user.name = kStudent;
    return FindUser(p, kStudent) ? p.user.number : 0;
  };
}

// Types `presses` of "a", `misses` of them wrong, and saves the key statistics.
Step TypeAndSave(int16_t presses, int16_t misses) {
  return [=](Program& p) {
    AddKeyCount(p.user.keyCounts, kA, presses, misses);
    SaveKeyStatistics(p);
    return 0;
  };
}

std::string ZeroBlocks(int count) { return std::string(static_cast<size_t>(count) * kKeyIndexBlock * 2, '\0'); }

std::string Record(const std::string& name) {
  std::string text = name + "\r\n";
  for (const char* line : {"EI TIETOA", "EI TIETOA", "EI TIETOA", "EI TIETOA", "1-", "EI TIETOA", "EI TIETOA"})
    text += std::string(line) + "\r\n";
  return text;
}

// The figures of "a" on the disk, as the next login of the student sees them.
KeyFigures StoredA() {
  testing::TestProgram reader;
  EXPECT_TRUE(FindUser(reader.program, kStudent));
  return reader.program.user.keyIndex[kA];
}

// The figures of "a" after the saves of `batches` (presses, misses) in turn
// into a block that was zero.
KeyFigures Folded(std::initializer_list<KeyCount> batches) {
  KeyIndexTable table{};
  CheckKeyFormat(table);
  for (const KeyCount& batch : batches) {
    KeyCounts counts{};
    counts[kA] = batch;
    FoldKeyCounts(table, counts);
  }
  return table[kA];
}

class SameStudent : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("users.ORV", Record(kStudent));
    dir.Write("KeyIndex.ORV", ZeroBlocks(1));
  }
  testing::TempDir dir{true};
};

TEST_F(SameStudent, TwoCopiesSavingOneStudentAddUpTheirPresses) {
  Copy first({LogIn(), TypeAndSave(20, 3), TypeAndSave(4, 1)}, true);
  Copy second({LogIn(), TypeAndSave(54, 5)}, true);
  ASSERT_EQ(first.Run(), 1);
  ASSERT_EQ(second.Run(), 1);
  EXPECT_EQ(first.Run(), 0);
  EXPECT_EQ(second.Run(), 0);
  EXPECT_EQ(StoredA(), Folded({{20, 3}, {54, 5}}));
  EXPECT_EQ(StoredA().n, 74);
  EXPECT_EQ(first.Run(), 0) << "a later save of the first copy";
  EXPECT_EQ(StoredA(), Folded({{20, 3}, {54, 5}, {4, 1}}));
}

TEST_F(SameStudent, CopiesAddingOneNewNameAtOnceMakeOneRecord) {
  constexpr int kCopies = 8;
  const std::string name = "Uusi Oppilas";
  std::vector<std::unique_ptr<Copy>> copies;
  for (int i = 0; i < kCopies; ++i)
    copies.push_back(std::make_unique<Copy>(
        std::vector<Step>{[&](Program& p) {
                            AddResult result = AddUser(p, name);
                            return result == AddResult::kRegisterFull ? 0 : p.user.number;
                          },
                          TypeAndSave(1, 0)},
        true));
  for (auto& copy : copies) copy->Go();
  for (auto& copy : copies) EXPECT_EQ(copy->Done(), 2) << "every copy logs in to the one new record";
  EXPECT_EQ(dir.Read("users.ORV"), Record(kStudent) + Record(name));
  EXPECT_EQ(dir.Read("KeyIndex.ORV").size(), ZeroBlocks(2).size());

  for (auto& copy : copies) copy->Go();
  for (auto& copy : copies) EXPECT_EQ(copy->Done(), 0);
  testing::TestProgram reader;
  ASSERT_TRUE(FindUser(reader.program, name));
  EXPECT_EQ(reader.program.user.keyIndex[kA].n, kCopies) << "each copy saved into the one block";
}

TEST_F(SameStudent, PressesRefusedForTheLockAreAddedAtTheNextSave) {
  // Another copy holds the key index for longer than the lock waits last.
  Copy holder({[](Program& p) {
                 return SharedOpen(p, KeyIndexFile(p), "r", kKeyIndexChannel) ? -1 : 0;
               },
               [](Program& p) {
                 SharedClose(p, kKeyIndexChannel);
                 return 0;
               }},
              false);
  Copy refused({LogIn(), TypeAndSave(10, 2), TypeAndSave(5, 1)}, false);
  Copy other({LogIn(), TypeAndSave(30, 4)}, false);
  ASSERT_EQ(refused.Run(), 1);
  ASSERT_EQ(other.Run(), 1);
  ASSERT_EQ(holder.Run(), -1);
  EXPECT_EQ(refused.Run(), -err::kSharedLockFailed);
  EXPECT_EQ(holder.Run(), 0);
  EXPECT_EQ(other.Run(), 0);
  EXPECT_EQ(StoredA(), Folded({{30, 4}}));
  EXPECT_EQ(refused.Run(), 0);
  EXPECT_EQ(StoredA(), Folded({{30, 4}, {15, 3}})) << "the refused presses come with the next save";
}

}  // namespace
}  // namespace tiklari
