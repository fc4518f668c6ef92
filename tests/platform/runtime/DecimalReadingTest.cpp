// The exact decimal reader against the x87's strtold, bit for bit, with
// where each stops reading.
#include <gtest/gtest.h>
#include <locale.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "platform/runtime/DecimalReading.h"
#include <pellix/Uint128.h>

namespace pellix {
namespace {

static_assert(LDBL_MANT_DIG == 64, "the reader to compare with is the x87's strtold");

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

// Empty when both give the same bits and stop at the same place.
std::string Mismatch(const std::string& text) {
  char* wantEnd = nullptr;
  char* gotEnd = nullptr;
  const long double want = strtold_l(text.c_str(), &wantEnd, CLocale());
  const auto got = static_cast<long double>(ReadDecimalExactly(text.c_str(), &gotEnd));
  if (std::memcmp(&want, &got, 10) == 0 && wantEnd == gotEnd) return {};
  char shown[96];
  std::snprintf(shown, sizeof shown, " gives %La ending at %td, strtold %La ending at %td", got,
                gotEnd - text.c_str(), want, wantEnd - text.c_str());
  return '"' + text + '"' + shown;
}

TEST(ReadDecimalExactly, ReadsTheGrammarAsStrtold) {
  const char* texts[] = {"0",      "-0",       "+1.5",     "  \t12",    ".5",       "5.",
                         ".",      "-",        "e5",       "1e",        "1e+",      "1.5E-3x",
                         "007.10", "0.000",    "inf",      "-INFINITY", "Infinit",  "nan",
                         "-NaN",   "nan(abc)", "nan(a b)", "1e99999",   "1e-99999", "x1"};
  for (const char* text : texts) EXPECT_EQ(Mismatch(text), "");
}

TEST(ReadDecimalExactly, RoundsTiesAndTheirNeighboursAsStrtold) {
  // Odd 65-bit integers lie halfway between two extendeds; a digit far
  // beyond decides the tie either way.
  std::mt19937_64 random(65);
  for (int i = 0; i < 2000; ++i) {
    const Uint128 odd = (Uint128{1} << 64) | random() | 1;
    std::string digits;
    for (Uint128 n = odd; n != 0; n /= 10) digits.insert(digits.begin(), char('0' + n % 10));
    const std::string zeros(random() % 200, '0');
    for (const std::string& text : {digits, digits + zeros, digits + "." + zeros + "1",
                                    digits + zeros + "e-" + std::to_string(zeros.size())}) {
      ASSERT_EQ(Mismatch(text), "");
    }
  }
}

TEST(ReadDecimalExactly, ReadsLongTextsOfEveryMagnitudeAsStrtold) {
  // Up to 255 digits, or a thousand, at exponents from beyond the
  // subnormals to beyond the largest, and the shortest and longest texts
  // of extendeds and their neighbours there.
  std::mt19937_64 random(255);
  for (int i = 0; i < 5000; ++i) {
    const std::size_t count = 1 + random() % (i % 50 == 0 ? 1000 : 255);
    std::string text;
    for (std::size_t d = 0; d < count; ++d) text += char('0' + random() % 10);
    if (random() % 4 == 0) text.insert(random() % text.size(), ".");
    text +=
        'e' + std::to_string(static_cast<int>(random() % 10300) - 5150 - static_cast<int>(count));
    ASSERT_EQ(Mismatch(text), "");
  }
  for (int i = 0; i < 5000; ++i) {
    long double x = 0;
    const std::uint64_t mantissa = random() | (i % 3 == 0 ? 0 : 1ull << 63);
    const auto biased = static_cast<std::uint16_t>(i % 3 == 0 ? 0 : random() % 0x7FFF);
    std::memcpy(&x, &mantissa, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &biased, 2);
    for (const int precision : {17, 20, 25, 40}) {
      char text[80];
      std::snprintf(text, sizeof text, "%.*Le", precision, x);
      ASSERT_EQ(Mismatch(text), "");
    }
  }
}

}  // namespace
}  // namespace pellix
