/*
 * Digits are produced and parsed by to_chars and from_chars, which ignore the locale.
 * DecimalNumberText splits a value into rounded significant digits and a power of ten, then lets
 * that exponent choose between the two layouts. Nothing is shared between calls, so order does not
 * matter.
 */
#include "text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tiklari {

std::string SignedNumberText(long value) { return (value < 0 ? "" : " ") + std::to_string(value); }

namespace {

constexpr int kSmallestFixedExponent = -3;  // .001 is written out, .0001 is 1E-04

// The significant digits, without trailing zeros, and the power of ten of
// the first one.
struct Digits {
  std::string figures;
  int exponent = 0;
};

// With 7 digits, 234.5 becomes "2.345000e+02", kept as figures "2345" and exponent 2. The buffer
// has room for up to 34 digits.
Digits SignificantDigits(double magnitude, int digits) {
  char text[40];  // "d.ddde+xx"
  const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, digits - 1).ptr;
  const char* e = std::find(static_cast<const char*>(text), end, 'e');
  Digits d;
  for (const char* c = text; c < e; ++c)
    if (*c != '.') d.figures += *c;
  const char* power = e + 1;
  // from_chars accepts a minus but no plus; unskipped, the plus would leave the exponent at 0.
  if (power < end && *power == '+') ++power;
  std::from_chars(power, end, d.exponent);
  while (d.figures.size() > 1 && d.figures.back() == '0') d.figures.pop_back();
  return d;
}

std::string ExponentForm(const Digits& d) {
  std::string power = std::to_string(std::abs(d.exponent));
  if (power.size() < 2) power.insert(0, 1, '0');
  std::string mantissa = d.figures.substr(0, 1);
  if (d.figures.size() > 1) mantissa += "." + d.figures.substr(1);
  return mantissa + (d.exponent < 0 ? "E-" : "E+") + power;
}

// Figures "1" with exponent -3 give ".001"; "2345" with 2 gives "234.5"; "5" with 2 is filled up
// to "500".
std::string FixedForm(const Digits& d) {
  if (d.exponent < 0) return "." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.figures;
  size_t whole = static_cast<size_t>(d.exponent) + 1;
  if (d.figures.size() <= whole) return d.figures + std::string(whole - d.figures.size(), '0');
  return d.figures.substr(0, whole) + "." + d.figures.substr(whole);
}

}  // namespace

std::string DecimalNumberText(double value, int digits) {
  std::string sign = value < 0 ? "-" : " ";
  if (value == 0) return " 0";
  Digits d = SignificantDigits(std::fabs(value), digits);
  // The exponent is the one after rounding: 9999999.6 at 7 digits has become 1 with exponent 7, so
  // it prints " 1E+07".
  bool fixed = d.exponent >= kSmallestFixedExponent && d.exponent < digits;
  return sign + (fixed ? FixedForm(d) : ExponentForm(d));
}

std::string FixedDecimalText(double value, int decimals) {
  char text[400];  // room for every double in fixed form
  return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr);
}

long ReadNumber(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  text.remove_prefix(i);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  // On overflow from_chars leaves value at 0, so the sign still in front picks the limit.
  if (error == std::errc::result_out_of_range)
    return text.front() == '-' ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
  return error == std::errc() ? value : 0;
}

}  // namespace tiklari
