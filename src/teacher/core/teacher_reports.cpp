#include "teacher/core/teacher_reports.h"

#include <functional>
#include <optional>
#include <vector>

#include "errors/core/shared_file.h"
#include "lessons/core/exercise_names.h"
#include "lessons/core/study_log.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/headless_machine.h"
#include "shell/core/configuration.h"
#include "shell/core/shipped_data.h"
#include "teacher/core/class_overview.h"
#include "teacher/core/progress_chart.h"
#include "text/finnish_case.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace tiklari {

namespace {

// The configuration the program would start with, or nothing.
bool ConfigurationFound() {
  if (std::optional<std::string> krv = GetEnvironment("KRV"); krv && !krv->empty())
    return FileExists(ConfigurationNameFromKrv(*krv));
  if (FileExists(kConfigurationName)) return true;
  std::optional<std::filesystem::path> personal = PersonalDirectory();
  return personal && FileExists((*personal / kConfigurationName).string());
}

// The data directory entered as at start-up, the exercise names loaded.
void EnterTheClassFiles(Program& p) {
  ReadConfiguration(p, "");
  p.startup.networkMode = true;
  ChangeDirectory(p.settings.dataPath);
  try {
    LoadExerciseNames(p);
  } catch (const DosError&) {
    p.lessons.exerciseNames.clear();  // the exercises are shown by number
  }
}

std::string ExerciseOf(const Program& p, int number) {
  const std::vector<std::string>& names = p.lessons.exerciseNames;
  if (number >= 1 && number < static_cast<int>(names.size()) && !names[number].empty())
    return Cp437ToUtf8(names[number].substr(0, 3));
  return std::to_string(number);
}

std::vector<ResultLine> ReadHistory(Program& p, std::FILE* err) {
  if (!FileExists(HistoryFile(p))) return {};
  int result = 0;
  SharedOpen(p, HistoryFile(p), "i", kHistoryChannel, result, kHistorySizeLimit);
  if (result == 0) RaiseError(err::kSharedLockFailed);
  ChannelGuard guard(p, kHistoryChannel);
  std::vector<size_t> skipped;
  std::vector<ResultLine> lines = ReadResultLines(SharedChannel(p, kHistoryChannel).content(), &skipped);
  SharedClose(p, kHistoryChannel);
  for (size_t line : skipped)
    std::fprintf(err, "tiklari: tulokset.csv, rivi %zu ohitettu: se ei ole tulosrivi.\n", line);
  return lines;
}

std::vector<StudentFiles> ReadStudents(Program& p) {
  std::vector<StudentFiles> students;
  for (const RegisteredStudent& s : RegisteredStudents(p)) {
    LoadKeyIndex(p, s.number);
    students.push_back({Cp437ToUtf8(s.name), ExerciseOf(p, s.profile.kurssilla), s.profile, p.user.keyIndex});
  }
  return students;
}

// Runs a report on a machine without a terminal but with the real clock, so
// that a lock held by a student's copy is waited for; errors become a message.
int Report(std::FILE* err, const std::function<int(Program&)>& body) {
  if (!ConfigurationFound()) {
    std::fputs("tiklari: asetustiedostoa kirvo.CFG ei löydy. Omat tiedostosi saat komennolla: tiklari --asenna\n", err);
    return 1;
  }
  HeadlessMachine machine;
  Program p(machine);
  try {
    EnterTheClassFiles(p);
    if (!FileExists(RegisterFile(p))) {
      std::fprintf(err, "tiklari: oppilasrekisteriä %s ei ole: kukaan ei ole vielä kirjautunut.\n",
                   Cp437ToUtf8(FullName(RegisterFile(p))).c_str());
      return 1;
    }
    return body(p);
  } catch (const DosError& e) {
    std::fprintf(err, "tiklari: %s (virhe %d, %s)\n", e.what(), e.number(),
                 Cp437ToUtf8(p.errors.currentLocation).c_str());
    return 1;
  }
}

}  // namespace

int PrintClassOverview(bool csv, std::FILE* out, std::FILE* err) {
  return Report(err, [&](Program& p) {
    const std::vector<StudentFiles> students = ReadStudents(p);
    const std::vector<StudentOverview> rows = ClassOverview(students, ReadHistory(p, err));
    std::fputs((csv ? OverviewCsv(rows) : OverviewTable(rows)).c_str(), out);
    return 0;
  });
}

int PrintProgress(const std::string& utf8Name, std::FILE* out, std::FILE* err) {
  return Report(err, [&](Program& p) {
    const std::string wanted = FinnishUpper(Utf8ToCp437(utf8Name));
    for (const StudentFiles& s : ReadStudents(p)) {
      if (FinnishUpper(Utf8ToCp437(s.name)) != wanted) continue;
      std::fputs(ProgressReport(s.name, ReadHistory(p, err), s.keyIndex).c_str(), out);
      return 0;
    }
    std::fprintf(err, "tiklari: oppilasta \"%s\" ei ole rekisterissä.\n", utf8Name.c_str());
    return 1;
  });
}

}  // namespace tiklari

namespace tiklari {

std::optional<int> RunTeacherOption(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  if (args.empty()) return std::nullopt;
  if (args[0] == "--luokka") {
    const bool csv = args.size() > 1 && args[1] == "--csv";
    if (args.size() > (csv ? 2u : 1u)) {
      std::fputs("Käyttö: tiklari --luokka [--csv]\n", err);
      return 2;
    }
    return PrintClassOverview(csv, out, err);
  }
  if (args[0] == "--edistyminen") {
    if (args.size() != 2) {
      std::fputs("Käyttö: tiklari --edistyminen \"Etunimi Sukunimi\"\n", err);
      return 2;
    }
    return PrintProgress(args[1], out, err);
  }
  return std::nullopt;
}

}  // namespace tiklari
