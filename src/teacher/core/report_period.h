// The period a teacher's report covers (--alkaen, --asti) and the one date
// form the reports show (31.12.2026).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "users/core/results_history.h"

namespace tiklari {

// From and to are ISO dates ("2026-12-01"), both days included; an empty one
// leaves that end open.
struct ReportPeriod {
  std::string from, to;
  bool Holds(std::string_view isoTime) const;
  bool open() const { return from.empty() && to.empty(); }
};

// "1.12.2026", "01.12.2026" -> "2026-12-01"; nothing for anything else,
// including a day the calendar does not have.
std::optional<std::string> IsoDateOf(std::string_view finnishDate);
// The date of an aika field or an ISO date in the Finnish form: "31.12.2026".
std::string FinnishDate(std::string_view isoTime);
// "ajalta 1.12.2026–31.12.2026", "1.12.2026 alkaen", "31.12.2026 asti", or
// "koko tuloshistoria".
std::string PeriodText(const ReportPeriod& period);

// The lines of the history that fall in the period, in order.
std::vector<ResultLine> LinesIn(const ReportPeriod& period, const std::vector<ResultLine>& history);

}  // namespace tiklari
