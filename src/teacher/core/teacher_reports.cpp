/*
 * Carries out the teacher's command-line reports, from arguments to exit status. RunTeacherOption
 * has ReadRequest parse the options and passes the result to PrintClassOverview or PrintProgress;
 * both run their work inside Report, which enters the data directory and turns a DosError into a
 * message. The work itself reads the students and the history, keeps the lines in the period and
 * hands them to a page, table or CSV writer. Damage to one student's data, or a history that is
 * too large, is reported on `err` while the report carries on.
 */
#include "teacher/core/teacher_reports.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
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
#include "teacher/core/report_page.h"
#include "text/finnish_case.h"
#include "users/core/key_index.h"
#include "users/core/user_register.h"

namespace tiklari {

namespace {

constexpr char kClassUsage[] =
    "Käyttö: tiklari --luokka [--csv | --html TIEDOSTO.html] [--alkaen PVM] [--asti PVM]\n";
constexpr char kProgressUsage[] =
    "Käyttö: tiklari --edistyminen \"Etunimi Sukunimi\" [--html TIEDOSTO.html] [--alkaen PVM] [--asti PVM]\n";

// The configuration the program would start with, or nothing.
bool ConfigurationFound() {
  // A KRV that is set and not empty decides alone: if its file is missing, the other places are
  // not tried.
  if (std::optional<std::string> krv = GetEnvironment("KRV"); krv && !krv->empty())
    return FileExists(ConfigurationNameFromKrv(*krv));
  if (FileExists(kConfigurationName)) return true;
  std::optional<std::filesystem::path> personal = PersonalDirectory();
  return personal && FileExists((*personal / kConfigurationName).string());
}

// The data directory entered as at start-up, the exercise names loaded.
void EnterTheClassFiles(Program& p) {
  // The order matters: the configuration gives the data path, and the names opened after the
  // change of directory are looked up there.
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
  // Entry 0 is not used, and a number outside the list or with an empty name is shown as a number.
  // The cut to three comes before the conversion because CP437 has one byte per character, so no
  // letter can be split.
  if (number >= 1 && number < static_cast<int>(names.size()) && !names[number].empty())
    return Cp437ToUtf8(names[number].substr(0, 3));
  return std::to_string(number);
}

// The history's lines; false when it could not be read at all (the reason
// said on `err`), and the report goes on without it.
bool ReadHistory(Program& p, std::FILE* err, std::vector<ResultLine>& lines) {
  const std::string name = HistoryFile(p);
  // A class without any results yet has no history file; that is an empty history and not a
  // failure.
  if (!FileExists(name)) return true;
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(name, error);
  // Checked before opening, so that the teacher gets the sizes and the report can go on. If the
  // size itself cannot be had, the open below decides.
  if (!error && size > kHistorySizeLimit) {
    // The size is rounded up to whole megabytes: one byte over 5 Mt is shown as 6, so a file just
    // past the limit does not seem to equal it.
    std::fprintf(err,
                 "tiklari: tuloshistoria %s on liian suuri (%ju Mt, enintään %zu Mt), eikä sitä lueta: "
                 "siirrä se talteen muualle, niin ohjelma aloittaa uuden.\n",
                 Cp437ToUtf8(FullName(name)).c_str(), (size + (1u << 20) - 1) >> 20, kHistorySizeLimit >> 20);
    return false;
  }
  p.At(name);
  // Unlike an oversized file, a failed open is raised as an error, which Report turns into a
  // message and status 1.
  if (!SharedOpen(p, name, "i", kHistoryChannel, kHistorySizeLimit)) RaiseError(err::kSharedLockFailed);
  ChannelGuard guard(p, kHistoryChannel);
  std::vector<size_t> skipped;
  // The content is parsed while the channel is still open, and the numbers of rejected lines are
  // collected for the messages below.
  lines = ReadResultLines(SharedChannel(p, kHistoryChannel).content(), &skipped);
  SharedClose(p, kHistoryChannel);
  // Skipped lines are only mentioned; the history still counts as read and the exit status stays
  // 0.
  for (size_t line : skipped)
    std::fprintf(err, "tiklari: tulokset.csv, rivi %zu ohitettu: se ei ole tulosrivi.\n", line);
  return true;
}

// Every student's key index block, or, when the index cannot be read, what
// every student's row says instead.
std::vector<std::optional<KeyIndexTable>> ReadKeyIndex(Program& p, int32_t count, std::string& unreadable) {
  if (!FileExists(KeyIndexFile(p))) {
    unreadable = "näppäintilastot puuttuvat: tiedostoa KeyIndex.ORV ei ole";
    // One empty entry per student, here and after an error, because ReadStudents indexes the
    // result by the student's place in the register.
    return std::vector<std::optional<KeyIndexTable>>(static_cast<size_t>(count));
  }
  try {
    return StoredKeyIndexBlocks(p, count);
  } catch (const DosError& e) {
    // The error stops here, so an unreadable index costs the key figures but not the rest of the
    // report.
    unreadable = "näppäintilastoja ei voitu lukea: KeyIndex.ORV " +
                 std::string(e.number() == err::kFileInvalid      ? "on liian suuri"
                             : e.number() == err::kSharedLockFailed ? "pysyi lukittuna"
                                                                    : "ei avaudu");
    return std::vector<std::optional<KeyIndexTable>>(static_cast<size_t>(count));
  }
}

std::vector<StudentFiles> ReadStudents(Program& p, std::FILE* err) {
  const std::vector<RegisteredStudent> registered = RegisteredStudents(p);
  std::string unreadable;
  // Block i belongs to registered student i, so the register has to be read first: its size says
  // how many blocks to ask for.
  const std::vector<std::optional<KeyIndexTable>> blocks =
      ReadKeyIndex(p, static_cast<int32_t>(registered.size()), unreadable);
  std::vector<StudentFiles> students;
  for (size_t i = 0; i < registered.size(); ++i) {
    const RegisteredStudent& s = registered[i];
    StudentFiles files{Cp437ToUtf8(s.name), ExerciseOf(p, s.profile.kurssilla), s.profile, {}, {}};
    // A missing block has two causes. If `unreadable` is set, the whole index failed and each
    // student gets that reason; if it is empty, the index was read but has no block for this
    // student.
    if (blocks[i]) {
      files.keyIndex = *blocks[i];
    } else {
      CheckKeyFormat(files.keyIndex);
      files.damage = !unreadable.empty() ? unreadable
                                         : "näppäintilastot puuttuvat: KeyIndex.ORV päättyy ennen oppilaan lohkoa";
    }
    // With a short record the exercise number in the profile cannot be relied on, so "-" is shown
    // instead. The register's fault is put before any fault of the key index, joined by a
    // semicolon, and both go out in one message.
    if (s.linesRead < kRecordLines) {
      files.exercise = "-";
      files.damage = "rekisterin users.ORV tietue on vajaa (" + std::to_string(s.linesRead) + "/" +
                     std::to_string(kRecordLines) + " riviä)" + (files.damage.empty() ? "" : "; " + files.damage);
    }
    if (!files.damage.empty()) std::fprintf(err, "tiklari: %s: %s.\n", files.name.c_str(), files.damage.c_str());
    students.push_back(std::move(files));
  }
  return students;
}

// Writes a web page to the file the teacher named; false with the reason
// said on `err`.
bool WritePage(const std::string& path, const std::string& html, std::FILE* out, std::FILE* err) {
  // A new page can be read and written by its owner only, as it holds students' names and results.
  // An existing file is emptied and keeps the permissions it had.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool written = fd >= 0;
  // write may take only part of the text, so the loop goes on from `done`. An interrupted call is
  // repeated; any other error, or a write of nothing, ends it as a failure.
  for (size_t done = 0; written && done < html.size();) {
    const ssize_t n = write(fd, html.data() + done, html.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  // Taken before close, which may change errno, so that a failed open or write keeps its own
  // reason.
  const int reason = errno;
  if (fd >= 0 && close(fd) != 0) written = false;
  if (!written) {
    std::fprintf(err, "tiklari: sivua %s ei voitu kirjoittaa: %s.\n", path.c_str(), std::strerror(reason));
    return false;
  }
  std::fprintf(out, "Sivu kirjoitettu: %s\n", path.c_str());
  return true;
}

// Runs a report on a machine without a terminal but with the real clock, so
// that a lock held by a student's copy is waited for; errors become a message.
int Report(std::FILE* err, const std::function<int(Program&)>& body) {
  if (!ConfigurationFound()) {
    std::fputs("tiklari: asetustiedostoa kirvo.CFG ei löydy. Omat tiedostosi saat komennolla: tiklari --asenna\n", err);
    return 1;
  }
  HeadlessMachine machine;
  // Declared outside the try block, because the handler still reads the error location from it.
  Program p(machine);
  try {
    EnterTheClassFiles(p);
    // Can be checked only after EnterTheClassFiles, when the data directory is the current one.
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

// The options after the report's own; nothing (with the reason said) for
// ones it cannot use.
std::optional<ReportRequest> ReadRequest(const std::vector<std::string>& options, bool csvAllowed, std::FILE* err) {
  ReportRequest request;
  bool formChosen = false;
  for (size_t i = 0; i < options.size(); ++i) {
    const std::string& option = options[i];
    // --csv is the one option without a value, so it is handled before the next argument is
    // demanded. Where it is not allowed, or a form is already chosen, it falls through and is
    // refused.
    if (option == "--csv" && csvAllowed && !formChosen) {
      request.form = ReportForm::kCsv;
      formChosen = true;
      continue;
    }
    if (i + 1 >= options.size()) return std::nullopt;
    const std::string& value = options[++i];
    if (option == "--html" && !formChosen) {
      // The ending is compared exactly, so "luokka.HTML" is refused. Demanding one also keeps a
      // following option from being taken as the file name.
      const std::string ending = std::filesystem::path(value).extension().string();
      if (ending != ".html" && ending != ".htm") {
        std::fprintf(err, "tiklari: sivun nimen pitää päättyä .html (esimerkiksi luokka.html), ei \"%s\".\n",
                     value.c_str());
        return std::nullopt;
      }
      request.form = ReportForm::kHtml;
      // Made absolute now, because EnterTheClassFiles changes the directory before the page is
      // written, and a relative name would then end up among the class's files.
      request.page = std::filesystem::absolute(value).string();
      formChosen = true;
    } else if ((option == "--alkaen" && request.period.from.empty()) ||
               (option == "--asti" && request.period.to.empty())) {
      // Reached only while that end of the period is still empty; a repeated --alkaen or --asti
      // falls to the last branch and is refused.
      const std::optional<std::string> date = IsoDateOf(value);
      if (!date) {
        std::fprintf(err, "tiklari: päivämäärä \"%s\" ei kelpaa: kirjoita se muodossa 1.12.2026.\n", value.c_str());
        return std::nullopt;
      }
      (option == "--alkaen" ? request.period.from : request.period.to) = *date;
    } else {
      return std::nullopt;
    }
  }
  // Both are ISO dates of the same form, so comparing them as text is enough. The same day at both
  // ends is a valid period of one day.
  if (!request.period.from.empty() && !request.period.to.empty() && request.period.from > request.period.to) {
    std::fputs("tiklari: --alkaen-päivä on myöhempi kuin --asti-päivä.\n", err);
    return std::nullopt;
  }
  return request;
}

}  // namespace

int PrintClassOverview(const ReportRequest& request, std::FILE* out, std::FILE* err) {
  return Report(err, [&](Program& p) {
    const std::vector<StudentFiles> students = ReadStudents(p, err);
    std::vector<ResultLine> history;
    const bool historyRead = ReadHistory(p, err, history);
    // If the history could not be read this is empty, and the overview is still printed from the
    // register, with status 1.
    const std::vector<ResultLine> lines = LinesIn(request.period, history);
    const std::string period = PeriodText(request.period);
    // WritePage stands first in the condition, so the page is written even when the history
    // failed; only the status tells of it.
    if (request.form == ReportForm::kHtml)
      return WritePage(request.page, ClassPage(students, lines, period), out, err) && historyRead ? 0 : 1;
    const std::vector<StudentOverview> rows = ClassOverview(students, lines);
    std::fputs((request.form == ReportForm::kCsv ? OverviewCsv(rows) : OverviewTable(rows, period)).c_str(), out);
    return historyRead ? 0 : 1;
  });
}

int PrintProgress(const std::string& utf8Name, const ReportRequest& request, std::FILE* out, std::FILE* err) {
  return Report(err, [&](Program& p) {
    // Both names are compared as upper-case CP437, so the case typed does not matter, Finnish
    // letters included. ReadStudents gave the names as UTF-8, hence the conversion back.
    const std::string wanted = FinnishUpper(Utf8ToCp437(utf8Name));
    // All the students are read, so damage to others is reported on `err` too. The first match is
    // used, and the history is read only once the name is found.
    for (const StudentFiles& s : ReadStudents(p, err)) {
      if (FinnishUpper(Utf8ToCp437(s.name)) != wanted) continue;
      std::vector<ResultLine> history;
      const bool historyRead = ReadHistory(p, err, history);
      const std::vector<ResultLine> lines = LinesIn(request.period, history);
      const std::string period = PeriodText(request.period);
      if (request.form == ReportForm::kHtml)
        return WritePage(request.page, StudentPage(s, lines, period), out, err) && historyRead ? 0 : 1;
      std::fputs(ProgressReport(s, lines, period, StandardOutputColours()).c_str(), out);
      return historyRead ? 0 : 1;
    }
    std::fprintf(err, "tiklari: oppilasta \"%s\" ei ole rekisterissä.\n", utf8Name.c_str());
    return 1;
  });
}

std::optional<int> RunTeacherOption(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  if (args.empty()) return std::nullopt;
  if (args[0] == "--luokka") {
    // An empty result means that no report was started; the usage follows any more exact reason
    // ReadRequest has already given.
    const std::optional<ReportRequest> request = ReadRequest({args.begin() + 1, args.end()}, true, err);
    if (!request) {
      std::fputs(kClassUsage, err);
      return 2;
    }
    return PrintClassOverview(*request, out, err);
  }
  if (args[0] == "--edistyminen") {
    // The size check protects both args[1] and the range that starts after it; a missing name
    // gives no request.
    const std::optional<ReportRequest> request =
        args.size() < 2 ? std::nullopt : ReadRequest({args.begin() + 2, args.end()}, false, err);
    // A name starting with "--" means the name was forgotten, as in "--edistyminen --html
    // sivu.html". The request is tested first, as args[1] exists only if there is one.
    if (!request || args[1].rfind("--", 0) == 0) {
      std::fputs(kProgressUsage, err);
      return 2;
    }
    return PrintProgress(args[1], *request, out, err);
  }
  return std::nullopt;
}

}  // namespace tiklari
