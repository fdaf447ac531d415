/*
 * Keeps ranked score lists as text fields in memory and in shared files, with one table of rules
 * steering file name, defaults and ranking. A game loads its list, enters the score to learn its
 * place, and after the name is typed saves the entry. Saving does not trust the loaded copy: it
 * ranks the entry afresh against the file under the lock, so the stored place can differ from the
 * one shown.
 */
#include "games/core/high_scores.h"

#include <ctime>

#include "errors/core/shared_file.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "text/number_text.h"
#include "text/trim_and_pad.h"

namespace tiklari {

namespace {

constexpr size_t kScoreWidth = 7;
constexpr size_t kLevelWidth = 3;
constexpr size_t kDateWidth = 11;
constexpr char kNewName[] = "???";

constexpr std::array<int, kHighScoreEntries> kTensDown = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
constexpr std::array<int, kHighScoreEntries> kHundredsDown = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};

// HighScoreGame indexes this table, so the rows must stay in the order of its values.
constexpr HighScoreRules kRules[] = {
    {"numbfall.ORV", true, "NFHighscore 1", "Tietokone", {50, 45, 40, 35, 30, 25, 20, 15, 10, 5}, kTensDown, false},
    {"bubbles.ORV", false, "BubbleHighscore", "Computer", kHundredsDown, {9, 9, 8, 7, 6, 5, 4, 3, 2, 1}, false},
    {"Keymhigh.ORV", false, "RaveraHighscore 1", "Computer", kHundredsDown, kTensDown, true},
    {"trishigh.ORV", false, "TrisHighscore 1", "Tietokone", kHundredsDown, kTensDown, false},
};

// Text that is already wide enough is returned uncut. A score of 100 arrives as " 100" and gets 3
// more blanks to reach 7.
std::string PaddedLeft(std::string text, size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

HighScoreEntry Padded(HighScoreEntry entry) {
  return {PaddedOrCut(entry.name, kHighScoreNameLength), PaddedLeft(std::move(entry.score), kScoreWidth),
          PaddedLeft(std::move(entry.level), kLevelWidth), PaddedLeft(std::move(entry.date), kDateWidth)};
}

// The place (0-based) that `score` takes, or kHighScoreEntries for none.
size_t PlaceFor(const HighScoreTable& table, HighScoreGame game, long score) {
  const bool equalEnters = RulesOf(game).equalEnters;
  for (size_t i = 0; i < table.size(); ++i) {
    long old = ReadNumber(table[i].score);
    if (old < score || (equalEnters && old == score)) return i;
  }
  return table.size();
}

// Entries move from the bottom up so that none is overwritten before it has been copied; `place`
// must be below the table size.
void InsertAt(HighScoreTable& table, size_t place, HighScoreEntry entry) {
  for (size_t i = table.size() - 1; i > place; --i) table[i] = std::move(table[i - 1]);
  table[place] = std::move(entry);
}

// The order of the fields must match HighScoreText, which writes them.
HighScoreTable ReadTable(SharedFile& file) {
  HighScoreTable table;
  for (HighScoreEntry& entry : table) {
    entry.name = file.NextLine().substr(0, kHighScoreNameLength);
    entry.score = file.NextLine();
    entry.level = file.NextLine();
    entry.date = file.NextLine();
  }
  return table;
}

SharedFile& OpenList(Program& p, HighScoreGame game, const char* mode) {
  int result = 0;
  SharedOpen(p, HighScoreFile(p, game), mode, kHighScoreChannel, result, kHighScoreSizeLimit);
  if (!result) RaiseError(err::kSharedLockFailed);
  return SharedChannel(p, kHighScoreChannel);
}

}  // namespace

const HighScoreRules& RulesOf(HighScoreGame game) { return kRules[static_cast<size_t>(game)]; }

// An empty data path gives the bare name, since joining it would put a backslash in front and
// point to the root directory.
std::string HighScoreFile(const Program& p, HighScoreGame game) {
  const HighScoreRules& rules = RulesOf(game);
  if (!rules.inDataDirectory || p.settings.dataPath.empty()) return rules.file;
  return p.settings.dataPath + "\\" + rules.file;
}

HighScoreTable DefaultHighScores(HighScoreGame game, const std::string& today) {
  const HighScoreRules& rules = RulesOf(game);
  HighScoreTable table;
  for (size_t i = 0; i < table.size(); ++i)
    table[i] = {rules.defaultName, SignedNumberText(rules.defaultScores[i]), SignedNumberText(rules.defaultLevels[i]),
                today};
  return table;
}

HighScoreTable LoadHighScores(Program& p, HighScoreGame game, const std::string& today) {
  // The location is set before any file work, so an error report names this list.
  p.At(RulesOf(game).location);
  // A missing list is answered from the defaults without opening, so looking at it leaves no file
  // behind.
  if (!FileExists(HighScoreFile(p, game))) return DefaultHighScores(game, today);
  SharedFile& file = OpenList(p, game, "i");
  ChannelGuard guard(p, kHighScoreChannel);
  HighScoreTable table = ReadTable(file);
  SharedClose(p, kHighScoreChannel);
  return table;
}

// Changes only the table in memory, and leaves the new fields unpadded until PadEntries runs.
int EnterScore(HighScoreTable& table, HighScoreGame game, long score, long level, const std::string& today) {
  size_t place = PlaceFor(table, game, score);
  if (place == table.size()) return 0;
  InsertAt(table, place, {kNewName, SignedNumberText(score), SignedNumberText(level), today});
  return static_cast<int>(place + 1);
}

void PadEntries(HighScoreTable& table) {
  for (HighScoreEntry& entry : table) entry = Padded(std::move(entry));
}

std::string HighScoreText(const HighScoreTable& table) {
  std::string text;
  for (const HighScoreEntry& entry : table)
    for (const std::string* field : {&entry.name, &entry.score, &entry.level, &entry.date}) text += *field + "\r\n";
  return text;
}

void SaveHighScores(Program& p, HighScoreGame game, const HighScoreEntry* entry, const std::string& today) {
  // With high scores switched off, neither the file nor the current location is touched.
  if (!p.settings.highScores) return;
  p.At(RulesOf(game).location);
  // One locked pass from the read to the write: an entry that another copy
  // saved since this game's list was loaded stays. The open makes a missing
  // file an empty one, which holds no list yet.
  SharedFile& file = OpenList(p, game, "r");
  ChannelGuard guard(p, kHighScoreChannel);
  HighScoreTable table = file.content().empty() ? DefaultHighScores(game, today) : ReadTable(file);
  PadEntries(table);
  if (entry) {
    // If 150 took the last bubbles place from the default 100, but another copy has since saved
    // 180, then 150 no longer beats anything and is left out.
    size_t place = PlaceFor(table, game, ReadNumber(entry->score));
    if (place < table.size()) {
      HighScoreEntry stored = Padded(*entry);
      stored.name = entry->name;  // a typed name is stored as typed
      InsertAt(table, place, std::move(stored));
    }
  }
  file.Replace(HighScoreText(table));
  // The close is what puts the replaced content on the disk, so it must come after Replace.
  SharedClose(p, kHighScoreChannel);
}

std::string TodayDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The date takes 10 characters and a closing zero.
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace tiklari
