// The teacher's reports on a full class: a register of 50 students with
// key statistics and a results history of 10,000 lines are laid out in
// FOLDER, and the class overview and one student's progress are timed
// there (the median of five runs each, output thrown away), and so are the
// web pages of both, whose sizes are printed too.
//
//   class_bench FOLDER   (then, for the whole command: cd FOLDER && tiklari --luokka)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/cp437.h"
#include "platform/scripted_machine.h"
#include "teacher/core/teacher_reports.h"
#include "users/core/key_index.h"
#include "users/core/results_history.h"
#include "users/core/user_register.h"

namespace tiklari {
namespace {

constexpr int kStudents = 50;
constexpr int kHistoryLines = 10000;

std::string StudentName(int i) { return "Oppilas " + std::to_string(i) + " Mäkinen"; }

// Leaves the process inside the folder, so the bare file names below and the page paths built in
// main all land there.
void LayOut(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::ofstream("kirvo.CFG", std::ios::binary) << "VERSIO=200\r\nDATAPOLKU=NONE\r\n";
  ScriptedMachine machine;
  Program p(machine);
  for (int i = 1; i <= kStudents; ++i) {
    // The source spells names in UTF-8, so the ä is converted for the register; the history lines
    // below are given the UTF-8 spelling.
    AddUser(p, Utf8ToCp437(StudentName(i)));
    // Each letter gets 40 + i and a second count of 0 to 16, always the smaller: student 1 gets 41
    // and 12 for 'a' (97 % 17).
    for (int code = 'a'; code <= 'z'; ++code) AddKeyCount(p.user.keyCounts, code, 40 + i, (code * i) % 17);
    LokiUpdate(p, "kurssilla", " " + std::to_string(i % 37 + 1));
    SaveKeyStatistics(p);
  }
  std::ofstream history("tulokset.csv", std::ios::binary);
  history << kHistoryHeader << "\r\n";
  // Students take turns, so each of the 50 gets 200 lines; student 7 has n = 6, 56, 106 and so on,
  // with speeds 106, 156, 206 and 256 recurring.
  for (int n = 0; n < kHistoryLines; ++n) {
    ResultLine line;
    char time[32];
    // The day stays within 28 so that it is valid in every month: n = 1234 gives
    // 2026-02-03T09:34:00. The times do not rise steadily, as minutes wrap at 60 while the day
    // changes every 40 lines.
    std::snprintf(time, sizeof time, "2026-%02d-%02dT09:%02d:00", n / 1000 % 12 + 1, n / 40 % 28 + 1, n % 60);
    line.time = time;
    line.student = StudentName(n % kStudents + 1);
    line.kind = n % 3 ? "koe" : "harjoitus";
    line.name = "ARKI1.EXM";
    line.seconds = 120;
    line.speed = 100 + n % 200;
    line.efficiency = 60 + n % 40;
    line.hardest = {{'k', 20.5f}, {'d', 12.0f}, {'s', 9.5f}};
    history << FormatResultLine(line) << "\r\n";
  }
}

// Takes a plain function pointer, so a report passed here cannot capture anything; its result is
// ignored.
double MedianSeconds(int (*report)(std::FILE*)) {
  std::vector<double> times;
  std::FILE* sink = std::fopen("/dev/null", "w");
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    report(sink);
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::fclose(sink);
  std::sort(times.begin(), times.end());
  // The middle of the five sorted times; this index goes with the run count above.
  return times[2];
}

}  // namespace
}  // namespace tiklari

int main(int argc, char** argv) {
  using namespace tiklari;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  LayOut(argv[1]);
  const ReportRequest table, csv{ReportForm::kCsv, "", {}};
  const ReportRequest page{ReportForm::kHtml, (std::filesystem::current_path() / "luokka.html").string(), {}};
  const ReportRequest studentPage{ReportForm::kHtml, (std::filesystem::current_path() / "oppilas.html").string(), {}};
  // Static, so that the lambdas can reach it without a capture and still convert to function
  // pointers; it must be set before each MedianSeconds call.
  static const ReportRequest* request = nullptr;
  auto overview = [](std::FILE* out) { return PrintClassOverview(*request, out, stderr); };
  auto progress = [](std::FILE* out) { return PrintProgress(StudentName(7), *request, out, stderr); };
  request = &table;
  const double tableTime = MedianSeconds(overview);
  request = &csv;
  const double csvTime = MedianSeconds(overview);
  request = &page;
  const double pageTime = MedianSeconds(overview);
  request = &table;
  const double progressTime = MedianSeconds(progress);
  request = &studentPage;
  const double studentPageTime = MedianSeconds(progress);
  std::printf("%d students, %d history lines\n", kStudents, kHistoryLines);
  std::printf("class overview (table)      %7.1f ms\n", tableTime * 1000);
  std::printf("class overview (--csv)      %7.1f ms\n", csvTime * 1000);
  // The size is read only after the timed runs, since file_size throws if the page does not exist.
  std::printf("class page (--html)         %7.1f ms, %7.1f KB\n", pageTime * 1000,
              static_cast<double>(std::filesystem::file_size(page.page)) / 1024);
  std::printf("one student's progress      %7.1f ms\n", progressTime * 1000);
  std::printf("one student's page (--html) %7.1f ms, %7.1f KB\n", studentPageTime * 1000,
              static_cast<double>(std::filesystem::file_size(studentPage.page)) / 1024);
  return 0;
}
