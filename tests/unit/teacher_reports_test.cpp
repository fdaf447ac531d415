#include "teacher/core/teacher_reports.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/cp437.h"
#include "support/test_program.h"
#include "users/core/key_index.h"
#include "users/core/results_history.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

struct Student {
  const char* name;  // UTF-8
  const char* exercise;
  const char* done;
  const char* learned;
  std::vector<std::tuple<char, int, int>> keys;  // presses, misses
};

const Student kClass[] = {
    {"Öhman Pekka", " 12", " 0", "fjdksla", {{'k', 60, 12}, {'d', 40, 1}, {'s', 25, 5}}},
    {"Aalto Aino", " 37", "-1", "fjdkslaghqwertyuiopzxcvbnm", {{'q', 80, 20}, {'p', 30, 9}, {'z', 19, 19}}},
    {"Virtanen Eero", " 1", " 0", "", {}},
};

// The history: two tests and a game of Aino's, three tests of Pekka's
// (the first with his hardest keys then), a line that does not read.
constexpr char kHistory[] =
    "aika;oppilas;laji;nimi;kesto_s;merkit;nopeus;tehokkuus;virheet;pisteet;taso;vaikeat\r\n"
    "2026-11-02T09:00:00;Öhman Pekka;koe;ARKI1.EXM;120;300;150;80;9;;;k30.0 s12.0 d5.0\r\n"
    "2026-11-09T09:00:00;Aalto Aino;koe;ARKI1.EXM;120;500;250;95;2;;;q12.0\r\n"
    "2026-11-16T09:00:00;Öhman Pekka;koe;ARKI2.EXM;120;380;190;88;6;;;k25.0\r\n"
    "tämä rivi on rikki\r\n"
    "2026-11-23T09:00:00;Aalto Aino;koe;KIRJE.EXM;300;1000;200;97;1;;;q11.0\r\n"
    "2026-11-30T10:15:00;Aalto Aino;peli;Ruvurozo;;;;;;1200;3;\r\n"
    "2026-12-07T09:00:00;Öhman Pekka;koe;ARKI1.EXM;120;420;210;91;4;;;k22.0\r\n";

class TeacherReports : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("kirvo.CFG", "VERSIO=200\r\nDATAPOLKU=NONE\r\n");
    Program& p = t_.program;
    for (const Student& s : kClass) {
      ASSERT_EQ(AddUser(p, Utf8ToCp437(s.name)), AddResult::kAdded);
      LokiUpdate(p, "kurssilla", s.exercise);
      LokiUpdate(p, "tunniste", s.done);
      for (const auto& [key, presses, misses] : s.keys) AddKeyCount(p.user.keyCounts, key, presses, misses);
      LokiUpdate(p, "kirjaimet", s.learned);
      SaveKeyStatistics(p);
    }
    dir_.Write("tulokset.csv", kHistory);
  }
  // What a report prints: its status, the output and the error output.
  std::tuple<int, std::string, std::string> Run(const std::function<int(std::FILE*, std::FILE*)>& report) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = report(out, err);
    return {status, Contents(out), Contents(err)};
  }
  static std::string Contents(std::FILE* f) {
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    return text;
  }

  testing::TempDir dir_{true};
  testing::TestProgram t_;
};

TEST_F(TeacherReports, ClassOverviewAsATableAndForASpreadsheet) {
  for (const bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "csv" : "table");
    auto [status, out, err] = Run([&](std::FILE* o, std::FILE* e) { return PrintClassOverview(csv, o, e); });
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "tiklari: tulokset.csv, rivi 5 ohitettu: se ei ole tulosrivi.\n");
    testing::ExpectGoldenText(out, csv ? "teacher_overview_csv" : "teacher_overview");
  }
}

TEST_F(TeacherReports, ProgressOfOneStudent) {
  auto [status, out, err] = Run([](std::FILE* o, std::FILE* e) { return PrintProgress("öhman pekka", o, e); });
  EXPECT_EQ(status, 0) << err;
  testing::ExpectGoldenText(out, "teacher_progress");
  auto [none, noOut, noErr] = Run([](std::FILE* o, std::FILE* e) { return PrintProgress("Virtanen Eero", o, e); });
  EXPECT_EQ(none, 0);
  EXPECT_NE(noOut.find("Ei kirjoituskokeita"), std::string::npos) << noOut;
}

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
    auto [status, out, err] = Run([&](std::FILE* o, std::FILE* e) { return PrintProgress(c.name, o, e); });
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace tiklari
