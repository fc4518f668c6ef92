// The 18-digit expansion against exact big-integer arithmetic, and the
// fixed, currency and scientific renderings in several locales.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/DecimalDigits.h"
#include "platform/runtime/Utf8.h"
#include "tests/support/ExtendedLiteral.h"
#include <pellix/LocaleSettings.h>
#include <pellix/NumberFormat.h>

namespace pellix {
namespace {

// ---------------------------------------------------------------------------
// An exact reference: the binary value m × 2^e written out in full with a
// decimal big integer, then rounded to 18 digits on the text.

Extended MakeExtended(std::uint64_t mantissa, int biased, bool negative) {
  return ExtendedFromBits(mantissa, static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0)));
}

// Little-endian limbs of nine decimal digits.
class BigDecimal {
 public:
  explicit BigDecimal(std::uint64_t value) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  void Multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }

  // Multiplies by base^count in steps that keep each product in 64 bits.
  void MultiplyByPower(std::uint32_t base, int count, std::uint32_t step, int stepCount) {
    for (; count >= stepCount; count -= stepCount) Multiply(step);
    for (; count > 0; --count) Multiply(base);
  }

  std::string Text() const {
    std::string text = std::to_string(limbs_.back());
    char limb[16];
    for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
      std::snprintf(limb, sizeof limb, "%09u", *it);
      text += limb;
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

DecimalDigits ReferenceDigits(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  if (bits.mantissa == 0) return {};
  // A subnormal has the exponent of the smallest normal.
  const int e = (bits.biased == 0 ? 1 : bits.biased) - kExponentBias - 63;
  BigDecimal n(bits.mantissa);
  // m × 2^-k = m × 5^k / 10^k.
  if (e >= 0) {
    n.MultiplyByPower(2, e, 1u << 29, 29);
  } else {
    n.MultiplyByPower(5, -e, 1220703125u, 13);
  }
  const std::string all = n.Text();
  int exponent = static_cast<int>(all.size()) + std::min(e, 0);
  std::string head = all.substr(0, kDecimalDigits);
  head.resize(kDecimalDigits, '0');
  std::uint64_t significand = std::stoull(head);
  if (all.size() > kDecimalDigits) {
    const char first = all[kDecimalDigits];
    const bool rest = all.find_first_not_of('0', kDecimalDigits + 1) != std::string::npos;
    if (first > '5' || (first == '5' && (rest || significand % 2 == 1))) ++significand;
    if (significand == 1000000000000000000u) {
      significand = 100000000000000000u;
      ++exponent;
    }
  }
  return {significand, exponent, bits.negative};
}

std::string Describe(const DecimalDigits& digits) {
  return (digits.negative ? "-0." : "0.") + std::to_string(digits.significand) + "e" +
         std::to_string(digits.exponent);
}

::testing::AssertionResult MatchesReference(Extended x) {
  const auto got = ToDecimalDigits(x);
  const DecimalDigits want = ReferenceDigits(x);
  if (got == want) return ::testing::AssertionSuccess();
  char hex[64];
  std::snprintf(hex, sizeof hex, "%La", static_cast<long double>(x));
  return ::testing::AssertionFailure()
         << hex << ": got " << (got ? Describe(*got) : "nothing") << ", exact " << Describe(want);
}

// Checks every value, reporting the first few that differ.
void ExpectAllMatch(const std::vector<Extended>& values) {
  int failures = 0;
  for (const Extended x : values) {
    const auto result = MatchesReference(x);
    if (!result) {
      ADD_FAILURE() << result.message();
      if (++failures == 10) return;
    }
  }
}

std::uint64_t Power(std::uint64_t base, int n) {
  std::uint64_t p = 1;
  while (n-- > 0) p *= base;
  return p;
}

TEST(DecimalDigits, GivesTheDigitsOfSimpleValues) {
  struct Case {
    Extended x;
    DecimalDigits want;
  };
  const Case cases[] = {
      {1234.5L, {123450000000000000u, 4, false}},
      {0.05_x, {500000000000000000u, -1, false}},
      {-2.5L, {250000000000000000u, 1, true}},
      {0.0L, {}},
      {-0.0L, {}},
      // 19-digit integers halfway between two 18-digit ones round to even.
      {1000000000000000005.0_x, {100000000000000000u, 19, false}},
      {1000000000000000015.0_x, {100000000000000002u, 19, false}},
      {9999999999999999995.0_x, {100000000000000000u, 20, false}},
      {9999999999999999994.0_x, {999999999999999999u, 19, false}},
      // Not a tie: the nearest extended lies just above 2/3's expansion.
      {Extended{2} / 3, {666666666666666667u, 0, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToDecimalDigits(c.x), c.want) << Describe(c.want);
  }
}

TEST(DecimalDigits, MatchesExactExpansionAcrossTheWholeRange) {
  std::mt19937_64 random(20240517);
  std::vector<Extended> values;
  for (int i = 0; i < 3000; ++i) {
    const int biased = static_cast<int>(random() % 0x7FFF);
    const std::uint64_t bits = random();
    const std::uint64_t mantissa = biased == 0 ? bits >> 1 : bits | (1ull << 63);
    values.push_back(MakeExtended(mantissa, biased, (random() & 1) != 0));
  }
  values.push_back(std::numeric_limits<Extended>::max());
  values.push_back(std::numeric_limits<Extended>::min());
  values.push_back(std::numeric_limits<Extended>::denorm_min());
  values.push_back(-std::numeric_limits<Extended>::denorm_min());
  ExpectAllMatch(values);
}

// glibc's printf writes every digit exactly and rounds ties to even, as the
// expansion does: its 18 digits must be ours, whatever the exponent.
TEST(DecimalDigits, MatchesPrintfForRandomBitPatterns) {
  if (LDBL_MANT_DIG < 64) GTEST_SKIP() << "printf's long double is narrower than the extended";
  std::mt19937_64 random(90210);
  int failures = 0;
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    // One in sixteen a subnormal or pseudo-denormal, whose leading bit may be anywhere.
    const int biased = i % 16 == 0 ? 0 : 1 + static_cast<int>(random() % 0x7FFE);
    std::uint64_t mantissa = random() >> (random() % 64);
    if (biased != 0) mantissa |= 1ull << 63;
    if (mantissa == 0) continue;
    const bool sign = (random() & 1) != 0;
    const Extended x = MakeExtended(mantissa, biased, sign);
    // The x87 reads a pseudo-denormal, integer bit set, as the normal of the
    // smallest exponent with the same bits; glibc drops that bit.
    const bool pseudo = biased == 0 && (mantissa >> 63) != 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.17Le",
                  static_cast<long double>(pseudo ? MakeExtended(mantissa, 1, sign) : x));
    const bool negative = text[0] == '-';
    const char* digits = text + (negative ? 1 : 0);
    std::string significand(1, digits[0]);
    significand.append(digits + 2, kDecimalDigits - 1);
    const DecimalDigits want{std::stoull(significand), std::atoi(digits + kDecimalDigits + 2) + 1,
                             negative};
    const auto got = ToDecimalDigits(x);
    if (got != want) {
      ++failures;
      ADD_FAILURE() << text << " (mantissa " << mantissa << ", exponent " << biased << "): got "
                    << (got ? Describe(*got) : "nothing");
    }
  }
}

TEST(DecimalDigits, MatchesExactExpansionForEverydayMagnitudes) {
  // Every binary exponent from well below 1e-10 to well above 1e45, so both
  // ends of the integer path and the table's path next to them are covered.
  std::mt19937_64 random(7);
  std::vector<Extended> values;
  for (int binary = -60; binary <= 160; ++binary) {
    for (int i = 0; i < 300; ++i) {
      values.push_back(MakeExtended(random() | (1ull << 63), kExponentBias + binary, (i & 1) != 0));
    }
    values.push_back(MakeExtended(1ull << 63, kExponentBias + binary, false));
    values.push_back(MakeExtended(~0ull, kExponentBias + binary, false));
  }
  // Values read from short decimal texts, as typed into a field.
  for (int i = 0; i < 20000; ++i) {
    char text[32];
    std::snprintf(
        text, sizeof text, "%llu.%02llue%d", static_cast<unsigned long long>(random() % 100000000),
        static_cast<unsigned long long>(random() % 100), static_cast<int>(random() % 21) - 10);
    values.push_back(StringToExtended(text, nullptr));
  }
  ExpectAllMatch(values);
}

TEST(DecimalDigits, RoundsExactTiesToEven) {
  // M × 2^-j = T / 10^j with T = M × 5^j of 19 digits ending in 5: exactly
  // halfway at the 18th digit. Their neighbours one unit away are not ties.
  std::mt19937_64 random(11);
  std::vector<Extended> values;
  for (int j = 0; j <= 27; ++j) {
    const std::uint64_t five = Power(5, j);
    const std::uint64_t low = (1000000000000000000u + five - 1) / five;
    const std::uint64_t high = 9999999999999999999u / five;
    for (int i = 0; i < 200; ++i) {
      std::uint64_t m = low + random() % (high - low + 1);
      if (j == 0) {
        m = m - m % 10 + 5;
      } else if (m % 2 == 0) {
        m = m + 1 <= high ? m + 1 : m - 1;
      }
      const Extended tie = ScaleByPowerOfTwo(static_cast<Extended>(m), -j);
      values.push_back(tie);
      values.push_back(-tie);
      values.push_back(NextAfter(tie, Extended{0}));
      values.push_back(NextAfter(tie, std::numeric_limits<Extended>::infinity()));
    }
  }
  ExpectAllMatch(values);
}

TEST(DecimalDigits, MatchesExactExpansionNextToPowersOfTen) {
  // The decimal exponent changes here, and 999...9 expansions carry into it.
  std::vector<Extended> values;
  const auto around = [&](Extended x) {
    Extended below = x;
    Extended above = x;
    for (int i = 0; i < 3; ++i) {
      values.push_back(below);
      values.push_back(above);
      below = NextAfter(below, Extended{0});
      above = NextAfter(above, std::numeric_limits<Extended>::infinity());
    }
  };
  for (int n = -4950; n <= 4932; ++n) {
    if (n < -60 || n > 60) {
      if (n % 53 != 0) continue;
    }
    char text[48];
    std::snprintf(text, sizeof text, "1e%d", n);
    around(StringToExtended(text, nullptr));
    std::snprintf(text, sizeof text, "9.999999999999999995e%d", n);
    around(StringToExtended(text, nullptr));
  }
  ExpectAllMatch(values);
}

// ---------------------------------------------------------------------------
// Renderings.

struct RenderCase {
  Extended x;
  int digits;
  int decimals;
  const char* want;
};

using Rendering = std::string (*)(Extended, int, int, const LocaleSettings&);

void ExpectRenders(Rendering render, const std::vector<RenderCase>& cases,
                   const LocaleSettings& locale = UsLocale()) {
  for (const RenderCase& c : cases) {
    EXPECT_EQ(render(c.x, c.digits, c.decimals, locale), c.want)
        << "x=" << static_cast<double>(c.x) << " digits=" << c.digits << " decimals=" << c.decimals;
  }
}

class NumberFormatUs : public ::testing::Test {
 private:
  ScopedLocale us_{UsLocale()};
};

TEST_F(NumberFormatUs, FixedRoundsTheExpansionHalfAwayFromZero) {
  ExpectRenders(FormatFixed, {
                                 {150400, 8, 2, "150400.00"},
                                 {1234.5L, 8, 2, "1234.50"},
                                 {-1234.5L, 8, 2, "-1234.50"},
                                 {3.1415927_x, 8, 7, "3.1415927"},
                                 {-780, 8, 0, "-780"},
                                 {7.75L, 8, 2, "7.75"},
                                 {2.345_x, 8, 2, "2.35"},
                                 {2.5L, 8, 0, "3"},
                                 {-2.5L, 8, 0, "-3"},
                                 {0.125L, 8, 2, "0.13"},
                                 {0.005_x, 8, 2, "0.01"},
                                 {0.0049_x, 8, 2, "0.00"},
                                 {0.05_x, 8, 1, "0.1"},
                                 {0.0775_x, 8, 4, "0.0775"},
                                 {0.0775_x, 8, 6, "0.077500"},
                                 // The expansion of the nearest extended to 9.995 is 9.995 exactly
                                 // at 18 digits, which then rounds up through every digit.
                                 {9.995_x, 8, 2, "10.00"},
                                 {999.9996_x, 18, 3, "1000.000"},
                                 {0, 8, 2, "0.00"},
                                 {0, 8, 0, "0"},
                             });
}

TEST_F(NumberFormatUs, FixedLosesTheSignOfAResultThatRoundsToZero) {
  ExpectRenders(FormatFixed, {
                                 {-0.004_x, 8, 2, "0.00"},
                                 {-0.0L, 8, 2, "0.00"},
                                 {-0.4_x, 8, 0, "0"},
                                 {-1e-30_x, 8, 2, "0.00"},
                                 {-49, 8, -2, "0.000000000000000000"},
                             });
}

TEST_F(NumberFormatUs, PrecisionLimitsSignificantDigits) {
  ExpectRenders(FormatFixed, {
                                 {1234567.891_x, 8, 2, "1234567.90"},
                                 {12345678.9_x, 8, 2, "12345679.00"},
                                 {12345678.4_x, 8, 2, "12345678.00"},
                                 {Extended{2} / 3, 18, 18, "0.666666666666666667"},
                                 {Extended{2} / 3, 17, 18, "0.666666666666666670"},
                                 {Extended{1} / 3, 4, 6, "0.333300"},
                                 // Digits below 2 count as 2, so 12 still fits.
                                 {12, 1, 0, "12"},
                                 {12, -7, 0, "12"},
                                 {123, 1, 0, "1.2E2"},
                                 // Digits above 18 count as 18.
                                 {123456789012345678.0_x, 40, 0, "123456789012345678"},
                                 {1234567890123456789.0_x, 40, 0, "1.23456789012345679E18"},
                             });
}

TEST_F(NumberFormatUs, DecimalsBeyondTheShownRangePrintEighteen) {
  ExpectRenders(FormatFixed, {
                                 {1.5L, 8, 18, "1.500000000000000000"},
                                 {1.5L, 8, 20, "1.500000000000000000"},
                                 {1.5L, 8, 32767, "1.500000000000000000"},
                                 // Negative decimals round to tens, hundreds, ... first.
                                 {1234.5L, 8, -1, "1230.000000000000000000"},
                                 {1250, 8, -2, "1300.000000000000000000"},
                                 {50, 8, -2, "100.000000000000000000"},
                                 {1.5L, 8, -32768, "0.000000000000000000"},
                                 // Only the low 16 bits of a wider value count.
                                 {1.5L, 8, 65536 + 1, "1.5"},
                                 {1.25L, 65536 + 8, 2, "1.25"},
                             });
}

TEST_F(NumberFormatUs, TooManyIntegerDigitsGiveTheScientificForm) {
  ExpectRenders(FormatFixed, {
                                 {123456789, 8, 2, "1.2345679E8"},
                                 {123456789, 8, 0, "1.2345679E8"},
                                 {-123456789, 8, 2, "-1.2345679E8"},
                                 {99999999.9_x, 8, 2, "1E8"},
                                 {99999999, 8, 2, "99999999.00"},
                                 {1e300_x, 8, 2, "1E300"},
                                 {-1.5e4000_x, 8, 2, "-1.5E4000"},
                                 {std::numeric_limits<Extended>::max(), 8, 2, "1.1897315E4932"},
                             });
  ExpectRenders(FormatCurrency, {
                                    {123456789, 8, 0, "1.2345679E8"},
                                    {-123456789, 8, 2, "-1.2345679E8"},
                                    {99999999.9_x, 8, 2, "1E8"},
                                });
}

TEST_F(NumberFormatUs, CurrencyGroupsThousandsInThePatterns) {
  ExpectRenders(FormatCurrency, {
                                    {150400, 8, 2, "$150,400.00"},
                                    {1234.5L, 8, 2, "$1,234.50"},
                                    {-1234.5L, 8, 2, "($1,234.50)"},
                                    {1234567.891_x, 8, 2, "$1,234,567.90"},
                                    {12345678.9_x, 8, 2, "$12,345,679.00"},
                                    {123456789012345678.0_x, 18, 0, "$123,456,789,012,345,678"},
                                    {999.5L, 8, 0, "$1,000"},
                                    {999, 8, 0, "$999"},
                                    {0.5L, 8, 2, "$0.50"},
                                    {0, 8, 2, "$0.00"},
                                    {-0.004_x, 8, 2, "$0.00"},
                                    {1234.5L, 8, -2, "$1,200.000000000000000000"},
                                });
}

TEST(NumberFormat, DefaultSettingsHaveNoCurrencySymbol) {
  ExpectRenders(FormatCurrency,
                {
                    {150400, 8, 2, "150,400.00"},
                    {1234.5L, 8, 2, "1,234.50"},
                    {-1234.5L, 8, 2, "(1,234.50)"},
                },
                LocaleSettings{});
  ExpectRenders(FormatFixed, {{1234.5L, 8, 2, "1234.50"}}, LocaleSettings{});
}

TEST(NumberFormat, EveryCurrencyPattern) {
  struct PatternCase {
    int number;
    const char* want;
  };
  const PatternCase positive[] = {
      {0, "$1,234.50"},
      {1, "1,234.50$"},
      {2, "$ 1,234.50"},
      {3, "1,234.50 $"},
      // Above the last acts as the last; a pattern number keeps its low byte.
      {4, "1,234.50 $"},
      {255, "1,234.50 $"},
      {256 + 1, "1,234.50$"},
  };
  const PatternCase negative[] = {
      {0, "($1,234.50)"},   {1, "-$1,234.50"},   {2, "$-1,234.50"},   {3, "$1,234.50-"},
      {4, "(1,234.50$)"},   {5, "-1,234.50$"},   {6, "1,234.50-$"},   {7, "1,234.50$-"},
      {8, "-1,234.50 $"},   {9, "-$ 1,234.50"},  {10, "1,234.50 $-"}, {11, "1,234.50 $-"},
      {200, "1,234.50 $-"}, {-1, "1,234.50 $-"},
  };
  LocaleSettings settings = UsLocale();
  for (const PatternCase& c : positive) {
    settings.iCurrency = c.number;
    EXPECT_EQ(FormatCurrency(1234.5L, 8, 2, settings), c.want) << "iCurrency " << c.number;
  }
  settings = UsLocale();
  for (const PatternCase& c : negative) {
    settings.iNegCurr = c.number;
    EXPECT_EQ(FormatCurrency(-1234.5L, 8, 2, settings), c.want) << "iNegCurr " << c.number;
  }
}

TEST(NumberFormat, MultiByteSymbolsAndSeparators) {
  LocaleSettings polish;
  polish.sCurrency = "zł";
  polish.iCurrency = 3;
  polish.iNegCurr = 8;
  polish.sThousand = "\u00A0";
  polish.sDecimal = ",";
  EXPECT_EQ(FormatCurrency(1234567.891_x, 8, 2, polish), "1\u00A0234\u00A0567,90 zł");
  EXPECT_EQ(FormatCurrency(-1234.5L, 8, 2, polish), "-1\u00A0234,50 zł");
  EXPECT_EQ(FormatCurrency(123456789, 8, 2, polish), "1,2345679E8");
  EXPECT_EQ(FormatFixed(1234.5L, 8, 2, polish), "1234,50");
  LocaleSettings euro;
  euro.sCurrency = "€";
  euro.iCurrency = 2;
  euro.iNegCurr = 5;
  euro.sThousand = ".";
  euro.sDecimal = "·";
  EXPECT_EQ(FormatCurrency(1234.5L, 8, 2, euro), "€ 1.234·50");
  EXPECT_EQ(FormatCurrency(-1234.5L, 8, 2, euro), "-1.234·50€");
  EXPECT_EQ(FormatFixed(-0.5L, 8, 1, euro), "-0·5");
}

// Groups other than threes: the one beside the decimal separator, then the
// others (lakh and crore in en_IN); the fixed form groups nothing.
TEST(NumberFormat, CurrencyGroupsAsTheLocaleDoes) {
  LocaleSettings indian = UsLocale();
  indian.sCurrency = "₹";
  indian.iNegCurr = 1;
  indian.secondaryGroup = 2;
  ExpectRenders(FormatCurrency,
                {
                    {1234567.5L, 18, 2, "₹12,34,567.50"},
                    {-1234567.5L, 18, 2, "-₹12,34,567.50"},
                    {1234567890, 18, 2, "₹1,23,45,67,890.00"},
                    {1234.5L, 8, 2, "₹1,234.50"},
                    {123, 8, 0, "₹123"},
                    {0.5L, 8, 2, "₹0.50"},
                    {123456789, 8, 2, "1.2345679E8"},
                },
                indian);
  ExpectRenders(FormatFixed, {{1234567.5L, 18, 2, "1234567.50"}}, indian);
  LocaleSettings fours = UsLocale();
  fours.primaryGroup = fours.secondaryGroup = 4;
  ExpectRenders(FormatCurrency, {{123456789, 18, 0, "$1,2345,6789"}}, fours);
  fours.primaryGroup = fours.secondaryGroup = 0;  // counts as threes
  ExpectRenders(FormatCurrency, {{123456789, 18, 0, "$123,456,789"}}, fours);
}

TEST(NumberFormat, OversizedSettingsStillGiveAShortString) {
  LocaleSettings settings = UsLocale();
  settings.iCurrency = 1;
  settings.sCurrency.clear();
  for (int i = 0; i < 300; ++i) settings.sCurrency += "€";
  const std::string text = FormatCurrency(1234.5L, 8, 2, settings);
  EXPECT_EQ(CharCount(text), kShortStringMax);
  EXPECT_EQ(text.substr(0, 11), "1,234.50€");
  EXPECT_EQ(ToUtf8(ToUtf32(text)), text);
}

// The renderings written out again on text: the expansion's digits rounded
// half away from zero by carrying through a string, then placed digit by
// digit. Null for a value the scientific form takes.
std::optional<std::string> ReferenceRendering(Extended x, int digits, int decimals, bool currency) {
  const DecimalDigits expansion = *ToDecimalDigits(x);
  const int precision = std::clamp<int>(static_cast<std::int16_t>(digits), 2, kDecimalDigits);
  const int rounding = static_cast<std::int16_t>(decimals);
  const int shown = std::min<int>(static_cast<std::uint16_t>(decimals), 18);
  std::string d = std::to_string(expansion.significand);
  int exponent = expansion.exponent;
  const int kept = std::min(rounding + exponent, precision);
  bool zero = expansion.significand == 0 || kept < 0;
  if (!zero && kept < kDecimalDigits) {
    const bool up = d[static_cast<std::size_t>(kept)] >= '5';
    d = d.substr(0, static_cast<std::size_t>(kept));
    if (up) {
      int i = kept - 1;
      for (; i >= 0 && d[static_cast<std::size_t>(i)] == '9'; --i)
        d[static_cast<std::size_t>(i)] = '0';
      if (i < 0) {
        d = "1" + d;
        ++exponent;
      } else {
        ++d[static_cast<std::size_t>(i)];
      }
    }
    zero = d.find_first_not_of('0') == std::string::npos;
  }
  if (zero) {
    d.clear();
    exponent = 0;
  }
  if (exponent > precision) return std::nullopt;
  // The digit with place value 10^place.
  const auto digit = [&](int place) {
    const int index = exponent - 1 - place;
    return index >= 0 && index < static_cast<int>(d.size()) ? d[static_cast<std::size_t>(index)]
                                                            : '0';
  };
  std::string number;
  for (int place = std::max(exponent, 1) - 1; place >= 0; --place) {
    number += digit(place);
    if (currency && place > 0 && place % 3 == 0) number += ',';
  }
  if (shown > 0) number += '.';
  for (int place = -1; place >= -shown; --place) number += digit(place);
  const bool negative = expansion.negative && !zero;
  if (currency) return negative ? "($" + number + ")" : "$" + number;
  return negative ? "-" + number : number;
}

// Both renderings of `x` against ReferenceRendering, where it has one: the
// count of those that differ, each reported.
int Mismatches(Extended x, int digits, int decimals) {
  int count = 0;
  for (const bool currency : {false, true}) {
    const auto want = ReferenceRendering(x, digits, decimals, currency);
    if (!want) continue;
    const std::string got =
        currency ? FormatCurrency(x, digits, decimals) : FormatFixed(x, digits, decimals);
    if (got != *want) {
      char hex[64];
      std::snprintf(hex, sizeof hex, "%La", static_cast<long double>(x));
      ADD_FAILURE() << hex << " digits=" << digits << " decimals=" << decimals << ": got " << got
                    << ", want " << *want;
      ++count;
    }
  }
  return count;
}

TEST_F(NumberFormatUs, RenderingsMatchTheExpansionRoundedOnText) {
  std::mt19937_64 random(31);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  int failures = 0;
  for (int i = 0; i < 200000 && failures < 10; ++i) {
    // Short decimal texts as typed, and arbitrary bits, from 1e-22 to 1e22.
    Extended x;
    if (i % 2 == 0) {
      char text[48];
      std::snprintf(text, sizeof text, "%llu.%llue%d",
                    static_cast<unsigned long long>(random() % 1000000000),
                    static_cast<unsigned long long>(random() % 100000), pick(-22, 14));
      x = StringToExtended(text, nullptr);
    } else {
      x = MakeExtended(random() | (1ull << 63), kExponentBias + pick(-75, 75), false);
    }
    if (random() & 1) x = -x;
    const int digits = pick(0, 10) == 0 ? pick(-3, 40) : pick(2, 18);
    const int decimals = pick(0, 10) == 0 ? pick(-4, 40) : pick(0, 18);
    failures += Mismatches(x, digits, decimals);
  }
}

// Values whose digits after the last one shown are 5, 4999...9 or 5000...01
// with the 9s or 0s ending before, at and past the expansion's 18th digit,
// and their neighbours: rounding the expansion and rounding the exact value
// part ways on some of them, and the renderings follow the expansion.
TEST_F(NumberFormatUs, RenderingsRoundHalvesAsTheExpansionDoes) {
  std::mt19937_64 random(4999);
  const auto pick = [&](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  int failures = 0;
  for (int i = 0; i < 20000 && failures < 10; ++i) {
    // The field's own settings half the time.
    const bool field = i % 2 == 0;
    const int digits = field ? 8 : pick(2, 18);
    const int decimals = field ? 2 : pick(0, 18);
    // The head's last digit has place value 10^place, in the field's
    // settings the last decimal shown; some heads are too long for the
    // precision, which rounds them earlier.
    const int place = field ? -decimals : pick(-18, 2);
    const int headDigits = pick(1, field ? digits + 1 : 18);
    const std::uint64_t lowest = Power(10, headDigits - 1);
    std::string text = std::to_string(lowest + random() % (9 * lowest));
    const auto run = static_cast<std::size_t>(pick(0, 22));
    switch (i % 3) {
      case 0:
        text += '5';
        break;
      case 1:
        text += '4' + std::string(run, '9');
        break;
      default:
        text += '5' + std::string(run, '0') + '1';
        break;
    }
    text += 'e' + std::to_string(place - static_cast<int>(text.size()) + headDigits);
    Extended x = StringToExtended(text.c_str(), nullptr);
    if (random() & 1) x = -x;
    for (const Extended y : {x, NextAfter(x, Extended{0}), NextAfter(x, 2 * x)}) {
      failures += Mismatches(y, digits, decimals);
      // The decimals, then the precision, ending at the head's last digit.
      if (place <= 0) failures += Mismatches(y, kDecimalDigits, -place);
      failures += Mismatches(y, headDigits, kDecimalDigits);
    }
  }
}

TEST_F(NumberFormatUs, NonFiniteValues) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Extended inf = std::numeric_limits<Extended>::infinity();
  // An exponent without the explicit integer bit is an invalid x87 encoding.
  const Extended unnormal = MakeExtended(1ull << 62, kExponentBias, false);
  for (const Extended x : {nan, inf, -inf, unnormal}) EXPECT_FALSE(ToDecimalDigits(x).has_value());
  for (const Rendering render : {FormatFixed, FormatCurrency}) {
    EXPECT_EQ(render(nan, 8, 2, UsLocale()), "NAN");
    EXPECT_EQ(render(-nan, 8, 2, UsLocale()), "NAN");
    EXPECT_EQ(render(unnormal, 8, 2, UsLocale()), "NAN");
    EXPECT_EQ(render(inf, 8, 2, UsLocale()), "INF");
    EXPECT_EQ(render(-inf, 8, 2, UsLocale()), "-INF");
  }
}

}  // namespace
}  // namespace pellix
