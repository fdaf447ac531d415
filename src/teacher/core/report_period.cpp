/*
 * Converts between the Finnish dates a teacher types and the ISO text kept in result lines, and
 * picks the lines that fall in a period. IsoDateOf is strict, because its result becomes a bound
 * of a ReportPeriod, while FinnishDate passes on text it cannot take apart. ISO dates sort as text
 * in calendar order, so Holds compares strings and needs no date arithmetic.
 */
#include "teacher/core/report_period.h"

#include <charconv>
#include <cstdio>

namespace tiklari {

namespace {

std::optional<int> Number(std::string_view text, size_t maxDigits) {
  int value = 0;
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  // The whole text has to be digested: "1a" stops at the "a" and gives nothing.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int DaysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

int Unsigned(std::string_view digits) { return Number(digits, 4).value_or(0); }

}  // namespace

bool ReportPeriod::Holds(std::string_view isoTime) const {
  // The time of day is cut off, since a longer text sorts after its own prefix and any test taken
  // on the last day would fall outside `to`.
  const std::string_view date = isoTime.substr(0, 10);
  return (from.empty() || date >= from) && (to.empty() || date <= to);
}

std::optional<std::string> IsoDateOf(std::string_view text) {
  // Without a first dot, first + 1 wraps round to 0; the second search then finds nothing either,
  // and the next line refuses both cases.
  const size_t first = text.find('.'), second = text.find('.', first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
  const std::optional<int> day = Number(text.substr(0, first), 2);
  const std::optional<int> month = Number(text.substr(first + 1, second - first - 1), 2);
  const std::optional<int> year = Number(text.substr(second + 1), 4);
  // The year needs four characters, so "1.12.26" is refused rather than read as the year 26.
  if (!day || !month || !year || text.size() - second - 1 != 4) return std::nullopt;
  // The month is checked before DaysIn, which uses it as an index into a table of twelve.
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*month, *year)) return std::nullopt;
  char iso[40];  // room for any int, so that the compiler sees no truncation
  std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", *year, *month, *day);
  return std::string(iso);
}

std::string FinnishDate(std::string_view iso) {
  if (iso.size() < 10) return std::string(iso);
  // Going through a number drops the leading zero: "2026-12-01" becomes "1.12.2026".
  return std::to_string(Unsigned(iso.substr(8, 2))) + "." + std::to_string(Unsigned(iso.substr(5, 2))) + "." +
         std::string(iso.substr(0, 4));
}

std::string PeriodText(const ReportPeriod& period) {
  if (period.open()) return "koko tuloshistoria";
  if (period.to.empty()) return FinnishDate(period.from) + " alkaen";
  if (period.from.empty()) return FinnishDate(period.to) + " asti";
  return "ajalta " + FinnishDate(period.from) + "–" + FinnishDate(period.to);
}

std::vector<ResultLine> LinesIn(const ReportPeriod& period, const std::vector<ResultLine>& history) {
  std::vector<ResultLine> lines;
  for (const ResultLine& line : history)
    if (period.Holds(line.time)) lines.push_back(line);
  return lines;
}

}  // namespace tiklari
