// Reading a typed number: the grammar checked and the digits gathered in one
// pass; the rounding exact in one extended operation or in 128-bit integers
// where that is possible, left to the C library elsewhere.
#include "pellix/NumberReading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/runtime/DecimalReading.h"
#include "platform/runtime/PowerTables.h"
#include "platform/runtime/Utf8.h"
#include <pellix/Errors.h>
#include <pellix/LocaleSettings.h>
#include <pellix/Uint128.h>

namespace pellix {
namespace {

// The longest text read: all a field can hold.
constexpr std::size_t kReadChars = kShortStringMax;
constexpr int kExponentLimit = 500;

// Significant digits an unsigned 64-bit integer always holds, and those the
// reader keeps: 27 digits are 89 bits, enough to decide the 64-bit rounding
// of nearly every longer text from them alone.
constexpr int kShortDigits = 19;
constexpr int kHeldDigits = 27;
// 10^k is exact in the extended format up to here: 5^27 < 2^64.
constexpr int kExactPowers = 27;

constexpr auto kPow10 = PowersOf<Extended, kExactPowers + 1>(10);

constexpr auto kIntegerPow10 = PowersOf<std::uint64_t, kShortDigits + 1>(10);
constexpr auto kPow5 = PowersOf<std::uint64_t, kExactPowers + 1>(5);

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

// The digit's value, or more than 9 for any other character.
unsigned DigitOf(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

bool IsDigit(char c) { return DigitOf(c) <= 9; }

// Long runs of digits are read eight at a time, as one word whose lowest
// byte is the first character.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t kZeros = 0x3030303030303030;

std::uint64_t Word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

bool AllDigits(std::uint64_t word) {
  return (((word + 0x4646464646464646) | (word - kZeros)) & 0x8080808080808080) == 0;
}

// The number eight digits spell, the first the most significant: neighbouring
// digits, then pairs, then fours combined by multiplication.
std::uint64_t EightDigits(std::uint64_t word) {
  std::uint64_t v = word - kZeros;
  v = v * 10 + (v >> 8);
  v = ((v & 0x000000FF000000FF) * (100 + (1000000ull << 32)) +
       ((v >> 16) & 0x000000FF000000FF) * (1 + (10000ull << 32))) >>
      32;
  return static_cast<std::uint32_t>(v);
}

// Skips a run of digits eight at a time while eight bytes remain.
const char* SkipEights(const char* p, const char* end) {
  while (end - p >= 8 && AllDigits(Word(p))) p += 8;
  return p;
}

// Whether the text from `p` starts with the separator. Compared here, as a
// call to memcmp costs more than the separator's one or two bytes.
bool StartsWith(const char* p, const char* end, std::string_view separator) {
  const std::size_t n = separator.size();
  if (n == 0 || static_cast<std::size_t>(end - p) < n || *p != separator[0]) return false;
  for (std::size_t i = 1; i < n; ++i) {
    if (p[i] != separator[i]) return false;
  }
  return true;
}

// A text of the grammar, as its parts.
struct Number {
  std::string_view whole;     // the digits before the separator
  std::string_view fraction;  // and those after it
  int exponent = 0;           // as written after the E
  bool negative = false;
  // Unless runs of digits were skipped (`counted` false), all the digits as
  // one integer modulo 2^64, without the zeros closing the fraction, and the
  // fraction digits it holds: the value is
  // significand × 10^(exponent - fractionDigits) when there are at most 19
  // digits in all.
  bool counted = true;
  std::uint64_t significand = 0;
  int fractionDigits = 0;

  std::size_t Digits() const { return whole.size() + fraction.size(); }
};

// Texts shorter than this are read on the short path; in longer ones Scan
// skips runs of eight digits rather than gathering them one by one, as
// ReadLong reads such digits again.
constexpr std::size_t kShortText = 16;

// Reads `s` by the grammar, gathering the digits as it goes; false when it
// is not a number. Inlined into both readers, so that the short path keeps
// its parts in registers and has no skipping to test for.
[[gnu::always_inline]] inline bool Scan(std::string_view s, std::string_view separator,
                                        Number& out) {
  const char* p = s.data();
  const char* const end = p + s.size();
  const auto at = [&](char c) { return p != end && *p == c; };

  while (at(' ')) ++p;
  if (at('+') || at('-')) out.negative = *p++ == '-';
  const bool long_text = s.size() >= kShortText;
  bool counted = true;
  const auto skip = [&] {
    if (!long_text) return;
    const char* const skipped = SkipEights(p, end);
    counted = counted && skipped == p;
    p = skipped;
  };
  const char* const whole = p;
  std::uint64_t digits = 0;
  skip();
  for (unsigned d; p != end && (d = DigitOf(*p)) <= 9; ++p) digits = digits * 10 + d;
  out.whole = {whole, static_cast<std::size_t>(p - whole)};
  bool is_number = p != whole;
  std::uint64_t significand = digits;
  if (StartsWith(p, end, separator)) {
    p += separator.size();
    is_number = true;
    const char* const fraction = p;
    const char* kept = p;  // the end of the fraction's digits but its closing zeros
    skip();
    for (unsigned d; p != end && (d = DigitOf(*p)) <= 9; ++p) {
      digits = digits * 10 + d;
      significand = d != 0 ? digits : significand;
      kept = d != 0 ? p + 1 : kept;
    }
    out.fraction = {fraction, static_cast<std::size_t>(p - fraction)};
    out.fractionDigits = static_cast<int>(kept - fraction);
  }
  out.significand = significand;
  out.counted = counted;
  if (!is_number) return false;

  if (at('E') || at('e')) {
    ++p;
    bool negative = false;
    if (at('+') || at('-')) negative = *p++ == '-';
    int exponent = 0;
    bool any = false;
    for (; p != end && IsDigit(*p) && exponent < kExponentLimit; any = true) {
      exponent = exponent * 10 + (*p++ - '0');
    }
    if (!any) return false;
    out.exponent = negative ? -exponent : exponent;
  }
  while (at(' ')) ++p;
  return p == end;
}

// significand × 10^exponent in one correctly rounded operation: both factors
// are exact in the extended format.
Extended Scaled(std::uint64_t significand, int exponent) {
  const auto x = static_cast<Extended>(significand);
  if (exponent == 0) return x;
  return exponent > 0 ? x * kPow10[static_cast<std::size_t>(exponent)]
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

// An extended as integers: mantissa × 2^exponent, the mantissa's top bit set.
// Rounding ends in these, so that two roundings compare without a floating
// value kept across a call, which would go through memory.
struct Rounded {
  std::uint64_t mantissa;
  int exponent;

  bool operator==(const Rounded&) const = default;

  Extended Value() const {
    return static_cast<Extended>(mantissa) *
           kPow2[static_cast<std::size_t>(exponent - kLowestPow2)];
  }
};

// The extended nearest to n × 2^binary, half to even, with `sticky` saying a
// non-zero part below n was left out; n is not zero.
Rounded Nearest(Wide n, int binary, bool sticky) {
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
  return {mantissa, exponent};
}

// The extended nearest to w × 10^exponent exactly, for |exponent| <= 27 and
// w below 2^90.
Rounded NearestOfHeld(Uint128 w, int exponent) {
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
  // w × 2^s / 5^-e × 2^(e - s).
  const auto top = static_cast<std::uint64_t>(w >> 64);
  const int zeros =
      top != 0 ? __builtin_clzll(top) : 64 + __builtin_clzll(static_cast<std::uint64_t>(w));
  const std::uint64_t five = kPow5[static_cast<std::size_t>(-exponent)];
  // Mostly s can make the quotient exactly 64 bits: the mantissa, from one
  // division of 128 by 64 bits rather than two in a row, and its remainder
  // rounds it. 5^-e is odd, so the remainder is never half of it.
  if (int s = zeros - __builtin_clzll(five); s >= 1) {
    Uint128 dividend = w << s;
    if (static_cast<std::uint64_t>(dividend >> 64) >= five) {
      dividend >>= 1;
      --s;
    }
    auto mantissa = static_cast<std::uint64_t>(dividend / five);
    const std::uint64_t remainder = static_cast<std::uint64_t>(dividend) - mantissa * five;
    int binary = exponent - s;
    if (2 * remainder > five && ++mantissa == 0) {
      mantissa = 1ull << 63;
      ++binary;
    }
    return {mantissa, binary};
  }
  // Otherwise w × 2^s fills 128 bits, so that the quotient keeps at least 65
  // of them.
  const Uint128 dividend = w << zeros;
  const Uint128 quotient = dividend / five;
  const bool sticky = dividend - quotient * five != 0;
  return Nearest(
      {{0, static_cast<std::uint64_t>(quotient >> 64), static_cast<std::uint64_t>(quotient)}},
      exponent - zeros, sticky);
}

// C's spelling of digits × 10^exponent: each of at most 255 digits, the
// exponent's letter, its sign and at most four digits, the terminator.
using Spelling = char[kReadChars + 8];

// The nearest extended to the magnitude of a number whose digits are its
// significand, in one exact operation; false when that is not possible.
// Up to 19 digits are the significand itself, and the zeros closing the
// decimals leave the exponent of an integer-valued text at zero.
[[gnu::always_inline]] inline bool ReadShort(const Number& n, Extended& out) {
  const int exponent = n.exponent - n.fractionDigits;
  if (!n.counted || n.Digits() > kShortDigits || exponent < -kExactPowers ||
      exponent > kExactPowers) {
    return false;
  }
  out = Scaled(n.significand, exponent);
  return true;
}

// The nearest extended to the magnitude of any other number: more than 19
// digits, or an exponent no exact power of ten reaches; infinite beyond the
// extended range.
Extended ReadLong(const Number& n) {
  // The digits as one sequence, the point after the whole part's: read in
  // place, as a copy would be read back in words before its bytes were
  // stored, and wait for them.
  const int point = static_cast<int>(n.whole.size());
  const auto at = [&](int i) {
    return i < point ? n.whole[static_cast<std::size_t>(i)]
                     : n.fraction[static_cast<std::size_t>(i - point)];
  };
  int first = 0;
  int last = static_cast<int>(n.Digits());
  while (first < last && at(first) == '0') ++first;
  if (first == last) return 0;
  while (at(last - 1) == '0') --last;
  const auto append = [](std::uint64_t value, const char* p, const char* end) {
    for (; end - p >= 8; p += 8) value = value * 100000000 + EightDigits(Word(p));
    for (; p != end; ++p) value = value * 10 + DigitOf(*p);
    return value;
  };
  const auto integer = [&](int from, int to) {
    std::uint64_t value = 0;
    if (from < point) {
      value = append(value, n.whole.data() + from, n.whole.data() + std::min(to, point));
    }
    if (to > point) {
      value = append(value, n.fraction.data() + std::max(from - point, 0),
                     n.fraction.data() + (to - point));
    }
    return value;
  };
  // The value is held × 10^exponent when the held digits are all there are;
  // otherwise non-zero digits follow, and it lies strictly between that and
  // (held + 1) × 10^exponent.
  const int significant = last - first;
  const int held = std::min(significant, kHeldDigits);
  int exponent = n.exponent + point - (first + held);
  if (significant <= kShortDigits) {
    std::uint64_t value = integer(first, last);
    // A short significand takes some of a large exponent, exactly.
    if (exponent > kExactPowers) {
      const int shift = exponent - kExactPowers;
      if (shift < kShortDigits &&
          value < kIntegerPow10[static_cast<std::size_t>(kShortDigits - shift)]) {
        value *= kIntegerPow10[static_cast<std::size_t>(shift)];
        exponent = kExactPowers;
      }
    }
    if (exponent >= -kExactPowers && exponent <= kExactPowers) return Scaled(value, exponent);
  } else if (exponent >= -kExactPowers && exponent <= kExactPowers) {
    const Uint128 w = static_cast<Uint128>(integer(first, first + kShortDigits)) *
                          kIntegerPow10[static_cast<std::size_t>(held - kShortDigits)] +
                      integer(first + kShortDigits, first + held);
    const Rounded nearest = NearestOfHeld(w, exponent);
    // Rounding is monotonic: a value strictly between two decimals whose
    // nearest extended is the same has that nearest extended too.
    if (significant == held || NearestOfHeld(w + 1, exponent) == nearest) return nearest.Value();
  }

  Spelling spelling;
  char* o = spelling;
  for (int i = first; i < last; ++i) *o++ = at(i);
  *o++ = 'e';
  o = std::to_chars(o, std::end(spelling) - 1, n.exponent + point - last).ptr;
  *o = '\0';
  char* end = nullptr;
#ifdef PELLIX_EXACT_DECIMAL_READING
  const auto x = static_cast<Extended>(ReadDecimalExactly(spelling, &end));
#else
  const Extended x = StringToExtended(spelling, &end);
#endif
  assert(end == o);
  return x;
}

[[noreturn, gnu::cold, gnu::noinline]] void Refuse(std::string_view s) {
  throw EConvertError(FormatMessage(kInvalidFloat, s));
}

// Whatever the short path in TextToNumber leaves: texts of 16 bytes or
// more, long numbers, and those that are no number at all.
[[gnu::noinline]] Extended ReadAny(std::string_view s, std::string_view decimal) {
  // A longer text is refused rather than cut to a number it does not say.
  if (s.size() > kReadChars && CharCount(s) > kReadChars) Refuse(s);
  Number n;
  if (!Scan(s, decimal, n)) Refuse(s);
  Extended x;
  if (!ReadShort(n, x)) x = ReadLong(n);
  if (IsInfinite(x)) Refuse(s);
  return n.negative ? -x : x;
}

}  // namespace

Extended TextToNumber(std::string_view s, const LocaleSettings& locale) {
  // Most texts are read in full here: with no call on the way, nothing needs
  // saving, which is a good part of a short text's cost.
  Number n;
  Extended x;
  if (s.size() < kShortText && Scan(s, locale.sDecimal, n) && ReadShort(n, x)) {
    return n.negative ? -x : x;
  }
  return ReadAny(s, locale.sDecimal);
}

}  // namespace pellix
