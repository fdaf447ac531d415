#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"

namespace tiklari {

TEST(Cp437, EveryByteHasItsOwnGlyphAndRoundTrips) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    char32_t cp = kCp437ToUnicode[b];
    EXPECT_TRUE(seen.insert(cp).second) << "byte " << b << " shares its glyph";
    std::string one(1, static_cast<char>(b));
    if (b >= 32) {
      EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << "byte " << b;
    }
  }
}

TEST(Cp437, FinnishLettersAndMarkers) {
  EXPECT_EQ(Utf8ToCp437("äöåÄÖÅ"), "\x84\x94\x86\x8E\x99\x8F");
  EXPECT_EQ(Utf8ToCp437("►◄↑↓■·"), "\x10\x11\x18\x19\xFE\xFA");
  EXPECT_EQ(Utf8ToCp437("a€b"), "ab");  // the euro sign is not in the code page
  EXPECT_EQ(Cp437ToUtf8("\xFF"), "\u00A0");
  EXPECT_EQ(Cp437ToUtf8(std::string(1, '\0')), " ");
}

TEST(Cp437, LiteralConvertsAtCompileTime) {
  constexpr auto title = "PÄÄVALIKKO ►"_cp;
  static_assert(std::string_view(title) == "P\x8E\x8EVALIKKO \x10");
  EXPECT_EQ(std::string("x") + "ä"_cp, "x\x84");
}

TEST(Cp437, TellsUtf8FromCodePage437) {
  EXPECT_TRUE(LooksLikeUtf8("p\xC3\xA4iv\xC3\xA4"));
  EXPECT_FALSE(LooksLikeUtf8("p\x84iv\x84"));
  EXPECT_FALSE(LooksLikeUtf8("plain ascii"));
}

}  // namespace tiklari
