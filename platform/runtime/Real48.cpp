// Converting extended reals to and from the 6-byte real.
#include "platform/runtime/Real48.h"

#include <cmath>
#include <cstring>

#include <pellix/Errors.h>

namespace pellix {
namespace {

constexpr int kBias = 129;
constexpr int kExtendedBias = 16383;
constexpr int kFractionBits = 39;
constexpr int kMaxExponentByte = 255;
constexpr std::uint64_t kLeadingOne = std::uint64_t{1} << kFractionBits;
constexpr std::uint64_t kFractionMask = kLeadingOne - 1;

}  // namespace

Real48 Real48::FromExtended(Extended x) {
  if (IsNaN(x)) throw EInvalidOp();
  if (IsInfinite(x)) throw EOverflow();
  if (x == 0) return Real48();

  // Read from the extended's own fields, a 64-bit significand whose top bit
  // is the integer bit, then the exponent biased by 16383 below the sign:
  // |x| = significand * 2^(E - 63). A subnormal's E is far below the range.
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&x);
  std::memcpy(&significand, bytes, sizeof significand);
  std::memcpy(&signAndExponent, bytes + sizeof significand, sizeof signAndExponent);
  int e = (signAndExponent & 0x7FFF) - kExtendedBias + kBias;
  if (e <= 0) return Real48();

  std::uint64_t mantissa = (significand >> 24) + ((significand >> 23) & 1);
  if (mantissa == kLeadingOne << 1) {
    mantissa = kLeadingOne;
    ++e;
  }
  if (e > kMaxExponentByte) throw EOverflow();

  const std::uint64_t fraction = mantissa & kFractionMask;
  Bytes b;
  b[0] = static_cast<std::uint8_t>(e);
  for (std::size_t i = 1; i < b.size(); ++i)
    b[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  if (x < 0) b[5] = static_cast<std::uint8_t>(b[5] | 0x80);
  return Real48(b);
}

double Real48::ToDouble() const {
  if (bytes_[0] == 0) return 0.0;
  std::uint64_t fraction = 0;
  for (std::size_t i = 5; i >= 1; --i) fraction = (fraction << 8) | bytes_[i];
  fraction &= kFractionMask;
  const double magnitude =
      std::ldexp(static_cast<double>(kLeadingOne | fraction), bytes_[0] - kBias - kFractionBits);
  return (bytes_[5] & 0x80) ? -magnitude : magnitude;
}

}  // namespace pellix
