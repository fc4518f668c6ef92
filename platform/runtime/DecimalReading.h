// Reading a decimal text to the nearest extended with integers alone.
#pragma once

#include <pellix/SoftExtended.h>

namespace pellix {

// The nearest extended to the text, ties to even, read as strtold reads it
// in the C locale: white space, an optional sign, then digits with an
// optional "." and an optional exponent ("e" or "E", an optional sign,
// digits), or "inf", "infinity", "nan" or "nan(...)" in any case; no
// hexadecimal. `end`, when given, is set past what was read (to `text`
// when nothing was). Exact for up to 800 significant digits: further ones
// only say whether anything non-zero follows. For machines whose long
// double is narrower than binary128, through which no C library call
// rounds a long text once to 64 bits.
SoftExtended ReadDecimalExactly(const char* text, char** end);

}  // namespace pellix
