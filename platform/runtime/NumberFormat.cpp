// Fixed-point and currency rendering: rounding, straight from the bits or
// through the 18-digit expansion, and the fixed, currency and scientific
// layouts.
#include "pellix/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/runtime/DecimalDigits.h"
#include "platform/runtime/PowerTables.h"
#include "platform/runtime/Utf8.h"
#include <pellix/LocaleSettings.h>
#include <pellix/Uint128.h>

namespace pellix {
namespace {

// "$" stands for the currency symbol, "*" for the number.
constexpr std::array<std::string_view, 4> kPositivePatterns = {"$*", "*$", "$ *", "* $"};
constexpr std::array<std::string_view, 11> kNegativePatterns = {
    "($*)", "-$*", "$-*", "$*-", "(*$)", "-*$", "*-$", "*$-", "-* $", "-$ *", "* $-"};

constexpr int kMinPrecision = 2;
constexpr int kMaxShownDecimals = 18;

constexpr auto kPow10 = PowersOf<std::uint64_t, kDecimalDigits + 1>(10);

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number as the layouts see it: `head` × 10^(exponent - kept), `head`
// holding the `kept` digits rounding left of the 18-digit expansion, so that
// the number is 0.H × 10^exponent. Zero is all 0 and not negative.
struct Rounded {
  std::uint64_t head = 0;
  int kept = 0;
  int exponent = 0;
  bool negative = false;

  // The 18 digits D of 0.D × 10^exponent, dropped digits as zeros.
  std::uint64_t Digits18() const {
    return head * kPow10[static_cast<std::size_t>(kDecimalDigits - kept)];
  }
};

// Division by 10^j for a dividend below 2^60 as a multiplication: with
// l = floor(log2 10^j) and M = ceil(2^(64+l) / 10^j) < 2^64, the product's
// excess over n / 10^j stays below 1 / (8 × 10^j), too little to reach the
// next integer.
struct Reciprocal {
  std::uint64_t multiplier;
  int shift;
};

constexpr auto kReciprocals = [] {
  std::array<Reciprocal, kDecimalDigits + 1> table{};
  for (std::size_t j = 1; j < table.size(); ++j) {
    const std::uint64_t d = kPow10[j];
    int l = 0;
    while ((d >> (l + 1)) != 0) ++l;
    const Uint128 numerator = static_cast<Uint128>(1) << (64 + l);
    table[j] = {static_cast<std::uint64_t>((numerator + d - 1) / d), l};
  }
  return table;
}();

std::uint64_t DivideByPow10(std::uint64_t n, int j) {
  const Reciprocal& r = kReciprocals[static_cast<std::size_t>(j)];
  const auto high = static_cast<std::uint64_t>((static_cast<Uint128>(n) * r.multiplier) >> 64);
  return high >> r.shift;
}

// Keeps `decimals` decimals but at most `precision` significant digits of the
// 18-digit expansion, rounding half away from zero.
[[gnu::always_inline]] inline Rounded Round(const DecimalDigits& expansion, int precision,
                                            int decimals) {
  const int kept = decimals + expansion.exponent;
  if (expansion.significand == 0 || kept < 0) return {};
  const int k = std::min(kept, precision);
  if (k >= kDecimalDigits) {
    return {expansion.significand, kDecimalDigits, expansion.exponent, expansion.negative};
  }
  const int dropped = kDecimalDigits - k;
  const std::uint64_t unit = kPow10[static_cast<std::size_t>(dropped)];
  std::uint64_t head = DivideByPow10(expansion.significand, dropped);
  // The first dropped digit is 5 or more exactly when the dropped part is at
  // least half a unit.
  if (expansion.significand - head * unit >= unit / 2) ++head;
  if (head == 0) return {};
  if (head == kPow10[static_cast<std::size_t>(k)]) {
    return {1, 1, expansion.exponent + 1, expansion.negative};
  }
  return {head, k, expansion.exponent, expansion.negative};
}

constexpr auto kPow5 = PowersOf<std::uint64_t, kMaxShownDecimals + 1>(5);

// The decimal digits of `value` below 10^19, none for zero.
int DigitCount(std::uint64_t value) {
  // floor(log10 2^b) of its bit length b, or one too many.
  const int estimate = ((64 - std::countl_zero(value)) * 1233) >> 12;
  return estimate + (value >= kPow10[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// Below which the fraction of a number scaled to its last shown digit,
// truncated to 64 bits, rounds down through the 18-digit expansion too, by
// the count of digits shown: 1/2 less the expansion's unit there,
// 10^(shown - 18) of the last digit, or 10^-18 when none is.
constexpr auto kRoundsDown = [] {
  std::array<std::uint64_t, kDecimalDigits> table{};
  for (std::size_t shown = 0; shown < table.size(); ++shown) {
    const std::uint64_t d = kPow10[kDecimalDigits - shown];
    const Uint128 unit = ((static_cast<Uint128>(1) << 64) + d - 1) / d;
    table[shown] = (std::uint64_t{1} << 63) - static_cast<std::uint64_t>(unit);
  }
  return table;
}();

// Rounds `x` straight from its bits to `decimals` decimals, as Round does
// from the expansion, when the result shows at most `precision` digits
// and at most 17: the number times 10^decimals is then an integer and a
// fraction of a 128-bit product. The expansion rounds that fraction once
// more before Round does, so the two agree but where the fraction lies
// within one expansion unit below 1/2; there, and for what the product
// cannot hold, nothing, and the expansion decides.
[[gnu::always_inline]] inline std::optional<Rounded> RoundDirectly(Extended x, int precision,
                                                                   int decimals) {
  const ExtendedBits bits = BitsOf(x);
  // |x| × 10^decimals = mantissa × 5^decimals × 2^-shift.
  const int shift = kExponentBias + 63 - bits.biased - decimals;
  if ((bits.mantissa >> 63) == 0 || static_cast<unsigned>(decimals) > kMaxShownDecimals ||
      static_cast<unsigned>(shift - 1) > 126) {
    return std::nullopt;
  }
  const Uint128 product =
      static_cast<Uint128>(bits.mantissa) * kPow5[static_cast<std::size_t>(decimals)];
  const Uint128 whole = product >> shift;
  const auto fraction = static_cast<std::uint64_t>((product << (128 - shift)) >> 64);
  const std::uint64_t limit =
      kPow10[static_cast<std::size_t>(std::min(precision, kDecimalDigits - 1))];
  if (whole >= limit) return std::nullopt;
  auto head = static_cast<std::uint64_t>(whole);
  int kept = DigitCount(head);
  if (fraction >> 63 != 0) {
    if (++head == limit) return std::nullopt;
    if (head == kPow10[static_cast<std::size_t>(kept)]) ++kept;
  } else if (fraction >= kRoundsDown[static_cast<std::size_t>(kept)]) {
    return std::nullopt;
  }
  if (head == 0) return Rounded{};
  return Rounded{head, kept, kept - decimals, bits.negative};
}

void WritePair(char* out, std::uint32_t value) { std::memcpy(out, kDigitPairs + 2 * value, 2); }

// Exactly three digits.
void WriteGroup(char* out, std::uint32_t value) {
  out[0] = static_cast<char>('0' + value / 100);
  WritePair(out + 1, value % 100);
}

// Exactly four and exactly eight digits, in halves that do not wait on
// each other.
void Write4(char* out, std::uint32_t value) {
  WritePair(out, value / 100);
  WritePair(out + 2, value % 100);
}

void Write8(char* out, std::uint32_t value) {
  Write4(out, value / 10000);
  Write4(out + 4, value % 10000);
}

// Exactly nine digits; the two halves of an 18-digit number run side by side.
void Write9(char* out, std::uint32_t value) {
  out[0] = static_cast<char>('0' + value / 100000000);
  Write8(out + 1, value % 100000000);
}

void Write18(char* out, std::uint64_t value) {
  Write9(out, static_cast<std::uint32_t>(value / 1000000000));
  Write9(out + 9, static_cast<std::uint32_t>(value % 1000000000));
}

std::size_t DecimalWidth(int value) {
  std::size_t width = 1;
  for (; value >= 10; value /= 10) ++width;
  return width;
}

// Separators are nearly always one byte; spare those the call to memcpy.
char* Put(char* out, std::string_view text) {
  if (text.size() == 1) {
    *out = text[0];
    return out + 1;
  }
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

// A string of `size` bytes to be overwritten, every byte once. The digits
// go straight into the string's own buffer: a text built elsewhere in small
// stores and then copied would be loaded wider than it was stored, and the
// copy would wait for every store to finish. A text that fits the string's
// inline buffer has the whole buffer cleared, which a few wide stores do,
// and is then cut to its size, rather than a call to memset clearing it.
constexpr std::size_t kInlineChars = 15;

[[gnu::always_inline]] inline std::string InlineStringOfSize(std::size_t size) {
  std::string text(kInlineChars, '\0');
  text.erase(size);
  return text;
}

// Either string is made in place, never moved.
[[gnu::always_inline]] inline std::string StringOfSize(std::size_t size) {
  return size > kInlineChars ? std::string(size, '\0') : InlineStringOfSize(size);
}

// Only a locale whose texts break their length limits makes a longer one.
[[gnu::always_inline]] inline void FitToLimit(std::string& text, std::size_t size) {
  if (size > kShortStringMax && CharCount(text) > kShortStringMax) text = Truncated(text);
}

// Right to left from `end`, exactly `count` digits of `value`, two per
// division by a constant; `value` keeps the digits left of them.
template <typename Unsigned>
[[gnu::always_inline]] inline char* WriteDigitsBefore(char* end, Unsigned& value, int count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    WritePair(end, static_cast<std::uint32_t>(value % 100));
    value /= 100;
  }
  if (count != 0) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return end;
}

char* PutBefore(char* end, std::string_view text) {
  if (text.size() == 1) {
    *--end = text[0];
    return end;
  }
  end -= text.size();
  if (!text.empty()) std::memcpy(end, text.data(), text.size());
  return end;
}

// The number without its sign in fixed form: integer digits, grouped by
// `thousand` when it is not empty, then `decimals` decimals. Plain values,
// copied rather than referred to, so that the compiler keeps them in
// registers: every character stored might otherwise alias them, and they
// would be loaded again after each.
struct FixedNumber {
  Rounded number;
  int decimals;
  int integerDigits;
  std::string_view thousand;
  std::string_view separator;
  std::size_t size;
};

[[gnu::always_inline]] inline FixedNumber MakeFixedNumber(Rounded number, int decimals,
                                                          std::string_view thousand,
                                                          std::string_view separator) {
  const int integerDigits = number.exponent > 0 ? number.exponent : 1;
  auto size = static_cast<std::size_t>(integerDigits);
  if (!thousand.empty())
    size += static_cast<std::size_t>((integerDigits - 1) / 3) * thousand.size();
  if (decimals > 0) size += separator.size() + static_cast<std::size_t>(decimals);
  return {number, decimals, integerDigits, thousand, separator, size};
}

// Right to left before `end`: `value` holds every digit shown, the last
// decimal in its units.
template <typename Unsigned>
[[gnu::always_inline]] inline void WriteScaled(char* end, Unsigned value, const FixedNumber& f) {
  char* p = WriteDigitsBefore(end, value, f.decimals);
  if (f.decimals > 0) p = PutBefore(p, f.separator);
  if (f.thousand.empty()) {
    WriteDigitsBefore(p, value, f.integerDigits);
    return;
  }
  // A group per division, so that the groups' digits do not wait on each
  // other.
  int left = f.integerDigits;
  for (; left > 3; left -= 3) {
    const auto group = static_cast<std::uint32_t>(value % 1000u);
    value /= 1000;
    p -= 3;
    WriteGroup(p, group);
    p = PutBefore(p, f.thousand);
  }
  // The first group, of one to three digits, without a loop.
  const auto group = static_cast<std::uint32_t>(value);
  if (left == 3) {
    WriteGroup(p - 3, group);
  } else if (left == 2) {
    WritePair(p - 2, group);
  } else {
    p[-1] = static_cast<char>('0' + group);
  }
}

// Any number of digits, for the few texts past 19 of them or cut after the
// last decimal shown: D, its 18 digits, is set among zeros and copied out.
// Given values rather than the number, which would have to be kept in
// memory for it on the everyday path too.
[[gnu::noinline]] void WritePadded(char* out, std::uint64_t d, int exponent, int decimals,
                                   std::string_view thousand, std::string_view separator) {
  // digits[kLead + i] is digit i of D, i from -kLead up to the last decimal
  // any layout shows.
  static constexpr int kLead = kMaxShownDecimals;
  char padded[kLead + 2 * kDecimalDigits];
  std::memset(padded, '0', sizeof padded);
  if (d != 0) Write18(padded + kLead, d);
  const char* digits = padded + kLead;
  if (exponent <= 0) {
    *out++ = '0';
  } else if (thousand.empty()) {
    std::memcpy(out, digits, static_cast<std::size_t>(exponent));
    out += exponent;
  } else {
    const int group = exponent % 3 == 0 ? 3 : exponent % 3;
    std::memcpy(out, digits, static_cast<std::size_t>(group));
    out += group;
    for (int i = group; i < exponent; i += 3) {
      out = Put(out, thousand);
      std::memcpy(out, digits + i, 3);
      out += 3;
    }
  }
  if (decimals > 0) {
    out = Put(out, separator);
    // A number below 10^-kLead shows only zeros.
    std::memcpy(out, digits + std::max(exponent, -kLead), static_cast<std::size_t>(decimals));
  }
}

// Writes the number's `size` characters from `out`; returns their end.
[[gnu::always_inline]] inline char* WriteFixed(char* out, const FixedNumber& f) {
  constexpr int kWholeDigits = kDecimalDigits + 1;
  char* const end = out + f.size;
  const int scale = f.number.exponent + f.decimals - f.number.kept;
  if (scale >= 0 && f.integerDigits + f.decimals <= kWholeDigits) {
    // Every digit shown fits one integer: the kept digits scaled up to the
    // last decimal, at most 19 digits, so below 2^64. Most fit 32 bits,
    // whose divisions by constants are the cheaper.
    const std::uint64_t value = f.number.head * kPow10[static_cast<std::size_t>(scale)];
    if (value <= UINT32_MAX) {
      WriteScaled(end, static_cast<std::uint32_t>(value), f);
    } else {
      WriteScaled(end, value, f);
    }
  } else {
    WritePadded(out, f.number.Digits18(), f.number.exponent, f.decimals, f.thousand, f.separator);
  }
  return end;
}

// "-", the first digit, the separator and the others if any, "E", exponent - 1.
std::string Scientific(const Rounded& number, std::string_view separator) {
  char digits[kDecimalDigits];
  Write18(digits, number.Digits18());
  std::size_t count = kDecimalDigits;
  while (digits[count - 1] == '0') --count;
  const int power = number.exponent - 1;
  const std::size_t powerWidth = DecimalWidth(power);
  std::size_t size = (number.negative ? 1 : 0) + 1 + 1 + powerWidth;
  if (count > 1) size += separator.size() + count - 1;
  std::string text = StringOfSize(size);
  char* out = text.data();
  if (number.negative) *out++ = '-';
  *out++ = digits[0];
  if (count > 1) {
    out = Put(out, separator);
    std::memcpy(out, digits + 1, count - 1);
    out += count - 1;
  }
  *out++ = 'E';
  for (int rest = power, i = static_cast<int>(powerWidth) - 1; i >= 0; --i, rest /= 10) {
    out[i] = static_cast<char>('0' + rest % 10);
  }
  FitToLimit(text, size);
  return text;
}

std::string NonFinite(Extended x) {
  if (IsNaN(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

// Pattern numbers keep their low byte; one above the last acts as the last.
template <typename T, std::size_t N>
const T& PatternEntry(const std::array<T, N>& table, int number) {
  return table[std::min<std::size_t>(static_cast<std::uint8_t>(number), N - 1)];
}

std::string_view Pattern(const LocaleSettings& locale, bool negative) {
  return negative ? PatternEntry(kNegativePatterns, locale.iNegCurr)
                  : PatternEntry(kPositivePatterns, locale.iCurrency);
}

// The characters on one side of the number: at most one character, the
// symbol or not, and at most one character more, which every pattern's
// sides are; written without a loop.
struct PatternPart {
  char lead = 0;
  bool symbol = false;
  char trail = 0;
  std::size_t literals = 0;

  char* Put(char* out, std::string_view currency) const {
    if (lead != 0) *out++ = lead;
    if (symbol) out = pellix::Put(out, currency);
    if (trail != 0) *out++ = trail;
    return out;
  }
};

constexpr PatternPart SplitPart(std::string_view part) {
  PatternPart split;
  std::size_t i = 0;
  if (i < part.size() && part[i] != '$') split.lead = part[i++];
  if (i < part.size() && part[i] == '$') {
    split.symbol = true;
    ++i;
  }
  if (i < part.size()) split.trail = part[i++];
  split.literals = std::size_t{split.lead != 0} + std::size_t{split.trail != 0};
  return split;
}

struct PatternParts {
  PatternPart before;
  PatternPart after;
};

template <std::size_t N>
constexpr std::array<PatternParts, N> SplitPatterns(
    const std::array<std::string_view, N>& patterns) {
  std::array<PatternParts, N> parts{};
  for (std::size_t i = 0; i < N; ++i) {
    const std::size_t star = patterns[i].find('*');
    parts[i] = {SplitPart(patterns[i].substr(0, star)), SplitPart(patterns[i].substr(star + 1))};
  }
  return parts;
}

constexpr auto kPositiveParts = SplitPatterns(kPositivePatterns);
constexpr auto kNegativeParts = SplitPatterns(kNegativePatterns);

// Every character of every pattern has its place in the parts, and the
// symbol is on one side only, as the layout counts it.
template <std::size_t N>
constexpr bool SplitWhole(const std::array<std::string_view, N>& patterns,
                          const std::array<PatternParts, N>& parts) {
  for (std::size_t i = 0; i < N; ++i) {
    const auto size = [](const PatternPart& part) {
      return part.literals + std::size_t{part.symbol};
    };
    if (patterns[i].size() != 1 + size(parts[i].before) + size(parts[i].after) ||
        parts[i].before.symbol == parts[i].after.symbol) {
      return false;
    }
  }
  return true;
}
static_assert(SplitWhole(kPositivePatterns, kPositiveParts));
static_assert(SplitWhole(kNegativePatterns, kNegativeParts));

const PatternParts& Parts(const LocaleSettings& locale, bool negative) {
  return negative ? PatternEntry(kNegativeParts, locale.iNegCurr)
                  : PatternEntry(kPositiveParts, locale.iCurrency);
}

// The layouts Render ends in; inlined into both its paths.
[[gnu::always_inline]] inline std::string FixedText(Rounded rounded, int shown,
                                                    std::string_view decimal) {
  const FixedNumber number = MakeFixedNumber(rounded, shown, {}, decimal);
  const std::size_t size = number.size + (rounded.negative ? 1 : 0);
  std::string text = StringOfSize(size);
  char* out = text.data();
  if (rounded.negative) *out++ = '-';
  WriteFixed(out, number);
  FitToLimit(text, size);
  return text;
}

[[gnu::always_inline]] inline std::string FixedLayout(Rounded rounded, int shown,
                                                      const LocaleSettings& locale) {
  return FixedText(rounded, shown, locale.sDecimal);
}

std::string LatinScientific(const Rounded& number, const LocaleSettings& locale) {
  return Scientific(number, locale.sDecimal);
}

// One character of a text written with Latin digits and "." as the decimal
// point, in the locale's digits and decimal separator.
void AppendInDigits(std::string& out, char c, const LocaleSettings& locale) {
  if (c >= '0' && c <= '9') {
    AppendUtf8(out, locale.digitZero + static_cast<char32_t>(c - '0'));
  } else if (c == '.') {
    out += locale.sDecimal;
  } else {
    out += c;
  }
}

std::string InDigits(std::string_view latin, const LocaleSettings& locale) {
  std::string out;
  for (const char c : latin) AppendInDigits(out, c, locale);
  return out;
}

// The layouts of the locale's own digits: written in Latin ones first, with
// a point that no separator can be mistaken for, then copied across.
std::string NativeFixedLayout(Rounded rounded, int shown, const LocaleSettings& locale) {
  return Truncated(InDigits(FixedText(rounded, shown, "."), locale));
}

std::string NativeScientific(const Rounded& number, const LocaleSettings& locale) {
  return Truncated(InDigits(Scientific(number, "."), locale));
}

// The currency layout of groups other than threes or digits other than
// Latin ones: the fixed layout written first and grouped as it is copied
// into the pattern.
std::string RegroupedCurrencyLayout(Rounded rounded, int shown, const LocaleSettings& locale) {
  Rounded magnitude = rounded;
  magnitude.negative = false;
  const std::string plain = FixedText(magnitude, shown, ".");
  const auto integerDigits =
      std::min(plain.size(), static_cast<std::size_t>(std::max(rounded.exponent, 1)));
  const auto size = [](int group) { return static_cast<std::size_t>(group > 0 ? group : 3); };
  const std::size_t primary = size(locale.primaryGroup);
  const std::size_t secondary = size(locale.secondaryGroup);
  std::string number;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const std::size_t left = integerDigits - i;  // digits from here to the decimal separator
    if (i > 0 && i < integerDigits &&
        (left == primary || (left > primary && (left - primary) % secondary == 0))) {
      number += locale.sThousand;
    }
    AppendInDigits(number, plain[i], locale);
  }
  const PatternParts& parts = Parts(locale, rounded.negative);
  const std::string_view symbol = locale.sCurrency;
  const std::size_t total =
      parts.before.literals + parts.after.literals + symbol.size() + number.size();
  std::string text = StringOfSize(total);
  char* out = parts.before.Put(text.data(), symbol);
  std::memcpy(out, number.data(), number.size());
  parts.after.Put(out + number.size(), symbol);
  FitToLimit(text, total);
  return text;
}

[[gnu::always_inline]] inline std::string CurrencyLayout(Rounded rounded, int shown,
                                                         const LocaleSettings& locale) {
  const FixedNumber number = MakeFixedNumber(rounded, shown, locale.sThousand, locale.sDecimal);
  const PatternParts& parts = Parts(locale, rounded.negative);
  const std::string_view symbol = locale.sCurrency;
  // Every pattern holds the symbol once.
  const std::size_t size =
      parts.before.literals + parts.after.literals + symbol.size() + number.size;
  std::string text = StringOfSize(size);
  char* out = parts.before.Put(text.data(), symbol);
  parts.after.Put(WriteFixed(out, number), symbol);
  FitToLimit(text, size);
  return text;
}

// The rounding through the expansion, for the values RoundDirectly leaves,
// and the scientific form of a value too long for its precision. Out of
// line, so that the everyday path keeps its registers to itself.
template <auto layout, auto scientific>
[[gnu::noinline]] std::string RenderThroughExpansion(Extended x, int precision, int decimals,
                                                     const LocaleSettings& locale) {
  const auto expansion = ToDecimalDigits(x);
  if (!expansion) return NonFinite(x);
  const Rounded number = Round(*expansion, precision, decimals);
  if (number.exponent > precision) return scientific(number, locale);
  const int shown = std::min<int>(static_cast<std::uint16_t>(decimals), kMaxShownDecimals);
  return layout(number, shown, locale);
}

// The steps both renderings share: the rounding, straight from the bits
// where it can be, and the fixed or currency `layout` of the rounded number
// with the decimals shown.
template <auto layout, auto scientific = LatinScientific>
std::string Render(Extended x, int digits, int decimals, const LocaleSettings& locale) {
  const auto narrowDecimals = static_cast<std::int16_t>(decimals);
  const int precision =
      std::clamp<int>(static_cast<std::int16_t>(digits), kMinPrecision, kDecimalDigits);
  if (const auto number = RoundDirectly(x, precision, narrowDecimals)) {
    return layout(*number, narrowDecimals, locale);
  }
  return RenderThroughExpansion<layout, scientific>(x, precision, narrowDecimals, locale);
}

// Groups other than threes and digits other than Latin ones take ways of
// their own, out of line, so that the everyday renderings pay one or two
// comparisons for them.
[[gnu::noinline]] std::string FormatRegroupedCurrency(Extended x, int digits, int decimals,
                                                      const LocaleSettings& locale) {
  return Render<RegroupedCurrencyLayout, NativeScientific>(x, digits, decimals, locale);
}

[[gnu::noinline]] std::string FormatNativeFixed(Extended x, int digits, int decimals,
                                                const LocaleSettings& locale) {
  return Render<NativeFixedLayout, NativeScientific>(x, digits, decimals, locale);
}

}  // namespace

// Flattened, as the everyday path is hot: every step inlined into one body
// that keeps the number in registers from the bits to the last character.
[[gnu::flatten]] std::string FormatFixed(Extended x, int digits, int decimals,
                                         const LocaleSettings& locale) {
  if (locale.digitZero != U'0') [[unlikely]] {
    return FormatNativeFixed(x, digits, decimals, locale);
  }
  return Render<FixedLayout>(x, digits, decimals, locale);
}

[[gnu::flatten]] std::string FormatCurrency(Extended x, int digits, int decimals,
                                            const LocaleSettings& locale) {
  if (locale.primaryGroup != 3 || locale.secondaryGroup != 3 || locale.digitZero != U'0')
      [[unlikely]] {
    return FormatRegroupedCurrency(x, digits, decimals, locale);
  }
  return Render<CurrencyLayout>(x, digits, decimals, locale);
}

std::string_view CurrencyPattern(const LocaleSettings& locale, bool negative) {
  return Pattern(locale, negative);
}

std::span<const std::string_view> CurrencyPatterns(bool negative) {
  if (negative) return kNegativePatterns;
  return kPositivePatterns;
}

}  // namespace pellix
