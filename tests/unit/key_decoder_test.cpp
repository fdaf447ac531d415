/*
 * Checks how terminal input becomes the keys of a PC keyboard. Input arrives in three ways: as a
 * named key with modifiers, as a character, or as a character typed with Alt, and each has its own
 * decoding function. The tables of escape sequences and capability names only map to named keys,
 * which then go through the same decoding. KeyDecoder joins these: codes are bound to named keys
 * first, and its decode calls then choose between a bound code and a character. A result is a raw
 * key string with the shift state, or nothing when the PC has no such key.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>


namespace tiklari {
namespace {

// These are the modifiers on the terminal side (mod::). The expected results use the separate
// shift:: flags of the PC side, so the two sets must not be mixed in the tables.
constexpr uint8_t kS = mod::kShift, kC = mod::kCtrl, kA = mod::kAlt;

// With an empty `raw` the test expects no result at all, and `shift` is not looked at.
struct TermKeyCase {
  TermKey key;
  RawKey raw;  // empty: no raw key
  uint8_t shift;
};

// Shift on a navigation key keeps the scan code and only sets the flag, while Ctrl changes the
// code: Left is 75, with Shift still 75, with Ctrl 115. When both are held Ctrl picks the code and
// both flags are set. Function keys do change their code with Shift: F1 is 59 plain and 84
// shifted. F12 is 134 and does not follow on from F10, which is 68.
TEST(KeyDecoderTest, TerminalKeysGiveThePcKeys) {
  const TermKeyCase cases[] = {
      // Plain navigation keys.
      {{Key::kUp}, Extended(72), 0}, {{Key::kDown}, Extended(80), 0}, {{Key::kLeft}, Extended(75), 0},
      {{Key::kRight}, Extended(77), 0}, {{Key::kHome}, Extended(71), 0}, {{Key::kEnd}, Extended(79), 0},
      {{Key::kPgUp}, Extended(73), 0}, {{Key::kPgDn}, Extended(81), 0}, {{Key::kIns}, Extended(82), 0},
      {{Key::kDel}, Extended(83), 0},
      // Shift: the plain key, with Shift held.
      {{Key::kUp, kS}, Extended(72), shift::kLeftShift}, {{Key::kLeft, kS}, Extended(75), shift::kLeftShift},
      {{Key::kEnd, kS}, Extended(79), shift::kLeftShift}, {{Key::kDel, kS}, Extended(83), shift::kLeftShift},
      // Ctrl forms have scan codes of their own.
      {{Key::kLeft, kC}, Extended(115), shift::kCtrl}, {{Key::kRight, kC}, Extended(116), shift::kCtrl},
      {{Key::kUp, kC}, Extended(141), shift::kCtrl}, {{Key::kDown, kC}, Extended(145), shift::kCtrl},
      {{Key::kHome, kC}, Extended(119), shift::kCtrl}, {{Key::kEnd, kC}, Extended(117), shift::kCtrl},
      {{Key::kPgUp, kC}, Extended(132), shift::kCtrl}, {{Key::kPgDn, kC}, Extended(118), shift::kCtrl},
      {{Key::kIns, kC}, Extended(146), shift::kCtrl}, {{Key::kDel, kC}, Extended(147), shift::kCtrl},
      {{Key::kLeft, kC | kS}, Extended(115), shift::kCtrl | shift::kLeftShift},
      {{Key::kUp, kA}, Extended(152), shift::kAlt},
      // Function keys and their forms.
      {{Key::kF1}, Extended(59), 0}, {{Key::kF10}, Extended(68), 0}, {{Key::kF12}, Extended(134), 0},
      {{Key::kF1, kS}, Extended(84), shift::kLeftShift}, {{Key::kF10, kS}, Extended(93), shift::kLeftShift},
      {{Key::kF1, kC}, Extended(94), shift::kCtrl}, {{Key::kF10, kC}, Extended(103), shift::kCtrl},
      {{Key::kF3, kA}, Extended(106), shift::kAlt},
      // Keys with characters.
      {{Key::kTab}, "\t", 0}, {{Key::kTab, kS}, Extended(15), shift::kLeftShift},
      {{Key::kBackspace}, "\b", 0}, {{Key::kEnter}, "\r", 0},
      // Combinations a PC keyboard does not have.
      {{Key::kTab, kA}, "", 0}, {{Key::kBackspace, kC}, "", 0},
  };
  for (const TermKeyCase& c : cases) {
    // The casts make both print as numbers: an enum class has no stream output, and a uint8_t
    // would be written as a character.
    SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key.key) << " mods " << int{c.key.mods});
    std::optional<DecodedKey> got = DecodeTermKey(c.key);
    if (c.raw.empty()) {
      EXPECT_FALSE(got.has_value());
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->raw, c.raw);
      EXPECT_EQ(got->shift, c.shift);
    }
  }
}

// Most characters map by their place in the code page, but the control range needs care. The sign
// § has code 21, below 32, and must still be typed, while ☺ and ♪ also share codes with control
// characters and must give nothing. Refusing everything below 32 would lose the § key, and a plain
// table lookup would turn ♪ into Enter. Both 8 and 127 give Backspace.
TEST(KeyDecoderTest, CharactersBecomeCodePage437) {
  const std::pair<char32_t, RawKey> cases[] = {
      {U'a', "a"}, {U'Z', "Z"}, {U' ', " "}, {U'\r', "\r"}, {U'\t', "\t"}, {1, "\x01"},
      {8, "\b"}, {127, "\b"},                                // both Backspaces
      {U'\n', "\r"},                                         // keypad Enter under tmux
      {U'ä', "\x84"}, {U'Ä', "\x8E"}, {U'ö', "\x94"}, {U'Ö', "\x99"}, {U'å', "\x86"}, {U'Å', "\x8F"},
      {U'§', "\x15"}, {U'½', "\xAB"}, {U'é', "\x82"},       // signs of the Finnish keyboard
      {0, Extended(3)},                                      // Ctrl+@
      {U'€', ""}, {U'õ', ""}, {0x1F600, ""},                 // not in the code page
      {U'☺', ""}, {U'♪', ""},                                // glyphs of control codes
  };
  for (const auto& [cp, raw] : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(cp));
    std::optional<DecodedKey> got = DecodeChar(cp);
    // An empty string marks a character that has no key. Ctrl+@ is not such a case: it gives an
    // extended key.
    if (raw.empty()) {
      EXPECT_FALSE(got.has_value());
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->raw, raw);
    }
  }
}

// Alt codes follow the rows of the keyboard, not the alphabet: q is 16, a is 30 and z is 44.
// Digits run from 1 to 9 with 0 last, so 1 is 120 and 0 is 129. Upper and lower case give the same
// key. Letters outside a to z, Enter and the space have no Alt code here.
TEST(KeyDecoderTest, AltWithACharacterGivesTheAltScanCode) {
  const std::pair<char32_t, RawKey> cases[] = {
      {U'q', Extended(16)}, {U'a', Extended(30)}, {U'A', Extended(30)}, {U'z', Extended(44)},
      {U'm', Extended(50)}, {U'1', Extended(120)}, {U'0', Extended(129)},
      {U'ä', ""}, {U'\r', ""}, {U' ', ""},
  };
  for (const auto& [cp, raw] : cases) {
    std::optional<DecodedKey> got = DecodeAltChar(cp);
    if (raw.empty()) {
      EXPECT_FALSE(got.has_value()) << static_cast<uint32_t>(cp);
    } else {
      ASSERT_TRUE(got.has_value()) << static_cast<uint32_t>(cp);
      EXPECT_EQ(got->raw, raw);
      EXPECT_EQ(got->shift, shift::kAlt);
    }
  }
}

// In the xterm forms the number after the semicolon is 1 plus the modifiers, with Shift as 1, Alt
// as 2 and Ctrl as 4. So 2 is Shift, 3 is Alt, 5 is Ctrl, and 6 is Ctrl with Shift (1 + 4 + 1).
// Several sequences may name one key, as with the three for Home, but one sequence may not name
// two keys.
TEST(KeyDecoderTest, SequenceTableCoversTheXtermForms) {
  auto find = [](const std::string& bytes) -> std::optional<TermKey> {
    for (const KeySequence& s : XtermKeySequences())
      if (s.bytes == bytes) return s.key;
    return std::nullopt;
  };
  const std::pair<std::string, TermKey> cases[] = {
      {"\x1b[A", {Key::kUp}}, {"\x1bOD", {Key::kLeft}}, {"\x1b[1~", {Key::kHome}}, {"\x1b[4~", {Key::kEnd}},
      {"\x1bOH", {Key::kHome}}, {"\x1bOF", {Key::kEnd}}, {"\x1b[3~", {Key::kDel}}, {"\x1b[6~", {Key::kPgDn}},
      {"\x1bOP", {Key::kF1}}, {"\x1b[21~", {Key::kF10}}, {"\x1b[Z", {Key::kTab, kS}},
      {"\x1b[1;5D", {Key::kLeft, kC}}, {"\x1b[1;2A", {Key::kUp, kS}}, {"\x1b[1;3B", {Key::kDown, kA}},
      {"\x1b[1;6H", {Key::kHome, kC | kS}}, {"\x1b[5;5~", {Key::kPgUp, kC}}, {"\x1b[2;5~", {Key::kIns, kC}},
      {"\x1b[1;2P", {Key::kF1, kS}}, {"\x1b[15;5~", {Key::kF5, kC}},
  };
  // substr(1) leaves the Esc byte out of the message, so a failure doesn't send a control sequence
  // to the terminal.
  for (const auto& [bytes, key] : cases) EXPECT_EQ(find(bytes), std::optional(key)) << bytes.substr(1);
  // No sequence is listed twice.
  for (size_t i = 0; i < XtermKeySequences().size(); ++i)
    for (size_t j = i + 1; j < XtermKeySequences().size(); ++j)
      EXPECT_NE(XtermKeySequences()[i].bytes, XtermKeySequences()[j].bytes);
}

TEST(KeyDecoderTest, KeypadSequencesTypeTheKeypadCharacters) {
  // Goes through the table and then DecodeTermKey, so an empty result means either that the bytes
  // are not listed or that the named key has no PC form.
  auto decode = [](const std::string& bytes) -> std::optional<DecodedKey> {
    for (const KeySequence& s : XtermKeySequences())
      if (s.bytes == bytes) return DecodeTermKey(s.key);
    return std::nullopt;
  };
  const std::pair<std::string, DecodedKey> cases[] = {
      {"\x1bOp", {"0"}}, {"\x1bOq", {"1"}}, {"\x1bOr", {"2"}}, {"\x1bOs", {"3"}}, {"\x1bOt", {"4"}},
      {"\x1bOu", {"5"}}, {"\x1bOv", {"6"}}, {"\x1bOw", {"7"}}, {"\x1bOx", {"8"}}, {"\x1bOy", {"9"}},
      {"\x1bOn", {"."}}, {"\x1bOl", {","}}, {"\x1bOk", {"+"}}, {"\x1bOm", {"-"}}, {"\x1bOj", {"*"}},
      {"\x1bOo", {"/"}}, {"\x1bOM", {"\r"}},
      // With modifiers (CSI forms): Shift still types; Ctrl and Alt have no key.
      {"\x1b[1;2t", {"4", shift::kLeftShift}}, {"\x1b[1;2M", {"\r", shift::kLeftShift}},
  };
  for (const auto& [bytes, key] : cases) EXPECT_EQ(decode(bytes), std::optional(key)) << bytes.substr(1);
  EXPECT_EQ(decode("\x1b[1;5t"), std::nullopt);
  EXPECT_EQ(decode("\x1b[1;3k"), std::nullopt);
}

// The digit at the end of a name uses the same numbering as the escape sequences: 3 is Alt, 5 is
// Ctrl, 6 is Ctrl with Shift. A capital form without a digit, such as kUP, stands for Shift.
TEST(KeyDecoderTest, CapabilityNamesCarryTheirModifiers) {
  auto find = [](const std::string& name) -> std::optional<TermKey> {
    for (const KeyCapability& c : ModifiedKeyCapabilities())
      if (c.name == name) return c.key;
    return std::nullopt;
  };
  EXPECT_EQ(find("kLFT5"), std::optional(TermKey{Key::kLeft, kC}));
  EXPECT_EQ(find("kRIT5"), std::optional(TermKey{Key::kRight, kC}));
  EXPECT_EQ(find("kUP"), std::optional(TermKey{Key::kUp, kS}));
  EXPECT_EQ(find("kDN3"), std::optional(TermKey{Key::kDown, kA}));
  EXPECT_EQ(find("kHOM6"), std::optional(TermKey{Key::kHome, kC | kS}));
  EXPECT_EQ(find("kPRV5"), std::optional(TermKey{Key::kPgUp, kC}));
  EXPECT_EQ(find("kDC5"), std::optional(TermKey{Key::kDel, kC}));
}

TEST(KeyDecoderTest, BoundCodesDecodeAndTheFirstBindingWins) {
  KeyDecoder decoder;
  decoder.Bind(550, {Key::kLeft, kC});
  // Must not replace the binding above: 550 still decodes to 115, Ctrl+Left, and not to 72, Up.
  decoder.Bind(550, {Key::kUp});
  decoder.Bind(259, {Key::kUp});
  EXPECT_EQ(decoder.Decode(true, 550), std::optional(DecodedKey{Extended(115), shift::kCtrl}));
  // A code that was never bound gives nothing and is not tried as a character.
  EXPECT_EQ(decoder.Decode(true, 999), std::nullopt);
  // The same number as a character is the character.
  EXPECT_EQ(decoder.Decode(false, 'a'), std::optional(DecodedKey{"a", 0}));
  // 0xE4 is the code point of ä, which is 0x84 in code page 437.
  EXPECT_EQ(decoder.Decode(false, 0xE4), std::optional(DecodedKey{"\x84", 0}));
  // After Esc: Alt with the key.
  EXPECT_EQ(decoder.DecodeAfterEsc(true, 259), std::optional(DecodedKey{Extended(152), shift::kAlt}));
  // After Esc a character takes the path of DecodeAltChar, so x gives its keyboard position, 45,
  // and not the letter.
  EXPECT_EQ(decoder.DecodeAfterEsc(false, 'x'), std::optional(DecodedKey{Extended(45), shift::kAlt}));
}

}  // namespace
}  // namespace tiklari
