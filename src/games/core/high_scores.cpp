#include "games/core/high_scores.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <utility>

#include "errors/core/shared_file.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/file_lock.h"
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

// A damaged list is kept beside its name as NAME.bak, so that the game
// after the error window starts from the defaults and nothing is lost; the
// error is raised all the same.
[[noreturn]] void SetAsideAndRaise(const std::filesystem::path& list, int error) {
  SetAside(list);
  RaiseError(error);
}

bool IsWholeNumber(std::string_view text) {
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field as this program writes it: no control codes, and the blanks
// aside no wider than its width, unless it is a number (a score beyond
// the field's width is written whole). A longer name is cut when read.
bool Plausible(const std::string& field, size_t width) {
  for (unsigned char c : field)
    if (c < ' ' || c == 0x7f) return false;
  const std::string text = TrimBlanks(field);
  return width == kHighScoreNameLength || text.size() <= width || (width != kDateWidth && IsWholeNumber(text));
}

// The 40 lines of a list; one missing is error 62, a field that no list
// holds (binary bytes, a long text where a number goes) 203.
HighScoreTable ReadTable(SharedFile& file) {
  HighScoreTable table;
  for (HighScoreEntry& entry : table) {
    for (auto [field, width] : {std::pair{&entry.name, kHighScoreNameLength}, std::pair{&entry.score, kScoreWidth},
                                std::pair{&entry.level, kLevelWidth}, std::pair{&entry.date, kDateWidth}}) {
      if (!file.ReadLine(*field)) SetAsideAndRaise(file.path(), dos::kInputPastEnd);
      if (!Plausible(*field, width)) SetAsideAndRaise(file.path(), err::kFileInvalid);
    }
    entry.name = entry.name.substr(0, kHighScoreNameLength);
  }
  return table;
}

// An empty list file is what a copy killed while creating it left before
// lists were created whole: no list yet.
HighScoreTable ReadOrDefaults(SharedFile& file, HighScoreGame game, const std::string& today) {
  return file.content().empty() ? DefaultHighScores(game, today) : ReadTable(file);
}

SharedFile& OpenList(Program& p, HighScoreGame game, const char* mode) {
  bool opened = false;
  try {
    opened = SharedOpen(p, HighScoreFile(p, game), mode, kHighScoreChannel, kHighScoreSizeLimit);
  } catch (const DosError& e) {
    if (e.number() == err::kFileInvalid) SetAside(ResolvePath(HighScoreFile(p, game)));  // too large to be a list
    throw;
  }
  if (!opened) RaiseError(err::kSharedLockFailed);
  return SharedChannel(p, kHighScoreChannel);
}

// The list file, made whole with the defaults before its first save, so
// that no copy ever finds it empty; another copy may have made it first.
void CreateDefaultList(Program& p, HighScoreGame game, const std::string& today) {
  const std::string name = HighScoreFile(p, game);
  if (FileExists(name)) return;
  HighScoreTable defaults = DefaultHighScores(game, today);
  PadEntries(defaults);
  CreateWholeFile(ResolvePath(name), HighScoreText(defaults));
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
  p.At(RulesOf(game).location);
  if (!FileExists(HighScoreFile(p, game))) return DefaultHighScores(game, today);
  SharedFile& file = OpenList(p, game, "i");
  ChannelGuard guard(p, kHighScoreChannel);
  HighScoreTable table = ReadOrDefaults(file, game, today);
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
  if (!p.settings.highScores) return;
  p.At(RulesOf(game).location);
  CreateDefaultList(p, game, today);
  // One locked pass from the read to the write: an entry that another copy
  // saved since this game's list was loaded stays.
  SharedFile& file = OpenList(p, game, "r");
  ChannelGuard guard(p, kHighScoreChannel);
  HighScoreTable table = ReadOrDefaults(file, game, today);
  PadEntries(table);
  if (entry) {
    size_t place = PlaceFor(table, game, ReadNumber(entry->score));
    if (place < table.size()) {
      HighScoreEntry stored = Padded(*entry);
      stored.name = entry->name;  // a typed name is stored as typed
      InsertAt(table, place, std::move(stored));
    }
  }
  file.Replace(HighScoreText(table));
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
