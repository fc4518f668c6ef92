// Exact 18-digit decimal expansion: 128-bit integer arithmetic for everyday
// magnitudes, a table of powers of ten proven precise enough for the rest.
#include "platform/runtime/DecimalDigits.h"

#include <array>
#include <bit>

#include "platform/runtime/DecimalPowers.h"
#include "platform/runtime/PowerTables.h"
#include <pellix/Uint128.h>

namespace pellix {
namespace {

constexpr auto kPow10 = PowersOf<std::uint64_t, 19>(10);
constexpr auto kPow5 = PowersOf<std::uint64_t, 28>(5);  // 5^27 is the largest below 2^64

constexpr std::uint64_t kLow = kPow10[kDecimalDigits - 1];  // smallest 18-digit number
constexpr std::uint64_t kHigh = kPow10[kDecimalDigits];     // smallest 19-digit number

// Binary exponents (of the leading bit) handled with 128-bit integers: beyond
// them the scale 10^k or 10^-k would need a power of five past 64 bits.
// Together: 2^-33 <= |x| < 2^150, about 1.2e-10 to 1.4e45.
constexpr int kFastMinBinary = -33;
constexpr int kFastMaxBinary = 149;

// Where the part of the scaled value below its integer lies.
enum class Fraction { kZero, kBelowHalf, kHalf, kAboveHalf };

Fraction CompareWithHalf(Uint128 remainder, Uint128 divisor) {
  if (remainder == 0) return Fraction::kZero;
  const Uint128 rest = divisor - remainder;
  if (remainder < rest) return Fraction::kBelowHalf;
  return remainder == rest ? Fraction::kHalf : Fraction::kAboveHalf;
}

// floor(b × log10 2) for every binary exponent an extended has, subnormals
// included (checked by scripts/decimal_powers.py).
constexpr int FloorLog10Pow2(int b) {
  return static_cast<int>((static_cast<std::int64_t>(b) * 1292913986) >> 32);
}

// `scaled` + `fraction` is |x| × 10^(18 - exponent) with 18 or 19 integer
// digits; brings it to 18 digits and rounds half to even.
[[gnu::always_inline]] inline DecimalDigits RoundScaled(std::uint64_t scaled, Fraction fraction,
                                                        int exponent, bool negative) {
  if (scaled >= kHigh) {
    const auto digit = scaled % 10;
    scaled /= 10;
    ++exponent;
    if (digit > 5 || (digit == 5 && fraction != Fraction::kZero)) {
      fraction = Fraction::kAboveHalf;
    } else if (digit == 5) {
      fraction = Fraction::kHalf;
    } else {
      fraction = digit == 0 && fraction == Fraction::kZero ? Fraction::kZero : Fraction::kBelowHalf;
    }
  }
  if (fraction == Fraction::kAboveHalf || (fraction == Fraction::kHalf && (scaled & 1) != 0)) {
    if (++scaled == kHigh) {
      scaled = kLow;
      ++exponent;
    }
  }
  return {scaled, exponent, negative};
}

// |x| = mantissa × 2^(binary - 63) with the leading bit set and `binary` in
// the fast range. With E0 = floor(binary × log10 2) + 1 the true exponent is
// E0 or E0 + 1, so |x| × 10^(18 - E0) has 18 or 19 integer digits.
DecimalDigits FastDigits(std::uint64_t mantissa, int binary, bool negative) {
  const int estimate = FloorLog10Pow2(binary) + 1;
  const int k = kDecimalDigits - estimate;
  // |x| × 10^k = mantissa × 5^k × 2^(binary - 63 + k).
  const int shift = binary - 63 + k;
  if (k >= 0) {
    // Here shift lies in [-69, -4]: the product is split by a shift.
    const Uint128 product = static_cast<Uint128>(mantissa) * kPow5[static_cast<std::size_t>(k)];
    const int right = -shift;
    const Uint128 unit = static_cast<Uint128>(1) << right;
    return RoundScaled(static_cast<std::uint64_t>(product >> right),
                       CompareWithHalf(product & (unit - 1), unit), estimate, negative);
  }
  // Here 5^-k is at most 5^27 and shift lies in [-4, 59].
  const std::uint64_t five = kPow5[static_cast<std::size_t>(-k)];
  const Uint128 dividend =
      shift >= 0 ? static_cast<Uint128>(mantissa) << shift : static_cast<Uint128>(mantissa);
  const Uint128 divisor =
      shift >= 0 ? static_cast<Uint128>(five) : static_cast<Uint128>(five) << -shift;
  const Uint128 quotient = dividend / divisor;
  return RoundScaled(static_cast<std::uint64_t>(quotient),
                     CompareWithHalf(dividend - quotient * divisor, divisor), estimate, negative);
}

// Outside the fast range: |x| × 10^(18 - E0) as in FastDigits, with
// 10^-q, q = E0 - 18 = 27a + r, taken as 10^-27(a+1) from the table times
// 10^(27 - r) = 5^(27-r) × 2^(27-r). The table's truncation leaves the
// product short of the exact one by far less than the distance of any such
// value from a multiple of one half (scripts/decimal_powers.py proves it for
// every binary exponent): the integer part and the bit below it are exact,
// and the fraction is never zero or one half.
DecimalDigits FarDigits(std::uint64_t mantissa, int binary, bool negative) {
  constexpr int kStep = 27;
  const int estimate = FloorLog10Pow2(binary) + 1;
  const int q = estimate - kDecimalDigits;
  const int a = (q >= 0 ? q : q - (kStep - 1)) / kStep;
  const int s = kStep - (q - a * kStep);
  const DecimalPower& power = kDecimalPowers[static_cast<std::size_t>(a + 1 - kFirstPowerIndex)];
  const Uint128 scaled = static_cast<Uint128>(mantissa) * kPow5[static_cast<std::size_t>(s)];
  const std::uint64_t factor[2] = {static_cast<std::uint64_t>(scaled),
                                   static_cast<std::uint64_t>(scaled >> 64)};
  constexpr std::size_t kWords = std::tuple_size_v<decltype(power.words)>;
  std::array<std::uint64_t, kWords + 3> product{};
  for (std::size_t i = 0; i < 2; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < kWords; ++j) {
      const Uint128 sum = static_cast<Uint128>(factor[i]) * power.words[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint64_t>(sum);
      carry = static_cast<std::uint64_t>(sum >> 64);
    }
    product[i + kWords] = carry;
  }
  // The scaled value is product × 2^-shift: its integer part and the bit
  // below it, 65 bits, lie in two neighbouring words.
  const int shift = 63 - binary - s - power.tau - 1;
  const auto word = static_cast<std::size_t>(shift / 64);
  const Uint128 head =
      (static_cast<Uint128>(product[word + 1]) << 64 | product[word]) >> (shift % 64);
  const auto integer = static_cast<std::uint64_t>(head >> 1);
  return RoundScaled(integer, (head & 1) != 0 ? Fraction::kAboveHalf : Fraction::kBelowHalf,
                     estimate, negative);
}

}  // namespace

std::optional<DecimalDigits> ToDecimalDigits(Extended x) {
  auto [mantissa, biased, negative] = BitsOf(x);
  int binary = biased - kExponentBias;
  if ((mantissa >> 63) != 0 && binary >= kFastMinBinary && binary <= kFastMaxBinary) {
    return FastDigits(mantissa, binary, negative);
  }
  if (biased == 0) {
    // Zero or a subnormal, m × 2^-16445 whatever its leading bit.
    if (mantissa == 0) return DecimalDigits{};
    const int zeros = std::countl_zero(mantissa);
    mantissa <<= zeros;
    binary = -16382 - zeros;
  } else if (biased == 0x7FFF || (mantissa >> 63) == 0) {
    // The top exponent holds infinities and NaNs; without its explicit
    // integer bit any other exponent makes an unnormal, which the x87 refuses.
    return std::nullopt;
  }
  return FarDigits(mantissa, binary, negative);
}

}  // namespace pellix
