/*
 * Builds the SVG and HTML fragments of the teacher's page as strings. LineChartSvg turns each
 * test's time into a day number, scales days and figures to the plot area and draws grid, dates,
 * line and points in that order. KeyboardSvg and BandKeyHtml take their colours from the same band
 * looks, so keys and legend agree. Both may refer to the pattern that SvgDefinitions writes, so
 * the page has to contain that fragment too.
 */
#include "teacher/core/svg_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "teacher/core/html_text.h"
#include "teacher/core/key_heat.h"
#include "teacher/core/report_period.h"
#include "teacher/core/report_text.h"
#include "text/number_text.h"
#include "users/core/key_index.h"

namespace tiklari {

namespace {

constexpr double kWidth = 560, kHeight = 210, kLeft = 48, kRight = 20, kTop = 14, kBottom = 34;
constexpr int kDateTicks = 5;
// The step is 4 wider than the key, which leaves the gap between neighbours.
constexpr double kKey = 40, kKeyStep = 44;
// The id must match the pattern in SvgDefinitions.
constexpr const char* kFewPresses = "url(#vahan-tietoa)";

std::string Number(double value) {
  // Rounding comes before the test for a whole number, so 47.96 is written as "48" and 47.94 keeps
  // its one decimal.
  const double rounded = std::round(value * 10) / 10;
  return rounded == std::floor(rounded) ? std::to_string(static_cast<long>(rounded)) : FixedDecimalText(rounded, 1);
}

// Days since 1.1.1970 of an aika field, with the time of day as a fraction.
double DayNumber(const std::string& time) {
  // The fields are read by position and std::stoi throws on text without digits, so the time must
  // be complete down to the seconds.
  const int y0 = std::stoi(time.substr(0, 4)), m = std::stoi(time.substr(5, 2)), d = std::stoi(time.substr(8, 2));
  // Years are counted from March, which puts the leap day at the very end; January and February
  // belong to the year before.
  const int y = m <= 2 ? y0 - 1 : y0;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: April is
  // 1 and gives 155 / 5 = 31.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const double seconds = std::stoi(time.substr(11, 2)) * 3600 + std::stoi(time.substr(14, 2)) * 60 +
                         std::stoi(time.substr(17, 2));
  // A cycle of 400 years has 146097 days, and 719468 days lie between 1 March of year 0 and
  // 1.1.1970. For that date era is 4 and doe 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097.0 + doe - 719468 + seconds / 86400;
}

// The ISO date of a day number.
std::string IsoDate(double dayNumber) {
  // The inverse of DayNumber. Rounding down drops the time of day, for days before 1970 as well.
  const long z = static_cast<long>(std::floor(dayNumber)) + 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // The leap days passed so far are taken out first, so that dividing by 365 gives the year within
  // the 400-year cycle.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp < 10 ? mp + 3 : mp - 9;
  // January and February get back the year that counting from March took from them.
  const long y = yoe + era * 400 + (m <= 2);
  char text[64];  // room for any long, so that the compiler sees no truncation
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", y, m, d);
  return text;
}

// The next round figure at or above `value`: 10, 20, 30, 40, 50, 60, 80, 100, 200…
long RoundTop(long value) {
  // Steps are tried from the smallest up, so the first hit is the lowest: 81 is above 80 and gets
  // 100. The result is at least 10.
  for (long step = 1;; step *= 10)
    for (long m : {10L, 20L, 30L, 40L, 50L, 60L, 80L})
      if (step * m >= value) return step * m;
}

}  // namespace

std::string LineChartSvg(const ChartSeries& chart, const std::vector<const ResultLine*>& tests) {
  // The tests must not be empty, since front() and back() are read below, and must run from oldest
  // to newest.
  long top = chart.top;
  for (const ResultLine* t : tests) top = std::max(top, t->*chart.field);
  // A given top holds until a figure exceeds it: with a top of 100 and a figure of 130 the axis
  // goes to 200. The floor of 1 makes a chart of nothing but zeros end at 10, so y never divides
  // by zero.
  top = chart.top > 0 && top <= chart.top ? chart.top : RoundTop(std::max(top, 1L));
  const double first = DayNumber(tests.front()->time), last = DayNumber(tests.back()->time);
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  // When all the tests share one time there is no span to divide by, and the point goes to the
  // middle.
  auto x = [&](double day) { return last > first ? kLeft + (day - first) / (last - first) * plotW : kLeft + plotW / 2; };
  // SVG counts y downwards, so 0 lies at the bottom of the plot, 14 + 162 = 176, and the top value
  // at 14.
  auto y = [&](long value) { return kTop + plotH - static_cast<double>(value) / top * plotH; };

  std::string svg = "<svg class=\"kaavio " + chart.cssClass + "\" viewBox=\"0 0 " + Number(kWidth) + " " +
                    Number(kHeight) + "\" width=\"" + Number(kWidth) + "\" height=\"" + Number(kHeight) +
                    "\" role=\"img\" data-top=\"" + std::to_string(top) + "\"><title>" + Escaped(chart.title) +
                    "</title>\n";
  for (long value : {0L, top / 2, top}) {
    svg += "<line class=\"apuviiva\" x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kWidth - kRight) + "\" y1=\"" +
           Number(y(value)) + "\" y2=\"" + Number(y(value)) + "\"/><text class=\"asteikko\" x=\"" +
           Number(kLeft - 6) + "\" y=\"" + Number(y(value) + 4) + "\" text-anchor=\"end\">" +
           std::to_string(value) + "</text>\n";
  }
  const int ticks = last > first ? kDateTicks : 1;
  for (int i = 0; i < ticks; ++i) {
    // The dates divide the time span evenly and need not fall on a test: with five ticks they
    // stand at 0, 1/4, 1/2, 3/4 and 1 of it.
    const double day = ticks == 1 ? first : first + (last - first) * i / (ticks - 1);
    // The outermost labels are anchored inwards, so that they do not stick out past the ends of
    // the plot.
    const std::string anchor = ticks == 1 ? "middle" : i == 0 ? "start" : i == ticks - 1 ? "end" : "middle";
    svg += "<text class=\"paiva\" x=\"" + Number(x(day)) + "\" y=\"" + Number(kHeight - 10) + "\" text-anchor=\"" +
           anchor + "\">" + FinnishDate(IsoDate(day)) + "</text>\n";
  }
  std::string points;
  for (const ResultLine* t : tests) points += (points.empty() ? "" : " ") + Number(x(DayNumber(t->time))) + "," + Number(y(t->*chart.field));
  svg += "<polyline class=\"viiva\" points=\"" + points + "\"/>\n";
  // The points come after the line because SVG paints later elements on top.
  for (const ResultLine* t : tests) {
    const std::string date = FinnishDate(t->time), value = std::to_string(t->*chart.field);
    svg += "<circle class=\"piste\" r=\"4\" cx=\"" + Number(x(DayNumber(t->time))) + "\" cy=\"" +
           Number(y(t->*chart.field)) + "\" data-arvo=\"" + value + "\" data-aika=\"" + Escaped(t->time) +
           "\"><title>" + date + ": " + value + " " + Escaped(chart.unit) + " (" + Escaped(t->name) +
           ")</title></circle>\n";
  }
  return svg + "</svg>\n";
}

namespace {

std::string KeyFigures(const KeyIndexTable& table, int code, const std::string& label) {
  const IndexBand band = BandOf(table, code);
  // The bands without an index are answered first, so KeyDifficulty is asked only for a key that
  // has one.
  if (band == IndexBand::kNoFigures) return label + ": ei mitattu";
  const long presses = table[static_cast<size_t>(code)].n;
  if (band == IndexBand::kNotEnoughData)
    return label + ": ei tarpeeksi tietoa (" + Counted(presses, "painallus", "painallusta") + ")";
  return label + ": vaikeusindeksi " + FixedDecimalText(KeyDifficulty(table, code), 1) + ", " + LookOf(band).name + " (" +
         Counted(presses, "painallus", "painallusta") + ")";
}

std::string KeyTitle(const KeyIndexTable& table, const KeyCap& key) {
  std::string title = KeyFigures(table, key.code, key.label);
  // A shifted code of 0 means there is no second character; one with too few presses is left out,
  // too, to keep the tooltip short.
  if (key.shifted && BandOf(table, key.shifted) != IndexBand::kNotEnoughData)
    title += "; " + KeyFigures(table, key.shifted, std::string(1, static_cast<char>(key.shifted)));
  return title;
}

}  // namespace

std::string KeyboardSvg(const KeyIndexTable& table) {
  const auto& rows = FinnishKeyboardRows();
  double width = 0;
  // Indents are in quarters of a key step, so an indent of 2 moves a row by 22. The widest row
  // sets the width, and the 4 added is a margin of 2 on each side.
  for (size_t r = 0; r < rows.size(); ++r)
    width = std::max(width, kRowIndent[r] * kKeyStep / 4 + static_cast<double>(rows[r].size()) * kKeyStep + 4);
  const double height = kKeyStep * static_cast<double>(rows.size()) + 4;
  std::string svg = "<svg class=\"lampokartta\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
                    "\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
                    "\" role=\"img\"><title>Näppäinten vaikeusindeksi</title>\n";
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t i = 0; i < rows[r].size(); ++i) {
      const KeyCap& key = rows[r][i];
      const IndexBand band = BandOf(table, key.code);
      const BandLook& look = LookOf(band);
      const double x = 2 + kRowIndent[r] * kKeyStep / 4 + static_cast<double>(i) * kKeyStep, y = 2 + r * kKeyStep;
      const std::string fill = band == IndexBand::kNotEnoughData ? kFewPresses : look.rgb;
      const std::string ink = look.darkText ? "#000000" : "#ffffff";
      svg += "<g class=\"nappain\" data-nappain=\"" + Escaped(key.label) + "\" data-vyohyke=\"" + look.slug +
             "\"><title>" + Escaped(KeyTitle(table, key)) + "</title><rect x=\"" + Number(x) + "\" y=\"" +
             Number(y) + "\" width=\"" + Number(kKey) + "\" height=\"" + Number(kKey) +
             "\" rx=\"5\" fill=\"" + fill + "\"/><text x=\"" + Number(x + 6) + "\" y=\"" + Number(y + 16) +
             "\" fill=\"" + ink + "\">" + Escaped(key.label) + "</text>";
      // Depends on the order of IndexBand: the bands that carry a figure have to come from
      // kExcellent onwards.
      if (band >= IndexBand::kExcellent)
        svg += "<text class=\"luku\" x=\"" + Number(x + kKey - 4) + "\" y=\"" + Number(y + kKey - 6) +
               "\" text-anchor=\"end\" fill=\"" + ink + "\">" + FixedDecimalText(KeyDifficulty(table, key.code), 1) +
               "</text>";
      svg += "</g>\n";
    }
  }
  return svg + "</svg>\n";
}

std::string BandKeyHtml() {
  std::string html = "<ul class=\"selite\">\n";
  for (const BandLook& look : IndexBands()) {
    const std::string fill = look.band == IndexBand::kNotEnoughData ? kFewPresses : look.rgb;
    // A band whose range text is empty is listed by name alone, without brackets.
    html += "<li data-vyohyke=\"" + std::string(look.slug) +
            "\"><svg width=\"18\" height=\"18\" aria-hidden=\"true\"><rect x=\"1\" y=\"1\" width=\"16\" "
            "height=\"16\" rx=\"3\" fill=\"" +
            fill + "\"/></svg> " + look.name + (*look.range ? std::string(" (") + look.range + ")" : "") + "</li>\n";
  }
  return html + "</ul>\n";
}

std::string SvgDefinitions() {
  // Zero size and absolute positioning keep this helper from taking up room on the page.
  return "<svg width=\"0\" height=\"0\" aria-hidden=\"true\" style=\"position:absolute\"><defs>"
         "<pattern id=\"vahan-tietoa\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\" "
         "patternTransform=\"rotate(45)\"><rect width=\"8\" height=\"8\" fill=\"#eeeeee\"/>"
         "<rect width=\"3\" height=\"8\" fill=\"#bbbbbb\"/></pattern></defs></svg>\n";
}

}  // namespace tiklari
