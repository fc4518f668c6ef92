// Reading a typed number back into an extended real.
#pragma once

#include <string_view>

#include <pellix/Extended.h>
#include <pellix/LocaleSettings.h>

namespace pellix {

// The extended value nearest to the decimal number in `s`.
//
// A text of up to 255 characters is read whole; a longer one is no number.
// In order: spaces (U+0020
// only), an optional "+" or "-", digits, optionally the locale's decimal
// separator (`locale.sDecimal`, the installed settings' unless given) and more digits, optionally
// "E" or "e" with an optional sign and at least one digit, spaces, the end. A number needs a digit
// or the separator, so "." and "-." read as 0. Exponent digits are taken while the exponent is
// below 500; a digit after that is not part of the number and so makes the text fail: "1e4999" is
// read (and overflows), "1e5000" is not a number.
//
// Throws EConvertError with the message "'s' is not a valid floating point
// value" for anything else and for a value beyond the extended range. A
// value too small for the range reads as the nearest subnormal or zero.
//
//   TextToNumber(" -1.5e3 ") == -1500.0L
Extended TextToNumber(std::string_view s, const LocaleSettings& locale = CurrentLocale());

}  // namespace pellix
