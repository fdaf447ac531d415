// The key difficulty index: how often the student mistypes each key,
// compared with what is expected at the student's practice on that key.
//
// Presses and misses are counted into the student's KeyCounts while typing
// and folded into the stored KeyIndexTable at each save. "KeyIndex.ORV" in
// the log path holds 279 2-byte little-endian records per registered
// student, in register order: for code c = j + 32 (j = 1..93) records 3j-2,
// 3j-1 and 3j of the block are n, e and p of c, and p of "_" (record 189)
// holds kFormatMark in a block of the current format. Record numbers are
// computed in 64 bits, so any number of blocks fits.
//
// The file is opened through SharedOpen (error 212 when it stays locked) and
// only the student's own block is read or written; a save rewrites the file
// in one step while holding its lock. A file larger than kKeyIndexSizeLimit
// is refused with error 203 before it is read.
//
// Copies of the program may share one student: a save folds this copy's
// counts into the block as the last save left it, read under the same
// lock, so the presses of every copy add up. Counts stay in KeyCounts until
// a save has written them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"

namespace tiklari {

inline constexpr int kKeyIndexBlock = 279;  // records per student
// 4 MB: the blocks of some 7,500 students, where 50 take 28 KB.
inline constexpr size_t kKeyIndexSizeLimit = size_t{4} << 20;

// The index file's name as opened, in the log path.
std::string KeyIndexFile(const Program& p);

// Counts one typed character (its first byte only, codes 33..125; others
// are ignored): level 1 typed right, 2 or 3 mistyped.
void RecordKeyPress(Program& p, std::string_view character, int level);
// Adds to the counters of one code (other codes and "_" are ignored); the
// counters stop at the largest 16-bit value.
void AddKeyCount(KeyCounts& counts, int code, int presses, int misses);

// Folds the counters into the figures and empties the counters of every
// key that was pressed.
void FoldKeyCounts(KeyIndexTable& table, KeyCounts& counts);
// A block without the format mark keeps n and loses e and p (p = -100);
// then it carries the mark.
void CheckKeyFormat(KeyIndexTable& table);
void PutFormatMark(KeyIndexTable& table);

// Loads the block of student u into p.user.keyIndex and checks its format.
// The file is opened to be read only, so a read-only folder will do; a
// missing file is error 53. An index that ends at a block boundary before
// block u gets zero blocks up to it (a student added by a copy stopped
// before it wrote the block; see AddUser), which needs the folder writable.
// An index that ends inside block u: error 203 with the table reset.
void LoadKeyIndex(Program& p, int32_t u);
// The blocks of students 1..count as stored, for the teacher's reports: the
// file read once and only read, each block format-checked; nothing for a
// block the file does not hold in full. Errors as LoadKeyIndex opens the
// file (53 missing, 203 too large, 212 locked).
std::vector<std::optional<KeyIndexTable>> StoredKeyIndexBlocks(Program& p, int32_t count);
// Folds p.user.keyCounts into block u as it is in the file now (see above)
// and writes it; p.user.keyIndex becomes the block written. When the file
// stays locked (212) nothing is folded. A block beyond the end of the file:
// error 203, nothing written, the counts folded into p.user.keyIndex.
void SaveKeyIndex(Program& p, int32_t u);
// Makes block u of the file 279 zero records, extending the file as needed:
// the block of a new student.
void ClearKeyIndexBlock(Program& p, int32_t u);

// The expected share of misses after n presses.
float ExpectedMissRate(float n);
// The index of a key: 10 = missed as often as expected; -10 = no figures.
float KeyDifficulty(const KeyIndexTable& table, int code);

}  // namespace tiklari
