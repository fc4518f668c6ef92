// Reading a typed number: the grammar checked here; the rounding exact in one
// extended operation where that is possible, left to the C library elsewhere.
#include "platform/runtime/NumberReading.h"

#include <locale.h>

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/runtime/Errors.h"
#include "platform/runtime/LocaleSettings.h"
#include "platform/runtime/Utf8.h"

namespace pellix {
namespace {

constexpr std::size_t kReadChars = 63;
constexpr int kExponentLimit = 500;

__extension__ typedef unsigned __int128 Uint128;

// Significant digits an unsigned 64-bit integer always holds, and those the
// reader keeps: 27 digits are 89 bits, enough to decide the 64-bit rounding
// of nearly every longer text from them alone.
constexpr int kShortDigits = 19;
constexpr int kHeldDigits = 27;
// 10^k is exact in the extended format up to here: 5^27 < 2^64.
constexpr int kExactPowers = 27;

constexpr auto kPow10 = [] {
  std::array<Extended, kExactPowers + 1> table{};
  Extended power = 1;
  for (auto& entry : table) {
    entry = power;
    power *= 10;
  }
  return table;
}();

template <std::size_t N>
constexpr std::array<std::uint64_t, N> IntegerPowers(std::uint64_t base) {
  std::array<std::uint64_t, N> table{};
  std::uint64_t power = 1;
  for (auto& entry : table) {
    entry = power;
    power *= base;
  }
  return table;
}

constexpr auto kIntegerPow10 = IntegerPowers<kShortDigits + 1>(10);
constexpr auto kPow5 = IntegerPowers<kExactPowers + 1>(5);

// Powers of two from 2^kLowestPow2, exact, for placing a 64-bit significand:
// held digits times 10^±27 stay well inside them.
constexpr int kLowestPow2 = -192;
constexpr auto kPow2 = [] {
  std::array<Extended, 320> table{};
  Extended power = 1;
  for (int k = 0; k > kLowestPow2; --k) power /= 2;
  for (auto& entry : table) {
    entry = power;
    power *= 2;
  }
  return table;
}();

// The C locale on its own, so that reading never depends on the process's
// locale, which a toolkit is free to change.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return c;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A text of the grammar as a decimal: |value| = W × 10^exponent when
// `exact`, W being `high` followed by the `lowDigits` digits of `low`;
// otherwise non-zero digits follow the 27 held, and the value lies strictly
// between that and (W + 1) × 10^exponent.
struct Decimal {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  int lowDigits = 0;
  int exponent = 0;
  bool exact = true;
  bool negative = false;

  Uint128 Held() const {
    return static_cast<Uint128>(high) * kIntegerPow10[static_cast<std::size_t>(lowDigits)] + low;
  }
};

// Reads `s` by the grammar; false when it is not a number.
bool Scan(std::string_view s, std::string_view separator, Decimal& out) {
  std::size_t i = 0;
  const auto at = [&](char c) { return i < s.size() && s[i] == c; };
  int held = 0;
  // Leading zeros hold no digit; past the 27th a digit only counts: in the
  // integer part it moves the exponent up, in either whether it is zero
  // says whether the held digits are the value.
  const auto take = [&](char c, bool fraction) {
    if (held == 0 && c == '0') {
      if (fraction) --out.exponent;
      return;
    }
    if (held < kShortDigits) {
      out.high = out.high * 10 + static_cast<std::uint64_t>(c - '0');
      ++held;
      if (fraction) --out.exponent;
    } else if (held < kHeldDigits) {
      out.low = out.low * 10 + static_cast<std::uint64_t>(c - '0');
      ++out.lowDigits;
      ++held;
      if (fraction) --out.exponent;
    } else {
      if (c != '0') out.exact = false;
      if (!fraction) ++out.exponent;
    }
  };

  while (at(' ')) ++i;
  if (at('+') || at('-')) out.negative = s[i++] == '-';
  bool is_number = false;
  for (; i < s.size() && IsDigit(s[i]); ++i) take(s[i], false), is_number = true;
  if (!separator.empty() && s.substr(i).starts_with(separator)) {
    i += separator.size();
    is_number = true;
    for (; i < s.size() && IsDigit(s[i]); ++i) take(s[i], true);
  }
  if (!is_number) return false;

  if (at('E') || at('e')) {
    ++i;
    bool negative = false;
    if (at('+') || at('-')) negative = s[i++] == '-';
    int exponent = 0;
    bool any = false;
    for (; i < s.size() && IsDigit(s[i]) && exponent < kExponentLimit; any = true) {
      exponent = exponent * 10 + (s[i++] - '0');
    }
    if (!any) return false;
    out.exponent += negative ? -exponent : exponent;
  }
  while (at(' ')) ++i;
  return i == s.size();
}

// significand × 10^exponent in one correctly rounded operation: both factors
// are exact in the extended format.
Extended Scaled(std::uint64_t significand, int exponent) {
  const auto x = static_cast<Extended>(significand);
  return exponent >= 0 ? x * kPow10[static_cast<std::size_t>(exponent)]
                       : x / kPow10[static_cast<std::size_t>(-exponent)];
}

// A number below 2^192 in three 64-bit parts, most significant first.
struct Wide {
  std::uint64_t part[3];
};

int LeadingZeros(const Wide& n) {
  for (int i = 0; i < 3; ++i) {
    if (n.part[i] != 0) return 64 * i + __builtin_clzll(n.part[i]);
  }
  return 192;
}

// The extended nearest to n × 2^binary, half to even, with `sticky` saying a
// non-zero part below n was left out; n is not zero.
Extended Nearest(Wide n, int binary, bool sticky) {
  const int zeros = LeadingZeros(n);
  // Shift left by `zeros` so that the leading bit is bit 191.
  const int words = zeros / 64;
  const int bits = zeros % 64;
  for (int i = 0; i < 3; ++i) n.part[i] = i + words < 3 ? n.part[i + words] : 0;
  if (bits != 0) {
    n.part[0] = n.part[0] << bits | n.part[1] >> (64 - bits);
    n.part[1] = n.part[1] << bits | n.part[2] >> (64 - bits);
    n.part[2] <<= bits;
  }
  std::uint64_t mantissa = n.part[0];
  const bool half = (n.part[1] >> 63) != 0;
  const bool rest = (n.part[1] << 1) != 0 || n.part[2] != 0 || sticky;
  int exponent = binary + 128 - zeros;  // of the mantissa's units
  if (half && (rest || (mantissa & 1) != 0)) {
    if (++mantissa == 0) {
      mantissa = 1ull << 63;
      ++exponent;
    }
  }
  return static_cast<Extended>(mantissa) * kPow2[static_cast<std::size_t>(exponent - kLowestPow2)];
}

// The extended nearest to w × 10^exponent exactly, for |exponent| <= 27 and
// w below 2^90.
Extended NearestOfHeld(Uint128 w, int exponent) {
  if (exponent >= 0) {
    // w × 5^e × 2^e, the product in three parts.
    const std::uint64_t five = kPow5[static_cast<std::size_t>(exponent)];
    const Uint128 low = static_cast<Uint128>(static_cast<std::uint64_t>(w)) * five;
    const Uint128 high =
        static_cast<Uint128>(static_cast<std::uint64_t>(w >> 64)) * five + (low >> 64);
    return Nearest({{static_cast<std::uint64_t>(high >> 64), static_cast<std::uint64_t>(high),
                     static_cast<std::uint64_t>(low)}},
                   exponent, false);
  }
  // w × 2^s / 5^-e × 2^(e - s), with w × 2^s filling 128 bits so that the
  // quotient keeps at least 65 of them.
  const auto top = static_cast<std::uint64_t>(w >> 64);
  const int shift =
      top != 0 ? __builtin_clzll(top) : 64 + __builtin_clzll(static_cast<std::uint64_t>(w));
  const Uint128 dividend = w << shift;
  const std::uint64_t five = kPow5[static_cast<std::size_t>(-exponent)];
  const Uint128 quotient = dividend / five;
  const bool sticky = dividend - quotient * five != 0;
  return Nearest(
      {{0, static_cast<std::uint64_t>(quotient >> 64), static_cast<std::uint64_t>(quotient)}},
      exponent - shift, sticky);
}

// The nearest extended to the decimal when exact integer arithmetic on the
// held digits decides it.
bool ReadFast(Decimal d, Extended& out) {
  if (d.high == 0) {
    out = 0;
    return true;
  }
  if (d.lowDigits == 0 && d.exact) {
    // A short significand takes some of a large exponent, exactly.
    if (d.exponent > kExactPowers) {
      const int shift = d.exponent - kExactPowers;
      if (shift < kShortDigits &&
          d.high < kIntegerPow10[static_cast<std::size_t>(kShortDigits - shift)]) {
        d.high *= kIntegerPow10[static_cast<std::size_t>(shift)];
        d.exponent = kExactPowers;
      }
    }
    // Zeros closing the decimals, as in "150400.00", spare the operation.
    while (d.exponent < 0 && d.high % 10 == 0) {
      d.high /= 10;
      ++d.exponent;
    }
    if (d.exponent < -kExactPowers || d.exponent > kExactPowers) return false;
    out = Scaled(d.high, d.exponent);
    return true;
  }
  if (d.exponent < -kExactPowers || d.exponent > kExactPowers) return false;
  const Uint128 w = d.Held();
  out = NearestOfHeld(w, d.exponent);
  if (d.exact) return true;
  // Rounding is monotonic: a value strictly between two decimals whose
  // nearest extended is the same has that nearest extended too.
  return NearestOfHeld(w + 1, d.exponent) == out;
}

// Every input character writes at most one byte; one more for the zero put
// in front of the mantissa and one for the terminator.
using Spelling = char[kReadChars + 2];

// Writes the number of `s`, a text Scan accepted, as the C locale spells it.
void ToCSpelling(std::string_view s, std::string_view separator, Spelling& out) {
  std::size_t i = 0;
  char* o = out;
  const auto at = [&](char c) { return i < s.size() && s[i] == c; };
  const auto copy_digits = [&] {
    while (i < s.size() && IsDigit(s[i])) *o++ = s[i++];
  };

  while (at(' ')) ++i;
  if (at('+') || at('-')) *o++ = s[i++];
  // A leading zero gives "." and "-." the digit the C spelling needs.
  *o++ = '0';
  copy_digits();
  if (!separator.empty() && s.substr(i).starts_with(separator)) {
    i += separator.size();
    *o++ = '.';
    copy_digits();
  }
  if (at('E') || at('e')) {
    ++i;
    *o++ = 'e';
    if (at('+') || at('-')) *o++ = s[i++];
    copy_digits();
  }
  *o = '\0';
}

}  // namespace

Extended TextToNumber(std::string_view s) {
  const std::string_view text = s.size() > kReadChars ? Leading(s, kReadChars) : s;
  const std::string_view separator = CurrentLocale().sDecimal;
  Decimal decimal;
  if (Scan(text, separator, decimal)) {
    Extended x;
    if (ReadFast(decimal, x)) return decimal.negative ? -x : x;
    Spelling spelling;
    ToCSpelling(text, separator, spelling);
    char* end = nullptr;
    x = strtold_l(spelling, &end, CLocale());
    assert(*end == '\0');
    if (!std::isinf(x)) return x;
  }
  throw EConvertError(FormatMessage(kInvalidFloat, s));
}

}  // namespace pellix
