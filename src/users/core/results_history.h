// The results history "tulokset.csv" in the log path: one line for every
// finished typing test, text exercise, lesson exercise and game of a
// logged-in student, so that a teacher can follow a class over time
// (tiklari --luokka, --edistyminen).
//
// UTF-8, CR LF, a header line, fields separated by ";" (what a Finnish
// spreadsheet opens), a field holding ";" or a quote quoted as in RFC 4180
// and one a spreadsheet would run as a formula neutralised (CsvField):
//   aika;oppilas;laji;nimi;kesto_s;merkit;nopeus;tehokkuus;virheet;pisteet;taso;vaikeat
// aika is the local time in ISO 8601 ("2026-12-24T09:15:00"); laji is
// "koe", "tekstiharjoitus", "harjoitus" or "peli"; nimi the text, exercise
// or game; the figures are whole numbers (nopeus characters a minute,
// tehokkuus and virheet per cent), empty where a run has none; vaikeat the
// student's hardest keys at that moment, each as the character and its
// difficulty with one decimal ("k23.4 j12.0").
//
// Appends go through SharedOpen like the register (the lock, the crash-safe
// rewrite). A student keeps at most kHistoryLinesPerStudent lines: the
// append that would go over drops the student's oldest line in the same
// locked pass. A line that does not read as a result is left where it is
// and counts for nobody; the readers skip it with a warning.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"
#include "users/core/key_ranking.h"

namespace tiklari {

inline constexpr size_t kHistoryLinesPerStudent = 500;
// The vaikeat field holds at most this many keys.
inline constexpr size_t kHistoryHardestKeys = 10;
inline constexpr int kHistoryChannel = 4;
// 500 lines of some 120 bytes for each of 50 students, with room to spare.
inline constexpr size_t kHistorySizeLimit = size_t{16} << 20;
inline constexpr std::string_view kHistoryHeader =
    "aika;oppilas;laji;nimi;kesto_s;merkit;nopeus;tehokkuus;virheet;pisteet;taso;vaikeat";

// One line; texts in UTF-8, -1 for a figure the run does not have.
struct ResultLine {
  std::string time;
  std::string student;
  std::string kind;
  std::string name;
  long seconds = -1;
  long characters = -1;
  long speed = -1;
  long efficiency = -1;
  long errorPercent = -1;
  long score = -1;
  long level = -1;
  std::vector<DifficultKey> hardest;
  bool operator==(const ResultLine&) const = default;
};

std::string HistoryFile(const Program& p);

// The keys pressed often enough to have figures (kTrustedPresses) whose
// index is above 0, hardest first (SortHardestFirst), at most `count`: a key
// never missed is nobody's hard key.
std::vector<DifficultKey> HardestKeys(const KeyIndexTable& table, size_t count);

std::string FormatResultLine(const ResultLine& line);
std::optional<ResultLine> ParseResultLine(std::string_view text);

// The lines of a history file's content, in order; `skipped` gets the
// 1-based numbers of the lines that did not read (the header is not one).
std::vector<ResultLine> ReadResultLines(std::string_view content, std::vector<size_t>* skipped = nullptr);

// The current local time in the form of the aika field.
std::string LocalTimeNow();

// Appends `line` for the logged-in student (time, student and the hardest
// keys filled in here); nothing without a student. When the history cannot
// be written (its lock stays another's, the disk is full, the folder is
// read-only) the line is kept in p.files and written by the next append
// that succeeds, the failure is noted in the error log, and the run goes on.
void AppendResult(Program& p, ResultLine line);

}  // namespace tiklari
