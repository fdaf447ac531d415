/*
 * Strips trailing NULs first and blanks at both ends afterwards, so "ab", a blank and two NULs
 * give "ab".
 */
#include "ui/line_editor.h"

namespace tiklari {

std::string TrimNul(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  }
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

}  // namespace tiklari
