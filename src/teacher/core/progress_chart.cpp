#include "teacher/core/progress_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text/number_text.h"
#include "users/core/key_index.h"

namespace tiklari {

namespace {

constexpr int kChartRows = 8;
// A change smaller than this is no change.
constexpr float kNoticeable = 0.5f;
// The eighths of a cell, from empty to full.
constexpr const char* kBlocks[] = {" ", "▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};

std::string Date(const ResultLine& line) {
  // "2026-12-24" -> "24.12."
  return line.time.substr(8, 2) + "." + line.time.substr(5, 2) + ".";
}

// One chart: a column per test, the value's height in eighths of a row.
std::string Chart(const std::string& title, const std::vector<const ResultLine*>& tests, long ResultLine::*field,
                  long top) {
  std::string out = title + "\n";
  for (int row = kChartRows; row >= 1; --row) {
    char label[16];
    std::snprintf(label, sizeof label, "%5ld │", row == kChartRows ? top : 0L);
    out += row == kChartRows || row == 1 ? std::string(label) : std::string("      │");
    for (const ResultLine* test : tests) {
      const long eighths = top > 0 ? std::lround(static_cast<double>(test->*field) * kChartRows * 8 / top) : 0;
      const long here = std::clamp(eighths - (row - 1) * 8L, 0L, 8L);
      out += kBlocks[here];
    }
    out += "\n";
  }
  out += "      └";
  for (size_t i = 0; i < tests.size(); ++i) out += "─";
  out += "\n";
  // The first date under the first column, the last one ending under the last.
  std::string axis(7, ' ');
  const std::string first = Date(*tests.front()), last = Date(*tests.back());
  axis += first;
  if (tests.size() > first.size() + last.size()) {
    axis += std::string(tests.size() - first.size() - last.size(), ' ') + last;
  } else if (tests.size() > 1) {
    axis += " - " + last;
  }
  return out + axis + "\n";
}

std::string Figure(float value) { return FixedDecimalText(value, 1); }

std::string Change(char key, const std::string& before, float now) {
  return "  " + std::string(1, key) + "  " + before + " → " + Figure(now) + "\n";
}

std::string KeyChanges(const std::vector<DifficultKey>& first, const KeyIndexTable& keyIndex) {
  std::string better, worse;
  for (const DifficultKey& key : first) {
    if (keyIndex[static_cast<unsigned char>(key.key)].n < kTrustedPresses) continue;
    const float now = KeyDifficulty(keyIndex, static_cast<unsigned char>(key.key));
    if (now < key.difficulty - kNoticeable) better += Change(key.key, Figure(key.difficulty), now);
    if (now > key.difficulty + kNoticeable) worse += Change(key.key, Figure(key.difficulty), now);
  }
  for (const DifficultKey& now : HardestKeys(keyIndex, first.size())) {
    const bool wasThere = std::any_of(first.begin(), first.end(), [&](const DifficultKey& k) { return k.key == now.key; });
    if (!wasThere) worse += Change(now.key, "ei vaikeimpien joukossa", now.difficulty);
  }
  return "Paremmiksi tulleet näppäimet (vaikeus ensimmäisessä mittauksessa → nyt):\n" +
         (better.empty() ? "  -\n" : better) + "Huonommiksi tulleet näppäimet:\n" + (worse.empty() ? "  -\n" : worse);
}

}  // namespace

std::string ProgressReport(const std::string& student, const std::vector<ResultLine>& history,
                           const KeyIndexTable& keyIndex) {
  std::vector<const ResultLine*> tests;
  const ResultLine* firstMeasured = nullptr;
  for (const ResultLine& line : history) {
    if (line.student != student) continue;
    if (!firstMeasured && !line.hardest.empty()) firstMeasured = &line;
    if (line.kind == "koe" && line.speed >= 0) tests.push_back(&line);
  }
  std::string out = "Edistyminen: " + student + "\n\n";
  if (tests.empty()) {
    out += "Ei kirjoituskokeita tuloshistoriassa.\n";
  } else {
    if (tests.size() > kChartColumns) tests.erase(tests.begin(), tests.end() - kChartColumns);
    long fastest = 0;
    for (const ResultLine* test : tests) fastest = std::max(fastest, test->speed);
    out += Chart("Nopeus (merkkiä minuutissa), " + std::to_string(tests.size()) + " koetta", tests,
                 &ResultLine::speed, fastest);
    out += "\n" + Chart("Tehokkuus (%)", tests, &ResultLine::efficiency, 100) + "\n";
  }
  out += firstMeasured ? KeyChanges(firstMeasured->hardest, keyIndex)
                       : "Näppäinten vaikeudesta ei ole vielä mittausta.\n";
  return out;
}

}  // namespace tiklari
