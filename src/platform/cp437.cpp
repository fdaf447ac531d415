/*
 * Converts between UTF-8 and one-byte code page 437 text. The decoding loops rely on DecodeUtf8 to
 * move the position on; LooksLikeUtf8 decides whether an edited line is converted or returned byte
 * for byte.
 */
#include "platform/cp437.h"

namespace tiklari {

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    // A character without a code page byte is left out, with no substitute.
    if (auto b = UnicodeToCp437(DecodeUtf8(utf8, pos))) out.push_back(static_cast<char>(*b));
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // For example ä, U+00E4, gives C3 (C0 | 3) and A4 (80 | 24).
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (char c : cp437) {
    auto b = static_cast<uint8_t>(c);
    AppendUtf8(out, b == 0 ? U' ' : kCp437ToUnicode[b]);
  }
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  // Only a to z change; a code page byte such as that of ä stays.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool LooksLikeUtf8(std::string_view bytes) {
  bool multiByte = false;
  size_t pos = 0;
  while (pos < bytes.size()) {
    auto b0 = static_cast<uint8_t>(bytes[pos]);
    if (b0 < 0x80) {
      ++pos;
      continue;
    }
    // One bad sequence rejects the whole text, as does a properly encoded U+FFFD.
    if (DecodeUtf8(bytes, pos) == 0xFFFD) return false;
    multiByte = true;
  }
  // Plain ASCII and empty text give false.
  return multiByte;
}

std::string EditedLineToCp437(std::string_view line) {
  if (!LooksLikeUtf8(line)) return std::string(line);
  std::string out;
  out.reserve(line.size());
  size_t pos = 0;
  while (pos < line.size()) {
    const char32_t cp = DecodeUtf8(line, pos);
    const std::optional<uint8_t> b = UnicodeToCp437(cp);
    // Drops a non-ASCII character whose code page byte is a control code; ASCII characters skip
    // this test.
    if (b && !(cp >= 0x80 && IsControlCode(*b))) out.push_back(static_cast<char>(*b));
  }
  return out;
}

}  // namespace tiklari
