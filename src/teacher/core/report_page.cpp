/*
 * Writes the class report and the one-student report as complete HTML documents, put together by
 * joining strings. ClassPage sorts the students, makes their overview rows, and writes the table
 * and then a section per student; StudentPage writes one such section without the table. The two
 * share Head, Section and Foot, and take their test and key selection from the same functions as
 * the terminal report. Row and section are tied by a number counted from 1, which is the link
 * target and also the name order in sorting. Text from the data passes through Escaped where it is
 * put into the markup.
 */
#include "teacher/core/report_page.h"

#include <algorithm>
#include <cmath>

#include "teacher/core/html_text.h"
#include "teacher/core/key_changes.h"
#include "teacher/core/progress_chart.h"
#include "teacher/core/report_period.h"
#include "teacher/core/report_text.h"
#include "teacher/core/svg_charts.h"
#include "text/number_text.h"

namespace tiklari {

namespace {

// The sort value of a finished course. It must stay above any exercise number, so that finished
// students sort after those still on the course.
constexpr long kCourseDoneOrder = 100000;

// The class names here are those written by the functions below, so a rename has to be made in
// both places. The sort arrows are drawn from aria-sort, which the script sets, and are left out
// in print. Printing starts each student's section on a new page, except under the body class
// "yksi". The text must not hold a closing parenthesis followed by a double quote, which would end
// the raw string.
constexpr char kStyle[] = R"(body{font-family:sans-serif;margin:1.5em;color:#111;background:#fff}
h1{font-size:1.5em}h2{font-size:1.25em;margin-top:0}h3{font-size:1em;margin:.5em 0 .25em}
table{border-collapse:collapse;margin-bottom:2em}
th,td{border:1px solid #999;padding:.25em .5em;text-align:left;vertical-align:top}
td.luku{text-align:right}
th button{font:inherit;font-weight:bold;border:0;background:none;cursor:pointer;padding:0;color:inherit}
th[aria-sort=ascending] button::after{content:" \25B2"}th[aria-sort=descending] button::after{content:" \25BC"}
.vaurio{color:#a00000;font-weight:bold}
section.oppilas{border-top:2px solid #444;padding-top:1em;margin-top:2em}
.kaaviot,.nappaimet{display:flex;flex-wrap:wrap;gap:1.5em;align-items:flex-start}
figure{margin:0}figcaption{font-weight:bold;margin-bottom:.25em}
.kaavio .viiva{fill:none;stroke:#31688e;stroke-width:2}.kaavio .piste{fill:#31688e}
.kaavio .apuviiva{stroke:#ccc}.kaavio text{font-size:12px;fill:#333}
.lampokartta rect{stroke:#555}.lampokartta text{font-size:14px}.lampokartta .luku{font-size:11px}
.selite{list-style:none;padding:0;display:flex;flex-wrap:wrap;gap:.5em 1.25em}
.selite li{display:flex;align-items:center;gap:.3em}.selite rect{stroke:#555}
.muutokset ul{margin:0;padding-left:1.25em}
@page{size:A4;margin:12mm}
@media print{body{margin:0}section.oppilas{break-before:page;border:0;margin:0}
.yksi section.oppilas{break-before:auto}.kaaviot figure{width:48%}.kaaviot svg{width:100%}
th[aria-sort] button::after{content:none}svg{max-width:100%;height:auto}}
)";

// The first click on a heading sorts upwards and the next one turns the order; the old direction
// is read before the marks are cleared. The test for empty values is not multiplied by the
// direction, so they stay last both ways: 150, empty, 200 becomes 200, 150, empty when descending.
// Ties go by data-nimi, always upwards. Sort values must be numbers or empty, since they are
// compared through Number. The heading buttons are made here, so a page without scripts shows
// plain headings.
constexpr char kScript[] = R"((function () {
  function sortBy(table, th, column) {
    var ascending = th.getAttribute('aria-sort') !== 'ascending';
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (h) { h.removeAttribute('aria-sort'); });
    th.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
    var body = table.tBodies[0];
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var x = a.cells[column].getAttribute('data-jarjestys');
      var y = b.cells[column].getAttribute('data-jarjestys');
      var order = (x === '' ? 1 : 0) - (y === '' ? 1 : 0);
      if (!order) order = (ascending ? 1 : -1) * (Number(x) - Number(y));
      return order || Number(a.getAttribute('data-nimi')) - Number(b.getAttribute('data-nimi'));
    });
    rows.forEach(function (row) { body.appendChild(row); });
  }
  Array.prototype.forEach.call(document.querySelectorAll('table.lajiteltava'), function (table) {
    Array.prototype.forEach.call(table.tHead.rows[0].cells, function (th, column) {
      var button = document.createElement('button');
      button.type = 'button';
      while (th.firstChild) button.appendChild(th.firstChild);
      th.appendChild(button);
      button.addEventListener('click', function () { sortBy(table, th, column); });
    });
  });
})();
)";

// `bodyClass` "yksi" for a page of one student, whose section needs no page
// of its own.
std::string Head(const std::string& title, const std::string& bodyClass) {
  // The policy refuses every load and allows only inline style and script, which is why both are
  // written into the page; a linked file or image would not show. `bodyClass` goes in unescaped,
  // so it must stay a fixed word from the code.
  return "<!DOCTYPE html>\n<html lang=\"fi\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
         "script-src 'unsafe-inline'\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>" +
         Escaped(title) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body class=\"" + bodyClass + "\">\n" +
         SvgDefinitions();
}

// The script stands at the end of the body because it looks for the tables as soon as it runs. On
// a student page it finds none and does nothing.
std::string Foot() { return std::string("<script>\n") + kScript + "</script>\n</body>\n</html>\n"; }

// `html` must already be escaped, as it may carry markup such as the name's link. `order` is what
// the script sorts by: a number, or empty for a cell that belongs last. `figure` aligns the cell
// to the right.
std::string Cell(const std::string& html, const std::string& order, bool figure = true) {
  return std::string(figure ? "<td class=\"luku\"" : "<td") + " data-jarjestys=\"" + order + "\">" + html + "</td>";
}

// Sorting goes by speed alone: "210 / 97 %" has the order 210. A student without a test gets an
// empty order.
std::string TestCell(const std::optional<TestFigures>& f) {
  if (!f) return Cell("-", "");
  return Cell(std::to_string(f->speed) + " / " + std::to_string(f->efficiency) + " %", std::to_string(f->speed));
}

// `r` and `s` must be the same student. `number` is the student's place in the name order, so it
// serves as the sort value of the name column and breaks ties in the others.
std::string TableRow(const StudentOverview& r, const StudentFiles& s, size_t number) {
  const std::string id = std::to_string(number);
  std::string name = "<a href=\"#oppilas-" + id + "\">" + Escaped(r.name) + "</a>";
  if (!r.damage.empty()) name += "<br><span class=\"vaurio\">! " + Escaped(r.damage) + "</span>";
  const std::string exercise = r.courseDone ? "valmis" : Escaped(r.exercise);
  const std::string keys = r.hardest.empty() ? "-" : Escaped(HardestKeysText(r.hardest));
  std::string lastSeen = r.lastSeen;
  // Without its hyphens the ISO date is a number that grows with time: 2031-04-09 becomes
  // 20310409. An empty date stays empty and sorts last.
  lastSeen.erase(std::remove(lastSeen.begin(), lastSeen.end(), '-'), lastSeen.end());
  // The exercise sorts by its number in the profile, not by the text shown, and the hardest keys
  // by the index of the first one listed.
  return "<tr data-nimi=\"" + id + "\">" + Cell(name, id, false) +
         Cell(exercise, std::to_string(r.courseDone ? kCourseDoneOrder : s.profile.kurssilla), false) +
         Cell(HoursAndMinutes(r.practiceSeconds), std::to_string(r.practiceSeconds)) +
         Cell(std::to_string(r.days), std::to_string(r.days)) +
         Cell(std::to_string(r.exercisesDone), std::to_string(r.exercisesDone)) + TestCell(r.latestTest) +
         TestCell(r.bestTest) +
         Cell(keys, r.hardest.empty() ? "" : FixedDecimalText(r.hardest.front().difficulty, 1), false) +
         Cell(r.lastSeen.empty() ? "-" : FinnishDate(r.lastSeen), lastSeen) + "</tr>\n";
}

std::string ClassTable(const std::vector<StudentOverview>& rows, const std::vector<StudentFiles>& sorted) {
  std::string html =
      "<table class=\"lajiteltava\" id=\"luokka\">\n<thead><tr><th>Oppilas</th><th>Harjoitus</th>"
      "<th>Harjoitteluaika (h:min)</th><th>Päiviä</th><th>Harjoituksia</th><th>Viimeisin koe</th>"
      "<th>Paras koe</th><th>Vaikeimmat näppäimet</th><th>Viimeksi</th></tr></thead>\n<tbody>\n";
  // Pairs the two lists by index, so they must have the same length and order.
  for (size_t i = 0; i < rows.size(); ++i) html += TableRow(rows[i], sorted[i], i + 1);
  return html +
         "</tbody>\n</table>\n<p>Koe: nopeus merkkiä minuutissa / tehokkuus. Paras koe: nopein. "
         "Vaikeimmat näppäimet: vaikeusindeksi nyt.</p>\n";
}

// The key is escaped in the attribute as well as in the text, since it can itself be a character
// such as "<" or a double quote.
std::string ChangeList(const std::vector<KeyChange>& changes) {
  if (changes.empty()) return "<p>-</p>\n";
  std::string html = "<ul>\n";
  for (const KeyChange& c : changes)
    html += "<li data-nappain=\"" + Escaped(std::string(1, c.key)) + "\">" + Escaped(std::string(1, c.key)) + ": " +
            (c.before ? FixedDecimalText(*c.before, 1) : "ei vaikeimpien joukossa") + " → " + FixedDecimalText(c.now, 1) + "</li>\n";
  return html + "</ul>\n";
}

// Draws every test of the period; the terminal's limit of kChartColumns is not applied here. The
// pointers in `tests` point into `lines`, which must live until the charts are written.
std::string Charts(const std::string& student, const std::vector<ResultLine>& lines) {
  const std::vector<const ResultLine*> tests = TestsOf(student, lines);
  if (tests.empty()) return "<p>Ei kirjoituskokeita tältä ajalta.</p>\n";
  const ChartSeries speed{"Nopeus (merkkiä minuutissa)", "mrk / min", &ResultLine::speed, 0, "nopeus"};
  const ChartSeries efficiency{"Tehokkuus (%)", "%", &ResultLine::efficiency, 100, "tehokkuus"};
  std::string html = "<div class=\"kaaviot\">\n";
  for (const ChartSeries* chart : {&speed, &efficiency})
    html += "<figure><figcaption>" + Escaped(chart->title) + ", " +
            Counted(static_cast<long>(tests.size()), "koe", "koetta") + "</figcaption>\n" +
            LineChartSvg(*chart, tests) + "</figure>\n";
  return html + "</div>\n";
}

std::string KeysPart(const StudentFiles& s, const std::vector<ResultLine>& lines) {
  std::string html = "<div class=\"nappaimet\">\n<figure><figcaption>Näppäinten vaikeusindeksi nyt</figcaption>\n" +
                     KeyboardSvg(s.keyIndex) + BandKeyHtml() + "</figure>\n<div class=\"muutokset\">\n";
  const std::vector<DifficultKey>* first = FirstMeasurement(s.name, lines);
  // The early return has to close the same two div elements as the full one, or the next student's
  // section would end up nested inside this one.
  if (!first) return html + "<p>Näppäinten vaikeudesta ei ole mittausta tältä ajalta.</p>\n</div>\n</div>\n";
  const KeyChanges changes = ChangesSince(*first, s.keyIndex);
  return html + "<h3>Paremmiksi tulleet (jakson alussa → nyt)</h3>\n" + ChangeList(changes.better) +
         "<h3>Huonommiksi tulleet</h3>\n" + ChangeList(changes.worse) + "</div>\n</div>\n";
}

// `number` must be the one given to the student's table row, whose link leads to this id.
std::string Section(const StudentOverview& r, const StudentFiles& s, const std::vector<ResultLine>& lines,
                    size_t number) {
  std::string html = "<section class=\"oppilas\" id=\"oppilas-" + std::to_string(number) + "\">\n<h2>" +
                     Escaped(r.name) + "</h2>\n";
  if (!r.damage.empty()) html += "<p class=\"vaurio\">! " + Escaped(r.damage) + "</p>\n";
  // Escaped as a whole, because the sentence contains the exercise text from the data.
  html += "<p class=\"harjoittelu\">" + Escaped(PracticeText(r, " ")) + "</p>\n";
  html += "<p>Opitut näppäimet: " + (r.learnedKeys.empty() ? std::string("-") : Escaped(r.learnedKeys)) + "</p>\n";
  return html + Charts(s.name, lines) + KeysPart(s, lines) + "</section>\n";
}

// Takes a copy and sorts that, so the caller's list keeps its order. The stable sort leaves
// students with equal sort keys in the order they came.
std::vector<StudentFiles> SortedByName(std::vector<StudentFiles> students) {
  std::stable_sort(students.begin(), students.end(), [](const StudentFiles& a, const StudentFiles& b) {
    return NameSortKey(a.name) < NameSortKey(b.name);
  });
  return students;
}

}  // namespace

std::string ClassPage(const std::vector<StudentFiles>& students, const std::vector<ResultLine>& lines,
                      const std::string& period) {
  // Sorted by the overview's own name key before the overview is made, because the table and the
  // sections take row i and files i to be one student.
  const std::vector<StudentFiles> sorted = SortedByName(students);
  const std::vector<StudentOverview> rows = ClassOverview(sorted, lines);
  std::string html = Head("Luokan yhteenveto", "luokka") + "<h1>Luokan yhteenveto</h1>\n<p class=\"jakso\">" +
                     Escaped(Counted(static_cast<long>(rows.size()), "oppilas", "oppilasta") + ", " + period) +
                     ".</p>\n" + ClassTable(rows, sorted);
  // Uses the same i + 1 as ClassTable, which makes the links in the table meet their sections.
  for (size_t i = 0; i < rows.size(); ++i) html += Section(rows[i], sorted[i], lines, i + 1);
  return html + Foot();
}

std::string StudentPage(const StudentFiles& student, const std::vector<ResultLine>& lines,
                        const std::string& period) {
  // One student gives one row, so front() has something to return even when the period has no
  // lines.
  const StudentOverview row = ClassOverview({student}, lines).front();
  return Head("Edistyminen: " + student.name, "yksi") + "<h1>Edistyminen</h1>\n<p class=\"jakso\">Jakso: " +
         Escaped(period) + ".</p>\n" + Section(row, student, lines, 1) + Foot();
}

}  // namespace tiklari
