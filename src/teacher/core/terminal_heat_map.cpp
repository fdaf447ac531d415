/*
 * Draws the keyboard heat map as lines of text, coloured with escape sequences where the terminal
 * takes them. StandardOutputColours reads the environment and leaves the choice to ColoursFor,
 * which depends on its arguments alone. TerminalHeatMap then sends keys and legend alike through
 * Painted, so both show a band in the same way.
 */
#include "teacher/core/terminal_heat_map.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "teacher/core/key_heat.h"
#include "teacher/core/report_text.h"
#include "text/number_text.h"
#include "users/core/key_index.h"

namespace tiklari {

namespace {

// A key is its label and a four-character figure, then a blank.
std::string Figure(const KeyIndexTable& table, int code, IndexBand band) {
  if (band == IndexBand::kNoFigures) return "    ";
  // Padded by hand, because each dot takes two bytes in UTF-8 and filling up by size() would come
  // out short.
  if (band == IndexBand::kNotEnoughData) return "  ··";
  const float index = KeyDifficulty(table, code);
  // The form changes with the size to save room: 250.4 becomes " 250", and from 1000 on the figure
  // is "999+".
  const std::string text = index < 100 ? FixedDecimalText(index, 1) : index < 1000 ? std::to_string(std::lround(index)) : "999+";
  // The min keeps the subtraction from wrapping round if the text is longer than four.
  return std::string(4 - std::min<size_t>(4, text.size()), ' ') + text;
}

std::string Painted(const std::string& text, IndexBand band, TerminalColours colours) {
  const BandLook& look = LookOf(band);
  if (colours == TerminalColours::kNone || band == IndexBand::kNoFigures) return text;
  const std::string ink = look.darkText ? "30" : "97";
  // Text colour 30 is black and 97 bright white; 48;5;n picks the background from the 256-colour
  // palette. The reset at the end keeps the colour off the blank between keys.
  if (colours == TerminalColours::k256)
    return "\x1b[" + ink + ";48;5;" + std::to_string(look.colour256) + "m" + text + "\x1b[0m";
  return "\x1b[" + std::string(look.darkText ? "30" : "37") + ";" + std::to_string(40 + look.ansi) + "m" + text +
         "\x1b[0m";
}

}  // namespace

TerminalColours ColoursFor(bool isTerminal, std::string_view term, std::string_view colorTerm, bool noColor) {
  // These cases come first, so output to a file or pipe stays plain whatever the terminal claims
  // to support.
  if (!isTerminal || noColor || term.empty() || term == "dumb") return TerminalColours::kNone;
  if (term.find("256color") != std::string_view::npos || colorTerm == "truecolor" || colorTerm == "24bit")
    return TerminalColours::k256;
  return TerminalColours::kEight;
}

TerminalColours StandardOutputColours() {
  const char* term = std::getenv("TERM");
  const char* colorTerm = std::getenv("COLORTERM");
  const char* noColor = std::getenv("NO_COLOR");
  // A variable that is not set gives a null pointer, which a string_view cannot be made from, so
  // "" stands in. An empty NO_COLOR counts as not set.
  return ColoursFor(isatty(STDOUT_FILENO) == 1, term ? term : "", colorTerm ? colorTerm : "",
                    noColor && *noColor);
}

std::string TerminalHeatMap(const KeyIndexTable& table, TerminalColours colours) {
  std::string out = "Näppäinten vaikeusindeksi näppäimistöllä:\n";
  const auto& rows = FinnishKeyboardRows();
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string line(static_cast<size_t>(kRowIndent[r] / 2), ' ');
    for (const KeyCap& key : rows[r]) {
      const IndexBand band = BandOf(table, key.code);
      line += Painted(key.label + Figure(table, key.code, band), band, colours) + " ";
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Blanks at the end of the row are gone by now; in a painted key the closing escape sequence
    // stops the trimming.
    out += line + "\n";
  }
  std::string grades;
  for (const BandLook& look : IndexBands()) {
    // These two bands have no range of figures to show and are explained in the last line instead.
    if (look.band == IndexBand::kNoFigures || look.band == IndexBand::kNotEnoughData) continue;
    grades += (grades.empty() ? "" : "  ") + Painted(" " + std::string(look.range) + " " + look.name + " ", look.band, colours);
  }
  return out + grades + "\n" + Painted(" ·· ", IndexBand::kNotEnoughData, colours) +
         " alle 20 painallusta, ei lukua: ei mitattu\n";
}

}  // namespace tiklari
