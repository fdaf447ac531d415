// Numbers written as the files and screens hold them, and read back.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace tiklari {
namespace {

TEST(NumberTextTest, SignedNumberText) {
  EXPECT_EQ(SignedNumberText(3), " 3");
  EXPECT_EQ(SignedNumberText(0), " 0");
  EXPECT_EQ(SignedNumberText(-1), "-1");
  EXPECT_EQ(SignedNumberText(8123456512L), " 8123456512");
}

TEST(NumberTextTest, SignedDecimalText) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.75f, " .75"}, {1.5f, " 1.5"}, {999, " 999"}, {0, " 0"}, {-0.25f, "-.25"},
      {1.3f, " 1.3"},  {30.0f / 41, " .7317073"}, {12.5f, " 12.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(SignedDecimalText(c.value), c.text) << c.value;
}

TEST(NumberTextTest, ReadNumberTakesTheLeadingNumber) {
  struct Case {
    const char* text;
    long value;
  } cases[] = {
      {" 3", 3}, {"-1", -1}, {"+7", 7}, {"12ab", 12}, {"  42 17", 42}, {"7'comment", 7}, {"3.9", 3},
      {"", 0},   {"   ", 0}, {"x1", 0},  {"-", 0},     {"- 5", 0},      {"99999999999999999999999", std::numeric_limits<long>::max()},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
  for (long v : {0L, 5L, -5L, 123456L}) EXPECT_EQ(ReadNumber(SignedNumberText(v)), v);
}

}  // namespace
}  // namespace tiklari
