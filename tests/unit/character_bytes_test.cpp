// Typed bytes gathered into characters in the terminal's character set.
#include "platform/character_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tiklari {
namespace {

// One gatherer takes all the bytes in turn, so a later byte can finish a letter an earlier one
// began. A byte that completes nothing adds nothing, and a letter still unfinished at the end is
// left out.
std::u32string Gathered(Charset set, std::string_view bytes) {
  CharacterBytes gatherer(set);
  std::u32string out;
  for (char b : bytes)
    if (std::optional<char32_t> c = gatherer.Take(static_cast<uint8_t>(b))) out += *c;
  return out;
}

// In UTF-8 the bytes C3 A4 give 3 x 64 + 0x24 = 0xE4, the same ä that Latin-1 has as the single
// byte E4. The byte A4 tells the two Latin sets apart: ¤ in one, € in the other.
TEST(CharacterBytes, GatheredInEachCharacterSet) {
  struct Case {
    Charset set;
    const char* bytes;
    std::u32string characters;
  } cases[] = {
      {Charset::kUtf8, "k\xc3\xa4\xc3\xb6\xc3\xa5", U"käöå"},
      {Charset::kUtf8, "\xe2\x82\xac\xf0\x9f\x98\x80", U"€😀"},
      {Charset::kUtf8, "\xc3k\xa4", U"k"},                  // cut off, then a stray continuation
      {Charset::kUtf8, "\xc0\xa4\xe0\x80\xa4\xc1\xbf", U""},  // overlong forms
      {Charset::kUtf8, "\xed\xa0\x80\xf4\x90\x80\x80\xff", U""},  // a surrogate, beyond U+10FFFF, no lead
      {Charset::kLatin1, "\xe4\xf6\xe5\xc4\xd6\xc5\xa4", U"äöåÄÖÅ¤"},
      {Charset::kLatin9, "\xe4\xf6\xe5\xc4\xd6\xc5\xa4\xbd", U"äöåÄÖÅ€œ"},
  };
  for (const Case& c : cases) EXPECT_EQ(Gathered(c.set, c.bytes), c.characters) << c.bytes;
}

TEST(CharacterBytes, AnUnfinishedLetterWaitsOrIsDropped) {
  CharacterBytes gatherer;
  EXPECT_FALSE(gatherer.Take(0xC3));
  EXPECT_TRUE(gatherer.unfinished());
  EXPECT_EQ(gatherer.Take(0xA4), U'ä');
  EXPECT_FALSE(gatherer.unfinished());
  EXPECT_FALSE(gatherer.Take(0xC3));
  gatherer.Drop();
  // Without the Drop this byte would complete an ä, as it did above; now it is a stray
  // continuation.
  EXPECT_FALSE(gatherer.Take(0xA4));
}

TEST(CharacterBytes, CharsetOfTheLocalesCodeSet) {
  EXPECT_EQ(CharsetOf("UTF-8"), Charset::kUtf8);
  EXPECT_EQ(CharsetOf("ISO-8859-1"), Charset::kLatin1);
  EXPECT_EQ(CharsetOf("ISO-8859-15"), Charset::kLatin9);
  // This is the C library's name for plain ASCII, which falls to UTF-8.
  EXPECT_EQ(CharsetOf("ANSI_X3.4-1968"), Charset::kUtf8);
}

}  // namespace
}  // namespace tiklari
