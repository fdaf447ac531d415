/*
 * Checks the per-student typing statistics: key presses are counted in memory, folded into three
 * figures per key (n, e and p) and kept in KeyIndex.ORV. The file is a row of equal blocks of
 * 16-bit records, one block per student, numbered from 1. A load reads the student's own block and
 * resets e and p if the format mark is missing; a save reads the block again, folds the counts
 * into it and writes it back. The helpers at the top build such files byte by byte, so the tests
 * don't depend on the code they check.
 */
#include "users/core/key_index.h"

#include <gtest/gtest.h>

#include <functional>

#include "errors/core/shared_file.h"
#include "platform/dos_error.h"
#include "support/test_program.h"

namespace tiklari {
namespace {

constexpr int kA = 'a';

// Writes each value low byte first. The mark, -301, is 0xFED3 and comes out as D3 FE.
std::string Records(const std::vector<int16_t>& values) {
  std::string bytes;
  for (int16_t v : values) {
    bytes.push_back(static_cast<char>(v & 0xFF));
    bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  return bytes;
}

// `number` counts from 1, as record numbers do, so record 1 is bytes 0 and 1. The casts to uint8_t
// matter: with a signed char, a low byte such as 0xD3 would extend its sign over the high byte.
int16_t RecordAt(const std::string& file, size_t number) {
  auto low = static_cast<uint8_t>(file[(number - 1) * 2]);
  auto high = static_cast<uint8_t>(file[(number - 1) * 2 + 1]);
  return static_cast<int16_t>(low | high << 8);
}

// A block with figures for "a" (j = 65) and the format mark, or another mark.
std::vector<int16_t> Block(int16_t n, int16_t e, int16_t p, int16_t mark = kFormatMark) {
  std::vector<int16_t> block(kKeyIndexBlock, 0);
  // A key's three records start at 3 * (code - 32) - 3 counted from 0. For "a" that is 3 * 65 - 3
  // = 192, so n, e and p are items 192 to 194, or records 193 to 195.
  block[3 * (kA - 32) - 3] = n;
  block[3 * (kA - 32) - 2] = e;
  block[3 * (kA - 32) - 1] = p;
  // Item 188 is 3 * 63 - 1, the p of code 95, the underscore. That key's row is given up to hold
  // the mark.
  block[188] = mark;
  return block;
}

std::vector<int16_t> Blocks(std::initializer_list<std::vector<int16_t>> blocks) {
  std::vector<int16_t> all;
  for (const auto& b : blocks) all.insert(all.end(), b.begin(), b.end());
  return all;
}

TEST(KeyIndex, FoldingCountsIntoFigures) {
  struct Case {
    const char* name;
    KeyFigures before;
    int presses, misses;
    KeyFigures after;
  } cases[] = {
      {"a first save", {0, 0, 0}, 10, 2, {10, 2, 10}},
      {"a second save weighs the old figures by 0.8", {10, 2, 10}, 10, 2, {20, 4, 18}},
      {"50 presses drop the old figures", {10, 2, 10}, 50, 1, {60, 1, 50}},
      {"60 presses too", {100, 30, 40}, 60, 5, {160, 5, 60}},
      {"n past 30000 falls back to 25000", {29999, 0, 0}, 5, 0, {25000, 0, 5}},
      {"30000 itself stays", {29995, 0, 0}, 5, 0, {30000, 0, 5}},
      {"a reset key starts from p = 0", {7, 0, kResetMark}, 10, 1, {17, 1, 10}},
      {"one press keeps 0.98 of the figures", {100, 10, 50}, 1, 0, {101, 10, 50}},
  };
  for (const auto& c : cases) {
    KeyIndexTable table{};
    KeyCounts counts{};
    table[kA] = c.before;
    counts[kA] = {static_cast<int16_t>(c.presses), static_cast<int16_t>(c.misses)};
    FoldKeyCounts(table, counts);
    EXPECT_EQ(table[kA], c.after) << c.name;
    // Folded counts must go back to zero, or the next save would add them a second time.
    EXPECT_EQ(counts[kA].presses, 0) << c.name;
    EXPECT_EQ(counts[kA].misses, 0) << c.name;
  }
}

TEST(KeyIndex, KeysNotPressedAndTheFormatRowAreNotFolded) {
  KeyIndexTable table{};
  KeyCounts counts{};
  table['b'] = {5, 1, 4};
  counts['b'] = {0, 3};  // misses without presses: kept for the next save
  table[kFormatKeyCode].p = kFormatMark;
  // Counts on the format row would overwrite the mark if they were folded.
  counts[kFormatKeyCode] = {10, 2};
  FoldKeyCounts(table, counts);
  EXPECT_EQ(table['b'], (KeyFigures{5, 1, 4}));
  EXPECT_EQ(counts['b'].misses, 3);
  EXPECT_EQ(table[kFormatKeyCode], (KeyFigures{0, 0, kFormatMark}));
}

// The expected rate falls by 0.0007 a press up to 120, then by 0.03 over the next 280, and stays
// at 0.02 from 400 on. Difficulty is 10 times the key's own rate e / p over the expected rate for
// its n: for "a" 0.2 / 0.127 * 10 = 15.748, and for "d" 0.02 / 0.02 * 10 = 10.
TEST(KeyIndex, DifficultyAndExpectedMissRate) {
  struct Rate {
    float n, rate;
  } rates[] = {{0, 0.134f}, {10, 0.127f}, {20, 0.12f}, {120, 0.05f}, {260, 0.035f}, {400, 0.02f}, {5000, 0.02f}};
  for (const auto& r : rates) EXPECT_NEAR(ExpectedMissRate(r.n), r.rate, 1e-6) << r.n;

  KeyIndexTable table{};
  table[kA] = {10, 2, 10};
  table['b'] = {0, 0, 0};
  table['c'] = {40, 0, kResetMark};
  table['d'] = {400, 2, 100};
  EXPECT_NEAR(KeyDifficulty(table, kA), 15.748f, 1e-3);
  EXPECT_EQ(KeyDifficulty(table, 'b'), 0);
  // -10 means no usable figures: a reset key, or a code outside the counted range such as the
  // space.
  EXPECT_EQ(KeyDifficulty(table, 'c'), -10);
  EXPECT_NEAR(KeyDifficulty(table, 'd'), 10, 1e-4);
  EXPECT_EQ(KeyDifficulty(table, ' '), -10);
}

// A press at level 1 is counted without a miss; levels 2 and 3 add one. Only the first character
// of the typed text counts, so "ab" goes to "a", which ends at 4 presses and 2 misses. The
// underscore is inside the range but skipped, because its row holds the format mark.
TEST(KeyIndex, OnlyCodesFrom33To125AreCounted) {
  testing::TestProgram t;
  Program& p = t.program;
  struct Case {
    std::string typed;
    int level;
  } cases[] = {{"a", 1}, {"a", 2}, {"a", 3}, {"ab", 1}, {"}", 2}, {"!", 1}, {" ", 2}, {"\x84", 2},
               {"\r", 2}, {"~", 2}, {"_", 2}, {"", 2}};
  for (const auto& c : cases) RecordKeyPress(p, c.typed, c.level);
  KeyCounts expected{};
  expected[kA] = {4, 2};
  expected['}'] = {1, 1};
  expected['!'] = {1, 0};
  for (int code = 0; code <= kLastKeyCode; ++code) {
    EXPECT_EQ(p.user.keyCounts[code].presses, expected[code].presses) << code;
    EXPECT_EQ(p.user.keyCounts[code].misses, expected[code].misses) << code;
  }
  // The count is 16 bits wide and must stop at its maximum instead of wrapping to a negative
  // number.
  p.user.keyCounts[kA].presses = 32767;
  RecordKeyPress(p, "a", 1);
  EXPECT_EQ(p.user.keyCounts[kA].presses, 32767);
}

class KeyIndexOnDisk : public ::testing::Test {
 protected:
  testing::TempDir dir{true};
  testing::TestProgram t;
  Program& p = t.program;
};

TEST_F(KeyIndexOnDisk, LoadingReadsTheOwnBlockAndChecksItsFormat) {
  // Each block has its own figures, so a read at the wrong offset would show a neighbour's values.
  dir.Write("KeyIndex.ORV", Records(Blocks({Block(1, 2, 3), Block(10, 2, 10), Block(40, 5, 30, 0)})));
  LoadKeyIndex(p, 2);
  EXPECT_EQ(p.user.keyIndex[kA], (KeyFigures{10, 2, 10}));
  EXPECT_EQ(p.user.keyIndex[kFormatKeyCode].p, kFormatMark);
  EXPECT_EQ(p.user.keyIndex['b'], (KeyFigures{0, 0, 0}));

  LoadKeyIndex(p, 3);  // an older format: e and p go, n stays
  EXPECT_EQ(p.user.keyIndex[kA], (KeyFigures{40, 0, kResetMark}));
  EXPECT_EQ(p.user.keyIndex['b'], (KeyFigures{0, 0, kResetMark}));
  EXPECT_EQ(p.user.keyIndex[kFormatKeyCode], (KeyFigures{0, 0, kFormatMark}));
  EXPECT_EQ(KeyDifficulty(p.user.keyIndex, kA), -10);
}

// One extra byte means the file does not end at a block boundary, and then nothing may be appended
// or written. Both calls raise 203, but memory is left usable: the table has the reset state and
// the mark, and the counts are folded into it.
TEST_F(KeyIndexOnDisk, ABlockBeyondTheEndIsDamage) {
  dir.Write("KeyIndex.ORV", Records(Block(10, 2, 10)) + "x");  // one block and a half record
  EXPECT_EQ(testing::DosErrorNumber([&] { LoadKeyIndex(p, 2); }), 203);
  EXPECT_EQ(p.errors.currentLocation, "KeyIndex.orv file damaged. (Remove users.orv!)");
  EXPECT_EQ(p.user.keyIndex[kA], (KeyFigures{0, 0, kResetMark}));
  EXPECT_EQ(p.user.keyIndex[kFormatKeyCode].p, kFormatMark);
  // The channel has to be released on the error path too.
  EXPECT_EQ(p.files.channels[kKeyIndexChannel], nullptr);

  p.user.keyCounts[kA] = {10, 2};
  std::string before = dir.Read("KeyIndex.ORV");
  EXPECT_EQ(testing::DosErrorNumber([&] { SaveKeyIndex(p, 2); }), 203);
  EXPECT_EQ(p.errors.currentLocation, "Keyindex.orv overflow");
  EXPECT_EQ(dir.Read("KeyIndex.ORV"), before);
  EXPECT_EQ(p.user.keyIndex[kA], (KeyFigures{10, 2, 10})) << "the fold is done all the same";
  EXPECT_EQ(p.user.keyCounts[kA].presses, 0);
}

// A student added by a copy stopped before it wrote the student's block.
TEST_F(KeyIndexOnDisk, AnIndexEndingAtABlockBeforeTheOwnGetsZeroBlocks) {
  const std::vector<int16_t> zero(kKeyIndexBlock, 0);
  struct Case {
    const char* what;
    std::string index;
    int32_t student;
    std::string after;
  } cases[] = {
      {"the last block missing", Records(Block(1, 2, 3)), 2, Records(Blocks({Block(1, 2, 3), zero}))},
      {"two blocks missing", Records(Block(1, 2, 3)), 3, Records(Blocks({Block(1, 2, 3), zero, zero}))},
      {"an empty index", "", 1, Records(zero)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("KeyIndex.ORV", c.index);
    p.user.keyIndex = {};
    // Leftover figures that the load must replace, so an unchanged table can't pass.
    p.user.keyIndex[kA] = {5, 5, 5};
    // A file that ends at a block boundary is filled up with zero blocks as far as the student's
    // own, without an error. Zero blocks carry no mark, so the check then sets p to the reset
    // mark.
    EXPECT_EQ(testing::DosErrorNumber([&] { LoadKeyIndex(p, c.student); }), 0);
    EXPECT_TRUE(dir.Read("KeyIndex.ORV") == c.after);
    EXPECT_EQ(p.user.keyIndex[kA], (KeyFigures{0, 0, kResetMark})) << "the zero block, checked";
    EXPECT_EQ(p.user.keyIndex[kFormatKeyCode].p, kFormatMark);
    EXPECT_EQ(p.files.channels[kKeyIndexChannel], nullptr);
  }
}

// What the block holds on the disk is what the counts are folded into; a
// block without the mark has had no save since this copy read it.
TEST_F(KeyIndexOnDisk, ASaveFoldsIntoTheBlockAsItIsOnTheDisk) {
  // The first case shows why the disk counts: folding into {40, 5, 30} gives n 50, e 5 * 0.8 + 2 =
  // 6 and p 30 * 0.8 + 10 = 34, which keeps the other copy's save. In the last case the block has
  // no mark, so the table in memory is used and the old 5 and 30 don't come back.
  std::string first = Records(Block(1, 2, 3));
  struct Case {
    const char* what;
    std::vector<int16_t> onDisk;
    KeyFigures inMemory, after;
  } cases[] = {
      {"another copy saved meanwhile", Block(40, 5, 30), {10, 2, 10}, {50, 6, 34}},
      {"a block never saved", std::vector<int16_t>(kKeyIndexBlock, 0), {0, 0, 0}, {10, 2, 10}},
      {"an older format, read at login", Block(40, 5, 30, 0), {40, 0, kResetMark}, {50, 2, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("KeyIndex.ORV", first + Records(c.onDisk));
    p.user.keyIndex = {};
    p.user.keyIndex[kA] = c.inMemory;
    PutFormatMark(p.user.keyIndex);
    p.user.keyCounts[kA] = {10, 2};
    SaveKeyIndex(p, 2);
    std::string file = dir.Read("KeyIndex.ORV");
    EXPECT_EQ(file.substr(0, first.size()), first);
    // Records of the first student's block, which come before the second's.
    size_t base = kKeyIndexBlock;
    EXPECT_EQ((KeyFigures{RecordAt(file, base + 3 * (kA - 32) - 2), RecordAt(file, base + 3 * (kA - 32) - 1),
                          RecordAt(file, base + 3 * (kA - 32))}),
              c.after);
    EXPECT_EQ(RecordAt(file, base + 189), kFormatMark);
    EXPECT_EQ(p.user.keyIndex[kA], c.after) << "the table is the block written";
    EXPECT_EQ(p.user.keyCounts[kA].presses, 0);
  }
}

TEST_F(KeyIndexOnDisk, SavingWritesOnlyTheOwnBlockLittleEndian) {
  std::string first = Records(Block(1, 2, 3));
  dir.Write("KeyIndex.ORV", first + Records(Block(0, 0, 0)) + Records(Block(7, 8, 9)));
  LoadKeyIndex(p, 2);
  p.user.keyCounts[kA] = {10, 2};
  p.user.keyCounts['}'] = {300, 1};
  SaveKeyIndex(p, 2);
  std::string file = dir.Read("KeyIndex.ORV");
  ASSERT_EQ(file.size(), 3u * kKeyIndexBlock * 2);
  EXPECT_EQ(file.substr(0, first.size()), first);
  EXPECT_EQ(file.substr(2 * first.size()), Records(Block(7, 8, 9)));
  size_t base = kKeyIndexBlock;
  EXPECT_EQ(RecordAt(file, base + 3 * (kA - 32) - 2), 10);
  EXPECT_EQ(RecordAt(file, base + 3 * (kA - 32) - 1), 2);
  EXPECT_EQ(RecordAt(file, base + 3 * (kA - 32)), 10);
  // Record 3 * 93 = 279 is the p of "}" and the last one of the block. 300 needs both bytes, so a
  // swapped byte order would show.
  EXPECT_EQ(RecordAt(file, base + 3 * ('}' - 32)), 300);
  EXPECT_EQ(file.substr((base + 188) * 2, 2), "\xD3\xFE");
}

TEST_F(KeyIndexOnDisk, RecordNumbersPastSixteenBits) {
  // The last student's block starts after 129 * 279 = 35991 records, so a 16-bit record number
  // would overflow.
  const int students = 130;  // 130 * 279 records is far past 32767
  dir.Write("KeyIndex.ORV", std::string(static_cast<size_t>(students) * kKeyIndexBlock * 2, '\0'));
  PutFormatMark(p.user.keyIndex);
  p.user.keyCounts[kA] = {10, 2};
  SaveKeyIndex(p, students);
  std::string file = dir.Read("KeyIndex.ORV");
  size_t base = static_cast<size_t>(students - 1) * kKeyIndexBlock;
  EXPECT_EQ(RecordAt(file, base + 3 * (kA - 32) - 2), 10);
  EXPECT_EQ(RecordAt(file, base + 189), kFormatMark);
  // The mark, at item 188, comes before the records of "a", so it must be the first byte in the
  // file that isn't zero. This also shows that no earlier block was touched.
  EXPECT_EQ(file.find_first_not_of('\0'), (base + 188) * 2);
  p.user.keyIndex = {};
  LoadKeyIndex(p, students);
  EXPECT_EQ(p.user.keyIndex[kA], (KeyFigures{10, 2, 10}));
}

TEST_F(KeyIndexOnDisk, ANewStudentsBlockIsZeroAtTheStudentsNumber) {
  dir.Write("KeyIndex.ORV", Records(Block(1, 2, 3)));
  // The file ends where block 2 begins, so the zeros are appended; in the second half of the test
  // the block exists and is overwritten in place.
  ClearKeyIndexBlock(p, 2);
  EXPECT_EQ(dir.Read("KeyIndex.ORV"), Records(Blocks({Block(1, 2, 3), std::vector<int16_t>(kKeyIndexBlock, 0)})));
  // Left over from an earlier register: the block is emptied, the others stay.
  dir.Write("KeyIndex.ORV", Records(Blocks({Block(1, 2, 3), Block(4, 5, 6), Block(7, 8, 9)})));
  ClearKeyIndexBlock(p, 2);
  EXPECT_EQ(dir.Read("KeyIndex.ORV"),
            Records(Blocks({Block(1, 2, 3), std::vector<int16_t>(kKeyIndexBlock, 0), Block(7, 8, 9)})));
}

}  // namespace
}  // namespace tiklari
