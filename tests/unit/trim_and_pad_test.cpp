// Texts trimmed of blanks and NULs, fitted to a width, and repeated.
#include "text/trim_and_pad.h"

#include <gtest/gtest.h>

#include <string>

namespace tiklari {
namespace {

using namespace std::string_literals;

TEST(TrimAndPadTest, Trims) {
  struct Case {
    std::string text, both, leading, trailing;
  } cases[] = {
      {"  a b  ", "a b", "a b  ", "  a b"},
      {"ab", "ab", "ab", "ab"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},  // a tab is not a blank
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimBlanks(c.text), c.both) << '"' << c.text << '"';
    EXPECT_EQ(WithoutLeadingBlanks(c.text), c.leading) << '"' << c.text << '"';
    EXPECT_EQ(WithoutTrailingBlanks(c.text), c.trailing) << '"' << c.text << '"';
  }
}

TEST(TrimAndPadTest, TrimNul) {
  EXPECT_EQ(TrimNul("  ab\0\0\0"s), "ab");
  EXPECT_EQ(TrimNul("  a b  "), "a b");
  EXPECT_EQ(TrimNul("ab\0 \0"s), "ab\0"s);  // only trailing 0 characters go, then blanks
  EXPECT_EQ(TrimNul(" \0"s), "");
  EXPECT_EQ(TrimNul(""), "");
}

TEST(TrimAndPadTest, FitsAndRepeats) {
  EXPECT_EQ(PaddedOrCut("ab", 4), "ab  ");
  EXPECT_EQ(PaddedOrCut("abcdef", 4), "abcd");
  EXPECT_EQ(PaddedOrCut("", 0), "");
  EXPECT_EQ(Blanks(3), "   ");
  EXPECT_EQ(Blanks(-2), "") << "a width worked out below zero draws nothing";
  EXPECT_EQ(Repeat("ab", 3), "ababab");
  EXPECT_EQ(Repeat("ab", -1), "");
}

}  // namespace
}  // namespace tiklari
