// Copies of the program killed at random while they share the register, the
// key index, the results history and the high-score lists, in the current
// folder (which should start empty).
//
//   kill_bench [-c COPIES] [-n UPDATES] [-k KILL_MS] [-s SEED]
//
// COPIES copies in network mode (two per student, so that one student is
// logged in twice at once) each log in as a new student or find the one
// added by its twin, and make UPDATES updates: one key press and a
// LokiUpdate of the copy's own field ("rivilla" or "kurssilla") with the
// update's number, saving the key statistics, then a line of the results
// history and an entry of one of the four high-score lists (the copy's
// number picks the list; the score, 100 x the update's number + the copy's
// number, is the copy's own and grows). Every KILL_MS milliseconds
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
//   found below the last update it had reported; history lines of reported
//   updates missing; high-score entries of reported updates missing from a
//   list that holds fewer than ten better ones;
// - files torn: reads of any file, after each kill and at the end, that
//   were not whole (a record cut short, a block cut short, a history line
//   that does not read, a high-score list that does not read);
// - empty lists: such reads of a high-score file of no bytes;
// - records without blocks: such reads where the register held more
//   records than the index blocks; and records of one name twice;
// - temporary files left in the folder at the end.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "games/core/high_scores.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/scripted_machine.h"
#include "support/sleeping_machine.h"
#include "state/program.h"
#include "text/number_text.h"
#include "users/core/key_index.h"
#include "users/core/results_history.h"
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
constexpr HighScoreGame kGames[] = {HighScoreGame::kNumberFall, HighScoreGame::kBubbles, HighScoreGame::kMaze,
                                    HighScoreGame::kWordFall};
HighScoreGame GameOf(int copy) { return kGames[copy % std::size(kGames)]; }
long ScoreOf(int copy, int update) { return 100L * update + copy; }
std::string EntryName(int copy) { return "Kopio " + std::to_string(copy); }
std::string HistoryName(int copy, int update) { return std::string(FieldOf(copy)) + " " + std::to_string(update); }
constexpr char kToday[] = "31.12.2026";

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
    p.settings.highScores = true;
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
      ResultLine line;
      line.kind = "koe";
      line.name = HistoryName(copy, k);
      AppendResult(p, line);
      // A line kept for a later append has not reached the history.
      if (!p.files.unsavedHistory.empty()) RaiseError(err::kSharedLockFailed);
      const HighScoreEntry entry{EntryName(copy), std::to_string(ScoreOf(copy, k)), "1", kToday};
      SaveHighScores(p, GameOf(copy), &entry, kToday);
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
  std::set<int> done;  // the updates reported done
  bool finished = false;
};

struct Tally {
  int kills = 0;
  std::map<int, int> errors;
  long lost = 0;
  int reads = 0, torn = 0, withoutBlocks = 0, emptyLists = 0;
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
      slot.done.insert(message.value);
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

bool HistoryWhole() {
  if (!FileExists("tulokset.csv")) return true;
  const std::string text = ReadWholeFile("tulokset.csv", kHistorySizeLimit);
  std::vector<size_t> skipped;
  ReadResultLines(text, &skipped);
  return skipped.empty() && (text.empty() || text.ends_with("\r\n"));
}

// Each high-score list as a copy loading it meets it.
void CheckLists(Tally& tally) {
  for (HighScoreGame game : kGames) {
    RealWaits machine;
    Program p{machine};
    const std::string file = HighScoreFile(p, game);
    if (!FileExists(file)) continue;
    if (fs::file_size(ResolvePath(file)) == 0) {
      ++tally.emptyLists;
      continue;
    }
    try {
      LoadHighScores(p, game, kToday);
    } catch (const DosError&) {
      ++tally.torn;
    }
  }
}

// Reads the files as any copy might meet them, the register first: a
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
  if (!HistoryWhole()) ++tally.torn;
  CheckLists(tally);
}

// Reported history lines missing at the end.
long HistoryLost(const std::vector<Slot>& slots) {
  std::set<std::pair<std::string, std::string>> lines;
  for (const ResultLine& r : ReadResultLines(ReadWholeFile("tulokset.csv", kHistorySizeLimit)))
    lines.insert({r.student, r.name});
  long lost = 0;
  for (size_t copy = 0; copy < slots.size(); ++copy)
    for (int k : slots[copy].done)
      if (!lines.count({StudentName(static_cast<int>(copy)), HistoryName(static_cast<int>(copy), k)})) ++lost;
  return lost;
}

// Reported entries missing from a list that holds fewer than ten better.
long HighScoresLost(const std::vector<Slot>& slots) {
  long lost = 0;
  for (HighScoreGame game : kGames) {
    RealWaits machine;
    Program p{machine};
    std::set<std::pair<std::string, long>> entries;
    std::vector<long> scores;
    for (const HighScoreEntry& e : LoadHighScores(p, game, kToday)) {
      std::string name = e.name.substr(0, e.name.find_last_not_of(' ') + 1);
      entries.insert({name, std::atol(e.score.c_str())});
      scores.push_back(std::atol(e.score.c_str()));
    }
    for (size_t copy = 0; copy < slots.size(); ++copy) {
      if (GameOf(static_cast<int>(copy)) != game) continue;
      for (int k : slots[copy].done) {
        const long score = ScoreOf(static_cast<int>(copy), k);
        const auto better = std::count_if(scores.begin(), scores.end(), [&](long s) { return s > score; });
        if (!entries.count({EntryName(static_cast<int>(copy)), score}) && better < kHighScoreEntries) ++lost;
      }
    }
  }
  return lost;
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
  tally.lost += HistoryLost(slots) + HighScoresLost(slots);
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
  std::printf("empty high-score lists: %d of %d reads\n", tally.emptyLists, tally.reads);
  std::printf("temporary files left: %d\n", temporary);
  return tally.lost || tally.torn || tally.withoutBlocks || tally.emptyLists || duplicates ? 1 : 0;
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
