// Fixed-point and currency rendering: rounding, straight from the bits or
// through the 18-digit expansion, and the fixed, currency and scientific
// layouts.
#include "platform/runtime/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/runtime/DecimalDigits.h"
#include "platform/runtime/LocaleSettings.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

// "$" stands for the currency symbol, "*" for the number.
constexpr std::array<std::string_view, 4> kPositivePatterns = {"$*", "*$", "$ *", "* $"};
constexpr std::array<std::string_view, 11> kNegativePatterns = {
    "($*)", "-$*", "$-*", "$*-", "(*$)", "-*$", "*-$", "*$-", "-* $", "-$ *", "* $-"};

constexpr int kMinPrecision = 2;
constexpr int kMaxShownDecimals = 18;

constexpr auto kPow10 = [] {
  std::array<std::uint64_t, kDecimalDigits + 1> table{};
  std::uint64_t power = 1;
  for (auto& entry : table) {
    entry = power;
    power *= 10;
  }
  return table;
}();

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

__extension__ typedef unsigned __int128 Uint128;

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

constexpr auto kPow5 = [] {
  std::array<std::uint64_t, kMaxShownDecimals + 1> table{};
  std::uint64_t power = 1;
  for (auto& entry : table) {
    entry = power;
    power *= 5;
  }
  return table;
}();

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

// The text of `size` bytes that `write` stores from a pointer it is given,
// every byte once. The digits go straight into the string's own buffer: a
// text built elsewhere in small stores and then copied would be loaded wider
// than it was stored, and the copy would wait for every store to finish.
template <typename Writer>
std::string Emit(std::size_t size, const Writer& write) {
  std::string text(size, '\0');
  write(text.data());
  // Only a locale whose texts break their length limits makes a longer one.
  if (size > kShortStringMax && CharCount(text) > kShortStringMax) text = Truncated(text);
  return text;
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
// `thousand` when it is not empty, then `decimals` decimals.
class FixedNumber {
 public:
  FixedNumber(const Rounded& number, int decimals, std::string_view thousand,
              std::string_view separator)
      : number_(number),
        decimals_(decimals),
        integerDigits_(number.exponent > 0 ? number.exponent : 1),
        thousand_(thousand),
        separator_(separator) {
    size_ = static_cast<std::size_t>(integerDigits_);
    if (!thousand_.empty()) {
      size_ += static_cast<std::size_t>((integerDigits_ - 1) / 3) * thousand_.size();
    }
    if (decimals_ > 0) size_ += separator_.size() + static_cast<std::size_t>(decimals_);
  }

  std::size_t Size() const { return size_; }

  // Inlined, as Prepare is, so that the rounded number stays in registers
  // instead of going through memory between the steps.
  [[gnu::always_inline]] char* Write(char* out) const {
    char* const end = out + size_;
    const int scale = number_.exponent + decimals_ - number_.kept;
    if (scale >= 0 && integerDigits_ + decimals_ <= kWholeDigits) {
      // Every digit shown fits one integer: the kept digits scaled up to
      // the last decimal, at most 19 digits, so below 2^64.
      WriteScaled(end, number_.head * kPow10[static_cast<std::size_t>(scale)]);
    } else {
      WritePadded(out);
    }
    return end;
  }

 private:
  static constexpr int kWholeDigits = kDecimalDigits + 1;

  // `value` holds every digit shown, the last decimal in its units. Most
  // fit 32 bits, whose divisions by constants are the cheaper.
  void WriteScaled(char* end, std::uint64_t value) const {
    if (value <= UINT32_MAX) {
      WriteScaledIn(end, static_cast<std::uint32_t>(value));
    } else {
      WriteScaledIn(end, value);
    }
  }

  template <typename Unsigned>
  [[gnu::always_inline]] void WriteScaledIn(char* end, Unsigned value) const {
    char* p = WriteDigitsBefore(end, value, decimals_);
    if (decimals_ > 0) p = PutBefore(p, separator_);
    if (thousand_.empty()) {
      WriteDigitsBefore(p, value, integerDigits_);
      return;
    }
    // A group per division, so that the groups' digits do not wait on
    // each other.
    int left = integerDigits_;
    for (; left > 3; left -= 3) {
      const auto group = static_cast<std::uint32_t>(value % 1000u);
      value /= 1000;
      p -= 3;
      p[0] = static_cast<char>('0' + group / 100);
      WritePair(p + 1, group % 100);
      p = PutBefore(p, thousand_);
    }
    WriteDigitsBefore(p, value, left);
  }

  // Any number of digits, for the few texts past 19 of them or cut after
  // the last decimal shown: D is set among zeros and copied out.
  void WritePadded(char* out) const {
    // digits[kLead + i] is digit i of D, i from -kLead up to the last
    // decimal any layout shows.
    static constexpr int kLead = kMaxShownDecimals;
    char padded[kLead + 2 * kDecimalDigits];
    std::memset(padded, '0', sizeof padded);
    if (number_.head != 0) Write18(padded + kLead, number_.Digits18());
    const char* digits = padded + kLead;
    const int exponent = number_.exponent;
    if (exponent <= 0) {
      *out++ = '0';
    } else if (thousand_.empty()) {
      std::memcpy(out, digits, static_cast<std::size_t>(exponent));
      out += exponent;
    } else {
      const int group = exponent % 3 == 0 ? 3 : exponent % 3;
      std::memcpy(out, digits, static_cast<std::size_t>(group));
      out += group;
      for (int i = group; i < exponent; i += 3) {
        out = Put(out, thousand_);
        std::memcpy(out, digits + i, 3);
        out += 3;
      }
    }
    if (decimals_ > 0) {
      out = Put(out, separator_);
      // A number below 10^-kLead shows only zeros.
      std::memcpy(out, digits + std::max(exponent, -kLead), static_cast<std::size_t>(decimals_));
    }
  }

  // Held by reference: copying the struct whole would load it wider than it
  // was stored and stall the pipeline.
  const Rounded& number_;
  int decimals_;
  int integerDigits_;
  std::string_view thousand_;
  std::string_view separator_;
  std::size_t size_;
};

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
  return Emit(size, [&](char* out) {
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
  });
}

std::string NonFinite(Extended x) {
  if (std::isnan(x)) return "NAN";
  return x < 0 ? "-INF" : "INF";
}

struct Prepared {
  Rounded number;
  int precision;
  int decimals;  // as shown
};

std::string_view Pattern(const LocaleSettings& locale, bool negative) {
  // Pattern numbers keep their low byte; one above the last acts as the last.
  if (negative) {
    const auto index = std::min<std::size_t>(static_cast<std::uint8_t>(locale.iNegCurr),
                                             kNegativePatterns.size() - 1);
    return kNegativePatterns[index];
  }
  const auto index = std::min<std::size_t>(static_cast<std::uint8_t>(locale.iCurrency),
                                           kPositivePatterns.size() - 1);
  return kPositivePatterns[index];
}

// The steps both renderings share: the rounding, straight from the bits or
// through the expansion, and the scientific form of a value too long for
// its precision; `layout` writes the fixed or the currency form of the rest.
template <typename Layout>
std::string Render(Extended x, int digits, int decimals, Layout layout) {
  const auto narrowDigits = static_cast<std::int16_t>(digits);
  const auto narrowDecimals = static_cast<std::int16_t>(decimals);
  const int precision = std::clamp<int>(narrowDigits, kMinPrecision, kDecimalDigits);
  const LocaleSettings& locale = CurrentLocale();
  if (const auto number = RoundDirectly(x, precision, narrowDecimals)) {
    return layout(Prepared{*number, precision, narrowDecimals}, locale);
  }
  const auto expansion = ToDecimalDigits(x);
  if (!expansion) return NonFinite(x);
  const int shown = std::min<int>(static_cast<std::uint16_t>(narrowDecimals), kMaxShownDecimals);
  const Prepared prepared{Round(*expansion, precision, narrowDecimals), precision, shown};
  if (prepared.number.exponent > prepared.precision) {
    return Scientific(prepared.number, locale.sDecimal);
  }
  return layout(prepared, locale);
}

}  // namespace

std::string FormatFixed(Extended x, int digits, int decimals) {
  return Render(x, digits, decimals, [](const Prepared& prepared, const LocaleSettings& locale) {
    const FixedNumber number(prepared.number, prepared.decimals, {}, locale.sDecimal);
    const bool negative = prepared.number.negative;
    return Emit(number.Size() + (negative ? 1 : 0), [&](char* out) {
      if (negative) *out++ = '-';
      number.Write(out);
    });
  });
}

std::string FormatCurrency(Extended x, int digits, int decimals) {
  return Render(x, digits, decimals, [](const Prepared& prepared, const LocaleSettings& locale) {
    const FixedNumber number(prepared.number, prepared.decimals, locale.sThousand, locale.sDecimal);
    const std::string_view pattern = Pattern(locale, prepared.number.negative);
    const std::string_view symbol = locale.sCurrency;
    return Emit(pattern.size() - 2 + symbol.size() + number.Size(), [&](char* out) {
      for (const char c : pattern) {
        if (c == '*') {
          out = number.Write(out);
        } else if (c == '$') {
          out = Put(out, symbol);
        } else {
          *out++ = c;
        }
      }
    });
  });
}

std::string_view CurrencyPattern(const LocaleSettings& locale, bool negative) {
  return Pattern(locale, negative);
}

}  // namespace pellix
