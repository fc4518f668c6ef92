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
