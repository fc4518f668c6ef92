// Converting extended reals to and from the 6-byte real.
#include "platform/runtime/Real48.h"

#include <cmath>

#include "platform/runtime/Errors.h"

namespace pellix {
namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr int kMaxExponentByte = 255;
constexpr std::uint64_t kLeadingOne = std::uint64_t{1} << kFractionBits;
constexpr std::uint64_t kFractionMask = kLeadingOne - 1;

}  // namespace

Real48 Real48::FromExtended(Extended x) {
  if (std::isnan(x)) throw EInvalidOp();
  if (std::isinf(x)) throw EOverflow();
  if (x == 0) return Real48();

  // |x| = f * 2^k with 0.5 <= f < 1, that is m * 2^E with m = 2f, E = k - 1.
  int k = 0;
  const Extended f = std::frexp(std::fabs(x), &k);
  int e = k - 1 + kBias;
  if (e <= 0) return Real48();

  // All 64 significant bits, exactly: the extended significand is 64 bits.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(f, 64));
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
