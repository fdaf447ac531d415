// Numbers written as the files and screens hold them, and read back.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace tiklari {
namespace {

// A blank takes the sign's place for zero and positive numbers. The last case is beyond 32 bits
// and must come out whole.
TEST(NumberTextTest, SignedNumberText) {
  EXPECT_EQ(SignedNumberText(3), " 3");
  EXPECT_EQ(SignedNumberText(0), " 0");
  EXPECT_EQ(SignedNumberText(-1), "-1");
  EXPECT_EQ(SignedNumberText(8123456512L), " 8123456512");
}

// The digit count limits significant digits, and rounding to it hides binary noise: 0.1 + 0.2 is
// 0.30000000000000004 as a double, yet gives " .3". With seven digits 1234567 still fits as it is,
// while 12345678 needs the exponent form and rounds to 1.234568E+07.
TEST(NumberTextTest, DecimalNumberTextWritesAsBasicDoes) {
  struct Case {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {23.4f, kSingleDigits, " 23.4"},       {9.9f, kSingleDigits, " 9.9"},     {15.748f, kSingleDigits, " 15.748"},
      {0.5, kSingleDigits, " .5"},           {-1, kSingleDigits, "-1"},         {0, kSingleDigits, " 0"},
      {1.0 / 3, kSingleDigits, " .3333333"}, {1.0 / 3, kDoubleDigits, " .3333333333333333"},
      {0.001, kSingleDigits, " .001"},       {0.0001, kSingleDigits, " 1E-04"}, {1234567, kSingleDigits, " 1234567"},
      {12345678, kSingleDigits, " 1.234568E+07"}, {100, kDoubleDigits, " 100"}, {0.1 + 0.2, kDoubleDigits, " .3"},
      {9.99999999, kSingleDigits, " 10"},
      // Single-precision values as the register keeps them (the reaction record).
      {0.75f, kSingleDigits, " .75"},        {1.5f, kSingleDigits, " 1.5"},     {-0.25f, kSingleDigits, "-.25"},
      {1.3f, kSingleDigits, " 1.3"},         {30.0f / 41, kSingleDigits, " .7317073"}, {999, kSingleDigits, " 999"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecimalNumberText(c.value, c.digits), c.text) << c.value;
}

// Here no blank stands for the sign, and the zero before the point and the trailing zeros stay, so
// 0.04 with one decimal is "0.0".
TEST(NumberTextTest, FixedDecimalTextRoundsToItsDecimals) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {9.0f, 1, "9.0"}, {90.66f, 1, "90.7"}, {0.04, 1, "0.0"}, {-0.5, 1, "-0.5"}, {12.25, 0, "12"}, {1e6, 1, "1000000.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedDecimalText(c.value, c.decimals), c.text) << c.value;
}

// Reading stops at the first character that does not belong, so 3.9 is cut to 3, not rounded to 4.
// A sign without a digit right after it gives 0, and a number too large for long gives the largest
// long.
TEST(NumberTextTest, ReadNumberTakesTheLeadingNumber) {
  struct Case {
    const char* text;
    long value;
  } cases[] = {
      {" 3", 3}, {"-1", -1}, {"+7", 7}, {"12ab", 12}, {"  42 17", 42}, {"7'comment", 7}, {"3.9", 3},
      {"", 0},   {"   ", 0}, {"x1", 0},  {"-", 0},     {"- 5", 0},      {"99999999999999999999999", std::numeric_limits<long>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
  // The blank written for plus is skipped on reading, so each value comes back unchanged.
  for (long v : {0L, 5L, -5L, 123456L}) EXPECT_EQ(ReadNumber(SignedNumberText(v)), v);
}

}  // namespace
}  // namespace tiklari
