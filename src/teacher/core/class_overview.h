// The class overview of `tiklari --luokka`: one row per registered student,
// from the register, the key index and the lines of the results history
// in the report's period.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "state/user_state.h"
#include "users/core/results_history.h"

namespace tiklari {

struct TestFigures {
  long speed = 0;
  long efficiency = 0;
};

// A student's stored files as the reports read them; texts in UTF-8.
struct StudentFiles {
  std::string name;
  std::string exercise;  // the exercise reached ("05B"), or its number
  UserProfile profile;
  KeyIndexTable keyIndex{};
  // What is wrong with the student's records, in words for the teacher,
  // naming the file; empty when nothing is.
  std::string damage;
};

// Texts in UTF-8.
struct StudentOverview {
  std::string name;
  std::string exercise;
  bool courseDone = false;
  std::string learnedKeys;
  std::vector<DifficultKey> hardest;  // at most five, each above 0
  std::optional<TestFigures> latestTest, bestTest;  // best: the fastest
  std::string lastSeen;  // the ISO date of the latest result, or empty
  long practiceSeconds = 0;  // every result's duration added up
  long days = 0;  // the days with a result
  long exercisesDone = 0;  // lesson and text exercises completed
  std::string damage;
};

// Sorted by name (Finnish capitals, the letters å, ä, ö after z); the
// figures from `history`, which holds the period's lines only.
std::vector<StudentOverview> ClassOverview(const std::vector<StudentFiles>& students,
                                           const std::vector<ResultLine>& history);

// The table for an 80-column terminal, with Finnish headings and a key to
// them; `period` is said under it (PeriodText).
std::string OverviewTable(const std::vector<StudentOverview>& rows, const std::string& period);
// Every figure for a spreadsheet: ";"-separated, UTF-8, a heading line.
std::string OverviewCsv(const std::vector<StudentOverview>& rows);

// Orders names as the overview does.
std::string NameSortKey(const std::string& utf8Name);
// "k 21.7, s 17.2"
std::string HardestKeysText(const std::vector<DifficultKey>& keys);

}  // namespace tiklari
