#include "text/csv_field.h"

namespace tiklari {

namespace {

// A text a spreadsheet would take for a formula, or "'"s in front of one.
bool NeedsGuard(std::string_view field) {
  while (!field.empty() && field.front() == '\'') field.remove_prefix(1);
  return !field.empty() && std::string_view("=+-@\t\r").find(field.front()) != std::string_view::npos;
}

}  // namespace

std::string CsvField(std::string_view field) {
  const bool guard = NeedsGuard(field);
  if (!guard && field.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(field);
  std::string out = guard ? "\"'" : "\"";
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string UnguardedCsvField(std::string field) {
  if (field.size() > 1 && field.front() == '\'' && NeedsGuard(std::string_view(field).substr(1))) field.erase(0, 1);
  return field;
}

}  // namespace tiklari
