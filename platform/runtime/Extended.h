// The extended real every value of the field is computed in.
#pragma once

#include <limits>

namespace pellix {

// The x87 80-bit format: 64-bit significand with explicit integer bit and a
// 15-bit exponent. Stored values, rounding and the digit expansion of the
// renderer all depend on exactly this width.
using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::is_iec559,
              "Extended must be the x87 80-bit extended format");

}  // namespace pellix
