/*
 * Keeps the results history as semicolon-separated lines, one per result, and reads them back.
 * AppendResult completes a result, formats it and puts it in the queue p.files.unsavedHistory;
 * WriteHistoryLines then rewrites the whole file with the queue at its end, and the queue is
 * emptied only when that succeeds. ParseResultLine mirrors FormatResultLine and also decides whose
 * line a stored one is, so a change of format must be made in both, or stored lines stop counting
 * against the cap.
 */
#include "users/core/results_history.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "errors/core/error_log.h"
#include "errors/core/shared_file.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"
#include "text/csv_field.h"
#include "text/number_text.h"
#include "users/core/key_index.h"

namespace tiklari {

namespace {

constexpr size_t kFields = 12;

// A negative value means there is no figure and is written as an empty field, which ReadFigure
// turns back into -1.
std::string Figure(long value) { return value < 0 ? std::string() : std::to_string(value); }

// An empty optional is a refusal, not a missing figure: the whole text must be digits, so "12x"
// and "-5" both fail, as does a number too large for long.
std::optional<long> ReadFigure(std::string_view text) {
  if (text.empty()) return -1;
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Each item is the key with its index straight after it, so key 5 at 90.7 is written "590.7". A
// space can part the items because key codes start above it.
std::string Snapshot(const std::vector<DifficultKey>& keys) {
  std::string out;
  for (const DifficultKey& k : keys) {
    if (!out.empty()) out += ' ';
    out += k.key;
    out += FixedDecimalText(k.difficulty, 1);
  }
  return out;
}

std::optional<std::vector<DifficultKey>> ReadSnapshot(std::string_view text) {
  std::vector<DifficultKey> keys;
  while (!text.empty()) {
    size_t end = text.find(' ');
    std::string_view item = text.substr(0, end);
    // The shortest item is a key and one digit. Two spaces in a row leave an empty item, which
    // refuses the whole text; a single one at the end does not.
    if (item.size() < 2 || item[0] < kFirstKeyCode || item[0] > kLastKeyCode) return std::nullopt;
    // Copies run in a Finnish locale once wrote "k90,7": the comma is read as the point.
    std::string number(item.substr(1));
    std::replace(number.begin(), number.end(), ',', '.');
    float value = 0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || stop != number.data() + number.size()) return std::nullopt;
    keys.push_back({item[0], value});
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return keys;
}

// The fields of one line; nothing when a quote is left open.
std::optional<std::vector<std::string>> SplitFields(std::string_view text) {
  std::vector<std::string> fields(1);
  // wasQuoted outlives the closing quote so that endField applies UnguardedCsvField to quoted
  // fields alone.
  bool quoted = false, wasQuoted = false;
  auto endField = [&] {
    if (wasQuoted) fields.back() = UnguardedCsvField(std::move(fields.back()));
    wasQuoted = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes a semicolon is plain text and a doubled quote stands for one: "a;""b""";5
      // gives a;"b" and 5.
      if (c != '"') {
        fields.back() += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"' && fields.back().empty()) {
      quoted = wasQuoted = true;
    } else if (c == ';') {
      endField();
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (quoted) return std::nullopt;
  endField();
  return fields;
}

// "2026-12-24T09:15:00", as LocalTimeNow writes it.
bool IsTime(std::string_view t) {
  if (t.size() != 19) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    const char want = i == 4 || i == 7 ? '-' : i == 10 ? 'T' : i == 13 || i == 16 ? ':' : '0';
    if (want == '0' ? (t[i] < '0' || t[i] > '9') : t[i] != want) return false;
  }
  return true;
}

// Empty lines inside the content are kept, so index + 1 is the line's number in the file; a final
// line break adds no extra line.
std::vector<std::string> ContentLines(std::string_view content) {
  std::vector<std::string> lines;
  while (!content.empty()) {
    size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
  }
  return lines;
}

// A line that does not parse belongs to nobody, so the cap neither counts nor removes it.
bool IsStudentsLine(const std::string& line, const std::string& student) {
  std::optional<ResultLine> result = ParseResultLine(line);
  return result && result->student == student;
}

// Drops the student's oldest lines so that one more keeps the cap.
void KeepRoomFor(std::vector<std::string>& lines, const std::string& student) {
  size_t count = static_cast<size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& line) { return IsStudentsLine(line, student); }));
  // New lines go to the end, so the first matches are the oldest. Going on until the count is
  // below the cap also shortens a history that was too long: from two over the cap, three go.
  for (auto it = lines.begin(); count >= kHistoryLinesPerStudent && it != lines.end();) {
    if (IsStudentsLine(*it, student)) {
      it = lines.erase(it);
      --count;
    } else {
      ++it;
    }
  }
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Adds the lines at the end of the history, each student keeping the cap:
// nothing when done, else the failure (212 for a lock that stayed another's).
std::optional<DosError> WriteHistoryLines(Program& p, const std::vector<std::string>& added) {
  try {
    if (!SharedOpen(p, HistoryFile(p), "r", kHistoryChannel, kHistorySizeLimit))
      return DosError(err::kSharedLockFailed);
    ChannelGuard guard(p, kHistoryChannel);
    SharedFile& file = SharedChannel(p, kHistoryChannel);
    std::vector<std::string> lines = ContentLines(file.content());
    if (lines.empty() || lines.front() != kHistoryHeader) lines.insert(lines.begin(), std::string(kHistoryHeader));
    for (const std::string& line : added) {
      // Room is made for each line in turn, so lines added earlier in this loop count too.
      if (std::optional<ResultLine> r = ParseResultLine(line)) KeepRoomFor(lines, r->student);
      lines.push_back(line);
    }
    // Old lines may have gone from the middle, so the content is replaced as a whole, not appended
    // to.
    file.Replace(Joined(lines));
    SharedClose(p, kHistoryChannel);
    return std::nullopt;
  } catch (const DosError& e) {
    return e;
  }
}

}  // namespace

std::string HistoryFile(const Program& p) { return p.settings.logPath + "tulokset.csv"; }

// Testing for more than 0 leaves out the negative marks for too few presses or no figures, and
// keys with no misses, so the list may be shorter than count.
std::vector<DifficultKey> HardestKeys(const KeyIndexTable& table, size_t count) {
  std::vector<DifficultKey> keys;
  for (int code = kFirstKeyCode; code <= kLastKeyCode; ++code)
    if (const float difficulty = RankedDifficulty(table, code); difficulty > 0)
      keys.push_back({static_cast<char>(code), difficulty});
  SortHardestFirst(keys);
  if (keys.size() > count) keys.resize(count);
  return keys;
}

std::string FormatResultLine(const ResultLine& r) {
  // The order here is the one ParseResultLine reads by index: 4 to 10 are the figures, 11 the
  // snapshot.
  const std::string fields[kFields] = {r.time,
                                       r.student,
                                       r.kind,
                                       r.name,
                                       Figure(r.seconds),
                                       Figure(r.characters),
                                       Figure(r.speed),
                                       Figure(r.efficiency),
                                       Figure(r.errorPercent),
                                       Figure(r.score),
                                       Figure(r.level),
                                       Snapshot(r.hardest)};
  std::string line;
  for (size_t i = 0; i < kFields; ++i) line += (i ? ";" : "") + CsvField(fields[i]);
  return line;
}

std::optional<ResultLine> ParseResultLine(std::string_view text) {
  std::optional<std::vector<std::string>> fields = SplitFields(text);
  if (!fields || fields->size() != kFields) return std::nullopt;
  const std::vector<std::string>& f = *fields;
  if (!IsTime(f[0]) || f[1].empty() || f[2].empty()) return std::nullopt;
  ResultLine r;
  r.time = f[0];
  r.student = f[1];
  r.kind = f[2];
  r.name = f[3];
  long* figures[] = {&r.seconds, &r.characters, &r.speed, &r.efficiency, &r.errorPercent, &r.score, &r.level};
  for (size_t i = 0; i < std::size(figures); ++i) {
    std::optional<long> value = ReadFigure(f[4 + i]);
    if (!value) return std::nullopt;
    *figures[i] = *value;
  }
  std::optional<std::vector<DifficultKey>> hardest = ReadSnapshot(f[11]);
  if (!hardest) return std::nullopt;
  r.hardest = std::move(*hardest);
  return r;
}

std::vector<ResultLine> ReadResultLines(std::string_view content, std::vector<size_t>* skipped) {
  std::vector<ResultLine> results;
  const std::vector<std::string> lines = ContentLines(content);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == 0 && lines[i] == kHistoryHeader) continue;
    if (lines[i].empty()) continue;
    if (std::optional<ResultLine> r = ParseResultLine(lines[i])) {
      results.push_back(std::move(*r));
    } else if (skipped) {
      // Counted from 1 with the header and empty lines included: header, result, empty line, bad
      // line gives 4.
      skipped->push_back(i + 1);
    }
  }
  return results;
}

std::string LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The caller's time, student and hardest are overwritten; with an empty user name nothing is
// recorded.
void AppendResult(Program& p, ResultLine line) {
  if (p.user.name.empty()) return;
  line.time = LocalTimeNow();
  line.student = Cp437ToUtf8(p.user.name);
  // Taken from the folded figures alone: presses still waiting in keyCounts are not in it until
  // SaveKeyIndex folds them.
  line.hardest = HardestKeys(p.user.keyIndex, kHistoryHardestKeys);
  std::vector<std::string>& waiting = p.files.unsavedHistory;
  // Queued as finished text, so a line that waits keeps its own time and student even if someone
  // else is logged in at the retry.
  waiting.push_back(FormatResultLine(line));
  const std::optional<DosError> failure = WriteHistoryLines(p, waiting);
  if (!failure) {
    waiting.clear();
    return;
  }
  // The history is the teacher's view; the student's run goes on without it.
  const std::string where = failure->location().empty() ? "" : " (" + failure->location() + ")";
  NoteInErrorLog(HistoryFile(p) + ": error " + std::to_string(failure->number()) + where + ", " +
                 std::to_string(waiting.size()) + " result line(s) kept for the next save");
}

}  // namespace tiklari
