#include "users/core/user_register.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <vector>

#include "errors/core/on_the_way_out.h"
#include "errors/core/shared_file.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "text/finnish_case.h"
#include "text/number_text.h"
#include "users/core/key_index.h"

namespace tiklari {

namespace {

using UserRecord = std::array<std::string, kRecordLines>;

constexpr char kNoInformation[] = "EI TIETOA";
constexpr char kShownName[] = "Users.ORV";
constexpr size_t kStudiedLength = 80;

enum Line { kName, kTunniste, kKirjaimet, kKurssilla, kRivilla, kReaktiomerkistot, kPiste2, kPiste3 };

std::string Shown(const Program& p) { return p.settings.logPath + kShownName; }

bool SameName(std::string_view a, std::string_view b) { return FinnishUpper(a) == FinnishUpper(b); }

// The leading decimal number of a text (blanks skipped), 0 without one.
float ReadDecimal(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  text.remove_prefix(start);
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  size_t end = text.empty() || text[0] != '-' ? 0 : 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end < text.size() && text[end] == '.') ++end;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  float value = 0;
  std::from_chars(text.data(), text.data() + end, value);
  return value;
}

UserProfile ProfileOf(const UserRecord& record) {
  UserProfile profile;
  profile.tunniste = ReadNumber(record[kTunniste]) == -1;
  profile.kirjaimet = record[kKirjaimet] == kNoInformation ? std::string() : record[kKirjaimet];
  profile.kurssilla = static_cast<int>(ReadNumber(record[kKurssilla]));
  profile.rivilla = static_cast<int>(ReadNumber(record[kRivilla]));
  profile.piste2 = ReadDecimal(record[kPiste2]);
  if (profile.piste2 == 0) profile.piste2 = 999;
  profile.piste3 = record[kPiste3];
  return profile;
}

UserRecord ReadUserRecord(SharedFile& file) {
  UserRecord record;
  for (std::string& line : record) line = file.NextLine();
  return record;
}

std::vector<UserRecord> ReadAllRecords(SharedFile& file) {
  std::vector<UserRecord> records;
  while (!file.AtEnd()) records.push_back(ReadUserRecord(file));
  return records;
}

std::string RegisterText(const std::vector<UserRecord>& records) {
  std::string text;
  for (const UserRecord& record : records)
    for (const std::string& line : record) text += line + "\r\n";
  return text;
}

void StoreField(UserRecord& record, const std::string& selector, const std::string& value) {
  static constexpr std::pair<const char*, Line> kSelectors[] = {
      {"tunniste", kTunniste}, {"kirjaimet", kKirjaimet}, {"kurssilla", kKurssilla},
      {"rivilla", kRivilla},   {"piste2", kPiste2},       {"piste3", kPiste3},
  };
  if (selector == "reaktiomerkistot") {
    record[kReaktiomerkistot] = value + "-";
    return;
  }
  for (const auto& [name, line] : kSelectors)
    if (selector == name) record[line] = value;
}

SharedFile& OpenRegister(Program& p, const char* mode) {
  if (!SharedOpen(p, RegisterFile(p), mode, kRegisterChannel, kRegisterSizeLimit))
    RaiseError(err::kSharedLockFailed);
  return SharedChannel(p, kRegisterChannel);
}

// The register's records, a last one cut short filled with empty lines.
std::vector<UserRecord> RecordsOf(const std::string& text) {
  std::vector<UserRecord> records;
  std::string line;
  for (size_t pos = 0, count = 0; TakeLine(text, pos, line); ++count) {
    if (count % kRecordLines == 0) records.emplace_back();
    records.back()[count % kRecordLines] = line;
  }
  return records;
}

// What a student's record holds when the student is added.
UserRecord NewRecord(const std::string& name) {
  UserRecord record;
  record.fill(kNoInformation);
  record[kName] = name;
  record[kReaktiomerkistot] = "1-";
  return record;
}

void CheckRegisterThere(Program& p) {
  p.At("Checking " + Shown(p));
  if (FileExists(RegisterFile(p))) return;
  p.At("File USERS.ORV not found");
  RaiseError(err::kFileMissing);
}

// The number of the first record of the current student's name, the one
// the student logged in to (FindUser), as the register is now; 0 without one.
int32_t OwnRecordNumber(Program& p) {
  SharedFile& file = OpenRegister(p, "i");
  ChannelGuard guard(p, kRegisterChannel);
  p.At("Users.ORV form invalid");
  std::vector<UserRecord> records = ReadAllRecords(file);
  SharedClose(p, kRegisterChannel);
  for (size_t i = 0; i < records.size(); ++i)
    if (SameName(records[i][kName], p.user.name)) return static_cast<int32_t>(i + 1);
  return 0;
}

// Makes the student of `record`, number `number`, the current one, with the
// student's key index.
void LogIn(Program& p, const UserRecord& record, int32_t number) {
  p.user.profile = ProfileOf(record);
  p.user.number = number;
  LoadKeyIndex(p, number);
}

}  // namespace

std::string RegisterFile(const Program& p) { return p.settings.logPath + "users.ORV"; }

UserProfile NoUserProfile() { return UserProfile{}; }

RegisterCheck CheckRegister(Program& p) {
  p.At("Checking " + Shown(p));
  try {
    std::filesystem::path path = ResolvePath(RegisterFile(p));
    std::error_code error;
    std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (!std::filesystem::is_directory(folder, error)) return RegisterCheck::kNotReady;
    return std::filesystem::is_regular_file(path, error) ? RegisterCheck::kPresent : RegisterCheck::kAbsent;
  } catch (const DosError&) {
    return RegisterCheck::kNotReady;
  }
}

bool FindUser(Program& p, const std::string& name) {
  p.At("Reading " + Shown(p));
  SharedFile& file = OpenRegister(p, "i");
  ChannelGuard guard(p, kRegisterChannel);
  for (int32_t number = 1; !file.AtEnd(); ++number) {
    UserRecord record = ReadUserRecord(file);
    if (!SameName(record[kName], name)) continue;
    SharedClose(p, kRegisterChannel);
    LogIn(p, record, number);
    return true;
  }
  SharedClose(p, kRegisterChannel);
  return false;
}

std::vector<RegisteredStudent> RegisteredStudents(Program& p) {
  p.At("Reading " + Shown(p));
  SharedFile& file = OpenRegister(p, "i");
  ChannelGuard guard(p, kRegisterChannel);
  std::vector<RegisteredStudent> students;
  int32_t number = 0;
  while (!file.AtEnd()) {
    UserRecord record;
    int lines = 0;
    for (; lines < kRecordLines && !file.AtEnd(); ++lines) record[static_cast<size_t>(lines)] = file.NextLine();
    students.push_back({record[kName], ProfileOf(record), ++number, lines});
  }
  SharedClose(p, kRegisterChannel);
  return students;
}

AddResult AddUser(Program& p, const std::string& name) {
  p.At("Writing " + Shown(p));
  // One pass finds and adds, so two copies adding one name make one record.
  SharedFile& file = OpenRegister(p, "r");
  ChannelGuard guard(p, kRegisterChannel);
  std::vector<UserRecord> records = RecordsOf(file.content());
  for (size_t i = 0; i < records.size(); ++i) {
    if (!SameName(records[i][kName], name)) continue;
    SharedClose(p, kRegisterChannel);
    p.user.name = name;
    LogIn(p, records[i], static_cast<int32_t>(i + 1));
    return AddResult::kFound;
  }
  if (records.size() >= kRegisterCapacity) {
    SharedClose(p, kRegisterChannel);
    return AddResult::kRegisterFull;
  }
  // The block is written before the record: a copy stopped between the two
  // leaves a zero block that nobody owns, which the next student added
  // takes over, never a record without a block.
  auto number = static_cast<int32_t>(records.size() + 1);
  ClearKeyIndexBlock(p, number);
  p.At("Writing " + Shown(p));
  // A last line without its end would take the new name onto itself.
  const std::string& text = file.content();
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') file.Append("\r\n");
  file.Append(RegisterText({NewRecord(name)}));
  SharedClose(p, kRegisterChannel);

  p.user.name = name;
  p.user.number = number;
  // A new student has no course and no reaction-game record yet.
  p.user.profile = UserProfile{};
  p.user.profile.kurssilla = 0;
  p.user.profile.piste2 = 0;
  p.user.keyIndex = KeyIndexTable{};
  PutFormatMark(p.user.keyIndex);
  return AddResult::kAdded;
}

void LokiUpdate(Program& p, const std::string& selector, const std::string& value) {
  if (p.user.name.empty()) return;
  p.At("LokiUpdate#2:" + selector);
  CheckRegisterThere(p);
  // One read-write open: the lock is held from the read to the rewrite.
  SharedFile& file = OpenRegister(p, "r");
  ChannelGuard guard(p, kRegisterChannel);
  p.At("Users.ORV form invalid");
  std::vector<UserRecord> records = ReadAllRecords(file);
  for (UserRecord& record : records)
    if (SameName(record[kName], p.user.name)) StoreField(record, selector, value);
  if (p.user.profile.kirjaimet.size() > kStudiedLength) p.user.profile.kirjaimet.resize(kStudiedLength);
  p.At("Writing " + Shown(p));
  std::string text = RegisterText(records);
  if (text != file.content()) file.Replace(std::move(text));
  SharedClose(p, kRegisterChannel);
}

void SaveKeyStatistics(Program& p) {
  if (p.user.name.empty()) return;
  CheckRegisterThere(p);
  // The register is let go before the index is opened: a copy never waits
  // for the index while it holds the register.
  if (int32_t own = OwnRecordNumber(p)) SaveKeyIndex(p, own);
}

void SaveKeyStatisticsOnTheWayOut(Program& p) {
  const KeyCounts& counts = p.user.keyCounts;
  const bool pressed = std::any_of(counts.begin(), counts.end(), [](KeyCount c) { return c.presses || c.misses; });
  if (p.user.name.empty() || !pressed) return;
  SaveOnTheWayOut(p, [&p] { SaveKeyStatistics(p); });
}

}  // namespace tiklari
