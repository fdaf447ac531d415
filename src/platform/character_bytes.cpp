#include "platform/character_bytes.h"

namespace tiklari {
namespace {

// The eight places where ISO-8859-15 differs from ISO-8859-1.
char32_t Latin9(uint8_t byte) {
  switch (byte) {
    case 0xA4: return U'€';
    case 0xA6: return U'Š';
    case 0xA8: return U'š';
    case 0xB4: return U'Ž';
    case 0xB8: return U'ž';
    case 0xBC: return U'Œ';
    case 0xBD: return U'œ';
    case 0xBE: return U'Ÿ';
    default: return byte;
  }
}

}  // namespace

Charset CharsetOf(std::string_view codeset) {
  if (codeset == "ISO-8859-1") return Charset::kLatin1;
  if (codeset == "ISO-8859-15") return Charset::kLatin9;
  return Charset::kUtf8;
}

std::optional<char32_t> CharacterBytes::Take(uint8_t byte) {
  if (set_ == Charset::kLatin1) return byte;
  if (set_ == Charset::kLatin9) return Latin9(byte);
  if ((byte & 0xC0) == 0x80) {
    if (missing_ == 0) return std::nullopt;  // a continuation without its start
    partial_ = partial_ << 6 | (byte & 0x3F);
    if (--missing_ > 0) return std::nullopt;
    if (partial_ < smallest_ || partial_ > 0x10FFFF || (partial_ >= 0xD800 && partial_ <= 0xDFFF)) return std::nullopt;
    return partial_;
  }
  missing_ = 0;  // whatever was begun is cut off by this byte
  if (byte < 0x80) return byte;
  // The lead byte: how many follow, its share of the bits, the smallest
  // character that needs that many.
  struct Lead { uint8_t first, last; int follow; uint8_t bits; char32_t smallest; };
  constexpr Lead kLeads[] = {{0xC2, 0xDF, 1, 0x1F, 0x80}, {0xE0, 0xEF, 2, 0x0F, 0x800}, {0xF0, 0xF4, 3, 0x07, 0x10000}};
  for (const Lead& lead : kLeads) {
    if (byte < lead.first || byte > lead.last) continue;
    missing_ = lead.follow;
    partial_ = byte & lead.bits;
    smallest_ = lead.smallest;
  }
  return std::nullopt;
}

}  // namespace tiklari
