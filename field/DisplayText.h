// How a numeric field's value becomes its display text.
#pragma once

#include <cstdint>
#include <string>

#include "field/Format.h"
#include "platform/seam/Colors.h"
#include <pellix/Extended.h>
#include <pellix/LocaleSettings.h>

namespace pellix {

// Ten to the power `x`, through the extended logarithm and exponential and
// returned as a double; exact for whole `x` from 0 to 22.
double Power10(double x);

// `x` rounded to `n` decimal places, ties to even. Raises EInvalidOp when
// `x` × 10^n lies outside the 32-bit range, so rounding only applies to
// values below about 21 million with two decimals. Raises EInvalidOp too
// when 10^n is 0 as a double (n of -324 or less) and for any result that is
// not finite.
Extended RoundTo(Extended x, std::int16_t n);

// What a numeric format shows: the value (× 100 for foPercent), rounded to
// `decimals` places first when `round` asks for it and the rounding
// succeeds, as fixed-point or currency text with `digits` significant
// digits, in `locale`'s separators and currency form; foPercent appends "%".
// A currency with decimals of its own (locale.currencyDecimals) rounds and
// shows those instead of `decimals`. Empty for the other formats.
struct RenderOptions {
  std::int16_t decimals = 2;
  std::int16_t digits = 8;
  bool round = false;
};
std::string RenderValue(TFormat format, Extended value, const RenderOptions& options,
                        const LocaleSettings& locale = CurrentLocale());

// The colour a negative value is shown in: dark red.
inline constexpr TColor kNegativeColor = RGB(128, 0, 0);

// The same value as a plain number for editing: no currency symbol, no
// thousands separators, no percent sign, a leading "-" when negative.
std::string RenderPlainValue(TFormat format, Extended value, const RenderOptions& options,
                             const LocaleSettings& locale = CurrentLocale());

}  // namespace pellix
