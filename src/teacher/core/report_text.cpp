/*
 * Formats times, counts and fixed-width columns for the reports, measuring text in UTF-8
 * characters instead of bytes.
 */
#include "teacher/core/report_text.h"

#include <algorithm>

namespace tiklari {

std::string HoursAndMinutes(long seconds) {
  // Negative times count as zero and odd seconds are dropped: 3959 gives 65 minutes, "1:05".
  const long minutes = std::max(seconds, 0L) / 60;
  const long rest = minutes % 60;
  return std::to_string(minutes / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

std::string Counted(long count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

size_t Characters(std::string_view utf8) {
  size_t count = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted.
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

std::string CutTo(std::string_view utf8, size_t width) {
  if (Characters(utf8) <= width || width == 0) return std::string(utf8);
  std::string out;
  size_t kept = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    // Stops at the start of character number `width`, leaving room for the "…".
    if (starts && ++kept == width) break;
    out += utf8[i];
  }
  return out + "…";
}

std::string Column(std::string_view utf8, size_t width) {
  // The width must be at least 2, as CutTo returns the text whole for 0.
  std::string text = CutTo(utf8, width - 1);
  return text + std::string(width - Characters(text), ' ');
}

}  // namespace tiklari
