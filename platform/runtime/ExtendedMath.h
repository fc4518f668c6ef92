// Rounding, logarithm and exponential of extended reals, failing as the run-time library does.
#pragma once

#include <cstdint>

#include <pellix/Extended.h>

namespace pellix {

// `x` rounded to the nearest 32-bit signed integer, ties to even.
// Throws EInvalidOp when the rounded value does not fit, and for NaN:
// 2147483647.4 gives 2147483647, 2147483647.5 fails, -2147483648.5 gives
// -2147483648.
std::int32_t RoundToInt32(Extended x);

// The natural logarithm in extended precision. Throws EZeroDivide for
// ±0 and EInvalidOp for a negative `x` or NaN; +infinity gives +infinity.
Extended NaturalLog(Extended x);

// e to the power `x` in extended precision. Throws EOverflow when the result
// is beyond the extended range and EInvalidOp for NaN; a result too small
// for the range is the nearest subnormal or zero, and the infinities give
// +infinity and 0.
Extended NaturalExp(Extended x);

}  // namespace pellix
