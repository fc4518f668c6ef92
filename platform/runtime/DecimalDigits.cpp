// Exact 18-digit decimal expansion: 128-bit integer arithmetic for everyday
// magnitudes, glibc's exact printf for the rest.
#include "platform/runtime/DecimalDigits.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pellix {
namespace {

__extension__ typedef unsigned __int128 Uint128;

template <std::size_t N>
constexpr std::array<std::uint64_t, N> Powers(std::uint64_t base) {
  std::array<std::uint64_t, N> table{};
  std::uint64_t power = 1;
  for (auto& entry : table) {
    entry = power;
    power *= base;
  }
  return table;
}

constexpr auto kPow10 = Powers<19>(10);
constexpr auto kPow5 = Powers<28>(5);  // 5^27 is the largest below 2^64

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

// floor(b × log10 2) for the binary exponents of the fast range.
constexpr int FloorLog10Pow2(int b) { return (b * 78913) >> 18; }

// `scaled` + `fraction` is |x| × 10^(18 - exponent) with 18 or 19 integer
// digits; brings it to 18 digits and rounds half to even.
DecimalDigits RoundScaled(std::uint64_t scaled, Fraction fraction, int exponent, bool negative) {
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

// glibc prints every digit exactly and rounds ties to even in the default
// rounding mode; "%.17Le" gives "d.ddddddddddddddddde±x".
DecimalDigits PrintedDigits(Extended magnitude, bool negative) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17Le", magnitude);
  std::uint64_t significand = static_cast<std::uint64_t>(text[0] - '0');
  for (int i = 2; i <= kDecimalDigits; ++i) {
    significand = significand * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  const long exponent = std::strtol(text + kDecimalDigits + 2, nullptr, 10);
  return {significand, static_cast<int>(exponent) + 1, negative};
}

}  // namespace

std::optional<DecimalDigits> ToDecimalDigits(Extended x) {
  // The bits are read rather than classified by the x87: its round trip would
  // cost more than the whole expansion.
  std::uint64_t mantissa;
  std::uint16_t signExponent;
  std::memcpy(&mantissa, &x, sizeof mantissa);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&x) + sizeof mantissa,
              sizeof signExponent);
  const bool negative = (signExponent & 0x8000) != 0;
  const int biased = signExponent & 0x7FFF;
  if (biased == 0) {
    // Zero or a subnormal, whose leading bit is not bit 63.
    if (mantissa == 0) return DecimalDigits{};
    return PrintedDigits(std::fabs(x), negative);
  }
  // The top exponent holds infinities and NaNs; without its explicit integer
  // bit any other exponent makes an unnormal, which the x87 refuses.
  if (biased == 0x7FFF || (mantissa >> 63) == 0) return std::nullopt;
  const int binary = biased - 16383;
  if (binary >= kFastMinBinary && binary <= kFastMaxBinary) {
    return FastDigits(mantissa, binary, negative);
  }
  return PrintedDigits(std::fabs(x), negative);
}

}  // namespace pellix
