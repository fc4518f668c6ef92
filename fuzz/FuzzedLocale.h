// Locale settings chosen by a fuzzer's bytes, always within the limits the reader keeps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "platform/runtime/Utf8.h"
#include <pellix/LocaleSettings.h>

namespace pellix {

// One character, valid UTF-8, never a control character: what a one-character
// setting can hold once it has been read.
inline std::string FuzzedChar(FuzzInput& in) {
  static constexpr std::array<std::string_view, 10> kUsual = {
      "/", "-", ".", ":", " ", ",", "\xE5\xB9\xB4", "\xD9\xAB", "h", "0"};
  if (in.Byte() % 4 != 0) return std::string(kUsual[in.Pick(kUsual.size())]);
  char32_t c = (in.Raw<char32_t>() % (0x110000 - 0x20)) + 0x20;
  if ((c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000)) c = U'#';
  std::string s;
  AppendUtf8(s, c);
  return s;
}

// A text of up to `maxChars` characters built from `pieces`, so that date
// fields, separators and designators meet in every order.
template <std::size_t N>
std::string FuzzedWord(FuzzInput& in, std::size_t maxChars,
                       const std::array<std::string_view, N>& pieces) {
  std::string s;
  const std::size_t n = in.Pick(maxChars + 1);
  for (std::size_t i = 0; i < n; ++i) s += pieces[in.Pick(N)];
  return Truncated(s, maxChars);
}

inline LocaleSettings FuzzedLocale(FuzzInput& in) {
  static constexpr std::array<std::string_view, 8> kPatternPieces = {"d", "m", "y", "yy",
                                                                     "/", ".", "D", "M"};
  static constexpr std::array<std::string_view, 7> kDesignatorPieces = {
      "a", "m", "p", "M", ".", " ", "\xE5\x8D\x88"};
  LocaleSettings s = UsLocale();
  s.sDate = FuzzedChar(in);
  s.sTime = FuzzedChar(in);
  s.sShortDate = FuzzedWord(in, 15, kPatternPieces);
  s.s1159 = FuzzedWord(in, 7, kDesignatorPieces);
  s.s2359 = FuzzedWord(in, 7, kDesignatorPieces);
  return s;
}

// Number and currency settings beyond what the reader produces as well:
// empty and multi-byte separators, a decimal equal to the thousands
// separator, symbols of up to 7 characters that hold signs, digits and
// separators, any pattern number (above the last ones too), groups of any
// size (below 1 too), the digits of other scripts shown and the percent
// layouts CLDR has.
inline LocaleSettings FuzzedNumberLocale(FuzzInput& in) {
  static constexpr std::array<std::string_view, 13> kSeparators = {
      ".",        ",",        "",         "'", " ", "\xC2\xA0", "\xE2\x80\xAF",
      "\xD9\xAB", "\xD9\xAC", "\xC2\xB7", "E", "-", "0"};
  static constexpr std::array<std::string_view, 14> kSymbolPieces = {
      "$", "\xE2\x82\xAC", "k", "r", " ", "-", "(", ")", ".", ",", "1", "E", "\xD8\xAF", "%"};
  const auto separator = [&in] {
    return in.Byte() % 4 == 0 ? FuzzedChar(in)
                              : std::string(kSeparators[in.Pick(kSeparators.size())]);
  };
  const auto pattern = [&in](int last) {
    return in.Byte() % 8 == 0 ? static_cast<int>(in.Raw<std::int16_t>())
                              : static_cast<int>(in.Pick(static_cast<std::size_t>(last) + 1));
  };
  LocaleSettings s = UsLocale();
  s.sDecimal = separator();
  s.sThousand = in.Byte() % 4 == 0 ? s.sDecimal : separator();
  s.sCurrency = FuzzedWord(in, 7, kSymbolPieces);
  s.iCurrency = pattern(3);
  s.iNegCurr = pattern(10);
  static constexpr std::array<char32_t, 4> kZeros = {U'0', 0x0660, 0x06F0, 0x09E6};
  static constexpr std::array<std::string_view, 5> kPercents = {"*%", "*\xC2\xA0%", "%*", "* %",
                                                                "\xD9\xAA*"};
  if (in.Byte() % 4 == 0) {
    s.primaryGroup = static_cast<int>(in.Pick(6));
    s.secondaryGroup = static_cast<int>(in.Pick(6));
  }
  s.digitZero = in.Byte() % 4 == 0 ? kZeros[in.Pick(kZeros.size())] : U'0';
  s.percentPattern = std::string(kPercents[in.Pick(kPercents.size())]);
  return s;
}

}  // namespace pellix
