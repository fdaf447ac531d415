/*
 * Trims by narrowing views of the caller's characters, which must outlive a returned view, and
 * copies only where a string is returned.
 */
#include "text/trim_and_pad.h"

#include <algorithm>

namespace tiklari {

std::string TrimBlanks(std::string_view text) {
  return std::string(WithoutTrailingBlanks(WithoutLeadingBlanks(text)));
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  // A text of blanks only gives npos; min turns it into the size, so substr yields an empty view
  // instead of throwing.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string TrimNul(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
  }
  return TrimBlanks(text);
}

std::string PaddedOrCut(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Without max, a negative count would convert to a huge size.
std::string Blanks(int count) { return std::string(std::max(count, 0), ' '); }

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace tiklari
