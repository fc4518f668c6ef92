// Fixed-point and currency rendering of extended reals in a locale's settings.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <pellix/Extended.h>
#include <pellix/LocaleSettings.h>

namespace pellix {

// Both renderings start from the 18-digit expansion of `x` (ToDecimalDigits)
// and keep `decimals` decimals but at most `digits` significant digits,
// rounding half away from zero; a result that rounds to zero is unsigned.
// `digits` and `decimals` are the field's 16-bit Digits and Decimals: wider
// values keep their low 16 bits. `digits` counts as 2 below 2 and 18 above 18.
// `decimals` above 18, or negative (rounding to tens, hundreds, ...), prints
// 18 decimals. A value with more integer digits than `digits` is shown in
// scientific form instead: "1.2345679E8" for 123456789 with 8 digits.
// Separators come from `locale`, the installed settings unless given, and
// so do the digits shown (locale.digitZero: "١٢٣٤٫٥٠" under Arabic-Indic
// ones) and the currency's groups (locale.primaryGroup and
// secondaryGroup: "12,34,567.50" in lakh and crore). NaN gives "NAN", infinities
// "INF" and "-INF".

// A fixed rendering of a finite value reads back through TextToNumber as a
// value that renders the same, a zero perhaps without its sign, except under
// a decimal separator that cannot be told from the number: an empty one, or
// one that begins with a digit, "E" or "e".
//
// FormatFixed(1234567.891, 8, 2) == "1234567.90"; no thousands separators.
std::string FormatFixed(Extended x, int digits, int decimals,
                        const LocaleSettings& locale = CurrentLocale());

// The fixed form with thousands separators, placed into the locale's
// positive (iCurrency) or negative (iNegCurr) pattern with its currency
// symbol: -1234.5 with US settings gives "($1,234.50)".
std::string FormatCurrency(Extended x, int digits, int decimals,
                           const LocaleSettings& locale = CurrentLocale());

// The pattern FormatCurrency places a value of that sign into: "$" stands
// for the currency symbol, "*" for the number, other characters are
// literal. ("($*)" for a negative value with US settings.)
std::string_view CurrencyPattern(const LocaleSettings& locale, bool negative);

// Every pattern of that sign, in the order of iCurrency's (iNegCurr's) numbers.
std::span<const std::string_view> CurrencyPatterns(bool negative);

}  // namespace pellix
