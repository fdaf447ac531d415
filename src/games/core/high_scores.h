// The four high-score lists (number fall, bubbles, maze, word fall): their
// files, their defaults, the rule by which a new score enters, and the
// reading and saving of a list through the shared files.
//
// A list file is 40 CR LF lines: name, score, level and date of entries 1 to
// 10, the best first. Fields are stored as they are shown: the name padded
// on the right to 12 characters, the score on the left to 7, the level to 3
// and the date ("MM-DD-YYYY") to 11; only a name typed for a new entry is
// stored as typed. Reading cuts names to 12 characters and keeps the other
// fields as they are; a score that is not a number compares as 0. A damaged
// file is moved aside to NAME.bak (see SetAside) before its error is
// raised, so that the next game starts a default list and nothing is lost:
// one that ends before its 40th line is error 62; one with control codes in
// a line, a date, or a score or level that is no number, wider than its field, or more than
// kHighScoreSizeLimit bytes is error 203. Until a list is first saved, and
// while its file is empty, its game's defaults stand in for it; the first
// save creates the file whole with the defaults before it enters the score.
//
// The list is read when a game ends and saved after the player has typed a
// name, with the file let go in between. So that two players finishing at
// once both keep their entries, SaveHighScores reads the list again under
// the lock of its write and enters the new score into what is on the disk
// then; the write itself replaces the file in one step (SharedClose).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "state/program.h"

namespace tiklari {

enum class HighScoreGame { kNumberFall, kBubbles, kMaze, kWordFall };

inline constexpr int kHighScoreEntries = 10;
inline constexpr int kHighScoreChannel = 2;
inline constexpr size_t kHighScoreNameLength = 12;
// 64 KB: a list takes some 600 bytes.
inline constexpr size_t kHighScoreSizeLimit = size_t{64} << 10;

struct HighScoreEntry {
  std::string name;
  std::string score;
  std::string level;
  std::string date;
  bool operator==(const HighScoreEntry&) const = default;
};
using HighScoreTable = std::array<HighScoreEntry, kHighScoreEntries>;

// What one game's list is.
struct HighScoreRules {
  const char* file;
  bool inDataDirectory;  // else the working directory
  const char* location;
  const char* defaultName;
  std::array<int, kHighScoreEntries> defaultScores;
  std::array<int, kHighScoreEntries> defaultLevels;
  bool equalEnters;  // an equal score enters above the old one
};
const HighScoreRules& RulesOf(HighScoreGame game);

// The list file's name as opened.
std::string HighScoreFile(const Program& p, HighScoreGame game);

// The list before its first save, every entry dated `today`.
HighScoreTable DefaultHighScores(HighScoreGame game, const std::string& today);

// The list as its file holds it, or the defaults when there is no file.
// Sets the game's location; a lock that stays with another copy is error
// 212.
HighScoreTable LoadHighScores(Program& p, HighScoreGame game, const std::string& today);

// Enters `score` at the first place whose score it beats by the game's rule,
// moving the entries below it down and dropping the last, as "???" with the
// score, the level and `today`. The place 1..10, or 0 when the score enters
// nowhere and the table is unchanged.
int EnterScore(HighScoreTable& table, HighScoreGame game, long score, long level, const std::string& today);

// Every field padded as the file stores it.
void PadEntries(HighScoreTable& table);

// The 40 lines of a list file, each ended by CR LF, the fields as they
// stand.
std::string HighScoreText(const HighScoreTable& table);

// Writes the list with `entry` entered into it (see above): the file as it
// is now, or the defaults when there is none yet, padded, with `entry`
// placed by the game's rule and stored unpadded. Without an entry (nullptr)
// the list is written as it is now. Sets the game's location; 212 as above.
void SaveHighScores(Program& p, HighScoreGame game, const HighScoreEntry* entry, const std::string& today);

// Today's date as the lists store it, "MM-DD-YYYY", from the system's
// local time.
std::string TodayDate();

}  // namespace tiklari
