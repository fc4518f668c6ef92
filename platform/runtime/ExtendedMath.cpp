// Rounding, logarithm and exponential of extended reals, with faults raised as errors.
#include "platform/runtime/ExtendedMath.h"

#include <cmath>

#include "platform/runtime/Errors.h"

namespace pellix {

std::int32_t RoundToInt32(Extended x) {
  const Extended r = RoundToIntegral(x);
  // Written so that NaN fails the test too.
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) throw EInvalidOp();
  return static_cast<std::int32_t>(r);
}

// The C library's logarithm and exponential of long double: the x87's own
// on x86-64. Through binary128 they are rounded once more and may differ
// from the x87's in the last of the 64 bits, but not the logarithm of 10
// nor any scale 10^n a rounding takes from them, as a double (the tests
// pin both).
Extended NaturalLog(Extended x) {
  if (x == 0) throw EZeroDivide();
  if (!(x > 0)) throw EInvalidOp();
  return Extended(std::log(static_cast<long double>(x)));
}

Extended NaturalExp(Extended x) {
  if (IsNaN(x)) throw EInvalidOp();
  const Extended y(std::exp(static_cast<long double>(x)));
  if (IsInfinite(y) && !IsInfinite(x)) throw EOverflow();
  return y;
}

}  // namespace pellix
