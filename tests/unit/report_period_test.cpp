/*
 * Checks how days typed the Finnish way become ISO dates and are written back, and which result
 * times a period made of two such dates holds.
 */
#include "teacher/core/report_period.h"

#include <gtest/gtest.h>

namespace tiklari {
namespace {

// The whole text must fit: a sign, a trailing blank or a two-digit year refuses it, while leading
// zeros are allowed.
TEST(ReportPeriod, FinnishDatesAreReadOnlyWhenTheCalendarHasThem) {
  const struct {
    const char* typed;
    const char* iso;  // nullptr: refused
  } cases[] = {
      {"1.12.2026", "2026-12-01"}, {"01.02.2026", "2026-02-01"}, {"29.2.2024", "2024-02-29"},
      {"31.12.2026", "2026-12-31"}, {"29.2.2026", nullptr},      {"31.4.2026", nullptr},
      {"0.1.2026", nullptr},        {"1.13.2026", nullptr},      {"1.12.26", nullptr},
      {"1.12.", nullptr},           {"2026-12-01", nullptr},     {"1.12.2026 ", nullptr},
      {"+1.12.2026", nullptr},      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<std::string> iso = IsoDateOf(c.typed);
    if (c.iso) {
      ASSERT_TRUE(iso);
      EXPECT_EQ(*iso, c.iso);
      // The ISO forms are compared, not the typed text, since 01.02.2026 need not come back with
      // its zeros.
      EXPECT_EQ(IsoDateOf(FinnishDate(*iso)), iso) << FinnishDate(*iso);
    } else {
      EXPECT_FALSE(iso) << *iso;
    }
  }
  EXPECT_EQ(FinnishDate("2026-12-07T09:00:00"), "7.12.2026");
}

// Both days belong to the period, whatever the hour.
TEST(ReportPeriod, BothEndsAreIncluded) {
  // As plain text "2026-11-30T23:59:59" sorts after "2026-11-30", so comparing whole strings would
  // lose the last day.
  const ReportPeriod period{"2026-11-16", "2026-11-30"};
  const struct {
    const char* time;
    bool held;
  } cases[] = {
      {"2026-11-15T23:59:59", false}, {"2026-11-16T00:00:00", true}, {"2026-11-30T23:59:59", true},
      {"2026-12-01T00:00:00", false},
  };
  for (const auto& c : cases) EXPECT_EQ(period.Holds(c.time), c.held) << c.time;
  // An empty end leaves the period open on that side.
  EXPECT_TRUE((ReportPeriod{"", "2026-11-30"}).Holds("1999-01-01T00:00:00"));
  EXPECT_TRUE((ReportPeriod{"2026-11-16", ""}).Holds("2099-01-01T00:00:00"));
  EXPECT_EQ(PeriodText(period), "ajalta 16.11.2026–30.11.2026");
  EXPECT_EQ(PeriodText({}), "koko tuloshistoria");
}

}  // namespace
}  // namespace tiklari
