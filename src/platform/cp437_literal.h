// Finnish texts written readably in UTF-8 source, stored as code page 437.
//
//   std::string title = "PÄÄVALIKKO "_cp;
//
// The conversion runs at compile time; a character that code page 437 lacks
// stops the build.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace tiklari {

template <size_t N>
struct Utf8Literal {
  char chars[N]{};
  consteval Utf8Literal(const char (&s)[N]) { std::copy_n(s, N, chars); }
};

template <size_t N>
struct Cp437Text {
  char chars[N]{};
  size_t size = 0;
  constexpr operator std::string_view() const { return {chars, size}; }
  operator std::string() const { return std::string(chars, size); }
  std::string str() const { return std::string(chars, size); }
};

namespace detail {
void CharacterNotInCodePage437();  // never defined: calling it at compile time fails the build
}

template <Utf8Literal S>
consteval auto operator""_cp() {
  Cp437Text<sizeof(S.chars)> out;
  std::string_view in(S.chars, sizeof(S.chars) - 1);
  size_t pos = 0;
  while (pos < in.size()) {
    auto b = UnicodeToCp437(DecodeUtf8(in, pos));
    if (!b) detail::CharacterNotInCodePage437();
    out.chars[out.size++] = static_cast<char>(*b);
  }
  return out;
}

template <size_t N>
std::string operator+(std::string lhs, const Cp437Text<N>& rhs) {
  return lhs.append(rhs.chars, rhs.size);
}
template <size_t N>
std::string operator+(const Cp437Text<N>& lhs, std::string_view rhs) {
  return lhs.str().append(rhs);
}
template <size_t N, size_t M>
std::string operator+(const Cp437Text<N>& lhs, const Cp437Text<M>& rhs) {
  return lhs.str().append(rhs.chars, rhs.size);
}
template <size_t N>
bool operator==(const std::string& lhs, const Cp437Text<N>& rhs) {
  return std::string_view(lhs) == std::string_view(rhs);
}

}  // namespace tiklari
