// Extended constants written in decimal, the same on every machine.
#pragma once

#include <pellix/Extended.h>

namespace pellix {

// The extended nearest to the decimal literal: a long double literal is
// rounded to long double, which where long double is binary64 (32-bit
// ARM) is another number, or none at all beyond its range.
//   0.0775_x, 1e4932_x
inline Extended operator""_x(const char* text) { return StringToExtended(text, nullptr); }

}  // namespace pellix
