// The extended real every value of the field is computed in.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <pellix/SoftExtended.h>

namespace pellix {

// The x87 80-bit format: 64-bit significand with explicit integer bit and a
// 15-bit exponent. Stored values, rounding and the digit expansion of the
// renderer all depend on exactly this width and its rounding. Where long
// double is that format (x86-64 Linux) it is the machine's own; elsewhere,
// or when the build asks for it (PELLIX_SOFT_EXTENDED), the same format
// computed with integers, which gives the same bits.
#if defined(PELLIX_SOFT_EXTENDED) || LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384
#define PELLIX_EXTENDED_IS_SOFT 1
using Extended = SoftExtended;

inline bool IsNaN(Extended x) { return x != x; }
inline bool IsInfinite(Extended x) { return x.Classify() == Extended::Kind::kInfinite; }
inline Extended Abs(Extended x) { return x.Negative() ? -x : x; }
inline Extended NextAfter(Extended from, Extended to) { return Extended::NextAfter(from, to); }
inline Extended ScaleByPowerOfTwo(Extended x, int n) { return x.Scaled(n); }
inline Extended RoundToIntegral(Extended x) { return x.RoundedToIntegral(); }
inline Extended ExtendedFromBits(std::uint64_t mantissa, std::uint16_t signExponent) {
  return Extended::FromBits(mantissa, signExponent);
}
#else
using Extended = long double;

inline bool IsNaN(Extended x) { return std::isnan(x); }
inline bool IsInfinite(Extended x) { return std::isinf(x); }
inline Extended Abs(Extended x) { return std::fabs(x); }
inline Extended NextAfter(Extended from, Extended to) { return std::nextafter(from, to); }
inline Extended ScaleByPowerOfTwo(Extended x, int n) { return std::ldexp(x, n); }
// In the rounding mode the program leaves at the default: nearest, ties to even.
inline Extended RoundToIntegral(Extended x) { return std::rint(x); }
inline Extended ExtendedFromBits(std::uint64_t mantissa, std::uint16_t signExponent) {
  Extended x = 0;
  std::memcpy(&x, &mantissa, sizeof mantissa);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + sizeof mantissa, &signExponent,
              sizeof signExponent);
  return x;
}
#define PELLIX_EXTENDED_IS_SOFT 0
#endif

// The nearest extended to a decimal text in the C conventions, whatever the
// process's locale, as strtold reads it there: `end` is set past what was
// read.
Extended StringToExtended(const char* text, char** end);

inline bool IsFinite(Extended x) { return !IsNaN(x) && !IsInfinite(x); }

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::is_iec559,
              "Extended must be the x87 80-bit extended format");

}  // namespace pellix
