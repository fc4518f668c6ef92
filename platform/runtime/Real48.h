// The 6-byte real: a stored view of the field's value for older programs.
#pragma once

#include <array>
#include <cstdint>

#include <pellix/Extended.h>

namespace pellix {

// Six bytes in storage order: byte 0 the exponent biased by 129 (0 for the
// value zero, all bytes then 0), bytes 1 to 5 a 39-bit fraction behind an
// implicit leading 1, least significant byte first, and the sign in the top
// bit of byte 5. Magnitudes run from 2^-128 to (2 - 2^-39) * 2^126.
//
//   Real48::FromExtended(-1.5L).bytes() == {0x81, 0, 0, 0, 0, 0xC0}
class Real48 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  // Zero.
  Real48() = default;
  explicit Real48(const Bytes& bytes) : bytes_(bytes) {}

  // `x` with its 40 leading significant bits, rounded half away from zero on
  // the next bit. A magnitude below 2^-128 gives zero. Throws EOverflow when
  // the magnitude, once rounded, is beyond the largest 6-byte real (the
  // exponent byte cannot hold it), and EInvalidOp for NaN.
  static Real48 FromExtended(Extended x);

  // The exact value; every 6-byte real is a double.
  double ToDouble() const;

  const Bytes& bytes() const { return bytes_; }

  bool operator==(const Real48&) const = default;

 private:
  Bytes bytes_{};
};

}  // namespace pellix
