#include "teacher/core/class_overview.h"

#include <algorithm>
#include <map>

#include "platform/cp437.h"
#include "text/finnish_case.h"
#include "text/number_text.h"

namespace tiklari {

namespace {

constexpr size_t kHardestShown = 5;

// Names in the Finnish alphabet's order: Å, Ä and Ö after Z, in that order.
std::string SortKey(const std::string& utf8Name) {
  std::string key = FinnishUpper(Utf8ToCp437(utf8Name));
  for (char& c : key) {
    if (c == '\x8f') c = '[';  // Å
    if (c == '\x8e') c = '\\';  // Ä
    if (c == '\x99') c = ']';  // Ö
  }
  return key;
}

std::string KeysText(const std::vector<DifficultKey>& keys) {
  std::string out;
  for (const DifficultKey& k : keys) {
    if (!out.empty()) out += ", ";
    out += std::string(1, k.key) + " " + FixedDecimalText(k.difficulty, 1);
  }
  return out;
}

std::string FiguresText(const std::optional<TestFigures>& f) {
  if (!f) return "-";
  return std::to_string(f->speed) + " / " + std::to_string(f->efficiency) + " %";
}

// Pads to `width` characters (not bytes: the names hold Finnish letters).
std::string Padded(const std::string& text, size_t width) {
  size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  return characters >= width ? text + " " : text + std::string(width - characters, ' ');
}

std::string CsvField(const std::string& field) {
  if (field.find_first_of(";\"") == std::string::npos) return field;
  std::string out = "\"";
  for (char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

void TakeTests(StudentOverview& row, const std::vector<const ResultLine*>& lines) {
  for (const ResultLine* line : lines) {
    row.lastSeen = std::max(row.lastSeen, line->time.substr(0, 10));
    if (line->kind != "koe" || line->speed < 0) continue;
    TestFigures figures{line->speed, std::max(line->efficiency, 0L)};
    row.latestTest = figures;
    if (!row.bestTest || figures.speed > row.bestTest->speed) row.bestTest = figures;
  }
}

}  // namespace

std::vector<StudentOverview> ClassOverview(const std::vector<StudentFiles>& students,
                                           const std::vector<ResultLine>& history) {
  std::map<std::string, std::vector<const ResultLine*>> byStudent;
  for (const ResultLine& line : history) byStudent[SortKey(line.student)].push_back(&line);
  std::vector<StudentOverview> rows;
  for (const StudentFiles& s : students) {
    StudentOverview row;
    row.name = s.name;
    row.exercise = s.exercise;
    row.courseDone = s.profile.tunniste == -1;
    row.learnedKeys = Cp437ToUtf8(s.profile.kirjaimet);
    row.hardest = HardestKeys(s.keyIndex, kHardestShown);
    TakeTests(row, byStudent[SortKey(s.name)]);
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const StudentOverview& a, const StudentOverview& b) {
    return SortKey(a.name) < SortKey(b.name);
  });
  return rows;
}

std::string OverviewTable(const std::vector<StudentOverview>& rows) {
  std::string out = Padded("Oppilas", 21) + Padded("Harj.", 6) + Padded("Kurssi", 8) + Padded("Opitut", 7) +
                    Padded("Vaikeimmat näppäimet", 38) + Padded("Viimeisin koe", 14) +
                    Padded("Paras koe", 14) + "Viimeksi\n";
  for (const StudentOverview& r : rows) {
    out += Padded(r.name, 21) + Padded(r.exercise, 6) + Padded(r.courseDone ? "valmis" : "kesken", 8) +
           Padded(std::to_string(r.learnedKeys.size()), 7) + Padded(r.hardest.empty() ? "-" : KeysText(r.hardest), 38) +
           Padded(FiguresText(r.latestTest), 14) + Padded(FiguresText(r.bestTest), 14) +
           (r.lastSeen.empty() ? "-" : r.lastSeen) + "\n";
  }
  out += std::to_string(rows.size()) + " oppilasta. Koe: nopeus (mrk / min) / tehokkuus.\n";
  return out;
}

std::string OverviewCsv(const std::vector<StudentOverview>& rows) {
  std::string out =
      "oppilas;harjoitus;kurssi_valmis;opitut_näppäimet;vaikeimmat_näppäimet;viimeisin_nopeus;"
      "viimeisin_tehokkuus;paras_nopeus;paras_tehokkuus;viimeksi\n";
  auto figure = [](const std::optional<TestFigures>& f, bool speed) {
    return f ? std::to_string(speed ? f->speed : f->efficiency) : std::string();
  };
  for (const StudentOverview& r : rows) {
    const std::string fields[] = {r.name,
                                  r.exercise,
                                  r.courseDone ? "kyllä" : "ei",
                                  r.learnedKeys,
                                  KeysText(r.hardest),
                                  figure(r.latestTest, true),
                                  figure(r.latestTest, false),
                                  figure(r.bestTest, true),
                                  figure(r.bestTest, false),
                                  r.lastSeen};
    for (size_t i = 0; i < std::size(fields); ++i) out += (i ? ";" : "") + CsvField(fields[i]);
    out += "\n";
  }
  return out;
}

}  // namespace tiklari
