// The class overview of `tiklari --luokka`: one row per registered student,
// from the register, the key index and the results history.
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

// Texts in UTF-8.
struct StudentOverview {
  std::string name;
  std::string exercise;  // the exercise reached ("05B"), or its number
  bool courseDone = false;
  std::string learnedKeys;
  std::vector<DifficultKey> hardest;  // at most five
  std::optional<TestFigures> latestTest, bestTest;  // best: the fastest
  std::string lastSeen;  // the date of the latest result, or empty
};

struct StudentFiles {
  std::string name;  // UTF-8
  std::string exercise;
  UserProfile profile;
  KeyIndexTable keyIndex{};
};

// Sorted by name (Finnish capitals, the letters å, ä, ö after z).
std::vector<StudentOverview> ClassOverview(const std::vector<StudentFiles>& students,
                                           const std::vector<ResultLine>& history);

// The table for the terminal, with Finnish headings.
std::string OverviewTable(const std::vector<StudentOverview>& rows);
// The same for a spreadsheet: ";"-separated, UTF-8, a heading line.
std::string OverviewCsv(const std::vector<StudentOverview>& rows);

}  // namespace tiklari
