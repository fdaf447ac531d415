/*
 * Runs the teacher's class and progress reports against a small class that SetUp builds afresh for
 * each test in a temporary directory. The register and key statistics are made with the program's
 * own functions, while the history is written as plain text. Most tests go through Tiklari, which
 * passes command line arguments and captures both streams; a few call the print functions
 * directly. Statuses follow one scheme: 0 for a report, 1 for data that cannot be used, 2 for
 * refused arguments. Expected figures are worked out from kClass and kHistory, so a change to
 * either must be carried into the tables and golden texts.
 */
#include "teacher/core/teacher_reports.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/cp437.h"
#include "support/test_program.h"
#include "text/csv_field.h"
#include "users/core/key_index.h"
#include "users/core/results_history.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

// One student as SetUp registers them. The strings go into the register's fields as they stand,
// leading spaces included.
struct Student {
  const char* name;  // UTF-8
  const char* exercise;
  const char* done;
  const char* learned;
  std::vector<std::tuple<char, int, int>> keys;  // presses, misses
};

// Eero has neither key counts nor history lines, so he stands for the student with nothing to
// report. He must also stay last: the damage test cuts the ends of the files and expects the loss
// to fall on him alone.
const Student kClass[] = {
    {"Öhman Pekka", " 12", " 0", "fjdksla", {{'k', 60, 12}, {'d', 40, 1}, {'s', 25, 5}}},
    {"Aalto Aino", " 37", "-1", "fjdkslaghqwertyuiopzxcvbnm", {{'q', 80, 20}, {'p', 30, 9}, {'z', 19, 19}}},
    {"Virtanen Eero", " 1", " 0", "", {}},
};

// The history: three tests and a game of Aino's, three tests, a lesson and
// a text exercise of Pekka's (his first test with his hardest keys then), a
// line that does not read.
constexpr char kHistory[] =
    "aika;oppilas;laji;nimi;kesto_s;merkit;nopeus;tehokkuus;virheet;pisteet;taso;vaikeat\r\n"
    "2026-11-02T09:00:00;Öhman Pekka;koe;ARKI1.EXM;120;300;150;80;9;;;k30.0 s12.0 d5.0\r\n"
    "2026-11-09T09:00:00;Aalto Aino;koe;ARKI1.EXM;120;500;250;95;2;;;q12.0\r\n"
    "2026-11-16T09:00:00;Öhman Pekka;koe;ARKI2.EXM;120;380;190;88;6;;;k25.0\r\n"
    "2026-11-16T10:00:00;Öhman Pekka;harjoitus;05B;300;400;80;;5;;;k25.0\r\n"
    "tämä rivi on rikki\r\n"
    "2026-11-23T09:00:00;Aalto Aino;koe;KIRJE.EXM;300;1000;200;97;1;;;q11.0\r\n"
    "2026-11-30T10:15:00;Aalto Aino;peli;Ruvurozo;;;;;;1200;3;\r\n"
    "2026-12-01T08:00:00;Öhman Pekka;tekstiharjoitus;06A;180;450;150;90;3;;;k23.0\r\n"
    "2026-12-07T09:00:00;Öhman Pekka;koe;ARKI1.EXM;120;420;210;91;4;;;k22.0\r\n"
    "2026-12-14T09:00:00;Aalto Aino;koe;ARKI2.EXM;120;460;230;96;1;;;q10.0\r\n";

class TeacherReports : public ::testing::Test {
 protected:
  // The configuration comes first, then the students one by one. The update calls do not name a
  // student, so everything for one must be done and saved before the next AddUser.
  void SetUp() override {
    dir_.Write("kirvo.CFG", "VERSIO=200\r\nDATAPOLKU=NONE\r\n");
    Program& p = t_.program;
    for (const Student& s : kClass) {
      ASSERT_EQ(AddUser(p, Utf8ToCp437(s.name)), AddResult::kAdded);
      LokiUpdate(p, "kurssilla", s.exercise);
      LokiUpdate(p, "tunniste", s.done);
      // The counts are only gathered in the program's current user here; SaveKeyStatistics below
      // has to follow for the reports to find them.
      for (const auto& [key, presses, misses] : s.keys) AddKeyCount(p.user.keyCounts, key, presses, misses);
      LokiUpdate(p, "kirjaimet", s.learned);
      SaveKeyStatistics(p);
    }
    dir_.Write("tulokset.csv", kHistory);
  }
  // What `tiklari ARGS` prints: its status, the output and the error output.
  testing::Printed Tiklari(const std::vector<std::string>& args) {
    // An empty result from RunTeacherOption becomes -1, which is none of the statuses the tests
    // expect, so an option it does not take up fails the test instead of passing for a report.
    return testing::PrintedBy([&](std::FILE* o, std::FILE* e) { return RunTeacherOption(args, o, e).value_or(-1); });
  }

  // Declared before t_, so it is constructed first and destroyed last.
  testing::TempDir dir_{true};
  testing::TestProgram t_;
};

TEST_F(TeacherReports, ClassOverviewAsATableAndForASpreadsheet) {
  for (const bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "csv" : "table");
    auto [status, out, err] = testing::PrintedBy([&](std::FILE* o, std::FILE* e) { return PrintClassOverview({csv ? ReportForm::kCsv : ReportForm::kTable, "", {}}, o, e); });
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "tiklari: tulokset.csv, rivi 6 ohitettu: se ei ole tulosrivi.\n");
    testing::ExpectGoldenText(out, csv ? "teacher_overview_csv" : "teacher_overview");
  }
}

TEST_F(TeacherReports, ProgressOfOneStudent) {
  // The name is typed in lower case but registered as Öhman Pekka, so the search must ignore case
  // for ö as well as for ASCII letters.
  auto [status, out, err] = testing::PrintedBy([](std::FILE* o, std::FILE* e) { return PrintProgress("öhman pekka", {}, o, e); });
  EXPECT_EQ(status, 0) << err;
  testing::ExpectGoldenText(out, "teacher_progress");
  // A registered student without any history is no error: the status is 0 and the report says that
  // there are no typing tests.
  auto [none, noOut, noErr] = testing::PrintedBy([](std::FILE* o, std::FILE* e) { return PrintProgress("Virtanen Eero", {}, o, e); });
  EXPECT_EQ(none, 0);
  EXPECT_NE(noOut.find("Ei kirjoituskokeita"), std::string::npos) << noOut;
}

// The fixture is set up once for the whole table, so removals add up. The register's case needs
// the configuration still in place, and the last case runs with both files gone and must name the
// configuration. Keep this order.
TEST_F(TeacherReports, WhatIsMissingIsSaid) {
  const struct {
    const char* what;
    const char* remove;
    const char* name;
    const char* said;
  } cases[] = {
      {"an unknown student", nullptr, "Nobody Here", "ei ole rekisterissä"},
      {"no register", "users.ORV", "Aalto Aino", "oppilasrekisteriä"},
      {"no configuration", "kirvo.CFG", "Aalto Aino", "tiklari --asenna"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.remove) std::filesystem::remove(dir_.path() / c.remove);
    auto [status, out, err] = testing::PrintedBy([&](std::FILE* o, std::FILE* e) { return PrintProgress(c.name, {}, o, e); });
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace tiklari

namespace tiklari {
namespace {

// Splits at every semicolon and knows nothing of quoting: quotes stay in the field, and a quoted
// semicolon would split it. There is always at least one field, and empty ones are kept, so "a;;b"
// gives "a", "" and "b".
std::vector<std::string> Fields(const std::string& csvLine) {
  std::vector<std::string> fields(1);
  for (char c : csvLine) {
    if (c == ';') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// Each student's totals and tests over a period: practice time (every
// line's duration), days with a line, exercises (lessons and text
// exercises), the latest and the fastest test.
TEST_F(TeacherReports, EveryFigureKeepsToThePeriod) {
  // Both ends of a period belong to it. From 9.11. to 30.11. Aino has 120 + 300 = 420 seconds on
  // three days, the 9th, the 23rd and the 30th; the game on the 30th has no duration but still
  // counts as a day. Pekka's two lines on 16.11. make 120 + 300 seconds but one day. Without a
  // test in the period the speeds are empty, not 0.
  const struct {
    std::vector<std::string> period;
    const char* aino;  // seconds;days;exercises;latest;best
    const char* pekka;
  } cases[] = {
      {{}, "540;4;0;230;250", "840;4;2;210;210"},
      {{"--alkaen", "9.11.2026", "--asti", "30.11.2026"}, "420;3;0;200;250", "420;1;1;190;190"},
      {{"--alkaen", "16.11.2026", "--asti", "16.11.2026"}, "0;0;0;;", "420;1;1;190;190"},
      {{"--alkaen", "1.12.2026"}, "120;1;0;230;230", "300;2;1;210;210"},
      {{"--asti", "2.11.2026"}, "0;0;0;;", "120;1;0;150;150"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--luokka", "--csv"};
    args.insert(args.end(), c.period.begin(), c.period.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    auto [status, out, err] = Tiklari(args);
    ASSERT_EQ(status, 0) << err;
    // Keyed by name, so the order of the rows does not matter. A student missing from the output
    // reads as an empty string, which matches no expected value.
    std::map<std::string, std::string> figures;
    for (const std::string& line : testing::Lines(out)) {
      const std::vector<std::string> f = Fields(line);
      // The size check keeps f[12] in range and passes over shorter lines. The columns are put in
      // the order of the table above: seconds, days, exercises, latest, best.
      if (f.size() > 12) figures[f[0]] = f[10] + ";" + f[11] + ";" + f[12] + ";" + f[5] + ";" + f[7];
    }
    EXPECT_EQ(figures["Aalto Aino"], c.aino);
    EXPECT_EQ(figures["Öhman Pekka"], c.pekka);
  }
  // The period is said under the table, and the progress keeps to it too.
  auto [status, table, err] = Tiklari({"--luokka", "--alkaen", "1.12.2026"});
  // All three students are counted, also Eero, who has no line in the period.
  EXPECT_NE(table.find("3 oppilasta, 1.12.2026 alkaen."), std::string::npos) << table;
  auto [s2, progress, e2] = Tiklari({"--edistyminen", "Öhman Pekka", "--alkaen", "1.12.2026"});
  // From 1.12. Pekka has a text exercise of 180 seconds and a test of 120: 300 seconds, or 0:05,
  // on two days. Only the text exercise counts as an exercise, and the test is the one counted
  // below.
  EXPECT_NE(progress.find("Harjoitteluaika 0:05 (h:min), 2 päivää, 1 harjoitus."), std::string::npos) << progress;
  EXPECT_NE(progress.find("1 koe\n"), std::string::npos) << progress;
  EXPECT_NE(progress.find("vaikeus jakson alussa"), std::string::npos) << progress;
}

TEST_F(TeacherReports, ArgumentsItCannotUseAreRefused) {
  // Each row breaks one rule: a day not in the calendar, a period that ends before it starts, a
  // page name without .html, two forms at once, an option without its value or given twice, a
  // missing student name, an option taken for the name, and a form that only the class report has.
  const struct {
    std::vector<std::string> args;
    const char* said;
  } cases[] = {
      {{"--luokka", "--alkaen", "31.2.2026"}, "päivämäärä \"31.2.2026\" ei kelpaa"},
      {{"--luokka", "--alkaen", "2.12.2026", "--asti", "1.12.2026"}, "myöhempi"},
      {{"--luokka", "--html", "users.ORV"}, "pitää päättyä .html"},
      {{"--luokka", "--csv", "--html", "a.html"}, "Käyttö: tiklari --luokka"},
      {{"--luokka", "--asti"}, "Käyttö: tiklari --luokka"},
      {{"--luokka", "--asti", "1.1.2026", "--asti", "2.1.2026"}, "Käyttö: tiklari --luokka"},
      {{"--edistyminen"}, "Käyttö: tiklari --edistyminen"},
      {{"--edistyminen", "--html", "a.html"}, "Käyttö: tiklari --edistyminen"},
      {{"--edistyminen", "Aalto Aino", "--csv"}, "Käyttö: tiklari --edistyminen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    auto [status, out, err] = Tiklari(c.args);
    EXPECT_EQ(status, 2);
    // Refusal comes before any output, so a redirected report is never left half written.
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
  // One case above names the register as the page to write, so an emptied file here would mean
  // that the name was checked too late.
  EXPECT_EQ(dir_.Read("users.ORV").empty(), false) << "the register is untouched";
}

// Damage spoils only its own student: the others are reported, each damaged
// one is marked with what is wrong and in which file, and no message
// advises removing the register.
TEST_F(TeacherReports, DamagedRecordsAreMarkedAndTheOthersReported) {
  const std::string keyIndex = dir_.Read("KeyIndex.ORV"), history = dir_.Read("tulokset.csv");
  // Like the index, kept whole so that each case can start from undamaged files.
  const std::string registerText = dir_.Read("users.ORV");
  const struct {
    const char* what;
    std::function<void()> damage;
    const char* marked;  // the student marked, or nullptr for all
    const char* said;
  } cases[] = {
      {"the index ends inside the last block",
       [&] { dir_.Write("KeyIndex.ORV", keyIndex.substr(0, keyIndex.size() - 100)); }, "Virtanen Eero",
       "KeyIndex.ORV päättyy ennen oppilaan lohkoa"},
      {"the register's last record is cut short",
       [&] { dir_.Write("users.ORV", registerText.substr(0, registerText.size() - 30)); }, "Virtanen Eero",
       "rekisterin users.ORV tietue on vajaa (5/8 riviä)"},
      {"no index at all", [&] { std::filesystem::remove(dir_.path() / "KeyIndex.ORV"); }, nullptr,
       "tiedostoa KeyIndex.ORV ei ole"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are put back before each damage, as the previous case may have cut or removed
    // either. Otherwise a student could be marked for the wrong reason.
    dir_.Write("KeyIndex.ORV", keyIndex);
    dir_.Write("users.ORV", registerText);
    c.damage();
    for (const bool csv : {false, true}) {
      auto [status, out, err] = Tiklari(csv ? std::vector<std::string>{"--luokka", "--csv"} : std::vector<std::string>{"--luokka"});
      EXPECT_EQ(status, 0) << err;
      EXPECT_EQ((out + err).find("Remove"), std::string::npos);
      EXPECT_NE(out.find("Aalto Aino"), std::string::npos) << out;
      EXPECT_NE(out.find("Öhman Pekka"), std::string::npos) << out;
      // The reason must stand in the report itself, in both forms, and not only among the error
      // messages.
      EXPECT_NE(out.find(c.said), std::string::npos) << out;
      for (const char* name : {"Aalto Aino", "Öhman Pekka", "Virtanen Eero"}) {
        // Without a marked name the damage touches everyone, as when the whole index is gone.
        const bool damaged = !c.marked || std::string(name) == c.marked;
        // Compared both ways: a damaged student must have a message of their own, and an undamaged
        // one must not.
        EXPECT_EQ(err.find(std::string("tiklari: ") + name + ": ") != std::string::npos, damaged) << name << err;
      }
    }
  }
}

TEST_F(TeacherReports, AHistoryTooLargeHasItsOwnError) {
  // One byte over the limit is enough. The message rounds up, so 16 Mt and a byte is given as 17
  // Mt and never reads as 16 of at most 16.
  std::filesystem::resize_file(dir_.path() / "tulokset.csv", kHistorySizeLimit + 1);
  for (const char* option : {"--luokka", "--edistyminen"}) {
    SCOPED_TRACE(option);
    auto [status, out, err] = Tiklari(option == std::string("--luokka") ? std::vector<std::string>{option}
                                                                          : std::vector<std::string>{option, "Aalto Aino"});
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("tulokset.csv on liian suuri (17 Mt, enintään 16 Mt)"), std::string::npos) << err;
    // The key index is whole here, so the fault must not be laid on it.
    EXPECT_EQ(err.find("KeyIndex"), std::string::npos) << err;
    EXPECT_NE(out.find("Aalto Aino"), std::string::npos) << "the rest is still reported:\n" << out;
  }
}

}  // namespace
}  // namespace tiklari

namespace tiklari {
namespace {

TEST_F(TeacherReports, TheClassAndOneStudentAsWebPages) {
  auto [status, out, err] = Tiklari({"--luokka", "--html", "luokka.html"});
  EXPECT_EQ(status, 0) << err;
  // The page goes to the file, so the output is this one line, with the full path although a bare
  // file name was given.
  EXPECT_EQ(out, "Sivu kirjoitettu: " + (dir_.path() / "luokka.html").string() + "\n");
  testing::ExpectGoldenFile(dir_.Read("luokka.html"), "teacher_class_page.html");
  // Exactly reading and writing for the owner: any right for the group or others, or a right to
  // execute, fails the comparison.
  EXPECT_EQ(std::filesystem::status(dir_.path() / "luokka.html").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
      << "the reports of minors are the teacher's own";

  auto [s2, out2, err2] = Tiklari({"--edistyminen", "öhman pekka", "--html", "pekka.html", "--alkaen", "16.11.2026"});
  EXPECT_EQ(s2, 0) << err2;
  const std::string page = dir_.Read("pekka.html");
  EXPECT_NE(page.find("<h2>Öhman Pekka</h2>"), std::string::npos);
  EXPECT_EQ(page.find("data-arvo=\"150\""), std::string::npos) << "the test of 2.11. is before the period";
  // The test of 16.11. falls on the period's first day and is therefore included.
  EXPECT_NE(page.find("data-arvo=\"190\""), std::string::npos);
  EXPECT_EQ(page.find("<table"), std::string::npos) << "one student's page has no class table";
}

// Whatever a student is named, the page shows the name as text.
TEST_F(TeacherReports, NamesThatLookLikeMarkupAreShownAsText) {
  // Three ways out of the markup: from plain text, from an attribute in double quotes and from one
  // in single quotes.
  const char* names[] = {"<script>alert(1)</script>", "\"><img src=x onerror=alert(2)>", "'><svg onload=alert(3)>"};
  for (const char* name : names) {
    ASSERT_EQ(AddUser(t_.program, name), AddResult::kAdded);
    // The same text is also the name of the test taken, so it can reach the page by a second way.
    // CsvField keeps the line readable whatever the name holds.
    dir_.Write("tulokset.csv", dir_.Read("tulokset.csv") + "2026-12-20T09:00:00;" + CsvField(name) + ";koe;" +
                                   CsvField(name) + ";60;200;200;90;3;;;\r\n");
  }
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--luokka", "--html", "p.html"},
                                               std::vector<std::string>{"--edistyminen", names[1], "--html", "p.html"}}) {
    // The second page is that of names[1], because its escaped form is looked for on both pages
    // below.
    auto [status, out, err] = Tiklari(args);
    ASSERT_EQ(status, 0) << err;
    const std::string page = dir_.Read("p.html");
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find("<svg onload"), std::string::npos);
    EXPECT_EQ(page.find("alert(1)</script>"), std::string::npos);
    EXPECT_NE(page.find("&quot;&gt;&lt;img src=x onerror=alert(2)&gt;"), std::string::npos);
    size_t scripts = 0;
    // Counts opening tags only, as "</script" does not match. A name let through as markup would
    // add to the page's single one.
    for (size_t at = page.find("<script"); at != std::string::npos; at = page.find("<script", at + 1)) ++scripts;
    EXPECT_EQ(scripts, 1u) << "the page's own script only";
  }
}

}  // namespace
}  // namespace tiklari

namespace tiklari {
namespace {

// A spreadsheet opening the overview runs none of these names.
TEST_F(TeacherReports, NamesThatLookLikeFormulasStayText) {
  // One name for each leading character that makes a spreadsheet take a cell for a formula: =, +,
  // - and @.
  const char* names[] = {"=cmd|' /C calc'!A0", "+1+1", "-2+3", "@SUM(A1)"};
  for (const char* name : names) ASSERT_EQ(AddUser(t_.program, name), AddResult::kAdded);
  auto [status, out, err] = Tiklari({"--luokka", "--csv"});
  ASSERT_EQ(status, 0) << err;
  // The name stands in quotes behind an apostrophe, so +1+1 comes out as "'+1+1". The line break
  // in front ties it to the first column.
  for (const char* name : names) EXPECT_NE(out.find("\n\"'" + std::string(name) + "\";"), std::string::npos) << out;
  // Every field is checked, not just the names: a bare negative number would fail too. Quoted
  // fields begin with the quote and pass, and splitting at semicolons is enough because none of
  // these names holds one.
  for (const std::string& line : testing::Lines(out))
    for (const std::string& field : Fields(line))
      EXPECT_TRUE(field.empty() || std::string("=+-@\t\r").find(field[0]) == std::string::npos) << line;
}

}  // namespace
}  // namespace tiklari
