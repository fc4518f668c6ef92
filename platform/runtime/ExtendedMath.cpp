// Rounding, logarithm and exponential of extended reals, with faults raised as errors.
#include "platform/runtime/ExtendedMath.h"

#include <cmath>

#include "platform/runtime/Errors.h"

namespace pellix {

std::int32_t RoundToInt32(Extended x) {
  // rintl rounds in the current mode, which the program leaves at the
  // default: nearest, ties to even.
  const Extended r = std::rint(x);
  // Written so that NaN fails the test too.
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) throw EInvalidOp();
  return static_cast<std::int32_t>(r);
}

Extended NaturalLog(Extended x) {
  if (x == 0) throw EZeroDivide();
  if (!(x > 0)) throw EInvalidOp();
  return std::log(x);
}

Extended NaturalExp(Extended x) {
  if (std::isnan(x)) throw EInvalidOp();
  const Extended y = std::exp(x);
  if (std::isinf(y) && !std::isinf(x)) throw EOverflow();
  return y;
}

}  // namespace pellix
