#include "lessons/core/exams_catalogue.h"

#include <array>
#include <vector>

#include "lessons/core/lesson_file.h"
#include "platform/dos_error.h"
#include "platform/dos_files.h"
#include "platform/scrambling.h"

namespace tiklari {

namespace {

enum Field { kFileName, kTitle, kLabel, kDescription, kFieldCount };
using Record = std::array<std::string, kFieldCount>;

// Reads the next record; false at the end of the file. A record cut short
// is a read past the end.
bool ReadRecord(TextFile& file, Record& record) {
  for (int field = 0; field < kFieldCount; ++field) {
    std::string stored;
    if (!file.ReadLine(stored)) {
      if (field == 0) return false;
      throw DosError(dos::kInputPastEnd);
    }
    record[field] = UnscrambleLine(stored, LineRule::kCatalogue);
  }
  return true;
}

// Every record of the catalogue, in its order.
std::vector<Record> ReadCatalogue(Program& p) {
  p.At(p.settings.dataPath + "\\EXAMS.ORV not found");
  TextFile file(p.settings.dataPath + "\\exams.ORV", TextFile::Mode::kInput);
  std::string marker;
  // An empty catalogue has no marker either.
  if (!file.ReadLine(marker) || !IsScrambleMarker(marker)) {
    p.At("Old format in exams.orv");
    RaiseError(err::kWrongVersion);
  }
  std::vector<Record> records;
  for (Record record; ReadRecord(file, record);) records.push_back(record);
  return records;
}

}  // namespace

std::string ExamsLookup(Program& p, const std::string& name, std::string& label, std::string& description) {
  for (const Record& record : ReadCatalogue(p)) {
    if (record[kFileName] == name) {
      label = record[kLabel];
      description = record[kDescription];
      return record[kTitle];
    }
  }
  label.clear();
  description.clear();
  return name;
}

std::vector<std::string> CatalogueOrder(Program& p) {
  std::vector<std::string> names;
  for (const Record& record : ReadCatalogue(p)) names.push_back(record[kFileName]);
  return names;
}

}  // namespace tiklari
