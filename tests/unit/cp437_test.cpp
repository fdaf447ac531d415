/*
 * Checks the conversions between UTF-8 and code page 437 in both directions, first over the byte
 * table and then on chosen letters, glyphs and literals. The later tests turn to judging input:
 * whether a string is UTF-8 at all, and what becomes of an edited line that may be in either
 * encoding.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"

namespace tiklari {

TEST(Cp437, EveryByteHasItsOwnGlyphAndRoundTrips) {
  std::set<char32_t> seen;
  // Byte 0 is left out because it converts to a blank, just as byte 32 does.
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
  // 0x84 is a UTF-8 continuation byte and cannot start a character, so this spelling fails. Plain
  // ASCII answers false too, as it has no multi-byte character to judge by.
  EXPECT_FALSE(LooksLikeUtf8("p\x84iv\x84"));
  EXPECT_FALSE(LooksLikeUtf8("plain ascii"));
}

TEST(Cp437, EditedLinesAreJudgedOneByOne) {
  struct Case {
    const char* what;
    // Some literals below are split in two before an "a", because a hex escape takes in each hex
    // digit that follows it.
    std::string line, cp437;
  } cases[] = {
      {"ASCII", "VERSIO=200", "VERSIO=200"},
      {"UTF-8 letters", "DEFAULTUSER=M\xC3\xA4kinen \xC3\x85s\xC3\xB6", "DEFAULTUSER=M\x84kinen \x8Fs\x94"},
      {"code page 437 letters", "DEFAULTUSER=M\x84kinen", "DEFAULTUSER=M\x84kinen"},
      {"byte order mark", "\xEF\xBB\xBFVERSIO=200", "VERSIO=200"},
      {"box drawing that is no UTF-8", "\xC9\xCD\xCD\xBB", "\xC9\xCD\xCD\xBB"},
      {"UTF-8 then a code page 437 letter", "\xC3\xA4 \x84", "\xC3\xA4 \x84"},
      {"a character the code page lacks", "a\xE2\x82\xAC\xC3\xA4", "a\x84"},
      {"cut-off sequence at the end", "M\x84\xC3", "M\x84\xC3"},
      // The code page draws some of its control codes as glyphs; converted,
      // they would be a line end inside a line or a key no one can type.
      {"UTF-8 glyphs of control codes", "s\xE2\x99\xAA" "a\xE2\x97\x99" "n\xE2\x96\xBA\xE2\x8C\x82\xC3\xA4", "san\x84"},
      {"code page 437 bytes below a blank", "\x10 Enter\x1B", "\x10 Enter\x1B"},
  };
  for (const Case& c : cases) EXPECT_EQ(EditedLineToCp437(c.line), c.cp437) << c.what;
}

}  // namespace tiklari
