#include "users/core/key_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "errors/core/shared_file.h"
#include "platform/dos_error.h"

namespace tiklari {

namespace {

constexpr int kPressLimit = 30000;  // n above it falls back to kPressFallback
constexpr int kPressFallback = 25000;
constexpr int kFullWeightPresses = 50;  // this many presses between saves replace the old figures
constexpr float kWeightStep = -0.02f;

bool Counted(int code) { return code >= kFirstKeyCode && code <= kLastKeyCode && code != kFormatKeyCode; }

int16_t Clamp16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

// The first record of block u, minus one.
int64_t BlockBase(int32_t u) { return (static_cast<int64_t>(u) - 1) * kKeyIndexBlock; }

bool BlockInFile(const SharedFile& file, int32_t u) {
  return u >= 1 && static_cast<int64_t>(u) * kKeyIndexBlock <= file.RecordCount();
}

// Opens the index on its channel (212 when it stays locked): "i" to read
// it only, which a read-only folder allows too, "r" to change it.
SharedFile& OpenKeyIndex(Program& p, const char* mode) {
  p.At("KeyIndex.orv");
  if (!SharedOpen(p, KeyIndexFile(p), mode, kKeyIndexChannel, kKeyIndexSizeLimit))
    RaiseError(err::kSharedLockFailed);
  return SharedChannel(p, kKeyIndexChannel);
}

// Record 3j-2, 3j-1, 3j of the block for code c = j + 32.
int64_t FigureRecord(int32_t u, int code, int field) { return BlockBase(u) + 3 * (code - 32) - 2 + field; }

KeyIndexTable ReadBlock(const SharedFile& file, int32_t u) {
  KeyIndexTable table{};
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) {
    KeyFigures& figures = table[static_cast<size_t>(code)];
    figures.n = file.ReadRecord(FigureRecord(u, code, 0));
    figures.e = file.ReadRecord(FigureRecord(u, code, 1));
    figures.p = file.ReadRecord(FigureRecord(u, code, 2));
  }
  return table;
}

void WriteBlock(SharedFile& file, int32_t u, const KeyIndexTable& table) {
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) {
    const KeyFigures& figures = table[static_cast<size_t>(code)];
    file.WriteRecord(FigureRecord(u, code, 0), figures.n);
    file.WriteRecord(FigureRecord(u, code, 1), figures.e);
    file.WriteRecord(FigureRecord(u, code, 2), figures.p);
  }
}

// The index ends where a block ends: what a student added by a copy that
// was stopped before it wrote the new block leaves behind.
bool EndsAtBlock(const SharedFile& file) { return file.content().size() % (kKeyIndexBlock * 2) == 0; }

// Reads block u into `table` (left as it is when false): false when the
// index ends at a block boundary before block u. Ending inside a block is
// damage: error 203 with the table reset.
bool ReadOwnBlock(Program& p, int32_t u, KeyIndexTable& table) {
  SharedFile& file = OpenKeyIndex(p, "i");
  ChannelGuard guard(p, kKeyIndexChannel);
  bool present = BlockInFile(file, u);
  if (!present && !EndsAtBlock(file)) {
    SharedClose(p, kKeyIndexChannel);
    CheckKeyFormat(table);
    p.At("KeyIndex.orv file damaged. (Remove users.orv!)");
    RaiseError(err::kFileInvalid);
  }
  if (present) table = ReadBlock(file, u);
  SharedClose(p, kKeyIndexChannel);
  return present;
}

// Adds zero blocks up to block u when the index still ends at a block
// boundary before it; a block some other copy added meanwhile is kept.
void AddMissingBlocks(Program& p, int32_t u) {
  SharedFile& file = OpenKeyIndex(p, "r");
  ChannelGuard guard(p, kKeyIndexChannel);
  if (!BlockInFile(file, u) && EndsAtBlock(file)) file.WriteRecord(BlockBase(u) + kKeyIndexBlock, 0);
  SharedClose(p, kKeyIndexChannel);
}

}  // namespace

std::string KeyIndexFile(const Program& p) { return p.settings.logPath + "KeyIndex.ORV"; }

void AddKeyCount(KeyCounts& counts, int code, int presses, int misses) {
  if (!Counted(code)) return;
  KeyCount& count = counts[static_cast<size_t>(code)];
  count.presses = Clamp16(int64_t{count.presses} + presses);
  count.misses = Clamp16(int64_t{count.misses} + misses);
}

void RecordKeyPress(Program& p, std::string_view character, int level) {
  if (character.empty()) return;
  bool missed = level == 2 || level == 3;
  AddKeyCount(p.user.keyCounts, static_cast<unsigned char>(character[0]), 1, missed ? 1 : 0);
}

void FoldKeyCounts(KeyIndexTable& table, KeyCounts& counts) {
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) {
    KeyCount& count = counts[static_cast<size_t>(code)];
    if (!Counted(code) || count.presses <= 0) continue;
    KeyFigures& figures = table[static_cast<size_t>(code)];
    float weight = std::max(0.0f, static_cast<float>(count.presses - kFullWeightPresses) * kWeightStep);
    int32_t n = int32_t{figures.n} + count.presses;
    figures.n = static_cast<int16_t>(n > kPressLimit ? kPressFallback : n);
    figures.e = Clamp16(static_cast<int64_t>(std::floor(figures.e * weight + 0.5f)) + count.misses);
    float weighted = std::max<float>(0, figures.p);
    figures.p = Clamp16(static_cast<int64_t>(std::floor(weighted * weight + 0.5f)) + count.presses);
    count = KeyCount{};
  }
}

void PutFormatMark(KeyIndexTable& table) { table[kFormatKeyCode].p = kFormatMark; }

void CheckKeyFormat(KeyIndexTable& table) {
  if (table[kFormatKeyCode].p == kFormatMark) return;
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code) {
    table[static_cast<size_t>(code)].e = 0;
    table[static_cast<size_t>(code)].p = kResetMark;
  }
  PutFormatMark(table);
}

void LoadKeyIndex(Program& p, int32_t u) {
  KeyIndexTable& table = p.user.keyIndex;
  if (!ReadOwnBlock(p, u, table)) {
    AddMissingBlocks(p, u);
    ReadOwnBlock(p, u, table);
  }
  CheckKeyFormat(table);
}

std::vector<std::optional<KeyIndexTable>> StoredKeyIndexBlocks(Program& p, int32_t count) {
  SharedFile& file = OpenKeyIndex(p, "i");
  ChannelGuard guard(p, kKeyIndexChannel);
  std::vector<std::optional<KeyIndexTable>> blocks;
  for (int32_t u = 1; u <= count; ++u) {
    if (!BlockInFile(file, u)) {
      blocks.emplace_back();
      continue;
    }
    KeyIndexTable table = ReadBlock(file, u);
    CheckKeyFormat(table);
    blocks.push_back(table);
  }
  SharedClose(p, kKeyIndexChannel);
  return blocks;
}

void SaveKeyIndex(Program& p, int32_t u) {
  // Opened before anything is folded: counts refused for the lock (212)
  // stay to be added at the next save that gets through.
  SharedFile& file = OpenKeyIndex(p, "r");
  ChannelGuard guard(p, kKeyIndexChannel);
  KeyIndexTable& table = p.user.keyIndex;
  if (!BlockInFile(file, u)) {
    FoldKeyCounts(table, p.user.keyCounts);
    p.At("Keyindex.orv overflow");
    RaiseError(err::kFileInvalid);
  }
  // Another copy of the same student may have saved since this one read
  // the block; every save leaves the mark, so a block without it is still
  // the one this copy read, and the table in memory is its checked form.
  KeyIndexTable stored = ReadBlock(file, u);
  if (stored[kFormatKeyCode].p == kFormatMark) table = stored;
  FoldKeyCounts(table, p.user.keyCounts);
  WriteBlock(file, u, table);
  SharedClose(p, kKeyIndexChannel);
}

void ClearKeyIndexBlock(Program& p, int32_t u) {
  SharedFile& file = OpenKeyIndex(p, "r");
  ChannelGuard guard(p, kKeyIndexChannel);
  for (int record = 1; record <= kKeyIndexBlock; ++record) file.WriteRecord(BlockBase(u) + record, 0);
  SharedClose(p, kKeyIndexChannel);
}

float ExpectedMissRate(float n) {
  float rate = n <= 120 ? 0.05f + (0.05f - 0.12f) * (n - 120) / (120 - 20)
                        : 0.02f + (0.02f - 0.05f) * (n - 400) / (400 - 120);
  return std::max(rate, 0.02f);
}

float KeyDifficulty(const KeyIndexTable& table, int code) {
  if (code < kFirstKeyCode || code > kLastKeyCode) return -10;
  const KeyFigures& figures = table[static_cast<size_t>(code)];
  if (figures.p < 0) return -10;
  float missRatio = figures.p > 0 ? static_cast<float>(figures.e) / figures.p : 0.0f;
  return missRatio / ExpectedMissRate(figures.n) * 10;
}

}  // namespace tiklari
