/*
 * Turns the students' stored values and the results history into one row per student, and writes
 * those rows as a text table or as CSV. ClassOverview gathers: it groups the history by
 * NameSortKey, has TakeLines sum up each student's lines and sorts the rows by the same key.
 * OverviewTable and OverviewCsv only read the finished rows, so both show the same figures, the
 * table in a shortened form.
 */
#include "teacher/core/class_overview.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/cp437.h"
#include "teacher/core/report_period.h"
#include "teacher/core/report_text.h"
#include "text/csv_field.h"
#include "text/finnish_case.h"
#include "text/number_text.h"

namespace tiklari {

namespace {

// Each row carries up to five keys, which the CSV writes in full; the table shows the first three.
constexpr size_t kHardestKept = 5;
constexpr size_t kHardestInTable = 3;

// The table's columns, in characters; the last one is not padded, and all
// of them together leave the 80th column of the terminal free.
constexpr size_t kNameWidth = 18, kExerciseWidth = 7, kKeysWidth = 12, kTestWidth = 8, kTimeWidth = 6,
                 kDaysWidth = 4, kDoneWidth = 6;

// Difficulties are rounded to whole numbers to save width: a 12.6, s 9.2 and k 7.0 become "a13 s9
// k7".
std::string TableKeys(const std::vector<DifficultKey>& keys) {
  std::string out;
  for (size_t i = 0; i < keys.size() && i < kHardestInTable; ++i)
    out += (i ? " " : "") + std::string(1, keys[i].key) + std::to_string(std::lround(keys[i].difficulty));
  return out.empty() ? "-" : out;
}

std::string TableFigures(const std::optional<TestFigures>& f) {
  return f ? std::to_string(f->speed) + "/" + std::to_string(f->efficiency) : "-";
}

bool IsExercise(const ResultLine& line) { return line.kind == "harjoitus" || line.kind == "tekstiharjoitus"; }

// Expects the lines in history order, because the latest test is simply the last one met, whatever
// its date.
void TakeLines(StudentOverview& row, const std::vector<const ResultLine*>& lines) {
  std::set<std::string> days;
  for (const ResultLine* line : lines) {
    const std::string date = line->time.substr(0, 10);
    days.insert(date);
    // Dates are compared as text, so their first ten characters must sort in calendar order.
    row.lastSeen = std::max(row.lastSeen, date);
    row.practiceSeconds += std::max(line->seconds, 0L);
    row.exercisesDone += IsExercise(*line);
    // The sums above come first so that a test still counts towards days and practice time; a
    // negative speed means no usable test result.
    if (line->kind != "koe" || line->speed < 0) continue;
    TestFigures figures{line->speed, std::max(line->efficiency, 0L)};
    row.latestTest = figures;
    // Only a strictly faster test replaces the best: after 120/90, a later 120/95 leaves 120/90
    // standing.
    if (!row.bestTest || figures.speed > row.bestTest->speed) row.bestTest = figures;
  }
  row.days = static_cast<long>(days.size());
}

}  // namespace

// In code page 437 Ä (8E) comes before Å (8F). The three characters that follow Z in ASCII stand
// in for Å, Ä and Ö, giving the Finnish order. Capitals make the key ignore case, which also
// matters when history lines are matched to students.
std::string NameSortKey(const std::string& utf8Name) {
  std::string key = FinnishUpper(Utf8ToCp437(utf8Name));
  for (char& c : key) {
    if (c == '\x8f') c = '[';  // Å
    if (c == '\x8e') c = '\\';  // Ä
    if (c == '\x99') c = ']';  // Ö
  }
  return key;
}

std::string HardestKeysText(const std::vector<DifficultKey>& keys) {
  std::string out;
  for (const DifficultKey& k : keys) out += (out.empty() ? "" : ", ") + std::string(1, k.key) + " " + FixedDecimalText(k.difficulty, 1);
  return out;
}

std::vector<StudentOverview> ClassOverview(const std::vector<StudentFiles>& students,
                                           const std::vector<ResultLine>& history) {
  // The pointers refer into the caller's history, which is not copied; they are used only during
  // this call.
  std::map<std::string, std::vector<const ResultLine*>> byStudent;
  for (const ResultLine& line : history) byStudent[NameSortKey(line.student)].push_back(&line);
  std::vector<StudentOverview> rows;
  for (const StudentFiles& s : students) {
    StudentOverview row;
    row.name = s.name;
    row.exercise = s.exercise;
    row.courseDone = s.profile.tunniste;
    row.learnedKeys = Cp437ToUtf8(s.profile.kirjaimet);
    row.hardest = HardestKeys(s.keyIndex, kHardestKept);
    row.damage = s.damage;
    // A student without history gets an empty list here, so the figures keep their start values;
    // history under a name not among the students reaches no row.
    TakeLines(row, byStudent[NameSortKey(s.name)]);
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const StudentOverview& a, const StudentOverview& b) {
    return NameSortKey(a.name) < NameSortKey(b.name);
  });
  return rows;
}

std::string OverviewTable(const std::vector<StudentOverview>& rows, const std::string& period) {
  // The padded columns take 69 characters, kTestWidth counted twice, which leaves ten for the date
  // before the free 80th column.
  std::string out = Column("Oppilas", kNameWidth) + Column("Harj.", kExerciseWidth) +
                    Column("Vaikeimmat", kKeysWidth) + Column("Koe", kTestWidth) + Column("Paras", kTestWidth) +
                    Column("Aika", kTimeWidth) + Column("Pv", kDaysWidth) + Column("Tehty", kDoneWidth) +
                    "Viimeksi\n";
  for (const StudentOverview& r : rows) {
    out += Column(r.name, kNameWidth) + Column(r.courseDone ? "valmis" : r.exercise, kExerciseWidth) +
           Column(TableKeys(r.hardest), kKeysWidth) + Column(TableFigures(r.latestTest), kTestWidth) +
           Column(TableFigures(r.bestTest), kTestWidth) + Column(HoursAndMinutes(r.practiceSeconds), kTimeWidth) +
           Column(std::to_string(r.days), kDaysWidth) + Column(std::to_string(r.exercisesDone), kDoneWidth) +
           (r.lastSeen.empty() ? "-" : FinnishDate(r.lastSeen)) + "\n";
    // The four characters of the mark and 75 of text make 79, within the same limit.
    if (!r.damage.empty()) out += "  ! " + CutTo(r.damage, 75) + "\n";
  }
  out += Counted(static_cast<long>(rows.size()), "oppilas", "oppilasta") + ", " + period + ".\n";
  out +=
      "Harj. = saavutettu harjoitus, Vaikeimmat = näppäimet ja niiden vaikeusindeksi,\n"
      "Koe = viimeisin ja Paras = nopein koe (mrk / min / tehokkuus %),\n"
      "Aika = harjoitteluaika (h:min), Pv = harjoittelupäivät, Tehty = harjoituksia.\n";
  return out;
}

std::string OverviewCsv(const std::vector<StudentOverview>& rows) {
  std::string out =
      "oppilas;harjoitus;kurssi_valmis;opitut_näppäimet;vaikeimmat_näppäimet;viimeisin_nopeus;"
      "viimeisin_tehokkuus;paras_nopeus;paras_tehokkuus;viimeksi;harjoitusaika_s;harjoittelupäivät;"
      "harjoituksia;vauriot\n";
  // A missing test gives an empty field, not the table's "-".
  auto figure = [](const std::optional<TestFigures>& f, bool speed) {
    return f ? std::to_string(speed ? f->speed : f->efficiency) : std::string();
  };
  for (const StudentOverview& r : rows) {
    // The order must match the header's fourteen names, so a new column has to be added in both
    // places.
    const std::string fields[] = {r.name,
                                  r.exercise,
                                  r.courseDone ? "kyllä" : "ei",
                                  r.learnedKeys,
                                  HardestKeysText(r.hardest),
                                  figure(r.latestTest, true),
                                  figure(r.latestTest, false),
                                  figure(r.bestTest, true),
                                  figure(r.bestTest, false),
                                  r.lastSeen.empty() ? "" : FinnishDate(r.lastSeen),
                                  std::to_string(r.practiceSeconds),
                                  std::to_string(r.days),
                                  std::to_string(r.exercisesDone),
                                  r.damage};
    for (size_t i = 0; i < std::size(fields); ++i) out += (i ? ";" : "") + CsvField(fields[i]);
    out += "\n";
  }
  return out;
}

}  // namespace tiklari
