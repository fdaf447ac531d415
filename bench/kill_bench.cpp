// Copies of the program killed at random while they share the register and
// the key index, in the current folder (which should start empty).
//
//   kill_bench [-c COPIES] [-n UPDATES] [-k KILL_MS] [-s SEED]
//
// COPIES copies in network mode (two per student, so that one student is
// logged in twice at once) each log in as a new student or find the one
// added by its twin, and make UPDATES updates: one key press and a
// LokiUpdate of the copy's own field ("rivilla" or "kurssilla") with the
// update's number, saving the key statistics. Every KILL_MS milliseconds
// one running copy gets SIGKILL and is started again, going on from the
// number its field holds. A copy reports each update after both calls have
// returned. The program's own lock waits are real: 0.2 s per refused
// attempt.
//
// Printed: kills, copies that stopped on an error (by number), and
// - updates lost: reported updates missing at the end (a field below its
//   last number, or fewer presses of the copy's key than updates reported;
//   an update whose copy was killed before it reported may have reached
//   the register and not the index), and fields that a restarted copy
//   found below the last update it had reported;
// - files torn: reads of either file, after each kill and at the end, that
//   were not whole (a record cut short, a block cut short);
// - records without blocks: such reads where the register held more
//   records than the index blocks; and records of one name twice;
// - temporary files left in the folder at the end.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/scripted_machine.h"
#include "support/sleeping_machine.h"
#include "state/program.h"
#include "text/number_text.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

namespace fs = std::filesystem;

using RealWaits = testing::SleepingMachine;

struct Options {
  int copies = 32;
  int updates = 50;
  int killMs = 20;
  unsigned seed = 1;
};

std::string StudentName(int copy) { return "Oppilas " + std::to_string(copy / 2 + 1); }
const char* FieldOf(int copy) { return copy % 2 ? "kurssilla" : "rivilla"; }
int KeyOf(int copy) { return copy % 2 ? 'b' : 'a'; }

// What a copy tells the bench: where it starts, each update done, an error.
struct Message {
  enum Kind : int { kStart, kDone, kError } kind;
  int value;
};

void Tell(int fd, Message message) {
  if (write(fd, &message, sizeof message) != static_cast<ssize_t>(sizeof message)) _exit(99);
}

[[noreturn]] void RunCopy(int copy, const Options& options, int fd) {
  try {
    RealWaits machine;
    Program p{machine};
    p.startup.networkMode = true;
    std::string name = StudentName(copy);
    p.user.name = name;
    if (CheckRegister(p) != RegisterCheck::kPresent || !FindUser(p, name))
      if (AddUser(p, name) == AddResult::kRegisterFull) _exit(98);
    int from = copy % 2 ? p.user.profile.kurssilla : p.user.profile.rivilla;
    Tell(fd, {Message::kStart, from});
    for (int k = from + 1; k <= options.updates; ++k) {
      AddKeyCount(p.user.keyCounts, KeyOf(copy), 1, 0);
      LokiUpdate(p, FieldOf(copy), SignedNumberText(k));
      SaveKeyStatistics(p);
      Tell(fd, {Message::kDone, k});
    }
  } catch (const DosError& error) {
    Tell(fd, {Message::kError, error.number()});
    _exit(1);
  }
  _exit(0);
}

struct Slot {
  pid_t pid = -1;
  int fd = -1;
  int reported = 0;  // the number of the last update reported done
  int reports = 0;   // updates reported done, each one press
  bool finished = false;
};

struct Tally {
  int kills = 0;
  std::map<int, int> errors;
  long lost = 0;
  int reads = 0, torn = 0, withoutBlocks = 0;
};

void Start(Slot& slot, int copy, const Options& options) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(2);
  slot.pid = fork();
  if (slot.pid == 0) {
    close(fds[0]);
    RunCopy(copy, options, fds[1]);
  }
  close(fds[1]);
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  slot.fd = fds[0];
}

// Takes what the copy has told so far.
void Drain(Slot& slot, Tally& tally) {
  Message message{};
  while (read(slot.fd, &message, sizeof message) == static_cast<ssize_t>(sizeof message)) {
    if (message.kind == Message::kStart && message.value < slot.reported) tally.lost += slot.reported - message.value;
    if (message.kind == Message::kDone) {
      slot.reported = message.value;
      ++slot.reports;
    }
    if (message.kind == Message::kError) ++tally.errors[message.value];
  }
}

// A copy whose process has ended: started again unless it did its updates.
void Ended(Slot& slot, int copy, int status, const Options& options, Tally& tally) {
  Drain(slot, tally);
  close(slot.fd);
  slot.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (WIFEXITED(status) && WEXITSTATUS(status) >= 98) std::fprintf(stderr, "copy %d: status %d\n", copy, WEXITSTATUS(status));
  if (!slot.finished) Start(slot, copy, options);
}

size_t Lines(const std::string& text) {
  size_t lines = 0;
  std::string line;
  for (size_t pos = 0; TakeLine(text, pos, line);) ++lines;
  return lines;
}

// Reads both files as any copy might meet them, the register first: a
// record is added after its block, so blocks never lag behind records.
void CheckFiles(Tally& tally) {
  std::string users = FileExists("users.ORV") ? ReadWholeFile("users.ORV") : "";
  std::string index = FileExists("KeyIndex.ORV") ? ReadWholeFile("KeyIndex.ORV") : "";
  ++tally.reads;
  size_t lines = Lines(users);
  bool whole = lines % kRecordLines == 0 && (users.empty() || users.ends_with("\r\n")) &&
               index.size() % (kKeyIndexBlock * 2) == 0;
  if (!whole) ++tally.torn;
  if (lines / kRecordLines > index.size() / (kKeyIndexBlock * 2)) ++tally.withoutBlocks;
}

int Run(const Options& options) {
  std::vector<Slot> slots(static_cast<size_t>(options.copies));
  for (int copy = 0; copy < options.copies; ++copy) Start(slots[static_cast<size_t>(copy)], copy, options);
  Tally tally;
  std::mt19937 random(options.seed);
  for (;;) {
    std::vector<int> running;
    for (int copy = 0; copy < options.copies; ++copy) {
      Slot& slot = slots[static_cast<size_t>(copy)];
      if (slot.finished) continue;
      Drain(slot, tally);
      int status = 0;
      if (waitpid(slot.pid, &status, WNOHANG) == slot.pid) Ended(slot, copy, status, options, tally);
      if (!slot.finished) running.push_back(copy);
    }
    if (running.empty()) break;
    usleep(static_cast<useconds_t>(options.killMs * 1000));
    int victim = running[std::uniform_int_distribution<size_t>(0, running.size() - 1)(random)];
    Slot& slot = slots[static_cast<size_t>(victim)];
    kill(slot.pid, SIGKILL);
    int status = 0;
    waitpid(slot.pid, &status, 0);
    if (WIFSIGNALED(status)) ++tally.kills;
    Ended(slot, victim, status, options, tally);
    CheckFiles(tally);
  }
  CheckFiles(tally);

  // The end state: every field at its last number, every reported press.
  std::set<std::string> names;
  std::string users = ReadWholeFile("users.ORV");
  std::string line;
  int duplicates = 0;
  size_t count = 0;
  for (size_t pos = 0; TakeLine(users, pos, line); ++count)
    if (count % kRecordLines == 0 && !names.insert(line).second) ++duplicates;
  for (int copy = 0; copy < options.copies; ++copy) {
    const Slot& slot = slots[static_cast<size_t>(copy)];
    RealWaits machine;
    Program p{machine};
    if (!FindUser(p, StudentName(copy))) {
      tally.lost += slot.reported;
      continue;
    }
    int field = copy % 2 ? p.user.profile.kurssilla : p.user.profile.rivilla;
    if (field < options.updates) tally.lost += options.updates - field;
    int presses = p.user.keyIndex[static_cast<size_t>(KeyOf(copy))].n;
    if (presses < slot.reports) tally.lost += slot.reports - presses;
  }
  int temporary = 0;
  for (const auto& entry : fs::directory_iterator("."))
    if (entry.path().filename().string().starts_with(".")) ++temporary;

  std::printf("copies %d x updates %d, a kill every %d ms: %d kills\n", options.copies, options.updates,
              options.killMs, tally.kills);
  std::printf("errors:");
  for (const auto& [number, times] : tally.errors) std::printf(" %d x%d", number, times);
  std::printf("%s\n", tally.errors.empty() ? " none" : "");
  std::printf("updates lost: %ld\n", tally.lost);
  std::printf("files torn: %d of %d reads\n", tally.torn, tally.reads);
  std::printf("records without blocks: %d of %d reads; names twice: %d\n", tally.withoutBlocks, tally.reads,
              duplicates);
  std::printf("temporary files left: %d\n", temporary);
  return tally.lost || tally.torn || tally.withoutBlocks || duplicates ? 1 : 0;
}

}  // namespace
}  // namespace tiklari

int main(int argc, char** argv) {
  tiklari::Options options;
  for (int opt; (opt = getopt(argc, argv, "c:n:k:s:")) != -1;) {
    switch (opt) {
      case 'c': options.copies = std::atoi(optarg); break;
      case 'n': options.updates = std::atoi(optarg); break;
      case 'k': options.killMs = std::atoi(optarg); break;
      case 's': options.seed = static_cast<unsigned>(std::atoi(optarg)); break;
      default:
        std::fprintf(stderr, "usage: kill_bench [-c COPIES] [-n UPDATES] [-k KILL_MS] [-s SEED]\n");
        return 2;
    }
  }
  return tiklari::Run(options);
}
