// The pictures of the teacher's web page as inline SVG: a chart of one test
// figure over time, and the keyboard heat map of a student's key index.
//
// Every point and every key carries its figures as data-* attributes and a
// <title> (the browser's tooltip), so what is drawn can be read back.
#pragma once

#include <string>
#include <vector>

#include "state/user_state.h"
#include "users/core/results_history.h"

namespace tiklari {

struct ChartSeries {
  std::string title;     // "Nopeus (merkkiä minuutissa)"
  std::string unit;      // shown after each point's figure in its title
  long ResultLine::*field;
  long top = 0;          // the value at the top edge; 0: from the figures
  std::string cssClass;  // "nopeus"
};

// The tests placed by their time from the first to the last, the dates on
// the horizontal axis.
std::string LineChartSvg(const ChartSeries& chart, const std::vector<const ResultLine*>& tests);

// Each key of the Finnish keyboard filled with its band's colour (a pattern
// for too few presses), its figures in its title.
std::string KeyboardSvg(const KeyIndexTable& table);
// The key to the colours: one swatch per band, as drawn on the keys.
std::string BandKeyHtml();
// The shared pieces the SVGs refer to (the pattern of "too few presses"),
// once per page.
std::string SvgDefinitions();

}  // namespace tiklari
