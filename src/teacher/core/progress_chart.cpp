/*
 * Builds the terminal report on one student as a single text. ProgressReport takes the position
 * and practice time from a one-student ClassOverview, draws two charts from the tests that TestsOf
 * picks, and ends with the key changes and the heat map. TestsOf and FirstMeasurement return
 * pointers into the caller's history lines, so those lines must outlive the results and stay
 * unmoved. Both take the lines to run from oldest to latest.
 */
#include "teacher/core/progress_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "teacher/core/key_changes.h"
#include "teacher/core/report_period.h"
#include "teacher/core/report_text.h"
#include "text/number_text.h"

namespace tiklari {

namespace {

constexpr int kChartRows = 8;
// The eighths of a cell, from empty to full.
constexpr const char* kBlocks[] = {" ", "▁", "▂", "▃", "▄", "▅", "▆", "▇", "█"};

// Pads to five characters, which with the space and the bar makes seven columns, as wide as the
// unlabelled rows and the indent of the date axis. The size is tested first because the unsigned
// subtraction would wrap for a longer number.
std::string Label(long value) {
  const std::string text = std::to_string(value);
  return std::string(text.size() < 5 ? 5 - text.size() : 0, ' ') + text + " │";
}

// One chart: a column per test, the value's height in eighths of a row.
std::string Chart(const std::string& title, const std::vector<const ResultLine*>& tests, long ResultLine::*field,
                  long top) {
  std::string out = title + "\n";
  for (int row = kChartRows; row >= 1; --row) {
    out += row == kChartRows ? Label(top) : row == 1 ? Label(0) : std::string("      │");
    for (const ResultLine* test : tests) {
      // With a top of 200, a speed of 130 gives 41.6, rounded to 42 eighths: rows 1 to 5 are full
      // and row 6 gets the remaining 2. A top of 0, when every speed is 0, would divide by zero.
      const long eighths = top > 0 ? std::lround(static_cast<double>(test->*field) * kChartRows * 8 / top) : 0;
      // The clamp keeps the index within the nine blocks, and a value above `top` just fills its
      // column.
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
  // Needs at least one test; ProgressReport calls Chart only when there are some.
  const std::string first = FinnishDate(tests.front()->time), last = FinnishDate(tests.back()->time);
  axis += first;
  // Strictly greater, so at least one space parts the dates. With dates of ten characters, 60
  // tests leave 40 spaces between them, while 20 tests fall back to the joined form.
  if (tests.size() > first.size() + last.size()) {
    axis += std::string(tests.size() - first.size() - last.size(), ' ') + last;
  } else if (tests.size() > 1) {
    axis += " - " + last;
  }
  return out + axis + "\n";
}

std::string ChangeLines(const std::vector<KeyChange>& changes) {
  if (changes.empty()) return "  -\n";
  std::string out;
  for (const KeyChange& c : changes)
    out += "  " + std::string(1, c.key) + "  " + (c.before ? FixedDecimalText(*c.before, 1) : "ei vaikeimpien joukossa") +
           " → " + FixedDecimalText(c.now, 1) + "\n";
  return out;
}

// A null `first` means that no line in the period lists any keys, which is said differently from a
// measurement without changes, shown as "-".
std::string KeyChangesText(const std::vector<DifficultKey>* first, const KeyIndexTable& keyIndex) {
  if (!first) return "Näppäinten vaikeudesta ei ole mittausta tältä ajalta.\n";
  const KeyChanges changes = ChangesSince(*first, keyIndex);
  return "Paremmiksi tulleet näppäimet (vaikeus jakson alussa → nyt):\n" + ChangeLines(changes.better) +
         "Huonommiksi tulleet näppäimet:\n" + ChangeLines(changes.worse);
}

}  // namespace

// Names are compared by their sort key, so two spellings with the same key count as one student.
// Lines with a negative speed are left out.
std::vector<const ResultLine*> TestsOf(const std::string& student, const std::vector<ResultLine>& lines) {
  std::vector<const ResultLine*> tests;
  const std::string key = NameSortKey(student);
  for (const ResultLine& line : lines)
    if (line.kind == "koe" && line.speed >= 0 && NameSortKey(line.student) == key) tests.push_back(&line);
  return tests;
}

const std::vector<DifficultKey>* FirstMeasurement(const std::string& student, const std::vector<ResultLine>& lines) {
  const std::string key = NameSortKey(student);
  for (const ResultLine& line : lines)
    if (!line.hardest.empty() && NameSortKey(line.student) == key) return &line.hardest;
  return nullptr;
}

// `between` lets the terminal break the line where the web page puts a space. The text is plain,
// so the page has to escape it.
std::string PracticeText(const StudentOverview& row, const std::string& between) {
  const std::string position =
      row.courseDone ? "Kurssi suoritettu" : "Harjoitus " + row.exercise + ", kurssi kesken";
  return position + "." + between + "Harjoitteluaika " + HoursAndMinutes(row.practiceSeconds) + " (h:min), " +
         Counted(row.days, "päivä", "päivää") + ", " + Counted(row.exercisesDone, "harjoitus", "harjoitusta") + ".";
}

std::string ProgressReport(const StudentFiles& student, const std::vector<ResultLine>& lines,
                           const std::string& period, TerminalColours colours) {
  const StudentOverview row = ClassOverview({student}, lines).front();
  std::string out = "Edistyminen: " + student.name + ", " + period + "\n" + PracticeText(row, "\n") + "\n";
  if (!student.damage.empty()) out += "! " + student.damage + "\n";
  out += "\n";
  std::vector<const ResultLine*> tests = TestsOf(student.name, lines);
  if (tests.empty()) {
    out += "Ei kirjoituskokeita tältä ajalta.\n";
  } else {
    // Drops the oldest tests: of 75, the first 15 go. This comes before the search for the
    // fastest, so the scale and the count in the title are those of the tests drawn.
    if (tests.size() > kChartColumns) tests.erase(tests.begin(), tests.end() - kChartColumns);
    long fastest = 0;
    for (const ResultLine* test : tests) fastest = std::max(fastest, test->speed);
    out += Chart("Nopeus (merkkiä minuutissa), " + Counted(static_cast<long>(tests.size()), "koe", "koetta"),
                 tests, &ResultLine::speed, fastest);
    // Efficiency is a percentage and keeps a fixed top of 100, while the speed chart is scaled to
    // its own fastest test.
    out += "\n" + Chart("Tehokkuus (%)", tests, &ResultLine::efficiency, 100);
  }
  out += "\n" + KeyChangesText(FirstMeasurement(student.name, lines), student.keyIndex);
  return out + "\n" + TerminalHeatMap(student.keyIndex, colours);
}

}  // namespace tiklari
