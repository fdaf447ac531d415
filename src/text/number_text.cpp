#include "text/number_text.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace tiklari {

std::string SignedNumberText(long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

std::string SignedDecimalText(float value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(value));
  std::string text = digits;
  bool negative = text.front() == '-';
  if (negative) text.erase(0, 1);
  if (text.starts_with("0.")) text.erase(0, 1);
  return (negative ? "-" : " ") + text;
}

long ReadNumber(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  text.remove_prefix(i);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range)
    return text.front() == '-' ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
  return error == std::errc() ? value : 0;
}

}  // namespace tiklari
