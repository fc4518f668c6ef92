// The exact decimal digits of an extended real, to the width the renderer works from.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include <pellix/Extended.h>

namespace pellix {

// Significant digits kept: more than any rendering shows, few enough for one
// 64-bit integer.
inline constexpr int kDecimalDigits = 18;

// |x| = 0.D × 10^exponent, where D is the 18 digits of `significand` (its
// trailing zeros carry no information). A non-zero significand lies in
// [10^17, 10^18); zero is significand 0, exponent 0, never negative.
struct DecimalDigits {
  std::uint64_t significand = 0;
  int exponent = 0;
  bool negative = false;

  bool operator==(const DecimalDigits&) const = default;
};

// The fields of an extended's encoding, read from its bytes rather than
// classified by the x87, whose round trip would cost more than a whole
// expansion: the 64 significand bits with the explicit integer bit on top,
// the biased exponent and the sign.
struct ExtendedBits {
  std::uint64_t mantissa;
  int biased;
  bool negative;
};

inline ExtendedBits BitsOf(Extended x) {
  std::uint64_t mantissa;
  std::uint16_t signExponent;
  std::memcpy(&mantissa, &x, sizeof mantissa);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&x) + sizeof mantissa,
              sizeof signExponent);
  return {mantissa, signExponent & 0x7FFF, (signExponent & 0x8000) != 0};
}

inline constexpr int kExponentBias = 16383;

// The exact decimal expansion of `x`, rounded half to even at the 18th
// significant digit. 1234.5 gives 123450000000000000 and exponent 4; 0.05
// gives 500000000000000000 and exponent -1. A pseudo-denormal (exponent 0,
// integer bit set) has the value the x87 computes with, that of the smallest
// normal exponent. Nothing for infinities, NaNs and the encodings the x87
// rejects as invalid operands.
std::optional<DecimalDigits> ToDecimalDigits(Extended x);

}  // namespace pellix
